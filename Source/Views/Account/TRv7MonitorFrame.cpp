/*
 * Shows the live funds or positions of accounts in a grid, filtered by member, account and
 * product. InitializeFrame builds the inputs, SetMonitorPara then fixes kind and level once, and
 * SetColList follows because it puts the columns on the grid model installed there. BtnOKClick
 * copies the inputs into the filter members, asks the shared data model to monitor the first page
 * and fills the grid through DisplayAll. Later updates come in through model channels and price
 * items, pass a display test and mark rows inside a batch, which the one-second timer or the mouse
 * closes. UnMonitorPage reads the same filter members as MonitorPage, so it has to run before they
 * change.
 */
#include "Source/Views/Account/TRv7MonitorFrame.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TMonitorAlertFile.h"
#include "Source/Views/Account/TRv7MonitorAlert.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/WorkModes/DataModel/TSortRecord.h"
#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "ui_TRv7MonitorFrame.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

TRv7PositionFundMonModel *Model()
{
    return TRv7PositionFundMonModel::GetInstance();
}

// Answers nullptr for an empty code and while no account model exists, so callers can use the
// result as a test for a known account.
TAccount *Account(const QString &code)
{
    TAccountModel *model = TAccountModel::GetInstance();
    return model && !code.isEmpty() ? model->GetAccountInfo(code) : nullptr;
}

// Must list the same attributes as SortKey; an attribute accepted here without a key there would
// send an empty sort field.
bool Sortable(int attr)
{
    return attr == 1503 || attr == 185 || attr == 607 || attr == 5017 || attr == 155;
}

// Turns a column attribute into the key the sort request carries, for example 607 into 3. SortLine
// tests Sortable first, so the empty default does not reach a request.
QString SortKey(int attr)
{
    switch (attr) {
    case 1503: return QStringLiteral("1");
    case 185: return QStringLiteral("2");
    case 607: return QStringLiteral("3");
    case 5017: return QStringLiteral("4");
    case 155: return QStringLiteral("5");
    default: return QString();
    }
}

// Used both to write the sort request and to check its reply, so the two compare equal even when
// no user profile is installed.
QString LoginId()
{
    return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->UserId : QString();
}

} // namespace

TRv7MonitorFrame::TRv7MonitorFrame(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7MonitorFrame>())
{
    ui->setupUi(this);
}

// The timer stops first so no refresh runs during the teardown. A frame whose kind was never set
// has not registered with the data model or monitored a page, so that part is skipped. The page is
// released while the filter members still describe it.
TRv7MonitorFrame::~TRv7MonitorFrame()
{
    m_refreshTimer.stop();
    if (m_kind != mkUnset) {
        ClearSymbolUpdate();
        if (m_monitoring)
            UnMonitorPage();
        UnregisterModel();
    }
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), this);
}

// The copy gets neither kind, level nor filter. Until SetMonitorPara is called on it, BtnOKClick
// and BtnAlertClick return at once.
TFrameRv7Base *TRv7MonitorFrame::Clone()
{
    auto *frame = new TRv7MonitorFrame;
    frame->InitializeFrame();
    return frame;
}

QTreeView *TRv7MonitorFrame::Grid() const
{
    return ui->PositionGrid;
}

// The two account inputs are made in code and answered from their members. Other names are looked
// up by object name, which gives nullptr when no child has it.
QWidget *TRv7MonitorFrame::Part(const QString &name) const
{
    if (name == QLatin1String("MemberEdit"))
        return m_memberEdit;
    if (name == QLatin1String("AccountEdit"))
        return m_accountEdit;
    return findChild<QWidget *>(name);
}

// InitialUI comes first because the font pass lays out the grid it prepares. The bus callbacks are
// entered under this frame as key, and the destructor removes them by the same key.
void TRv7MonitorFrame::InitializeFrame()
{
    m_kind = mkUnset;
    InitialUI();
    TRowHeightDelegate::Install(ui->PositionGrid);
    updateColor();
    updateFont();
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [this](void *, void *) { updateColor(); }, this, this);
    bus->RegisterChannelizedCallback(
        QStringLiteral("CID_USERCONFIGUPDATE"), [this](void *, void *) { updateFont(); }, this, this);
}

void TRv7MonitorFrame::InitialUI()
{
    m_formatter = std::make_unique<TFormatter>();
    // A first model, so that a reset or a column change before SetMonitorPara has something to
    // work on. SetMonitorPara replaces it with one of the real kind and level.
    m_model = std::make_unique<TMonitorGridModel>(mkFund, mlClient);
    m_sortFlag = 1;
    // Sent along with a sort request and compared in UpdateSortGrid, which is how this frame knows
    // its own replies from those meant for another one.
    m_requestId = QStringLiteral("FUNDMON_") + GetHandleText();
    ui->PositionGrid->setModel(m_model.get());
    ui->PositionGrid->viewport()->installEventFilter(this);
    ui->PositionGrid->installEventFilter(this);
    ui->pGrid->installEventFilter(this);
    // Without tracking, move events arrive only while a button is held, and eventFilter could not
    // bring the grid up to date as the mouse passes over it.
    ui->PositionGrid->viewport()->setMouseTracking(true);

    m_memberEdit = new TAccountEdit(ui->pInput);
    m_memberEdit->setObjectName(QStringLiteral("MemberEdit"));
    m_memberEdit->IsUserList = true;
    m_memberEdit->setGeometry(ui->lMember->x() + ui->lMember->width() + 1, ui->lMember->y() - 1, 150, 22);
    m_accountEdit = new TAccountEdit(ui->pInput);
    m_accountEdit->setObjectName(QStringLiteral("AccountEdit"));
    m_accountEdit->IsAcctGroupList = true;
    m_accountEdit->setGeometry(ui->lAccount->x() + ui->lAccount->width() + 1, ui->lAccount->y() - 1, 150, 22);
    m_memberEdit->OnExit.Set(this, [this](QObject *) { m_accountEdit->ViewingUser = m_memberEdit->text(); });

    // The pattern also accepts an empty text, so BtnGoClick still has to check the conversion.
    ui->eCurrentPage->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->eCurrentPage));
    ui->eCurrentPage->installEventFilter(this);
    ui->cmbProduct->addItem(QString());
    // Runs parallel to the combo's entries. Index 0 is the blank entry and means no product, which
    // is why the rest of the code tests for an index above 0.
    m_products = QStringList{QString()};

    connect(ui->BtnOK, &QPushButton::clicked, this, &TRv7MonitorFrame::BtnOKClick);
    connect(ui->BtnReset, &QPushButton::clicked, this, &TRv7MonitorFrame::BtnResetClick);
    connect(ui->BtnAlert, &QPushButton::clicked, this, &TRv7MonitorFrame::BtnAlertClick);
    connect(ui->BtnFirst, &QPushButton::clicked, this, &TRv7MonitorFrame::BtnFirstClick);
    connect(ui->BtnPrev, &QPushButton::clicked, this, &TRv7MonitorFrame::BtnPrevClick);
    connect(ui->btnNext, &QPushButton::clicked, this, &TRv7MonitorFrame::btnNextClick);
    connect(ui->btnEnd, &QPushButton::clicked, this, &TRv7MonitorFrame::btnEndClick);
    connect(ui->BtnGo, &QPushButton::clicked, this, &TRv7MonitorFrame::BtnGoClick);
    connect(ui->eCurrentPage, &QLineEdit::returnPressed, this, &TRv7MonitorFrame::BtnGoClick);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addAction(tr("Font"), this, &TRv7MonitorFrame::Font1Click)->setObjectName(QStringLiteral("Font1"));
    menu->addAction(tr("Customize Column"), this, &TRv7MonitorFrame::ShowCustomForm)
        ->setObjectName(QStringLiteral("CustomizeColumn"));
    connect(ui->PositionGrid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &at) {
        m_lastPress = at;
        menu->popup(ui->PositionGrid->viewport()->mapToGlobal(at));
    });
    QHeaderView *header = ui->PositionGrid->header();
    header->setSectionsClickable(true);
    // A press on the titles is remembered above the rows: the font menu
    // then changes the title font.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, menu, header](const QPoint &at) {
        m_lastPress = QPoint(at.x(), -1);
        menu->popup(header->mapToGlobal(at));
    });
    // The section is a logical index, so it stays the position in m_visible. Sorting exists for
    // client funds alone; other kinds and levels ignore the click.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_kind == mkFund && m_level == mlClient && section >= 0 && section < m_visible.getCount())
            PositionGridSort(m_visible.getColInfo(section)->attr);
    });

    // Updates gather in an open batch between ticks, so a changed value can take up to about a
    // second to show unless the mouse flushes it earlier.
    m_refreshTimer.setInterval(1000);
    connect(&m_refreshTimer, &QTimer::timeout, this, &TRv7MonitorFrame::RefreshTimerTimer);
    m_refreshTimer.start();
    UpdatePageCount();
}

