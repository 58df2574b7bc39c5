#pragma once
// A line client whose lines travel DES-encrypted. On every connect it asks
// the server for its RSA public key (frame 100/101), offers a fresh random
// 8-byte session key under it (110) and holds every outgoing line until the
// server accepts the key (111); from then on each line goes out as a payload
// frame (120). A reconnect starts a new exchange with a new key.
//
// The channel fails closed: while security is wanted no line ever leaves in
// clear. An exchange that does not finish within ExchangeTimeout drops the
// connection (the reconnect logic then tries again), a server that switches
// security off unasked (112) is dropped, and keys and secured lines are never
// written to the log.
#include "tolvSecureServ/tolvBinaryMsgReader.h"
#include "tolvlib/tolvServiceClient.h"

#include <QList>
#include <QTimer>

class TTOLVBinaryFieldMsg;

// (Sender: the client)
using tolvSecurityReadyEvent = tolvEvent<QObject *>;

class tolvSecureClient : public tolvServiceClient
{
    Q_OBJECT
public:
    tolvSecureClient(QObject *owner, const QString &sectionName);
    tolvSecureClient(QObject *owner, const QString &host, int port, bool nodelay);
    ~tolvSecureClient() override;

    void SendMessage(const QByteArray &line) override;
    std::unique_ptr<tolvMsgWriter> CreateMessageWriter(QTcpSocket *socket) override;
    std::unique_ptr<tolvMsgReader> CreateMessageReader(QTcpSocket *socket) override;

    void initSecurity();
    void cancelSecurity();
    void initCipherKey();
    void setSecurity(bool flag);
    void SetKeyExpire(bool flag);
    void releasePendingMsg();

    const QByteArray &SessionKey() const { return m_sessionKey; }
    const QByteArray &PendingKey() const { return m_pendingKey; }
    bool Secured() const { return m_secured; }
    bool Exchanging() const { return m_exchanging; }
    bool SecurityWanted() const { return m_securityWanted; }
    bool KeyExpire() const { return m_keyExpire; }
    QTimer *KeyTimer() const { return m_keyTimer; }
    const QList<QByteArray> &PendingLines() const { return m_pendingLines; }
    const QByteArray &Modulus() const { return m_modulus; }
    const QByteArray &Exponent() const { return m_exponent; }

    // Milliseconds a key exchange may take before the connection is dropped.
    int ExchangeTimeout = 30000;
    // Public keys with a shorter modulus are refused: a session key under
    // them could be recovered by anyone on the line.
    int MinKeyBits = 512;
    // Longer ones are refused too: encrypting under a key of tens of
    // thousands of bits (or with an exponent beyond its modulus) would hold
    // the main thread for minutes.
    int MaxKeyBits = 4096;
    qint64 MaxFrameLength = DefaultMaxFrameLength;

    tolvSecurityReadyEvent OnSecurityReady;

protected:
    void ReadEvent(QObject *sender, QTcpSocket *socket) override;
    void ConnectEvent(QObject *sender, QTcpSocket *socket) override;

private:
    void Initialize();
    // The line a received message yields (empty for none).
    QByteArray ProcessMessage(const QByteArray &message, bool &secured);
    void OnKey(const TTOLVBinaryFieldMsg &msg);
    void OnKeyAccepted();
    void OnSecurityOff();
    void OnLinkLost();
    void OnExchangeTimeout();
    void OnKeyTimer();
    void SendFrame(const QByteArray &frame);
    // Drops the connection for a breach of the protocol; the reconnect
    // logic takes over.
    void Drop(const QString &why);
    // Lines still queued from a lost connection go back to the held lines
    // (payloads decrypted with the key they were made with), so the next
    // exchange sends them under the new key; stale key frames are dropped.
    void RecoverQueued();

    QByteArray m_sessionKey;
    QByteArray m_pendingKey;
    bool m_secured = false;
    bool m_everSecured = false;
    bool m_exchanging = false;
    bool m_securityWanted = true;
    bool m_cancelSent = false;
    bool m_keyExpire = false;
    QTimer *m_keyTimer = nullptr;
    QTimer *m_exchangeTimer = nullptr;
    QList<QByteArray> m_pendingLines;
    QByteArray m_modulus, m_exponent;
    std::unique_ptr<tolvBinaryMsgReader> m_reader;
};
