/*
 * Drives a plain TCP socket against a server under test and cuts the answers into single messages.
 * Bytes read stay in m_buffer between calls, so messages that arrive together are handed out one
 * per call.
 */
#include "ChannelSupport.h"

#include "tests/support/EventLoop.h"
#include "tolvSecureServ/SecureFraming.h"

#include <QHostAddress>

namespace channeltest {

bool RawPeer::Connect(quint16 port)
{
    Socket.connectToHost(QHostAddress::LocalHost, port);
    return testsupport::WaitUntil([&] { return Socket.state() == QAbstractSocket::ConnectedState; }, 3000);
}

void RawPeer::Send(const QByteArray &bytes)
{
    Socket.write(bytes);
    Socket.flush();
}

QByteArray RawPeer::Next(int timeoutMs)
{
    QByteArray msg;
    testsupport::WaitUntil(
        [&] {
            m_buffer.append(Socket.readAll());
            qsizetype used = 0;
            const FrameCut cut = CutSecureMessage(m_buffer, msg, used);
            // Removed even when no message came out: empty lines are used up without giving one.
            m_buffer.remove(0, used);
            return cut == FrameCut::Message;
        },
        timeoutMs);
    return msg;
}

QByteArray RawPeer::ArrivedWithin(int ms)
{
    testsupport::Pump(ms);
    m_buffer.append(Socket.readAll());
    QByteArray msg;
    qsizetype used = 0;
    // A message left over in m_buffer from an earlier read counts here too.
    if (CutSecureMessage(m_buffer, msg, used) != FrameCut::Message)
        return QByteArray();
    m_buffer.remove(0, used);
    return msg;
}

bool RawPeer::WaitForDisconnect(int timeoutMs)
{
    return testsupport::WaitUntil([&] { return Socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

} // namespace channeltest