// The first call decides; later ones return at once, because the channels, alert levels and grid
// model are all tied to the kind and level chosen here.
void TRv7MonitorFrame::SetMonitorPara(int kind, int level)
{
    if (m_kind != mkUnset)
        return;
    m_kind = kind;
    m_level = level;
    m_alerts = std::make_unique<TMonitorAlertLevels>(level);
    auto model = std::make_unique<TMonitorGridModel>(kind, level);
    model->SetSources(MonitorCells::TMonitorSources::Installed());
    model->SetFormatter(m_formatter.get());
    if (kind == mkFund)
        model->SetAlerts(m_alerts.get(), m_colours);
    // The view is switched to the new model before the assignment below frees the old one, so it
    // does not point at a destroyed model in between.
    ui->PositionGrid->setModel(model.get());
    m_model = std::move(model);
    if (level == mlMember)
        ui->pCount->hide();
    ui->BtnAlert->setVisible(kind == mkFund);
    if (kind == mkPosition) {
        QString exchange = TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"),
                                                                      QStringLiteral("QTXExchange"));
        if (exchange.isEmpty())
            exchange = QStringLiteral("QTX");
        if (TsubMgr *prices = TsubMgr::last(); prices && IsFeedKeySafe(exchange)) {
            // A list whose State is 1 is read at once. Otherwise the callback waits for
            // completion, and processSymbolComplete takes it off again when it runs.
            TsubList *list = prices->listOf(exchange, true);
            if (list && list->State == 1)
                processSymbolComplete(list);
            else if (list)
                list->AddOnComplete(static_cast<QObject *>(this), [this](TsubList *l) { processSymbolComplete(l); });
        }
    }
    const bool statistics = kind == mkFund && level == mlClient;
    // The statistics stand in a row from their first place; each label is
    // at least as wide as its text, so no caption is cut in any language.
    int x = Part(QStringLiteral("lTotalClient"))->x();
    for (const char *name : {"lTotalClient", "leTotalClient", "lNewClient", "leNewClient", "lCancelClient",
                             "leCancelClient"}) {
        QWidget *label = Part(QLatin1String(name));
        label->setVisible(statistics);
        label->setGeometry(x, label->y(), std::max(label->width(), label->sizeHint().width()), label->height());
        // right() is x plus width minus 1, so the gap is five pixels: a label at 10 with width 40
        // and a text needing 60 becomes 60 wide, ends at 69, and the next starts at 75.
        x = label->geometry().right() + 6;
    }
    // Registration comes last because the callbacks read the kind, level, grid model and alert
    // levels set above.
    RegisterModel();
}

// Subscribes to what the kind and level can show; added accounts and positions, statistics and
// sort replies matter at client level alone. The data arrives as a bare pointer, so each cast has
// to match the type its channel sends. m_registered keeps a second call from binding twice.
void TRv7MonitorFrame::RegisterModel()
{
    TRv7PositionFundMonModel *model = Model();
    if (!model || m_registered)
        return;
    m_registered = true;
    using M = TRv7PositionFundMonModel;
    if (m_kind == mkFund) {
        model->RegisterChannelizedCallback(
            M::FundUpdateChannel, [this](void *data, void *) { FundUpdate(static_cast<TAccount *>(data)); }, this,
            this);
        if (m_level == mlClient) {
            model->RegisterChannelizedCallback(
                M::AccountAddChannel, [this](void *data, void *) { AddNewAccount(static_cast<TAccount *>(data)); },
                this, this);
            model->RegisterChannelizedCallback(
                M::MemberStatisticUpdateChannel,
                [this](void *data, void *) { UpdateMemberStatisticMsg(static_cast<TUserProfile *>(data)); }, this,
                this);
            model->RegisterChannelizedCallback(
                M::ClientFundSortChannel,
                [this](void *data, void *) {
                    if (data)
                        UpdateSortGrid(*static_cast<TSortRecord *>(data));
                },
                this, this);
        }
    } else {
        model->RegisterChannelizedCallback(
            M::PositionUpdateChannel,
            [this](void *data, void *) { PositionUpdate(static_cast<TPositionDataClass *>(data)); }, this, this);
        if (m_level == mlClient)
            model->RegisterChannelizedCallback(
                M::PositionDataAddChannel,
                [this](void *data, void *) { AddNewPositionData(static_cast<TPositionDataClass *>(data)); }, this,
                this);
    }
}

// Asks for removal on all six channels whatever the kind, so a channel added to RegisterModel has
// to be added to this list as well.
void TRv7MonitorFrame::UnregisterModel()
{
    if (!m_registered)
        return;
    m_registered = false;
    TRv7PositionFundMonModel *model = Model();
    using M = TRv7PositionFundMonModel;
    for (const QString &channel : {M::FundUpdateChannel, M::AccountAddChannel, M::MemberStatisticUpdateChannel,
                                   M::ClientFundSortChannel, M::PositionUpdateChannel, M::PositionDataAddChannel})
        model->RemoveChannelizedCallback(channel, this);
}

