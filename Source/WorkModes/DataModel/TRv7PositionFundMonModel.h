#pragma once
// The one model behind the AE-Mode risk monitors (client and member fund
// and position monitors). A monitor says what it shows (kind, level, user,
// accounts, symbol, page) and the model turns that into references on the
// shared account lists 4006 (funds) and 4007 (positions) that drive the
// account and position subscriptions; it indexes every client position it
// sees so that a monitor can page through them 20 rows at a time, loads
// the positions of newly announced accounts in timed batches, and relays
// account, position, server-sort and member-statistics events on its own
// channels.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Text/TOwnedElHashList.h"
#include "Source/WorkModes/DataModel/TMonitorRecord.h"
#include "Source/WorkModes/DataModel/TPositionPlaceIndex.h"
#include "Source/WorkModes/DataModel/TSortRecord.h"
#include "tolvlib/TElHashList.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class TAccountGroupLink;
class TAccountModel;
class TAttrObject;
class TGlobalSelection;
class TPortfolioList;
class orderITS;

class TRv7PositionFundMonModel
{
public:
    // The current time in days (as the program's clock counts it).
    using Clock = std::function<double()>;
    using TPositionList = TElHashList<TPositionDataClass>;

    enum : int { mkFund = 0, mkPosition = 1 };
    enum : int { mlClient = 0, mlMember = 1 };
    static constexpr int kFundListKey = 4006;
    static constexpr int kPositionListKey = 4007;
    static constexpr int kPageSize = 20;
    static constexpr int kDefaultBatchSize = 500;
    static constexpr int kBatchIntervalMs = 1000;
    // About three seconds: accounts announced after this long since the
    // model's creation are loaded at once instead of on the next tick.
    static constexpr double kQuietStartDays = 3.4722e-05;

    static inline const QString FundUpdateChannel = QStringLiteral("CID_FUNDUPDATE");
    static inline const QString AccountAddChannel = QStringLiteral("CID_ACCOUNTADD");
    static inline const QString PositionDataAddChannel = QStringLiteral("CID_POSITIONDATAADD");
    static inline const QString PositionUpdateChannel = QStringLiteral("CID_POSITIONUPDATE");
    static inline const QString ClientFundSortChannel = QStringLiteral("CID_CLIENTFUNDSORT");
    static inline const QString MemberStatisticUpdateChannel = QStringLiteral("CID_MEMBERSTATISTICUPDATE");

    // The installed model; a plain one is made on first use when none is.
    static TRv7PositionFundMonModel *GetInstance();
    static void SetInstance(std::unique_ptr<TRv7PositionFundMonModel> model);

    // Registers with the installed portfolio list, account-group model,
    // account model and trading-server client (those that exist).
    explicit TRv7PositionFundMonModel(Clock clock = {}, TGlobalSelection *selection = nullptr);
    ~TRv7PositionFundMonModel();
    TRv7PositionFundMonModel(const TRv7PositionFundMonModel &) = delete;
    TRv7PositionFundMonModel &operator=(const TRv7PositionFundMonModel &) = delete;

    // Accounts: empty, one code or several separated by "," (trimmed, empty
    // items skipped). Other kinds or levels do nothing.
    void Monitor(const QString &user, const QString &accounts, const QString &symbol, int page, int kind, int level);
    // Client fund only: exactly these accounts.
    void Monitor(const QStringList &accounts, int kind, int level);
    void UnMonitor(const QString &user, const QString &accounts, const QString &symbol, int page, int kind,
                   int level);
    int GetTotalPageCount(const QString &user, const QString &accounts, const QString &symbol, int kind,
                          int level) const;
    bool IsMonitorAccount(const QString &account) const;
    bool IsMonitorPosition(const TPositionDataClass *position) const;
    // A monitor's sort request to the trading server. A line holding a
    // control character (CR or LF would end it early and start another
    // command) is refused with an error log; answers whether it was sent.
    bool SortAcctListServer(const QString &line);

    void RegisterChannelizedCallback(const QString &channel, TChangeNotifyEvent callback, void *owner,
                                     const QObject *guard = nullptr);
    void RemoveChannelizedCallback(const QString &channel, const void *owner);

