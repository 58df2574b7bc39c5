/*
 * Keeps the proxy settings as text and builds a QNetworkProxy from them on demand. SetHost and
 * SetUser raise the flags that SetPort and SetPassword wait for; no setter lowers them, and an
 * empty host or user leaves the earlier value in place.
 */
#include "tolvPlotvane/TChartProxySettings.h"

bool TChartProxySettings::SetHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    m_useProxy = true;
    m_host = host;
    return true;
}

bool TChartProxySettings::SetPort(const QString &port)
{
    if (!m_useProxy)
        return false;
    m_port = port;
    return true;
}

bool TChartProxySettings::SetUser(const QString &user)
{
    if (user.isEmpty())
        return false;
    m_useProxyAuth = true;
    m_user = user;
    return true;
}

bool TChartProxySettings::SetPassword(const QString &password)
{
    if (!m_useProxyAuth)
        return false;
    m_password = password;
    return true;
}

QNetworkProxy TChartProxySettings::Proxy() const
{
    bool ok = false;
    const int port = m_port.trimmed().toInt(&ok);
    // The port text is first checked here: "8080" passes, while "abc", "0" and "65536" give 0.
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, m_host, quint16(ok && port > 0 && port < 65536 ? port : 0));
    if (m_useProxyAuth) {
        proxy.setUser(m_user);
        proxy.setPassword(m_password);
    }
    return proxy;
}
