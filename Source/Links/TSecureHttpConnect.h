#pragma once
// The encrypted HTTP tunnel: its lines travel as DES-encrypted payload frames
// inside the tunnel's requests and replies. Right after the tunnel opens it
// asks the server for its RSA public key, offers a fresh random 8-byte
// session key under it and holds every line until the server accepts the
// key; the key is renewed every KeyTimer interval.
//
// The tunnel fails closed: no line ever leaves in clear. A server that
// switches security off, an exchange not finished within ExchangeTimeout, a
// public key of unusable size or a broken frame drops the tunnel (the
// service opens a new one, and the lines not yet sent go out under the next
// key). Keys and decrypted lines never reach the log.
#include "Source/Links/ThttpConnect.h"
#include "tolvSecureServ/SecureFraming.h"

#include <QList>

class TTOLVBinaryFieldMsg;

class TSecureHttpConnect : public ThttpConnect
{
public:
    TSecureHttpConnect(const QByteArray &host, int port);
    ~TSecureHttpConnect() override;

    // Opened: the key exchange starts before anything else goes out.
    void setConnected(bool flag) override;
    // A text (not a frame) is held while no key is in use, otherwise sent
    // as a payload frame; polls and frames pass unchanged.
    void sendMessage(const QByteArray &data) override;
    void AppendOutput(const QByteArray &data) override;
    // Received bytes: cut into frames (and any plain lines), each handled;
    // the lines they carry go on with CR LF.
    void processMessage(const QByteArray &data) override;

    // The payload frame of a text under the session key; the text unchanged
    // while no key is in use.
    QByteArray EncryptMsg(const QByteArray &text) const;
    void initSecurity();
    void initCipherKey();
    void releasePendingMsg();
    // A key-timer tick: a new key is offered.
    void OnKeyExpire();

    const QByteArray &Modulus() const { return m_modulus; }
    const QByteArray &Exponent() const { return m_exponent; }
    const QByteArray &SessionKey() const { return m_sessionKey; }
    const QByteArray &PendingKey() const { return m_pendingKey; }
    bool Exchanging() const { return m_exchanging; }
    bool Secured() const { return m_secured; }
    const QList<QByteArray> &PendingLines() const { return m_pendingLines; }
    QTimer *KeyTimer() const { return m_keyTimer.get(); }
    const QByteArray &FrameBuffer() const { return m_frameBuffer; }

    // Milliseconds a key exchange may take before the tunnel is dropped.
    int ExchangeTimeout = 30000;
    // Public keys outside these sizes are refused: a short one would give
    // the session key away, a huge one would hold the main thread.
    int MinKeyBits = 512;
    int MaxKeyBits = 4096;
    qint64 MaxFrameLength = DefaultMaxFrameLength;

private:
    static bool IsText(const QByteArray &data) { return !data.isEmpty() && data[0] != '\0'; }
    // The line a received message yields (empty for none).
    QByteArray HandleMessage(const QByteArray &message, bool &secured);
    void OnKey(const TTOLVBinaryFieldMsg &msg);
    void OnKeyAccepted();
    // A held text goes out now, or with the next request while the driver
    // is busy, as the service sends its lines.
    void ReleaseText(const QByteArray &text);
    // Ends the tunnel for a breach of the protocol; the service reconnects.
    void Drop(const QString &why);
    // Output that never left (made under a key that is now gone) goes back
    // to the held texts, to be sent under the next key.
    void RecoverOutput();
    void ResetSecurity();

    QByteArray m_modulus, m_exponent;
    QByteArray m_sessionKey;
    QByteArray m_pendingKey;
    bool m_exchanging = false;
    bool m_secured = false;
    QList<QByteArray> m_pendingLines;
    std::unique_ptr<QTimer> m_keyTimer;
    std::unique_ptr<QTimer> m_exchangeTimer;
    QByteArray m_frameBuffer;
};
