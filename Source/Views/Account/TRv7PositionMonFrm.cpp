/*
 * Shows the positions of one account in a grid and passes close requests on to the order side.
 * Changes of portfolio, currency ratio or awaited price data go through RequestPrint and a timer
 * to RefreshPortfolio and PrintPosition, which rebuilds the rows and then restores the selection
 * and the column widths. Working close orders and closing dates skip that path and change rows in
 * place. The methods share m_account, the account shown, m_selectedKeys, the selection that
 * outlives a rebuild, and m_refreshing, which marks selection changes made by the code. A new
 * frame needs InitialPositionMon before it has settings, columns or callbacks.
 */
#include "Source/Views/Account/TRv7PositionMonFrm.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Views/Rv7ColumnWidths.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Views/Rv7GridExport.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TPositionCloseOrders.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Account/AccountViewSettings.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TPositionCloseActions.h"
#include "Source/Views/Account/TPositionMonColumns.h"
#include "Source/Views/Account/TPositionMonRows.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/Orders/TQuickSearch.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7PositionMonFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace PositionMonColumns;
using PositionMonValues::TSide;

namespace {

// The account field of a selection record.
constexpr int kAccountAttr = 10;

const QString kPreference = QStringLiteral("Preference");

using accountviews::App;
using accountviews::Pref;

// Reads a yes/no setting by its first letter, whatever its case: "Yes" and " y" count as yes. An
// empty setting counts as no.
bool StartsWithY(const QString &text)
{
    return text.trimmed().startsWith(u'Y', Qt::CaseInsensitive);
}

// Splits a comma list, drops blank entries and then appends the fixed markets that are not in it
// yet. With CFFE and SHFE as the fixed ones, " DCE,,SHFE " gives DCE, SHFE, CFFE. An empty setting
// leaves just the fixed markets. The comparison heeds case, so "shfe" would not keep SHFE from
// being added.
QStringList MarketList(const QString &text, std::initializer_list<const char *> always)
{
    QStringList list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            list << item.trimmed();
    for (const char *market : always)
        if (!list.contains(QLatin1String(market)))
            list << QString::fromLatin1(market);
    return list;
}

// Without a session the answer is no, so buttons and menu entries that depend on a right are
// hidden.
bool HasRight(const char *right)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QString::fromLatin1(right));
}

// Working close orders of one account by symbol, from the store's index;
// nullptr when there are none.
const QHash<QString, TWorkingCloseIndex::Sums> *PendingCloseOrders(const QString &account)
{
    const TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance();
    if (!orders || account.isEmpty())
        return nullptr;
    return orders->WorkingCloses().OfAccount(account);
}

} // namespace

// Construction makes just the form, the model and the timer. Settings, columns and store callbacks
// wait for InitialPositionMon, so a frame that is constructed but not opened does not listen to
// the stores.
TRv7PositionMonFrm::TRv7PositionMonFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7PositionMonFrm>())
{
    setObjectName(QStringLiteral("TRv7PositionMonFrm"));
    m_model = std::make_unique<TPositionMonModel>();
    // A price item that had no data at the last print reprints the grid
    // once every such item has some.
    connect(m_model.get(), &TPositionMonModel::WaitingItemsArrived, this, &TRv7PositionMonFrm::RequestPrint);
    // Single shot, so each print needs a new request; an idle monitor does not reprint.
    m_printTimer.setSingleShot(true);
    m_printTimer.setInterval(kPrintInterval);
    connect(&m_printTimer, &QTimer::timeout, this, [this] { FlushPrint(); });
    BuildForm();
}

TRv7PositionMonFrm::~TRv7PositionMonFrm()
{
    // The registered callbacks hold this, so they go before anything they use is torn down.
    RemoveAllCallBack();
    m_model->ReleaseWaitingItems();
    // The model is a member and dies before the child widgets, which the QWidget base deletes. The
    // grid is detached first so that it does not outlive a model it still refers to.
    m_grid->setModel(nullptr);
}

void TRv7PositionMonFrm::BuildForm()
{
    ui->setupUi(this);
    // The pointers from here on are shortcuts to widgets that the generated form creates as
    // children of this frame; the frame's Qt parenthood frees them.
    m_acctInfoPnl = ui->FAcctInfoPnl;
    m_acctLabel = ui->FAcctLb;
    m_acctEdit = ui->AcctEdit;
    m_lockBox = ui->cbAcct;
    m_acctStatusLabel = ui->FAcctStatusLb;
    m_acctInfoMemo = ui->FAcctInfoMo;
    m_closeBtn = ui->FCloseBtn;
    m_closeAllBtn = ui->FCloseAllBtn;
    m_exportBtn = ui->FExportPosBtn;
    m_cancelOrderBtn = ui->BtnCancelOrder;
    m_splitter = ui->splSummary;
    m_grid = ui->FPositionGrid;
    m_summaryPanel = ui->pnlSummary;
    m_summaryTabs = ui->pgcSummary;
    // Setting a model gives the view a new selection model. The selectionChanged connection
    // further down belongs to that one, so it has to be made after this line, and another setModel
    // would drop it.
    m_grid->setModel(m_model.get());
    // Designer has no attribute for movable sections.
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // Extra space goes to the first pane when the frame grows.
    m_splitter->setStretchFactor(0, 1);

    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("FPopupMenu"));
    // One Font entry serves both the title and the cells. The flag is read when the entry is
    // chosen, and the two context menu handlers below set it just before the menu opens.
    m_fontMenu = m_popupMenu->addAction(tr("Font"), this, [this] { ChooseFont(m_lastMouseOnTitle); });
    m_searchSymbolMenu = m_popupMenu->addAction(tr("Search Symbol"), this, &TRv7PositionMonFrm::ShowSearchSymbol);
    m_closePositionMenu =
        m_popupMenu->addAction(tr("Close Available Position"), this, &TRv7PositionMonFrm::FClosePositionClick);
    m_forceCloseMenu = m_popupMenu->addAction(tr("Force Close Position"), this, &TRv7PositionMonFrm::ForceClosePosition);
    // The doubled ampersand shows as a single one; a lone one would mark a shortcut letter.
    m_closeReverseMenu = m_popupMenu->addAction(tr("Close&&Reverse"), this, &TRv7PositionMonFrm::CloseReverse1Click);
    m_closeStopMenu =
        m_popupMenu->addAction(tr("Close with Stop Order"), this, &TRv7PositionMonFrm::CloseWithStopOrder);
    m_closeTrailMenu =
        m_popupMenu->addAction(tr("Close with Trail Stop"), this, &TRv7PositionMonFrm::CloseWithTrailStop);
    m_customColMenu = m_popupMenu->addAction(tr("Customize Column"), this, &TRv7PositionMonFrm::ShowCustomColumnForm);

    // A scroll area reports this position in viewport coordinates, so the viewport and not the
    // grid maps it to the screen.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_lastMouseDown = at;
        m_lastMouseOnTitle = false;
        m_popupMenu->popup(m_grid->viewport()->mapToGlobal(at));
    });
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_lastMouseOnTitle = true;
        m_popupMenu->popup(m_grid->horizontalHeader()->mapToGlobal(at));
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // The header only shows the move; the column list holds the order.
        QHeaderView *header = m_grid->horizontalHeader();
        {
            // Puts the header back as it was, with signals blocked because this move would
            // otherwise raise sectionMoved again. MoveColumn then reorders the list. Header
            // position and column number stay equal that way, and the code can use one index for
            // the grid and the list.
            const QSignalBlocker block(header);
            header->moveSection(to, from);
        }
        MoveColumn(from, to);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { GridDoubleClicked(index.row()); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    connect(m_lockBox, &QCheckBox::clicked, this, &TRv7PositionMonFrm::LockClicked);
    connect(m_closeBtn, &QPushButton::clicked, this, &TRv7PositionMonFrm::ClosePositionOfSymbol);
    connect(m_closeAllBtn, &QPushButton::clicked, this, &TRv7PositionMonFrm::CloseAllPosition);
    connect(m_exportBtn, &QPushButton::clicked, this, &TRv7PositionMonFrm::ExportPosition);
    connect(m_cancelOrderBtn, &QPushButton::clicked, this, &TRv7PositionMonFrm::CancelNonCompOrder);
    // Leaving the box and pressing Enter run the same method. Leaving after Enter does not
    // announce the account twice, as the second call finds the text equal to m_account.
    m_acctEdit->OnExit.Set(this, [this](QObject *) { AcctEditExit(); });
    m_acctEdit->OnKeyDown.Set(this, [this](QObject *, int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            AcctEditExit();
    });
}

