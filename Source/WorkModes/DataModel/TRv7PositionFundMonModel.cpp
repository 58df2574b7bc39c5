/*
 * Decides which accounts and positions the risk monitors show and keeps the shared fund and
 * position lists in step with them. A Monitor call stores user and page in a record and publishes
 * the accounts of that page; later events add accounts, positions and users that fall within what
 * is shown. Client positions are listed by user, by symbol, by both and all together, so that a
 * page can be cut from the matching list. New accounts wait in a queue from which a timer
 * subscribes them in batches. Results go out through the model's own notifier.
 */
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAccountGroupLink.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"

#include <QDateTime>

namespace {

const QString kPositionDataUpdate = QStringLiteral("CID_POSITIONDATAUPDATE");
const QString kUserProfileBack = QStringLiteral("CID_USERPROFILEBACK");
const QString kUserStatisticMsg = QStringLiteral("CID_USERSTATISTICMSG");

std::unique_ptr<TRv7PositionFundMonModel> &instance()
{
    static std::unique_ptr<TRv7PositionFundMonModel> m;
    return m;
}

// Fractional days, the unit that AddNewAccount compares with kQuietStartDays: twelve hours are
// 0.5.
double NowInDays()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0;
}

// The one key format of the position lists: account "A1" and symbol "XY" give "A1_XY".
// PositionDataUpdate adds under this key and RowOf searches by it, so the two must agree.
QString PositionKey(const TPositionDataClass &position)
{
    return position.Account + u'_' + position.Symbol;
}

// The first and one-past-the-last row of a 1-based page of a list of n.
std::pair<int, int> PageRows(int page, int n)
{
    // Computed in 64 bits so that a large page number cannot overflow before it is clamped to n.
    // If the page size were 20, page 3 of 45 rows would give 40 and 45, and page 4 would give 45
    // and 45, an empty range. Callers rule out pages below 1 beforehand.
    const qint64 first = qint64(page - 1) * TRv7PositionFundMonModel::kPageSize;
    const qint64 end = qMin<qint64>(first + TRv7PositionFundMonModel::kPageSize, n);
    return {int(qMin<qint64>(first, n)), int(end)};
}

} // namespace

TRv7PositionFundMonModel *TRv7PositionFundMonModel::GetInstance()
{
    if (!instance())
        instance() = std::make_unique<TRv7PositionFundMonModel>();
    return instance().get();
}

void TRv7PositionFundMonModel::SetInstance(std::unique_ptr<TRv7PositionFundMonModel> model)
{
    // The former model is destroyed by this assignment, after the new one has registered itself;
    // its destructor removes registrations under its own address only. Passing null leaves no
    // model until GetInstance makes a default one.
    instance() = std::move(model);
}

int TRv7PositionFundMonModel::BatchSizeFromSetting(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    // Only unreadable text gives the default. A readable zero or negative number is kept, and
    // SubscribeTimer then takes no account from the queue.
    return ok ? n : kDefaultBatchSize;
}

// " A1, ,B2" gives "A1" and "B2". A text of nothing but commas and blanks gives an empty list,
// which callers treat as no accounts named, and so as a request for a page.
QStringList TRv7PositionFundMonModel::SplitAccounts(const QString &accounts)
{
    QStringList out;
    for (const QString &item : accounts.split(u',')) {
        const QString code = item.trimmed();
        if (!code.isEmpty())
            out << code;
    }
    return out;
}

