/*
 * Shows accounts as pages of a sortable grid and lets the user search for one and choose it.
 * m_source holds the accounts of the account model, and filtering proxies over it keep the sorted
 * lists; FillAccountList copies one page of the list that fits the user box into m_page, the model
 * the grid displays. Clone has to run first, as it builds the form, loads the lists and registers
 * the callbacks. Accounts that arrive later wait in m_arrivals, counted but not yet filed, until
 * the timer or a reader of a list calls FileArrivals. m_selectedRow and UpdateSelection count rows
 * from 1, while the models count from 0.
 */
#include "Source/Views/Account/TRv7AccountListViewFrm.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "platform/MessageSeam.h"
#include "ui_TRv7AccountListViewFrm.h"

#include <QDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStatusBar>

#include <algorithm>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kAcctEncodingUpdate = QStringLiteral("CID_ACCTENCODINGUPDATE");
const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kCustomQueryEnd = QStringLiteral("CID_CUSTOMQUERYEND");
const QString kAddAcct = QStringLiteral("CID_ADDACCT");
// Arrivals only set flags in NewAccountAdd, and the timer acts on them, so a burst of new accounts
// costs at most one refill of the grid in each interval.
constexpr int kRefreshIntervalMs = 2000;

// Read anew on each call; category, menu position and caption all depend on it, so they switch
// together.
bool Rv7AccountListViewFrmNewCategoryStyle()
{
    return TUserConfigMgr::GetInstance()->GetBooleanValue(kClientApp, QStringLiteral("NewCategoryStyle"));
}

QString AccountSelectedText(const QString &id)
{
    // A free function has no tr(), so the class name is given as the context to find the text
    // among the class's translations.
    return QCoreApplication::translate("TRv7AccountListViewFrm", "Account Selected") + QStringLiteral(": ") + id;
}

// The id a member account is chosen by when user ids stand for member
// accounts: the user, marked (H) for the hedge and (T) for the trading account.
QString MemberAccountText(const TAccount &account)
{
    // For user "U1", type 2 gives "U1(H)", type 3 gives "U1(T)" and type 0 gives the account id
    // itself. UpdateSelection stores this text as the selected id and RefreshAllRecord compares
    // against it, so both must go on using this one function.
    switch (account.AcctType) {
    case 0: return account.AcctId;
    case 2: return account.UserId + QStringLiteral("(H)");
    case 3: return account.UserId + QStringLiteral("(T)");
    default: return account.UserId;
    }
}

int AccessibleUserCount()
{
    // Without an installed profile the count is 0, which makes NewUserAdd hide the user box.
    return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->GetAccessableUser().Count() : 0;
}

} // namespace

// --- creation

TRv7AccountListViewFrm::TRv7AccountListViewFrm(QWidget *owner)
    : TFrameRv7Base(owner)
    , ui(std::make_unique<Ui::TRv7AccountListViewFrm>())
{
    // Creates the widgets behind ui, so it has to precede every other use of ui.
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7AccountListViewFrm"));
    m_statusPanel = new QLabel(ui->statAccountList);
    m_statusPanel->setObjectName(QStringLiteral("statAccountListPanel"));
    ui->statAccountList->addWidget(m_statusPanel, 1);
    m_refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &TRv7AccountListViewFrm::RefreshTimerTick);
    // m_source holds the full set of accounts and the three proxies below are views of it; m_page
    // is separate and holds just the rows on display.
    m_source = new TAccountListModel(this);
    m_page = new TAccountListModel(this);
    // With the placeholder the grid can have a row that stands for no account, so a grid row must
    // be checked against Count() before it is used as an index.
    m_page->SetPlaceholderRow(true);
    m_all = new TAccountListProxy(m_source, TAccountListProxy::Every, QString(), this);
    m_normal = new TAccountListProxy(m_source, TAccountListProxy::Normal, QString(), this);
    m_special = new TAccountListProxy(m_source, TAccountListProxy::Special, QString(), this);
}

TRv7AccountListViewFrm::~TRv7AccountListViewFrm()
{
    // The callbacks capture this, so they have to be gone before the members they use are
    // destroyed.
    m_refreshTimer.stop();
    RemoveCallbacks();
}

std::uint8_t TRv7AccountListViewFrm::GetFrameCategory() const
{
    return Rv7AccountListViewFrmNewCategoryStyle() ? 9 : 7;
}

int TRv7AccountListViewFrm::GetFrameMenuItemIndex() const
{
    return Rv7AccountListViewFrmNewCategoryStyle() ? 1 : 5;
}

QString TRv7AccountListViewFrm::GetMenuCaption() const
{
    return Rv7AccountListViewFrmNewCategoryStyle() ? tr("Account Shortcut Setting") : tr("Shortcut");
}

// Returns this same frame, not a copy. The first call sets everything up in a fixed order:
// InitialUI gives the grid its model, initializeFrame loads users and accounts, and only then do
// callbacks start to add to those lists. Later calls skip the setup and just show the first page
// of the selected user again.
TFrameRv7Base *TRv7AccountListViewFrm::Clone()
{
    if (!m_initialised) {
        // Set before initializeFrame, which applies it to the shortcut panel.
        m_shortcutVisible = true;
        InitialUI();
        initializeFrame();
        RegisterCallback();
        updateColor();
        updateFont();
    }
    SetShortCutVisible(true);
    comboUserSelectChange();
    return this;
}

