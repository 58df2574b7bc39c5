#include "Source/Links/TSecureHttpConnect.h"

#include "Source/Links/ThtcDriver.h"
#include "Source/Links/httpRequest.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/SecureKeyOffer.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvMsgReader.h"

#include <QTimer>

#include <utility>

TSecureHttpConnect::TSecureHttpConnect(const QByteArray &host, int port)
    : ThttpConnect(host, port)
{
    m_keyTimer = std::make_unique<QTimer>();
    m_keyTimer->setInterval(900000);
    QObject::connect(m_keyTimer.get(), &QTimer::timeout, m_keyTimer.get(), [this] { OnKeyExpire(); });
    m_exchangeTimer = std::make_unique<QTimer>();
    m_exchangeTimer->setSingleShot(true);
    QObject::connect(m_exchangeTimer.get(), &QTimer::timeout, m_exchangeTimer.get(), [this] {
        if (!Id.isEmpty())
            Drop(QStringLiteral("Key exchange not answered within %1 ms").arg(ExchangeTimeout));
    });
}

TSecureHttpConnect::~TSecureHttpConnect()
{
    m_keyTimer->stop();
    m_exchangeTimer->stop();
    WipeBytes(m_sessionKey);
    WipeBytes(m_pendingKey);
    for (QByteArray &text : m_pendingLines)
        WipeBytes(text);
    WipeBytes(m_frameBuffer);
}

// --- sending ----------------------------------------------------------------

QByteArray TSecureHttpConnect::EncryptMsg(const QByteArray &text) const
{
    if (!m_secured)
        return text;
    return PayloadFrame(m_sessionKey, text);
}

void TSecureHttpConnect::sendMessage(const QByteArray &data)
{
    if (!IsText(data)) {
        ThttpConnect::sendMessage(data);
        return;
    }
    // Without a key in use a text waits: never in clear.
    if (m_exchanging || !m_secured) {
        m_pendingLines.append(data);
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
    if (m_exchanging || !m_secured) {
        m_pendingLines.append(data);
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
    QList<QByteArray> texts;
    texts.swap(m_pendingLines);
    const std::weak_ptr<const char> alive = AliveToken();
    while (!texts.isEmpty()) {
        QByteArray text = texts.takeFirst();
        ReleaseText(text);
        WipeBytes(text);
        if (alive.expired())
            return;
    }
}

// --- key exchange -----------------------------------------------------------

void TSecureHttpConnect::initSecurity()
{
    m_exchanging = true;
    m_exchangeTimer->start(ExchangeTimeout);
    sendMessage(TTOLVBinaryFieldMsg(SecureOp::KeyRequest).AsString());
}

void TSecureHttpConnect::initCipherKey()
{
    QByteArray offer;
    QString refusal;
    if (!MakeKeyOffer(m_modulus, m_exponent, MinKeyBits, MaxKeyBits, m_pendingKey, offer, refusal)) {
        Drop(refusal);
        return;
    }
    // Texts wait from the offer on, renewals included: the server takes the
    // new key as soon as it reads the offer, so a text sent behind the offer
    // under the old key would reach it unreadable.
    m_exchanging = true;
    m_exchangeTimer->start(ExchangeTimeout);
    sendMessage(offer);
}

void TSecureHttpConnect::OnKey(const TTOLVBinaryFieldMsg &msg)
{
    m_modulus = msg.getAttribute(SecureField::Modulus);
    m_exponent = msg.getAttribute(SecureField::Exponent);
    initCipherKey();
}

void TSecureHttpConnect::OnKeyAccepted()
{
    // Only an offer of ours can be accepted.
    if (m_pendingKey.isEmpty()) {
        tolvLogMsg("Key acceptance without a key offered ignored", tolvLogWarning);
        return;
    }
    WipeBytes(m_sessionKey);
    m_sessionKey = std::exchange(m_pendingKey, QByteArray());
    m_secured = true;
    m_exchanging = false;
    m_exchangeTimer->stop();
    const std::weak_ptr<const char> alive = AliveToken();
    releasePendingMsg();
    if (alive.expired())
        return;
    if (!m_keyTimer->isActive())
        m_keyTimer->start();
}

void TSecureHttpConnect::OnKeyExpire()
{
    if (m_secured && !m_exchanging && !m_modulus.isEmpty() && !Id.isEmpty())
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
        QByteArray text = HandleMessage(message, secured);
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

QByteArray TSecureHttpConnect::HandleMessage(const QByteArray &message, bool &secured)
{
    if (message[0] != '\0')
        return message; // a plain text line, as the secure line client takes it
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
        // This client never asks for clear text, so nobody may switch to it.
        Drop(QStringLiteral("Server switched security off unasked"));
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
    m_keyTimer->stop();
    m_exchangeTimer->stop();
    WipeBytes(m_sessionKey);
    WipeBytes(m_pendingKey);
    WipeBytes(m_frameBuffer);
    m_secured = false;
    m_exchanging = false;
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
            if (!msg.Invalid && msg.getOpCode() == SecureOp::Payload && !m_sessionKey.isEmpty())
                recovered.append(MsgDecryptLine(m_sessionKey, msg.getAttribute(SecureField::Payload)) + "\r\n");
        }
        WipeBytes(message);
    }
    WipeBytes(stale);
    m_pendingLines = recovered + m_pendingLines;
}

void TSecureHttpConnect::Drop(const QString &why)
{
    tolvLogMsg(QStringLiteral("Secure tunnel to %1:%2: %3, dropping the tunnel")
                   .arg(QString::fromLatin1(Host))
                   .arg(Port)
                   .arg(why),
               tolvLogWarning);
    m_keyTimer->stop();
    m_exchangeTimer->stop();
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