void TRv7MonitorFrame::SetAccountVisible(bool visible)
{
    ui->lAccount->setVisible(visible);
    m_accountEdit->setVisible(visible);
}

void TRv7MonitorFrame::SetProductVisible(bool visible)
{
    ui->lProduct->setVisible(visible);
    ui->cmbProduct->setVisible(visible);
}

// m_full stays the complete set that the column dialog and stored layouts choose from, while
// m_visible is the part shown and starts out as the whole of it.
void TRv7MonitorFrame::SetColList(const TcolList &columns)
{
    m_full = columns;
    m_visible = TcolList();
    for (int i = 0; i < m_full.getCount(); ++i)
        m_visible.setColInfo(i, m_full.getColInfoPtr(i));
    InitialColHead();
}

void TRv7MonitorFrame::InitialColHead()
{
    QList<TMonitorGridModel::TColumn> columns;
    for (int i = 0; i < m_visible.getCount(); ++i) {
        const Tcolinfo *c = m_visible.getColInfo(i);
        columns.append({c->attr, c->showLabel, c->alignment != taRight});
    }
    m_model->SetColumns(columns);
    // Widths can be set only after SetColumns, when the header has sections for them.
    for (int i = 0; i < m_visible.getCount(); ++i)
        ui->PositionGrid->setColumnWidth(i, m_visible.getColInfo(i)->width);
    QFont title = m_hasTitleFont ? m_titleFont : QFont(QStringLiteral("Courier"));
    // Without a chosen title font the titles take five sixths of the grid's size, rounded up: 12
    // points give 10, and 10 points give 8.33 and so 9.
    if (!m_hasTitleFont)
        title.setPointSize(int(std::ceil(ui->PositionGrid->font().pointSizeF() * 5.0 / 6.0)));
    ui->PositionGrid->header()->setFont(title);
}

// --- monitoring

void TRv7MonitorFrame::MonitorPage()
{
    Model()->Monitor(m_member, m_account, m_product, m_currentPage, m_kind, m_level);
}

void TRv7MonitorFrame::UnMonitorPage()
{
    Model()->UnMonitor(m_member, m_account, m_product, m_currentPage, m_kind, m_level);
}

// Takes the inputs over as the confirmed filter and starts again on the first page. Paging,
// sorting and refreshing read the members, not the inputs, so text typed later has no effect until
// this runs again.
void TRv7MonitorFrame::BtnOKClick()
{
    if (m_kind == mkUnset)
        return;
    const QString member = m_memberEdit->text().trimmed();
    // At member level a hidden account input counts as empty, and isVisible also answers false
    // while a parent is hidden. Client level reads the input either way.
    const QString account = m_accountEdit->isVisible() || m_level == mlClient ? m_accountEdit->text().trimmed()
                                                                                : QString();
    // The code comes from m_products and not from the combo's text, which UpdateSymbolName may
    // have extended with the product's name.
    const int at = ui->cmbProduct->currentIndex();
    const QString product = at > 0 && at < m_products.size() ? m_products[at] : QString();
    // The member goes into request lines as it stands: only an id the login
    // may see, and one that cannot add fields or lines.
    if (!member.isEmpty()) {
        const bool known = TUserProfile::IsInstalled() && TUserProfile::GetInstance()->isAccessableUser(member);
        if (!known || !IsFeedKeySafe(member)) {
            // Control characters are replaced by question marks so the refused text stays on one
            // log line. The return below comes before any release, so a refused member leaves the
            // page already being monitored as it was.
            tolvLogMsg(QStringLiteral("Monitor: member [%1] refused: %2")
                           .arg(QString(member).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")),
                                                        QStringLiteral("?")),
                                known ? QStringLiteral("it holds a separator or control character")
                                      : QStringLiteral("the login may not see that user")),
                       tolvLogError);
            return;
        }
    }
    // Releases the old page while the members still hold the old filter; after the assignments
    // below, UnMonitorPage would name the new one.
    if (m_monitoring) {
        ClearSymbolUpdate();
        UnMonitorPage();
    }
    m_pendingPage = 0;
    m_member = member;
    m_account = account;
    m_product = product;
    m_currentPage = m_totalPage = 0;
    // Holds just the entered codes that the account model knows, while m_account keeps the text as
    // entered.
    m_filterAccounts.clear();
    for (const QString &code : TRv7PositionFundMonModel::SplitAccounts(account))
        if (Account(code))
            m_filterAccounts.insert(code);
    m_serverSort = false;
    m_sortAttr = 0;
    m_sortFlag = 1;
    m_sorted.clear();
    m_totalPage = Model()->GetTotalPageCount(m_member, m_account, m_product, m_kind, m_level);
    // With no page yet, m_currentPage stays 0 and page 1 is noted as wanted. RefreshTimerTimer
    // moves there once added accounts or positions bring the page count up to it.
    if (m_totalPage < 1)
        m_pendingPage = 1;
    else
        m_currentPage = 1;
    // Has to precede DisplayAll, whose display tests ask the data model which accounts and
    // positions are being monitored.
    MonitorPage();
    DisplayAll();
    UpdatePageCount();
    DisplayMemberAcctSumInfo();
}

// Returns the frame to its state before the first OK. The price callbacks and the page are
// released first because that needs the filter that is cleared next, and with m_monitoring off
// later updates are dropped.
void TRv7MonitorFrame::ResetState()
{
    ClearSymbolUpdate();
    if (m_kind != mkUnset)
        UnMonitorPage();
    m_member.clear();
    m_account.clear();
    m_product.clear();
    m_filterAccounts.clear();
    m_currentPage = m_totalPage = m_pendingPage = 0;
    m_model->Clear();
    m_shownAccounts.clear();
    m_symbolRows.clear();
    m_memberEdit->clear();
    m_accountEdit->clear();
    ui->cmbProduct->setCurrentIndex(0);
    for (const char *name : {"leTotalClient", "leNewClient", "leCancelClient"})
        static_cast<QLabel *>(Part(QLatin1String(name)))->clear();
    m_monitoring = false;
    m_sortAttr = 0;
    m_sortFlag = 1;
    m_serverSort = false;
    m_sorted.clear();
    UpdatePageCount();
}

void TRv7MonitorFrame::BtnResetClick()
{
    ResetState();
}

void TRv7MonitorFrame::ProcessCloseEvent(QObject *sender)
{
    TFrameRv7Base::ProcessCloseEvent(sender);
    ResetState();
    // Makes the fund and position handlers ignore whatever still arrives on the channels.
    // SetupParam or SetLayoutData lifts it when the frame is used again.
    m_closed = true;
    updateFont();
}

