/*
 * Carries the requests of all tunnels over one proxy link, one at a time. SendProxyMessage writes
 * a request or queues it; Write marks it as in flight until a reply, the timeout or a lost
 * connection ends it, and Pump then picks the next. HandleReply finds the tunnel by its id, or
 * among the connecting ones by host and port, and passes on the data. Owners are called in the
 * middle of this work and may free a tunnel or the driver, so pointers are checked again after
 * such calls.
 */
#include "Source/Links/ThtcDriver.h"

#include "Source/Links/ThtcService.h"
#include "Source/Links/ThttpConnect.h"
#include "platform/IniFile.h"
#include "platform/SystemProxy.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

const QString kSection = QStringLiteral("HTTPTUNNEL");

// A static inside a function is built on first use, so it does not depend on the order in which
// other units' statics are built.
std::unique_ptr<ThtcDriver> &Instance()
{
    static std::unique_ptr<ThtcDriver> driver;
    return driver;
}

// Line data of one form value as the traffic dump shows it: its size only.
// The data may start or end inside a line (the tunnel server hands on what
// it has), and a piece of a line cannot be told to hold no secret; the lines
// themselves are dumped whole, and masked, by their service.
QByteArray MaskedData(const QByteArray &encoded)
{
    // When the value cannot be decoded, the size shown is that of the encoded text.
    bool ok = false;
    const QByteArray data = myHTTPDecode(encoded, &ok);
    return QByteArray("[") + QByteArray::number(ok ? data.size() : encoded.size()) + " bytes]";
}

bool IsClose(const httpReply &reply, const char *header)
{
    return reply.Headers.Value(header).trimmed().compare("close", Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray htcMaskedTraffic(const QByteArray &message)
{
    // With the blank line at 120 the body starts at 124. A message without one is treated as body
    // from its first byte, so a later piece of a reply is masked too.
    const qsizetype end = message.indexOf("\r\n\r\n");
    const qsizetype body = end < 0 ? 0 : end + 4;
    if (!message.contains("data=") && !message.contains("pending="))
        return message;
    TproxyData form;
    form.processData(message.mid(body));
    QByteArray out = message.left(body);
    bool first = true;
    for (const QByteArray &token : form.Values.Lines()) {
        if (!first)
            out.append('&');
        first = false;
        const QByteArray name = httpValueList::NameOf(token);
        if (name.compare("data", Qt::CaseInsensitive) == 0 || name.compare("pending", Qt::CaseInsensitive) == 0)
            out.append(name).append('=').append(MaskedData(httpValueList::ValueOf(token)));
        else
            out.append(token);
    }
    return out;
}

ThtcDriver &htcDriver()
{
    std::unique_ptr<ThtcDriver> &driver = Instance();
    // Also true after htcDriverReset, so a later call builds a new driver. The cleanup is added
    // once and resets whichever driver exists when it runs.
    if (!driver) {
        driver = std::make_unique<ThtcDriver>();
        // Its sockets and timers must go while the application still runs.
        static bool cleanupAdded = false;
        if (!cleanupAdded && QCoreApplication::instance()) {
            cleanupAdded = true;
            qAddPostRoutine(htcDriverReset);
        }
    }
    return *driver;
}

ThtcDriver *htcDriverIfAny()
{
    // Does not create a driver: the result is null before the first use and after a reset.
    return Instance().get();
}

void htcDriverReset()
{
    // Moved out first: tunnels freed meanwhile must not find a half-freed driver.
    std::unique_ptr<ThtcDriver> old = std::move(Instance());
    old.reset();
}

ThtcDriver::ThtcDriver()
{
    m_replyTimer.setSingleShot(true);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        FailRequest(QStringLiteral("No reply from the proxy within %1 ms").arg(ReplyTimeoutMs));
        // A reply that comes after all must not be taken for the next one.
        if (m_link)
            m_link->Close();
        SchedulePump();
    });
    // The order sets the precedence: a usable system proxy overwrites the host and port read from
    // the settings.
    initConfig();
    GetProxyAddress();
}

ThtcDriver::~ThtcDriver()
{
    m_replyTimer.stop();
    if (m_link) {
        // Handlers are removed before Close, so its disconnect notice cannot reach a driver that
        // is being destroyed.
        m_link->OnMessage.Clear();
        m_link->OnConnect.Clear();
        m_link->Close();
    }
}

