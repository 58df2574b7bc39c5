#include "tolvSecureServ/tolvSecureServer.h"

#include "tolvSecureServ/MsgCipher.h"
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

void tolvSecureServer::clientReadEvent(QObject *sender, QTcpSocket *connection)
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

namespace {

// Bytes of the encrypted form of an 8-byte key ("111" and 64 bits, in
// blocks of bits - 1 bits, each written as bits bits), twice over.
qsizetype KeyOfferLimit(int bits)
{
    if (bits < 3)
        return 0;
    const qsizetype blocks = (67 + bits - 2) / (bits - 1);
    return 2 * ((blocks * bits + 7) / 8);
}

} // namespace

QByteArray tolvSecureServer::ProcessMessage(const QByteArray &message, QTcpSocket *connection,
                                            tolvSecureClientData &data, bool &secured)
{
    if (message[0] != '\0')
        return message; // a plain text line
    const TTOLVBinaryFieldMsg msg(message);
    if (msg.Invalid || !EncryptionOn)
        return {};
    switch (msg.getOpCode()) {
    case SecureOp::KeyRequest: {
        if (!m_key.IsValid()) {
            tolvLogMsg("Key request cannot be answered: no usable key", tolvLogError);
            return {};
        }
        TTOLVBinaryFieldMsg answer(SecureOp::PublicKey);
        answer.setAttribute(SecureField::Modulus, m_key.Modulus());
        answer.setAttribute(SecureField::Exponent, m_key.Exponent());
        SendFrame(answer.AsString(), connection, data);
        return {};
    }
    case SecureOp::KeyOffer: {
        const QByteArray cipher = msg.getAttribute(SecureField::EncryptedKey);
        // An 8-byte key takes a block or two; a longer offer could only keep
        // the main thread decrypting, so it is not decrypted at all.
        QByteArray key = cipher.size() <= KeyOfferLimit(m_key.Bits()) ? m_key.Decrypt(cipher) : QByteArray();
        if (key.size() != 8) {
            // Not a DES key: acknowledging it would leave the line unreadable.
            tolvLogMsg(QStringLiteral("Client %1: key offer not usable, not accepted").arg(RemoteText(connection)),
                       tolvLogWarning);
            WipeBytes(key);
            return {};
        }
        WipeBytes(data.SessionKey);
        data.SessionKey = std::move(key);
        data.CipherName = QString::fromLatin1(msg.getAttribute(SecureField::CipherName));
        data.Secured = true;
        SendFrame(TTOLVBinaryFieldMsg(SecureOp::KeyAccepted).AsString(), connection, data);
        return {};
    }
    case SecureOp::SecurityOff:
        tolvLogMsg(QStringLiteral("Client %1 switched its line to clear text").arg(RemoteText(connection)), tolvLogInfo);
        data.Secured = false;
        WipeBytes(data.SessionKey);
        data.CipherName.clear();
        SendFrame(message, connection, data);
        return {};
    case SecureOp::StatusQuery: {
        // The status only: the session key never goes back on the wire.
        TTOLVBinaryFieldMsg answer(SecureOp::StatusQuery);
        answer.setAttribute(SecureField::Secured, QByteArray(1, data.Secured ? '\x01' : '\x00'));
        SendFrame(answer.AsString(), connection, data);
        return {};
    }
    case SecureOp::Payload:
        if (!data.Secured)
            return {};
        secured = true;
        return MsgDecryptLine(data.SessionKey, msg.getAttribute(SecureField::Payload));
    default:
        return {};
    }
}