TRv7PositionFundMonModel::TRv7PositionFundMonModel(Clock clock, TGlobalSelection *selection)
    : m_clock(clock ? std::move(clock) : Clock(NowInDays)),
      m_selection(selection ? selection : TGlobalSelection::GetInstance()), m_its(orderITS::GetInstance())
{
    // Taken before the callbacks are registered, because AddNewAccount measures the quiet start
    // from it.
    m_startTime = m_clock();
    m_batchSize = BatchSizeFromSetting(
        TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), QStringLiteral("BatchPositionCount")));
    m_batchTimer.setInterval(kBatchIntervalMs);
    // The timer is its own context object, so the connection ends with it and the captured this is
    // not called afterwards.
    QObject::connect(&m_batchTimer, &QTimer::timeout, &m_batchTimer, [this] { SubscribeTimer(); });

    // Each source may be absent; the model then works without its events. The pointers are kept so
    // that the destructor can tell whether the source is still the installed one.
    m_portfolios = TPortfolioList::GetInstance();
    if (m_portfolios)
        m_portfolios->RegisterChannelizedCallback(
            kPositionDataUpdate, [this](void *data, void *) { PositionDataUpdate(data); }, this);
    m_groups = TAccountGroupLink::GetInstance();
    if (m_groups)
        m_groups->Notifier().RegisterChannelizedCallback(
            TAccountGroupLink::NewAccountChannel,
            [this](void *data, void *) { AddNewAccount(static_cast<TAccount *>(data)); }, this);
    m_accounts = TAccountModel::GetInstance();
    if (m_accounts)
        m_accounts->RegisterCallback([this](void *data, void *) { AccountUpdate(data); }, this);
    if (m_its) {
        m_its->RegisterChannelizedCallback(
            kUserProfileBack, [this](void *data, void *) { AddNewUser(static_cast<TUserProfile *>(data)); }, this);
        m_its->RegisterChannelizedCallback(
            kUserStatisticMsg,
            [this](void *data, void *) { HandleUserStatisticMsg(static_cast<const TAttrObject *>(data)); }, this);
        m_its->OnCustomSort.Set(static_cast<const void *>(this),
                                [this](QObject *, const QByteArray &line) { HandleClientFundSort(line); });
    }
}

TRv7PositionFundMonModel::~TRv7PositionFundMonModel()
{
    m_batchTimer.stop();
    // A source replaced since is gone with its registrations.
    if (m_portfolios && m_portfolios == TPortfolioList::GetInstance())
        m_portfolios->RemoveChannelizedCallback(kPositionDataUpdate, this);
    if (m_groups && m_groups == TAccountGroupLink::GetInstance())
        m_groups->Notifier().RemoveChannelizedCallback(TAccountGroupLink::NewAccountChannel, this);
    if (m_accounts && m_accounts == TAccountModel::GetInstance())
        m_accounts->RemoveCallback(this);
    if (m_its) {
        m_its->RemoveChannelizedCallback(kUserProfileBack, this);
        m_its->RemoveChannelizedCallback(kUserStatisticMsg, this);
        m_its->OnCustomSort.Clear(static_cast<const void *>(this));
    }
}

// --- what the monitors call

void TRv7PositionFundMonModel::Monitor(const QString &user, const QString &accounts, const QString &symbol, int page,
                                       int kind, int level)
{
    // Kind and level choose the handler; a pair that matches none is ignored. The member monitors
    // use neither accounts, symbol nor page.
    if (kind == mkFund && level == mlClient)
        MonitorClientFund(user, accounts, page);
    else if (kind == mkFund && level == mlMember)
        MonitorMember(m_memberFund, user, kFundListKey);
    else if (kind == mkPosition && level == mlClient)
        MonitorClientPosition(user, accounts, symbol, page);
    else if (kind == mkPosition && level == mlMember)
        MonitorMember(m_memberPosition, user, kPositionListKey);
}

void TRv7PositionFundMonModel::Monitor(const QStringList &accounts, int kind, int level)
{
    if (kind == mkFund && level == mlClient)
        MonitorClientFundList(accounts);
}