void TRv7MonitorFrame::SetupParam(const QStringList &params)
{
    TFrameRv7Base::SetupParam(params);
    m_closed = false;
}

// Rebuilds the grid from data already held. Rows go through FundUpdate and PositionUpdate like
// live changes, so both ways share the same tests and row keys.
void TRv7MonitorFrame::DisplayAll()
{
    // Set before any row is added, since both update handlers drop their data while it is false.
    m_monitoring = true;
    m_model->Clear();
    m_shownAccounts.clear();
    // The numbers kept here belong to the rows just cleared, and emptying m_shownAccounts gives
    // the page its full room again.
    m_symbolRows.clear();
    m_model->BeginBatch();
    if (m_kind == mkPosition) {
        if (!m_filterAccounts.isEmpty()) {
            for (const QString &code : TRv7PositionFundMonModel::SplitAccounts(m_account))
                if (m_filterAccounts.contains(code))
                    DisplayAccountPosition(code);
        } else if (m_level == mlClient) {
            const auto &positions = Model()->AllPositions();
            // One position is enough to bring in its whole account, so the set keeps an account
            // with several positions from being displayed repeatedly.
            QSet<QString> seen;
            for (int i = 0; i < positions.Count(); ++i) {
                const TPositionDataClass *p = positions.GetByIndex(i);
                if (p && Model()->IsMonitorPosition(p) && !seen.contains(p->Account)) {
                    seen.insert(p->Account);
                    DisplayAccountPosition(p->Account);
                }
            }
        } else {
            for (const QString &code : MemberAccounts())
                DisplayAccountPosition(code);
        }
    } else if (m_kind == mkFund) {
        QStringList codes;
        if (!m_filterAccounts.isEmpty()) {
            for (const QString &code : TRv7PositionFundMonModel::SplitAccounts(m_account))
                if (m_filterAccounts.contains(code))
                    codes << code;
        } else if (m_level == mlClient) {
            TAccountModel *accounts = TAccountModel::GetInstance();
            // The server's order is used once it has come. Until then, and after GoToPage has
            // emptied m_sorted, the plain slice of the account list stands in.
            if (m_serverSort && !m_sorted.isEmpty()) {
                codes = m_sorted;
            } else if (accounts) {
                const TElHashList<TAccount> *list = m_member.isEmpty() ? &accounts->Accounts.List()
                                                                       : accounts->GetUserAccountList(m_member);
                if (list && m_currentPage > 0) {
                    // Pages count from 1: page 1 starts at index 0 and page 3 at twice kPageSize.
                    // The loop also stops at the end of the list, so the last page may be short.
                    const int first = (m_currentPage - 1) * kPageSize;
                    for (int i = first; i < qMin(first + kPageSize, list->Count()); ++i)
                        codes << list->GetByIndex(i)->AcctId;
                }
            }
        } else {
            codes = MemberAccounts();
        }
        // The server's order reads top to bottom; rows go on top as they come.
        for (auto it = codes.crbegin(); it != codes.crend(); ++it)
            if (TAccount *a = Account(*it))
                FundUpdate(a);
    }
    m_model->EndBatch();
    if (m_model->Count() > 0) {
        ui->PositionGrid->scrollToTop();
        ui->PositionGrid->setCurrentIndex(m_model->index(0, 0));
    }
}

// The trading and hedge accounts of the chosen member, or of the whole user list without one.
// Codes that the account model does not know are left out, and an unknown member gives an empty
// list.
QStringList TRv7MonitorFrame::MemberAccounts() const
{
    QStringList out;
    TUserProfileList *list = TUserProfileList::GetInstance();
    const auto add = [&out](const TUserProfile &p) {
        for (const QString &a : {p.MemberTradingAccount, p.MemberHedgeAccount})
            if (!a.isEmpty() && Account(a))
                out << a;
    };
    if (m_member.isEmpty()) {
        for (int i = 0; i < list->GetUserListCount(); ++i)
            add(*list->GetUserProfileByIndex(i));
    } else if (list->GetIsExistUserProfile(m_member)) {
        add(*list->GetUserProfile(m_member));
    }
    return out;
}

// Sends the account's positions through PositionUpdate, which applies the product and member tests
// and subscribes to prices. An account without a portfolio adds nothing.
void TRv7MonitorFrame::DisplayAccountPosition(const QString &account)
{
    TPortfolioList *portfolios = TPortfolioList::GetInstance();
    const TPortfolioClass *portfolio = portfolios ? portfolios->getPortfolio(account) : nullptr;
    if (!portfolio)
        return;
    for (int i = 0; i < portfolio->Positions.Count(); ++i)
        PositionUpdate(portfolio->Positions.GetByIndex(i));
}

// Joins a batch that is already open, such as the one in DisplayAll, and then leaves
// m_gridInUpdate alone. The flag is set only for a batch opened here, which the timer or the mouse
// has to close.
void TRv7MonitorFrame::OpenBatch()
{
    if (!m_model->InBatch()) {
        m_model->BeginBatch();
        m_gridInUpdate = true;
    }
}

bool TRv7MonitorFrame::IsDisplayAccount(const TAccount &account) const
{
    // Most updates are of accounts off the page: the page test goes first.
    if (m_level == mlClient && m_filterAccounts.isEmpty()) {
        // An account already on the page passes without further lookup. Once kPageSize accounts
        // are shown any other is refused, and below that the data model decides whether it belongs
        // to the page.
        if (m_shownAccounts.contains(&account))
            return true;
        if (m_shownAccounts.size() >= kPageSize)
            return false;
        return Model()->IsMonitorAccount(account.AcctId) && Account(account.AcctId);
    }
    if (!Account(account.AcctId))
        return false;
    if (m_level == mlMember) {
        // Funds accept account types 2, 3, 5, 6 and 8, while IsDisplayPosition accepts 2, 3 and 8;
        // the two lists differ, so a change to one does not carry over to the other.
        const int t = account.AcctType;
        if (t != 2 && t != 3 && t != 5 && t != 6 && t != 8)
            return false;
        if (m_member.isEmpty())
            return true;
        TUserProfileList *list = TUserProfileList::GetInstance();
        if (!list->GetIsExistUserProfile(m_member))
            return false;
        const TUserProfile *p = list->GetUserProfile(m_member);
        return account.AcctId.compare(p->MemberTradingAccount, Qt::CaseInsensitive) == 0 ||
               account.AcctId.compare(p->MemberHedgeAccount, Qt::CaseInsensitive) == 0;
    }
    // What remains is a client page with an account filter, where membership in the filter decides
    // alone.
    return m_filterAccounts.contains(account.AcctId);
}

