/*
 * Shows the figures of one account as label and value rows under an account box, and turns the
 * panel to a warning colour when its margin check fails. Clone builds a frame and
 * InitializeAcctInfo prepares it: settings first, then callbacks, then the account taken from the
 * shared selection. SetAccount is the path for every account change; it swaps the frame's entries
 * in the selection lists, has setAcctInfoView lay out the rows and then UpdateView fill in the
 * values. Those two must run in that order, because the first empties every cell. Model, language
 * and preference callbacks re-run parts of this path for m_account. The layout methods store and
 * restore fonts, rows, position columns and currency as name=value pairs.
 */
#include "Source/Views/Account/TRv7AccountInfoFrm.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/AccountViewSettings.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7AccountInfoFrm.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>

#include <algorithm>

namespace {

using accountviews::App;
using accountviews::Pref;

// Only the first letter counts: "Y", "yes" and "Yep" are on, while an empty text, "1", "true" or "
// Y" with a leading blank are off.
bool IsOn(const QString &text)
{
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}

// Joins a comma-separated setting with markets that must be present whatever the setting says.
// "HKFE, SHFE" with CFFE and SHFE required gives HKFE, SHFE, CFFE; an empty setting gives just the
// required ones.
QStringList MarketList(const QString &text, std::initializer_list<const char *> always)
{
    QStringList list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list << item.trimmed();
    // The comparison is case-sensitive, so "shfe" in the setting does not stand in for SHFE, which
    // is then added as well.
    for (const char *market : always)
        if (!list.contains(QLatin1String(market)))
            list << QString::fromLatin1(market);
    return list;
}

// One column that the position grid can show.
struct PosColumn {
    // Matched against the names in the column setting, ignoring case.
    const char *Key;
    // Written into saved layouts and looked up again on restore, so changing an Id makes stored
    // layouts lose that column.
    int Id;
    const char *Caption;
    TMyAlign Align;
};

// Columns of the standard style; the order here is the order shown when the setting is empty.
const PosColumn kStandardColumns[] = {
    {"SYMBOL", 0, "Symbol", taLeft}, {"Prev", 1, "Prev", taRight},   {"Vouc", 2, "Vouc", taRight},
    {"Buy", 3, "B", taRight},        {"Sell", 4, "S", taRight},      {"Net", 5, "Net", taRight},
    {"Covered", 6, "Covered", taRight},
};
// Columns of the net-split style (style 1). Symbol and Net keep the Ids they have in the standard
// table.
const PosColumn kNetSplitColumns[] = {
    {"SYMBOL", 0, "Symbol", taLeft}, {"L/S", 11, "L/S", taLeft}, {"P.Net", 16, "P.Net", taRight},
    {"T.Net", 19, "T.Net", taRight}, {"Net", 5, "Net", taRight},
};

// Fills out from one of the tables above. The setting chooses both which columns appear and their
// order: "Net, symbol" gives Net first, then Symbol. A name that the table lacks is left out
// silently.
template <size_t N>
void BuildPositionColumns(const PosColumn (&table)[N], const QString &setting, bool nonNetOff, TcolList &out)
{
    out.clear();
    // Buy and Sell (Ids 3 and 4) get a longer caption when the user trades on a market that keeps
    // long and short apart; the other columns keep the table's caption.
    const auto caption = [nonNetOff](const PosColumn &c) {
        if (nonNetOff && c.Id == 3)
            return QStringLiteral("B/*LNet");
        if (nonNetOff && c.Id == 4)
            return QStringLiteral("S/*SNet");
        return QString::fromLatin1(c.Caption);
    };
    // An empty or blank setting means the whole table, not an empty grid.
    if (setting.trimmed().isEmpty()) {
        for (const PosColumn &c : table)
            out.AddColumn(c.Id, caption(c), c.Align, 0, -1);
        return;
    }
    for (const QString &key : setting.split(u',')) {
        for (const PosColumn &c : table) {
            if (key.trimmed().compare(QLatin1String(c.Key), Qt::CaseInsensitive) == 0) {
                out.AddColumn(c.Id, caption(c), c.Align, 0, -1);
                break;
            }
        }
    }
}

// Sets both palette roles because plain panels paint with Window while item views paint their
// cells with Base.
void SetBackground(QWidget *widget, platform::TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::ToQColor(color));
    palette.setColor(QPalette::Base, platform::ToQColor(color));
    widget->setPalette(palette);
    // Without this a child widget lets its parent's background show through, and the Window colour
    // would not be seen on a panel.
    widget->setAutoFillBackground(true);
}

} // namespace

TRv7AccountInfoFrm::TRv7AccountInfoFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7AccountInfoFrm>())
{
    BuildForm();
}

// Callbacks go first, so that nothing set off by giving up the selection entries can call into a
// frame that is being destroyed.
TRv7AccountInfoFrm::~TRv7AccountInfoFrm()
{
    RemoveCallbacks();
    ReleaseSelection();
}