void ThtcDriver::initConfig()
{
    std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    ProxyHost = ini->ReadString(kSection, QStringLiteral("proxyHost")).toLatin1();
    ProxyPort = ini->ReadInteger(kSection, QStringLiteral("proxyPort"), 0);
    const QString connection = ini->ReadString(kSection, QStringLiteral("proxyConnection"));
    if (!connection.isEmpty() && connection == QLatin1String("close"))
        CloseAfterReply = true;
}

void ThtcDriver::GetProxyAddress()
{
    QString text;
    if (!platform::SystemHttpProxy(text))
        return;
    tolvLogMsg(QStringLiteral("Using Proxy >") + text, tolvLogInfo);
    ApplyProxyText(text);
}

void ThtcDriver::ApplyProxyText(const QString &text)
{
    // "proxy:8080" has its colon at 5 and gives host "proxy" and port 8080. Text with no colon, or
    // with nothing before it, leaves the present address alone.
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0)
        return;
    int port = 0;
    // An unreadable port clears the address altogether, including one taken from the settings.
    if (!platform::ParseDelphiInt(text.mid(colon + 1), port)) {
        ProxyHost.clear();
        ProxyPort = 0;
        return;
    }
    ProxyHost = text.left(colon).toLatin1();
    ProxyPort = port;
}

QList<QByteArray> ThtcDriver::QueuedRequests() const
{
    QList<QByteArray> out;
    // The request on the wire has already left the queue and is not listed.
    for (const Request &r : m_queue)
        out << r.text;
    return out;
}

ThttpConnect *ThtcDriver::TunnelById(const QByteArray &id) const
{
    for (const auto &entry : m_tunnels)
        if (entry.first.compare(id, Qt::CaseInsensitive) == 0)
            return entry.second;
    return nullptr;
}

bool ThtcDriver::Known(ThttpConnect *tunnel) const
{
    // Compares addresses without touching the object, so it can be asked about a tunnel that may
    // already be freed.
    if (m_connecting.contains(tunnel))
        return true;
    return std::any_of(m_tunnels.begin(), m_tunnels.end(), [tunnel](const auto &e) { return e.second == tunnel; });
}

void ThtcDriver::AddConnecting(ThttpConnect *tunnel)
{
    // The tunnel has no id yet; the first reply is matched to it by host and port.
    m_connecting.append(tunnel);
}

void ThtcDriver::Forget(ThttpConnect *tunnel)
{
    // These are plain pointers, so each place that holds one must let go of it before the tunnel
    // is freed. Unlike FailTunnel, this calls nothing on the tunnel.
    m_connecting.removeAll(tunnel);
    m_tunnels.removeIf([tunnel](const auto &e) { return e.second == tunnel; });
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [tunnel](const Request &r) { return r.tunnel == tunnel; }),
                  m_queue.end());
    // Its request may still be on the wire; the reply then finds no tunnel.
    if (m_inFlight.tunnel == tunnel)
        m_inFlight.tunnel = nullptr;
}

void ThtcDriver::DropTunnel(ThttpConnect *tunnel, const QString &why)
{
    if (Known(tunnel))
        FailTunnel(tunnel, why);
}

// --- requests ----------------------------------------------------------------

void ThtcDriver::SendProxyMessage(ThttpConnect *sender, const QByteArray &request)
{
    // Behind a waiting request even when the wire is free, so that one
    // tunnel's requests never overtake each other.
    if (Busy()) {
        m_queue.push_back({request, sender});
        // While a reply is awaited, its end schedules the pump; with the wire free nothing else
        // would wake the queue.
        if (!RequestPending)
            SchedulePump();
        return;
    }
    Write({request, sender});
}

void ThtcDriver::Write(const Request &request)
{
    tolvLogMsg(QByteArray(">PROXY|") + htcMaskedTraffic(request.text) + '|', tolvLogDump);
    // The address is read when the link is made, so later changes to ProxyHost or ProxyPort do not
    // reach an existing link.
    if (!m_link) {
        m_link = std::make_unique<httpServiceClient>(nullptr, QString::fromLatin1(ProxyHost), ProxyPort, false);
        // Opened by the next request, not by a timer.
        m_link->AutoReconnect = false;
        m_link->OnConnect.Set(this, &ThtcDriver::processProxyConnect);
        m_link->OnMessage.Set(this, &ThtcDriver::processProxyMessage);
    }
    // Request, body and pending flag are set before the send, so that a notice raised during it
    // finds them in place.
    m_inFlight = request;
    m_replyBody.clear();
    setProxyPending(true);
    // A limit of 0 or less means waiting for the reply without end.
    if (ReplyTimeoutMs > 0)
        m_replyTimer.start(ReplyTimeoutMs);
    m_link->SendMessage(request.text);
}