// At client level without an account filter the data model decides, having been told the product
// in MonitorPage. In the other cases the product is compared here, ignoring case, and at member
// level the account must also be of a listed type and belong to the member.
bool TRv7MonitorFrame::IsDisplayPosition(const TPositionDataClass &position) const
{
    if (m_level == mlClient) {
        if (m_filterAccounts.isEmpty())
            return Model()->IsMonitorPosition(&position);
        return m_filterAccounts.contains(position.Account) &&
               (m_product.isEmpty() || position.Symbol.compare(m_product, Qt::CaseInsensitive) == 0);
    }
    if (!m_product.isEmpty() && position.Symbol.compare(m_product, Qt::CaseInsensitive) != 0)
        return false;
    const TAccount *a = Account(position.Account);
    if (!a || (a->AcctType != 2 && a->AcctType != 3 && a->AcctType != 8))
        return false;
    if (m_member.isEmpty())
        return true;
    return MemberAccounts().contains(position.Account, Qt::CaseInsensitive);
}

void TRv7MonitorFrame::FundUpdate(TAccount *account)
{
    if (m_kind != mkFund || m_closed || !m_monitoring || !account || !IsDisplayAccount(*account))
        return;
    OpenBatch();
    const bool member = m_level == mlMember;
    // At client level user M1 with account 1001 has the key M1_1001 and so a row per account. At
    // member level the key is M1 alone, so the trading and hedge accounts of one member share a
    // row.
    const QString key = member ? account->UserId : account->UserId + u'_' + account->AcctId;
    const int seq = m_model->AccountRow(key, member ? account->UserId : account->AcctId, account);
    // Counts towards the page limit in IsDisplayAccount, which applies to client level only.
    if (!member)
        m_shownAccounts.insert(account);
    m_model->Touch(seq);
    m_alerts->UpdateRow(*account, m_model->Sources());
}

// Finds or makes the row for a position and subscribes to its symbol's price the first time the
// symbol appears.
void TRv7MonitorFrame::PositionUpdate(TPositionDataClass *position)
{
    if (m_kind != mkPosition || m_closed || !m_monitoring || !position || !IsDisplayPosition(*position))
        return;
    if (!m_items.contains(position->Symbol)) {
        TsubMgr *prices = TsubMgr::last();
        TsubItem *item = prices && IsFeedKeySafe(position->Symbol) ? prices->symbolOf(position->Symbol) : nullptr;
        // A missing item is stored as nullptr too, so the lookup is not repeated on each update;
        // it is tried again after ClearSymbolUpdate has emptied the map.
        m_items.insert(position->Symbol, item);
        if (item) {
            // The way back from item to symbol is entered before the callback is bound, because
            // SymbolUpdate needs it to find the rows.
            m_itemSymbols.insert(item, position->Symbol);
            item->AddOnData(this, &TRv7MonitorFrame::SymbolUpdate);
        }
    }
    QString key, text;
    if (m_level == mlMember) {
        const TAccount *a = Account(position->Account);
        if (!a)
            return;
        // Keyed by user and symbol, so positions in the same symbol from both accounts of a member
        // meet in one row.
        key = a->UserId + u'_' + position->Symbol;
        text = a->UserId;
    } else {
        key = position->Account + u'_' + position->Symbol;
        text = position->Account;
    }
    OpenBatch();
    // Has to be asked before PositionRow gives the key a row. It lets the row number enter
    // m_symbolRows once, so a price change touches the row once.
    const bool fresh = m_model->SeqOf(key) < 0;
    const int seq = m_model->PositionRow(key, text, position);
    if (fresh)
        m_symbolRows[position->Symbol].append(seq);
    m_model->Touch(seq);
}

// A price change adds no rows; it marks those already showing the symbol. An item whose symbol has
// no rows is passed over without opening a batch.
void TRv7MonitorFrame::SymbolUpdate(TsubItem *item)
{
    if (m_kind != mkPosition || !m_monitoring || !item)
        return;
    const auto rows = m_symbolRows.constFind(m_itemSymbols.value(item));
    if (rows == m_symbolRows.constEnd())
        return;
    OpenBatch();
    for (int seq : *rows)
        m_model->Touch(seq);
}

// Fills the product choice from the exchange's symbol list, without blanks or repeats and in
// sorted order. The callback is taken off first so the list is read once.
void TRv7MonitorFrame::processSymbolComplete(TsubList *list)
{
    if (!list)
        return;
    list->DeleteOnComplete(this);
    QStringList codes;
    for (const QString &symbol : std::as_const(list->Strings))
        if (!symbol.isEmpty() && !codes.contains(symbol))
            codes << symbol;
    codes.sort();
    // Taken from the confirmed filter, because clearing the combo loses its selection. It is
    // looked up again by code at the end, since its place in the list may have changed.
    const QString chosen = m_product;
    ui->cmbProduct->clear();
    m_products = QStringList{QString()};
    ui->cmbProduct->addItem(QString());
    TsubMgr *prices = TsubMgr::last();
    for (const QString &code : std::as_const(codes)) {
        m_products << code;
        ui->cmbProduct->addItem(code);
        TsubItem *item = prices && IsFeedKeySafe(code) ? prices->symbolOf(code) : nullptr;
        if (!item)
            continue;
        // When one of these fields already has a value the name is set at once; otherwise the
        // entry shows the bare code until the item's first data arrives. Both branches fill
        // m_nameItems first, as UpdateSymbolName takes the code from it.
        if (!item->getValue(21).isEmpty() || !item->getValue(36).isEmpty() || !item->getValue(505).isEmpty()) {
            m_nameItems.insert(item, code);
            UpdateSymbolName(item);
        } else {
            m_nameItems.insert(item, code);
            item->AddOnData(this, &TRv7MonitorFrame::UpdateSymbolName);
        }
    }
    if (const int at = m_products.indexOf(chosen); at > 0)
        ui->cmbProduct->setCurrentIndex(at);
}

// Runs once per item: it takes the entry out of m_nameItems and removes the callback. With a name
// found, code ABC and name Alpha show as ABC(Alpha), while m_products keeps plain ABC. A code no
// longer in the list is ignored.
void TRv7MonitorFrame::UpdateSymbolName(TsubItem *item)
{
    if (!item)
        return;
    const QString symbol = m_nameItems.take(item);
    item->DeleteOnData(this, &TRv7MonitorFrame::UpdateSymbolName);
    const int at = m_products.indexOf(symbol);
    if (at <= 0)
        return;
    const QString name = MonitorCells::ProductName(item, m_model->Sources().Language);
    if (!name.isEmpty())
        ui->cmbProduct->setItemText(at, symbol + u'(' + name + u')');
}

// Unbinds the price callbacks before forgetting the items, as the map is what says where they are
// bound. Entries without an item are skipped. The row numbers are left to DisplayAll and
// ResetState.
void TRv7MonitorFrame::ClearSymbolUpdate()
{
    for (TsubItem *item : std::as_const(m_items))
        if (item)
            item->DeleteOnData(this, &TRv7MonitorFrame::SymbolUpdate);
    m_items.clear();
    m_itemSymbols.clear();
}

