#pragma once
// The encrypted HTTP tunnel: its lines travel as DES-encrypted payload frames
// inside the tunnel's requests and replies. Right after the tunnel opens it
// asks the server for its RSA public key, offers a fresh random 8-byte
// session key under it and holds every line until the server accepts the
// key; the key is renewed every KeyTimer interval.
//
// The tunnel fails closed (see tolvKeyExchange, which it shares with the
// secure line client): no line ever leaves in clear and none received in
// clear is taken. A server that switches security off, a broken exchange or
// a broken frame drops the tunnel (the service opens a new one, and the lines
// not yet sent go out under the next key). Keys and decrypted lines never
// reach the log.
#include "Source/Links/ThttpConnect.h"
#include "tolvSecureServ/SecureFraming.h"
#include "tolvSecureServ/tolvKeyExchange.h"

#include <QList>

class TSecureHttpConnect : public ThttpConnect, private tolvKeyExchange::Link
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

    const QByteArray &Modulus() const { return m_exchange.Modulus(); }
    const QByteArray &Exponent() const { return m_exchange.Exponent(); }
    const QByteArray &SessionKey() const { return m_exchange.SessionKey(); }
    const QByteArray &PendingKey() const { return m_exchange.PendingKey(); }
    bool Exchanging() const { return m_exchange.Exchanging(); }
    bool Secured() const { return m_exchange.Secured(); }
    const QList<QByteArray> &PendingLines() const { return m_exchange.PendingLines(); }
    QTimer *KeyTimer() const { return m_exchange.KeyTimer(); }
    const QByteArray &FrameBuffer() const { return m_frameBuffer; }
    // The exchange's limits and the expected server key (ExchangeTimeout,
    // MinKeyBits, MaxKeyBits, ExpectedFingerprint).
    tolvKeyExchange &Exchange() { return m_exchange; }

    qint64 MaxFrameLength = DefaultMaxFrameLength;

private:
    static bool IsText(const QByteArray &data) { return !data.isEmpty() && data[0] != '\0'; }
    // The exchange's hooks.
    void SendExchangeFrame(const QByteArray &frame) override { sendMessage(frame); }
    void ReleaseHeld() override { releasePendingMsg(); }
    void DropLink(const QString &why) override { Drop(why); }
    bool LinkUp() const override { return !Id.isEmpty(); }
    // A held text goes out now, or with the next request while the driver
    // is busy, as the service sends its lines.
    void ReleaseText(const QByteArray &text);
    // Ends the tunnel for a breach of the protocol; the service reconnects.
    void Drop(const QString &why);
    // Output that never left (made under a key that is now gone) goes back
    // to the held texts, to be sent under the next key.
    void RecoverOutput();
    void ResetSecurity();

    tolvKeyExchange m_exchange{*this};
    QByteArray m_frameBuffer;
};
