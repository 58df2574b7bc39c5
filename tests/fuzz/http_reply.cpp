// Replies from an HTTP proxy: never a crash or a hang. What the reader hands
// on is always the stream as it came, in order; reading it whole or in small
// pieces gives the same replies; the reply bodies parse as tunnel forms.
// With a small limit (first byte's top bit), a header, chunk-size line,
// chunk or body past it is refused, so read in pieces the reader never holds
// much more than twice the limit.
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/httpReply.h"
#include "Source/Links/httpRequest.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Every message delivered (raw), reading the stream in pieces of `step`.
QList<QByteArray> ReadAll(const QByteArray &stream, qsizetype step, qint64 limit, bool &failed)
{
    httpReplyReader reader(nullptr);
    reader.MaxLineLength = limit;
    QList<QByteArray> out;
    for (qsizetype at = 0; at < stream.size(); at += step) {
        // A failed reader ends its connection (the client closes it).
        if (reader.Failed())
            break;
        if (step < stream.size() && reader.Buffer().size() > 2 * limit + 2 * step + 16)
            std::abort();
        reader.Feed(stream.mid(at, step));
        QByteArray message;
        while (reader.getMessageFromBuffer(message)) {
            out << message;
            TproxyData form;
            form.processData(reader.Reply()->Content);
            bool ok = false;
            myHTTPDecode(form.Values.Value("pending"), &ok);
        }
    }
    failed = reader.Failed();
    const QByteArray last = reader.Finish();
    if (!last.isEmpty())
        out << last;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype step = 1 + data[0] % 16;
    const qint64 limit = (data[0] & 0x80) ? 256 : tolvMsgReader::DefaultMaxLineLength;
    const QByteArray stream(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    bool failedWhole = false, failedPieces = false;
    const QList<QByteArray> whole = ReadAll(stream, stream.size() + 1, limit, failedWhole);
    const QList<QByteArray> pieces = ReadAll(stream, step, limit, failedPieces);
    if (!stream.startsWith(whole.join()) || !stream.startsWith(pieces.join()))
        std::abort();
    // Pieces may cut a chunked reply differently, never the bytes.
    if (!failedWhole && !failedPieces && whole.join() != pieces.join())
        std::abort();

    // Encoding round trip and the log mask.
    if (myHTTPDecode(myHTTPEncode(stream)) != stream)
        std::abort();
    htcMaskedTraffic(stream);
    return 0;
}
