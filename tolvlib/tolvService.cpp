#include "tolvlib/tolvService.h"

#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QDateTime>
#include <QTcpSocket>

tolvService::tolvService(QObject *owner)
    : QObject(owner)
{
}

tolvService::tolvService(QObject *owner, const QString &name)
    : QObject(owner)
{
    setName(name);
}

tolvService::~tolvService() = default;

void tolvService::setName(const QString &name)
{
    ServiceName = name;
    tolvLogMsg(QStringLiteral("Create Socket:") + name, tolvLogInfo);
    std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    if (!ini->SectionExists(name) || ini->ReadSection(name).isEmpty())
        throw tolvServiceError(QStringLiteral("Cannot find section ") + name + QStringLiteral(" in configuration file"));
    const QString host = ini->ReadString(name, QStringLiteral("host"));
    if (host.isEmpty())
        throw tolvServiceError(QStringLiteral("Cannot get host name of service ") + name);
    int port = 0;
    if (!platform::ParseDelphiInt(ini->ReadString(name, QStringLiteral("port")), port))
        throw tolvServiceError(QStringLiteral("Cannot get port number of service ") + name);
    const QString nodelay = ini->ReadString(name, QStringLiteral("nodelay"));
    Host = host;
    Port = port;
    NoDelay = !nodelay.isEmpty() && (nodelay.at(0) == u'Y' || nodelay.at(0) == u'y');
    DelayThreshold = ini->ReadInteger(name, QStringLiteral("delaythreshold"), 5000);
    MaxLineLength = ini->ReadInteger(name, QStringLiteral("maxlinelength"), int(tolvMsgReader::DefaultMaxLineLength));
}

QString tolvService::ConfigValue(const QString &section, const QString &key)
{
    return tolvIniFile()->ReadString(section, key);
}

QString tolvService::currtime()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss.zzz"));
}

std::unique_ptr<tolvMsgWriter> tolvService::CreateMessageWriter(QTcpSocket *socket)
{
    return std::make_unique<tolvMsgWriter>(socket);
}

std::unique_ptr<tolvMsgReader> tolvService::CreateMessageReader(QTcpSocket *socket)
{
    return std::make_unique<tolvMsgReader>(socket);
}

void tolvService::SetOnMessageDelay(const tolvMessageDelayEvent &event)
{
    m_onMessageDelay = event;
}

QByteArray tolvService::WireLine(const QByteArray &line)
{
    QByteArray data;
    data.reserve(line.size() + 2);
    data.append(line).append("\r\n", 2);
    return data;
}

bool tolvService::DropOverlong(tolvMsgReader &reader, QTcpSocket *socket)
{
    if (!reader.Overlong)
        return false;
    tolvLogMsg(QStringLiteral("Service %1: line longer than %2 bytes from %3, dropping the connection")
                   .arg(ServiceName)
                   .arg(reader.MaxLineLength)
                   .arg(RemoteText(socket)),
               tolvLogWarning);
    // Ready for the next connection.
    reader.clearbuffer();
    socket->abort();
    return true;
}

QString tolvService::LocalText(const QTcpSocket *socket)
{
    return socket->localAddress().toString() + u':' + QString::number(socket->localPort());
}

QString tolvService::RemoteText(const QTcpSocket *socket)
{
    return socket->peerAddress().toString() + u':' + QString::number(socket->peerPort());
}

void tolvService::ApplyNoDelay(QTcpSocket *socket)
{
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QVariant value = socket->socketOption(QAbstractSocket::LowDelayOption);
    if (!value.isValid() || value.toInt() == 0) {
        tolvLogMsg("Cannot set Socket TCP_NODELAY", tolvLogError);
        return;
    }
    tolvLogMsg("Set Socket option TCP_NODELAY", tolvLogInfo);
    tolvLogMsg(QStringLiteral("New TCP_NODELAY option is %1").arg(value.toInt()), tolvLogInfo);
}
