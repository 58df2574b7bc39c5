/*
 * Turns the output collected for one tunnelled service into HTTP requests and hands them to
 * OnSend. connect, disconnect and sendMessage fill a TproxyData body and pass it through
 * BuildRequest. The poll timer calls sendMessage with no data, so a quiet tunnel still asks for
 * incoming bytes. Output and LastSend are shared by callers and timer: a request takes the whole
 * Output, and a recent send makes the next tick skip its poll.
 */
#include "Source/Links/ThttpConnect.h"

#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "Source/Links/httpRequest.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvMsgWriter.h"

#include <QTimer>
#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> g_pollUnitMs{1000};
}

void ThttpConnect::SetPollUnitMs(int ms)
{
    // At least 1 ms: a zero unit would give the timers a zero interval, which fires on each pass
    // of the event loop. Timers already running keep their period until setInterval.
    g_pollUnitMs = std::max(1, ms);
}

int ThttpConnect::PollUnitMs()
{
    return g_pollUnitMs.load();
}

ThttpConnect::ThttpConnect(const QByteArray &host, int port)
    : Host(host)
    , Port(port)
{
    initConfig();
    m_pollTimer = std::make_unique<QTimer>();
    // A poll must never come early: it is skipped when Interval has not
    // passed yet, which would double the wait.
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_pollTimer.get(), &QTimer::timeout, m_pollTimer.get(), [this] { poll(); });
    m_pollTimer->start(Interval * PollUnitMs());
}

ThttpConnect::~ThttpConnect()
{
    m_pollTimer->stop();
    m_pollTimer->disconnect();
    // Does not create a driver just to be forgotten by it.
    if (ThtcDriver *driver = htcDriverIfAny())
        driver->Forget(this);
}

void ThttpConnect::initConfig()
{
    std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    TunnelHost = ini->ReadString(QStringLiteral("HTTPTUNNEL"), QStringLiteral("TunnelHost")).toLatin1();
    TunnelPort = ini->ReadInteger(QStringLiteral("HTTPTUNNEL"), QStringLiteral("TunnelPort"), 0);
}

void ThttpConnect::setInterval(int seconds)
{
    Interval = seconds;
    m_pollTimer->start(seconds * PollUnitMs());
}

void ThttpConnect::setConnected(bool)
{
}

QByteArray ThttpConnect::TunnelAddress() const
{
    return TunnelHost + ':' + QByteArray::number(TunnelPort);
}

QByteArray ThttpConnect::BuildRequest(const char *page, const TproxyData &body, bool noCachePragma) const
{
    httpRequest request;
    request.RequestLine = QByteArray("GET http://") + TunnelAddress() + '/' + page + " HTTP/1.1";
    request.Headers.SetValue("Host", TunnelAddress());
    request.Headers.SetValue("Cache-Control", "no-cache");
    if (noCachePragma)
        request.Headers.SetValue("Pragma", "no-cache");
    request.Headers.SetValue("Proxy-Connection", "Keep-Alive");
    request.Headers.SetValue("Connection", "Keep-Alive");
    request.Content = body.toString();
    return request.toMessage();
}

void ThttpConnect::connect()
{
    TproxyData body;
    body.Values.SetValue("req", "connect");
    body.Values.SetValue("host", Host);
    body.Values.SetValue("port", QByteArray::number(Port));
    OnSend(this, BuildRequest("default.htm", body, false));
}

void ThttpConnect::disconnect()
{
    TproxyData body;
    body.Values.SetValue("req", "disconnect");
    body.Values.SetValue("id", Id);
    body.Values.SetValue("data", myHTTPEncode(Output));
    // Unsent output leaves with the disconnect request; it is cleared first, so a handler that
    // calls back in cannot send it twice.
    Output.clear();
    OnSend(this, BuildRequest("disconnect.htm", body, false));
}

void ThttpConnect::sendMessage(const QByteArray &data)
{
    Output.append(data);
    // Counts output left by AppendOutput too; an empty poll leaves the pace alone.
    if (!Output.isEmpty())
        setInterval(1);
    TproxyData body;
    body.Values.SetValue("req", "send");
    body.Values.SetValue("id", Id);
    const QByteArray encoded = myHTTPEncode(Output);
    body.Values.SetValue("data", encoded);
    if (myHTTPDecode(encoded) != Output)
        tolvLogMsg(QByteArray("Incorrectly encoded string ") + encoded, tolvLogError);
    // Cleared before OnSend, because the handler may put bytes back with ReturnOutput and a later
    // clear would lose them.
    Output.clear();
    const QByteArray request = BuildRequest("send.htm", body, true);
    // The driver may free this tunnel while it handles the request.
    const std::weak_ptr<const char> alive = m_alive;
    OnSend(this, request);
    if (!alive.expired())
        LastSend = tolvNowMs();
}

QByteArray ThttpConnect::UnsentData(const QByteArray &request) const
{
    // Undoes BuildRequest: the body starts four bytes on, after the empty line that ends the
    // header.
    const qsizetype body = request.indexOf("\r\n\r\n");
    if (body < 0)
        return QByteArray();
    TproxyData data;
    data.processData(request.mid(body + 4));
    return myHTTPDecode(data.Values.Value("data"));
}

void ThttpConnect::processMessage(const QByteArray &data)
{
    if (!data.isEmpty()) {
        tolvLineDispatch dispatch;
        OnMessage(Owner.data(), data);
    }
}

void ThttpConnect::AppendOutput(const QByteArray &data)
{
    Output.append(data);
}

void ThttpConnect::poll()
{
    // Without an id there is no open tunnel to ask about.
    if (Id.isEmpty())
        return;
    // With Interval 2 and a 1000 ms unit, a send 500 ms before the tick skips it; the next tick,
    // 2500 ms after that send, polls.
    if (tolvNowMs() - LastSend >= qint64(Interval) * PollUnitMs())
        sendMessage(QByteArray());
}