// Sets a flag and leaves the work to the timer, so a burst of new accounts costs one page count.
// Under server sorting, an account outside the sorted page is ignored.
void TRv7MonitorFrame::AddNewAccount(TAccount *account)
{
    if (!m_monitoring || m_closed || !account)
        return;
    if (m_serverSort && !m_sorted.contains(account->AcctId))
        return;
    m_accountsAdded = true;
}

void TRv7MonitorFrame::AddNewPositionData(TPositionDataClass *position)
{
    if (!m_monitoring || m_closed || !position)
        return;
    m_accountsAdded = true;
}

// Deals with additions first and flushes the grid afterwards, so rows touched in between show in
// the same tick.
void TRv7MonitorFrame::RefreshTimerTimer()
{
    if (m_accountsAdded) {
        m_totalPage = Model()->GetTotalPageCount(m_member, m_account, m_product, m_kind, m_level);
        // The page asked for before any existed is taken once; later
        // additions only change the page count.
        if (m_pendingPage > 0 && m_totalPage >= m_pendingPage) {
            // For example, with page 1 wanted and the count rising from 0 to 1, the current page
            // becomes 1 and the wish is cleared, so later additions do not reload the page this
            // way.
            m_currentPage = m_pendingPage;
            m_pendingPage = 0;
            MonitorPage();
            DisplayAll();
        }
        // New accounts can change which ones belong on a sorted page, so the order is requested
        // again.
        if (m_serverSort)
            SortGrid();
        UpdatePageCount();
        m_accountsAdded = false;
    }
    if (m_gridInUpdate) {
        // The batch may be closed already, because DisplayAll ends one itself, so the state is
        // checked before ending it.
        if (m_model->InBatch())
            m_model->EndBatch();
        m_gridInUpdate = false;
    }
}

bool TRv7MonitorFrame::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ui->eCurrentPage && type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab acts as the Go button. Returning true consumes the key, so the focus stays in the
        // page field.
        if (key->key() == Qt::Key_Tab) {
            BtnGoClick();
            return true;
        }
    }
    if ((watched == ui->pGrid || watched == ui->PositionGrid || watched == ui->PositionGrid->viewport()) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)) {
        if (type == QEvent::MouseButtonPress && watched == ui->PositionGrid->viewport())
            m_lastPress = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The filter runs before the grid handles the event, so pending rows are shown first and
        // the press falls on the grid as it now stands. The event is still passed on below.
        if (m_model->InBatch()) {
            m_model->EndBatch();
            m_gridInUpdate = false;
        }
    }
    return TFrameRv7Base::eventFilter(watched, event);
}

// --- paging

void TRv7MonitorFrame::UpdatePageCount()
{
    // Writing the current page back also replaces a number that BtnGoClick has refused.
    ui->eCurrentPage->setText(QString::number(m_currentPage));
    ui->lTotalPage->setText(u'/' + QString::number(m_totalPage));
}

// Callers check that the page lies between 1 and m_totalPage. The old page is released before
// m_currentPage changes, and the new one is monitored before DisplayAll asks what belongs to it.
void TRv7MonitorFrame::GoToPage(int page)
{
    ClearSymbolUpdate();
    UnMonitorPage();
    m_currentPage = page;
    // The old page's order means nothing here; the plain page shows until
    // the server's order for it comes back.
    m_sorted.clear();
    MonitorPage();
    if (m_serverSort)
        SortGrid();
    DisplayAll();
}

void TRv7MonitorFrame::BtnFirstClick()
{
    if (m_currentPage >= 2 && m_totalPage >= 1)
        GoToPage(1);
    UpdatePageCount();
}

void TRv7MonitorFrame::BtnPrevClick()
{
    if (m_currentPage >= 2 && m_totalPage >= 1)
        GoToPage(m_currentPage - 1);
    UpdatePageCount();
}

void TRv7MonitorFrame::btnNextClick()
{
    if (m_currentPage < m_totalPage && m_totalPage >= 1)
        GoToPage(m_currentPage + 1);
    UpdatePageCount();
}

void TRv7MonitorFrame::btnEndClick()
{
    if (m_currentPage < m_totalPage && m_totalPage >= 1)
        GoToPage(m_totalPage);
    UpdatePageCount();
}

// With five pages and page 2 showing, 4 moves there, while 7, 2 or an empty field changes nothing
// and the field shows 2 again. The Go button, Return and Tab all end up here.
void TRv7MonitorFrame::BtnGoClick()
{
    bool ok = false;
    const int page = ui->eCurrentPage->text().toInt(&ok);
    if (ok && page >= 1 && page <= m_totalPage && page != m_currentPage)
        GoToPage(page);
    UpdatePageCount();
}

// --- server sort

void TRv7MonitorFrame::PositionGridSort(int attr)
{
    // An account filter turns sorting off. m_account is tested as well because codes unknown to
    // the account model leave m_filterAccounts empty.
    if (!m_monitoring || m_currentPage < 1 || !m_filterAccounts.isEmpty() || !m_account.isEmpty() ||
        !Sortable(attr))
        return;
    // The first click on a column sets the flag to 1, which is descending; another click on the
    // same column turns it round, and a different column starts at 1 again.
    if (attr == m_sortAttr) {
        m_sortFlag = m_sortFlag == 1 ? 0 : 1;
    } else {
        m_sortAttr = attr;
        m_sortFlag = 1;
    }
    SortGrid();
}

// Builds the request as field and value pairs, or answers an empty text when there is nothing to
// sort. On page 2 the start index is kPageSize; without a member three asterisks stand in.
// Descending is sent as 0, the reverse of m_sortFlag. The arg call with several values fills them
// in one pass, so a percent sign inside a value is not expanded again.
QString TRv7MonitorFrame::SortLine() const
{
    if (m_sortAttr == 0 || !Sortable(m_sortAttr) || m_currentPage < 1)
        return QString();
    return QStringLiteral("SORT|customsort|13|%1|25|%2|0|%3|11|%4|3|%5|4|%6|74|%7|")
        .arg(LoginId(), m_sortFlag == 1 ? QStringLiteral("0") : QStringLiteral("1"),
             m_member.isEmpty() ? QStringLiteral("***") : m_member, SortKey(m_sortAttr),
             QString::number((m_currentPage - 1) * kPageSize), QString::number(kPageSize), m_requestId);
}

void TRv7MonitorFrame::SortGrid()
{
    const QString line = SortLine();
    if (line.isEmpty())
        return;
    Model()->SortAcctListServer(line);
    // Stays on until the next OK or reset. Meanwhile GoToPage and the timer ask for the order
    // again by themselves.
    m_serverSort = true;
}

