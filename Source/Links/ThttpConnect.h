#pragma once
// One HTTP tunnel: builds the connect, send and disconnect requests for the
// service behind it, keeps the tunnel id the tunnel server assigned, collects
// output between requests and polls the server for incoming data: every
// 2 s at first, 1 s after anything moved, doubling up to 15 s while idle.
// Finished requests go to OnSend (the tunnel driver).
#include "tolvlib/tolvEvent.h"

#include <QByteArray>
#include <QPointer>
#include <memory>

class QTimer;
class ThtcService;
class TproxyData;

class ThttpConnect
{
public:
    // Longest poll interval, seconds.
    static constexpr int MaxInterval = 15;

    ThttpConnect(const QByteArray &host, int port);
    virtual ~ThttpConnect();
    ThttpConnect(const ThttpConnect &) = delete;
    ThttpConnect &operator=(const ThttpConnect &) = delete;

    // "TunnelHost" and "TunnelPort" of the configuration's "HTTPTUNNEL".
    void initConfig();
    // Seconds between polls; restarts the poll timer.
    void setInterval(int seconds);

    // The outcome of the connect request (true: open).
    virtual void setConnected(bool flag);
    virtual void connect();
    virtual void disconnect();
    // Appends data to the output and sends it (with any earlier output) in
    // one send request; empty data makes a poll.
    virtual void sendMessage(const QByteArray &data);
    // Received data, handed to OnMessage.
    virtual void processMessage(const QByteArray &data);
    // Collects data for the next send request without sending.
    virtual void AppendOutput(const QByteArray &data);
    // The output bytes a request of this tunnel carried; the driver gives
    // them back when the request never left (so nothing unsent is lost).
    virtual QByteArray UnsentData(const QByteArray &request) const;
    // Puts bytes back in front of the collected output.
    void ReturnOutput(const QByteArray &data) { Output.prepend(data); }

    // A poll-timer tick: a poll once Interval has passed since the last send.
    void poll();

    // Milliseconds of one poll-pace second (1000; tests shorten it).
    static void SetPollUnitMs(int ms);
    static int PollUnitMs();

    QTimer *PollTimer() const { return m_pollTimer.get(); }
    // Expires with the tunnel: lets the driver notice a tunnel freed by a
    // handler it called.
    std::weak_ptr<const char> AliveToken() const { return m_alive; }

    QByteArray Host;
    int Port = 0;
    QByteArray TunnelHost;
    int TunnelPort = 0;
    QByteArray Id;
    int Interval = 2;
    qint64 LastSend = 0; // tolvNowMs() of the last send request
    QByteArray Output;
    // (sender: Owner, data)
    tolvEvent<QObject *, const QByteArray &> OnMessage;
    // (this tunnel, request text)
    tolvEvent<ThttpConnect *, const QByteArray &> OnSend;
    QPointer<ThtcService> Owner;

protected:
    // The request for a page of the tunnel server with the given body.
    QByteArray BuildRequest(const char *page, const TproxyData &body, bool noCachePragma) const;
    QByteArray TunnelAddress() const; // "host:port"

private:
    std::unique_ptr<QTimer> m_pollTimer;
    std::shared_ptr<const char> m_alive = std::make_shared<const char>(0);
};
