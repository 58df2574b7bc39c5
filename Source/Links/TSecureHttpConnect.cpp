#include "Source/Links/TSecureHttpConnect.h"

#include "Source/Links/ThtcDriver.h"
#include "Source/Links/httpRequest.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvMsgReader.h"

#include <QTimer>

TSecureHttpConnect::TSecureHttpConnect(const QByteArray &host, int port)
    : ThttpConnect(host, port)
{
    // The tunnel renews its key every KeyTimer interval once one is in use.
    m_exchange.RenewKeys = true;
}

TSecureHttpConnect::~TSecureHttpConnect()
{
    WipeBytes(m_frameBuffer);
}

// --- sending ----------------------------------------------------------------

QByteArray TSecureHttpConnect::EncryptMsg(const QByteArray &text) const
{
    if (!m_exchange.Secured())
        return text;
    return m_exchange.Payload(text);
}

void TSecureHttpConnect::sendMessage(const QByteArray &data)
{
    if (!IsText(data)) {
        ThttpConnect::sendMessage(data);
        return;
    }
    // Without a key in use a text waits: never in clear.
    if (m_exchange.Exchanging() || !m_exchange.Secured()) {
        m_exchange.Hold(data);
        return;
    }
    const QByteArray frame = EncryptMsg(data);
    if (!frame.isEmpty())
        ThttpConnect::sendMessage(frame);
}

void TSecureHttpConnect::AppendOutput(const QByteArray &data)
{
    if (!IsText(data)) {
        ThttpConnect::AppendOutput(data);
        return;
    }
    if (m_exchange.Exchanging() || !m_exchange.Secured()) {
        m_exchange.Hold(data);
        return;
    }
    const QByteArray frame = EncryptMsg(data);
    if (!frame.isEmpty())
        ThttpConnect::AppendOutput(frame);
}

void TSecureHttpConnect::ReleaseText(const QByteArray &text)
{
    const ThtcDriver *driver = htcDriverIfAny();
    if (driver && driver->Busy())
        AppendOutput(text);
    else
        sendMessage(text);
}

void TSecureHttpConnect::releasePendingMsg()
{
    // Taken out first: a text held again goes back for the next release.
    QList<QByteArray> texts = m_exchange.TakeHeld();
    const std::weak_ptr<const char> alive = AliveToken();
    while (!texts.isEmpty()) {
        QByteArray text = texts.takeFirst();
        ReleaseText(text);
        WipeBytes(text);
        if (alive.expired()) {
            for (QByteArray &left : texts)
                WipeBytes(left);
            return;
        }
    }
}

// --- key exchange -----------------------------------------------------------

void TSecureHttpConnect::initSecurity()
{
    m_exchange.initSecurity();
}

void TSecureHttpConnect::initCipherKey()
{
    m_exchange.initCipherKey();
}

void TSecureHttpConnect::OnKeyExpire()
{
    if (m_exchange.Secured() && !m_exchange.Exchanging() && !m_exchange.Modulus().isEmpty() && !Id.isEmpty())
        initCipherKey();
}

// --- receiving --------------------------------------------------------------

void TSecureHttpConnect::processMessage(const QByteArray &data)
{
    m_frameBuffer.append(data);
    const std::weak_ptr<const char> alive = AliveToken();
    // Every complete message is handled now: one behind a key frame would
    // otherwise wait for the server's next data, which may never come.
    for (;;) {
        QByteArray message;
        qsizetype used = 0;
        const FrameCut cut = CutSecureMessage(m_frameBuffer, message, used, MaxFrameLength,
                                              tolvMsgReader::DefaultMaxLineLength);
        if (cut == FrameCut::Nothing) {
            m_frameBuffer.remove(0, used);
            return;
        }
        if (cut != FrameCut::Message) {
            Drop(FrameRefusalText(cut, MaxFrameLength, tolvMsgReader::DefaultMaxLineLength));
            return;
        }
        m_frameBuffer.remove(0, used);
        bool secured = false;
        QByteArray text = m_exchange.Receive(message, secured);
        WipeBytes(message);
        if (alive.expired() || Id.isEmpty())
            return;
        if (text.isEmpty())
            continue;
        text.append("\r\n");
        DeliverReceivedLine(text, secured, [&] { ThttpConnect::processMessage(text); });
        if (alive.expired() || Id.isEmpty())
            return;
    }
}

// --- tunnel state -----------------------------------------------------------

void TSecureHttpConnect::setConnected(bool flag)
{
    // Whatever waits from an earlier tunnel was made under its key.
    RecoverOutput();
    ResetSecurity();
    if (flag)
        initSecurity();
    ThttpConnect::setConnected(flag);
}

void TSecureHttpConnect::ResetSecurity()
{
    m_exchange.Reset();
    WipeBytes(m_frameBuffer);
}

void TSecureHttpConnect::RecoverOutput()
{
    if (Output.isEmpty())
        return;
    QByteArray stale = std::exchange(Output, QByteArray());
    QList<QByteArray> recovered;
    qsizetype at = 0;
    while (at < stale.size()) {
        QByteArray message;
        qsizetype used = 0;
        const FrameCut cut = CutSecureMessage(QByteArrayView(stale).sliced(at), message, used, MaxFrameLength, 0);
        if (cut != FrameCut::Message)
            break;
        at += used;
        if (message[0] != '\0') {
            recovered.append(message + "\r\n");
        } else {
            // Key frames belong to the old exchange; payloads are read back.
            const TTOLVBinaryFieldMsg msg(message);
            if (!msg.Invalid && msg.getOpCode() == SecureOp::Payload && !m_exchange.SessionKey().isEmpty())
                recovered.append(m_exchange.ReadPayload(msg) + "\r\n");
        }
        WipeBytes(message);
    }
    WipeBytes(stale);
    m_exchange.HoldInFront(recovered);
}

void TSecureHttpConnect::Drop(const QString &why)
{
    tolvLogMsg(QStringLiteral("Secure tunnel to %1:%2: %3, dropping the tunnel")
                   .arg(QString::fromLatin1(Host))
                   .arg(Port)
                   .arg(why),
               tolvLogWarning);
    m_exchange.KeyTimer()->stop();
    if (!Id.isEmpty()) {
        // The tunnel server closes its side; the request belongs to no
        // tunnel, so dropping this one does not take it back.
        TproxyData body;
        body.Values.SetValue("req", "disconnect");
        body.Values.SetValue("id", Id);
        OnSend(nullptr, BuildRequest("disconnect.htm", body, false));
    }
    // The driver reports the tunnel closed (setConnected false), which
    // takes back what never left while the old key can still read it.
    const std::weak_ptr<const char> alive = AliveToken();
    if (ThtcDriver *driver = htcDriverIfAny())
        driver->DropTunnel(this, why);
    if (alive.expired())
        return;
    RecoverOutput();
    ResetSecurity();
}
