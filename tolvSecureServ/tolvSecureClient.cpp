#include "tolvSecureServ/tolvSecureClient.h"

#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/SecureKeyOffer.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvlib/tolvLog.h"

#include <QPointer>
#include <QTcpSocket>

#include <utility>

tolvSecureClient::tolvSecureClient(QObject *owner, const QString &sectionName)
    : tolvServiceClient(owner, sectionName)
{
    Initialize();
}

tolvSecureClient::tolvSecureClient(QObject *owner, const QString &host, int port, bool nodelay)
    : tolvServiceClient(owner, host, port, nodelay)
{
    Initialize();
}

void tolvSecureClient::Initialize()
{
    m_keyTimer = new QTimer(this);
    m_keyTimer->setInterval(900000);
    connect(m_keyTimer, &QTimer::timeout, this, &tolvSecureClient::OnKeyTimer);
    m_exchangeTimer = new QTimer(this);
    m_exchangeTimer->setSingleShot(true);
    connect(m_exchangeTimer, &QTimer::timeout, this, &tolvSecureClient::OnExchangeTimeout);
    // Connected after the line client's own handler, so the loss has been
    // reported by the time the keys are dropped.
    if (QTcpSocket *socket = GetClientSocket())
        connect(socket, &QTcpSocket::disconnected, this, &tolvSecureClient::OnLinkLost);
}

tolvSecureClient::~tolvSecureClient()
{
    OnSecurityReady.Clear();
    m_keyTimer->stop();
    m_exchangeTimer->stop();
    WipeBytes(m_sessionKey);
    WipeBytes(m_pendingKey);
    for (QByteArray &line : m_pendingLines)
        WipeBytes(line);
    if (QTcpSocket *socket = GetClientSocket())
        socket->disconnect(this, nullptr);
    // The reader borrows the socket, which the line client frees.
    m_reader.reset();
}

std::unique_ptr<tolvMsgWriter> tolvSecureClient::CreateMessageWriter(QTcpSocket *socket)
{
    auto writer = std::make_unique<tolvMsgWriter>(socket);
    writer->KeepNul = true;
    return writer;
}

std::unique_ptr<tolvMsgReader> tolvSecureClient::CreateMessageReader(QTcpSocket *socket)
{
    auto reader = std::make_unique<tolvBinaryMsgReader>(socket);
    reader->MaxFrameLength = MaxFrameLength;
    reader->MaxLineLength = MaxLineLength;
    return reader;
}

// --- sending ----------------------------------------------------------------

void tolvSecureClient::SendFrame(const QByteArray &frame)
{
    if (!InitialSocket())
        return;
    if (!GetActive() && !m_connecting) {
        m_connecting = true;
        OpenSocket();
    }
    tolvMsgWriter *writer = EnsureWriter();
    // Queue limit and delay report are not applied to a secured link.
    writer->DelayThreshold = 0;
    writer->SendMessage(frame, 0);
}

void tolvSecureClient::SendMessage(const QByteArray &line)
{
    if (!line.isEmpty() && line[0] == '\0') {
        SendFrame(line);
        return;
    }
    if (!InitialSocket())
        return;
    if (!GetActive() && !m_connecting) {
        m_connecting = true;
        OpenSocket();
    }
    // While security is wanted a line waits for a key: never in clear.
    if (m_exchanging || (m_securityWanted && (m_connecting || !m_secured))) {
        m_pendingLines.append(line);
        return;
    }
    if (m_secured && m_securityWanted) {
        const QByteArray frame = PayloadFrame(m_sessionKey, line);
        if (!frame.isEmpty())
            SendFrame(frame);
        return;
    }
    SendFrame(WireLine(line));
}

void tolvSecureClient::initSecurity()
{
    m_exchanging = true;
    m_exchangeTimer->start(ExchangeTimeout);
    SendFrame(TTOLVBinaryFieldMsg(SecureOp::KeyRequest).AsString());
}

void tolvSecureClient::cancelSecurity()
{
    m_cancelSent = true;
    m_exchangeTimer->start(ExchangeTimeout);
    SendFrame(TTOLVBinaryFieldMsg(SecureOp::SecurityOff).AsString());
}

void tolvSecureClient::initCipherKey()
{
    QByteArray offer;
    QString refusal;
    if (!MakeKeyOffer(m_modulus, m_exponent, MinKeyBits, MaxKeyBits, m_pendingKey, offer, refusal)) {
        Drop(refusal);
        return;
    }
    // Lines wait from the offer on: the server takes the new key as soon as
    // it reads the offer, so nothing may go out under the old one meanwhile.
    m_exchanging = true;
    m_exchangeTimer->start(ExchangeTimeout);
    SendFrame(offer);
}

void tolvSecureClient::setSecurity(bool flag)
{
    if (GetIsConnected() && flag != m_securityWanted) {
        m_securityWanted = flag;
        if (flag)
            initSecurity();
        else
            cancelSecurity();
        m_exchanging = true;
        return;
    }
    m_securityWanted = flag;
}

void tolvSecureClient::SetKeyExpire(bool flag)
{
    m_keyExpire = flag;
    if (flag && m_secured)
        m_keyTimer->start();
    else if (!flag)
        m_keyTimer->stop();
}

void tolvSecureClient::releasePendingMsg()
{
    // Taken out first: a line held again goes back for the next release.
    QList<QByteArray> lines;
    lines.swap(m_pendingLines);
    QPointer<tolvSecureClient> self(this);
    while (!lines.isEmpty()) {
        QByteArray line = lines.takeFirst();
        SendMessage(line);
        WipeBytes(line);
        if (!self)
            return;
    }
}

// --- receiving --------------------------------------------------------------

