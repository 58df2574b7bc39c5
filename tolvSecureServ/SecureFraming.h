#pragma once
// Cutting the received byte stream of a secured link into messages: text
// lines (ended by LF) and binary frames (starting with NUL) may follow each
// other in any order.
#include <QByteArray>

// Frames announcing more than this are refused: no peer of ours sends more
// than a line of 8096 bytes or a public key per frame.
constexpr qint64 DefaultMaxFrameLength = 1024 * 1024;

enum class FrameCut {
    Nothing,   // no complete message buffered yet
    Message,   // one message cut from the front of the buffer
    Malformed, // a frame start whose header length byte is below 6
    TooLong,   // a frame announcing more than the limit
};

// Takes the next message from the front of the buffer. A text line is cut at
// the first LF that is not the second byte of a double-byte character, its CR
// before the LF dropped and any NUL byte in it blanked; empty lines are
// skipped. Only the line itself is touched, so a frame behind it keeps its
// NUL. A frame is cut whole once all of it is buffered. On Malformed and
// TooLong the buffer is left as it is: the stream cannot be resynchronised
// and the caller drops the connection.
FrameCut CutSecureMessage(QByteArray &buffer, QByteArray &message, qint64 maxFrameLength = DefaultMaxFrameLength);
