#pragma once
// The reader of secured links: the same stream carries text lines and binary
// frames, and each is handed out whole (a frame with its NUL bytes intact).
#include "tolvSecureServ/SecureFraming.h"
#include "tolvlib/tolvMsgReader.h"

class tolvBinaryMsgReader : public tolvMsgReader
{
public:
    using tolvMsgReader::tolvMsgReader;

    bool getMessageFromBuffer(QByteArray &message) override;

    // Frames announcing more are refused.
    qint64 MaxFrameLength = DefaultMaxFrameLength;
    // Set once the stream cannot be cut any further (a malformed or oversized
    // frame, an overlong line): nothing more is handed out, and the owner drops the connection.
    FrameCut Refused = FrameCut::Nothing;
    // Starts over for a new connection.
    void Reset();

private:
    qsizetype m_scanned = 0; // of the unfinished line at the front, see CutSecureMessage
};
