/*
 * Cuts the byte stream of an HTTP connection into replies. The reader finds the end of the header,
 * lets httpReply parse it, then picks how the body ends: by chunks, by length, at once, or at the
 * close of the connection. A chunked reply may go out in several messages, the header with the
 * first. Progress is kept between calls in m_headerSize, m_scanned, m_inChunks and m_untilClose,
 * so a call with too few bytes returns false and the next one resumes. After a refusal or a
 * malformed chunk size nothing more is read until Reset or Finish.
 */
#include "Source/Links/httpReply.h"

#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"

#include <QTcpSocket>

#include <algorithm>
#include <limits>

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");
const QByteArray kEndOfHeader = QByteArrayLiteral("\r\n\r\n");

bool IsBlankOrControl(char c)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

QByteArray Trimmed(QByteArrayView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && IsBlankOrControl(text[b]))
        ++b;
    while (e > b && IsBlankOrControl(text[e - 1]))
        --e;
    return text.sliced(b, e - b).toByteArray();
}

// A chunk-size line: hex digits, optionally followed by blanks and a
// ";"-extension, which is ignored. -1 when it does not start with a hex
// number or the number is out of range.
qint64 ChunkSize(QByteArrayView line)
{
    qint64 size = 0;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        size = size * 16 + d;
        // Tested after each digit, so size stays far below the qint64 range however many digits
        // come. "1A;x" gives 26.
        if (size > std::numeric_limits<int>::max())
            return -1;
    }
    if (i == 0)
        return -1;
    for (; i < line.size(); ++i) {
        if (line[i] == ';')
            break;
        if (line[i] != ' ' && line[i] != '\t')
            return -1;
    }
    return size;
}

} // namespace

// --- reply --------------------------------------------------------------

void httpReply::Reset()
{
    StatusLine.clear();
    StatusCode = 0;
    Headers.Clear();
    ContentLength = 0;
    Content.clear();
    Partial = false;
    m_hasLength = false;
}

// Lets a reply such as a 204 without Content-Length end at its header; otherwise the reader would
// wait for the connection to close.
bool httpReply::BodyForbidden() const
{
    return (StatusCode >= 100 && StatusCode < 200) || StatusCode == 204 || StatusCode == 304;
}

void httpReply::getHeader(const QByteArray &block)
{
    ContentLength = 0;
    LineParser lines(block, true, "\n");
    QByteArray line;
    bool first = true;
    while (lines.Next(line)) {
        if (first) {
            first = false;
            StatusLine = line;
            LineParser words(line, true, " ");
            QByteArray word;
            words.Next(word);
            word.clear();
            words.Next(word);
            bool ok = false;
            StatusCode = word.toInt(&ok);
            if (!ok)
                StatusCode = 0;
            continue;
        }
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // Stored as name=value, split at the first colon only: "Host: a:80" becomes "Host=a:80". A
        // line without a colon gets an empty name.
        if (colon < 0)
            Headers.Append('=' + Trimmed(line));
        else
            Headers.Append(line.left(colon) + '=' + Trimmed(QByteArrayView(line).sliced(colon + 1)));
    }
    const int at = Headers.IndexOfName("Content-Length");
    // Tells "Content-Length: 0" from a missing, negative or unreadable length, which all leave
    // ContentLength at 0.
    m_hasLength = false;
    if (at >= 0) {
        bool ok = false;
        const int length = httpValueList::ValueOf(Headers.Lines().at(at)).toInt(&ok);
        if (ok && length >= 0) {
            ContentLength = length;
            m_hasLength = true;
        }
    }
}

bool httpReply::getChunkContent(QByteArrayView bytes, bool &inChunks)
{
    qint64 refused = 0;
    return getChunkContent(bytes, inChunks, -1, refused);
}