void TRv7AccountListViewFrm::InitialUI()
{
    if (m_initialised)
        return;
    // Set at the start, because comboUserSelectChange does nothing while it is false.
    m_initialised = true;
    m_pageCountChanged = m_redisplay = false;
    PageListOnly = false;
    ShowUserIDAsMemberAcctID = false;

    QTableView *grid = ui->gridAccountList;
    // Has to come before the connection to selectionModel() below: setModel gives the view a new
    // selection model, and a connection to the earlier one would stay silent.
    grid->setModel(m_page);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setDefaultSectionSize(138);
    grid->horizontalHeader()->setStretchLastSection(true);
    // The view's own sorting would reach only the page's model. Header clicks go to HeaderClick
    // instead, which sorts the whole list and then cuts the page from it.
    grid->setSortingEnabled(false);
    grid->installEventFilter(this);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRv7AccountListViewFrm::HeaderClick);
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double click on the placeholder row chooses nothing.
        if (index.row() < m_page->Count())
            ChooseAccount();
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Code that selects a row itself sets m_suppressSearch and calls UpdateSelection
                // afterwards, so this handles just the moves the user makes.
                if (!m_suppressSearch && current.isValid()) {
                    m_selectedRow = current.row() + 1;
                    UpdateSelection(m_selectedRow, false);
                }
            });

    ui->edtAccountEntry->installEventFilter(this);
    // textEdited is emitted for typing and not for setText, so putting the upper-case text back
    // does not call this handler again.
    connect(ui->edtAccountEntry, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The box takes upper case only.
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end; without restoring it, typing in the middle of
            // the text would jump.
            const int at = ui->edtAccountEntry->cursorPosition();
            ui->edtAccountEntry->setText(upper);
            ui->edtAccountEntry->setCursorPosition(at);
        }
        SearchChanged(upper);
    });
    // Admits digits and the empty text only; whether the page exists is checked in btnGoClick.
    ui->eCurrentPage->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ui->eCurrentPage));
    ui->eCurrentPage->installEventFilter(this);
    // Fires for changes made by code as well, so code that fills the box or sets its index blocks
    // the signal and calls comboUserSelectChange once itself.
    connect(ui->comboUserSelect, &QComboBox::currentIndexChanged, this, [this] { comboUserSelectChange(); });
    connect(ui->BtnFirst, &QPushButton::clicked, this, &TRv7AccountListViewFrm::BtnFirstClick);
    connect(ui->btnPrev, &QPushButton::clicked, this, &TRv7AccountListViewFrm::btnPrevClick);
    connect(ui->btnNext, &QPushButton::clicked, this, &TRv7AccountListViewFrm::btnNextClick);
    connect(ui->btnEnd, &QPushButton::clicked, this, &TRv7AccountListViewFrm::btnEndClick);
    connect(ui->btnGo, &QPushButton::clicked, this, &TRv7AccountListViewFrm::btnGoClick);
    // The shortcut buttons have nothing to do: shortcuts are neither stored
    // nor applied here.
    connect(ui->edtAcctShortcut, &QLineEdit::textEdited, this, [this](const QString &text) {
        ui->btnShortCutUpdate->setEnabled(!text.isEmpty());
        ui->btnShortcutRemove->setEnabled(!text.isEmpty());
    });

    ClearGridContent();
    // 0 means that no column has been chosen; SearchChanged then searches by account id. As the
    // direction starts as descending and a newly chosen column keeps the current direction, the
    // first header click sorts descending.
    SortField = 0;
    SortDescending = true;
    UpdateSortMark();
    m_refreshTimer.start();
}

// Registers once, however often it is called, and remembers the two model instances so that
// RemoveCallbacks can tell whether they are still the current ones.
void TRv7AccountListViewFrm::RegisterCallback()
{
    if (m_registered)
        return;
    m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(
        kAcctEncodingUpdate,
        [this](void *data, void *) {
            auto *account = static_cast<TAccount *>(data);
            if (!account)
                return;
            // Negative when the account is not on the page shown, in which case no row needs
            // repainting.
            const int at = m_page->IndexOf(account);
            if (at >= 0)
                m_page->RowChanged(at);
            // The selected account's name may have changed too, so the labels and the status text
            // are written again.
            if (account->AcctId == SelectedAccountId)
                UpdateSelection(m_selectedRow, false);
        },
        this, this);
    events->RegisterChannelizedCallback(kColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
    m_accountModel = TAccountModel::GetInstance();
    if (m_accountModel) {
        m_accountModel->RegisterChannelizedCallback(kCustomQueryEnd, [](void *, void *) {}, this, this);
        m_accountModel->RegisterChannelizedCallback(
            kAddAcct, [this](void *data, void *) { NewAccountAdd(static_cast<TAccount *>(data)); }, this, this);
    }
    TRv7QTXAccountModel *groups = TRv7QTXAccountModel::GetInstance();
    m_groupModel = groups;
    groups->RegisterChannelizedCallback(TRv7QTXAccountModel::NewUserChannel, this,
                                        [this](void *data, void *) { NewUserAdd(static_cast<TUserProfile *>(data)); });
}

// The counterpart of RegisterCallback and harmless without it: the flag makes a second call, or a
// call before registration, do nothing.
void TRv7AccountListViewFrm::RemoveCallbacks()
{
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(kAcctEncodingUpdate, this);
    events->RemoveChannelizedCallback(kColorUpdate, this);
    // A source replaced since is gone with its registrations.
    if (m_accountModel && m_accountModel == TAccountModel::GetInstance()) {
        m_accountModel->RemoveChannelizedCallback(kCustomQueryEnd, this);
        m_accountModel->RemoveChannelizedCallback(kAddAcct, this);
    }
    // Installed() can return null, so it is tested before it is compared with the instance
    // registered with.
    if (TRv7QTXAccountModel *groups = TRv7QTXAccountModel::Installed(); groups && groups == m_groupModel)
        groups->RemoveChannelizedCallback(TRv7QTXAccountModel::NewUserChannel, this);
    m_accountModel = nullptr;
    m_groupModel = nullptr;
}

// The colour scheme is looked up in two steps: "Color" in section "Preference" names the scheme,
// and the section with that name holds the colours.
void TRv7AccountListViewFrm::updateColor()
{
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // A scheme without selection colours keeps the platform's, so that the
    // selected row stays readable.
    const bool schemeSelection = !config->GetStrValue(scheme, QStringLiteral("coSelectedBground")).isEmpty();
    // Background and font colour are taken together. A scheme that sets just coSelectedFground
    // changes neither, so its font colour is never combined with a background it was not meant
    // for.
    if (schemeSelection) {
        m_selectedColor = config->GetColorValue(scheme, QStringLiteral("coSelectedBground"));
        m_selectedFontColor = config->GetColorValue(scheme, QStringLiteral("coSelectedFground"));
    }
    const QColor back = platform::ToQColor(BackColor);
    // The casts give the list one element type; the loop cannot deduce one from panels of
    // different classes.
    for (QWidget *panel : {static_cast<QWidget *>(ui->panelUserSelect), static_cast<QWidget *>(ui->pPage),
                           static_cast<QWidget *>(ui->panelShortcutEdit)}) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::WindowText, platform::ToQColor(LabelFontColor));
        panel->setPalette(p);
    }
    for (TColorEdit *edit : {ui->edtAccountEntry, ui->eCurrentPage, ui->edtAcctShortcut}) {
        edit->SetColor(NormalInputBackColor);
        edit->SetFontColor(DataColor);
        edit->SetBorderColor(BorderColor);
    }
    ui->comboUserSelect->SetColor(NormalInputBackColor);
    ui->comboUserSelect->SetFontColor(DataColor);
    ui->comboUserSelect->SetBorderColor(BorderColor);
    ui->comboUserSelect->SetArrowColor(ArrowColor);
    for (TjyxButton *button : {ui->BtnFirst, ui->btnPrev, ui->btnNext, ui->btnEnd, ui->btnGo, ui->btnShortCutUpdate,
                               ui->btnShortcutRemove}) {
        button->SetColor(ButtonBackColor);
        button->SetFontColor(ButtonFontColor);
        button->SetBorderColor(BorderColor);
    }
    // palette() returns a copy, so the changes take effect only once it is set again below.
    QPalette grid = ui->gridAccountList->palette();
    grid.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
    grid.setColor(QPalette::Text, platform::ToQColor(DataColor));
    if (schemeSelection) {
        grid.setColor(QPalette::Highlight, platform::ToQColor(m_selectedColor));
        grid.setColor(QPalette::HighlightedText, platform::ToQColor(m_selectedFontColor));
    }
    ui->gridAccountList->setPalette(grid);
}

