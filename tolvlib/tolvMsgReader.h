#pragma once
// Cuts the byte stream of one connection into lines: each line ends at LF,
// a CR directly before the LF is dropped, empty lines are skipped, and an LF
// that is the second byte of a double-byte character (system code page)
// never ends a line. A line longer than MaxLineLength is refused: the reader
// stops and its owner drops the connection, so a peer cannot make a link
// buffer without end.
#include <QByteArray>
#include <QByteArrayView>

class QTcpSocket;

class tolvMsgReader
{
public:
    // The most a read event takes from the socket in one receive.
    static constexpr qint64 ReceiveSize = 16384;
    // Far above any line of the system's protocols (those stay below 8 KB).
    static constexpr qint64 DefaultMaxLineLength = 1024 * 1024;

    explicit tolvMsgReader(QTcpSocket *socket);
    virtual ~tolvMsgReader();
    tolvMsgReader(const tolvMsgReader &) = delete;
    tolvMsgReader &operator=(const tolvMsgReader &) = delete;

    // The next complete line, or an empty text when none is available. While
    // canRead is set and the buffer holds no complete line, receives once
    // (at most ReceiveSize bytes) and clears canRead, so one read event
    // receives at most once and then hands out every complete line.
    QByteArray nextMessage(bool &canRead);

    // Takes the next complete line out of the buffer; false when there is none.
    virtual bool getMessageFromBuffer(QByteArray &line);

    // Received bytes not yet cut into lines.
    QByteArray Buffer() const;
    void clearbuffer();

    bool Closed = false;
    QTcpSocket *Socket = nullptr;
    // Bytes a line may hold before its LF (CR included); 0: no limit.
    qint64 MaxLineLength = DefaultMaxLineLength;
    // Set once a line passed MaxLineLength: the buffer has been dropped and
    // nothing more is handed out until clearbuffer.
    bool Overlong = false;

protected:
    // Unparsed bytes, for readers of other framings.
    QByteArrayView Pending() const;
    // Drops the first n unparsed bytes.
    void Consume(qsizetype n);
    // Adds received bytes (a test or a tunnel may feed a reader directly).
    void Append(const QByteArray &bytes);
    // One receive from the socket; empty when nothing is there.
    virtual QByteArray Receive();

private:
    QByteArray m_buffer;
    qsizetype m_start = 0;       // first unparsed byte
    qsizetype m_nulChecked = 0;  // bytes before this were already checked for NUL
    // The unfinished line holds no LF before this, so each received byte is
    // scanned once however slowly a long line arrives. It may be one past the
    // end when the last byte is a lead byte waiting for its trail byte.
    qsizetype m_scanned = 0;
};

// The reader of the thread-safe client. Reading stays on the main thread, so
// it behaves as the base reader.
class tolvThreadSafeMsgReader : public tolvMsgReader
{
public:
    using tolvMsgReader::tolvMsgReader;
};