void tolvSecureClient::ReadEvent(QObject * /*sender*/, QTcpSocket *socket)
{
    if (!m_reader) {
        m_reader = std::make_unique<tolvBinaryMsgReader>(socket);
        m_reader->MaxFrameLength = MaxFrameLength;
        m_reader->MaxLineLength = MaxLineLength;
    }
    QPointer<tolvSecureClient> self(this);
    bool canRead = true;
    for (;;) {
        const QByteArray message = m_reader->nextMessage(canRead);
        if (message.isEmpty())
            break;
        bool secured = false;
        QByteArray line = ProcessMessage(message, secured);
        if (!self)
            return;
        if (line.isEmpty())
            continue;
        DeliverReceivedLine(line, secured, [&] { OnMessage(GetClientSocket(), line); });
        if (!self || !m_reader)
            return;
    }
    if (m_reader->Refused != FrameCut::Nothing)
        Drop(FrameRefusalText(m_reader->Refused, MaxFrameLength, MaxLineLength));
}

QByteArray tolvSecureClient::ProcessMessage(const QByteArray &message, bool &secured)
{
    if (message[0] != '\0')
        return message; // a plain text line
    const TTOLVBinaryFieldMsg msg(message);
    if (msg.Invalid)
        return {};
    switch (msg.getOpCode()) {
    case SecureOp::PublicKey:
        OnKey(msg);
        return {};
    case SecureOp::KeyAccepted:
        OnKeyAccepted();
        return {};
    case SecureOp::SecurityOff:
        OnSecurityOff();
        return {};
    case SecureOp::Payload:
        if (!m_secured)
            return {};
        secured = true;
        return MsgDecryptLine(m_sessionKey, msg.getAttribute(SecureField::Payload));
    default:
        return {};
    }
}

void tolvSecureClient::OnKey(const TTOLVBinaryFieldMsg &msg)
{
    m_modulus = msg.getAttribute(SecureField::Modulus);
    m_exponent = msg.getAttribute(SecureField::Exponent);
    initCipherKey();
}

void tolvSecureClient::OnKeyAccepted()
{
    // Only an offer of ours can be accepted.
    if (m_pendingKey.isEmpty()) {
        tolvLogMsg("Key acceptance without a key offered ignored", tolvLogWarning);
        return;
    }
    const bool wasSecured = m_everSecured;
    WipeBytes(m_sessionKey);
    m_sessionKey = std::exchange(m_pendingKey, QByteArray());
    m_secured = true;
    m_everSecured = true;
    m_exchanging = false;
    m_exchangeTimer->stop();
    QPointer<tolvSecureClient> self(this);
    releasePendingMsg();
    if (!self)
        return;
    if (!wasSecured) {
        try {
            OnSecurityReady(this);
        } catch (const std::exception &e) {
            tolvLogTrace(e, QString());
        } catch (...) {
            tolvLogMsg("Exception in security callback", tolvLogError);
        }
        if (!self)
            return;
    }
    if (m_keyExpire)
        m_keyTimer->start();
}

void tolvSecureClient::OnSecurityOff()
{
    // Clear text only when this client asked for it; a server (or anyone
    // in between) cannot switch a wanted security off.
    if (!m_cancelSent || m_securityWanted) {
        Drop(QStringLiteral("Server switched security off unasked"));
        return;
    }
    m_cancelSent = false;
    WipeBytes(m_sessionKey);
    m_exchanging = false;
    m_secured = false;
    m_exchangeTimer->stop();
    m_keyTimer->stop();
    releasePendingMsg();
}

// --- connection -------------------------------------------------------------

void tolvSecureClient::ConnectEvent(QObject *sender, QTcpSocket *socket)
{
    if (m_reader)
        m_reader->Reset();
    m_cancelSent = false;
    if (m_securityWanted) {
        RecoverQueued();
        initSecurity();
    }
    tolvServiceClient::ConnectEvent(sender, socket);
}

void tolvSecureClient::OnLinkLost()
{
    m_exchangeTimer->stop();
    m_keyTimer->stop();
    if (m_securityWanted)
        RecoverQueued();
    WipeBytes(m_sessionKey);
    WipeBytes(m_pendingKey);
    m_secured = false;
    m_exchanging = false;
    m_cancelSent = false;
    if (m_reader)
        m_reader->Reset();
}

void tolvSecureClient::RecoverQueued()
{
    tolvMsgWriter *writer = Writer();
    if (!writer || writer->Count() == 0)
        return;
    QList<QByteArray> recovered;
    while (writer->Count() > 0) {
        QByteArray data = writer->Pop();
        if (data.isEmpty())
            continue;
        if (data[0] != '\0') {
            if (data.endsWith("\r\n"))
                data.chop(2);
            recovered.append(data);
            continue;
        }
        const TTOLVBinaryFieldMsg msg(data);
        if (!msg.Invalid && msg.getOpCode() == SecureOp::Payload && !m_sessionKey.isEmpty())
            recovered.append(MsgDecryptLine(m_sessionKey, msg.getAttribute(SecureField::Payload)));
    }
    m_pendingLines = recovered + m_pendingLines;
}

void tolvSecureClient::Drop(const QString &why)
{
    tolvLogMsg(QStringLiteral("Service %1: %2, dropping the connection").arg(ServiceName, why), tolvLogWarning);
    m_exchangeTimer->stop();
    if (GetClientSocket() && GetClientSocket()->state() != QAbstractSocket::UnconnectedState)
        Close();
}

void tolvSecureClient::OnExchangeTimeout()
{
    if (GetIsConnected())
        Drop(QStringLiteral("Key exchange not answered within %1 ms").arg(ExchangeTimeout));
}

void tolvSecureClient::OnKeyTimer()
{
    if (m_securityWanted && m_secured && !m_exchanging && !m_modulus.isEmpty())
        initCipherKey();
}