QString TRv7PositionMonFrm::GetMenuCaption() const
{
    return tr("Position Mon");
}

bool TRv7PositionMonFrm::GetIsVisible() const
{
    // Either of two things shows the view: the session grants its entitlement, or the profile has
    // CustomView set.
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return (session && session->CheckEntitlement(GetRequireEntitlement())) ||
           TRv7ApplicationProfile::GetInstance()->CustomView;
}

TFrameRv7Base *TRv7PositionMonFrm::Clone()
{
    // The frame is made without an owner, so the caller has to take it over.
    auto *frame = new TRv7PositionMonFrm;
    frame->InitialPositionMon();
    // This flag is read from the settings inside InitialPositionMon, so the test is of use only
    // after that call.
    if (frame->m_allowAggregatedSubAcct && TRv7ApplicationProfile::GetInstance()->LoginType != 2) {
        if (TAccountModel *model = TAccountModel::GetInstance())
            model->EnumAccountByUserNMember(false, 0, 0, {});
    }
    return frame;
}

void TRv7PositionMonFrm::InitialPositionMon()
{
    // Makes a repeated call harmless. The order of the steps counts: settings, rights and the full
    // column list come first, because the form and the grid are set up from them, and fonts and
    // colours are applied to the finished grid.
    if (m_initialised)
        return;
    m_initialised = true;
    initializeFrame();
    InitialUI();
    InitialPosGrid();
    RegisterAllCallBack();
    updateFont();
    updateColor();
}

void TRv7PositionMonFrm::ReadSettings()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    PositionMonValues::TSettings &settings = m_model->Settings();
    // The preference says what to display while the member says what to hide, hence the negation.
    // A missing preference therefore hides those rows.
    m_hideZeroTotalQty = !StartsWithY(Pref("DisplayZeroTotalQty"));
    m_zebraColorMode = Pref("ZebraColorMode").trimmed().toInt();
    settings.BondPriceDenominator = Pref("BondPriceDenominator").trimmed().toInt();
    // Tells a missing or unreadable precision from a real 0: "" gives -1 and "0" gives 0.
    // updateDataPrecision uses the same rule, so the two must change together.
    bool ok = false;
    const int precision = Pref("defaultprecision").trimmed().toInt(&ok);
    settings.DefaultPrecision = ok ? precision : -1;
    settings.NominalMode = App("PVNominalMode").trimmed().toInt();
    m_avgPriceMode = App("PVAvgPriceMode").trimmed().toInt();
    settings.BaseCurrency = config->BaseCurrency;
    // The rate is looked up at each call rather than stored, so a print uses the rates known at
    // that moment. 0.0 stands for no rate: no processor, no currency name, an unknown currency or
    // one without a ratio.
    settings.Ratio = [](const QString &currency) -> double {
        TCurrencyProcessor *processor = TCurrencyProcessor::GetInstance();
        const TCurrencyData *data = processor && !currency.isEmpty() ? processor->GetCurrencys(currency) : nullptr;
        return data && data->HasRatio() ? data->Ratio : 0.0;
    };
    m_splitByAcctType = StartsWithY(App("splitPositionByAcctType"));
    m_closeTodayMarkets = MarketList(App("CloseTodayMarket"), {"SHFE"});
    m_nonNetOffMarkets = MarketList(App("NonNetOffMarket"), {"CFFE", "SHFE", "DCE", "ZCE"});
    // Reads m_qtx, which initializeFrame sets just before it calls this method.
    m_allowAggregatedSubAcct = !m_qtx && StartsWithY(App("PVAllowAggregatedSubAcct"));
}

void TRv7PositionMonFrm::initializeFrame()
{
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    m_qtx = profile->CustomView;
    ReadSettings();
    if (profile->ConnectionMode == TRv7ApplicationProfile::IMode) {
        // In this mode a login that is not a master can neither type another account nor use the
        // lock box.
        const bool master = profile->GetIsMasterLogin();
        m_acctEdit->setEnabled(master);
        m_lockBox->setEnabled(master);
    }
    ApplyRights();
    // The full list is the pool from which the column form and a loaded layout choose. The shown
    // list starts out equal to it.
    TcolList total;
    SetTotalColumnList(App("FPVColumn"), Pref("Language").trimmed() == QLatin1String("3"), total);
    m_model->SetTotalColumns(total);
    m_model->SetColumns(total);
}