void TRv7AccountListViewFrm::updateFont()
{
    InitializeFont();
    ui->gridAccountList->setFont(Font);
    for (QLabel *label : {ui->Label2, ui->lblUserId, ui->lTotalPage, ui->Label1})
        label->setFont(LabelFont);
    for (QPushButton *button : {static_cast<QPushButton *>(ui->BtnFirst), static_cast<QPushButton *>(ui->btnPrev),
                                static_cast<QPushButton *>(ui->btnNext), static_cast<QPushButton *>(ui->btnEnd),
                                static_cast<QPushButton *>(ui->btnGo)})
        button->setFont(ButtonFont);
}

// Fills the user box, loads the accounts and shows the first page. The box comes first, because
// its selection decides which list the page is cut from.
void TRv7AccountListViewFrm::initializeFrame()
{
    m_suppressSearch = true;
    ui->edtAccountEntry->clear();
    m_suppressSearch = false;
    ui->panelShortcutEdit->setVisible(m_shortcutVisible);
    if (TUserProfile::IsInstalled()) {
        // clear, addItems and setCurrentIndex would each run comboUserSelectChange on a
        // half-filled box; it is called once below instead.
        const QSignalBlocker quiet(ui->comboUserSelect);
        ui->comboUserSelect->clear();
        const QString own = TUserProfile::GetInstance()->UserId;
        QStringList users;
        const TUserProfileList *list = TUserProfileList::GetInstance();
        for (int i = 0; i < list->GetUserListCount(); ++i) {
            const QString id = list->GetUserProfileByIndex(i)->UserId;
            // The own user is left out here because it is put in front of the sorted names below.
            if (id != own && !users.contains(id))
                users << id;
        }
        users.sort(Qt::CaseSensitive);
        // The order matters: ShowAllSelected takes index 0 for "all". With own user "B" and users
        // A, B and C the box reads: ShowAllText, B, A, C.
        users.prepend(own);
        users.prepend(ShowAllText);
        ui->comboUserSelect->addItems(users);
        const QString showAll = TUserConfigMgr::GetInstance()->GetStrValue(kClientApp, QStringLiteral("ACCOUNTSHOWALL"));
        // A value that begins with Y or y starts with all accounts; any other value, or none,
        // starts with the own user. Index 1 exists in either case, since the own user is always
        // added.
        ui->comboUserSelect->setCurrentIndex(showAll.startsWith(u'Y', Qt::CaseInsensitive) ? 0 : 1);
        // With fewer than two accessible users the box is hidden, but its selection still decides
        // what is shown.
        const bool several = AccessibleUserCount() >= 2;
        ui->lblUserId->setVisible(several);
        ui->comboUserSelect->setVisible(several);
    }
    // A frame with its own page list does not take the account model's accounts.
    if (!PageListOnly)
        InitializeAcctList();
    comboUserSelectChange();
    // On an empty page this clears the selection and the status text reads "None".
    UpdateSelection(1, true);
    if (ui->edtAccountEntry->isVisible() && ui->edtAccountEntry->isEnabled())
        ui->edtAccountEntry->setFocus();
}