// Decodes the whole chunks at the front of bytes. Content gets the data alone, while ContentLength
// gets the raw bytes used, framing included, so the reader knows how much to consume. If no chunk
// is whole, it returns true and leaves both, and inChunks, untouched. On false, a refused above 0
// is the size that passed the limit; 0 means a malformed size line. A negative limit means none.
bool httpReply::getChunkContent(QByteArrayView bytes, bool &inChunks, qint64 limit, qint64 &refused)
{
    refused = 0;
    QByteArray content;
    qint64 taken = 0;
    bool last = false;
    for (;;) {
        const QByteArrayView rest = bytes.sliced(taken);
        const qsizetype crlf = rest.indexOf(kCrLf);
        if (crlf < 0)
            break;
        const qint64 size = ChunkSize(rest.first(crlf));
        if (size < 0) {
            tolvLogMsg(QByteArray("Invalid chunk size ") + rest.first(crlf).toByteArray(), tolvLogError);
            return false;
        }
        if (limit >= 0 && size > limit) {
            refused = size;
            return false;
        }
        // Size line, CR LF, data, CR LF: "4\r\nabcd\r\n" gives 1 + 2 + 4 + 2 = 9. A closing
        // "0\r\n\r\n" adds 5, so ContentLength becomes 14 and Content "abcd".
        qint64 end = crlf + 2 + size + 2;
        if (size == 0 && rest.size() >= crlf + 4 && rest.sliced(crlf + 2, 2) != kCrLf) {
            // Trailer fields after the last chunk: they end with an empty line.
            const qsizetype endOfTrailer = rest.indexOf(kEndOfHeader, crlf);
            if (endOfTrailer < 0) {
                if (limit >= 0 && rest.size() > limit) {
                    refused = rest.size();
                    return false;
                }
                break;
            }
            end = endOfTrailer + 4;
        }
        if (end > LargeChunk)
            tolvLogMsg(QStringLiteral("Received large chunk of %1").arg(end), tolvLogWarning);
        // An incomplete chunk stays in the buffer and is parsed again from its size line on the
        // next call.
        if (rest.size() < end)
            break;
        content.append(rest.sliced(crlf + 2, size));
        if (size > 0 && rest.sliced(crlf + 2 + size, 2) != kCrLf)
            tolvLogMsg(QByteArray("Invalid chunk delimiter at ") + rest.sliced(crlf + 2 + size).toByteArray(),
                       tolvLogError);
        taken += end;
        if (size == 0) {
            last = true;
            break;
        }
    }
    if (last) {
        Content = content;
        ContentLength = int(taken);
        inChunks = false;
        Partial = false;
    } else if (taken > 0) {
        Content = content;
        ContentLength = int(taken);
        inChunks = true;
        Partial = true;
    }
    return true;
}

// --- reader -------------------------------------------------------------

httpReplyReader::httpReplyReader(QTcpSocket *socket)
    : tolvMsgReader(socket)
{
}

httpReplyReader::~httpReplyReader() = default;

QByteArray httpReplyReader::Receive()
{
    if (!Socket || !Socket->isOpen())
        return QByteArray();
    return tolvMsgReader::Receive();
}

void httpReplyReader::Reset()
{
    clearbuffer();
    m_inChunks = false;
    m_untilClose = false;
    m_headerSize = 0;
    m_scanned = 0;
    m_failed = false;
    if (m_reply)
        m_reply->Reset();
}

// Drops what is buffered and blocks further parsing through m_failed. The result is always false,
// so callers can return it directly; their views of the buffer must not be used afterwards.
bool httpReplyReader::Refuse(const char *what, qint64 size)
{
    tolvLogMsg(QStringLiteral("HTTP reply: %1 of %2 bytes passes the limit of %3 bytes; the reply is dropped")
                   .arg(QLatin1String(what))
                   .arg(size)
                   .arg(MaxLineLength),
               tolvLogWarning);
    clearbuffer();
    m_inChunks = false;
    m_untilClose = false;
    m_headerSize = 0;
    m_scanned = 0;
    m_failed = true;
    return false;
}

bool httpReplyReader::OverLimit(qint64 size) const
{
    // A MaxLineLength of 0 or less switches the limits off.
    return MaxLineLength > 0 && size > MaxLineLength;
}

bool httpReplyReader::Deliver(QByteArray &message, qsizetype size)
{
    // Copied before Consume, since a view does not own its bytes.
    message = Pending().first(size).toByteArray();
    Consume(size);
    m_headerSize = 0;
    m_scanned = 0;
    return true;
}