void TRv7PositionFundMonModel::UnMonitor(const QString &user, const QString &accounts, const QString &, int,
                                         int kind, int level)
{
    // Symbol and page are not needed to stop: a client monitor stops as a whole or, when accounts
    // are named, only for those accounts.
    if (kind == mkFund && level == mlClient)
        UnMonitorClientFund(accounts);
    else if (kind == mkFund && level == mlMember)
        UnMonitorMember(m_memberFund, user, kFundListKey);
    else if (kind == mkPosition && level == mlClient)
        UnMonitorClientPosition(accounts);
    else if (kind == mkPosition && level == mlMember)
        UnMonitorMember(m_memberPosition, user, kPositionListKey);
}

int TRv7PositionFundMonModel::GetTotalPageCount(const QString &user, const QString &accounts, const QString &symbol,
                                                int kind, int level) const
{
    int rows = 0;
    // Member monitors have no pages, so their count is 0.
    if (level != mlClient) {
        rows = 0;
    } else if (!SplitAccounts(accounts).isEmpty()) {
        // Accounts named one by one count as a single page, however many there are.
        rows = 1;
    } else if (kind == mkFund) {
        const TElHashList<TAccount> *list = AccountList(user);
        rows = list ? list->Count() : 0;
    } else if (kind == mkPosition) {
        const TPositionList *list = PositionList(user, symbol);
        rows = list ? list->Count() : 0;
    }
    // Rounds up: if the page size were 20, 45 rows would give 2 + 1 = 3 pages, 40 rows 2, and no
    // rows 0.
    return rows / kPageSize + (rows % kPageSize > 0 ? 1 : 0);
}

bool TRv7PositionFundMonModel::IsMonitorAccount(const QString &account) const
{
    // Knows the accounts that AddMonitoredFund took in. A code that was only named in a Monitor
    // call goes straight to the shared list and is not found here.
    return m_monitoredFunds.GetItem(account) != nullptr;
}

bool TRv7PositionFundMonModel::IsMonitorPosition(const TPositionDataClass *position) const
{
    const TMonitorRecord &record = m_clientPosition;
    // Runs for each position message, so the tests that need no lookup come first, and most
    // positions are meant to drop out before a list is searched.
    if (!position || !record.IsOn() || record.Page <= 0)
        return false;
    if (!record.Symbol.isEmpty() && position->Symbol != record.Symbol)
        return false;
    const TPositionList *list = PositionList(record.UserId, record.Symbol);
    if (!list)
        return false;
    const int at = RowOf(*list, *position);
    const auto [first, end] = PageRows(record.Page, list->Count());
    // A position that is not in the record's list, for example one of another user, has a negative
    // row and is refused.
    return at >= 0 && at >= first && at < end;
}

// The line is checked whole before anything is sent, so one control character, a tab or line break
// included, stops the entire request. True means only that the line was handed to the client, not
// that a reply has come.
bool TRv7PositionFundMonModel::SortAcctListServer(const QString &line)
{
    for (const QChar c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            tolvLogMsg(QStringLiteral("Monitor sort request refused: it holds a control character (0x%1)")
                           .arg(c.unicode(), 2, 16, QLatin1Char('0')),
                       tolvLogError);
            return false;
        }
    }
    if (!m_its)
        return false;
    m_its->sendITSMessage(line, QString(), QString(), 0, QString());
    return true;
}

void TRv7PositionFundMonModel::RegisterChannelizedCallback(const QString &channel, TChangeNotifyEvent callback,
                                                           void *owner, const QObject *guard)
{
    m_notifier.RegisterChannelizedCallback(channel, std::move(callback), owner, guard);
}

void TRv7PositionFundMonModel::RemoveChannelizedCallback(const QString &channel, const void *owner)
{
    m_notifier.RemoveChannelizedCallback(channel, owner);
}

// --- starting and stopping monitors

void TRv7PositionFundMonModel::SetRecord(TMonitorRecord &record, const QString &user, int page)
{
    record.UserId = user;
    record.Page = page;
    // Raised only from 0, so that a record already on keeps its value when the user or page
    // changes.
    if (record.Active == 0)
        record.Active = 1;
}