// Starts the lists afresh from the account model: waiting arrivals, their counts, a pending sort
// and the per-user proxies are all dropped, or they would refer to the contents before the reload.
// Pointers obtained from UserAccounts end here. Without an account model the lists stay empty.
void TRv7AccountListViewFrm::InitializeAcctList()
{
    m_arrivals.clear();
    m_arrivedNormal = m_arrivedOfUser = 0;
    m_allSort = TPendingSort();
    m_userAccounts.clear();
    m_source->Clear();
    TAccountModel *model = TAccountModel::GetInstance();
    if (model) {
        std::vector<TAccount *> accounts;
        accounts.reserve(size_t(model->Accounts.Count()));
        for (int i = 0; i < model->Accounts.Count(); ++i)
            accounts.push_back(model->Accounts.GetByIndex(i));
        // Added in one call, so that the proxies follow one change instead of one for each
        // account.
        m_source->Append(accounts);
    }
    // The lists start again in the model's order.
    for (TAccountListProxy *list : {m_all, m_normal, m_special})
        list->Unsort();
}

// --- what is shown

bool TRv7AccountListViewFrm::ShowAllSelected() const
{
    // An empty box has index -1, so without a user list all accounts count as selected.
    return ui->comboUserSelect->currentIndex() <= 0;
}

QString TRv7AccountListViewFrm::SelectedUser() const
{
    return ShowAllSelected() ? QString() : ui->comboUserSelect->currentText().trimmed();
}

// Carries out the whole-list sort that SortAccountList left waiting; does nothing when none waits.
// The last argument asks for special accounts first.
void TRv7AccountListViewFrm::ApplyAllSort() const
{
    if (!m_allSort.Pending)
        return;
    m_allSort.Pending = false;
    m_all->SortBy(m_allSort.Field, m_allSort.Descending, true);
}

// Moves the waiting accounts into m_source, where the proxies pick them up. It is const because
// reading a list triggers it: the set of accounts seen from outside, filed plus waiting, stays the
// same.
void TRv7AccountListViewFrm::FileArrivals() const
{
    if (m_arrivals.empty())
        return;
    // The whole list was sorted before these came: they go after.
    ApplyAllSort();
    // The arrivals are taken out and their counts zeroed before the Append. ShownCount adds both,
    // so a count taken during the Append would otherwise include these accounts twice.
    const std::vector<TAccount *> arrived = std::move(m_arrivals);
    m_arrivals.clear();
    m_arrivedNormal = m_arrivedOfUser = 0;
    m_source->Append(arrived);
}

// The reader of the whole list is the one who pays for its sort; ShownCount needs no order and so
// reads m_all directly.
const TAccountListProxy &TRv7AccountListViewFrm::AllAccounts() const
{
    FileArrivals();
    ApplyAllSort();
    return *m_all;
}

const TAccountListProxy &TRv7AccountListViewFrm::NormalAccounts() const
{
    // No pending sort to apply here: SortAccountList sorts the normal and special lists at once.
    FileArrivals();
    return *m_normal;
}

const TAccountListProxy &TRv7AccountListViewFrm::SpecialAccounts() const
{
    FileArrivals();
    return *m_special;
}

// Does not return null, even for an unknown user: UserList makes an empty proxy for it. The proxy
// belongs to m_userAccounts, so the pointer is good only until InitializeAcctList.
const TAccountListProxy *TRv7AccountListViewFrm::UserAccounts(const QString &user) const
{
    FileArrivals();
    return UserList(user);
}

// Makes a user's proxy on first use and keeps it, with its sort order, for later selections. It
// does not file arrivals, so ShownCount can add them itself.
TAccountListProxy *TRv7AccountListViewFrm::UserList(const QString &user) const
{
    // The reference points into the map, so the proxy assigned below is stored there.
    std::shared_ptr<TAccountListProxy> &list = m_userAccounts[user];
    if (!list)
        list = std::make_shared<TAccountListProxy>(m_source, TAccountListProxy::OfUser, user);
    return list.get();
}

// The size of the list shown, counted without filing the arrivals: with 45 normal accounts filed
// and 2 waiting it is 47. Special accounts among the arrivals count only when all accounts are
// shown.
int TRv7AccountListViewFrm::ShownCount() const
{
    if (ShowAllSelected())
        return IsShowAllAccount ? m_all->Count() + int(m_arrivals.size()) : m_normal->Count() + m_arrivedNormal;
    const QString user = SelectedUser();
    // The arrivals were counted for the user selected when they came.
    if (user != m_arrivalsUser) {
        FileArrivals();
        m_arrivalsUser = user;
    }
    return UserList(user)->Count() + m_arrivedOfUser;
}

// Null when this selection has never been sorted. The pointer leads into m_sortRecords, so use it
// before another record is inserted.
const TRv7AccountListViewFrm::TSortRecord *TRv7AccountListViewFrm::SortRecordOf(const QString &selectorText) const
{
    const auto it = m_sortRecords.constFind(selectorText);
    return it == m_sortRecords.constEnd() ? nullptr : &*it;
}

// Finds the record or inserts a new one. The key is the trimmed text of the user box, so each
// user, and the "all" entry, keeps a sort choice of its own.
TRv7AccountListViewFrm::TSortRecord &TRv7AccountListViewFrm::SortRecordFor(const QString &key)
{
    auto it = m_sortRecords.find(key);
    if (it == m_sortRecords.end()) {
        TSortRecord record;
        record.UserKey = key;
        it = m_sortRecords.insert(key, record);
    }
    return *it;
}

// Shows page 1 of the newly selected user. Only the sort mark is restored from the record; the
// list needs no new sort, because each proxy has kept its own order.
void TRv7AccountListViewFrm::comboUserSelectChange()
{
    if (!m_initialised)
        return;
    // Groups are subscribed for one user at a time; with all accounts selected there is no user to
    // name.
    if (!ShowAllSelected())
        TRv7QTXAccountModel::GetInstance()->SubscribeGroups(SelectedUser());
    if (const TSortRecord *record = SortRecordOf(ui->comboUserSelect->currentText().trimmed())) {
        SortField = record->SortField;
        SortDescending = record->Descending;
    } else {
        // Without a record no column is marked. SortDescending keeps its last value, so the next
        // header click sorts in that direction.
        SortField = 0;
    }
    UpdateSortMark();
    CurrentPage = 1;
    // Counted after the box has changed, since the count depends on the selected user.
    PageCount = GetPageCount();
    UpdatePageNumber();
    DisplayAccountList();
}

