#pragma once
// The account groups of every user the login may access and the accounts of
// every group, as the trading server lists them. The model first asks each
// accessible user's group list ("GROUP_" + user), then the account list of
// each group (topic = group id), trickling the group queries out in batches
// so that a login with many users does not flood the server; users a view
// asks for by name (SubscribeGroups) skip the queue. Every account learnt is
// entered into the installed account model; new user profiles and new
// normal accounts are announced on the model's own notifier ("CID_NEWUSER",
// "CID_NEWACCOUNT").
//
// In AE-Mode the main window makes the model at start (InstallAEModel);
// elsewhere the first GetInstance makes it. Main thread only.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Text/TOwnedElHashList.h"
#include "Source/WorkModes/TAccountGroupLink.h"
#include "Source/WorkModes/TGroupRecord.h"
#include "tolvlib/TElHashList.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class TUserProfile;
class orderITS;

// One group-account line of the trading server, as read: the command, the
// topic (the group id), then the tags 10 account, 13 user, 43 type, 21 name
// (bytes in code page 54936) and 5; other tags are skipped.
struct TGroupAccountLine {
    QByteArray Command;
    QString Topic;
    QString AcctId;
    QString UserId;
    // As received; decode with DisplayName.
    QByteArray Name;
    // Tag 43 as an integer; 0 when missing or not a number.
    int AcctType = 0;
    // Tag 5 as an integer; 2 when missing or not a number.
    int Field5 = 2;

    // The name as text (code page 54936).
    QString DisplayName() const;
    // A line is cut with the double-byte rule of the system code page, so
    // a name whose trail byte is 0x7C stays whole there.
    static TGroupAccountLine Parse(const QByteArray &line);
};

class TRv7QTXAccountModel : public TAccountGroupLink
{
public:
    // The current time in days (as the program's clock counts it).
    using Clock = std::function<double()>;

    static inline const QString NewUserChannel = QStringLiteral("CID_NEWUSER");
    // The flag of an accessible-user record whose group list was requested.
    static constexpr qint32 GroupsRequested = 0x4;
    static constexpr int kDefaultBatchGroupCount = 10;
    static constexpr int kBatchIntervalMs = 1000;
    // A batch goes out at once when the queue starts after this long without one.
    static constexpr double kQuietDays = 3.0 / 86400.0;

    // The installed model; without one a model over the installed
    // trading-server client is made, installed and kept for the run.
    static TRv7QTXAccountModel *GetInstance();
    // The installed model without making one; nullptr when none is.
    static TRv7QTXAccountModel *Installed();
    // Borrowed: the installer keeps the model alive while it is installed
    // (the previous model is not freed). Also installs it as the
    // account-group link of the work-mode models.
    static void SetInstance(TRv7QTXAccountModel *model);
    // The AE-Mode start: makes the model over the client, keeps it for the
    // run and installs it. A model kept by an earlier call is freed.
    static TRv7QTXAccountModel *InstallAEModel(orderITS *its);

    // Takes over the client's group events, listens to its returned user
    // profiles and asks the groups of every accessible user (those not asked
    // yet). The client is borrowed and may be null.
    explicit TRv7QTXAccountModel(orderITS *its, Clock clock = {});
    ~TRv7QTXAccountModel() override;
    TRv7QTXAccountModel(const TRv7QTXAccountModel &) = delete;
    TRv7QTXAccountModel &operator=(const TRv7QTXAccountModel &) = delete;

    // --- the account-group link
    TChangeNotifier &Notifier() override { return m_notifier; }
    // Asks the groups of the user and the accounts of all its groups at
    // once, bypassing the batches; a user the login may not access is
    // ignored.
    void SubscribeGroups(const QString &user) override;

    virtual void RegisterChannelizedCallback(const QString &channel, void *custom, TChangeNotifyEvent callback);
    virtual void RemoveChannelizedCallback(const QString &channel, const void *custom);

    // The client's handlers: a group image ("GROUP" topics) and a group
    // account line ("AGRP" topics).
    void processAccountGroups(QObject *sender, const QByteArray &line);
    void processGroupAccounts(QObject *sender, const QByteArray &line);
    // A profile returned by the trading server ("CID_USERPROFILEBACK").
    void AddNewUser(TUserProfile *profile);
    // One batch of queued group queries.
    void LoadTimer();
    // Asks the groups of every accessible user not asked yet.
    void SubscribeAllGropus();

    // --- state, for readers and tests
    // User id → that user's groups by group id.
    const TOwnedElHashList<TOwnedElHashList<TGroupRecord>> &UserGroups() const { return m_userGroups; }
    // The queue of groups whose accounts are still to be asked, in arrival order.
    const TElHashList<TGroupRecord> &PendingGroups() const { return m_pending; }
    int BatchGroupCount() const { return m_batchGroupCount; }
    bool BatchTimerActive() const { return m_batchTimer.isActive(); }
    // The batch timer, for a host (or a test) that sets its pace.
    QTimer &BatchTimer() { return m_batchTimer; }
    double LastBatchTime() const { return m_lastBatchTime; }

    // "BatchGroupCount" as set: an integer, else the default.
    static int BatchCountFromSetting(const QString &value);

private:
    TOwnedElHashList<TGroupRecord> &GroupsOf(const QString &user);
    TCustomRecord *AccessibleUser(const QString &user) const;
    void AskGroups(TCustomRecord &user);
    // Asks the group's accounts and marks it queried; false (logged, nothing
    // sent) for an id that cannot travel in a request line.
    bool AskAccounts(TGroupRecord &group);

    QPointer<orderITS> m_its;
    Clock m_clock;
    TChangeNotifier m_notifier;
    TOwnedElHashList<TOwnedElHashList<TGroupRecord>> m_userGroups;
    TElHashList<TCustomRecord> m_requestedUsers;
    TElHashList<TGroupRecord> m_pending;
    QTimer m_batchTimer;
    double m_lastBatchTime = 0;
    int m_batchGroupCount = kDefaultBatchGroupCount;
};