void TRv7AccountInfoFrm::BuildForm()
{
    ui->setupUi(this);
    // The base names every view; this one goes by the form's name.
    setObjectName(QStringLiteral("TRv7AccountInfoFrm"));
    m_panelLogo = ui->panelLogo;
    m_logo = ui->ImageLogo;
    m_panelAccount = ui->panelAccount;
    m_accountEdit = ui->FMyAccountEdit;
    m_refreshButton = ui->btnRefresh;
    m_closeButton = ui->btnClosePosition;
    m_currency = ui->cbCurrency;
    m_splitter = ui->Splitter1;
    m_panelAccountInfo = ui->panelAccountInfo;
    m_grid = ui->FMyGridView;
    m_panelPosition = ui->panelPosition;
    m_positionGrid = ui->PositionGrid;

    // The last column is fitted by hand: the header's own stretch never
    // shrinks it below its designed width, which a dock narrower than the
    // form cuts off.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    // The viewport is watched rather than the frame, as its width also changes when a scroll bar
    // comes or goes; eventFilter then refits the columns.
    m_grid->viewport()->installEventFilter(this);

    m_gridMenu = new QMenu(this);
    m_gridMenu->addAction(tr("Font"), this, &TRv7AccountInfoFrm::ChooseFont);
    m_gridMenu->addAction(tr("Customize Column"), this, &TRv7AccountInfoFrm::ShowAcctInfCustomColumnForm);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_gridMenu->popup(m_grid->viewport()->mapToGlobal(at)); });

    m_accountEdit->OnExit.Set(this, [this](QObject *) { AccountEditExit(); });
    // The key itself commits nothing. It moves the focus on, and the code is taken over in
    // AccountEditExit. A lone "." keeps the focus in the box.
    m_accountEdit->OnKeyDown.Set(this, [this](QObject *, int key) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) &&
            m_accountEdit->text() != QLatin1String("."))
            focusNextChild();
    });
    connect(m_refreshButton, &QPushButton::clicked, this, &TRv7AccountInfoFrm::Refresh);
    connect(m_currency, &QComboBox::currentIndexChanged, this, [this](int) { Refresh(); });
}

QString TRv7AccountInfoFrm::GetMenuCaption() const
{
    return tr("Account Info");
}

// Without a session there is no entitlement to check, and the view stays hidden.
bool TRv7AccountInfoFrm::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

// The constructor only builds the form. The new frame needs InitializeAcctInfo before it has a
// formatter, callbacks or an account.
TFrameRv7Base *TRv7AccountInfoFrm::Clone()
{
    auto *frame = new TRv7AccountInfoFrm;
    frame->InitializeAcctInfo();
    return frame;
}

// Takes effect once; a second call returns at once, which keeps the callbacks from being
// registered twice.
void TRv7AccountInfoFrm::InitializeAcctInfo()
{
    if (m_initialised)
        return;
    m_initialised = true;
    // UpdateView dereferences the formatter, so it must exist before the first account is shown.
    m_formatter = std::make_unique<TFormatter>();
    // Read before initializeFrame, which derives the Buy and Sell captions from the user's
    // exchanges.
    if (TUserProfile::IsInstalled())
        m_userExchanges = TUserProfile::GetInstance()->GetExchageTradeList();
    initializeFrame();
    InitialUI();
    RegisterCallbacks();
    updateFont();
    updateColor();
    updateLanguage();
    // Comes last, when settings, colours and callbacks are in place. With nothing selected the
    // code equals the empty m_account and SetAccount returns straight away; the rows then come
    // from updateLanguage above.
    SetAccount(TGlobalSelection::GetInstance()->getValue(kAccountList));
}

// Reads the application and user settings into members. The order matters: row lists before
// NeedUserAccounts, market lists before the columns, and both column lists before SetPosView shows
// one of them.
void TRv7AccountInfoFrm::initializeFrame()
{
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    m_isIMode = profile->ConnectionMode == TRv7ApplicationProfile::IMode;
    m_rows.SetQtx(profile->CustomView);
    m_rows.SetIMode(m_isIMode);
    m_rows.setDefaultColumn(App("Default_AccountInfoColumn"));
    m_rows.setStockColumn(App("Stock_AccountInfoColumn"));
    m_rows.setFuturesColumn(App("Futures_AccountInfoColumn"));
    m_needUserAccounts = m_rows.NeedUserAccounts();

    m_nonNetOffMarkets = MarketList(App("NonNetOffMarket"), {"CFFE", "SHFE", "DCE", "ZCE"});
    m_closeTodayMarkets = MarketList(App("CloseTodayMarket"), {"SHFE"});
    // One matching exchange is enough: a user trading HKFE and DCE counts as trading such a
    // market, since DCE is in the required list above.
    m_tradesNonNetOffMarket = false;
    for (const QString &exchange : std::as_const(m_userExchanges))
        m_tradesNonNetOffMarket = m_tradesNonNetOffMarket || m_nonNetOffMarkets.contains(exchange);
    BuildPositionColumns(kStandardColumns, App("AcctInfo_PosCol"), m_tradesNonNetOffMarket, m_posFull[0]);
    BuildPositionColumns(kNetSplitColumns, App("AcctInfo_CNPosCol"), m_tradesNonNetOffMarket, m_posFull[1]);
    // The full lists stay unchanged as the catalogue that SetLayoutData picks from, while the
    // shown lists may shrink or change order with a stored layout.
    m_posShown[0] = m_posFull[0];
    m_posShown[1] = m_posFull[1];
    // A missing or non-numeric preference converts to 0, which selects the standard style.
    m_acctInfoStyle = Pref("AcctInfoStyle").toInt();
    SetPosView(m_acctInfoStyle);
    SetSelfOrderPosition(IsOn(App("SelfOrderPosition")));
    ReadPositionPreferences();
    ReadMarginPreferences();

    SetIsDisplayAccount(true);
    // In IMode the account box is disabled, except for login types 9 and 10; outside IMode it is
    // enabled for every login type.
    const bool master = profile->LoginType == 9 || profile->LoginType == 10;
    SetDisableAcctSelection(m_isIMode && !master);
    // The position part is never shown, so closing positions stays off.
    m_enableClosePosition = false;
    SetIsAllAlignLeft(false);
}

void TRv7AccountInfoFrm::ReadPositionPreferences()
{
    m_negativePosWarn = IsOn(Pref("NegativePosWarn"));
    m_zebraColorMode = Pref("ZebraColorMode").trimmed().toInt();
}