// Rounds up: at 20 rows a page, 41 accounts give 41 / 20 = 2 plus 1 for the rest, so 3 pages; 40
// give 2 and none give 0.
int TRv7AccountListViewFrm::GetPageCount() const
{
    const int n = ShownCount();
    int pages = n / kPageSize + (n % kPageSize > 0 ? 1 : 0);
    // A user without normal accounts can still be a member with a trading or hedge account.
    // FillAccountList puts these on the page although ShownCount does not count them, so such a
    // user gets one page instead of none.
    if (!ShowAllSelected() && IsShowAllAccount && pages == 0) {
        const QString user = SelectedUser();
        TUserProfileList *profiles = TUserProfileList::GetInstance();
        if (profiles->GetIsExistUserProfile(user)) {
            const TUserProfile *p = profiles->GetUserProfile(user);
            if (p->UserId == p->MemberId)
                pages = !p->MemberTradingAccount.isEmpty() || !p->MemberHedgeAccount.isEmpty() ? 1 : 0;
        }
    }
    return pages;
}

// The clearing also empties SelectedAccountId, so RefreshAllRecord finds no earlier selection and
// starts at row 1. Callers that must keep the selected account call RefreshAllRecord directly.
void TRv7AccountListViewFrm::DisplayAccountList()
{
    ClearGridContent();
    FillAccountList();
    RefreshAllRecord();
}

void TRv7AccountListViewFrm::FillAccountList()
{
    std::vector<TAccount *> page;
    // Both ends are inclusive and counted from 0: page 2 at 20 rows runs from 20 to 39. The max
    // keeps the index from going negative for a page number below 1.
    const int first = std::max(0, (CurrentPage - 1) * kPageSize);
    const int last = CurrentPage * kPageSize - 1;
    if (ShowAllSelected()) {
        // Both readers file the arrivals first, so a new account can appear on the page at once.
        const TAccountListProxy &source = IsShowAllAccount ? AllAccounts() : NormalAccounts();
        for (int i = first; i <= last && i < source.Count(); ++i) {
            TAccount *a = source.At(i);
            if (IsShowAllAccount || a->AcctType == 0)
                page.push_back(a);
        }
    } else if (const TAccountListProxy *list = UserAccounts(SelectedUser())) {
        // Only accounts of type 0 come from the user's list; the trading and hedge accounts are
        // added in front below.
        for (int i = first; i <= last && i < list->Count(); ++i)
            if (TAccount *a = list->At(i); a->AcctType == 0)
                page.push_back(a);
    }
    if (!ShowAllSelected() && IsShowAllAccount) {
        // The member's own accounts lead its page.
        const QString user = SelectedUser();
        TUserProfileList *profiles = TUserProfileList::GetInstance();
        TAccountModel *model = TAccountModel::GetInstance();
        if (model && profiles->GetIsExistUserProfile(user)) {
            const TUserProfile *profile = profiles->GetUserProfile(user);
            // Gives an account only when the id is set, the model knows it and it belongs to the
            // selected user; otherwise null, and the page does without it.
            auto own = [&](const QString &id) -> TAccount * {
                TAccount *a = id.isEmpty() ? nullptr : model->GetAccountInfo(id);
                return a && a->UserId == user ? a : nullptr;
            };
            TAccount *hedge = own(profile->MemberHedgeAccount);
            TAccount *trading = own(profile->MemberTradingAccount);
            std::vector<TAccount *> lead;
            if (trading && hedge) {
                lead = {trading, hedge};
                if (const TSortRecord *record = SortRecordOf(ui->comboUserSelect->currentText().trimmed())) {
                    const auto field = TAccountStringField(record->SortField);
                    int c = trading->GetFieldValue(field).compare(hedge->GetFieldValue(field), Qt::CaseSensitive);
                    if (record->Descending)
                        c = -c;
                    if (c < 0)
                        lead = {hedge, trading};
                }
            } else if (trading || hedge) {
                lead = {trading ? trading : hedge};
            }
            // These rows come on top of the page's normal accounts, so a user's page can hold two
            // rows more than kPageSize.
            page.insert(page.begin(), lead.begin(), lead.end());
        }
    }
    m_page->SetAccounts(page);
}

// With the page empty no row number is valid, so UpdateSelection clears the selected id, the name
// and the labels.
void TRv7AccountListViewFrm::ClearGridContent()
{
    m_page->Clear();
    UpdateSelection(m_selectedRow, true);
}

// Rows count from 1 and columns from 0; a position outside the page gives an empty text.
QString TRv7AccountListViewFrm::CellText(int row, int column) const
{
    if (row < 1 || row > m_page->Count() || column < 0 || column >= int(Columns().size()))
        return QString();
    return TAccountListModel::CellText(*m_page->At(row - 1), Columns()[size_t(column)], ShowUserIDAsMemberAcctID);
}

// The index counts from 0, unlike the row of CellText.
void TRv7AccountListViewFrm::RefreshRecord(int index)
{
    m_page->SetUserIdAsMember(ShowUserIDAsMemberAcctID);
    m_page->RowChanged(index);
}

