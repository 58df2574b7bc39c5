#pragma once
// The proxy the history download goes through: a port counts only after a
// host, a password only after a user, as the chart's settings hand them
// over one by one.
#include <QNetworkProxy>
#include <QString>

class TChartProxySettings
{
public:
    // Each returns whether the value was taken (and the proxy changed).
    bool SetHost(const QString &host);
    bool SetPort(const QString &port);
    bool SetUser(const QString &user);
    bool SetPassword(const QString &password);

    bool UseProxy() const { return m_useProxy; }
    bool UseProxyAuth() const { return m_useProxyAuth; }
    const QString &Host() const { return m_host; }
    const QString &Port() const { return m_port; }
    const QString &User() const { return m_user; }
    const QString &Password() const { return m_password; }

    // The HTTP proxy of these settings (a port that is no port number reads as 0).
    QNetworkProxy Proxy() const;

private:
    bool m_useProxy = false;
    bool m_useProxyAuth = false;
    QString m_host, m_port, m_user, m_password;
};