    // --- inputs (public for their sources and for tests)
    void PositionDataUpdate(void *data);
    void AddNewAccount(TAccount *account);
    void AccountUpdate(void *data);
    void AddNewUser(TUserProfile *profile);
    void HandleUserStatisticMsg(const TAttrObject *record);
    void HandleClientFundSort(const QByteArray &line);
    // One batch tick: loads the next batch of pending accounts, or stops the
    // timer when none is pending.
    void SubscribeTimer();

    // --- state, for monitors and tests
    const TMonitorRecord &ClientFund() const { return m_clientFund; }
    const TMonitorRecord &ClientPosition() const { return m_clientPosition; }
    const TMonitorRecord &MemberFund() const { return m_memberFund; }
    const TMonitorRecord &MemberPosition() const { return m_memberPosition; }
    const TSortRecord &SortResult() const { return m_sort; }
    int BatchSize() const { return m_batchSize; }
    bool BatchTimerActive() const { return m_batchTimer.isActive(); }
    int PendingCount() const { return m_pending.Count(); }
    const TPositionList &AllPositions() const { return m_allPositions; }
    const TPositionList *PositionsByUser(const QString &user) const { return m_byUser.GetItem(user); }
    const TPositionList *PositionsBySymbol(const QString &symbol) const { return m_bySymbol.GetItem(symbol); }
    const TPositionList *PositionsByUserSymbol(const QString &user, const QString &symbol) const
    {
        return m_byUserSymbol.GetItem(user + u'_' + symbol);
    }

    // "BatchPositionCount" as read: the default for text that is not a
    // number.
    static int BatchSizeFromSetting(const QString &value);
    // The comma list of accounts, trimmed, without empty items.
    static QStringList SplitAccounts(const QString &accounts);

private:
    void MonitorClientFund(const QString &user, const QString &accounts, int page);
    void MonitorClientFundList(const QStringList &accounts);
    void MonitorClientPosition(const QString &user, const QString &accounts, const QString &symbol, int page);
    void MonitorMember(TMonitorRecord &record, const QString &user, int listKey);
    void UnMonitorClientFund(const QString &accounts);
    void UnMonitorClientPosition(const QString &accounts);
    void UnMonitorMember(TMonitorRecord &record, const QString &user, int listKey);

    // The account model's accounts of the user (all accounts for none).
    const TElHashList<TAccount> *AccountList(const QString &user) const;
    // The account model's account of the code when it is a client account
    // (type 0), whose positions the monitors list; nullptr otherwise.
    const TAccount *ClientAccount(const QString &code) const;
    // The indexed positions a position monitor shows (nullptr: none).
    const TPositionList *PositionList(const QString &user, const QString &symbol) const;
    void AddMonitoredFund(TAccount *account);
    void AddMonitoredPosition(TPositionDataClass *position);
    static void SetRecord(TMonitorRecord &record, const QString &user, int page);
    // The member accounts of the user's profile (every profile for none).
    QStringList MemberAccounts(const QString &user) const;
    static QStringList AccountsOf(const TUserProfile &profile);
    TPositionList &Inner(TOwnedElHashList<TPositionList> &table, const QString &key);
    // The position's row in the list by its key (-1 when the key is not
    // held), through the rows of m_allPositions where that list is meant.
    int RowOf(const TPositionList &list, const TPositionDataClass &position) const;

    Clock m_clock;
    TGlobalSelection *m_selection;
    TPortfolioList *m_portfolios = nullptr;
    TAccountGroupLink *m_groups = nullptr;
    TAccountModel *m_accounts = nullptr;
    QPointer<orderITS> m_its;

    TChangeNotifier m_notifier;
    TElHashList<TAccount> m_monitoredFunds;
    TElHashList<TPositionDataClass> m_monitoredPositions;
    TPositionList m_allPositions;
    // The rows of m_allPositions by position, for the messages of positions
    // listed already.
    TPositionPlaceIndex m_allRows;
    TOwnedElHashList<TPositionList> m_bySymbol;
    TOwnedElHashList<TPositionList> m_byUser;
    TOwnedElHashList<TPositionList> m_byUserSymbol;
    TElHashList<TAccount> m_pending;
    QTimer m_batchTimer;
    double m_startTime = 0;
    TMonitorRecord m_clientFund;
    TMonitorRecord m_clientPosition;
    TMonitorRecord m_memberFund;
    TMonitorRecord m_memberPosition;
    TElHashList<TUserProfile> m_users;
    int m_batchSize = kDefaultBatchSize;
    TSortRecord m_sort;
};