void TRv7PositionMonFrm::ApplyRights()
{
    // Has to come first, as it sets m_closeAllowed, which the lines below read. Reverse, stop and
    // trailing-stop closes need their own order right as well, while the forced close depends on
    // its own right alone.
    setCloseBtnVisible(HasRight("ORDClosePosition"));
    m_closeBtn->setVisible(m_closeAllowed);
    m_closePositionMenu->setVisible(m_closeAllowed);
    m_closeAllBtn->setVisible(m_closeAllowed);
    m_forceCloseMenu->setVisible(HasRight("ORDForceClose"));
    m_closeReverseMenu->setVisible(m_closeAllowed && HasRight("OE"));
    m_closeStopMenu->setVisible(m_closeAllowed && HasRight("OEStop"));
    m_closeTrailMenu->setVisible(m_closeAllowed && HasRight("OETrailStop"));
}

void TRv7PositionMonFrm::InitialUI()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QFont font = config->GetFontValue(kPreference, QStringLiteral("Font"));
    // A font without a family means that none is stored, and the grid keeps the one of the form.
    if (!font.family().isEmpty())
        m_grid->setFont(font);
    // The account summary belongs to the other editions; the QTX one shows
    // its buttons in one row instead, with the order cancel among them.
    m_summaryPanel->setVisible(!m_qtx);
    m_acctInfoMemo->setVisible(!m_qtx);
    m_cancelOrderBtn->setVisible(m_qtx);
}

