#pragma once
// The line client of a directly connected service socket. A socket that must
// attach to the user's session first (IsNeedVerify) holds back every line but
// the attach line "session|0|..." until the server answers with a line that
// begins "verified"; held lines then leave in the order they were written,
// ahead of anything written later. Every connect and every loss starts
// unverified again; held lines survive both.
#include "tolvlib/tolvServiceClient.h"

#include <deque>

class TRv7TolvServiceClient : public tolvServiceClient
{
    Q_OBJECT
public:
    // More held lines than this close the connection (they stay held).
    static constexpr int PendingLimit = 10000;

    TRv7TolvServiceClient(QObject *owner, const QString &sectionName);
    TRv7TolvServiceClient(QObject *owner, const QString &host, int port, bool nodelay);
    ~TRv7TolvServiceClient() override;

    void SendMessage(const QByteArray &line) override;

    // Set by the connection manager for sockets that attach to the session.
    bool IsNeedVerify = false;
    bool IsVerified() const { return m_verified; }
    int PendingCount() const { return int(m_pending.size()); }

protected:
    void QueueUpMsg(const QByteArray &line);
    // The server confirmed the attach: mark verified and send what is held.
    void Verified(const QByteArray &line);

    void LineReceived(const QByteArray &line) override;
    void ConnectEvent(QObject *sender, QTcpSocket *socket) override;
    void DisconnectEvent(QObject *sender, QTcpSocket *socket) override;

private:
    void InitData();

    bool m_verified = false;
    std::deque<QByteArray> m_pending;
};

// The session-style client of the direct network mode; the same client.
class TRv7tolvServiceSession : public TRv7TolvServiceClient
{
    Q_OBJECT
public:
    using TRv7TolvServiceClient::TRv7TolvServiceClient;
};
