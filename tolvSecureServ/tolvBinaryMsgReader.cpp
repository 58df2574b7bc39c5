#include "tolvSecureServ/tolvBinaryMsgReader.h"

bool tolvBinaryMsgReader::getMessageFromBuffer(QByteArray &message)
{
    if (Refused != FrameCut::Nothing)
        return false;
    qsizetype used = 0;
    const FrameCut cut = CutSecureMessage(Pending(), message, used, MaxFrameLength);
    Consume(used);
    if (cut == FrameCut::Malformed || cut == FrameCut::TooLong) {
        Refused = cut;
        // What is buffered can never be read: do not keep it.
        clearbuffer();
    }
    return cut == FrameCut::Message;
}

void tolvBinaryMsgReader::Reset()
{
    clearbuffer();
    Refused = FrameCut::Nothing;
}
