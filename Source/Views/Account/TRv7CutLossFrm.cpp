/*
 * Keeps a live grid of accounts whose cut-loss state is 2, 4 or 5, narrowed to the chosen member.
 * OK turns the edit's text into the member filter, swaps the member ids in the global selection
 * list and refills the grid from the account model. Later failures arrive one at a time in
 * UpdateAccount, which changes the rows at once but holds back painting until the next timer tick.
 * InitialUI creates the item model and columns the other methods work on, so it has to run before
 * colours, fonts or callbacks.
 */
#include "Source/Views/Account/TRv7CutLossFrm.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "Source/Views/TRv7MainControl.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/NumberFormat.h"
#include "ui_TRv7CutLossFrm.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kConfigUpdate = QStringLiteral("CID_USERCONFIGUPDATE");
const QString kCutLossFail = QStringLiteral("CID_CUTLOSSFAIL");
// Column 0 carries the account id under this role. Its visible text cannot serve as the key, since
// AttrMap shows the user id there when AcctType is not 0.
constexpr int kAccountRole = Qt::UserRole + 1;

QString Text(const char *source)
{
    return QCoreApplication::translate("TRv7CutLossFrm", source);
}

// The stored profile of a user; none for users the list does not hold
// (asking the list for one would make it).
const TUserProfile *ProfileOf(const QString &userId)
{
    if (userId.isEmpty())
        return nullptr;
    return TUserProfileList::GetInstance()->Profiles.GetItem(userId);
}

// An empty or unknown id gives an empty name, so a row can be drawn before its user's profile is
// present.
QString UserName(const QString &userId)
{
    const TUserProfile *profile = ProfileOf(userId);
    return profile ? profile->FullName : QString();
}

// Splitting an empty string still gives one empty entry, and the filter here drops it: "" yields
// no ids and "A,,B" yields A and B.
QStringList Ids(const QString &commaList)
{
    QStringList ids;
    for (const QString &id : commaList.split(u','))
        if (!id.isEmpty())
            ids << id;
    return ids;
}

} // namespace

// The timer is only wired up here; InitialUI starts it. A view that was constructed but never set
// up has no item model and does not tick.
TRv7CutLossFrm::TRv7CutLossFrm(QWidget *owner) : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7CutLossFrm>())
{
    ui->setupUi(this);
    m_timer.setInterval(RefreshInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { RefreshTimer(); });
}

// Callbacks capture this view, so they are removed before its members are destroyed.
TRv7CutLossFrm::~TRv7CutLossFrm()
{
    m_timer.stop();
    RemoveHandlers();
    // The member ids this view put into the list come out with it, so the
    // account model closes their feeds.
    if (!m_filter.isEmpty())
        for (const QString &id : Ids(m_filter))
            TGlobalSelection::GetInstance()->RemoveListValue(MemberListKey, id);
}

QString TRv7CutLossFrm::GetMenuCaption() const
{
    return Text("Cutloss Monitor");
}

