#pragma once
// The start-up context: everything between the program's start and its main
// window. It runs the login phase (the login window, or the password change
// when the password has expired), remembers the user id when asked to,
// registers the order-management server instances and their service sockets
// with the connection manager by work mode, and waits until every instance
// that must announce its services on the central data server has done so.
//
// Registration by work mode, after the login:
//   - old settings (no region list) or "SupportZonedex": one instance (the
//     session's, else "DefaultTOLVID") with the sockets of the configured
//     sections: ORD, ORDDDS, ACCTDDS, MARGIN in DB-Mode; PRCDDS, ORDDEPDDS
//     and ITS in i-Mode and AE-Mode;
//   - otherwise i-Mode and AE-Mode: the same three sockets;
//   - otherwise (DB-Mode): the sockets each instance announces on the central
//     data server under "TOLVID_" + instance id, one "service=host:port"
//     value per attribute from 200 up.
// With "InstanceLogin" on, the session server names the user's instance
// while the login is still running; the announcements are then awaited
// before the login is repeated against that instance.
//
// The wait for announcements is bounded ("CLIENT APP" "InstanceWaitTimeout",
// seconds, 30 by default): instances still silent then are named in the log
// and in a warning, and the start goes on without them.
//
// Main thread only: the waits run the event loop, so socket events and the
// announcement callbacks run inside FormCreate.
#include "Source/App/TLoginPhase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

class tolvNestedWait;
class TServerInstance;
class TsubItem;
class TsubMgr;
class tolvServiceClient;

// A service section the start-up cannot use; it ends the start-up.
class TStartUpError : public std::runtime_error
{
public:
    explicit TStartUpError(const QString &text) : std::runtime_error(text.toStdString()), Text(text) {}
    QString Text;
};

class TAppContext : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxLoginTries = 5;
    static constexpr int DefaultInstanceWaitSeconds = 30;
    // Pause before a lost central connection is dialled again after the login.
    static constexpr int CentralRetryMs = 1000;

    // Makes the login phase (the login window) with the allowed attempts;
    // the session model it makes may be parented to the context.
    using LoginPhaseFactory = std::function<std::unique_ptr<TLoginPhase>(int maxTries, QObject *context)>;
    // Shows the password change for an expired password; true when the user
    // is then logged in with the new password.
    using PasswordChange = std::function<bool()>;
    // Applies the user's colour scheme once logged in.
    using ColorUpdate = std::function<void()>;

    explicit TAppContext(LoginPhaseFactory loginPhase, QObject *parent = nullptr);
    ~TAppContext() override;

    // The log-in phase. True when logged in and the program goes on; false
    // when it must end (Terminated). Throws TStartUpError for an unusable
    // service section.
    bool FormCreate();

    void InitTOLVInstance(bool oldSettings);
    void processInstanceLogin();
    void ServerOnConnect(QObject *sender, bool connected);
    void HandleResponseTOLVInstance(TsubItem *sender);
    // Runs the event loop until no instance is pending, the start-up is
    // abandoned or timeoutMs has passed; true when none is pending.
    bool WaitForInstances(int timeoutMs);

    // The host, port, server name and no-delay flag of a service section;
    // in network mode "S" the address is forwarded through the security
    // link and the host becomes the local end. Throws TStartUpError.
    static void getHostFromSection(const QString &section, QString &host, int &port, QString &serverName,
                                   bool &noDelay);
    // "service = host : port"; false (nothing set) when it does not parse.
    static bool analyseHostString(const QString &value, QString &service, QString &host, int &port);
    // The text after "TOLVID_", or the whole symbol without it.
    static QString getTOLVIDFromSymbol(const QString &symbol);
    // True when the whole text is a decimal number.
    static bool getIntFromString(const QString &text, int &value);

    PasswordChange OnPasswordChange;
    ColorUpdate OnColorUpdate;

    bool LoggedIn = false;
    // The start-up was abandoned: the program ends without a main window.
    bool Terminated = false;
    // Set when the wait ended with instances still silent.
    bool WaitTimedOut = false;
    int InstanceWaitMs = DefaultInstanceWaitSeconds * 1000;

    std::unique_ptr<tolvServiceClient> CentralClient;
    std::unique_ptr<TsubMgr> CentralSubMgr;
    // The last announcement item subscribed (owned by CentralSubMgr).
    TsubItem *InstanceItem = nullptr;
    // "TOLVID_" + id of the instances not announced yet.
    QStringList PendingInstances;
    // The login phase while it runs.
    TLoginPhase *LoginForm = nullptr;

private:
    void StartCentral(bool autoReconnect);
    void SubscribeInstance(const QString &instanceId);
    void AddSocketFromSection(TServerInstance *instance, const QString &name, const QString &section, bool attach);
    void RemovePending(const QString &key);
    void Abandon();

    LoginPhaseFactory m_loginPhase;
    tolvNestedWait *m_waitLoop = nullptr; // while WaitForInstances runs
    bool m_instanceLoginSent = false;
};
