/*
 * Puts a gate in front of the base client's SendMessage, with m_verified as its state. A blocked
 * line goes to QueueUpMsg; LineReceived opens the gate through Verified, which empties the queue
 * through the same SendMessage; ConnectEvent and DisconnectEvent shut it. IsNeedVerify has to be
 * set after construction, since InitData turns it off, and while it is off lines go straight out.
 */
#include "Source/Links/TRv7TolvServiceClient.h"

#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <exception>

namespace {
const QByteArray kAttachPrefix = QByteArrayLiteral("session|0|");
const QByteArray kVerifiedPrefix = QByteArrayLiteral("verified");
} // namespace

TRv7TolvServiceClient::TRv7TolvServiceClient(QObject *owner, const QString &sectionName)
    : tolvServiceClient(owner, sectionName)
{
    InitData();
}

TRv7TolvServiceClient::TRv7TolvServiceClient(QObject *owner, const QString &host, int port, bool nodelay)
    : tolvServiceClient(owner, host, port, nodelay)
{
    InitData();
}

TRv7TolvServiceClient::~TRv7TolvServiceClient() = default;

void TRv7TolvServiceClient::InitData()
{
    IsNeedVerify = false;
    m_verified = false;
    m_pending.clear();
}

void TRv7TolvServiceClient::SendMessage(const QByteArray &line)
{
    // The comparison is byte for byte and case-sensitive: "Session|0|" or
    // "session|1|" is not the attach line and waits like any other.
    if (IsNeedVerify && !m_verified && !line.startsWith(kAttachPrefix)) {
        QueueUpMsg(line);
        return;
    }
    tolvServiceClient::SendMessage(line);
}

void TRv7TolvServiceClient::QueueUpMsg(const QByteArray &line)
{
    try {
        m_pending.push_back(line);
        // With the limit at 10000, the 10000th held line changes nothing; the 10001st is held as
        // well and closes the connection.
        if (m_pending.size() > size_t(PendingLimit)) {
            tolvLogMsg("Queuing message is reaching the warning level, destroy to stop...", tolvLogWarning);
            // Nothing held is dropped: after the reconnect and the next
            // confirmation the whole queue goes out.
            Close();
        }
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Error found in QueueUpMsg: ") + QString::fromLocal8Bit(e.what()), tolvLogError);
    }
}

void TRv7TolvServiceClient::Verified(const QByteArray &line)
{
    // Comes before the loop, or SendMessage would put each line back at the end of the queue.
    m_verified = true;
    const QTcpSocket *socket = GetClientSocket();
    tolvLogMsg(QStringLiteral(">|(%1)%2").arg(socket ? socket->localPort() : 0).arg(tolvMaskSecrets(platform::ToUnicode(line))),
               tolvLogInfo);
    try {
        // Sending can lose the connection, and DisconnectEvent then clears m_verified; the rest
        // stays held for the next confirmation.
        while (!m_pending.empty() && m_verified) {
            const QByteArray next = std::move(m_pending.front());
            m_pending.pop_front();
            SendMessage(next);
        }
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Error found in Verified: ") + QString::fromLocal8Bit(e.what()), tolvLogError);
    }
}

void TRv7TolvServiceClient::LineReceived(const QByteArray &line)
{
    // Held lines go out before the base class handles the confirmation, so a line written in
    // response to it follows them.
    if (line.startsWith(kVerifiedPrefix))
        Verified(line);
    tolvServiceClient::LineReceived(line);
}

void TRv7TolvServiceClient::ConnectEvent(QObject *sender, QTcpSocket *socket)
{
    // Cleared before the base class runs, so a line written by a connect handler already waits for
    // the new confirmation.
    m_verified = false;
    tolvServiceClient::ConnectEvent(sender, socket);
}

void TRv7TolvServiceClient::DisconnectEvent(QObject *sender, QTcpSocket *socket)
{
    m_verified = false;
    tolvServiceClient::DisconnectEvent(sender, socket);
}
