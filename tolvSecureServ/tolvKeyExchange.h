#pragma once
// The client side of the secure channel's key exchange, the one place both
// secured transports (the line client and the HTTP tunnel) keep it: ask the
// server for its RSA public key (frame 100/101), check the key, offer a
// fresh random 8-byte session key under it (110), hold every outgoing text
// until the server accepts (111), then carry texts as payload frames (120).
//
// It fails closed: while security is wanted no text leaves in clear, an
// exchange not finished within ExchangeTimeout drops the link, a key of
// unusable size (or, with a fingerprint set, another key than the expected
// one) drops the link before anything secret is sent, and a line that
// arrives in clear while security is wanted is refused and logged (for the
// line client only once the server's key is pinned, see PassClearLines):
// only a security switch-off that this client asked for opens the way to
// sending clear text. Keys and secured texts never reach the log.
//
// The transport owns the exchange and does the sending, the releasing of
// held texts and the dropping through a small interface.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QTimer;
class TTOLVBinaryFieldMsg;

class tolvKeyExchange
{
public:
    class Link
    {
    public:
        virtual ~Link() = default;
        // A frame of the exchange, to go out unchanged and at once.
        virtual void SendExchangeFrame(const QByteArray &frame) = 0;
        // A key was accepted (or a wanted switch-off answered): the held
        // texts may go out now, through the transport's own sending.
        virtual void ReleaseHeld() = 0;
        // Ends the link for a breach of the protocol; the transport
        // reconnects as it does after any loss.
        virtual void DropLink(const QString &why) = 0;
        // True while the link is up (a timer that fires late finds it gone).
        virtual bool LinkUp() const = 0;
    };

    explicit tolvKeyExchange(Link &link);
    ~tolvKeyExchange();
    tolvKeyExchange(const tolvKeyExchange &) = delete;
    tolvKeyExchange &operator=(const tolvKeyExchange &) = delete;

    // Frame 100 goes out; texts wait from now on.
    void initSecurity();
    // A new key offered under the server's public key (renewal included).
    void initCipherKey();
    // Frame 112 goes out: this client asks for clear text.
    void cancelSecurity();
    // The link is gone: keys wiped, flags cleared, timers stopped.
    void Reset();

    // A text to hold until a key is in use.
    void Hold(const QByteArray &text) { m_pendingLines.append(text); }
    // The held texts, taken out (oldest first); the caller wipes them.
    QList<QByteArray> TakeHeld();
    // Texts put back in front of the held ones (recovered from a lost link).
    void HoldInFront(const QList<QByteArray> &texts) { m_pendingLines = texts + m_pendingLines; }
    // The payload frame of a text under the session key; empty (logged)
    // when the text is too long to be encrypted.
    QByteArray Payload(const QByteArray &text) const;
    // The text a payload frame carries, under the session key in use; empty
    // when none is.
    QByteArray ReadPayload(const TTOLVBinaryFieldMsg &msg) const;

    // A received message (a frame, or a line in clear): what it yields for
    // the reader (empty for nothing); secured tells that the text came
    // encrypted.
    QByteArray Receive(const QByteArray &message, bool &secured);

    // SHA-256 of the public key as received (modulus bytes, then exponent
    // bytes), in hex: what the fingerprint setting holds.
    static QString Fingerprint(const QByteArray &modulus, const QByteArray &exponent);
    // A server key is pinned: only the one with ExpectedFingerprint is taken.
    bool KeyPinned() const;

    const QByteArray &SessionKey() const { return m_sessionKey; }
    const QByteArray &PendingKey() const { return m_pendingKey; }
    bool Secured() const { return m_secured; }
    bool Exchanging() const { return m_exchanging; }
    void SetExchanging(bool on) { m_exchanging = on; }
    const QList<QByteArray> &PendingLines() const { return m_pendingLines; }
    const QByteArray &Modulus() const { return m_modulus; }
    const QByteArray &Exponent() const { return m_exponent; }
    QTimer *KeyTimer() const { return m_keyTimer.get(); }

    // False: this client no longer wants security (it asked for clear text).
    bool SecurityWanted = true;
    // Key renewal every KeyTimer interval once a key is in use.
    bool RenewKeys = false;
    // True: a line received in clear is passed on as it is, and refused
    // only while the server's key is pinned (ExpectedFingerprint) and
    // security is wanted; the line client's peers may send plain lines
    // beside frames. False: refused whenever security is wanted.
    bool PassClearLines = false;
    // Milliseconds a key exchange may take before the link is dropped.
    int ExchangeTimeout = 30000;
    // Public keys outside these sizes are refused: a short one would give
    // the session key away, a huge one would hold the main thread.
    int MinKeyBits = 512;
    int MaxKeyBits = 4096;
    // When not empty, the only server key accepted (see Fingerprint; letter
    // case, blanks and ":" ignored). Read from "CLIENT APP"
    // "ServerKeyFingerprint" of the main configuration file; off by default.
    QString ExpectedFingerprint;
    // Raised when the first key of this exchange's owner is accepted.
    std::function<void()> OnFirstKey;

private:
    void OnKey(const TTOLVBinaryFieldMsg &msg);
    void OnKeyAccepted();
    void OnSecurityOff();
    void OnExchangeTimeout();
    void OnKeyTimer();

    Link &m_link;
    QByteArray m_modulus, m_exponent;
    QByteArray m_sessionKey;
    QByteArray m_pendingKey;
    bool m_secured = false;
    bool m_everSecured = false;
    bool m_exchanging = false;
    bool m_cancelSent = false;
    QList<QByteArray> m_pendingLines;
    std::unique_ptr<QTimer> m_keyTimer;
    std::unique_ptr<QTimer> m_exchangeTimer;
    // Ends with the exchange, so that a late callback finds it gone.
    std::shared_ptr<const char> m_alive = std::make_shared<const char>(0);
};