// Repaints the page and selects the row of the account chosen before, or row 1 when it is not on
// the page.
void TRv7AccountListViewFrm::RefreshAllRecord()
{
    m_page->SetUserIdAsMember(ShowUserIDAsMemberAcctID);
    m_page->Refresh();
    int row = 1;
    if (const int at = m_page->IndexOfId(SelectedAccountId); at >= 0 && !SelectedAccountId.isEmpty())
        row = at + 1;
    else if (ShowUserIDAsMemberAcctID)
        for (int i = 0; i < m_page->Count(); ++i)
            if (MemberAccountText(*m_page->At(i)) == SelectedAccountId) {
                row = i + 1;
                break;
            }
    m_selectedRow = row;
    if (row <= m_page->Count()) {
        // selectRow changes the current row, which would run UpdateSelection from the grid's
        // handler as well; it is called once below.
        m_suppressSearch = true;
        ui->gridAccountList->selectRow(row - 1);
        m_suppressSearch = false;
    }
    // Also called when the page is empty, where row 1 is out of range and the selection is
    // cleared. A search the user has edited stays marked as edited.
    UpdateSelection(row, !m_searchEdited);
}

// Brings the selected id and name, the labels and the status text in line with a row counted from
// 1. A row outside the page clears them and leaves the shortcut buttons and m_searchEdited as they
// are.
void TRv7AccountListViewFrm::UpdateSelection(int row, bool resetSearch)
{
    if (row >= 1 && row <= m_page->Count()) {
        const TAccount *a = m_page->At(row - 1);
        SelectedAccountId = ShowUserIDAsMemberAcctID ? MemberAccountText(*a) : a->AcctId;
        SelectedAccountName = a->DisplayAcctName;
        ui->SelectedAccountID->setText(SelectedAccountId);
        ui->SelectedAccountName->setText(SelectedAccountName);
        m_statusPanel->setText(AccountSelectedText(SelectedAccountId));
        if (resetSearch)
            m_searchEdited = false;
        ui->btnShortCutUpdate->setEnabled(false);
        ui->btnShortcutRemove->setEnabled(!ui->edtAcctShortcut->text().isEmpty());
        return;
    }
    SelectedAccountId.clear();
    SelectedAccountName.clear();
    ui->SelectedAccountID->clear();
    ui->SelectedAccountName->clear();
    m_statusPanel->setText(AccountSelectedText(tr("None")));
}

void TRv7AccountListViewFrm::UpdatePageNumber()
{
    // CurrentPage stays 1 when there are no pages, so that case is written separately and reads
    // "0" and "/0".
    ui->eCurrentPage->setText(PageCount > 0 ? QString::number(CurrentPage) : QStringLiteral("0"));
    ui->lTotalPage->setText(QStringLiteral("/") + QString::number(PageCount));
}

// --- sorting and searching

void TRv7AccountListViewFrm::HeaderClick(int column)
{
    if (column < 0 || column >= int(Columns().size()))
        return;
    const auto field = std::uint8_t(Columns()[size_t(column)]);
    // A second click on the same column turns the direction round; another column takes over the
    // current one. From A descending, a click on B gives B descending, and the next click gives B
    // ascending.
    if (field == SortField)
        SortDescending = !SortDescending;
    else
        SortField = field;
    // Stored under the selected user, so that comboUserSelectChange can bring the mark back when
    // this user is selected again.
    TSortRecord &record = SortRecordFor(ui->comboUserSelect->currentText().trimmed());
    record.SortField = SortField;
    record.Descending = SortDescending;
    // Multiple selection is off while the page is rebuilt, so RefreshAllRecord selects a single
    // row; afterwards it starts again from the first row.
    const bool multi = m_multiSelect;
    if (multi)
        SetIsMultiSelected(false);
    SortAccountList();
    // A page list of its own has no source to refill from; DisplayAccountList would replace its
    // rows with those of the user's list.
    if (PageListOnly)
        RefreshAllRecord();
    else
        DisplayAccountList();
    if (multi) {
        SetIsMultiSelected(true);
        ui->gridAccountList->selectRow(0);
    }
    UpdateSortMark();
    ui->gridAccountList->viewport()->update();
    if (ui->edtAccountEntry->isVisible())
        ui->edtAccountEntry->setFocus();
}

// Sorts only what the current selection needs: the page itself, one user's list, or the lists
// behind "all accounts". The lists of other users keep their order.
void TRv7AccountListViewFrm::SortAccountList()
{
    if (PageListOnly) {
        // The page is the only list: sorted through a proxy over it, whose
        // order the page then takes.
        TAccountListProxy sorted(m_page, TAccountListProxy::Every);
        sorted.SortBy(SortField, SortDescending);
        m_page->SetAccounts(sorted.Items());
        return;
    }
    // Filed first, so that the new accounts are sorted in with the rest instead of staying at the
    // end.
    FileArrivals();
    if (!ShowAllSelected()) {
        UserList(SelectedUser())->SortBy(SortField, SortDescending);
        return;
    }
    m_normal->SortBy(SortField, SortDescending);
    m_special->SortBy(SortField, SortDescending);
    // The whole list, special accounts first, waits until it is read; a
    // sort still waiting is done first, so that equal accounts keep the
    // order it gave them.
    ApplyAllSort();
    m_allSort = {true, SortField, SortDescending};
}

