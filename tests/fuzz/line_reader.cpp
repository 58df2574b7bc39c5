// The line readers of plain and secured links, in every code page, fed in
// pieces of any size. How the bytes are cut into pieces never changes the
// lines that come out, no line longer than the limit comes out, and a
// refused line leaves nothing buffered.
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvSecureServ/tolvBinaryMsgReader.h"
#include "tolvlib/tolvMsgReader.h"

#include <type_traits>

namespace {

template <class Reader>
struct Fed : Reader {
    Fed()
        : Reader(nullptr)
    {
    }
    using Reader::Append;
    QList<QByteArray> Drain()
    {
        QList<QByteArray> out;
        QByteArray line;
        while (this->getMessageFromBuffer(line))
            out << line;
        return out;
    }
};

bool Refused(const tolvMsgReader &reader)
{
    return reader.Overlong;
}

bool Refused(const tolvBinaryMsgReader &reader)
{
    return reader.Refused != FrameCut::Nothing;
}

template <class Reader>
void Check(const QByteArray &bytes, qsizetype piece, qint64 limit)
{
    Fed<Reader> whole, pieces;
    whole.MaxLineLength = pieces.MaxLineLength = limit;
    whole.Append(bytes);
    const QList<QByteArray> all = whole.Drain();
    QList<QByteArray> cut;
    // The owner drops the connection at a refusal: nothing more arrives.
    for (qsizetype at = 0; at < bytes.size() && !Refused(pieces); at += piece) {
        pieces.Append(bytes.mid(at, piece));
        cut += pieces.Drain();
    }
    // Lines, not frames (which have a limit of their own), stay within the limit.
    for (const QByteArray &line : cut)
        FUZZ_CHECK(limit <= 0 || line.startsWith('\0') || line.size() <= limit);
    if constexpr (std::is_same_v<Reader, tolvMsgReader>) {
        // A refused line stops the reader; before it, the same lines.
        FUZZ_CHECK(whole.Overlong == pieces.Overlong);
        if (!whole.Overlong) {
            FUZZ_CHECK(all == cut);
            FUZZ_CHECK(whole.Buffer() == pieces.Buffer());
        } else {
            FUZZ_CHECK(whole.Buffer().isEmpty() && pieces.Buffer().isEmpty());
        }
        for (const QByteArray &line : cut)
            FUZZ_CHECK(!line.isEmpty() && !line.contains('\0'));
    } else {
        FUZZ_CHECK((whole.Refused != FrameCut::Nothing) == (pieces.Refused != FrameCut::Nothing));
        if (whole.Refused == FrameCut::Nothing) {
            FUZZ_CHECK(all == cut);
            FUZZ_CHECK(whole.Buffer() == pieces.Buffer());
        } else {
            FUZZ_CHECK(whole.Refused == pieces.Refused);
            FUZZ_CHECK(pieces.Buffer().isEmpty());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int pages[] = {platform::CP_SINGLEBYTE, 950, 936, 54936};
    const uint8_t mode = fuzz::TakeByte(data, size);
    const qsizetype piece = 1 + fuzz::TakeByte(data, size);
    const qint64 limit = (mode & 0x10) ? 0 : 1 + (mode >> 5) * 37;
    platform::SetSystemCodePage(pages[mode % 4]);
    const QByteArray bytes = fuzz::Bytes(data, size);
    if (mode & 0x08)
        Check<tolvBinaryMsgReader>(bytes, piece, limit);
    else
        Check<tolvMsgReader>(bytes, piece, limit);
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
