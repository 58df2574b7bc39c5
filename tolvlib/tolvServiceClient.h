#pragma once
// One outgoing line link: a socket kept for the client's whole life (its
// queued lines survive reconnects), a reconnect timer with a retry budget
// and an idle keep-alive that sends "PING|". Socket errors never reach the
// owner as exceptions: they are logged and reported through OnConnect(false).
#include "tolvlib/tolvService.h"

#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>

class tolvServiceClient : public tolvService
{
    Q_OBJECT
public:
    // A client of the configured service of that section (throws
    // tolvServiceError when the section is unusable). Not connected yet.
    tolvServiceClient(QObject *owner, const QString &sectionName);
    // A client of an explicit host and port; its name is the port number.
    tolvServiceClient(QObject *owner, const QString &host, int port, bool nodelay);
    ~tolvServiceClient() override;

    // Creates the socket when missing; false when that failed.
    bool InitialSocket();
    virtual void Connect();
    // Queues line + CR LF, opening the connection first when it is down.
    virtual void SendMessage(const QByteArray &line);
    // Closes the connection (a lost connection to the reconnect logic).
    void Close();
    void ChangeHost(const QString &host, int port);
    // Throws tolvServiceError as setName does.
    void ChangeHost(const QString &sectionName);
    void clearbuffer();

    void SetKeepAlive(bool on);
    void SetReconnectInterval(int ms);
    // Default 30000 ms; the idle check compares against the same interval.
    void SetKeepAliveInterval(int ms);
    int ReconnectInterval() const { return m_reconnectInterval; }
    int KeepAliveInterval() const;

    virtual QByteArray GetRemoteAddress() const;
    virtual QTcpSocket *GetClientSocket() const;
    virtual bool GetIsConnected() const;
    virtual bool GetActive() const;
    void SetOnMessageDelay(const tolvMessageDelayEvent &event) override;

    // The most received bytes the socket holds before the client handles
    // them (0: no limit); beyond it TCP slows the sender and "falling
    // behind" is logged once, until the backlog has drained.
    static constexpr qint64 DefaultReadBufferLimit = 4 << 20;
    void SetReadBufferLimit(qint64 bytes);
    qint64 GetReadBufferLimit() const { return m_readBufferLimit; }
    bool FallingBehind() const { return m_fallingBehind; }

    bool AutoReconnect = true;
    bool KeepAlive() const { return m_keepAlive; }
    int RetryBudget = 0;
    int ShortRetryInterval = 5000;

    bool Connecting() const { return m_connecting; }
    int RetryCount() const { return m_retryCount; }
    bool DisconnectSeen() const { return m_disconnectSeen; }
    // tolvNowMs() of the last line sent or read event.
    qint64 LastActivity() const { return m_lastActivity.load(); }

    tolvMsgReader *Reader() const { return m_reader.get(); }
    tolvMsgWriter *Writer() const { return m_writer.get(); }
    QTimer *ReconnectTimer() const { return m_reconnectTimer; }
    QTimer *KeepAliveTimer() const { return m_keepAliveTimer; }

protected:
    virtual void ReadEvent(QObject *sender, QTcpSocket *socket);
    virtual void ConnectEvent(QObject *sender, QTcpSocket *socket);
    void WriteEvent(QObject *sender, QTcpSocket *socket);
    virtual void DisconnectEvent(QObject *sender, QTcpSocket *socket);
    // One complete line read from the socket: hands it to OnMessage (an
    // exception of the handler is traced with the line). The client may be
    // destroyed by the handler.
    virtual void LineReceived(const QByteArray &line);
    void ErrorEvent(QAbstractSocket::SocketError error);
    void Reconnect();
    void KeepAliveTick();

    // Opens the socket towards Host:Port.
    void OpenSocket();
    void ArmReconnect();
    void ReportLoss(const QString &text);
    // The writer, made on first use (serialised for the thread-safe client).
    tolvMsgWriter *EnsureWriter();

    std::atomic<qint64> m_lastActivity{0};
    bool m_connecting = false;
    std::mutex m_writerLock;

private:
    void Init();
    void OnSocketReadyRead();
    void PostReadEvent();
    void NoteBacklog();
    void DrainReceived(QTcpSocket *socket);

    QTcpSocket *m_socket = nullptr; // child of this
    std::unique_ptr<tolvMsgReader> m_reader;
    std::unique_ptr<tolvMsgWriter> m_writer;
    QTimer *m_reconnectTimer = nullptr;
    QTimer *m_keepAliveTimer = nullptr;
    int m_reconnectInterval = 60000;
    int m_retryCount = 0;
    bool m_keepAlive = true;
    bool m_disconnectSeen = false;
    bool m_readPosted = false;
    bool m_fallingBehind = false;
    qint64 m_readBufferLimit = DefaultReadBufferLimit;
    int m_socketDispatch = 0; // depth of socket signal handlers running
    friend struct tolvSocketDispatch;
};

// The client whose writer may be fed from other threads.
class tolvThreadSafeServiceClient : public tolvServiceClient
{
    Q_OBJECT
public:
    using tolvServiceClient::tolvServiceClient;
    std::unique_ptr<tolvMsgWriter> CreateMessageWriter(QTcpSocket *socket) override;
    std::unique_ptr<tolvMsgReader> CreateMessageReader(QTcpSocket *socket) override;
    void SendMessage(const QByteArray &line) override;
};
