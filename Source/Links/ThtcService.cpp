#include "Source/Links/ThtcService.h"

#include "Source/Links/TSecureHttpConnect.h"
#include "Source/Links/ThtcDriver.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QPointer>

#include <algorithm>

ThtcService::ThtcService(const QString &host, int port, bool nodelay)
    : tolvServiceClient(nullptr, host, port, nodelay)
{
    Init();
}

ThtcService::ThtcService(const QString &section)
    : tolvServiceClient(nullptr, section)
{
    Init();
}

void ThtcService::Init()
{
    // The keep-alive line never goes through the tunnel: the polls keep it.
    SetKeepAlive(false);
}

ThtcService::~ThtcService()
{
    if (m_retryTimer)
        m_retryTimer->stop();
    AutoReconnect = false;
    OnMessage.Clear();
    OnConnect.Clear();
    m_sendQueue.clear();
    m_tunnel.reset();
}

std::unique_ptr<ThttpConnect> ThtcService::CreateTunnel()
{
    if (Secure)
        return std::make_unique<TSecureHttpConnect>(Host.toLatin1(), Port);
    return std::make_unique<ThttpConnect>(Host.toLatin1(), Port);
}

void ThtcService::Connect()
{
    initConnect();
}

void ThtcService::initConnect()
{
    ThtcDriver &driver = htcDriver();
    if (driver.GetProxyHost().isEmpty())
        tolvLogMsg("Cannot find proxy informtion to use Proxy", tolvLogError);
    // An open tunnel or one on its way is not opened twice: a second tunnel
    // to the same service would leave the first one's data behind.
    if (m_isConnected || m_connectPending)
        return;
    tolvLogMsg(QStringLiteral("Connecting via Tunnel to ") + ServiceName, tolvLogInfo);
    if (!m_tunnel) {
        m_tunnel = CreateTunnel();
        m_tunnel->Owner = this;
        m_tunnel->OnMessage.Set(this, &ThtcService::processProxyMessage);
        m_tunnel->OnSend.Set(static_cast<const void *>(m_tunnel.get()),
                             [](ThttpConnect *sender, const QByteArray &request) {
                                 htcDriver().SendProxyMessage(sender, request);
                             });
        m_retryTimer = new QTimer(this);
        m_retryTimer->setInterval(ReconnectInterval());
        connect(m_retryTimer, &QTimer::timeout, this, &ThtcService::reconnect);
        m_retryTimer->start();
    }
    proxyConnect();
}

void ThtcService::proxyConnect()
{
    m_connectPending = true;
    htcDriver().AddConnecting(m_tunnel.get());
    m_tunnel->connect();
}

void ThtcService::reconnect()
{
    if (!AutoReconnect || m_connectPending || m_isConnected)
        return;
    tolvLogMsg(QStringLiteral("Reconnecting to Server ") + ServiceName, tolvLogInfo);
    proxyConnect();
}

void ThtcService::connected()
{
    m_connectPending = false;
    m_isConnected = true;
    QPointer<ThtcService> self(this);
    ReleaseQueue();
    if (!self)
        return;
    m_retryTimer->stop();
    Guarded(QByteArray(), [&] { OnConnect(GetClientSocket(), true); });
}

void ThtcService::disconnected()
{
    m_connectPending = false;
    m_isConnected = false;
    if (AutoReconnect && m_retryTimer) {
        m_retryTimer->setInterval(ReconnectInterval());
        m_retryTimer->start();
    }
    Guarded(QByteArray(), [&] { OnConnect(GetClientSocket(), false); });
}

void ThtcService::ReleaseQueue()
{
    QPointer<ThtcService> self(this);
    while (self && m_isConnected && !m_sendQueue.empty()) {
        const QByteArray line = std::move(m_sendQueue.front());
        m_sendQueue.pop_front();
        SendMessage(line);
    }
}

void ThtcService::SendMessage(const QByteArray &line)
{
    if (!m_isConnected || !m_tunnel) {
        m_sendQueue.push_back(line);
        return;
    }
    // Lines of an encrypted tunnel stay out of the log.
    if (!Secure)
        tolvLogMsg(ServiceName.toLatin1() + ">|" + tolvMaskSecrets(line) + '|', tolvLogDump);
    m_lastActivity = tolvNowMs();
    QByteArray data;
    data.reserve(line.size() + 2);
    data.append(line).append("\r\n");
    if (htcDriver().Busy())
        m_tunnel->AppendOutput(data);
    else
        m_tunnel->sendMessage(data);
}

QByteArray ThtcService::GetRemoteAddress() const
{
    return m_tunnel ? m_tunnel->Host : QByteArray();
}

bool ThtcService::GetActive() const
{
    const ThtcDriver *driver = htcDriverIfAny();
    return driver && driver->HttpLink() && driver->HttpLink()->GetActive();
}

void ThtcService::processProxyMessage(QObject *, const QByteArray &data)
{
    m_lastActivity = tolvNowMs();
    // Only the new bytes are searched, from the CR that may end the buffer
    // on: an unended line is scanned once however slowly it arrives.
    qsizetype at = std::max<qsizetype>(m_lineBuffer.size() - 1, 0);
    m_lineBuffer.append(data);
    // As on the direct link, a line may hold MaxLineLength bytes before its
    // LF (its CR included); one that grows past it, ended or not, closes the
    // tunnel rather than being kept without bound. The lines before it are
    // handed on as usual.
    const qint64 limit = MaxLineLength;
    qsizetype end = 0; // just past the last whole line that is handed on
    bool overlong = false;
    for (;;) {
        const qsizetype crlf = m_lineBuffer.indexOf("\r\n", at);
        const qsizetype length = (crlf < 0 ? m_lineBuffer.size() : crlf + 1) - end;
        if (limit > 0 && length > limit) {
            overlong = true;
            break;
        }
        if (crlf < 0)
            break;
        end = crlf + 2;
        at = end;
    }
    // Taken out before any handler runs, so that a handler that lets more
    // data in never sees these lines twice.
    const QByteArray block = m_lineBuffer.left(end);
    if (overlong)
        m_lineBuffer.clear();
    else
        m_lineBuffer.remove(0, end);
    QPointer<ThtcService> self(this);
    qsizetype start = 0;
    while (start < block.size()) {
        const qsizetype crlf = block.indexOf("\r\n", start);
        const QByteArray line = block.mid(start, crlf - start);
        start = crlf + 2;
        // Whole lines only: a piece of one cannot be told to hold no secret.
        if (!Secure)
            tolvLogMsg('>' + ServiceName.toLatin1() + '|' + tolvMaskSecrets(line) + '|', tolvLogDump);
        Guarded(Secure ? QByteArray() : line, [&] {
            tolvLineDispatch dispatch;
            OnMessage(this, line);
        });
        if (!self)
            return;
    }
    if (!overlong)
        return;
    tolvLogMsg(QStringLiteral("Service %1: line longer than %2 bytes through the tunnel, closing it")
                   .arg(ServiceName)
                   .arg(limit),
               tolvLogWarning);
    // Reported lost as a broken reply would be: the retry timer opens a new
    // tunnel, and what the old one still held is never read.
    if (ThtcDriver *driver = htcDriverIfAny(); driver && m_tunnel)
        driver->DropTunnel(m_tunnel.get(), QStringLiteral("Line too long from ") + ServiceName);
}
