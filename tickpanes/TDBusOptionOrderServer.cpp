#include "tickpanes/TDBusOptionOrderServer.h"

#include "tolvlib/tolvLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QRegularExpression>

namespace {

// A well-known bus name: dot-separated elements of letters, digits, "_"
// and "-", not starting with a digit, at least two, at most 255 characters.
bool IsBusName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    return name.size() <= 255 && re.match(name).hasMatch();
}

} // namespace

std::unique_ptr<TOptionOrderServer> TDBusOptionOrderServer::Connect(const QString &serviceName)
{
    if (!IsBusName(serviceName)) {
        tolvLogMsg(QStringLiteral("Option order server: \"%1\" is no D-Bus name").arg(serviceName), tolvLogWarning);
        return nullptr;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return nullptr;
    if (!bus.interface()->isServiceRegistered(serviceName).value())
        return nullptr;
    return std::unique_ptr<TOptionOrderServer>(new TDBusOptionOrderServer(serviceName));
}

bool TDBusOptionOrderServer::selectOrder(const QString &symbol, double &value, int &quantity)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, ObjectPath(), QString(), QStringLiteral("selectOrder"));
    call << symbol << value << qint32(quantity);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        tolvLogMsg(QStringLiteral("Option order server \"%1\": %2").arg(m_service, reply.errorMessage()),
                   tolvLogWarning);
        return false;
    }
    return reply.type() == QDBusMessage::ReplyMessage;
}
