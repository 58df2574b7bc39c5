/*
 * Reduces the proxy variable to a bare address; the output is written only on success.
 */
#include "platform/SystemProxy.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

bool SystemHttpProxy(QString &proxyText)
{
    QByteArray value = qgetenv("http_proxy");
    if (value.isEmpty())
        value = qgetenv("HTTP_PROXY");
    QString text = QString::fromLocal8Bit(value).trimmed();
    if (text.isEmpty())
        return false;
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        text = text.mid(scheme + 3);
    // The last "@" is taken, so "user:p@ss@proxy:8080" still gives "proxy:8080".
    const qsizetype at = text.lastIndexOf(u'@'); // credentials never reach the log
    if (at >= 0)
        text = text.mid(at + 1);
    // This must follow the scheme cut, whose "//" would otherwise match first.
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0)
        text = text.left(slash);
    if (text.isEmpty())
        return false;
    proxyText = text;
    return true;
}

} // namespace platform