// Mode and weight are handed to AccountInfoMarginShort. Text that is not a number becomes 0 in
// either.
void TRv7AccountInfoFrm::ReadMarginPreferences()
{
    m_marginCheck = IsOn(Pref("InsufficientMarginCheck"));
    m_marginMode = Pref("InsuffMarginCallWMode").trimmed().toInt();
    m_marginWeight = Pref("InsuffMarginCallWValue").trimmed().toDouble();
}

// Sets what is visible at the start and fills the currency box.
void TRv7AccountInfoFrm::InitialUI()
{
    LoadLogoImage();
    m_panelPosition->hide();
    m_positionGrid->hide();
    m_closeButton->hide();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (config->IsMultiCurrency) {
        // Each change of the current currency triggers Refresh, so signals are held back while the
        // box is emptied and refilled.
        QSignalBlocker block(m_currency);
        m_currency->clear();
        for (const QString &currency : config->MultiCurrencyList)
            if (!currency.trimmed().isEmpty())
                m_currency->addItem(currency.trimmed());
        const QString base = config->BaseCurrency.trimmed();
        // The base currency is preselected, and put in front if the list lacks it: USD and HKD
        // with base CNY become CNY, USD, HKD with CNY chosen. Without a base currency the first
        // entry stays current.
        if (!base.isEmpty()) {
            if (m_currency->findText(base) < 0)
                m_currency->insertItem(0, base);
            m_currency->setCurrentIndex(m_currency->findText(base));
        }
        m_currency->show();
    } else {
        m_currency->hide();
    }
    ResetRightClickMenu(QString());
}

// Shows the logo only if the file exists and can be decoded. In both other cases the panel shrinks
// to height 0, so the account box moves up into its place.
void TRv7AccountInfoFrm::LoadLogoImage()
{
    if (QFileInfo::exists(LogoFileName())) {
        QPixmap picture;
        if (picture.load(LogoFileName())) {
            // The picture is stretched to exactly 250 by 75 without keeping its proportions; the
            // panel is 2 pixels higher.
            m_logo->setPixmap(picture.scaled(250, 75));
            m_panelLogo->setFixedHeight(77);
            m_panelLogo->show();
            return;
        }
        tolvLogMsg(QStringLiteral("Load logo file failed.use default logo"), tolvLogInfo);
    }
    m_panelLogo->setFixedHeight(0);
    m_panelLogo->hide();
}

// Everything is registered with this frame as owner, since the handlers hold a bare pointer to it.
// Whatever is added here must also be added to RemoveCallbacks, or it outlives the frame.
void TRv7AccountInfoFrm::RegisterCallbacks()
{
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    // Adapts a method without arguments to the two-pointer callback form; the data sent on these
    // channels is ignored.
    const auto on = [&](const char *channel, auto method) {
        events->RegisterChannelizedCallback(QString::fromLatin1(channel),
                                            [this, method](void *, void *) { (this->*method)(); }, this, this);
    };
    on("CID_LANGUPDATE", &TRv7AccountInfoFrm::updateLanguage);
    on("CID_COLORUPDATE", &TRv7AccountInfoFrm::updateColor);
    on("CID_USERCONFIGUPDATE", &TRv7AccountInfoFrm::updateFont);
    on("CID_ACCTPREFERENCE", &TRv7AccountInfoFrm::updateAcctPref);
    events->RegisterChannelizedCallback(QStringLiteral("CID_ACCTENCODINGUPDATE"), this,
                                        &TRv7AccountInfoFrm::UpdateAcctEncoding);
    events->RegisterChannelizedCallback(
        QStringLiteral("CID_ACCTINFOSTYLE"),
        [this](void *, void *) {
            SetPosView(Pref("AcctInfoStyle").toInt());
            UpdatePortfolio(nullptr);
        },
        this, this);
    events->RegisterChannelizedCallback(QStringLiteral("CID_ACCTMODELREFRESH"), this,
                                        &TRv7AccountInfoFrm::HandleAcctModelRefresh);
    if (TAccountModel *model = TAccountModel::GetInstance()) {
        // Remembered so that RemoveCallbacks can tell whether the model it registered with is
        // still the current one.
        m_registeredModel = model;
        model->RegisterCallback(this, &TRv7AccountInfoFrm::AccountModelChanged);
        model->RegisterChannelizedCallback(QStringLiteral("CID_ITSQUERYBACK"), this,
                                           &TRv7AccountInfoFrm::UpdateAccountQueryBack);
    }
    if (TPortfolioList *portfolios = TPortfolioList::GetInstance())
        portfolios->RegisterPortfolioChange(this, [this](void *data, void *) { UpdatePortfolio(data); }, this);
    TGlobalSelection::GetInstance()->Listen(TGlobalSelection::Channel(kAccountList), this,
                                            &TRv7AccountInfoFrm::UpdateAccount);
    m_registered = true;
}

void TRv7AccountInfoFrm::RemoveCallbacks()
{
    // A frame that was built but never initialised has nothing to remove.
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    for (const char *channel : {"CID_LANGUPDATE", "CID_COLORUPDATE", "CID_USERCONFIGUPDATE", "CID_ACCTPREFERENCE",
                                "CID_ACCTENCODINGUPDATE", "CID_ACCTINFOSTYLE", "CID_ACCTMODELREFRESH"})
        events->RemoveChannelizedCallback(QString::fromLatin1(channel), this);
    // The stored pointer is only compared until it is known to be the current instance. A model
    // that has been replaced may already be gone, so it is not called.
    if (m_registeredModel && m_registeredModel == TAccountModel::GetInstance()) {
        m_registeredModel->RemoveCallback(this);
        m_registeredModel->RemoveChannelizedCallback(QStringLiteral("CID_ITSQUERYBACK"), this);
    }
    m_registeredModel = nullptr;
    if (TPortfolioList *portfolios = TPortfolioList::GetInstance())
        portfolios->RemovePortfolioChange(this);
    TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(kAccountList), this);
}

