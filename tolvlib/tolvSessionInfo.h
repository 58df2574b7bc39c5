#pragma once
// Session-manager (SSM) client objects for the server programs of the
// family: one tolvSessionInfo per client session that logs in or has its
// session verified, and keeps the manager's answer. The objects made from a
// client's session line or by a login over the shared link are kept in a
// process-wide registry, which a timer re-verifies every few minutes (see
// setTolvSessionTimer).
//
// The shared link is the line client of the configuration section
// "TOLV_SSM", made on first need; a login may use a link of its own instead.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <map>
#include <memory>

class tolvServiceClient;

// Minutes between the periodic verifications, read when the verification
// timer is made (by the first session object). 0, the start value, means no
// periodic verification.
void setTolvSessionTimer(int minutes);

class tolvSessionInfo
{
public:
    using TSessionUpdateEvent = std::function<void(tolvSessionInfo &aSession)>;

    // Verifies a client's session: sessionLine is the line the client sent,
    // starting with its command word ("session|0|<id>|13|<user>|...").
    explicit tolvSessionInfo(const QByteArray &sessionLine);
    // Logs in over the link of the configuration section (the shared link
    // when section is empty or "TOLV_SSM"). extra goes out as attribute 157.
    tolvSessionInfo(const QString &user, const QString &password, const QString &section, const QString &extra);
    // Logs in over a link of its own to host and port.
    tolvSessionInfo(const QString &user, const QString &password, const QString &host, int port,
                    const QString &extra);
    ~tolvSessionInfo();
    tolvSessionInfo(const tolvSessionInfo &) = delete;
    tolvSessionInfo &operator=(const tolvSessionInfo &) = delete;

    QString SessionId; // attribute 0
    QString User;      // attribute 13
    // Attributes 200, 201, ... of the last verified answer.
    QStringList Entitlements;
    // 1 verified, 0 not (yet), -1 link failure.
    int Verified = 0;
    // Attribute 39 of the answer; -1 on link failure.
    int ErrorCode = 0;
    QString Message;
    // Raised after every answer and on link failure. The handler may destroy
    // this object.
    TSessionUpdateEvent OnUpdate;

    tolvServiceClient *OwnLink() const { return m_ownLink.get(); }
    // The object's own link, else the shared one.
    tolvServiceClient *ssmService() const;
    QByteArray verifyString() const;
    bool entitled(const QString &name) const;

    void processResponse(tolvServiceClient *sender, const QByteArray &line);
    // The answer's attributes by id (the command word as attribute 9).
    using Attributes = std::map<int, QString>;
    void processResponseContent(const Attributes &attrs);
    void processConnect(tolvServiceClient *sender, bool connected);
    void processConnectError();
    void timerHandle();

    // The registry: the object filed under a session id or user, and the
    // number of entries.
    static tolvSessionInfo *Find(const QString &key);
    static int RegisteredCount();
    // The shared link (none before the first session object).
    static tolvServiceClient *SharedLink();
    // Frees the shared link, the default object and the timer; the library
    // does this when the application ends. Registered objects stay with
    // their owners.
    static void Shutdown();

private:
    struct DefaultTag {};
    explicit tolvSessionInfo(DefaultTag);
    // The registry's default object and timer, and the shared link when
    // asked for (throws tolvServiceError when its section is unusable).
    static void EnsureProcessState(bool sharedLink);
    static tolvSessionInfo &DefaultObject();
    void MakeOwnLink(std::unique_ptr<tolvServiceClient> link);
    void SendLogin(const QString &user, const QString &password, const QString &extra);
    void Send(const QByteArray &line);

    std::unique_ptr<tolvServiceClient> m_ownLink;
};

// A worker thread of lower priority that frees itself when it ends; its run
// only reports its start and end in the log.
class sessionThread : public QThread
{
public:
    sessionThread();
    // Starts the thread at lower priority.
    void Start();

protected:
    void run() override;
};