void ThtcDriver::SchedulePump()
{
    // Several calls before the event loop runs again lead to a single Pump.
    if (m_pumpPosted)
        return;
    m_pumpPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before Pump runs, so that whatever it sets off can post the next one.
            m_pumpPosted = false;
            Pump();
        },
        Qt::QueuedConnection);
}

void ThtcDriver::Pump()
{
    if (RequestPending)
        return;
    if (!m_queue.empty()) {
        // Copied and taken off the queue before Write, which may lead to code that changes the
        // queue.
        const Request next = m_queue.front();
        m_queue.pop_front();
        Write(next);
        return;
    }
    // Output collected while the wire was busy goes now rather than with the
    // tunnel's next poll, which may be 15 s away. Tunnels take turns, so a
    // busy one cannot keep the others waiting for their polls.
    const int count = int(m_tunnels.size());
    // With three tunnels and m_flushNext at 2 the order is 2, 0, 1. If tunnel 2 sends, m_flushNext
    // becomes 3 and the next round starts at 3 % 3 = 0. With no tunnels the loop body, and so the
    // division by count, is not reached.
    for (int i = 0; i < count; ++i) {
        const int at = (m_flushNext + i) % count;
        ThttpConnect *tunnel = m_tunnels.at(at).second;
        if (!tunnel->Output.isEmpty() && !tunnel->Id.isEmpty()) {
            m_flushNext = at + 1;
            tunnel->sendMessage(QByteArray());
            return;
        }
    }
}

// --- replies -----------------------------------------------------------------

void ThtcDriver::processProxyMessage(QObject *, const QByteArray &msg)
{
    tolvLogMsg(QByteArray("PROXY>|") + htcMaskedTraffic(msg) + '|', tolvLogDump);
    const httpReply *reply = m_link ? m_link->getReply() : nullptr;
    if (!reply)
        return;
    if (!RequestPending) {
        tolvLogMsg(QByteArray("Reply without a request ignored: ") + reply->StatusLine, tolvLogWarning);
        return;
    }
    // The timer is not restarted for a piece, so the limit covers the reply up to its last chunk.
    if (reply->Partial) {
        // The body is a form: it is read once the last chunk is in.
        m_replyBody.append(reply->Content);
        return;
    }
    const QByteArray body = m_replyBody + reply->Content;
    m_replyBody.clear();
    m_replyTimer.stop();
    const Request request = m_inFlight;
    m_inFlight = Request();
    const bool closeLink = CloseAfterReply || IsClose(*reply, "Proxy-Connection") || IsClose(*reply, "Connection");
    // Copied: handlers below may send requests, which reuse the reply object.
    const httpReply copy = *reply;
    // An owner called from HandleReply may reset the driver; no member may be used after that.
    QPointer<ThtcDriver> self(this);
    try {
        // An exception must not escape here: the request would stay pending and Pump would send
        // nothing more.
        HandleReply(copy, body, request);
    } catch (const std::exception &e) {
        dumpTrace(e, msg);
    } catch (...) {
        dumpTrace(msg);
    }
    if (!self)
        return;
    // Pending stays set while the reply is handled, which keeps Pump from starting another request
    // in between. It is cleared before Close, so that processProxyConnect does not take this
    // closing for a lost request.
    setProxyPending(false);
    if (closeLink && m_link)
        m_link->Close();
    SchedulePump();
}

void ThtcDriver::RouteReply(const httpReply &reply, const QByteArray &body, ThttpConnect *requester)
{
    HandleReply(reply, body, Request{QByteArray(), requester});
}