// The table guards the shared list: an account already in it is not published again, and
// UnMonitorClientFund later walks the table to know what to withdraw.
void TRv7PositionFundMonModel::AddMonitoredFund(TAccount *account)
{
    if (!account || m_monitoredFunds.GetItem(account->AcctId))
        return;
    m_monitoredFunds.AddItem(account->AcctId, account);
    m_selection->AddListValue(kFundListKey, account->AcctId);
}

void TRv7PositionFundMonModel::AddMonitoredPosition(TPositionDataClass *position)
{
    // Keyed by account, not by position, since the shared list holds account codes: with "A1_XY"
    // and "A1_ZZ" on one page, only the first is added and A1 is published once.
    if (!position || m_monitoredPositions.GetItem(position->Account))
        return;
    m_monitoredPositions.AddItem(position->Account, position);
    m_selection->AddListValue(kPositionListKey, position->Account);
}

const TElHashList<TAccount> *TRv7PositionFundMonModel::AccountList(const QString &user) const
{
    if (!m_accounts)
        return nullptr;
    // An empty user stands for all users and gives the complete account list; otherwise the result
    // may be null, which callers check.
    return user.isEmpty() ? &m_accounts->Accounts.List() : m_accounts->GetUserAccountList(user);
}

const TRv7PositionFundMonModel::TPositionList *TRv7PositionFundMonModel::PositionList(const QString &user,
                                                                                      const QString &symbol) const
{
    // User and symbol each narrow the choice: user "U1" with symbol "XY" looks under "U1_XY", and
    // neither gives the full list. The narrowed lists come into being with their first position,
    // so null here means no rows yet.
    if (!user.isEmpty())
        return symbol.isEmpty() ? m_byUser.GetItem(user) : m_byUserSymbol.GetItem(user + u'_' + symbol);
    return symbol.isEmpty() ? &m_allPositions : m_bySymbol.GetItem(symbol);
}

void TRv7PositionFundMonModel::MonitorClientFund(const QString &user, const QString &accounts, int page)
{
    // Named accounts go to the shared list without touching the record, so the page shown before
    // stays in force.
    if (const QStringList codes = SplitAccounts(accounts); !codes.isEmpty()) {
        for (const QString &code : codes)
            m_selection->AddListValue(kFundListKey, code);
        return;
    }
    // Asked even when no page is given, so a call with page 0 serves to request the user's groups
    // alone.
    if (!user.isEmpty() && m_groups)
        m_groups->SubscribeGroups(user);
    if (page <= 0)
        return;
    // Recorded before the list is looked up: if the user has no accounts yet, AddNewAccount fills
    // the page from this record as they arrive.
    SetRecord(m_clientFund, user, page);
    const TElHashList<TAccount> *list = AccountList(user);
    if (!list)
        return;
    const auto [first, end] = PageRows(page, list->Count());
    for (int i = first; i < end; ++i)
        AddMonitoredFund(list->GetByIndex(i));
}

void TRv7PositionFundMonModel::MonitorClientFundList(const QStringList &accounts)
{
    // Switches the monitor on but leaves its page alone. With page 0, AddNewAccount adds nothing
    // by itself, and the funds shown are those named here.
    if (m_clientFund.Active == 0)
        m_clientFund.Active = 1;
    if (!m_accounts)
        return;
    for (const QString &code : accounts)
        if (!code.isEmpty())
            AddMonitoredFund(m_accounts->Accounts.GetItem(code));
}

void TRv7PositionFundMonModel::MonitorClientPosition(const QString &user, const QString &accounts,
                                                     const QString &symbol, int page)
{
    if (const QStringList codes = SplitAccounts(accounts); !codes.isEmpty()) {
        for (const QString &code : codes)
            m_selection->AddListValue(kPositionListKey, code);
        return;
    }
    if (!user.isEmpty() && m_groups)
        m_groups->SubscribeGroups(user);
    if (page <= 0)
        return;
    SetRecord(m_clientPosition, user, page);
    // Part of what IsMonitorPosition tests, so it is set with the user and page before any row is
    // added; positions that arrive later are then matched against the same list that is cut here.
    m_clientPosition.Symbol = symbol;
    const TPositionList *list = PositionList(user, symbol);
    if (!list)
        return;
    const auto [first, end] = PageRows(page, list->Count());
    for (int i = first; i < end; ++i)
        AddMonitoredPosition(list->GetByIndex(i));
}