void TRv7PositionMonFrm::InitialPosGrid()
{
    // Columns fit the rows on screen: a print of thousands of positions
    // measures what the dealer sees, not every row.
    m_grid->horizontalHeader()->setResizeContentsPrecision(0);
    SetColList(m_model->Columns());
    m_grid->setSelectionMode(m_closeAllowed ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
}

// The list is taken by value because InitialPosGrid passes the model's own list, which SetColumns
// then replaces. This is the common way to change columns: the grid takes the widths of the list,
// with 80 for a width of zero or less, and then grows them to the captions.
void TRv7PositionMonFrm::SetColList(TcolList columns)
{
    m_model->SetColumns(std::move(columns));
    // The noted widths are kept by column number, and a number may now mean another column.
    m_cellFitWidths.clear();
    const TcolList &shown = m_model->Columns();
    for (int i = 0; i < shown.getCount(); ++i) {
        const int width = shown.getColInfo(i)->width;
        m_grid->setColumnWidth(i, width > 0 ? width : 80);
    }
    FitColumnsToCaptions();
}

void TRv7PositionMonFrm::RegisterAllCallBack()
{
    // A second registration would deliver each change twice. A store that does not exist at this
    // moment is passed over, and with m_registered set it is not tried again until
    // RemoveAllCallBack has run.
    if (m_registered)
        return;
    m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    // Wraps a method without arguments as a channel callback and drops the two pointers the
    // channel hands over. The frame itself is the key by which RemoveAllCallBack finds the entry.
    const auto on = [&](const char *channel, void (TRv7PositionMonFrm::*method)()) {
        events->RegisterChannelizedCallback(QString::fromLatin1(channel),
                                            [this, method](void *, void *) { (this->*method)(); }, this, this);
    };
    on("CID_COLORUPDATE", &TRv7PositionMonFrm::updateColor);
    on("CID_USERCONFIGUPDATE", &TRv7PositionMonFrm::updateFont);
    on("CID_ACCTPREFERENCE", &TRv7PositionMonFrm::updateAcctPref);
    on("CID_DATAPRECISION", &TRv7PositionMonFrm::updateDataPrecision);
    // The callback hands over an untyped pointer; the cast holds because this list announces
    // account records and nothing else.
    if (TAccountModel *model = TAccountModel::GetInstance())
        // The model's plain list announces its account records.
        model->RegisterCallback(
            [this](void *data, void *) { ProcessUpdate(static_cast<const TAccount *>(data)); }, this, this);
    if (TPortfolioList *portfolios = TPortfolioList::GetInstance())
        portfolios->RegisterPortfolioChange(
            this, [this](void *data, void *) { ProcessUpdate(static_cast<const TPortfolioClass *>(data)); }, this);
    if (TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance())
        orders->Listen(
            this, TStoreRecordKind::Order, [this](const TOrderStoreChange &change) { UpdateOrder(change); }, this);
    if (TRiskManModel *risk = TRiskManModel::GetInstance())
        risk->RegisterAttributeCallBack(this, [this](void *data, void *) { updateRiskManAttribute(data); }, this);
    if (TCurrencyProcessor *currencies = TCurrencyProcessor::GetInstance())
        currencies->RegisterRatioUpdate(this, [this](void *data, void *) { RatioUpdate(data); }, this);
}

void TRv7PositionMonFrm::RemoveAllCallBack()
{
    // Mirrors RegisterAllCallBack, store by store and under the same key. A callback added there
    // needs its counterpart here, or it would be called on a destroyed frame.
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    for (const char *channel : {"CID_COLORUPDATE", "CID_USERCONFIGUPDATE", "CID_ACCTPREFERENCE", "CID_DATAPRECISION"})
        events->RemoveChannelizedCallback(QString::fromLatin1(channel), this);
    if (TAccountModel *model = TAccountModel::GetInstance())
        model->RemoveCallback(this);
    if (TPortfolioList *portfolios = TPortfolioList::GetInstance())
        portfolios->RemovePortfolioChange(this);
    if (TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance())
        orders->StopListening(this);
    if (TRiskManModel *risk = TRiskManModel::GetInstance())
        risk->RemoveAttributeCallBack(this);
    if (TCurrencyProcessor *currencies = TCurrencyProcessor::GetInstance())
        currencies->RemoveRatioUpdate(this);
}

// --- account

void TRv7PositionMonFrm::AcctEditExit()
{
    // Empty or unchanged text does nothing. A new account is stored and announced, but not printed
    // here. A listener that answers with SetAccount gets the print, since that method refreshes
    // even when the account is already the current one.
    const QString text = m_acctEdit->text().trimmed();
    if (text.isEmpty() || text == m_account)
        return;
    m_prevAccount = m_account;
    m_account = text;
    // The keys name rows of the previous account and must not select anything in the new one.
    m_selectedKeys.clear();
    OnAccountChange(this, text);
}

void TRv7PositionMonFrm::SetAccount(const QString &account)
{
    if (account.isEmpty())
        return;
    if (m_acctEdit->text() != account)
        m_acctEdit->setText(account);
    // Setting the current account again keeps the previous account and the selection, and just
    // reprints.
    if (account != m_account) {
        m_prevAccount = m_account;
        m_account = account;
        m_selectedKeys.clear();
    }
    RefreshPortfolio(account);
}

void TRv7PositionMonFrm::LockClicked()
{
    // A checked lock box freezes the account by disabling its edit; the click is then announced as
    // well.
    m_acctEdit->setEnabled(!m_lockBox->isChecked());
    OnLockClick(m_lockBox);
}

// --- printing

TPortfolioClass *TRv7PositionMonFrm::Portfolio(bool create)
{
    // Looks up the portfolio of the current account and, if asked, creates a missing one and looks
    // again. The result is null without a list or an account, and also when the second look finds
    // nothing, so callers have to check it.
    TPortfolioList *list = TPortfolioList::GetInstance();
    if (!list || m_account.isEmpty())
        return nullptr;
    TPortfolioClass *portfolio = list->getPortfolio(m_account);
    if (!portfolio && create) {
        list->CreatePortfolioByAcct(m_account);
        portfolio = list->getPortfolio(m_account);
    }
    return portfolio;
}

void TRv7PositionMonFrm::RefreshPortfolio(const QString &account)
{
    // Prints at once, but for the current account alone; a request that names another one is
    // dropped.
    if (account.isEmpty() || account != m_account)
        return;
    // A print that is still waiting is covered by the one about to run, so it is cancelled rather
    // than done twice.
    m_printTimer.stop();
    m_printPending = false;
    // Without a portfolio the grid keeps what it shows.
    if (!Portfolio(true))
        return;
    PrintPosition();
}

// Gathers a burst of changes into one print. The first request starts the timer and later ones
// find it running. As they do not restart it, a steady stream of updates cannot put the print off
// for ever.
void TRv7PositionMonFrm::RequestPrint()
{
    if (m_account.isEmpty())
        return;
    m_printPending = true;
    if (!m_printTimer.isActive())
        m_printTimer.start();
}

// Runs when the timer fires, and can also bring a waiting print forward. With nothing waiting it
// returns without printing.
void TRv7PositionMonFrm::FlushPrint()
{
    if (!m_printPending)
        return;
    m_printPending = false;
    m_printTimer.stop();
    RefreshPortfolio(m_account);
}

void TRv7PositionMonFrm::PrintPosition()
{
    ++m_printCount;
    // This print shows whatever a hidden monitor let pass.
    m_missedWhileHidden = false;
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *account = model ? model->GetAccountInfo(m_account) : nullptr;
    // An account that is not known empties the grid, so the rows of an earlier account do not stay
    // under the new name.
    if (!account) {
        m_model->ReleaseWaitingItems();
        // Emptying the model can change the grid's selection. The flag keeps SelectionChanged from
        // taking that for a choice of the user and losing the remembered keys.
        m_refreshing = true;
        m_model->Clear();
        m_refreshing = false;
        tolvLogMsg(QStringLiteral("PositionView print position failed, account %1 does not exits!").arg(m_account),
                   tolvLogInfo);
        return;
    }
    TPortfolioClass *portfolio = Portfolio(false);
    // Ends the wait for the items of the last print; FillInDisplayList asks again for those that
    // still have no data.
    m_model->ReleaseWaitingItems();
    std::vector<TPositionMonRow> rows;
    if (portfolio)
        rows = FillInDisplayList(*portfolio);
    m_refreshing = true;
    // New rows and the restored selection form one step under the flag: the keys are read here,
    // not rewritten.
    m_model->SetRows(std::move(rows));
    RestoreSelection();
    m_refreshing = false;
    // Comes after the rows are in, as it measures their text.
    FitColumnsToCells();
    // Asks whether the panel would show within this frame, so a panel hidden by the edition costs
    // no text.
    if (m_summaryPanel->isVisibleTo(this))
        PrintBalance(account);
}

std::vector<TPositionMonRow> TRv7PositionMonFrm::FillInDisplayList(TPortfolioClass &portfolio)
{
    TRiskManModel *risk = TRiskManModel::GetInstance();
    // Closing dates already loaded show at once, not only from the next update.
    const bool closingDates = risk && m_model->ColumnOfAttr(kClosingDate) >= 0;
    TPositionMonRows::TInputs inputs;
    // Everything a build depends on travels in the inputs, so the row builder needs no access to
    // this frame except through the function below.
    inputs.Prices = TsubMgr::last();
    inputs.Pending = PendingCloseOrders(m_account);
    inputs.HideZeroTotalQty = m_hideZeroTotalQty;
    inputs.NonNetOffMarkets = m_nonNetOffMarkets;
    // The builder calls this with a position and its price item, which may be null. An item still
    // without data is noted, and the model signals once all such items have some, which leads to
    // one further print.
    inputs.Shown = [this, risk, closingDates](TPositionDataClass &position, TsubItem *item) {
        if (item && item->State == 0)
            m_model->WaitForData(position.Symbol, item);
        // True only if there is a risk model, so risk needs no check of its own here. An empty
        // date is skipped.
        if (closingDates) {
            const QString key = TRiskManRecord::MakeKey(QStringLiteral("ORD"), QStringLiteral("141"), position.Symbol,
                                                        QStringLiteral("ClosingDate"));
            if (const TRiskManRecord *record = risk->FindRecord(key); record && !record->Value.isEmpty())
                m_model->SetClosingDate(position.Symbol, record->Value);
        }
    };
    return m_rows.Build(portfolio, inputs);
}

void TRv7PositionMonFrm::RestoreSelection()
{
    QItemSelectionModel *selection = m_grid->selectionModel();
    // Starts from nothing selected, so a key whose row has gone leaves no other row marked in its
    // place.
    selection->clearSelection();
    if (m_selectedKeys.isEmpty() || m_model->DataRowCount() == 0)
        return;
    const int lastColumn = std::max(0, m_model->columnCount() - 1);
    if (m_closeAllowed) {
        QItemSelection rows;
        // The ranges are gathered first and applied in one call. A key without a row is skipped
        // but stays remembered, so the position is selected again if a later print brings it back.
        for (const QString &key : std::as_const(m_selectedKeys)) {
            const int row = m_model->RowOfKey(key);
            if (row >= 0)
                rows.select(m_model->index(row, 0), m_model->index(row, lastColumn));
        }
        selection->select(rows, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // A grid that selects single rows keeps the first remembered key and forgets the rest.
    const QString first = m_selectedKeys.first();
    m_selectedKeys = {first};
    const int row = m_model->RowOfKey(first);
    if (row >= 0)
        selection->setCurrentIndex(m_model->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TRv7PositionMonFrm::SelectionChanged()
{
    // Selection changes made by a print or a search are not the user's and must not touch the
    // keys.
    if (m_refreshing)
        return;
    // Row keys are remembered rather than row numbers, because a reprint may put a position on
    // another row. Without the Symbol and L/S columns nothing is remembered.
    m_selectedKeys.clear();
    if (m_model->DataRowCount() == 0 || !HasColumn(QStringLiteral("Symbol")) || !HasColumn(QStringLiteral("L/S")))
        return;
    for (int row : SelectedRows()) {
        const QString key = RowKey(row);
        if (!key.isEmpty() && !m_selectedKeys.contains(key))
            m_selectedKeys << key;
    }
}

void TRv7PositionMonFrm::PrintBalance(const TAccount *account)
{
    // The memo is emptied first, so a null account leaves it blank instead of showing an old name.
    m_acctInfoMemo->clear();
    if (!account)
        return;
    m_acctInfoMemo->setPlainText(tr("Name") + QStringLiteral(" : ") + account->DisplayAcctName.trimmed() +
                                 QStringLiteral("\n\n"));
}

// --- rows and cells

std::vector<int> TRv7PositionMonFrm::SelectedRows() const
{
    std::vector<int> rows;
    if (m_model->DataRowCount() == 0)
        return rows;
    // The selection model lists rows in the order of its ranges, not from top to bottom. Sorting
    // gives callers the order seen in the grid.
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString TRv7PositionMonFrm::CellTextAt(int row, int column) const
{
    return m_model->CellText(row, column);
}

QString TRv7PositionMonFrm::CellText(int row, const QString &keyword) const
{
    return m_model->CellText(row, keyword);
}

bool TRv7PositionMonFrm::HasColumn(const QString &keyword) const
{
    return m_model->ColumnOfKeyword(keyword) >= 0;
}

const TPositionDataClass *TRv7PositionMonFrm::RowPosition(int row) const
{
    const TPositionMonRow *r = m_model->Row(row);
    return r ? r->Position : nullptr;
}

// A row number without a row behind it reads as the net side, so callers need not test for null.
TSide TRv7PositionMonFrm::RowSide(int row) const
{
    const TPositionMonRow *r = m_model->Row(row);
    return r ? r->Side : PositionMonValues::sdNet;
}

QString TRv7PositionMonFrm::RowKey(int row) const
{
    return m_model->RowKey(row);
}

int TRv7PositionMonFrm::DataRowCount() const
{
    return m_model->DataRowCount();
}

// Counts the title as a row: a model of 5 rows gives 6.
int TRv7PositionMonFrm::GridRowCount() const
{
    return m_model->rowCount() + 1;
}

qint64 TRv7PositionMonFrm::GetAvailCloseQty(const TPositionDataClass &position, int side) const
{
    return TPositionCloseOrders::AvailCloseQty(TTOLVOrderBaseList::GetInstance(), &position, m_account, side);
}

// --- callbacks

void TRv7PositionMonFrm::ProcessUpdate(const TPositionMonChange &change)
{
    // The three kinds of change cost different amounts: a portfolio asks for a reprint, an account
    // record rewrites the memo, and a selection record changes the account box. A change for
    // another account than the shown one is dropped in the first two cases.
    if (const auto *portfolio = std::get_if<const TPortfolioClass *>(&change)) {
        if (!*portfolio || (*portfolio)->Account != m_account || m_account.isEmpty())
            return;
        // A hidden monitor just notes that it missed something. However many changes pass by,
        // showEvent makes up for them with one print.
        if (!isVisible()) {
            m_missedWhileHidden = true;
            return;
        }
        RequestPrint();
    } else if (const auto *account = std::get_if<const TAccount *>(&change)) {
        if (!*account || (*account)->AcctId != m_account || m_account.isEmpty())
            return;
        // The memo is also rewritten by a print, so the same note is enough here.
        if (!isVisible()) {
            m_missedWhileHidden = true;
            return;
        }
        if (m_summaryPanel->isVisibleTo(this))
            PrintBalance(*account);
    } else if (const auto *record = std::get_if<const TAttrObject *>(&change)) {
        // A selection made while the monitor is hidden is ignored and not made up for later.
        if (!*record || !isVisible())
            return;
        const QString named = (*record)->getValue(kAccountAttr);
        if (named.isEmpty() || named == m_account)
            return;
        // Only the box and the rights follow here. m_account stays as it is until AcctEditExit or
        // SetAccount takes over the name.
        m_acctEdit->setText(named);
        ApplyRights();
    }
}

void TRv7PositionMonFrm::showEvent(QShowEvent *event)
{
    // The base handles the event first. A fit put off while the grid was hidden and a print for
    // missed changes are then made up for separately, as either may be due without the other.
    TFrameRv7Base::showEvent(event);
    if (m_fitWhenShown) {
        m_fitWhenShown = false;
        // Once the grid has its size, so that the rows on screen are known.
        QTimer::singleShot(0, this, [this] { FitColumnsToCells(); });
    }
    if (!m_missedWhileHidden)
        return;
    m_missedWhileHidden = false;
    // Goes through the timer, so changes that arrive right after showing join the same print.
    RequestPrint();
}

void TRv7PositionMonFrm::UpdateOrder(const TOrderStoreChange &change)
{
    // Only what may close part of a position of this account shows here,
    // and only in its symbol's rows: they change in place.
    const TtolvOrder *order = change.Order();
    if (!order || order->OpenClose != 2 || m_account.isEmpty() || QString(order->Account) != m_account)
        return;
    const TTOLVOrderBaseList *orders = TTOLVOrderBaseList::GetInstance();
    if (!orders)
        return;
    // Takes the present totals from the index instead of adding the change to the row, so a
    // repeated change cannot count twice. Visibility is not tested here, so a hidden grid stays up
    // to date in this respect.
    const TWorkingCloseIndex::Sums sums = orders->WorkingCloses().Of(m_account, order->Symbol);
    m_model->SetWorkingCloses(order->Symbol, sums.Buy, sums.Sell);
}

void TRv7PositionMonFrm::RatioUpdate(void *data)
{
    // The rates are applied while rows are built, so a new one needs a whole print. The data
    // pointer is merely tested, not read.
    if (data && !m_account.isEmpty())
        RequestPrint();
}

void TRv7PositionMonFrm::updateRiskManAttribute(void *data)
{
    const auto *record = static_cast<const TRiskManRecord *>(data);
    // Other risk attributes pass through the same callback and are ignored.
    if (!record || record->AttrName != QLatin1String("ClosingDate"))
        return;
    // Without both columns there is no cell to fill. Dates that arrive meanwhile are picked up
    // from the risk model when the next print builds rows with the closing date column.
    if (m_model->ColumnOfAttr(kClosingDate) < 0 || m_model->ColumnOfAttr(kSymbol) < 0)
        return;
    m_model->SetClosingDate(record->KeyValue.trimmed(), record->Value);
}

void TRv7PositionMonFrm::updateAcctPref()
{
    // The stripe mode affects colours alone, while the hiding rule decides which rows exist. That
    // is why colours are applied directly and the rows are printed anew.
    m_zebraColorMode = Pref("ZebraColorMode").trimmed().toInt();
    m_hideZeroTotalQty = !StartsWithY(Pref("DisplayZeroTotalQty"));
    ApplyRowColors();
    RefreshPortfolio(m_acctEdit->text());
}

void TRv7PositionMonFrm::updateDataPrecision()
{
    bool ok = false;
    const int read = Pref("defaultprecision").trimmed().toInt(&ok);
    const int precision = ok ? read : -1;
    // The preference may be announced without having changed; the comparison saves a full print
    // then.
    if (precision == m_model->Settings().DefaultPrecision)
        return;
    m_model->Settings().DefaultPrecision = precision;
    RefreshPortfolio(m_account);
}

// --- fonts and colours

int TRv7PositionMonFrm::DefaultRowHeight() const
{
    return m_grid->verticalHeader()->defaultSectionSize();
}

void TRv7PositionMonFrm::SetPosGridFont(const QFont *font)
{
    // The font is copied before anything is set, because updateFont passes the address of the
    // grid's own font, which setFont replaces. Null chooses the default font.
    const QFont chosen = font ? *font : QFont(QStringLiteral("Lucida Console"), 8);
    Font = chosen;
    m_grid->setFont(chosen);
    // Row heights do not follow the font by themselves, so the default height is derived from it
    // again.
    m_grid->verticalHeader()->setDefaultSectionSize(GridRowHeight(chosen));
    m_titleRowHeight = GridRowHeight(TitleFont);
}

QFont TRv7PositionMonFrm::GetPosGridFont() const
{
    return m_grid->font();
}

void TRv7PositionMonFrm::setPosGridTitleFont(const QFont &font)
{
    // The properties are copied one by one, so whatever else TitleFont holds is kept. A font whose
    // size is set in pixels reports a point size of -1, and in that case the old size stays.
    TitleFont.setFamily(font.family());
    TitleFont.setBold(font.bold());
    TitleFont.setItalic(font.italic());
    TitleFont.setUnderline(font.underline());
    TitleFont.setStrikeOut(font.strikeOut());
    if (font.pointSizeF() > 0)
        TitleFont.setPointSizeF(font.pointSizeF());
    m_grid->horizontalHeader()->setFont(TitleFont);
    m_titleRowHeight = GridRowHeight(TitleFont);
    m_grid->horizontalHeader()->setMinimumHeight(m_titleRowHeight);
    // A wider title font may need wider columns.
    FitColumnsToCaptions();
}

// The table's widths were made for a narrower system font: a column only
// grows to its caption in the title font, so no title is cut.
void TRv7PositionMonFrm::FitColumnsToCaptions()
{
    QHeaderView *header = m_grid->horizontalHeader();
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const int before = m_grid->columnWidth(i);
        // If the last fit to the cells left 60 and the caption needs 85, the column grows to 85
        // and the noted width follows. Otherwise FitColumnsToCells would find 85 against 60 and
        // take it for a width the user had chosen.
        m_grid->setColumnWidth(i, std::max(before, header->sectionSizeHint(i)));
        // A column still at the width the cells gave it stays the monitor's.
        if (const auto fitted = m_cellFitWidths.find(i); fitted != m_cellFitWidths.end() && *fitted == before)
            *fitted = m_grid->columnWidth(i);
    }
}

// The designed widths hold short figures: an amount with its currency or a
// long name widens its column rather than being cut. A column the user sized
// since the last print (its width no longer the one the print left) keeps
// the user's width. A hidden grid is fitted when it shows: its hint would
// measure every row, as none is on screen.
void TRv7PositionMonFrm::FitColumnsToCells()
{
    // Widths loaded from a layout are the user's choice and are not touched by later prints.
    if (m_layoutWidthsLoaded || m_model->DataRowCount() == 0)
        return;
    if (!m_grid->isVisible()) {
        m_fitWhenShown = true;
        return;
    }
    m_fitWhenShown = false;
    // The table's hint is the item view's public one, reached through it.
    const QAbstractItemView *view = m_grid;
    for (int i = 0; i < m_model->columnCount(); ++i) {
        if (m_grid->isColumnHidden(i))
            continue;
        const int width = m_grid->columnWidth(i);
        const auto fitted = m_cellFitWidths.constFind(i);
        // If the last print left 120 and the column now measures 90, the user has dragged it, and
        // it is skipped from then on. A column without a note has not been fitted yet and is
        // measured.
        if (fitted != m_cellFitWidths.constEnd() && *fitted != width)
            continue;
        // Columns only grow. Shorter figures in a later print do not make the grid jump.
        m_grid->setColumnWidth(i, std::max(width, view->sizeHintForColumn(i)));
        // The width is read back because the header may limit what was asked for; a noted wish
        // would look like a drag next time.
        m_cellFitWidths.insert(i, m_grid->columnWidth(i));
    }
}

QFont TRv7PositionMonFrm::GetPosGridTitleFont() const
{
    return m_grid->horizontalHeader()->font();
}

void TRv7PositionMonFrm::setCloseBtnVisible(bool allowed)
{
    // Several rows can be picked only where closing is allowed. RestoreSelection reads the same
    // flag to decide how many keys it brings back.
    m_closeAllowed = allowed;
    m_grid->setSelectionMode(allowed ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TRv7PositionMonFrm::updateFont()
{
    // Runs the base's font set-up first, then passes the grid its own font again, so that Font and
    // the row height agree with it.
    InitializeFont();
    SetPosGridFont(&m_grid->font());
    setPosGridTitleFont(TitleFont);
}

void TRv7PositionMonFrm::updateColor()
{
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = Pref("Color");
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    m_selectedColor = colour("coSelectedBground");
    m_alternateColor = colour("coAlerterBground");
    m_secondaryColor = colour("SBColor");
    m_panelColor = colour("coPosViewBground");
    // BackColor belongs to the base, so InitializeColor has to have run before it is copied.
    m_gridColor = BackColor;
    // A colour of 0 is taken as not given, and the palette stays as it is. The same holds for the
    // panels below.
    if (m_selectedColor) {
        QPalette palette = m_grid->palette();
        palette.setColor(QPalette::Highlight, platform::ToQColor(m_selectedColor));
        palette.setColor(QPalette::HighlightedText, Qt::black);
        m_grid->setPalette(palette);
    }
    if (m_panelColor) {
        for (QWidget *panel : {m_acctInfoPnl, m_summaryPanel, static_cast<QWidget *>(m_acctInfoMemo)}) {
            QPalette palette = panel->palette();
            // Both roles are set because a plain panel paints its background with Window and a
            // text box with Base.
            palette.setColor(QPalette::Window, platform::ToQColor(m_panelColor));
            palette.setColor(QPalette::Base, platform::ToQColor(m_panelColor));
            panel->setPalette(palette);
            // A child widget paints its own background with the palette only when this is on.
            panel->setAutoFillBackground(true);
        }
    }
    // Comes last, since it hands the model the colours read above.
    ApplyRowColors();
}

void TRv7PositionMonFrm::ApplyRowColors()
{
    m_model->SetRowColors(m_zebraColorMode, m_alternateColor, m_secondaryColor, m_gridColor);
}

void TRv7PositionMonFrm::ChooseFont(bool titleRow)
{
    platform::FontRequest request;
    request.font = titleRow ? GetPosGridTitleFont() : GetPosGridFont();
    request.parent = this;
    // A cancelled dialog changes nothing.
    if (!platform::ShowFontRequest(request))
        return;
    if (titleRow) {
        setPosGridTitleFont(request.font);
        return;
    }
    SetPosGridFont(&request.font);
    // Only a new cell font is announced; the title font returns above without an event.
    OnFontChange(this, m_grid->font());
}

// --- columns

void TRv7PositionMonFrm::MoveColumn(int from, int to)
{
    const int count = m_model->columnCount();
    // Rejects moves to the same place or outside the columns before they reach the lists.
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths << m_grid->columnWidth(i);
    // SetColList sets the widths of the list again, so the current ones are saved, moved in the
    // same way and put back. Moving column 0 to place 2 turns 80, 100, 150 into 100, 150, 80.
    widths.move(from, to);
    TcolList moved = m_model->Columns();
    moved.Move(from, to);
    SetColList(moved);
    for (int i = 0; i < widths.size(); ++i)
        m_grid->setColumnWidth(i, widths[i]);
}

void TRv7PositionMonFrm::ShowCustomColumnForm()
{
    TCustomColForm form(WindowKind());
    form.onCustomColumnEvent.Set(this, [this](TCustomColumnFormInfo *info) { HandleCustomColumnEvent(info); });
    const QStringList all = m_model->AllHeads();
    const QStringList shown = m_model->ShownHeads();
    QStringList available;
    // The form gets two lists: captions that could be added and captions in use. If the counts are
    // equal everything is shown, and the first list stays empty.
    if (all.size() != shown.size())
        for (const QString &head : all)
            if (!shown.contains(head) && !available.contains(head))
                available << head;
    form.ShowCustomForm(platform::ToCommaText(available), platform::ToCommaText(shown));
}

void TRv7PositionMonFrm::HandleCustomColumnEvent(TCustomColumnFormInfo *info)
{
    if (!info)
        return;
    QStringList heads = platform::FromCommaText(info->CustomColumnList);
    // An empty choice counts as no change, so the grid cannot lose all its columns.
    if (heads.isEmpty())
        heads = m_model->ShownHeads();
    const QString symbol = CaptionOfAttr(kSymbol);
    const QString longShort = CaptionOfAttr(kLongShort);
    // SelectionChanged remembers nothing without the symbol and long/short columns, so both are
    // put back with a warning: the symbol at the front, the other at the end.
    if (!heads.contains(symbol)) {
        heads.prepend(symbol);
        RV7MessageDlg(tr("Can not miss the %1 column!").arg(symbol), TMsgDlgType::Warning, platform::mbOK, 0);
    }
    if (!heads.contains(longShort)) {
        heads.append(longShort);
        RV7MessageDlg(tr("Can not miss the %1 column!").arg(longShort), TMsgDlgType::Warning, platform::mbOK, 0);
    }
    // The old rows go before the columns change, and the refresh below fills the new ones.
    m_model->Clear();
    // Columns are taken from the full list, so one that was hidden earlier can come back.
    SetColList(ColumnsOfCaptions(heads, m_model->TotalColumns()));
    if (m_acctEdit->text().isEmpty())
        m_acctEdit->setText(m_account);
    RefreshPortfolio(m_account);
}

// --- search and export

void TRv7PositionMonFrm::ShowSearchSymbol()
{
    TQuickSearch search(this);
    search.UseSearchHandler = true;
    search.ConvertSearchText = true;
    // The search dialog does not know the grid: it hands the text over, and the result tells it
    // whether a row was found.
    search.SearchHandler = [this](QObject *, const QString &text) { return HandleSearchSymbol(text); };
    search.SetSearchFormCaption(tr("Search Symbol"));
    search.Execute();
}

bool TRv7PositionMonFrm::HandleSearchSymbol(const QString &text)
{
    QItemSelectionModel *selection = m_grid->selectionModel();
    // The old selection is dropped before the checks, so a search that finds nothing leaves
    // nothing selected.
    selection->clearSelection();
    m_selectedKeys.clear();
    const int symbolColumn = m_model->ColumnOfAttr(kSymbol);
    if (symbolColumn < 0 || m_model->DataRowCount() == 0)
        return false;
    // One symbol may have several rows, and the search selects them all. The mode stays extended
    // until setCloseBtnVisible sets it again.
    if (m_grid->selectionMode() != QAbstractItemView::ExtendedSelection)
        m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QString wanted = text.trimmed();
    const int lastColumn = std::max(0, m_model->columnCount() - 1);
    QItemSelection rows;
    QStringList keys;
    int first = -1;
    for (int row = 0; row < m_model->DataRowCount(); ++row) {
        // Compares the whole symbol, not its beginning, and ignores case: "abc" finds ABC but not
        // ABCD.
        if (m_model->CellText(row, symbolColumn).trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        rows.select(m_model->index(row, 0), m_model->index(row, lastColumn));
        keys << RowKey(row);
        if (first < 0)
            first = row;
    }
    // The keys were gathered in the loop, so SelectionChanged is kept out and they are stored
    // directly. The next print then restores the rows that were found.
    m_refreshing = true;
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    m_refreshing = false;
    m_selectedKeys = keys;
    if (first >= 0)
        m_grid->scrollTo(m_model->index(first, 0));
    return first >= 0;
}

QStringList TRv7PositionMonFrm::ExportLines() const
{
    QString user;
    // The export names the user by full name and falls back on the login when there is none.
    if (TUserProfile::IsInstalled())
        user = TUserProfile::GetInstance()->FullName;
    if (user.isEmpty())
        if (const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance())
            user = session->LoginID;
    QStringList lines;
    AddTableCaption(lines, m_account, user);
    ExportGridToHTMLTable(*m_grid, lines);
    return lines;
}

void TRv7PositionMonFrm::ExportPosition()
{
    HTMLStringToBrowser(ExportLines());
}

// --- layout

QByteArray TRv7PositionMonFrm::GetLayoutData() const
{
    // The layout is one comma text of name=value entries, and Colors is itself a comma text within
    // it. SetLayoutData looks entries up by name, so renaming one loses that part of the layouts
    // already saved.
    QStringList pairs;
    const auto add = [&pairs](const char *name, const QString &value) {
        pairs << QString::fromLatin1(name) + u'=' + value;
    };
    add("Font", GetFontString(m_grid->font(), DataColor));
    add("TitleFont", GetFontString(m_grid->horizontalHeader()->font(), TitleFontColor));
    add("ColList", LayoutColumns(m_model->Columns()).WriteObjectsToString());
    QString widths;
    ColWidthToString(*m_grid, widths);
    add("ColWidths", widths);
    QStringList colours;
    const auto colour = [&colours](const char *name, platform::TColor value) {
        // Written as a signed 32-bit number: the bits FF000005 give -16777211.
        colours << QString::fromLatin1(name) + u'=' + QString::number(qint32(value));
    };
    colour("DataColor", DataColor);
    colour("PBColor", m_alternateColor);
    colour("SBColor", m_secondaryColor);
    colour("HLColor", m_selectedColor);
    colour("PosviewBground", m_panelColor);
    add("Colors", platform::ToCommaText(colours));
    return GetBytes(platform::ToCommaText(pairs));
}

void TRv7PositionMonFrm::SetLayoutData(const QByteArray &bytes)
{
    QHash<QString, QString> values;
    for (const QString &pair : platform::FromCommaText(GetString(bytes))) {
        // Only the first equals sign divides an entry, so a value may contain more of them: A=B=1
        // gives the name A and the value B=1. Entries without a name or without a sign are
        // dropped.
        const qsizetype at = pair.indexOf(u'=');
        if (at > 0)
            values.insert(pair.left(at), pair.mid(at + 1));
    }
    if (const auto it = values.constFind(QStringLiteral("Font")); it != values.constEnd()) {
        const QFont font = GetFontFromString(*it);
        SetPosGridFont(&font);
    }
    if (const auto it = values.constFind(QStringLiteral("TitleFont")); it != values.constEnd())
        setPosGridTitleFont(GetFontFromString(*it));
    const auto list = values.constFind(QStringLiteral("ColList"));
    // Without a column list the fonts are still applied, but widths alone are not: they are stored
    // by position and mean nothing without their columns.
    if (list == values.constEnd())
        return;
    m_layoutColumnsLoaded = true;
    TcolList read;
    read.ReadObjectsFromString(*list);
    // What was read is matched against the full column list before it is shown.
    RestoreLayoutColumns(read, m_model->TotalColumns());
    SetColList(std::move(read));
    // Has to follow SetColList, which resets the widths. The flag then stops later prints from
    // widening the columns to their cells.
    if (const auto it = values.constFind(QStringLiteral("ColWidths")); it != values.constEnd()) {
        m_layoutWidthsLoaded = true;
        QString error;
        if (!ColWidthFromString(*m_grid, *it, error))
            tolvLogMsg(QStringLiteral("Position Mon:") + error, tolvLogInfo);
    }
    // The new columns are filled at once if an account is set.
    RefreshPortfolio(m_account);
}

// ---------------------------------------------------------------- close actions
// Closing the selected sides, the symbol's or every position, stop and
// trailing-stop closes, cancelling the account's working orders and the
// double click on a row. Each hands the monitor's account, selection and
// cells to TPositionCloseActions, which decides what to close and passes it
// on to the order action control or to order entry.

namespace {

// The actions count grid rows with the title row as row 0; the monitor's
// model counts data rows from 0.
class MonitorRows : public TPositionCloseGrid
{
public:
    explicit MonitorRows(const TRv7PositionMonFrm &monitor) : m_monitor(monitor) {}
    QString CurrentAccount() const override { return m_monitor.CurrentAccount(); }
    std::vector<int> SelectedRows() const override
    {
        // Moves from the model's count to the one with a title row: data rows 0 and 2 become 1 and
        // 3. The other methods subtract 1 again before they ask the monitor.
        std::vector<int> rows = m_monitor.SelectedRows();
        for (int &row : rows)
            ++row;
        return rows;
    }
    QString CellText(int row, const QString &keyword) const override
    {
        // Row 0 is the title and has no position, so it gives an empty text instead of asking for
        // row -1.
        return row < 1 ? QString() : m_monitor.CellText(row - 1, keyword);
    }
    bool HasColumn(const QString &keyword) const override { return m_monitor.HasColumn(keyword); }
    QString SideKeyword(int row) const override
    {
        if (row < 1)
            return QString();
        switch (m_monitor.RowSide(row - 1)) {
        case PositionMonValues::sdLong: return QStringLiteral("Long");
        case PositionMonValues::sdShort: return QStringLiteral("Short");
        // A net row has no side to name and falls through to the empty text.
        case PositionMonValues::sdNet: break;
        }
        return QString();
    }

private:
    const TRv7PositionMonFrm &m_monitor;
};

template <typename Action>
void Run(TRv7PositionMonFrm &monitor, Action action)
{
    // The adapter and the actions live on the stack for the length of one click. They hold
    // references to the monitor and to each other, so an action must not keep them beyond the
    // call.
    const MonitorRows rows(monitor);
    TPositionCloseActions actions(rows, &monitor, TPositionCloseHooks::Installed(&monitor));
    action(actions);
}

} // namespace

void TRv7PositionMonFrm::FClosePositionClick()
{
    // This handler and those after it differ only in the action they call; the account, the
    // selection and the hooks come from Run.
    Run(*this, [](TPositionCloseActions &a) { a.FClosePositionClick(); });
}

void TRv7PositionMonFrm::ForceClosePosition()
{
    Run(*this, [](TPositionCloseActions &a) { a.ForceClosePosition(); });
}

void TRv7PositionMonFrm::CloseReverse1Click()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseReverse1Click(); });
}

void TRv7PositionMonFrm::CloseWithStopOrder()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseWithStopOrder(); });
}

void TRv7PositionMonFrm::CloseWithTrailStop()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseWithTrailStop(); });
}

void TRv7PositionMonFrm::ClosePositionOfSymbol()
{
    Run(*this, [](TPositionCloseActions &a) { a.ClosePositionOfSymbol(); });
}

void TRv7PositionMonFrm::CloseAllPosition()
{
    Run(*this, [](TPositionCloseActions &a) { a.CloseAllPosition(); });
}

void TRv7PositionMonFrm::CancelNonCompOrder()
{
    Run(*this, [](TPositionCloseActions &a) { a.CancelNonCompOrder(); });
}

void TRv7PositionMonFrm::GridDoubleClicked(int row)
{
    // The view counts data rows from 0 and the actions from 1, so a double click on the first
    // position passes 1.
    Run(*this, [row](TPositionCloseActions &a) { a.GridDoubleClicked(row + 1); });
}
