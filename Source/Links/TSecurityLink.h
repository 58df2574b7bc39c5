#pragma once
// The security link: in this network mode the client reaches no server
// directly. A local agent library ("zelk_link_agent.dll") keeps an
// authenticated tunnel to the security server and forwards local ports to
// the real server addresses; every service socket then connects to
// 127.0.0.1 on the forwarded port. This object loads the agent (from the
// program's folder only), hands it the configured server, user, proxy and
// time-out, starts the link, sets up forwardings and watches the link on a
// timer: when it is lost the user is told why and may reconnect.
//
// A missing library or entry point leaves the object usable: the missing
// calls are skipped and the status counts as "disconnected".
#include "platform/OutsideLibrary.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class TSecurityLink : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *DefaultLibrary = "zelk_link_agent.dll";

    // Link status values of the agent.
    enum Status { Connected = 1, Disconnected = 0, TcpError = -1, BadLogin = -2, TimedOut = -3 };

    // The process-wide link, made on first use with the default library.
    static TSecurityLink *GetInstance();

    explicit TSecurityLink(const QString &libraryName, QObject *parent = nullptr);
    ~TSecurityLink() override;

    void LoadDravexDLL(const QString &libraryName);
    bool IsLoaded() const { return m_library.IsLoaded(); }

    // Reads the settings from that section of the user configuration.
    void initialSetting(const QString &section);
    // The same from the section's name=value lines. No lines: logged,
    // nothing changes.
    void initialSetting(const QString &section, const QStringList &sectionLines);

    // Starts the link; always true (a failure shows up in the status check).
    bool Connect();
    // Forwards local port to host:port (the local port is the remote one).
    bool forwardMapping(const QString &host, const QString &port);
    bool Disconnect();
    // The timer's tick: asks the agent for its status and, when the link is
    // down, says why and offers to relink.
    void HandleCheckStatus();

    // The user's message for a status, lines joined by CR LF (empty outside
    // the known statuses).
    static QString StatusMessage(int status);

    QString Host;
    QString Port;
    QString UserName;
    QString Password;
    QString TimeOut;
    QString ProxyIp;
    QString ProxyPort;
    QString ProxyProtocol;
    QString ProxyUserName;
    QString ProxyPassword;
    int ShellMode = 0;
    int CheckStatusInterval = 1000;
    bool IsUseProxy = false;

    QTimer *StatusTimer() const { return m_statusTimer; }

private:
    using TextFn = int (*)(const char *);
    using ProxyFn = int (*)(const char *, const char *);
    using StatusFn = int (*)();
    using LinkFn = int (*)(int, int);
    using PlainFn = int (*)();

    int AgentStatus() const;

    platform::OutsideLibrary m_library;
    TextFn m_initialize = nullptr;
    TextFn m_setServer = nullptr;
    TextFn m_setUserName = nullptr;
    TextFn m_setPassword = nullptr;
    TextFn m_portForward = nullptr;
    ProxyFn m_setProxy = nullptr;
    TextFn m_setProxyUserName = nullptr;
    TextFn m_setProxyPassword = nullptr;
    StatusFn m_getStatus = nullptr;
    LinkFn m_link = nullptr;
    LinkFn m_relink = nullptr;
    PlainFn m_exit = nullptr;
    PlainFn m_reset = nullptr;
    QTimer *m_statusTimer = nullptr; // child
};