QStringList TRv7PositionFundMonModel::AccountsOf(const TUserProfile &profile)
{
    QStringList out;
    for (const QString &a : {profile.SelfAccount, profile.SecondAccount})
        if (!a.isEmpty())
            out << a;
    return out;
}

QStringList TRv7PositionFundMonModel::MemberAccounts(const QString &user) const
{
    QStringList out;
    // An empty user gathers the accounts of the users AddNewUser has collected; a named user is
    // looked up in the profile list, and an unknown one gives no accounts.
    if (user.isEmpty()) {
        for (int i = 0; i < m_users.Count(); ++i)
            out << AccountsOf(*m_users.GetByIndex(i));
    } else if (TUserProfileList *list = TUserProfileList::GetInstance(); list && list->GetIsExistUserProfile(user)) {
        out << AccountsOf(*list->GetUserProfile(user));
    }
    return out;
}

void TRv7PositionFundMonModel::MonitorMember(TMonitorRecord &record, const QString &user, int listKey)
{
    // The record is what lets AddNewUser go on adding accounts of users that become known after
    // this call.
    record.UserId = user;
    record.Active = 1;
    for (const QString &account : MemberAccounts(user))
        m_selection->AddListValue(listKey, account);
}

void TRv7PositionFundMonModel::UnMonitorClientFund(const QString &accounts)
{
    // Naming accounts withdraws just those codes; the record stays on.
    if (const QStringList codes = SplitAccounts(accounts); !codes.isEmpty()) {
        for (const QString &code : codes)
            m_selection->RemoveListValue(kFundListKey, code);
        return;
    }
    m_clientFund.UserId.clear();
    m_clientFund.Page = 0;
    m_clientFund.Active = 0;
    // The table is the only note of what the page published, so it is cleared after the codes are
    // withdrawn. Codes named separately are not in it and stay in the shared list.
    for (int i = 0; i < m_monitoredFunds.Count(); ++i)
        m_selection->RemoveListValue(kFundListKey, m_monitoredFunds.GetByIndex(i)->AcctId);
    m_monitoredFunds.Clear();
}

void TRv7PositionFundMonModel::UnMonitorClientPosition(const QString &accounts)
{
    if (const QStringList codes = SplitAccounts(accounts); !codes.isEmpty()) {
        for (const QString &code : codes)
            m_selection->RemoveListValue(kPositionListKey, code);
        return;
    }
    // The record is switched off first, so a position message handled after this finds no page to
    // join.
    m_clientPosition.UserId.clear();
    m_clientPosition.Page = 0;
    m_clientPosition.Active = 0;
    for (int i = 0; i < m_monitoredPositions.Count(); ++i)
        m_selection->RemoveListValue(kPositionListKey, m_monitoredPositions.GetByIndex(i)->Account);
    m_monitoredPositions.Clear();
}

void TRv7PositionFundMonModel::UnMonitorMember(TMonitorRecord &record, const QString &user, int listKey)
{
    record.UserId.clear();
    record.Active = 0;
    // Worked out from the argument, as the record's user has just been cleared. It has to be the
    // user the monitor was started with, or other accounts are withdrawn.
    for (const QString &account : MemberAccounts(user))
        m_selection->RemoveListValue(listKey, account);
}

// --- inputs

TRv7PositionFundMonModel::TPositionList &TRv7PositionFundMonModel::Inner(TOwnedElHashList<TPositionList> &table,
                                                                         const QString &key)
{
    // The table owns the inner lists and makes each on first use, so adding a position needs no
    // preparation for a new user or symbol.
    if (TPositionList *held = table.GetItem(key))
        return *held;
    return *table.Add(key, std::make_unique<TPositionList>());
}

