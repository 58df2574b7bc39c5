#include "tolvSecureServ/tolvSecureClient.h"

#include "tolvSecureServ/MsgCipher.h"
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
    m_exchange.OnFirstKey = [this] { OnSecurityReady(this); };
    m_exchange.PassClearLines = true;
    // Connected after the line client's own handler, so the loss has been
    // reported by the time the keys are dropped.
    if (QTcpSocket *socket = GetClientSocket())
        connect(socket, &QTcpSocket::disconnected, this, &tolvSecureClient::OnLinkLost);
}

tolvSecureClient::~tolvSecureClient()
{
    OnSecurityReady.Clear();
    m_exchange.OnFirstKey = nullptr;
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
    const bool wanted = m_exchange.SecurityWanted;
    if (m_exchange.Exchanging() || (wanted && (m_connecting || !m_exchange.Secured()))) {
        m_exchange.Hold(line);
        return;
    }
    if (m_exchange.Secured() && wanted) {
        const QByteArray frame = m_exchange.Payload(line);
        if (!frame.isEmpty())
            SendFrame(frame);
        return;
    }
    SendFrame(WireLine(line));
}

void tolvSecureClient::initSecurity()
{
    m_exchange.initSecurity();
}

void tolvSecureClient::cancelSecurity()
{
    m_exchange.cancelSecurity();
}

void tolvSecureClient::initCipherKey()
{
    m_exchange.initCipherKey();
}

void tolvSecureClient::setSecurity(bool flag)
{
    if (GetIsConnected() && flag != m_exchange.SecurityWanted) {
        m_exchange.SecurityWanted = flag;
        if (flag)
            initSecurity();
        else
            cancelSecurity();
        m_exchange.SetExchanging(true);
        return;
    }
    m_exchange.SecurityWanted = flag;
}

void tolvSecureClient::SetKeyExpire(bool flag)
{
    m_exchange.RenewKeys = flag;
    if (flag && m_exchange.Secured())
        m_exchange.KeyTimer()->start();
    else if (!flag)
        m_exchange.KeyTimer()->stop();
}

void tolvSecureClient::releasePendingMsg()
{
    // Taken out first: a line held again goes back for the next release.
    QList<QByteArray> lines = m_exchange.TakeHeld();
    QPointer<tolvSecureClient> self(this);
    while (!lines.isEmpty()) {
        QByteArray line = lines.takeFirst();
        SendMessage(line);
        WipeBytes(line);
        if (!self) {
            for (QByteArray &left : lines)
                WipeBytes(left);
            return;
        }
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
        QByteArray line = m_exchange.Receive(message, secured);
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

// --- connection -------------------------------------------------------------

void tolvSecureClient::ConnectEvent(QObject *sender, QTcpSocket *socket)
{
    if (m_reader)
        m_reader->Reset();
    if (m_exchange.SecurityWanted) {
        RecoverQueued();
        m_exchange.Reset();
        initSecurity();
    } else {
        m_exchange.Reset();
    }
    tolvServiceClient::ConnectEvent(sender, socket);
}

void tolvSecureClient::OnLinkLost()
{
    if (m_exchange.SecurityWanted)
        RecoverQueued();
    m_exchange.Reset();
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
        if (!msg.Invalid && msg.getOpCode() == SecureOp::Payload && !m_exchange.SessionKey().isEmpty())
            recovered.append(m_exchange.ReadPayload(msg));
    }
    m_exchange.HoldInFront(recovered);
}

void tolvSecureClient::Drop(const QString &why)
{
    tolvLogMsg(QStringLiteral("Service %1: %2, dropping the connection").arg(ServiceName, why), tolvLogWarning);
    if (GetClientSocket() && GetClientSocket()->state() != QAbstractSocket::UnconnectedState)
        Close();
}
