#pragma once
// Cutting the received byte stream of a secured link into messages: text
// lines (ended by LF) and binary frames (starting with NUL) may follow each
// other in any order.
#include "tolvlib/tolvMsgReader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Frames announcing more than this are refused: no peer of ours sends more
// than a line of 8096 bytes or a public key per frame.
constexpr qint64 DefaultMaxFrameLength = 1024 * 1024;

enum class FrameCut {
    Nothing,   // no complete message buffered yet
    Message,   // one message cut from the front of the buffer
    Malformed, // a frame start whose header length byte is below 6
    TooLong,   // a frame announcing more than the limit
    LineTooLong, // a text line longer than its limit, ended or not
};

// Takes the next message from the front of the pending bytes and tells how
// many bytes it used (skipped empty lines included). A text line is cut at
// the first LF that is not the second byte of a double-byte character, its CR
// before the LF dropped and any NUL byte in it blanked; empty lines are
// skipped. Only the line itself is touched, so a frame behind it keeps its
// NUL. A frame is cut whole once all of it is buffered. Malformed, TooLong
// and LineTooLong use nothing: the stream cannot be resynchronised and the
// caller drops the connection. Nothing may still have used skipped empty
// lines. A line longer than maxLineLength bytes before its LF (0: no limit)
// is LineTooLong.
// scanned, when given, lets a caller that feeds a long line in many pieces
// have each byte looked at once: on Nothing it tells how many bytes of the
// unfinished line (from pending + used) hold no line end, and the next call
// with that line at the front of pending resumes there; it is 0 otherwise.
FrameCut CutSecureMessage(QByteArrayView pending, QByteArray &message, qsizetype &used,
                          qint64 maxFrameLength = DefaultMaxFrameLength,
                          qint64 maxLineLength = tolvMsgReader::DefaultMaxLineLength, qsizetype *scanned = nullptr);

// What a refusal of the framing tells the log.
QString FrameRefusalText(FrameCut cut, qint64 maxFrameLength, qint64 maxLineLength);

// The payload frame carrying the line encrypted under the session key; empty,
// with an error logged, for a line longer than MaxSecureLineLength.
QByteArray PayloadFrame(const QByteArray &sessionKey, const QByteArray &line);

// Hands a received line to the handler. What the handler throws is logged
// ("Exception " and its message, then the line, both as errors), except that
// a line which came secured stays out of the log; such a line is wiped once
// the handler is done.
void DeliverReceivedLine(QByteArray &line, bool secured, const std::function<void()> &handler);
