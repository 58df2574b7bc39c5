#include "tolvSecureServ/tolvSecureServer.h"

#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/SecureServerSide.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvlib/tolvLog.h"

#include <QPointer>
#include <QTcpSocket>

#include <utility>

tolvSecureClientData::~tolvSecureClientData()
{
    WipeBytes(SessionKey);
}

tolvSecureServer::tolvSecureServer(QObject *owner, const QString &sectionName)
    : tolvServiceServer(owner, sectionName)
{
    Initialize(sectionName);
}

tolvSecureServer::tolvSecureServer(QObject *owner, int port, bool nodelay)
    : tolvServiceServer(owner, port, nodelay)
{
    Initialize(QString());
}

void tolvSecureServer::Initialize(const QString &section)
{
    EncryptionOn = !section.isEmpty()
                   && ConfigValue(section, QStringLiteral("encryption")).compare(QStringLiteral("YES"), Qt::CaseInsensitive) == 0;
    if (!EncryptionOn)
        return;
    const QString pki = ConfigValue(section, QStringLiteral("pki"));
    auto part = [&](const char *key) {
        const QString text = ConfigValue(pki, QString::fromLatin1(key));
        return rsalayout::FromHex(text.isEmpty() ? QStringLiteral("0") : text);
    };
    m_key = RsaPrivateKey(part("n"), part("e"), part("p"), part("q"), part("dp"), part("dq"));
    if (!m_key.IsValid())
        tolvLogMsg(QStringLiteral("Service %1: the key of section %2 is not usable; keys cannot be exchanged").arg(section, pki),
                   tolvLogError);
}

void tolvSecureServer::SetKey(RsaPrivateKey key)
{
    m_key = std::move(key);
    EncryptionOn = true;
}

std::unique_ptr<tolvClientData> tolvSecureServer::CreateClientData()
{
    return std::make_unique<tolvSecureClientData>();
}

std::unique_ptr<tolvMsgWriter> tolvSecureServer::CreateMessageWriter(QTcpSocket *socket)
{
    auto writer = std::make_unique<tolvMsgWriter>(socket);
    writer->KeepNul = true;
    return writer;
}

std::unique_ptr<tolvMsgReader> tolvSecureServer::CreateMessageReader(QTcpSocket *socket)
{
    auto reader = std::make_unique<tolvBinaryMsgReader>(socket);
    reader->MaxFrameLength = MaxFrameLength;
    reader->MaxLineLength = MaxLineLength;
    return reader;
}

void tolvSecureServer::SendFrame(const QByteArray &frame, QTcpSocket *connection, tolvClientData &data)
{
    if (!data.Writer) {
        data.Writer = CreateMessageWriter(connection);
        // Queue limit and delay report are not applied to a secured link.
        data.Writer->DelayThreshold = 0;
    }
    data.Writer->SendMessage(frame, 0);
}

void tolvSecureServer::sendMessage(const QByteArray &line, QObject *connection)
{
    if (line.isEmpty())
        return;
    auto *data = dynamic_cast<tolvSecureClientData *>(ClientData(connection));
    if (!data || data->Closed)
        return;
    auto *socket = static_cast<QTcpSocket *>(connection);
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (line[0] == '\0') {
        SendFrame(line, socket, *data);
    } else if (data->Secured) {
        const QByteArray frame = PayloadFrame(data->SessionKey, line);
        if (!frame.isEmpty())
            SendFrame(frame, socket, *data);
    } else {
        SendFrame(WireLine(line), socket, *data);
    }
}

void tolvSecureServer::clientReadEvent(QObject * /*sender*/, QTcpSocket *connection)
{
    auto *data = dynamic_cast<tolvSecureClientData *>(ClientData(connection));
    if (!data)
        return;
    if (!data->Reader)
        data->Reader = CreateMessageReader(connection);
    auto *reader = static_cast<tolvBinaryMsgReader *>(data->Reader.get());
    QPointer<tolvSecureServer> self(this);
    bool canRead = true;
    for (;;) {
        const QByteArray message = reader->nextMessage(canRead);
        if (message.isEmpty())
            break;
        bool secured = false;
        QByteArray line = ProcessMessage(message, connection, *data, secured);
        if (!self || ClientData(connection) != data)
            return;
        if (line.isEmpty())
            continue;
        DeliverReceivedLine(line, secured, [&] { OnMessage(connection, line); });
        if (!self || ClientData(connection) != data)
            return;
    }
    if (reader->Refused != FrameCut::Nothing) {
        tolvLogMsg(QStringLiteral("Client %1: %2, dropping the connection")
                       .arg(RemoteText(connection), FrameRefusalText(reader->Refused, MaxFrameLength, MaxLineLength)),
                   tolvLogWarning);
        connection->abort();
    }
}

QByteArray tolvSecureServer::ProcessMessage(const QByteArray &message, QTcpSocket *connection,
                                            tolvSecureClientData &data, bool &secured)
{
    return ServeSecureMessage(
        m_key, EncryptionOn, data, message, RemoteText(connection),
        [&](const QByteArray &frame) { SendFrame(frame, connection, data); }, secured);
}
