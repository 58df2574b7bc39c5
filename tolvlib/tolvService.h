#pragma once
// Base of every line link: text lines over one TCP connection, CR LF
// appended on the way out, cut at LF on the way in. Holds what client and
// server share: the service's configuration section, the send-queue limit,
// the no-delay switch, the delay threshold and the three events.
#include "tolvlib/tolvEvent.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvMsgReader.h"
#include "tolvlib/tolvMsgWriter.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

class QTcpSocket;

// (sender: the client's socket, or the server connection; msg: one line)
using tolvMessageEvent = tolvEvent<QObject *, const QByteArray &>;
// (sender, status: true connected, false lost or connect failed)
using tolvConnectEvent = tolvEvent<QObject *, bool>;

// Raised by setName when the service's configuration is unusable.
class tolvServiceError : public std::runtime_error
{
public:
    explicit tolvServiceError(const QString &text)
        : std::runtime_error(text.toStdString())
    {
    }
};

class tolvService : public QObject
{
    Q_OBJECT
public:
    explicit tolvService(QObject *owner = nullptr);
    // Reads the service's section (setName); throws tolvServiceError.
    tolvService(QObject *owner, const QString &name);
    ~tolvService() override;

    // Takes host, port, nodelay and delaythreshold from the configuration
    // section of that name; throws tolvServiceError.
    void setName(const QString &name);
    void ChangeName(const QString &name) { ServiceName = name; }
    // Now as "dd/mm/yy hh:nn:ss.zzz".
    static QString currtime();

    virtual std::unique_ptr<tolvMsgWriter> CreateMessageWriter(QTcpSocket *socket);
    virtual std::unique_ptr<tolvMsgReader> CreateMessageReader(QTcpSocket *socket);
    virtual void SetOnMessageDelay(const tolvMessageDelayEvent &event);
    const tolvMessageDelayEvent &OnMessageDelay() const { return m_onMessageDelay; }

    int QueueLimit = 0;
    QString ServiceName;
    QString Host;
    int Port = 0;
    bool NoDelay = false;
    int DelayThreshold = 5000;
    // Longest line a connection may send before its LF ("maxlinelength" of
    // the section; 0: no limit); a longer one drops the connection.
    qint64 MaxLineLength = tolvMsgReader::DefaultMaxLineLength;

    tolvMessageEvent OnMessage;
    tolvConnectEvent OnConnect;

protected:
    // One value of the main configuration file.
    static QString ConfigValue(const QString &section, const QString &key);
    // Switches TCP_NODELAY on and logs the outcome as client and server do.
    static void ApplyNoDelay(QTcpSocket *socket);
    static QString LocalText(const QTcpSocket *socket);  // "address:port"
    static QString RemoteText(const QTcpSocket *socket); // "address:port"
    // The line as it goes on the wire: CR LF appended.
    static QByteArray WireLine(const QByteArray &line);
    // After a read event: when the reader refused an overlong line, logs it
    // and closes the connection; true when it did.
    bool DropOverlong(tolvMsgReader &reader, QTcpSocket *socket);
    // Runs an event handler; what it throws is logged with the given text.
    template <typename F>
    static void Guarded(const QByteArray &text, F &&call);

    tolvMessageDelayEvent m_onMessageDelay;
};

template <typename F>
void tolvService::Guarded(const QByteArray &text, F &&call)
{
    try {
        call();
    } catch (const std::exception &e) {
        dumpTrace(e, text);
    } catch (...) {
        dumpTrace(text);
    }
}
