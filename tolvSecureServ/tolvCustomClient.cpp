/*
 * Wraps one line client so that lines in both directions pass through a common log step. Outgoing
 * text is trimmed, then sent at once or queued for a timer tick; both ways end in SendNow, which
 * sends and then logs. Incoming lines go to OnMessage first and to the log afterwards. Only the
 * logged copy is masked.
 */
#include "tolvSecureServ/tolvCustomClient.h"

#include "platform/CodePage.h"
#include "tolvSecureServ/DumpToFile.h"
#include "tolvlib/tolvSecretMask.h"

tolvCustomClient::tolvCustomClient(QObject *owner, const QString &sectionName)
    : QObject(owner)
    , SendLogName(sectionName)
    , ReceiveLogName(sectionName)
    , m_client(std::make_unique<tolvServiceClient>(nullptr, sectionName))
{
    Init();
}

tolvCustomClient::tolvCustomClient(QObject *owner, int port, const QString &host)
    : QObject(owner)
    , m_client(std::make_unique<tolvServiceClient>(nullptr, host, port, false))
{
    // Named as the line client names itself: after its port.
    SendLogName = ReceiveLogName = m_client->ServiceName;
    Init();
}

tolvCustomClient::~tolvCustomClient()
{
    DelayTimer.stop();
    // This client may be destroyed by a handler running inside one of the
    // line client's events: detach it now and let it go once that event is
    // over.
    m_client->OnMessage.Clear();
    m_client->OnConnect.Clear();
    // The pointer leaves the unique_ptr first, which would otherwise delete the client at once and
    // a second time.
    m_client.release()->deleteLater();
}

void tolvCustomClient::Init()
{
    // At one tick a second, the default BatchSize of 10 lets out at most 10 held lines per second.
    // The timer is not started here.
    DelayTimer.setInterval(1000);
    connect(&DelayTimer, &QTimer::timeout, this, &tolvCustomClient::OnDelayTimer);
    m_client->OnMessage.Set(this, [this](QObject *sender, const QByteArray &line) { OnServerMessage(sender, line); });
}

void tolvCustomClient::SendToServer(const QByteArray &text)
{
    const QByteArray line = text.trimmed();
    if (Delayed) {
        DelayedLines.append(line);
        return;
    }
    SendNow(line);
}

void tolvCustomClient::OnDelayTimer()
{
    // With 25 lines held and a BatchSize of 10, three ticks send 10, 10 and 5. SendToServer would
    // queue them again while Delayed is set.
    for (int sent = 0; sent < BatchSize && !DelayedLines.isEmpty(); ++sent)
        SendNow(DelayedLines.takeFirst());
}

void tolvCustomClient::SendNow(const QByteArray &line)
{
    m_client->SendMessage(line);
    LogLine(true, line);
}

QByteArray tolvCustomClient::MaskForLog(const QByteArray &line) const
{
    return tolvMaskSecrets(line);
}

void tolvCustomClient::LogLine(bool sent, const QByteArray &line)
{
    // Without a handler LogFile stays unwritten too, as the handler's answer decides that.
    if (!OnMsgLog)
        return;
    const QString head = (sent ? QStringLiteral("=>") + SendLogName : QStringLiteral("<=") + ReceiveLogName) +
                         QStringLiteral(": ");
    const QByteArray shown = MaskForLog(line);
    if (OnMsgLog(this, head, shown) && !LogFile.isEmpty())
        DumpToFile(LogFile, head + platform::ToUnicode(shown), true);
}

void tolvCustomClient::OnServerMessage(QObject * /*sender*/, const QByteArray &line)
{
    if (OnMessage)
        OnMessage(this, line);
    LogLine(false, line);
}

void tolvCustomClient::AssignConnectEvent(const tolvConnectEvent &event)
{
    // A derived class can override this to keep the user's event and still install its own through
    // SetConnectEvent.
    SetConnectEvent(event);
}

void tolvCustomClient::SetConnectEvent(const tolvConnectEvent &event)
{
    m_client->OnConnect = event;
}

void tolvCustomClient::Connect()
{
    m_client->Connect();
}

void tolvCustomClient::Disconnect()
{
    m_client->Close();
}

void tolvCustomClient::ChangeHost(const QString &host, int port)
{
    m_client->ChangeHost(host, port);
}

QTcpSocket *tolvCustomClient::GetClientSocket() const
{
    return m_client->GetClientSocket();
}

bool tolvCustomClient::CheckConnection() const
{
    return m_client->GetActive();
}
