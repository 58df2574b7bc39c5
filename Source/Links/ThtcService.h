#pragma once
// A line client over the HTTP tunnel, with the whole interface of the line
// client, so that everything above it sees an ordinary service socket. Lines
// written while the tunnel is down are queued and leave, in order, once the
// tunnel server has opened it; received data is cut into lines at CR LF,
// and a line past the service's line limit closes the tunnel, as it would
// close a direct link. A refused or lost tunnel is reported through
// OnConnect(false) and opened again on the retry timer.
#include "Source/Links/ThttpConnect.h"
#include "tolvlib/tolvServiceClient.h"

#include <deque>
#include <memory>

class ThtcService : public tolvServiceClient
{
    Q_OBJECT
public:
    // The service at host:port behind the tunnel; named after the port.
    ThtcService(const QString &host, int port, bool nodelay);
    // The configured service of that section (throws tolvServiceError).
    explicit ThtcService(const QString &section);
    ~ThtcService() override;

    void SetMode(quint8 mode) { Mode = mode; }
    quint8 Mode = 2;
    // Set: the tunnel is the encrypted variant.
    bool Secure = false;

    void Connect() override;
    void SendMessage(const QByteArray &line) override;
    // The host behind the tunnel; empty without a tunnel.
    QByteArray GetRemoteAddress() const override;
    bool GetIsConnected() const override { return m_isConnected; }
    // Whether the shared connection of the tunnel driver is open.
    bool GetActive() const override;

    // The outcome of a connect request, from the driver.
    void connected();
    void disconnected();

    bool ConnectPending() const { return m_connectPending; }
    ThttpConnect *Tunnel() const { return m_tunnel.get(); }
    QTimer *RetryTimer() const { return m_retryTimer; }
    int SendQueueCount() const { return int(m_sendQueue.size()); }
    // Received bytes not yet ended by CR LF (never more than MaxLineLength).
    QByteArray LineBuffer() const { return m_lineBuffer; }

protected:
    virtual std::unique_ptr<ThttpConnect> CreateTunnel();
    void initConnect();
    void proxyConnect();
    void reconnect();
    void ReleaseQueue();
    void processProxyMessage(QObject *sender, const QByteArray &data);

private:
    void Init();

    bool m_isConnected = false;
    bool m_connectPending = false;
    QTimer *m_retryTimer = nullptr; // child of this
    std::unique_ptr<ThttpConnect> m_tunnel;
    QByteArray m_lineBuffer;
    std::deque<QByteArray> m_sendQueue; // lines waiting for the tunnel, kept as written
};

// The class made for session-style sockets; through the tunnel it behaves as
// the service client.
class ThtcServiceSession : public ThtcService
{
    Q_OBJECT
public:
    ThtcServiceSession(const QString &host, int port, bool nodelay)
        : ThtcService(host, port, nodelay)
    {
    }
};