void TRv7AccountListViewFrm::UpdateSortMark()
{
    QHeaderView *header = ui->gridAccountList->horizontalHeader();
    // Stays -1 when no column shows the sort field, and the mark is then hidden.
    int column = -1;
    for (size_t i = 0; i < Columns().size(); ++i)
        if (std::uint8_t(Columns()[i]) == SortField)
            column = int(i);
    header->setSortIndicatorShown(column >= 0);
    header->setSortIndicator(column, SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Selects the first row of the current page whose sort field begins with the text; other pages are
// not searched. The text arrives in upper case and the field is raised to match, so "AB" finds
// "abc". Without a match, or with an empty text, the selection stays.
void TRv7AccountListViewFrm::SearchChanged(const QString &text)
{
    if (m_suppressSearch)
        return;
    m_searchEdited = true;
    if (text.isEmpty())
        return;
    const auto field = SortField == 0 ? afAcctId : TAccountStringField(SortField);
    for (int i = 0; i < m_page->Count(); ++i) {
        if (m_page->At(i)->GetFieldValue(field).toUpper().startsWith(text)) {
            m_selectedRow = i + 1;
            m_suppressSearch = true;
            ui->gridAccountList->selectRow(i);
            m_suppressSearch = false;
            UpdateSelection(m_selectedRow, false);
            return;
        }
    }
}

// --- paging

void TRv7AccountListViewFrm::BtnFirstClick()
{
    // Does nothing on page 1, which also spares a refill that would change nothing.
    if (CurrentPage > 1 && PageCount > 0) {
        CurrentPage = 1;
        UpdatePageNumber();
        DisplayAccountList();
    }
}

void TRv7AccountListViewFrm::btnPrevClick()
{
    if (CurrentPage > 1) {
        --CurrentPage;
        UpdatePageNumber();
        DisplayAccountList();
    }
}

void TRv7AccountListViewFrm::btnNextClick()
{
    // With no pages PageCount is 0 and CurrentPage 1, so the button has no effect.
    if (CurrentPage < PageCount) {
        ++CurrentPage;
        UpdatePageNumber();
        DisplayAccountList();
    }
}

void TRv7AccountListViewFrm::btnEndClick()
{
    if (CurrentPage < PageCount) {
        CurrentPage = PageCount;
        UpdatePageNumber();
        DisplayAccountList();
    }
}

void TRv7AccountListViewFrm::btnGoClick()
{
    bool ok = false;
    const int page = ui->eCurrentPage->text().toInt(&ok);
    // Text that is empty, too large for an int or outside 1 to PageCount is ignored, and the page
    // already shown is not loaded again.
    if (ok && page >= 1 && page <= PageCount && page != CurrentPage) {
        CurrentPage = page;
        DisplayAccountList();
    }
    // Runs for refused input too, and so puts the number of the page really shown back into the
    // box.
    UpdatePageNumber();
}

// --- new accounts and users

void TRv7AccountListViewFrm::NewAccountAdd(TAccount *account)
{
    // Only queues and counts the account and sets flags for RefreshTimerTick; neither the grid nor
    // the page label is touched here.
    if (!account)
        return;
    const bool showAll = ShowAllSelected();
    const QString user = showAll ? QString() : SelectedUser();
    // The waiting arrivals are counted for one selection.
    if (user != m_arrivalsUser) {
        FileArrivals();
        m_arrivalsUser = user;
    }
    m_arrivals.push_back(account);
    const bool normal = account->AcctType == 0;
    if (normal)
        ++m_arrivedNormal;
    // The same test FillAccountList applies to a user's list: type 0 and owned by that user. Other
    // accounts must not raise the count, or pages would be announced that have no rows.
    const bool ofUser = normal && !showAll && account->UserId == user;
    if (ofUser)
        ++m_arrivedOfUser;
    // Appended last: its place in the list shown is that list's end.
    int at = -1;
    // The new account is already counted, hence the minus 1: with 45 filed and this one waiting,
    // its index is 45 + 1 - 1 = 45. An account that does not belong to the list shown leaves -1.
    if (showAll && IsShowAllAccount)
        at = m_all->Count() + int(m_arrivals.size()) - 1;
    else if (showAll && normal)
        at = m_normal->Count() + m_arrivedNormal - 1;
    else if (ofUser)
        at = UserList(user)->Count() + m_arrivedOfUser - 1;
    // The 41st account at 20 rows a page raises the count from 2 to 3. PageCount changes at once,
    // so the paging buttons can already reach the new page, while the label waits for the timer.
    const int pages = GetPageCount();
    if (pages != PageCount) {
        PageCount = pages;
        m_pageCountChanged = true;
    }
    // Index 45 lies on page 3, which covers 40 to 59; with page 1 on display nothing visible
    // changes and no refill is asked for.
    if (at >= 0 && at >= (CurrentPage - 1) * kPageSize && at < CurrentPage * kPageSize)
        m_redisplay = true;
}

void TRv7AccountListViewFrm::RefreshTimerTick()
{
    // Filed on every tick, even when the shown page is unaffected, so that arrivals do not pile
    // up.
    FileArrivals();
    if (m_pageCountChanged) {
        m_pageCountChanged = false;
        UpdatePageNumber();
    }
    if (m_redisplay) {
        m_redisplay = false;
        DisplayAccountList();
    }
}

void TRv7AccountListViewFrm::NewUserAdd(TUserProfile *profile)
{
    if (!profile)
        return;
    if (ui->comboUserSelect->findText(profile->UserId, Qt::MatchExactly) < 0) {
        // Adding to an empty box makes the new entry current, which would emit the signal and
        // reload the page.
        const QSignalBlocker quiet(ui->comboUserSelect);
        ui->comboUserSelect->addItem(profile->UserId);
    }
    // Counted again, because the new user may be the second one, from which on the box is shown.
    const bool several = AccessibleUserCount() >= 2;
    ui->lblUserId->setVisible(several);
    ui->comboUserSelect->setVisible(several);
}

// Takes the accounts of an enumeration one at a time straight into the page, keeping those whose
// display name or Chinese name begins with the search text; an empty text keeps all. The account
// may be null, so the last call can serve just to mark the end.
void TRv7AccountListViewFrm::AccountEnumHandler(TAccount *account, bool final)
{
    const QString text = ui->edtAccountEntry->text().toUpper();
    if (account && (text.isEmpty() || account->DisplayAcctName.toUpper().startsWith(text) ||
                    account->DisplayChineseName.toUpper().startsWith(text)))
        m_page->Add(account);
    // Sorting waits for the end, so the page is sorted once and not after each account.
    if (final) {
        SortAccountList();
        RefreshAllRecord();
    }
}

// --- selection and choosing

QString TRv7AccountListViewFrm::GetSelectedAcctList() const
{
    // The selected account ids in the order of the rows, separated by commas; empty when nothing
    // is selected.
    QStringList ids;
    const QModelIndexList rows = ui->gridAccountList->selectionModel()->selectedRows();
    QList<int> numbers;
    for (const QModelIndex &index : rows)
        numbers << index.row();
    // The selection model gives no promise to list the rows from top to bottom.
    std::sort(numbers.begin(), numbers.end());
    // A list of its own page list (a custom group) shows every row, not 20.
    for (int row : numbers)
        if (row < m_page->Count() && (PageListOnly || row < kPageSize))
            ids << m_page->At(row)->AcctId;
    return ids.join(u',');
}

void TRv7AccountListViewFrm::SetIsMultiSelected(bool on)
{
    m_multiSelect = on;
    ui->gridAccountList->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
    // Needed in both modes: GetSelectedAcctList reads selectedRows(), which reports only rows
    // selected across all columns.
    ui->gridAccountList->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TRv7AccountListViewFrm::SetIsShowAllAccount(bool on)
{
    if (IsShowAllAccount == on)
        return;
    // Changes both which list the page is cut from and how many pages it has, so the count is
    // taken again before the page is filled.
    IsShowAllAccount = on;
    PageCount = GetPageCount();
    UpdatePageNumber();
    DisplayAccountList();
}

void TRv7AccountListViewFrm::SetShowUserIDAsMemberAcctID(bool on)
{
    if (ShowUserIDAsMemberAcctID == on)
        return;
    // The selected id changes its form with this setting, so the page is rebuilt and
    // UpdateSelection stores the id in the new form.
    ShowUserIDAsMemberAcctID = on;
    PageCount = GetPageCount();
    UpdatePageNumber();
    DisplayAccountList();
}

// Holds until updateColor next runs with a scheme that has its own selection colours;
// SetSelectedFontColor behaves the same way.
void TRv7AccountListViewFrm::SetSelectedColor(platform::TColor color)
{
    m_selectedColor = color;
    QPalette p = ui->gridAccountList->palette();
    p.setColor(QPalette::Highlight, platform::ToQColor(color));
    ui->gridAccountList->setPalette(p);
}

void TRv7AccountListViewFrm::SetSelectedFontColor(platform::TColor color)
{
    m_selectedFontColor = color;
    QPalette p = ui->gridAccountList->palette();
    p.setColor(QPalette::HighlightedText, platform::ToQColor(color));
    ui->gridAccountList->setPalette(p);
}

void TRv7AccountListViewFrm::SetShortCutVisible(bool on)
{
    // Remembered as well as applied, because initializeFrame sets the panel from it. Clone turns
    // it on each time, so a host that wants the panel hidden has to call this after Clone.
    m_shortcutVisible = on;
    ui->panelShortcutEdit->setVisible(on);
}

void TRv7AccountListViewFrm::SetViewingUser(const QString &user)
{
    // Remembered even when the box does not list the user; the page then stays as it is.
    ViewingUser = user;
    if (user.isEmpty())
        return;
    const int at = ui->comboUserSelect->findText(user, Qt::MatchExactly);
    if (at >= 0 && at != ui->comboUserSelect->currentIndex()) {
        // The signal is held back and the handler called directly, so the page is loaded exactly
        // once.
        const QSignalBlocker quiet(ui->comboUserSelect);
        ui->comboUserSelect->setCurrentIndex(at);
        comboUserSelectChange();
    }
}

void TRv7AccountListViewFrm::CloseWithResult(int result)
{
    // Inside a dialog the result ends it and reaches its caller; anywhere else the frame just
    // closes and the result is dropped.
    if (auto *dialog = qobject_cast<QDialog *>(window())) {
        dialog->done(result);
        return;
    }
    Close();
}

void TRv7AccountListViewFrm::ChooseAccount()
{
    // The window is closed before the handler runs, so inside a dialog the result is already set
    // by then. The handler gets this frame and can read the selected account from it.
    CloseWithResult(platform::mrOk);
    OnAccountDblClick(this);
}

void TRv7AccountListViewFrm::CancelChoice()
{
    CloseWithResult(platform::mrCancel);
}

bool TRv7AccountListViewFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TFrameRv7Base::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == ui->eCurrentPage && (enter || key == Qt::Key_Tab)) {
        btnGoClick();
        // Enter ends here, but Tab is passed on so that the focus still moves to the next field.
        return key != Qt::Key_Tab;
    }
    if (watched == ui->gridAccountList || watched == ui->edtAccountEntry) {
        if (enter) {
            // Enter in the search box chooses the account named in the label, not the text typed.
            if (watched == ui->edtAccountEntry)
                SelectedAccountId = ui->SelectedAccountID->text();
            ChooseAccount();
            // Consumed, because a surrounding QDialog would otherwise act on Enter and Escape
            // itself.
            return true;
        }
        if (key == Qt::Key_Escape) {
            CancelChoice();
            return true;
        }
    }
    return TFrameRv7Base::eventFilter(watched, event);
}

// --- the form's parts

QLineEdit *TRv7AccountListViewFrm::SearchBox() const { return ui->edtAccountEntry; }
// These widgets belong to the form; callers borrow them and must not keep them beyond the life of
// the frame.
QComboBox *TRv7AccountListViewFrm::UserSelector() const { return ui->comboUserSelect; }
QLabel *TRv7AccountListViewFrm::UserLabel() const { return ui->lblUserId; }
QTableView *TRv7AccountListViewFrm::Grid() const { return ui->gridAccountList; }
QLabel *TRv7AccountListViewFrm::TotalPageLabel() const { return ui->lTotalPage; }
QLabel *TRv7AccountListViewFrm::SelectedIdLabel() const { return ui->SelectedAccountID; }
QLabel *TRv7AccountListViewFrm::SelectedNameLabel() const { return ui->SelectedAccountName; }
QWidget *TRv7AccountListViewFrm::ShortcutPanel() const { return ui->panelShortcutEdit; }
QPushButton *TRv7AccountListViewFrm::GoButton() const { return ui->btnGo; }