void ThtcDriver::HandleReply(const httpReply &reply, const QByteArray &body, const Request &request)
{
    if (reply.StatusCode < 200 || reply.StatusCode > 299) {
        // An error page of the proxy is no tunnel data.
        const QString why = QStringLiteral("Tunnel request refused: ") + QString::fromLatin1(reply.StatusLine);
        tolvLogMsg(why, tolvLogError);
        // Null when the tunnel was forgotten while its request was on the wire.
        if (request.tunnel)
            FailTunnel(request.tunnel, why);
        return;
    }
    TproxyData data;
    data.processData(body);
    QByteArray id = data.Values.Value("id");
    if (id.isEmpty())
        id = data.Values.Value("fromsock");
    const QByteArray status = data.Values.Value("status");

    ThttpConnect *tunnel = id.isEmpty() ? nullptr : TunnelById(id);
    if (!tunnel) {
        bool portOk = false;
        const int port = data.Values.Value("port").toInt(&portOk);
        const QByteArray host = data.Values.Value("host");
        if (portOk) {
            for (ThttpConnect *t : std::as_const(m_connecting)) {
                // Of two tunnels connecting to the same host and port, the one added first takes
                // the reply.
                if (t->Host == host && t->Port == port) {
                    tunnel = t;
                    break;
                }
            }
        }
        if (!tunnel) {
            tolvLogMsg(QByteArray("Reply for no known tunnel: ") + body.left(200), tolvLogInfo);
            return;
        }
        m_connecting.removeOne(tunnel);
        const std::weak_ptr<const char> alive = tunnel->AliveToken();
        // A reply without an id cannot open a tunnel, whatever its status says.
        if (status == "failed" || id.isEmpty()) {
            tunnel->Id.clear();
            tunnel->setConnected(false);
            // setConnected may end in the tunnel being freed, so the token is asked before Owner
            // is read.
            if (!alive.expired() && tunnel->Owner)
                tunnel->Owner->disconnected();
            return;
        }
        // The id and the table entry come before the notices, so an owner that sends from
        // connected() already has a working tunnel.
        tunnel->Id = id;
        m_tunnels.append({id, tunnel});
        tunnel->setConnected(true);
        if (!alive.expired() && tunnel->Owner)
            tunnel->Owner->connected();
        // Known also catches a tunnel that still exists but was dropped by its owner during the
        // notice.
        if (alive.expired() || !Known(tunnel))
            return;
    }

    const std::weak_ptr<const char> alive = tunnel->AliveToken();
    const QByteArray pending = data.Values.Value("pending");
    if (!pending.isEmpty()) {
        bool ok = false;
        const QByteArray bytes = myHTTPDecode(pending, &ok);
        // Passing on damaged data would break the line stream, so the tunnel is failed instead.
        if (!ok) {
            FailTunnel(tunnel, QStringLiteral("Invalid tunnel data for ") + QString::fromLatin1(id));
            return;
        }
        tunnel->processMessage(bytes);
        if (alive.expired() || !Known(tunnel))
            return;
        tunnel->setInterval(1);
    } else {
        // Data sets the poll interval to 1; each reply without data doubles it, 2, 4, 8 and so on,
        // up to MaxInterval.
        tunnel->setInterval(std::min(ThttpConnect::MaxInterval, 2 * tunnel->Interval));
    }
    // Looked at last, so that data sent along with the closing still reaches the tunnel.
    if (status == "disconnected")
        FailTunnel(tunnel, QStringLiteral("Tunnel closed by the server: ") + QString::fromLatin1(id));
}

void ThtcDriver::processProxyConnect(QObject *, bool flag)
{
    // A link lost between requests is no failure; the next request opens it again.
    if (flag || !RequestPending)
        return;
    FailRequest(QStringLiteral("Connection to the proxy lost before the reply"));
    SchedulePump();
}

void ThtcDriver::FailRequest(const QString &why)
{
    // The state is cleared before FailTunnel, whose owner callback may send a new request that
    // must not be wiped here.
    const Request request = m_inFlight;
    m_inFlight = Request();
    m_replyTimer.stop();
    m_replyBody.clear();
    setProxyPending(false);
    if (m_link) {
        // Neither the unsent rest of this request nor a half-read reply may mix with the next
        // exchange.
        m_link->DropUnsent();
        if (httpReplyReader *reader = m_link->ReplyReader())
            reader->Reset();
    }
    tolvLogMsg(why, tolvLogError);
    if (request.tunnel)
        FailTunnel(request.tunnel, why);
}

void ThtcDriver::FailTunnel(ThttpConnect *tunnel, const QString &why)
{
    tolvLogMsg(why, tolvLogWarning);
    // What the tunnel's waiting requests carried never left: it goes back in
    // front of the output, to travel with the next tunnel.
    QByteArray unsent;
    // Walked from front to back, so the returned data keeps the order in which it was queued.
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->tunnel == tunnel) {
            unsent.append(tunnel->UnsentData(it->text));
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    tunnel->ReturnOutput(unsent);
    // Removed from both lists before the owner hears of it, so a DropTunnel from within the
    // callback does nothing.
    m_connecting.removeAll(tunnel);
    m_tunnels.removeIf([tunnel](const auto &e) { return e.second == tunnel; });
    tunnel->Id.clear();
    const std::weak_ptr<const char> alive = tunnel->AliveToken();
    tunnel->setConnected(false);
    if (!alive.expired() && tunnel->Owner)
        tunnel->Owner->disconnected();
}
