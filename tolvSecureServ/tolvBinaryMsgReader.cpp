/*
 * Cuts one text line or binary frame per call off the front of the buffered bytes; after a failed
 * cut it yields nothing until Reset.
 */
#include "tolvSecureServ/tolvBinaryMsgReader.h"

bool tolvBinaryMsgReader::getMessageFromBuffer(QByteArray &message)
{
    if (Refused != FrameCut::Nothing)
        return false;
    qsizetype used = 0;
    const FrameCut cut = CutSecureMessage(Pending(), message, used, MaxFrameLength, MaxLineLength, &m_scanned);
    Consume(used);
    if (cut != FrameCut::Nothing && cut != FrameCut::Message) {
        Refused = cut;
        // What is buffered can never be read: do not keep it.
        clearbuffer();
        m_scanned = 0;
    }
    return cut == FrameCut::Message;
}

void tolvBinaryMsgReader::Reset()
{
    clearbuffer();
    // The scan position refers to buffered bytes, so it goes with them.
    m_scanned = 0;
    Refused = FrameCut::Nothing;
}