// A missing session counts as not entitled, so the view stays hidden until one exists.
bool TRv7CutLossFrm::GetIsVisible() const
{
    if (Rv7ConnectionMode() != cmAEMode)
        return false;
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

// The order matters: updateFont reaches InitialColHead, which uses the item model that InitialUI
// creates. The callbacks are registered last, so none of them can arrive at a half-built view.
TFrameRv7Base *TRv7CutLossFrm::Clone()
{
    auto *view = new TRv7CutLossFrm;
    view->InitialUI();
    view->updateColor();
    view->updateFont();
    view->RegisterHandlers();
    return view;
}

// The flag makes a second call harmless. It also tells BtnOkClick whether this view takes part in
// events at all.
void TRv7CutLossFrm::RegisterHandlers()
{
    if (m_registered)
        return;
    m_registered = true;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(kColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
    events->RegisterChannelizedCallback(kConfigUpdate, [this](void *, void *) { updateFont(); }, this, this);
    ListenToAccounts();
}

void TRv7CutLossFrm::ListenToAccounts()
{
    // In AE-Mode a window restored with the desktop may open before the
    // account model exists: it listens from its first "OK" then.
    TAccountModel *accounts = TAccountModel::GetInstance();
    // Remembering the model in m_accounts keeps repeated OK clicks from registering a second
    // callback on the same model, while a newly installed model is picked up.
    if (!accounts || accounts == m_accounts)
        return;
    // A model replaced since is not touched: it may be gone.
    m_accounts = accounts;
    accounts->RegisterChannelizedCallback(kCutLossFail, [this](void *data, void *) { UpdateAccount(data); }, this,
                                          this);
}

void TRv7CutLossFrm::RemoveHandlers()
{
    if (!m_registered)
        return;
    m_registered = false;
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(kColorUpdate, this);
    events->RemoveChannelizedCallback(kConfigUpdate, this);
    // Only the model listened to, and only while it is still the installed
    // one (a released model took its registrations with it).
    if (m_accounts && m_accounts == TAccountModel::GetInstance())
        m_accounts->RemoveChannelizedCallback(kCutLossFail, this);
    // Cleared so that a later RegisterHandlers call listens to the account model again instead of
    // taking it for already known.
    m_accounts = nullptr;
}

void TRv7CutLossFrm::InitialUI()
{
    // The item model doubles as the "already set up" mark; a second pass would add the columns and
    // the edit twice.
    if (m_model)
        return;
    m_memberEdit = new TAccountEdit(ui->pInput);
    m_memberEdit->setObjectName(QStringLiteral("MemberEdit"));
    m_memberEdit->IsUserList = true;
    m_memberEdit->setGeometry(ui->lMember->x() + ui->lMember->width() + 1, ui->lMember->y() - 1, 160, 22);
    setTabOrder(m_memberEdit, ui->btnOK);
    m_memberEdit->setFocus();
    // The button is placed from the edit's right edge, so it has to move after the edit has its
    // geometry.
    ui->btnOK->move(m_memberEdit->geometry().right() + 8, ui->btnOK->y());
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { BtnOkClick(); });

    m_model = new QStandardItemModel(this);
    ui->InfoGrid->setModel(m_model);
    TRowHeightDelegate::Install(ui->InfoGrid);

    // The attribute number given here is what AttrMap switches on to fill the cell, so a new
    // column needs a case there too. Text columns go left and figures go right.
    const auto add = [this](int attr, const QString &label, int width, bool text) {
        m_columns.AddColumn(attr, label, text ? taLeft : taRight, width, -1, csNormal);
    };
    add(10, Text("Account"), 80, true);
    add(21, Text("Account Name"), 100, true);
    add(5, Text("Cutloss Status"), 120, true);
    add(33, Text("Time"), 70, true);
    add(156, Text("Asset"), 80, false);
    add(13, Text("Member"), 80, true);
    add(505, Text("Member Name"), 100, true);
    InitialColHead();
    m_timer.start();
}

// Runs once from InitialUI and again on each font change, because both the caption font and the
// column widths follow the grid's data font. Running it again also puts the columns back to their
// computed widths.
void TRv7CutLossFrm::InitialColHead()
{
    QStringList labels;
    for (int i = 0; i < m_columns.getCount(); ++i)
        labels << m_columns.getColInfo(i)->showLabel;
    m_model->setHorizontalHeaderLabels(labels);
    for (int i = 0; i < m_columns.getCount(); ++i) {
        const Tcolinfo *c = m_columns.getColInfo(i);
        m_model->horizontalHeaderItem(i)->setTextAlignment(
            (c->alignment == taRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    QFont title(QStringLiteral("Courier"));
    // Rounded up to a whole point size: a 12 point data font gives 10, and a 10 point one gives
    // 8.33, hence 9.
    title.setPointSize(int(std::ceil(ui->InfoGrid->font().pointSizeF() * 5.0 / 6.0)));
    ui->InfoGrid->header()->setFont(title);
    // Each column as wide as its design, or as its caption where that is
    // wider: no caption is cut.
    const QFontMetrics metrics(title);
    for (int i = 0; i < m_columns.getCount(); ++i) {
        const Tcolinfo *c = m_columns.getColInfo(i);
        // The 12 extra pixels leave room around the caption. With a design width of 80, a caption
        // 75 pixels wide needs 87 and wins; one 60 wide needs 72, so 80 stays.
        ui->InfoGrid->setColumnWidth(i, std::max(c->width, metrics.horizontalAdvance(c->showLabel) + 12));
    }
}

void TRv7CutLossFrm::updateColor()
{
    // Refreshes the inherited colour fields first; the palettes below are built from them.
    InitializeColor();
    QPalette grid = ui->InfoGrid->palette();
    grid.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
    grid.setColor(QPalette::Text, platform::ToQColor(DataColor));
    grid.setColor(QPalette::Button, platform::ToQColor(TitleBackColor));
    grid.setColor(QPalette::ButtonText, platform::ToQColor(TitleFontColor));
    if (const TUserConfigMgr *config = TUserConfigMgr::GetInstance()) {
        const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
        // The selection colours are replaced as a pair, and only if the scheme has an entry for
        // the background. Otherwise the grid keeps the highlight colours it had.
        if (!config->GetStrValue(scheme, QStringLiteral("coSelectedBground")).isEmpty()) {
            grid.setColor(QPalette::Highlight,
                          platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedBground"))));
            grid.setColor(QPalette::HighlightedText,
                          platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coSelectedFground"))));
        }
    }
    ui->InfoGrid->setPalette(grid);
    for (QWidget *panel : {ui->pInput, ui->pInfo}) {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, platform::ToQColor(BackColor));
        p.setColor(QPalette::WindowText, platform::ToQColor(LabelFontColor));
        panel->setPalette(p);
        panel->setAutoFillBackground(true);
    }
}

void TRv7CutLossFrm::updateFont()
{
    InitializeFont();
    QTreeView *grid = ui->InfoGrid;
    // Must come before InitialColHead, which derives the title size from the grid's font.
    grid->setFont(Font);
    // The view keeps no title font of its own: the titles are Courier at
    // five sixths of the data font.
    InitialColHead();
    grid->header()->setMinimumHeight(GridRowHeight(grid->header()->font()));
    grid->doItemsLayout();
}

QPushButton *TRv7CutLossFrm::OkButton() const
{
    return ui->btnOK;
}

QTreeView *TRv7CutLossFrm::Grid() const
{
    return ui->InfoGrid;
}

// --- what the rows show

QString TRv7CutLossFrm::StateText(int state)
{
    switch (state) {
    case 2: return Text("Cutloss Failed");
    case 4: return Text("Suspend Failed");
    case 5: return Text("UnLock Failed");
    default: return QString();
    }
}

QString TRv7CutLossFrm::AttrMap(const TAccount &account, int attr) const
{
    switch (attr) {
    // With AcctType 0 the row shows the account's own id and name; with other types it shows the
    // user's id and full name. The row is still keyed by AcctId in both cases.
    case 10: return account.AcctType == 0 ? account.AcctId : account.UserId;
    case 21: return account.AcctType == 0 ? account.DisplayAcctName : UserName(account.UserId);
    case 5: return StateText(account.CutLossState());
    case 33: return account.CutLossTime();
    case 156: return platform::FormatFloat(QStringLiteral("#,##0.##"), account.CutLossValue());
    case 13: return account.UserId;
    case 505: return UserName(account.UserId);
    default: return QString();
    }
}

QString TRv7CutLossFrm::GetAllMember()
{
    QStringList members;
    const TUserProfileList *users = TUserProfileList::GetInstance();
    for (int i = 0; i < users->GetUserListCount(); ++i)
        if (const TUserProfile *p = users->GetUserProfileByIndex(i))
            if (!p->UserId.isEmpty() && p->UserId == p->MemberId)
                members << p->UserId;
    return members.join(u',');
}

bool TRv7CutLossFrm::IsDisplayAccount(const TAccount &account) const
{
    // The states accepted here are the ones StateText has words for. A state added to one needs
    // adding to the other, or its rows show an empty status.
    const int state = account.CutLossState();
    if (state != 2 && state != 4 && state != 5)
        return false;
    return m_allMembers || account.UserId == m_filter;
}

// --- "OK"

void TRv7CutLossFrm::BtnOkClick()
{
    // Done before the ids are added below, so the callback is in place when the model begins to
    // report on them.
    if (m_registered)
        ListenToAccounts();
    QString members = m_memberEdit->text();
    bool all = false;
    if (members.isEmpty()) {
        members = GetAllMember();
        all = true;
    }
    // Both parts are compared because the text alone can coincide: if M1 is the sole member, an
    // empty edit and a typed "M1" both give "M1", but only the first shows accounts of all users.
    if (members == m_filter && all == m_allMembers)
        return;
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // Old ids leave before new ones enter, so an id present in both sets is still in the list at
    // the end.
    for (const QString &id : Ids(m_filter))
        selection->RemoveListValue(MemberListKey, id);
    // Filter and flag change before the new ids go in, so a failure reported while they are being
    // added is already judged by the new choice.
    m_filter = members;
    m_allMembers = all;
    for (const QString &id : Ids(m_filter))
        selection->AddListValue(MemberListKey, id);
    DisplayAll();
}

// --- rows

void TRv7CutLossFrm::BeginBatch()
{
    // This is a plain switch, not a counter: a single EndBatch undoes any number of BeginBatch
    // calls. m_inUpdate therefore records whether a failure batch still needs painting held back.
    ui->InfoGrid->setUpdatesEnabled(false);
}

void TRv7CutLossFrm::EndBatch()
{
    ui->InfoGrid->setUpdatesEnabled(true);
}

void TRv7CutLossFrm::DisplayAll()
{
    BeginBatch();
    // Drops the hidden rows as well, so the grid restarts with just the accounts that fail now.
    // Since DisplayData inserts at the top, the account read last from the model ends up first.
    m_model->removeRows(0, m_model->rowCount());
    if (TAccountModel *accounts = TAccountModel::GetInstance())
        for (int i = 0; i < accounts->Accounts.Count(); ++i)
            if (const TAccount *account = accounts->Accounts.GetByIndex(i))
                if (IsDisplayAccount(*account))
                    DisplayData(*account);
    if (m_model->rowCount() > 0) {
        const QModelIndex first = m_model->index(0, 0);
        ui->InfoGrid->scrollTo(first);
        ui->InfoGrid->setCurrentIndex(first);
    }
    // A batch opened by a failure waits for its tick; this one is done.
    if (!m_inUpdate)
        EndBatch();
}

int TRv7CutLossFrm::RowOf(const QString &account) const
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->item(row, 0)->data(kAccountRole).toString() == account)
            return row;
    return -1;
}

// Updates the account's row, or creates it at the top if there is none. Each account thus has one
// row however often it is reported.
void TRv7CutLossFrm::DisplayData(const TAccount &account)
{
    int row = RowOf(account.AcctId);
    if (row < 0) {
        QList<QStandardItem *> items;
        for (int i = 0; i < m_columns.getCount(); ++i)
            items << new QStandardItem;
        items.front()->setData(account.AcctId, kAccountRole);
        m_model->insertRow(0, items);
        row = 0;
    }
    // The row may have been hidden by UpdateAccount when an earlier failure cleared.
    ui->InfoGrid->setRowHidden(row, QModelIndex(), false);
    for (int i = 0; i < m_columns.getCount(); ++i) {
        const Tcolinfo *c = m_columns.getColInfo(i);
        QStandardItem *cell = m_model->item(row, i);
        cell->setText(AttrMap(account, c->attr));
        cell->setTextAlignment((c->alignment == taRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

void TRv7CutLossFrm::UpdateAccount(void *data)
{
    const auto *account = static_cast<const TAccount *>(data);
    if (!account)
        return;
    // Just the first report since the last tick opens a batch. Ten reports within one interval
    // change the rows ten times but lead to one repaint.
    if (!m_inUpdate) {
        m_inUpdate = true;
        BeginBatch();
    }
    if (IsDisplayAccount(*account)) {
        DisplayData(*account);
        return;
    }
    // The account no longer qualifies, by state or by member. A row it already has is hidden, not
    // removed; with no row there is nothing to do.
    const int row = RowOf(account->AcctId);
    if (row >= 0)
        ui->InfoGrid->setRowHidden(row, QModelIndex(), true);
}

void TRv7CutLossFrm::RefreshTimer()
{
    // Ticks without a pending batch do nothing, so an idle view is not repainted every second.
    if (!m_inUpdate)
        return;
    m_inUpdate = false;
    EndBatch();
}

QStringList TRv7CutLossFrm::RowAccounts() const
{
    QStringList accounts;
    for (int row = 0; row < m_model->rowCount(); ++row)
        accounts << m_model->item(row, 0)->data(kAccountRole).toString();
    return accounts;
}

// An account without a row counts as hidden too; use RowAccounts to tell the two apart.
bool TRv7CutLossFrm::RowHidden(const QString &account) const
{
    const int row = RowOf(account);
    return row < 0 || ui->InfoGrid->isRowHidden(row, QModelIndex());
}

QString TRv7CutLossFrm::CellText(const QString &account, int column) const
{
    const int row = RowOf(account);
    return row < 0 || column < 0 || column >= m_model->columnCount() ? QString() : m_model->item(row, column)->text();
}

void Rv7RegisterCutLossView()
{
    auto prototype = std::make_unique<TRv7CutLossFrm>();
    // Read before the call, because std::move in the same argument list could empty the pointer
    // first.
    const std::uint8_t category = prototype->GetFrameCategory();
    TRv7MainControl::GetInstance()->RegisterFrame(category, std::move(prototype));
}
