#include "tolvSecureServ/tolvKeyExchange.h"

#include "platform/IniFile.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/SecureFraming.h"
#include "tolvSecureServ/SecureKeyOffer.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QCryptographicHash>
#include <QTimer>

#include <utility>

namespace {

QString NormalisedFingerprint(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

QString ConfiguredFingerprint()
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    return ini ? ini->ReadString(QStringLiteral("CLIENT APP"), QStringLiteral("ServerKeyFingerprint"), QString()).trimmed()
               : QString();
}

} // namespace

tolvKeyExchange::tolvKeyExchange(Link &link)
    : ExpectedFingerprint(ConfiguredFingerprint())
    , m_link(link)
    , m_keyTimer(std::make_unique<QTimer>())
    , m_exchangeTimer(std::make_unique<QTimer>())
{
    m_keyTimer->setInterval(900000);
    QObject::connect(m_keyTimer.get(), &QTimer::timeout, m_keyTimer.get(), [this] { OnKeyTimer(); });
    m_exchangeTimer->setSingleShot(true);
    QObject::connect(m_exchangeTimer.get(), &QTimer::timeout, m_exchangeTimer.get(), [this] { OnExchangeTimeout(); });
}

tolvKeyExchange::~tolvKeyExchange()
{
    OnFirstKey = nullptr;
    m_keyTimer->stop();
    m_exchangeTimer->stop();
    WipeBytes(m_sessionKey);
    WipeBytes(m_pendingKey);
    for (QByteArray &text : m_pendingLines)
        WipeBytes(text);
}

QString tolvKeyExchange::Fingerprint(const QByteArray &modulus, const QByteArray &exponent)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(modulus);
    hash.addData(exponent);
    return QString::fromLatin1(hash.result().toHex());
}

bool tolvKeyExchange::KeyPinned() const
{
    return !NormalisedFingerprint(ExpectedFingerprint).isEmpty();
}

// --- sending ----------------------------------------------------------------

void tolvKeyExchange::initSecurity()
{
    m_exchanging = true;
    m_exchangeTimer->start(ExchangeTimeout);
    m_link.SendExchangeFrame(TTOLVBinaryFieldMsg(SecureOp::KeyRequest).AsString());
}

void tolvKeyExchange::initCipherKey()
{
    QByteArray offer;
    QString refusal;
    if (!MakeKeyOffer(m_modulus, m_exponent, MinKeyBits, MaxKeyBits, m_pendingKey, offer, refusal)) {
        m_link.DropLink(refusal);
        return;
    }
    // Texts wait from the offer on, renewals included: the server takes the
    // new key as soon as it reads the offer, so a text sent behind the offer
    // under the old key would reach it unreadable.
    m_exchanging = true;
    m_exchangeTimer->start(ExchangeTimeout);
    m_link.SendExchangeFrame(offer);
}

void tolvKeyExchange::cancelSecurity()
{
    m_cancelSent = true;
    m_exchangeTimer->start(ExchangeTimeout);
    m_link.SendExchangeFrame(TTOLVBinaryFieldMsg(SecureOp::SecurityOff).AsString());
}

QList<QByteArray> tolvKeyExchange::TakeHeld()
{
    QList<QByteArray> texts;
    texts.swap(m_pendingLines);
    return texts;
}

QByteArray tolvKeyExchange::Payload(const QByteArray &text) const
{
    return m_secured ? PayloadFrame(m_sessionKey, text) : QByteArray();
}

QByteArray tolvKeyExchange::ReadPayload(const TTOLVBinaryFieldMsg &msg) const
{
    if (m_sessionKey.isEmpty())
        return {};
    return MsgDecryptLine(m_sessionKey, msg.getAttribute(SecureField::Payload));
}

void tolvKeyExchange::Reset()
{
    m_keyTimer->stop();
    m_exchangeTimer->stop();
    WipeBytes(m_sessionKey);
    WipeBytes(m_pendingKey);
    m_secured = false;
    m_exchanging = false;
    m_cancelSent = false;
}

// --- receiving --------------------------------------------------------------

QByteArray tolvKeyExchange::Receive(const QByteArray &message, bool &secured)
{
    secured = false;
    if (message.isEmpty())
        return {};
    if (message[0] != '\0') {
        // A clear line is refused where refusing protects something. With
        // the server's key pinned the exchange is authenticated, and a line
        // slipped in clear (a forged login reply, say) is the one way left
        // for someone on the way to speak for the server. Without a pin,
        // whoever can slip in a clear line can as well answer the key
        // request with a key of their own and then read and write every
        // secured line, so refusing would guard nothing, while the line
        // protocol lets a server send plain lines beside its frames.
        if (SecurityWanted && (!PassClearLines || KeyPinned())) {
            tolvLogMsg(QByteArray("Line in clear on a secured link refused: ") + tolvMaskSecrets(message),
                       tolvLogError);
            return {};
        }
        return message;
    }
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
        return ReadPayload(msg);
    default:
        return {};
    }
}

void tolvKeyExchange::OnKey(const TTOLVBinaryFieldMsg &msg)
{
    m_modulus = msg.getAttribute(SecureField::Modulus);
    m_exponent = msg.getAttribute(SecureField::Exponent);
    if (KeyPinned()) {
        const QString expected = NormalisedFingerprint(ExpectedFingerprint);
        const QString actual = Fingerprint(m_modulus, m_exponent);
        if (actual != expected) {
            // Before any key is offered, so nothing held ever goes out.
            tolvLogMsg(QStringLiteral("The server's key (fingerprint %1) is not the configured one (%2)")
                           .arg(actual, expected),
                       tolvLogError);
            m_link.DropLink(QStringLiteral("Server key refused: its fingerprint is not the configured one"));
            return;
        }
    }
    initCipherKey();
}

void tolvKeyExchange::OnKeyAccepted()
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
    const std::weak_ptr<const char> alive = m_alive;
    m_link.ReleaseHeld();
    if (alive.expired())
        return;
    if (!wasSecured && OnFirstKey) {
        try {
            OnFirstKey();
        } catch (const std::exception &e) {
            tolvLogTrace(e, QString());
        } catch (...) {
            tolvLogMsg("Exception in security callback", tolvLogError);
        }
        if (alive.expired())
            return;
    }
    if (RenewKeys && !m_keyTimer->isActive())
        m_keyTimer->start();
}

void tolvKeyExchange::OnSecurityOff()
{
    // Clear text only when this client asked for it; a server (or anyone
    // in between) cannot switch a wanted security off.
    if (!m_cancelSent || SecurityWanted) {
        m_link.DropLink(QStringLiteral("Server switched security off unasked"));
        return;
    }
    m_cancelSent = false;
    WipeBytes(m_sessionKey);
    m_exchanging = false;
    m_secured = false;
    m_exchangeTimer->stop();
    m_keyTimer->stop();
    m_link.ReleaseHeld();
}

void tolvKeyExchange::OnExchangeTimeout()
{
    if (m_link.LinkUp())
        m_link.DropLink(QStringLiteral("Key exchange not answered within %1 ms").arg(ExchangeTimeout));
}

void tolvKeyExchange::OnKeyTimer()
{
    if (SecurityWanted && m_secured && !m_exchanging && !m_modulus.isEmpty() && m_link.LinkUp())
        initCipherKey();
}