// Swaps the plain page for the server's order, monitoring the listed accounts instead of a page
// number.
void TRv7MonitorFrame::UpdateSortGrid(const TSortRecord &reply)
{
    if (!m_monitoring || m_currentPage <= 0 || !m_filterAccounts.isEmpty() || !m_account.isEmpty() || !m_serverSort)
        return;
    const QString member = m_member.isEmpty() ? QStringLiteral("***") : m_member;
    // The reply must match the present request in every compared field. If the user goes from page
    // 1 to page 2 before the answer comes, its start index is 0 and not kPageSize, so it is
    // dropped.
    if (reply.RequestKey != m_requestId || reply.StartIndex != (m_currentPage - 1) * kPageSize ||
        reply.MemberKey != member || reply.UserId != LoginId() || reply.Descending != (m_sortFlag == 1) ||
        reply.SortAttr != m_sortAttr)
        return;
    m_sorted.clear();
    for (const QString &code : reply.Values)
        if (!code.isEmpty())
            m_sorted << code;
    ClearSymbolUpdate();
    UnMonitorPage();
    Model()->Monitor(m_sorted, m_kind, m_level);
    DisplayAll();
}

// --- statistics

void TRv7MonitorFrame::DisplayMemberAcctSumInfo()
{
    // Without a member the three figures are summed over the whole user list; with one they are
    // that user's own, and a member missing from the list shows zeros.
    if (m_kind != mkFund || m_level != mlClient || !m_monitoring)
        return;
    qint64 total = 0, added = 0, cancelled = 0;
    TUserProfileList *list = TUserProfileList::GetInstance();
    if (m_member.isEmpty()) {
        for (int i = 0; i < list->GetUserListCount(); ++i) {
            const TUserProfile *p = list->GetUserProfileByIndex(i);
            total += p->TotalClients;
            added += p->NewClients;
            cancelled += p->CancelledClients;
        }
    } else if (list->GetIsExistUserProfile(m_member)) {
        const TUserProfile *p = list->GetUserProfile(m_member);
        total = p->TotalClients;
        added = p->NewClients;
        cancelled = p->CancelledClients;
    }
    static_cast<QLabel *>(Part(QStringLiteral("leTotalClient")))->setText(MonitorCells::Qty(total));
    static_cast<QLabel *>(Part(QStringLiteral("leNewClient")))->setText(MonitorCells::Qty(added));
    static_cast<QLabel *>(Part(QStringLiteral("leCancelClient")))->setText(MonitorCells::Qty(cancelled));
}

// The changed user is not looked at: the figures may be a sum over many users, so they are worked
// out anew.
void TRv7MonitorFrame::UpdateMemberStatisticMsg(TUserProfile *)
{
    DisplayMemberAcctSumInfo();
}

// --- alert levels

void TRv7MonitorFrame::BtnAlertClick()
{
    if (m_kind != mkFund)
        return;
    QList<TMonitorColumn> columns;
    for (int i = 0; i < m_visible.getCount(); ++i)
        columns.append({m_visible.getColInfo(i)->showLabel, m_visible.getColInfo(i)->attr});
    const bool member = m_level == mlMember;
    const QString file = TMonitorAlertFile::UserFileName(member);
    // The dialog runs its own event loop, in which this frame may be destroyed. The guarded
    // pointer then turns null and Apply does nothing.
    QPointer<TRv7MonitorFrame> self(this);
    TRv7MonitorAlert::Execute(this, columns, *m_alerts, file, [self, columns, file](const TMMAlertInfo &info) {
        if (!self)
            return;
        // A failed write to the file is only logged; the lines below still hand the levels to the
        // grid model and have the view redrawn.
        if (!self->m_alerts->HandleAlertApply(info, file, columns, self->m_model->RowAccounts(),
                                              self->m_model->Sources()))
            tolvLogMsg(QStringLiteral("Monitor alert settings could not be written to [%1]").arg(file),
                       tolvLogWarning);
        self->m_model->SetAlerts(self->m_alerts.get(), self->m_colours);
        emit self->m_model->layoutChanged();
    });
}

// --- columns, fonts and colours

void TRv7MonitorFrame::ShowCustomForm()
{
    TCustomColForm form(tr("Customize Column"));
    form.setWindowTitle(tr("Customize Column"));
    QStringList shown, hidden;
    for (int i = 0; i < m_visible.getCount(); ++i)
        shown << m_visible.getColInfo(i)->showLabel;
    // Columns are told apart by label here and in HandleCustomColumnEvent, so two columns with the
    // same label could not be chosen separately.
    for (int i = 0; i < m_full.getCount(); ++i)
        if (!shown.contains(m_full.getColInfo(i)->showLabel))
            hidden << m_full.getColInfo(i)->showLabel;
    form.onCustomColumnEvent.Set(this, [this](TCustomColumnFormInfo *info) {
        if (info)
            HandleCustomColumnEvent(info->CustomColumnList);
    });
    form.ShowCustomForm(platform::ToCommaText(hidden), platform::ToCommaText(shown));
}

// Makes the chosen labels the visible columns, in the order given. Labels not found in m_full are
// dropped.
void TRv7MonitorFrame::HandleCustomColumnEvent(const QString &chosenLabels)
{
    QStringList labels = platform::FromCommaText(chosenLabels);
    const int keyAttr = m_level == mlMember ? 13 : 10;
    const QString key = m_level == mlMember ? QStringLiteral("Member") : QStringLiteral("Account");
    QString keyLabel = key;
    for (int i = 0; i < m_full.getCount(); ++i)
        if (m_full.getColInfo(i)->attr == keyAttr)
            keyLabel = m_full.getColInfo(i)->showLabel;
    // The column that names the row cannot be removed: choosing B and C gives Account, B, C when
    // Account is the key label. If it was chosen, it stays where the user put it.
    if (!labels.contains(keyLabel))
        labels.prepend(keyLabel);
    TcolList visible;
    for (const QString &label : std::as_const(labels))
        for (int i = 0; i < m_full.getCount(); ++i)
            if (m_full.getColInfo(i)->showLabel == label) {
                visible.setColInfo(visible.getCount(), m_full.getColInfoPtr(i));
                break;
            }
    m_visible = visible;
    InitialColHead();
    if (m_monitoring)
        DisplayAll();
}

// A remembered point above the rows means the titles, and a point on a row means the grid. A press
// on the empty area below the rows does nothing.
void TRv7MonitorFrame::Font1Click()
{
    QTreeView *grid = ui->PositionGrid;
    const bool title = m_lastPress.y() < 0;
    if (!title && !grid->indexAt(m_lastPress).isValid())
        return;
    platform::FontRequest request;
    request.font = title ? grid->header()->font() : grid->font();
    request.parent = this;
    if (!platform::ShowFontRequest(request))
        return;
    if (title) {
        m_titleFont = request.font;
        m_hasTitleFont = true;
    } else {
        m_gridFont = request.font;
        m_hasGridFont = true;
    }
    updateFont();
}

