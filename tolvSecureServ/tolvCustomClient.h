#pragma once
// Base of the ready-made service clients: owns one line client, can hold
// outgoing lines back and release them in batches on a timer, and offers
// every line sent and received to a log handler, which may have it written
// to a line log file.
#include "tolvlib/tolvServiceClient.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QTcpSocket;

class tolvCustomClient : public QObject
{
    Q_OBJECT
public:
    // Asked for every line sent and received; true: also write head + line
    // to LogFile. Lines reach it with their secrets masked.
    using TMsgLogEvent = std::function<bool(tolvCustomClient *sender, const QString &head, const QByteArray &msg)>;
    using TRawMessageEvent = tolvEvent<tolvCustomClient *, const QByteArray &>;

    // The line client configured from the configuration section.
    tolvCustomClient(QObject *owner, const QString &sectionName);
    // The line client for host and port, without no-delay.
    tolvCustomClient(QObject *owner, int port, const QString &host);
    ~tolvCustomClient() override;

    tolvServiceClient *Client() const { return m_client.get(); }

    QString SendLogName;
    QString ReceiveLogName;
    // While set, SendToServer holds lines in DelayedLines; DelayTimer sends
    // BatchSize of them per tick.
    bool Delayed = false;
    QList<QByteArray> DelayedLines;
    int BatchSize = 10;
    QTimer DelayTimer;
    QString LogFile;
    TMsgLogEvent OnMsgLog;
    TRawMessageEvent OnMessage;

    // Trims the text and sends it (or holds it while Delayed).
    void SendToServer(const QByteArray &text);
    void OnDelayTimer();

    virtual void OnServerMessage(QObject *sender, const QByteArray &line);
    // The event (handler and its owner) becomes the line client's connect
    // event.
    virtual void AssignConnectEvent(const tolvConnectEvent &event);
    virtual void Connect();
    virtual void Disconnect();

    void ChangeHost(const QString &host, int port);
    QTcpSocket *GetClientSocket() const;
    bool CheckConnection() const;

protected:
    // Offers a line to the log: head is "=>" (sent) or "<=" (received) and
    // the log name.
    void LogLine(bool sent, const QByteArray &line);
    // The form of a line that may be logged: every client's lines are
    // masked, whatever service it speaks to.
    QByteArray MaskForLog(const QByteArray &line) const;
    void SetConnectEvent(const tolvConnectEvent &event);

private:
    void Init();
    void SendNow(const QByteArray &line);

    std::unique_ptr<tolvServiceClient> m_client;
};
