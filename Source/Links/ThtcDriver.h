#pragma once
// The process's one tunnel driver: it holds the proxy settings and the one
// HTTP connection that every tunnel shares, keeps one request on the wire at
// a time (the others wait, first in, first out) and routes every reply to its
// tunnel by the tunnel id, or for a connect reply by host and port.
//
// A request is finished by its whole reply. A reply with a status outside
// 2xx, a shared connection lost before the reply, or no reply within
// ReplyTimeoutMs fails the request: its tunnel is reported lost to its
// service (which opens a new one on its retry timer), the tunnel's waiting
// requests are taken back into its output, and the queue moves on. A tunnel
// request is never sent twice: a send both delivers lines and collects the
// service's data, so a repeat could duplicate an order line.
#include "Source/Links/httpServiceClient.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTimer>
#include <deque>
#include <memory>

class ThttpConnect;

class ThtcDriver : public QObject
{
    Q_OBJECT
public:
    // Reads the "HTTPTUNNEL" settings, then the system's proxy setting,
    // which wins when there is one.
    ThtcDriver();
    ~ThtcDriver() override;

    QByteArray GetProxyHost() const { return ProxyHost; }
    // The OnSend handler of every tunnel.
    void SendProxyMessage(ThttpConnect *sender, const QByteArray &request);
    // The OnMessage handler of the shared connection: one reply, or one
    // piece of a chunked reply.
    void processProxyMessage(QObject *sender, const QByteArray &msg);
    // The OnConnect handler of the shared connection.
    void processProxyConnect(QObject *sender, bool flag);
    void setProxyPending(bool flag) { RequestPending = flag; }

    // A tunnel whose connect request is on its way.
    void AddConnecting(ThttpConnect *tunnel);
    // Removes every trace of a tunnel (its list entries and its waiting
    // requests); late replies for it are ignored.
    void Forget(ThttpConnect *tunnel);
    // Ends a tunnel whose data broke its protocol: it is reported lost to
    // its service, as a failed request would be.
    void DropTunnel(ThttpConnect *tunnel, const QString &why);
    // Routes one whole reply to a request of `requester` (null: of no
    // tunnel) as the handler of the shared connection does: by tunnel id, or
    // for a connect reply by host and port (tests, fuzzing).
    void RouteReply(const httpReply &reply, const QByteArray &body, ThttpConnect *requester);
    // A request is on the wire or waiting to go.
    bool Busy() const { return RequestPending || !m_queue.empty(); }

    httpServiceClient *HttpLink() const { return m_link.get(); }
    int QueuedCount() const { return int(m_queue.size()); }
    QList<QByteArray> QueuedRequests() const;
    // The tunnel registered under an id (first match, case ignored).
    ThttpConnect *TunnelById(const QByteArray &id) const;
    int TunnelCount() const { return int(m_tunnels.size()); }
    int ConnectingCount() const { return int(m_connecting.size()); }

    QByteArray ProxyHost;
    int ProxyPort = 0;
    bool CloseAfterReply = false;
    bool RequestPending = false;
    // Longest wait for a reply before the request counts as lost.
    int ReplyTimeoutMs = 60000;

    // The proxy text of the system settings: "host:port" sets host and
    // port; a colon without a valid port leaves no proxy.
    void ApplyProxyText(const QString &text);

private:
    struct Request {
        QByteArray text;
        ThttpConnect *tunnel = nullptr; // borrowed; Forget removes it
    };
    void initConfig();
    void GetProxyAddress();
    void Write(const Request &request);
    void HandleReply(const httpReply &reply, const QByteArray &body, const Request &request);
    // The request on the wire has failed: its tunnel is lost.
    void FailRequest(const QString &why);
    void FailTunnel(ThttpConnect *tunnel, const QString &why);
    void SchedulePump();
    void Pump();
    bool Known(ThttpConnect *tunnel) const;

    std::unique_ptr<httpServiceClient> m_link;
    std::deque<Request> m_queue;
    Request m_inFlight;
    QByteArray m_replyBody; // pieces of a chunked reply so far
    QList<QPair<QByteArray, ThttpConnect *>> m_tunnels;
    QList<ThttpConnect *> m_connecting;
    QTimer m_replyTimer;
    bool m_pumpPosted = false;
    int m_flushNext = 0; // the tunnel whose output is looked at first
};

// The process's driver, created on first use (it reads the settings then).
ThtcDriver &htcDriver();
// The process's driver when one exists.
ThtcDriver *htcDriverIfAny();
// Frees the process's driver; the next use creates it anew.
void htcDriverReset();

// A request or reply as it may be logged: the line data it carries is shown
// by its size only.
QByteArray htcMaskedTraffic(const QByteArray &message);
