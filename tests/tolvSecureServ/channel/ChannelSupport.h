#pragma once
// Shared pieces of the secure channel tests: one RSA key made by OpenSSL for
// the whole run, and a raw peer that speaks frames by hand.
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QString>

namespace channeltest {

struct TestKey {
    QByteArray n, e, p, q, dp, dq; // big-endian bytes
    RsaPrivateKey Make() const;
    QString Hex(const QByteArray &part) const { return QString::fromLatin1(part.toHex()); }
};
// A 1024-bit key, generated once per test program.
const TestKey &SharedKey();

class RawPeer
{
public:
    bool Connect(quint16 port);
    void Send(const QByteArray &bytes);
    void SendFrame(const TTOLVBinaryFieldMsg &msg) { Send(msg.AsString()); }
    // The next line or frame from the server; empty when none came in time.
    QByteArray Next(int timeoutMs = 3000);
    bool WaitForDisconnect(int timeoutMs = 3000);
    QTcpSocket Socket;

private:
    QByteArray m_buffer;
};

} // namespace channeltest