void TRv7MonitorFrame::updateColor()
{
    InitializeColor();
    if (const TUserConfigMgr *config = TUserConfigMgr::GetInstance()) {
        m_colours = MonitorAlertLevels::ReadLevelColours(*config);
        const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
        QPalette grid = ui->PositionGrid->palette();
        grid.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
        grid.setColor(QPalette::Text, platform::ToQColor(DataColor));
        // A scheme without a selection colour leaves the palette's own highlight in place.
        if (!config->GetStrValue(scheme, QStringLiteral("coSelectedBground")).isEmpty()) {
            grid.setColor(QPalette::Highlight,
                          platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedBground"))));
            grid.setColor(QPalette::HighlightedText,
                          platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedFground"))));
        }
        ui->PositionGrid->setPalette(grid);
    }
    for (QWidget *panel : {ui->pInput, ui->pCount}) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, platform::ToQColor(BackColor));
        p.setColor(QPalette::WindowText, platform::ToQColor(LabelFontColor));
        panel->setPalette(p);
        panel->setAutoFillBackground(true);
    }
    // The bus can call this before SetMonitorPara, when there are no alert levels yet; the kind
    // test covers that.
    if (m_model && m_kind == mkFund)
        m_model->SetAlerts(m_alerts.get(), m_colours);
}

void TRv7MonitorFrame::updateFont()
{
    QTreeView *grid = ui->PositionGrid;
    grid->setFont(m_hasGridFont ? m_gridFont : Font);
    if (m_hasTitleFont)
        grid->header()->setFont(m_titleFont);
    // Rows follow the grid font through the delegate; the title row is as
    // high as its own font asks.
    grid->header()->setMinimumHeight(GridRowHeight(grid->header()->font()));
    // The row heights depend on the font through the delegate, so the items are laid out anew
    // after the change.
    grid->doItemsLayout();
}

// --- layout data

QByteArray TRv7MonitorFrame::GetLayoutData() const
{
    QStringList pairs;
    const auto add = [&pairs](const char *name, const QString &value) {
        pairs << QString::fromLatin1(name) + u'=' + value;
    };
    // Stores what the inputs hold now, which may differ from the filter confirmed last.
    add("Member", m_memberEdit->text());
    add("Account", m_accountEdit->text());
    const int at = ui->cmbProduct->currentIndex();
    if (at > 0 && at < m_products.size())
        add("Product", m_products[at]);
    add("Font", GetFontString(ui->PositionGrid->font(), DataColor));
    // Written only when the user chose one. Otherwise InitialColHead goes on deriving the title
    // size from the grid font.
    if (m_hasTitleFont)
        add("TitleFont", GetFontString(m_titleFont, TitleFontColor));
    add("ColList", m_visible.WriteObjectsToString());
    QStringList widths;
    for (int i = 0; i < m_model->columnCount(); ++i)
        widths << QString::number(ui->PositionGrid->columnWidth(i));
    add("ColWidths", widths.join(u';'));
    return platform::ToCommaText(pairs).toUtf8();
}

// Restores what GetLayoutData wrote and skips entries that are missing or no longer valid. The
// columns have to be in place before the widths, and the inputs before the final BtnOKClick.
void TRv7MonitorFrame::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    m_closed = false;
    QHash<QString, QString> values;
    for (const QString &pair : platform::FromCommaText(QString::fromUtf8(bytes))) {
        // Splits at the first equals sign, so Font=a=b gives the name Font and the value a=b. An
        // entry without a name or without the sign is ignored.
        const qsizetype at = pair.indexOf(u'=');
        if (at > 0)
            values.insert(pair.left(at), pair.mid(at + 1));
    }
    if (const auto it = values.constFind(QStringLiteral("Member")); it != values.constEnd()) {
        // The same conditions as in BtnOKClick, applied before the field is filled, so a stored
        // member this login may not see leaves it blank instead of ending in a refusal.
        const QString member = it->trimmed();
        if (!member.isEmpty() && IsFeedKeySafe(member) &&
            TUserProfile::IsInstalled() && TUserProfile::GetInstance()->isAccessableUser(member))
            m_memberEdit->setText(member);
    }
    if (const auto it = values.constFind(QStringLiteral("Account")); it != values.constEnd()) {
        TAccountModel *accounts = TAccountModel::GetInstance();
        if (!it->isEmpty() && accounts && accounts->isValidateAcctID(*it))
            m_accountEdit->setText(*it);
    }
    if (const auto it = values.constFind(QStringLiteral("Product")); it != values.constEnd()) {
        const int at = m_products.indexOf(*it);
        if (at > 0)
            ui->cmbProduct->setCurrentIndex(at);
    }
    if (const auto it = values.constFind(QStringLiteral("Font")); it != values.constEnd()) {
        m_gridFont = GetFontFromString(*it);
        m_hasGridFont = true;
    }
    if (const auto it = values.constFind(QStringLiteral("TitleFont")); it != values.constEnd()) {
        m_titleFont = GetFontFromString(*it);
        m_hasTitleFont = true;
    }
    updateFont();
    if (const auto it = values.constFind(QStringLiteral("ColList")); it != values.constEnd()) {
        TcolList read;
        read.ReadObjectsFromString(*it);
        // Rebuilt from m_full by attribute, so the column data is the present one and not the
        // stored copy. Attributes that no longer exist drop out, and if none is left the full set
        // is shown.
        TcolList visible;
        for (int i = 0; i < read.getCount(); ++i) {
            const int at = m_full.indexOf(QString::number(read.getColInfo(i)->attr));
            if (at >= 0)
                visible.setColInfo(visible.getCount(), m_full.getColInfoPtr(at));
        }
        if (visible.getCount() == 0)
            for (int i = 0; i < m_full.getCount(); ++i)
                visible.setColInfo(i, m_full.getColInfoPtr(i));
        m_visible = visible;
    }
    // Comes before the stored widths, because it sets the columns' own widths and would overwrite
    // them.
    InitialColHead();
    if (const auto it = values.constFind(QStringLiteral("ColWidths")); it != values.constEnd()) {
        const QStringList widths = it->split(u';', Qt::SkipEmptyParts);
        for (int i = 0; i < widths.size() && i < m_model->columnCount(); ++i) {
            bool ok = false;
            const int width = widths[i].trimmed().toInt(&ok);
            // A width that is no number or lies outside 0 to 10000 leaves its column as it was:
            // from 80;x;20000 only the first column changes.
            if (ok && width >= 0 && width <= 10000)
                ui->PositionGrid->setColumnWidth(i, width);
        }
    }
    // A stored filter starts monitoring straight away. Without one the grid stays empty until the
    // user presses OK, so an empty layout does not load the first page of everything.
    if (!m_memberEdit->text().isEmpty() || !m_accountEdit->text().isEmpty() || ui->cmbProduct->currentIndex() > 0)
        BtnOKClick();
    else
        UpdatePageCount();
}
