// Binary and field frames and the field messages. Any bytes are read as a
// binary frame and as a field frame; a frame that reads as valid writes back
// byte for byte, and its attributes read back after being set again. Any
// text is read as a field message and as an attribute message, which write
// back as text that reads as the same fields.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvSecureServ/TFieldMessage.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/TTOLVMessage.h"

namespace {

// Every field of the body can be stepped over.
bool BodyReadable(const TTOLVBinaryFieldMsg &frame)
{
    const int fid = frame.getFidSize(), fsize = frame.getFSizeSize();
    qsizetype at = 0;
    while (at < frame.Body.size()) {
        if (fid + fsize == 0 || at + fid + fsize > frame.Body.size())
            return false;
        at += fid + fsize + qsizetype(TTOLVBinaryMsg::getIntegerFromString(frame.Body, at + fid, fsize));
    }
    return at == frame.Body.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);

    if (mode & 1) {
        TTOLVBinaryMsg::announcedLength(bytes);
        const TTOLVBinaryMsg plain(bytes);
        if (!plain.Invalid)
            FUZZ_CHECK(TTOLVBinaryMsg(plain.AsString()).Body == plain.Body);
        TTOLVBinaryFieldMsg frame(bytes);
        if (!frame.Invalid) {
            frame.getOpCode();
            for (int id = 0; id < 64; ++id) {
                if (frame.searchAttribute(id) > 0) {
                    const QByteArray value = frame.getAttribute(id);
                    TTOLVBinaryFieldMsg copy(frame.AsString());
                    FUZZ_CHECK(!copy.Invalid);
                    FUZZ_CHECK(copy.getAttribute(id) == value);
                }
            }
            // A field added behind readable ones reads back (unless a peer
            // sent the id twice: the first one is found).
            const bool readable = BodyReadable(frame);
            frame.removeAttribute(int(mode >> 2));
            const bool unique = frame.searchAttribute(int(mode >> 2)) == 0;
            frame.setAttribute(int(mode >> 2), QByteArray("value"));
            const TTOLVBinaryFieldMsg back(frame.AsString());
            if (!back.Invalid && readable && unique && frame.getFidSize() >= 1 && frame.getFidSize() <= 4 &&
                frame.getFSizeSize() >= 1 && frame.getFSizeSize() <= 4)
                FUZZ_CHECK(back.getAttribute(int(mode >> 2)) == "value");
            frame.removeAttribute(int(mode >> 2));
        }
        for (int width = 0; width <= 5; ++width)
            TTOLVBinaryMsg::getIntegerFromString(bytes, mode % 8, width);
    } else {
        const QString delimiter = (mode & 2) ? QStringLiteral("|") : QString(QChar(u'\x01'));
        const QString text = QString::fromUtf8(bytes);
        TFieldMessage fields(delimiter);
        fields.AddFromString(text);
        TFieldMessage again(delimiter);
        again.AddFromString(fields.AsString());
        FUZZ_CHECK(again.Fields() == fields.Fields());
        for (int i = -1; i <= fields.GetFieldCount(); ++i)
            fields.GetField(i);
        // A stored value is the text up to its first delimiter.
        const QString stored = TFieldMessage::CutValue(text, delimiter);
        FUZZ_CHECK(text.startsWith(stored) && !stored.contains(delimiter) &&
                   (stored.size() == text.size() || delimiter.contains(text[stored.size()])));

        TTOLVMessage msg(delimiter);
        msg.SetHeaderLength(int(mode >> 4));
        msg.AddFromString(text);
        for (int i = 0; i < msg.GetAttributeCount(); ++i) {
            const QString name = msg.GetAttributeName(i);
            msg.GetAttribute(name);
            msg.GetAttributeAsFloat(name);
            msg.GetAttributeAsInteger(name);
            msg.GetAttributeAsInt64(name);
        }
        // On a message whose header and pairs are whole, an attribute set
        // reads back as stored.
        const bool whole = msg.GetFieldCount() >= msg.HeaderLength() &&
                           (msg.GetFieldCount() - msg.HeaderLength()) % 2 == 0;
        msg.SetAttribute(QStringLiteral("7"), text);
        if (whole)
            FUZZ_CHECK(msg.GetAttribute(QStringLiteral("7")) == stored);
    }
    return 0;
}
