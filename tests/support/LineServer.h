#pragma once
// A scriptable fake line server on 127.0.0.1 (ephemeral port) for every test
// that talks to a server: it records what the client sends (cut at LF, CR
// dropped), sends lines or raw bytes, drops connections, and refuses
// connects by closing its listener (Listen() opens it again on the same port,
// which it holds meanwhile: nobody else gets it).
// Everything is kept in a transcript of both sides that failing tests print.
//
// A Scenario reads as a protocol transcript:
//   Scenario()
//       .WaitForConnect()
//       .ExpectClientLine("open|0005|0005|mode|both|")
//       .PeerSends("image|0005|1|2.5|")
//       .Drop()
//       .Run(server);
// Expected lines may hold "{any}", which matches any run of characters.
#include "tests/support/HeldPort.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

class LineServer : public QObject
{
public:
    LineServer();
    ~LineServer() override;

    quint16 Port() const { return m_port; }
    // Opens the listener (again, on the same port).
    bool Listen();
    // Closes the listener: further connects are refused. Open connections stay.
    void StopListening();
    bool IsListening() const;

    int AcceptedCount() const { return m_accepted; }
    int OpenCount() const;
    // Waits until `total` connections have been accepted since creation.
    bool WaitForConnection(int total = 1, int timeoutMs = 5000);
    // Waits until no connection is open.
    bool WaitForNoConnection(int timeoutMs = 5000);

    // To the newest open connection: line + CR LF, or the bytes as they are.
    void Send(const QByteArray &line);
    void SendRaw(const QByteArray &bytes);
    // Closes every open connection.
    void Drop();
    // While off, nothing is read: the client's sends back up into its queue.
    void SetReading(bool on);

    // Lines received from clients, in arrival order.
    QList<QByteArray> Lines() const { return m_lines; }
    int LineCount() const { return int(m_lines.size()); }
    QByteArray RawReceived() const { return m_raw; }
    // Waits for a received line matching pattern at or after index `from`;
    // returns its index or -1.
    int WaitForLine(const QByteArray &pattern, int from = 0, int timeoutMs = 5000);
    bool WaitForLineCount(int count, int timeoutMs = 5000);
    // Called with each received line (e.g. to answer requests automatically).
    std::function<void(const QByteArray &)> OnClientLine;

    QString Transcript() const { return m_transcript.join(u'\n'); }
    void Note(const QString &text) { m_transcript << QStringLiteral("-- ") + text; }

    static bool Matches(const QByteArray &pattern, const QByteArray &line);

private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket *socket);
    QTcpSocket *Newest() const;

    HeldPort m_held;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    int m_accepted = 0;
    std::vector<QPointer<QTcpSocket>> m_sockets;
    QList<QByteArray> m_lines;
    QByteArray m_raw;
    QByteArray m_partial;
    QStringList m_transcript;
    bool m_reading = true;
};

class Scenario
{
public:
    Scenario &PeerSends(const QByteArray &line);
    Scenario &PeerSendsRaw(const QByteArray &bytes);
    // The next client line not yet matched by an earlier step must match.
    Scenario &ExpectClientLine(const QByteArray &pattern);
    // No client line arrives within ms.
    Scenario &ExpectNoClientLine(int ms);
    Scenario &WaitForConnect();   // one more accepted connection
    Scenario &Drop();
    Scenario &StopListening();
    Scenario &Listen();
    Scenario &Pump(int ms);
    Scenario &Do(const QString &what, std::function<void()> action);
    // A condition of the client side that must come true in time.
    Scenario &ExpectThat(const QString &what, std::function<bool()> pred);

    // Runs the steps; on the first failure reports it with the transcript
    // (a GoogleTest failure) and returns false. Lines already received before
    // the run count from `firstLine`.
    bool Run(LineServer &server, int stepTimeoutMs = 5000, int firstLine = 0);

private:
    struct Step {
        enum Kind { Send, SendRaw, Expect, ExpectNone, Connect, DropAll, Stop, Start, Wait, Action, Check } kind;
        Step(Kind k, QByteArray d = QByteArray()) : kind(k), data(std::move(d)) {}
        QByteArray data;
        int ms = 0;
        QString text;
        std::function<void()> action;
        std::function<bool()> pred;
    };
    std::vector<Step> m_steps;
};

} // namespace testsupport