bool httpReplyReader::getMessageFromBuffer(QByteArray &message)
{
    const QByteArrayView buffer = Pending();
    if (buffer.isEmpty() || m_failed)
        return false;
    if (m_untilClose) {
        // The body is kept to the end of the connection, but no longer than
        // any other message.
        if (OverLimit(buffer.size() - m_headerSize))
            return Refuse("a body without length", buffer.size() - m_headerSize);
        return false;
    }

    if (m_inChunks) {
        // Each received byte is looked at once while a chunk-size line is
        // still open; it may not grow past the limit.
        if (buffer.sliced(std::max<qsizetype>(m_scanned - 1, 0)).indexOf(kCrLf) < 0) {
            m_scanned = buffer.size();
            if (OverLimit(buffer.size()))
                return Refuse("a chunk-size line", buffer.size());
            return false;
        }
        // Zeroed because getChunkContent leaves it alone when no chunk is whole; an old value
        // would be taken for bytes to deliver.
        m_reply->ContentLength = 0;
        if (!TakeChunks(buffer, m_inChunks))
            return false;
        if (m_reply->ContentLength <= 0)
            return false; // no complete chunk yet
        return Deliver(message, m_reply->ContentLength);
    }

    if (m_headerSize == 0) {
        // The four-byte end mark may be split between reads, so the search steps back three bytes.
        // With 100 bytes scanned it restarts at 97; a mark found there gives a header of 101
        // bytes.
        const qsizetype from = std::max<qsizetype>(m_scanned - 3, 0);
        const qsizetype found = buffer.sliced(from).indexOf(kEndOfHeader);
        if (found < 0) {
            m_scanned = buffer.size();
            if (OverLimit(buffer.size()))
                return Refuse("a header", buffer.size());
            return false;
        }
        m_headerSize = from + found + 4;
        // From here on m_scanned counts body bytes.
        m_scanned = 0;
        if (!m_reply)
            m_reply = std::make_unique<httpReply>();
        else
            m_reply->Reset();
        if (OverLimit(m_headerSize))
            return Refuse("a header", m_headerSize);
        m_reply->getHeader(buffer.first(m_headerSize).toByteArray());
        // Refused on the announced length, before the body is collected.
        if (OverLimit(m_reply->ContentLength))
            return Refuse("a body", m_reply->ContentLength);
    }
    const qsizetype h = m_headerSize;

    // Tested before the length, so chunked coding wins when a reply has both headers.
    if (m_reply->Headers.Value("Transfer-Encoding") == "chunked") {
        const QByteArrayView body = buffer.sliced(h);
        // Steps back one byte in case the last read ended between CR and LF.
        if (body.sliced(std::max<qsizetype>(m_scanned - 1, 0)).indexOf(kCrLf) < 0) {
            m_scanned = body.size();
            if (OverLimit(body.size()))
                return Refuse("a chunk-size line", body.size());
            return false;
        }
        bool inChunks = false;
        m_reply->ContentLength = 0;
        if (!TakeChunks(body, inChunks))
            return false;
        if (m_reply->ContentLength <= 0)
            return false; // the header goes out with the first chunk
        // Stays false when the last chunk is already in; the next bytes are then read as a new
        // header.
        m_inChunks = inChunks;
        return Deliver(message, h + m_reply->ContentLength);
    }
    if (m_reply->ContentLength > 0) {
        if (buffer.size() < h + m_reply->ContentLength)
            return false;
        m_reply->Content = buffer.sliced(h, m_reply->ContentLength).toByteArray();
        return Deliver(message, h + m_reply->ContentLength);
    }
    if (m_reply->HasLength() || m_reply->BodyForbidden())
        return Deliver(message, h);
    // No length and no chunks: the body runs to the end of the connection.
    m_untilClose = true;
    // Runs the m_untilClose branch once, so the limit also covers body bytes that came with the
    // header.
    return getMessageFromBuffer(message);
}

bool httpReplyReader::TakeChunks(QByteArrayView bytes, bool &inChunks)
{
    // A chunk (or the trailer after the last) is refused as soon as its
    // announced or buffered size passes the limit, before it is kept whole.
    qint64 largest = 0;
    // A limit of 0 would refuse any chunk with data, so "no limit" is passed as -1.
    if (!m_reply->getChunkContent(bytes, inChunks, MaxLineLength > 0 ? MaxLineLength : -1, largest)) {
        if (largest > 0)
            return Refuse("a chunk", largest);
        m_failed = true;
        return false;
    }
    return true;
}

// For the end of the connection: only a body without length is completed by it, and is returned
// with its header. Other unfinished replies are discarded and give an empty result. Unlike Reset,
// it keeps m_reply, so the parsed header and Content can still be read.
QByteArray httpReplyReader::Finish()
{
    QByteArray message;
    if (m_untilClose && m_reply) {
        const QByteArrayView buffer = Pending();
        m_reply->Content = buffer.sliced(m_headerSize).toByteArray();
        m_reply->ContentLength = int(m_reply->Content.size());
        message = buffer.toByteArray();
    }
    clearbuffer();
    m_inChunks = false;
    m_untilClose = false;
    m_headerSize = 0;
    m_scanned = 0;
    m_failed = false;
    return message;
}
