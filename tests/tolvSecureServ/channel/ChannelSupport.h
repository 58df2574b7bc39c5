#pragma once
// Shared pieces of the secure channel tests: one RSA key made by OpenSSL for
// the whole run (the simulator's), and a raw peer that speaks frames by hand.
#include "tests/support/brokersim/SimKeys.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QString>

namespace channeltest {

using brokersim::SharedKey;
using brokersim::TestKey;

class RawPeer
{
public:
    bool Connect(quint16 port);
    void Send(const QByteArray &bytes);
    void SendFrame(const TTOLVBinaryFieldMsg &msg) { Send(msg.AsString()); }
    // The next line or frame from the server; empty when none came in time.
    QByteArray Next(int timeoutMs = 3000);
    // The next line or frame that arrives within ms, the whole ms waited
    // when none does (a wait for something, by contrast, is only bounded);
    // empty for none.
    QByteArray ArrivedWithin(int ms);
    bool WaitForDisconnect(int timeoutMs = 3000);
    QTcpSocket Socket;

private:
    QByteArray m_buffer;
};

} // namespace channeltest