// Gives back the list entries that SetAccount added. Entries are taken out only for values that
// were really set, so each addition is matched by one removal.
void TRv7AccountInfoFrm::ReleaseSelection()
{
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    if (!m_account.isEmpty()) {
        selection->RemoveListValue(kAccountList, m_account);
        if (m_aggregated)
            selection->RemoveListValue(kAggregatedList, m_account);
    }
    if (!m_accountUser.isEmpty())
        selection->RemoveListValue(kUserList, m_accountUser);
}

TAccountModel *TRv7AccountInfoFrm::AccountModel() const
{
    return m_accountModelOverride ? m_accountModelOverride : TAccountModel::GetInstance();
}

// A model set here takes precedence in LookUp, and makes SetAccount repaint the normal colours on
// each account change.
void TRv7AccountInfoFrm::SetAccountModelOverride(TAccountModel *model)
{
    m_accountModelOverride = model;
}

// Returns null for an empty code, a missing model or an unknown account; callers pass that on to
// UpdateView, which ignores null.
TAccount *TRv7AccountInfoFrm::LookUp(const QString &code) const
{
    TAccountModel *model = AccountModel();
    return model && !code.isEmpty() ? model->GetAccountInfo(code) : nullptr;
}

bool TRv7AccountInfoFrm::IsAggregated() const
{
    // Aggregated sub-accounts belong to the position part, which is off.
    return false;
}

QString TRv7AccountInfoFrm::getAccount() const
{
    return m_accountEdit->text();
}

// Switches the frame to another account; an empty code clears it. The figures can be filled in
// only after m_account is set, as UpdateView rejects an account whose code differs from it.
void TRv7AccountInfoFrm::SetAccount(const QString &code)
{
    // Besides saving work, this ends the round trip that starts when AccountEditExit publishes the
    // code and the selection reports it back to this frame.
    if (code == m_account)
        return;
    // Takes off a warning colour left by the previous account; UpdateView sets it again if the new
    // account is short too.
    if (m_accountModelOverride) {
        if (m_gridColor)
            SetBackground(m_grid, m_gridColor);
        if (m_panelColor)
            SetBackground(m_panelAccount, m_panelColor);
    }
    m_accountEdit->setText(code);
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // Must run while m_account and m_aggregated still describe the old account, otherwise the
    // wrong entries would be removed.
    if (!m_account.isEmpty()) {
        selection->RemoveListValue(kAccountList, m_account);
        if (m_aggregated)
            selection->RemoveListValue(kAggregatedList, m_account);
    }
    m_account = code;
    m_aggregated = IsAggregated();
    TAccount *account = LookUp(code);
    // Only when some row needs the user's accounts, and only if the user differs. Moving between
    // two accounts of one user keeps the list entry and sends no new enumeration; an unknown
    // account also leaves the previous user in place.
    if (account && m_needUserAccounts && account->UserId != m_accountUser) {
        if (!m_accountUser.isEmpty())
            selection->RemoveListValue(kUserList, m_accountUser);
        m_accountUser = account->UserId;
        if (TAccountModel *model = TAccountModel::GetInstance())
            model->EnumAccountByUser(m_accountUser, true, 1, false, {});
        selection->AddListValue(kUserList, m_accountUser);
    }
    if (!code.isEmpty()) {
        selection->AddListValue(kAccountList, code);
        if (m_aggregated)
            selection->AddListValue(kAggregatedList, code);
    }
    // The rows depend on the type of the account, so they are chosen anew before UpdateView writes
    // the values.
    setAcctInfoView();
    updateFont();
    OnCaptionReset(this, GetTitleCaption());
    UpdateView(account, false);
    ResetRightClickMenu(code);
    UpdatePortfolio(nullptr);
    FrameResize();
}

// Follows the shared selection. With "AcctIndependent" on, a selection is accepted only if it
// matches the box apart from case: with "a100" in the box, "A100" is taken and "B200" is ignored.
void TRv7AccountInfoFrm::UpdateAccount(const TSelectionChange &change)
{
    // The change can carry other kinds of content; only a non-null attribute object holds the
    // selected account.
    const auto *values = std::get_if<const TAttrObject *>(&change);
    if (!values || !*values)
        return;
    const QString selected = (*values)->getValue(kAccountList);
    const bool same = selected.compare(m_accountEdit->text(), Qt::CaseInsensitive) == 0;
    if (same || !IsOn(Pref("AcctIndependent")))
        SetAccount(selected);
}

// Takes over a typed code. An empty box or an unchanged code does nothing, so merely passing
// through the box does not touch the selection.
void TRv7AccountInfoFrm::AccountEditExit()
{
    const QString code = m_accountEdit->text().trimmed();
    if (code.isEmpty() || code == m_account)
        return;
    // The frame switches before the code is published. When the selection then reports back, the
    // code already matches and no second switch takes place, even with "AcctIndependent" on.
    SetAccount(code);
    TGlobalSelection::GetInstance()->setValue(kAccountList, code);
}