int TRv7PositionFundMonModel::RowOf(const TPositionList &list, const TPositionDataClass &position) const
{
    // The quick index holds rows of the full list only, so it must not answer for a narrowed one.
    // A miss there is no final answer: the position's texts may have been replaced by equal ones,
    // and the key still finds it.
    if (&list == &m_allPositions)
        if (const int row = m_allRows.Find(position); row >= 0)
            return row;
    return list.GetIndex(PositionKey(position));
}

// Runs for each position message. A position the index recognises needs no listing; another is
// listed if its account is a known client account. Both may then join the shown page, and the
// update is passed on in any case.
void TRv7PositionFundMonModel::PositionDataUpdate(void *data)
{
    auto *position = static_cast<TPositionDataClass *>(data);
    if (position) {
        if (m_allRows.Find(*position) >= 0) {
            // Listed under the key it names, so in every list it belongs to.
            // Its account matters only to the page that shows it: the few
            // positions on that page look it up, not every message of a
            // hundred thousand positions.
            if (IsMonitorPosition(position) && ClientAccount(position->Account))
                AddMonitoredPosition(position);
        } else if (const TAccount *account = ClientAccount(position->Account)) {
            // A key not seen with this position.
            const QString key = PositionKey(*position);
            // The key may be taken already. If it is held by this same object, its texts were
            // replaced and are noted anew, so the next message takes the short way; if another
            // object holds it, the lists keep that one.
            if (const TPositionDataClass *held = m_allPositions.GetItem(key)) {
                if (held == position)
                    m_allRows.Note(*position, m_allPositions.GetIndex(key));
            } else {
                m_allPositions.AddItem(key, position);
                // Appended; a position listed before under another key keeps
                // its first row.
                m_allRows.Note(*position, m_allPositions.Count() - 1);
                Inner(m_byUser, account->UserId).AddItem(key, position);
                Inner(m_bySymbol, position->Symbol).AddItem(key, position);
                Inner(m_byUserSymbol, account->UserId + u'_' + position->Symbol).AddItem(key, position);
                // Fired once for a new key, after the four lists hold the position, so a listener
                // that asks for page counts already has it included.
                m_notifier.FireChannelizedEvent(PositionDataAddChannel, position);
            }
            // Must follow the listing, because the test needs the position's row.
            if (IsMonitorPosition(position))
                AddMonitoredPosition(position);
        }
    }
    // Also reached for null data and for positions of accounts that are not client accounts, so
    // listeners have to check what they receive.
    m_notifier.FireChannelizedEvent(PositionUpdateChannel, data);
}

// Null for an unknown account and for any type other than 0. A position that arrives before its
// account is thus left out of the lists for now and tried again with its next message, as the
// index still does not find it.
const TAccount *TRv7PositionFundMonModel::ClientAccount(const QString &code) const
{
    const TAccount *account = m_accounts ? m_accounts->GetAccountInfo(code) : nullptr;
    return account && account->AcctType == 0 ? account : nullptr;
}

void TRv7PositionFundMonModel::AddNewAccount(TAccount *account)
{
    if (!account || account->AcctId.isEmpty())
        return;
    m_pending.AddItem(account->AcctId, account);
    // The new account may fall on the page now shown; its row comes from the same list
    // MonitorClientFund cut the page from.
    if (m_clientFund.IsOn() && m_clientFund.Page > 0) {
        if (const TElHashList<TAccount> *list = AccountList(m_clientFund.UserId)) {
            const int at = list->GetIndex(account->AcctId);
            const auto [first, end] = PageRows(m_clientFund.Page, list->Count());
            if (at >= first && at < end)
                AddMonitoredFund(account);
        }
    }
    if (m_pending.Count() > 0) {
        if (!m_batchTimer.isActive())
            m_batchTimer.start();
        // During the quiet start, accounts only gather for the timer. Later a new one triggers a
        // batch at once, taken from the head of the queue, so older entries still go first.
        if (m_clock() - m_startTime >= kQuietStartDays)
            SubscribeTimer();
    }
    m_notifier.FireChannelizedEvent(AccountAddChannel, account);
}

