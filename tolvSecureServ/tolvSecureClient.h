#pragma once
// A line client whose lines travel DES-encrypted. On every connect it asks
// the server for its RSA public key (frame 100/101), offers a fresh random
// 8-byte session key under it (110) and holds every outgoing line until the
// server accepts the key (111); from then on each line goes out as a payload
// frame (120). A reconnect starts a new exchange with a new key.
//
// The channel fails closed (see tolvKeyExchange, which it shares with the
// secure HTTP tunnel): while security is wanted no line leaves in clear; a
// broken exchange drops the connection (the reconnect logic then tries
// again); keys and secured lines are never written to the log. A plain line
// received between frames is passed on as it is, unless the server's key is
// pinned: then, while security is wanted, it is refused.
#include "tolvSecureServ/tolvBinaryMsgReader.h"
#include "tolvSecureServ/tolvKeyExchange.h"
#include "tolvlib/tolvServiceClient.h"

#include <QList>
#include <QTimer>

// (Sender: the client)
using tolvSecurityReadyEvent = tolvEvent<QObject *>;

class tolvSecureClient : public tolvServiceClient, private tolvKeyExchange::Link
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

    const QByteArray &SessionKey() const { return m_exchange.SessionKey(); }
    const QByteArray &PendingKey() const { return m_exchange.PendingKey(); }
    bool Secured() const { return m_exchange.Secured(); }
    bool Exchanging() const { return m_exchange.Exchanging(); }
    bool SecurityWanted() const { return m_exchange.SecurityWanted; }
    bool KeyExpire() const { return m_exchange.RenewKeys; }
    QTimer *KeyTimer() const { return m_exchange.KeyTimer(); }
    const QList<QByteArray> &PendingLines() const { return m_exchange.PendingLines(); }
    const QByteArray &Modulus() const { return m_exchange.Modulus(); }
    const QByteArray &Exponent() const { return m_exchange.Exponent(); }
    // The exchange's limits and the expected server key (ExchangeTimeout,
    // MinKeyBits, MaxKeyBits, ExpectedFingerprint).
    tolvKeyExchange &Exchange() { return m_exchange; }

    qint64 MaxFrameLength = DefaultMaxFrameLength;

    tolvSecurityReadyEvent OnSecurityReady;

protected:
    void ReadEvent(QObject *sender, QTcpSocket *socket) override;
    void ConnectEvent(QObject *sender, QTcpSocket *socket) override;

private:
    void Initialize();
    // The exchange's hooks.
    void SendExchangeFrame(const QByteArray &frame) override { SendFrame(frame); }
    void ReleaseHeld() override { releasePendingMsg(); }
    void DropLink(const QString &why) override { Drop(why); }
    bool LinkUp() const override { return GetIsConnected(); }

    void OnLinkLost();
    void SendFrame(const QByteArray &frame);
    // Drops the connection for a breach of the protocol; the reconnect
    // logic takes over.
    void Drop(const QString &why);
    // Lines still queued from a lost connection go back to the held lines
    // (payloads decrypted with the key they were made with), so the next
    // exchange sends them under the new key; stale key frames are dropped.
    void RecoverQueued();

    tolvKeyExchange m_exchange{*this};
    std::unique_ptr<tolvBinaryMsgReader> m_reader;
};
