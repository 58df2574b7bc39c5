#include "tolvSecureServ/SecureFraming.h"

#include "platform/CodePage.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

FrameCut CutSecureMessage(QByteArrayView pending, QByteArray &message, qsizetype &used, qint64 maxFrameLength,
                          qint64 maxLineLength, qsizetype *scanned)
{
    message.clear();
    used = 0;
    qsizetype from = scanned ? *scanned : 0;
    if (scanned)
        *scanned = 0;
    const bool dbcs = platform::IsDBCSSystem();
    while (used < pending.size()) {
        const QByteArrayView rest = pending.sliced(used);
        if (rest[0] == '\0') {
            if (rest.size() < TTOLVBinaryMsg::PrefixSize)
                return FrameCut::Nothing;
            const qint64 length = TTOLVBinaryMsg::announcedLength(rest.first(TTOLVBinaryMsg::PrefixSize).toByteArray());
            if (length < 0)
                return FrameCut::Malformed;
            if (length > maxFrameLength)
                return FrameCut::TooLong;
            if (rest.size() < length)
                return FrameCut::Nothing;
            message = rest.first(length).toByteArray();
            used += length;
            return FrameCut::Message;
        }

        qsizetype lf = -1;
        qsizetype i = from;
        from = 0; // only the first line can have been scanned before
        for (; i < rest.size(); ++i) {
            const auto c = static_cast<unsigned char>(rest[i]);
            if (c == '\n') {
                lf = i;
                break;
            }
            if (dbcs && platform::IsDBCSLeadByte(c))
                ++i;
        }
        if (maxLineLength > 0 && (lf < 0 ? rest.size() : lf) > maxLineLength) {
            used = 0;
            return FrameCut::LineTooLong;
        }
        if (lf < 0) {
            if (scanned)
                *scanned = i;
            return FrameCut::Nothing;
        }
        used += lf + 1;
        QByteArray line = rest.first(lf > 0 && rest[lf - 1] == '\r' ? lf - 1 : lf).toByteArray();
        if (line.contains('\0')) {
            line.replace('\0', ' ');
            tolvLogMsg(QByteArray("Null character in >") + tolvMaskSecrets(line), tolvLogWarning);
        }
        if (!line.isEmpty()) {
            message = line;
            return FrameCut::Message;
        }
    }
    return FrameCut::Nothing;
}

QString FrameRefusalText(FrameCut cut, qint64 maxFrameLength, qint64 maxLineLength)
{
    switch (cut) {
    case FrameCut::TooLong:
        return QStringLiteral("frame longer than %1 bytes announced").arg(maxFrameLength);
    case FrameCut::LineTooLong:
        return QStringLiteral("line longer than %1 bytes received").arg(maxLineLength);
    default:
        return QStringLiteral("malformed frame received");
    }
}

QByteArray PayloadFrame(const QByteArray &sessionKey, const QByteArray &line)
{
    if (line.size() > MaxSecureLineLength) {
        tolvLogMsg(QStringLiteral("Line of %1 bytes is longer than %2 and cannot be encrypted; not sent")
                       .arg(line.size())
                       .arg(MaxSecureLineLength),
                   tolvLogError);
        return {};
    }
    TTOLVBinaryFieldMsg frame(SecureOp::Payload);
    frame.setAttribute(SecureField::Payload, MsgEncrypt(sessionKey, line));
    return frame.AsString();
}

void DeliverReceivedLine(QByteArray &line, bool secured, const std::function<void()> &handler)
{
    try {
        tolvLineDispatch dispatch;
        handler();
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Exception ") + QString::fromLocal8Bit(e.what()), tolvLogError);
        if (!secured)
            tolvLogMsg(tolvMaskSecrets(line), tolvLogError);
    } catch (...) {
        tolvLogMsg("Exception ", tolvLogError);
        if (!secured)
            tolvLogMsg(tolvMaskSecrets(line), tolvLogError);
    }
    if (secured)
        WipeBytes(line);
}