void TRv7PositionFundMonModel::SubscribeTimer()
{
    // The timer stops on the first tick that finds the queue empty, and AddNewAccount starts it
    // again. With a batch size of 100, 250 waiting accounts would go as 100, 100 and 50, and the
    // fourth tick would stop it.
    if (m_pending.Count() == 0) {
        m_batchTimer.stop();
        return;
    }
    const int n = qMin(qMax(m_batchSize, 0), m_pending.Count());
    for (int i = 0; i < n; ++i) {
        // Index 0 each time, because deleting the head brings the next account to the front. The
        // account leaves the queue even when there is no client to subscribe it.
        const QString code = m_pending.GetByIndex(0)->AcctId;
        m_pending.DeleteItem(code);
        if (m_its)
            m_its->SubscribeAccountPositionWithoutUpdate(code);
    }
}

void TRv7PositionFundMonModel::AccountUpdate(void *data)
{
    m_notifier.FireChannelizedEvent(FundUpdateChannel, data);
}

void TRv7PositionFundMonModel::AddNewUser(TUserProfile *profile)
{
    if (!profile)
        return;
    // One entry per user: the self account names it, or the second account when that is empty. A
    // user with neither is not collected, but the subscriptions below are still made.
    const QString key = profile->SelfAccount.isEmpty() ? profile->SecondAccount : profile->SelfAccount;
    // A key seen before keeps its first profile and its accounts are not published again.
    if (!key.isEmpty() && !m_users.GetItem(key)) {
        m_users.AddItem(key, profile);
        // A running member monitor takes in the new user if it watches all users or exactly this
        // one. This completes MonitorMember, which could publish only the users known at the time.
        const auto follows = [profile](const TMonitorRecord &record) {
            return record.IsOn() && (record.UserId.isEmpty() || record.UserId == profile->UserId);
        };
        if (follows(m_memberFund))
            for (const QString &account : AccountsOf(*profile))
                m_selection->AddListValue(kFundListKey, account);
        if (follows(m_memberPosition))
            for (const QString &account : AccountsOf(*profile))
                m_selection->AddListValue(kPositionListKey, account);
    }
    if (!m_its)
        return;
    // Statistics are requested only where user and member id are equal, sort messages for each
    // profile that reaches this point.
    if (profile->UserId == profile->MemberId)
        m_its->SubscribeMemberStatisticMsg(profile->UserId);
    m_its->SubscribeMemberSortMsg(profile->UserId);
}

void TRv7PositionFundMonModel::HandleUserStatisticMsg(const TAttrObject *record)
{
    if (!record)
        return;
    const QString user = record->getValue(0);
    TUserProfileList *list = TUserProfileList::GetInstance();
    // Statistics for a user without a profile are dropped, not kept until the profile arrives.
    if (user.isEmpty() || !list || !list->GetIsExistUserProfile(user))
        return;
    TUserProfile *profile = list->GetUserProfile(user);
    // The profile is updated before the event fires, and listeners receive the profile, not the
    // raw record.
    profile->SetMemberStatistic(*record);
    m_notifier.FireChannelizedEvent(MemberStatisticUpdateChannel, profile);
}

void TRv7PositionFundMonModel::HandleClientFundSort(const QByteArray &line)
{
    // Lines that ReadReply does not accept end here without an event.
    if (!m_sort.ReadReply(line))
        return;
    // Listeners get a pointer to the model's own m_sort, which the next reply is read into, so
    // they must take what they need during the call.
    m_notifier.FireChannelizedEvent(ClientFundSortChannel, &m_sort);
}
