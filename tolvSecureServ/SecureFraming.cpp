#include "tolvSecureServ/SecureFraming.h"

#include "platform/CodePage.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvlib/tolvLog.h"

FrameCut CutSecureMessage(QByteArray &buffer, QByteArray &message, qint64 maxFrameLength)
{
    message.clear();
    while (!buffer.isEmpty()) {
        if (buffer[0] == '\0') {
            if (buffer.size() < TTOLVBinaryMsg::PrefixSize)
                return FrameCut::Nothing;
            const qint64 length = TTOLVBinaryMsg::announcedLength(buffer);
            if (length < 0)
                return FrameCut::Malformed;
            if (length > maxFrameLength)
                return FrameCut::TooLong;
            if (buffer.size() < length)
                return FrameCut::Nothing;
            message = buffer.left(length);
            buffer.remove(0, length);
            return FrameCut::Message;
        }

        qsizetype lf = -1;
        for (qsizetype i = 0; i < buffer.size(); ++i) {
            const auto c = static_cast<unsigned char>(buffer[i]);
            if (c == '\n') {
                lf = i;
                break;
            }
            if (platform::IsDBCSLeadByte(c))
                ++i;
        }
        if (lf < 0)
            return FrameCut::Nothing;
        QByteArray line = buffer.left(lf > 0 && buffer[lf - 1] == '\r' ? lf - 1 : lf);
        buffer.remove(0, lf + 1);
        if (line.contains('\0')) {
            tolvLogMsg(QByteArray("Null character in >") + line, tolvLogWarning);
            line.replace('\0', ' ');
        }
        if (!line.isEmpty()) {
            message = line;
            return FrameCut::Message;
        }
    }
    return FrameCut::Nothing;
}
