#pragma once
// The line server of secured links: answers a client's key request with its
// RSA public key, takes the session key the client offers and from then on
// exchanges that connection's lines as DES-encrypted payload frames. Plain
// text lines still pass, as they do with encryption off.
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/SecureServerSide.h"
#include "tolvSecureServ/tolvBinaryMsgReader.h"
#include "tolvlib/tolvServiceServer.h"

class TTOLVBinaryFieldMsg;

class tolvSecureClientData : public tolvClientData, public SecureLinkState
{
public:
    ~tolvSecureClientData() override;
};

class tolvSecureServer : public tolvServiceServer
{
    Q_OBJECT
public:
    // Encryption and key from the section: "encryption" = "YES" switches it
    // on, and "pki" names the section whose "n", "e", "p", "q", "dp", "dq"
    // (hexadecimal) are the RSA key.
    tolvSecureServer(QObject *owner, const QString &sectionName);
    // Encryption off until SetKey is called.
    tolvSecureServer(QObject *owner, int port, bool nodelay);

    void Initialize(const QString &section);
    // Switches encryption on with this key.
    void SetKey(RsaPrivateKey key);

    void sendMessage(const QByteArray &line, QObject *connection) override;
    std::unique_ptr<tolvMsgWriter> CreateMessageWriter(QTcpSocket *socket) override;
    std::unique_ptr<tolvMsgReader> CreateMessageReader(QTcpSocket *socket) override;

    bool EncryptionOn = false;
    const RsaPrivateKey &Key() const { return m_key; }
    qint64 MaxFrameLength = DefaultMaxFrameLength;

protected:
    std::unique_ptr<tolvClientData> CreateClientData() override;
    void clientReadEvent(QObject *sender, QTcpSocket *connection) override;

private:
    QByteArray ProcessMessage(const QByteArray &message, QTcpSocket *connection, tolvSecureClientData &data,
                              bool &secured);
    void SendFrame(const QByteArray &frame, QTcpSocket *connection, tolvClientData &data);

    RsaPrivateKey m_key;
};