// Rebuilds the rows for the current account: labels in column 0, empty value cells in column 1.
// Callers must follow it with UpdateView, or the values stay blank.
void TRv7AccountInfoFrm::setAcctInfoView()
{
    m_grid->clearContents();
    const TAccount *account = LookUp(m_account);
    // Also sets m_currentType, which the column chooser and UpdateAccountQueryBack rely on later.
    m_current = m_rows.CurrentList(m_account.isEmpty() ? nullptr : account, m_userExchanges, &m_currentType);
    if (!account) {
        // An unknown code shows no name row either.
        const int at = m_current.indexOf(QString::number(TAccountInfoRows::kNameAttr));
        if (at >= 0)
            m_current.Delete(at);
    }
    m_grid->setRowCount(m_current.getCount());
    const Qt::Alignment valueAlign =
        (m_allAlignLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    for (int i = 0; i < m_current.getCount(); ++i) {
        const Tcolinfo *row = m_current.getColInfo(i);
        m_grid->setItem(i, 0, new QTableWidgetItem(row->showLabel));
        auto *value = new QTableWidgetItem;
        value->setTextAlignment(valueAlign);
        m_grid->setItem(i, 1, value);
    }
    // When the first row carries the label of attribute 21, its value is set to the left although
    // the other values are on the right. The row count is tested first because an empty grid has
    // no item to read.
    if (m_current.getCount() > 0 && !m_allAlignLeft && m_grid->item(0, 0)->text() == TAccountInfoRows::GetResViaAttr(21, false))
        m_grid->item(0, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FitValueColumn();
}

QString TRv7AccountInfoFrm::CellText(int row, int column) const
{
    const QTableWidgetItem *item = m_grid->item(row, column);
    return item ? item->text() : QString();
}

int TRv7AccountInfoFrm::RowCount() const
{
    return m_grid->rowCount();
}

// Writes the account's values into the rows laid out by setAcctInfoView, then refits the columns
// and repeats the margin check.
void TRv7AccountInfoFrm::UpdateView(const TAccount *account, bool)
{
    // AccountModelChanged passes on whatever account the model reports, so accounts other than the
    // shown one are dropped here.
    if (!account || account->AcctId != m_account)
        return;
    TAccountInfoValueContext context;
    context.IMode = m_isIMode;
    context.Qtx = m_rows.Qtx();
    context.NetEquityMargin = IsOn(App("NetEquityMargin"));
    const bool iMode = m_isIMode;
    // In IMode the name is that of the logged-in user, whichever user is asked for; otherwise it
    // is looked up in the profile list. A missing profile gives an empty name.
    context.UserName = [iMode](const QString &user) -> QString {
        if (iMode)
            return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->FullName : QString();
        TUserProfileList *profiles = TUserProfileList::GetInstance();
        const TUserProfile *profile = profiles ? profiles->GetUserProfile(user) : nullptr;
        return profile ? profile->FullName : QString();
    };
    for (int i = 0; i < m_current.getCount() && i < m_grid->rowCount(); ++i) {
        const int attr = m_current.getColInfo(i)->attr;
        // Period rows are not filled from the account; their cells keep the text they have.
        if (TAccountInfoRows::IsPeriodRow(attr))
            continue;
        if (QTableWidgetItem *item = m_grid->item(i, 1))
            item->setText(AccountInfoValueText(attr, *account, context, *m_formatter));
    }
    FitValueColumn();
    // Kept so that updateAcctPref can repeat the margin check with new settings without waiting
    // for the next account update.
    m_cash = account->Amount4;
    m_initialMargin = account->Amount6;
    m_maintenanceMargin = account->Amount7;
    UpdateInsuffMC(m_cash, m_initialMargin, m_maintenanceMargin);
}

// Sets the warning flag and repaints in either case, so that switching the check off also removes
// a warning already on screen.
void TRv7AccountInfoFrm::UpdateInsuffMC(double cash, double initialMargin, double maintenanceMargin)
{
    if (!m_marginCheck) {
        MarginWarningOn = false;
    } else {
        MarginWarningOn = AccountInfoMarginShort(cash, initialMargin, maintenanceMargin, m_marginMode, m_marginWeight);
    }
    ApplyShownColors();
}

// The warning colour replaces both the panel and the grid colour, while m_panelColor and
// m_gridColor keep the scheme's values for the way back.
void TRv7AccountInfoFrm::ApplyShownColors()
{
    const bool warn = m_marginCheck && MarginWarningOn;
    m_shownPanelColor = warn ? kWarningColor : m_panelColor;
    m_shownGridColor = warn ? kWarningColor : m_gridColor;
    // A scheme without the view's colours keeps the default look instead of
    // painting the view black.
    if (m_shownPanelColor) {
        SetBackground(m_panelLogo, m_shownPanelColor);
        SetBackground(m_panelAccount, m_shownPanelColor);
    }
    if (m_shownGridColor)
        SetBackground(m_grid, m_shownGridColor);
}

// Reads the colours of the chosen scheme again. It paints through ApplyShownColors, so a warning
// that is on stays visible after a change of scheme.
void TRv7AccountInfoFrm::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = Pref("Color");
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    m_selectedColor = colour("coSelectedBground");
    m_alternateColor = colour("coAlerterBground");
    m_secondaryColor = colour("SBColor");
    m_gridColor = colour("coAcctInfoGrid");
    m_panelColor = colour("coAcctInfoPanel");
    m_fixedColor = colour("coFixedColor");
    m_mcBackColor = colour("coAcctInfoMCBgColor");
    ApplyShownColors();
    UpdatePositionGridColor(false);
}

void TRv7AccountInfoFrm::updateAcctPref()
{
    ReadPositionPreferences();
    ReadMarginPreferences();
    UpdatePositionGridColor(true);
    UpdateInsuffMC(m_cash, m_initialMargin, m_maintenanceMargin);
}

// A negative position wins over the striping. Without bit 0 in the zebra mode rows alternate: row
// 0 is grid row 1 and gets the secondary colour, row 1 is grid row 2 and gets the alternate one.
// With the bit set, as in modes 1 and 3, all such rows share the grid colour.
platform::TColor TRv7AccountInfoFrm::PositionRowColor(int row) const
{
    // Rows count from 1 below the title row, as the grid's own numbering.
    const int gridRow = row + 1;
    if (m_negativePosWarn && NegativeRows.contains(QString::number(gridRow)))
        return kNegativeColor;
    if (!(m_zebraColorMode & 1))
        return gridRow % 2 == 0 ? m_alternateColor : m_secondaryColor;
    return m_gridColor;
}

void TRv7AccountInfoFrm::UpdatePositionGridColor(bool keepSelected)
{
    if (!keepSelected)
        m_positionGrid->clearSelection();
    for (int row = 0; row < m_positionGrid->rowCount(); ++row) {
        const QBrush brush(platform::ToQColor(PositionRowColor(row)));
        for (int column = 0; column < m_positionGrid->columnCount(); ++column) {
            QTableWidgetItem *item = m_positionGrid->item(row, column);
            // The background belongs to the item, so a cell without one gets an empty item first.
            if (!item) {
                item = new QTableWidgetItem;
                m_positionGrid->setItem(row, column, item);
            }
            item->setBackground(brush);
        }
    }
}

const TcolList &TRv7AccountInfoFrm::ShownPositionColumns() const
{
    return m_posShown[m_acctInfoStyle == 1 ? 1 : 0];
}

void TRv7AccountInfoFrm::updateFont()
{
    m_grid->setFont(Font);
    m_positionGrid->setFont(Font);
}

void TRv7AccountInfoFrm::updateLanguage()
{
    setAcctInfoView();
    UpdateView(LookUp(m_account), false);
}

void TRv7AccountInfoFrm::SetIsAllAlignLeft(bool on)
{
    m_allAlignLeft = on;
}

void TRv7AccountInfoFrm::SetIsDisplayAccount(bool on)
{
    m_panelAccount->setVisible(on);
    m_panelAccount->setFixedHeight(on ? 29 : 0);
}

void TRv7AccountInfoFrm::SetDisableAcctSelection(bool on)
{
    m_accountEdit->setEnabled(!on);
}

void TRv7AccountInfoFrm::SetSelfOrderPosition(bool on)
{
    m_selfOrderPosition = on;
}

// Switches the position grid between the styles: 1 is net-split, any other value standard. Rows
// are removed because their cells belong to the old columns.
void TRv7AccountInfoFrm::SetPosView(int style)
{
    m_acctInfoStyle = style;
    const TcolList &shown = m_posShown[style == 1 ? 1 : 0];
    // Every data row goes, and with them their hints.
    m_positionGrid->clearContents();
    m_positionGrid->setRowCount(0);
    m_positionGrid->setColumnCount(shown.getCount());
    for (int i = 0; i < shown.getCount(); ++i) {
        const Tcolinfo *column = shown.getColInfo(i);
        auto *header = new QTableWidgetItem(column->showLabel);
        header->setTextAlignment(PositionColumnAlignment(column->alignment));
        m_positionGrid->setHorizontalHeaderItem(i, header);
    }
    if (!m_notAdjustColWidth)
        m_positionGrid->resizeColumnsToContents();
    FrameResize();
}

Qt::Alignment TRv7AccountInfoFrm::PositionColumnAlignment(int align)
{
    return (align == taLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

// Shares the width evenly among the position columns, but not below the minimum: 700 pixels and 7
// columns give 100 each if the minimum allows it. Widths set by hand survive only while
// m_notAdjustColWidth is on.
void TRv7AccountInfoFrm::FrameResize()
{
    const int columns = m_positionGrid->columnCount();
    if (!m_notAdjustColWidth && columns > 0) {
        const int each = std::max(kMinPositionColumnWidth, m_positionGrid->viewport()->width() / columns);
        for (int i = 0; i < columns; ++i)
            m_positionGrid->setColumnWidth(i, each);
    }
    FitValueColumn();
}

// Splits the width of the account grid between captions and values. It must run after each change
// of text or width, as the header no longer stretches by itself.
void TRv7AccountInfoFrm::FitValueColumn()
{
    if (m_grid->columnCount() < 2)
        return;
    // Every row counts, not only those scrolled into view; a cell also
    // holds its grid line.
    const QAbstractItemView *cells = m_grid;
    const int line = m_grid->showGrid() ? 1 : 0;
    const auto widest = [this, cells, line](int column) {
        int widest = cells->sizeHintForColumn(column);
        for (int row = 0; row < m_grid->rowCount(); ++row)
            widest = std::max(widest, m_grid->sizeHintForIndex(m_grid->model()->index(row, column)).width() + line);
        return widest;
    };
    const int shown = m_grid->viewport()->width();
    const int captions = widest(0);
    const int values = widest(1);
    // The columns fill the view and never reach past its edge: there a
    // figure would lose its last digits and read as another figure. The
    // figures come first: the captions give up room (down to a third of
    // the view), elided; only then is a figure elided, visibly.
    int first = captions;
    // With 300 pixels shown, captions of 140 and values of 180, the captions get max(100, 120) =
    // 120 and the values fit in 180. With values of 250 the captions get max(100, 50) = 100, and
    // the values are elided at 200.
    if (captions + values > shown)
        first = std::max(std::min(captions, shown / 3), shown - values);
    m_grid->setColumnWidth(0, first);
    m_grid->setColumnWidth(1, std::max(0, shown - first));
}

// Only reacts to the resize and passes the event on, so the grid still handles it itself.
bool TRv7AccountInfoFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        FitValueColumn();
    return TFrameRv7Base::eventFilter(watched, event);
}

// Appends one entry per position, or two where long and short are shown apart. In style 1 a symbol
// CU on SHFE gives CU_L and CU_S, both pointing to the same position; in other styles it gives
// CU_N. The positions remain the portfolio's own, and entries already in the list are kept.
void TRv7AccountInfoFrm::FillInDisplayList(TPortfolioClass *portfolio,
                                          QList<QPair<QString, TPositionDataClass *>> &list)
{
    if (!portfolio)
        return;
    for (int i = 0; i < portfolio->Positions.Count(); ++i) {
        TPositionDataClass *position = portfolio->Positions.GetByIndex(i);
        if (!position)
            continue;
        // A market that does not net long against short shows both sides
        // in the net-split style.
        bool split = false;
        if (m_acctInfoStyle == 1) {
            // A position without a price of its own is looked up by symbol. If no price is found
            // the market is unknown, and the position is treated as netted.
            const TPriceClass *price = position->Price ? position->Price : TPriceClass::Find(position->Symbol);
            split = price && !price->MarketCode.isEmpty() && m_nonNetOffMarkets.contains(price->MarketCode);
        }
        if (split) {
            list.append({position->Symbol + QStringLiteral("_L"), position});
            list.append({position->Symbol + QStringLiteral("_S"), position});
        } else {
            list.append({position->Symbol + QStringLiteral("_N"), position});
        }
    }
}

void TRv7AccountInfoFrm::ResetRightClickMenu(const QString &) {}

void TRv7AccountInfoFrm::UpdatePortfolio(void *) {}

void TRv7AccountInfoFrm::ClosePositionByPortfolio(TPortfolioClass *, bool) {}

void TRv7AccountInfoFrm::AccountModelChanged(void *data, void *)
{
    UpdateView(static_cast<const TAccount *>(data), false);
}

// Answers a finished query. The rows are rebuilt only if the account type or the number of rows
// has changed, since a rebuild empties every cell and the values must be written again.
void TRv7AccountInfoFrm::UpdateAccountQueryBack(void *, void *)
{
    const TAccount *account = LookUp(m_account);
    // Another type picks other rows; a name that came after the rows were
    // chosen brings its row.
    int type = m_currentType;
    // Works on a local copy of the type, so that m_currentType still tells what the grid shows
    // when the two are compared.
    const int rows = m_rows.CurrentList(m_account.isEmpty() ? nullptr : account, m_userExchanges, &type).getCount();
    if (type != m_currentType || rows != m_current.getCount()) {
        setAcctInfoView();
        UpdateView(account, false);
    }
}

// Looks up the code in the box, which may be half typed; UpdateView still drops an account other
// than m_account.
void TRv7AccountInfoFrm::HandleAcctModelRefresh(void *, void *)
{
    if (const TAccount *account = LookUp(m_accountEdit->text()))
        UpdateView(account, false);
}

// Rewrites just the name cell. The name row may be missing, for an unknown code or through the
// user's choice of rows, and then there is nothing to do.
void TRv7AccountInfoFrm::UpdateAcctEncoding(void *, void *)
{
    const TAccount *account = LookUp(m_account);
    const int at = m_current.indexOf(QString::number(TAccountInfoRows::kNameAttr));
    if (account && at >= 0 && m_grid->item(at, 1))
        m_grid->item(at, 1)->setText(account->DisplayAcctName);
}

void TRv7AccountInfoFrm::Refresh()
{
    UpdateView(LookUp(m_account), false);
    UpdatePortfolio(nullptr);
}

void TRv7AccountInfoFrm::ChooseFont()
{
    platform::FontRequest request;
    request.font = m_grid->font();
    request.parent = this;
    if (!platform::ShowFontRequest(request))
        return;
    m_grid->setFont(request.font);
    m_positionGrid->setFont(request.font);
}

// Offers the rows of the current account type only, so the choice made for one type leaves the
// other types alone.
void TRv7AccountInfoFrm::ShowAcctInfCustomColumnForm()
{
    TCustomColForm form(GetMenuCaption());
    // Hooked before the form is shown, because the form is local and is gone when this method
    // ends.
    form.onCustomColumnEvent.Set(this, [this](TCustomColumnFormInfo *info) { HandleAcctInfoCustomColumnEvent(info); });
    QStringList available, chosen;
    m_rows.ChooserLists(m_currentType, available, chosen);
    form.ShowCustomForm(platform::ToCommaText(available), platform::ToCommaText(chosen));
}

void TRv7AccountInfoFrm::HandleAcctInfoCustomColumnEvent(TCustomColumnFormInfo *info)
{
    if (!info)
        return;
    m_rows.ApplyChooserResult(m_currentType, platform::FromCommaText(info->CustomColumnList));
    setAcctInfoView();
    UpdateView(LookUp(m_account), false);
}

// Stores the layout as comma text of name=value pairs. Values holding commas, such as the widths,
// rely on the quoting of comma text to stay in one piece.
QByteArray TRv7AccountInfoFrm::GetLayoutData() const
{
    QStringList pairs;
    const auto add = [&pairs](const char *name, const QString &value) {
        pairs << QString::fromLatin1(name) + u'=' + value;
    };
    add("Font", GetFontString(m_grid->font(), DataColor));
    add("DColList", m_rows.ShownListString(TAccountInfoRows::ptDefault));
    add("SColList", m_rows.ShownListString(TAccountInfoRows::ptStock));
    add("FColList", m_rows.ShownListString(TAccountInfoRows::ptFutures));
    TcolList standard;
    // Works on copies, as the label is replaced by the column's number and the shown headers must
    // not change. SetLayoutData needs the number alone and takes the caption from the full list.
    for (int i = 0; i < m_posShown[0].getCount(); ++i) {
        auto column = std::make_shared<Tcolinfo>();
        column->Assign(*m_posShown[0].getColInfo(i));
        column->showLabel = QString::number(column->attr);
        standard.setColInfo(standard.getCount(), column);
    }
    add("ColList", standard.WriteObjectsToString());
    add("CNColList", m_posShown[1].WriteObjectsToString());
    QStringList widths;
    for (int i = 0; i < m_positionGrid->columnCount(); ++i)
        widths << QString::number(m_positionGrid->columnWidth(i));
    add("ColWidths", widths.join(u','));
    QStringList colours;
    const auto colour = [&colours](const char *name, platform::TColor value) {
        colours << QString::fromLatin1(name) + u'=' + QString::number(qint32(value));
    };
    colour("DataColor", DataColor);
    colour("PBColor", m_alternateColor);
    colour("SBColor", m_secondaryColor);
    colour("HLColor", m_selectedColor);
    colour("AcctInfoGrid", m_gridColor);
    colour("AcctInfoPanel", m_panelColor);
    colour("FixedColor", m_fixedColor);
    colour("AcctInfoMCBgColor", m_mcBackColor);
    add("Colors", platform::ToCommaText(colours));
    add("NotAdjustChecked", m_notAdjustColWidth ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_selfOrderPosition)
        add("SelfOrderPosition", m_selfOrderOnly ? QStringLiteral("1") : QStringLiteral("0"));
    // Tests for hidden rather than visible: a box inside a window that is not on screen is not
    // visible, yet its currency still belongs in the layout.
    if (!m_currency->isHidden())
        add("Currency", m_currency->currentText());
    return platform::ToCommaText(pairs).toUtf8();
}

// Restores what GetLayoutData wrote. Most entries that are missing leave the present state alone,
// so a shorter layout can be applied too; a missing NotAdjustChecked counts as off.
void TRv7AccountInfoFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    QHash<QString, QString> values;
    for (const QString &pair : platform::FromCommaText(QString::fromUtf8(bytes))) {
        // Cuts at the first equals sign only, since a value can contain more of them: "Colors"
        // holds name=value pairs itself. An entry without a name is skipped.
        const qsizetype at = pair.indexOf(u'=');
        if (at > 0)
            values.insert(pair.left(at), pair.mid(at + 1));
    }
    if (const auto font = values.constFind(QStringLiteral("Font")); font != values.constEnd()) {
        const QFont chosen = GetFontFromString(*font);
        m_grid->setFont(chosen);
        m_positionGrid->setFont(chosen);
    }
    const std::pair<const char *, int> lists[] = {
        {"DColList", TAccountInfoRows::ptDefault}, {"SColList", TAccountInfoRows::ptStock},
        {"FColList", TAccountInfoRows::ptFutures}};
    for (const auto &[name, type] : lists)
        if (const auto it = values.constFind(QString::fromLatin1(name)); it != values.constEnd())
            m_rows.RestoreShownList(type, *it);
    // The restored row lists take effect only through a rebuild, which again needs the values
    // written afterwards.
    setAcctInfoView();
    if (!m_account.isEmpty())
        UpdateView(LookUp(m_account), false);
    // Set before SetPosView below, which consults it when sizing the columns.
    m_notAdjustColWidth = values.value(QStringLiteral("NotAdjustChecked")) == QLatin1String("1");
    for (int style = 0; style < 2; ++style) {
        const auto it = values.constFind(style == 0 ? QStringLiteral("ColList") : QStringLiteral("CNColList"));
        if (it == values.constEnd())
            continue;
        TcolList read;
        read.ReadObjectsFromString(*it);
        TcolList shown;
        for (int i = 0; i < read.getCount(); ++i) {
            // Only columns known to the full list are accepted, each once and in stored order.
            // Numbers 5, 3, 5, 99 in the standard style give Net and Buy, provided the column
            // setting includes both.
            const int at = m_posFull[style].indexOf(QString::number(read.getColInfo(i)->attr));
            if (at >= 0 && shown.indexOf(QString::number(read.getColInfo(i)->attr)) < 0)
                shown.setColInfo(shown.getCount(), m_posFull[style].getColInfoPtr(at));
        }
        m_posShown[style] = shown;
    }
    // Creates the columns and sizes them, so the stored widths must be applied after it.
    SetPosView(m_acctInfoStyle);
    if (const auto it = values.constFind(QStringLiteral("ColWidths")); it != values.constEnd()) {
        const QStringList widths = it->split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < widths.size() && i < m_positionGrid->columnCount(); ++i) {
            bool ok = false;
            const int width = widths[i].trimmed().toInt(&ok);
            // Stops at the first unusable width: "80,x,90" sets the first column to 80 and leaves
            // the others as they were sized.
            if (!ok || width < 0) {
                tolvLogMsg(QStringLiteral("Account Info: bad column width [%1]").arg(widths[i]), tolvLogInfo);
                break;
            }
            m_positionGrid->setColumnWidth(i, width);
        }
    }
    if (m_selfOrderPosition)
        m_selfOrderOnly = values.value(QStringLiteral("SelfOrderPosition")) == QLatin1String("1");
    // A currency that the box does not offer is ignored. A different one triggers Refresh through
    // the box's own signal.
    if (const auto it = values.constFind(QStringLiteral("Currency")); it != values.constEnd()) {
        const int at = m_currency->findText(*it);
        if (at >= 0)
            m_currency->setCurrentIndex(at);
    }
}
