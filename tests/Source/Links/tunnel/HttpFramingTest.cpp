// Request text, form bodies and the cutting of replies out of the byte stream.
#include "Source/Links/httpReply.h"
#include "Source/Links/httpRequest.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// What one run of the reader handed on. Keeping raw beside bodies lets a test check that no byte
// of the stream was lost or changed, and separately that the contents were cut correctly.
struct Delivered {
    QByteArray raw;     // every message concatenated
    QList<QByteArray> bodies; // one per whole reply (pieces joined)
    QList<int> statuses;
    // Counts each message handed on, partial ones included, so it can be larger than the number of
    // bodies.
    int pieces = 0;
};

// Feeds the stream in the given pieces and collects what the reader hands on.
Delivered Read(const QList<QByteArray> &pieces, bool finish = false)
{
    httpReplyReader reader(nullptr);
    Delivered out;
    // Lives outside drain because the chunks of one reply may be spread over several feeds.
    QByteArray body;
    auto drain = [&] {
        QByteArray message;
        // One feed can complete several messages, or none, so the reader is asked until it has no
        // more.
        while (reader.getMessageFromBuffer(message)) {
            ++out.pieces;
            out.raw += message;
            body += reader.Reply()->Content;
            // The status and the joined body are recorded when the last piece arrives. Until then
            // the content just gathers in body.
            if (!reader.Reply()->Partial) {
                out.bodies << body;
                out.statuses << reader.Reply()->StatusCode;
                body.clear();
            }
        }
    };
    for (const QByteArray &piece : pieces) {
        // Draining after each piece makes the reader carry its state over the cut instead of
        // seeing the whole stream at once.
        reader.Feed(piece);
        drain();
    }
    if (finish) {
        // A body without a length ends with the connection, so it comes out here and not through
        // getMessageFromBuffer. An empty result means nothing was waiting.
        const QByteArray last = reader.Finish();
        if (!last.isEmpty()) {
            out.raw += last;
            out.bodies << reader.Reply()->Content;
            out.statuses << reader.Reply()->StatusCode;
        }
    }
    return out;
}

} // namespace

TEST(HttpEncode, Table)
{
    // Letters, digits and the space pass unchanged, and the other bytes shown become % and two
    // upper-case hex digits. The row with the zero byte gives its length, as the literal would
    // otherwise end at once.
    struct Case {
        QByteArray in, out;
    } cases[] = {
        {"Az09 xy", "Az09 xy"},
        {"&=\r\n", "%26%3D%0D%0A"},
        {"ITS|verify|", "ITS%7Cverify%7C"},
        {"+%", "%2B%25"},
        {QByteArray("\x00\xe9\xff", 3), "%00%E9%FF"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(myHTTPEncode(c.in), c.out) << c.in.toHex().constData();
        bool ok = false;
        // Each encoded text must decode to its input. This works for "+" because it is written as
        // %2B, while a bare "+" is read as a space below.
        EXPECT_EQ(myHTTPDecode(c.out, &ok), c.in);
        EXPECT_TRUE(ok);
    }
    // Starts as true, so the false after the cut escape "%4" must come from the decoder.
    bool ok = true;
    EXPECT_EQ(myHTTPDecode("a+b%41"), "a bA");
    myHTTPDecode("ab%4", &ok);
    EXPECT_FALSE(ok);
    myHTTPDecode("%zz", &ok);
    EXPECT_FALSE(ok);
}

TEST(ProxyData, PairsAndLookup)
{
    TproxyData data;
    data.Values.SetValue("req", "send");
    data.Values.SetValue("id", "7");
    // A pair with an empty value does not appear in the text.
    data.Values.SetValue("data", "");
    EXPECT_EQ(data.toString(), "req=send&id=7");
    data.Values.SetValue("ID", "8"); // replaced in place, names ignore case
    EXPECT_EQ(data.toString(), "req=send&ID=8");
    // Setting a value to empty takes the pair out of the text, even though it was there before.
    data.Values.SetValue("req", "");
    EXPECT_EQ(data.toString(), "ID=8");

    TproxyData reply;
    // The text is cut at each "&" and then at the first "=". The empty piece between the two "&"
    // counts as an entry, which makes five, and "x==y" keeps its second "=" in the value.
    reply.processData("id=T1&pending=a%7Cb&&Status=ok&x==y");
    ASSERT_EQ(reply.Values.Count(), 5);
    EXPECT_EQ(reply.Values.Value("ID"), "T1");
    EXPECT_EQ(reply.Values.Value("pending"), "a%7Cb"); // not decoded
    EXPECT_EQ(reply.Values.Value("status"), "ok");
    EXPECT_EQ(reply.Values.Value("x"), "=y");
    EXPECT_EQ(reply.Values.Value("missing"), "");
}

TEST(HttpRequest, ExactBytes)
{
    httpRequest request;
    request.RequestLine = "GET http://tun:81/send.htm HTTP/1.1";
    request.Headers.SetValue("Host", "tun:81");
    request.Headers.SetValue("Cache-Control", "no-cache");
    // The length header is not set by the test: toMessage adds it after the others, computed from
    // these three bytes.
    request.Content = "a=b";
    EXPECT_EQ(request.toMessage(), "GET http://tun:81/send.htm HTTP/1.1\r\n"
                                   "Host: tun:81\r\n"
                                   "Cache-Control: no-cache\r\n"
                                   "Content-Length: 3\r\n"
                                   "\r\n"
                                   "a=b");
    // An existing length is replaced where it stands.
    httpRequest second;
    second.RequestLine = "GET / HTTP/1.1";
    // The stale 99 becomes 0, the real size of the empty content, and the header keeps its place
    // before Host.
    second.Headers.SetValue("Content-Length", "99");
    second.Headers.SetValue("Host", "h");
    EXPECT_EQ(second.toMessage(), "GET / HTTP/1.1\r\nContent-Length: 0\r\nHost: h\r\n\r\n");
}

TEST(HttpReply, HeaderBlock)
{
    httpReply reply;
    // Runs of spaces in the status line and blanks or tabs around a value are tolerated. A line
    // without a colon is kept as a value with an empty name, hence "=NoColon" below.
    reply.getHeader("HTTP/1.1   404  Not Found\r\nServer:  sim \t\r\nNoColon\r\nContent-Length: 12\r\n\r\n");
    EXPECT_EQ(reply.StatusLine, "HTTP/1.1   404  Not Found");
    EXPECT_EQ(reply.StatusCode, 404);
    EXPECT_EQ(reply.Headers.Value("server"), "sim");
    EXPECT_EQ(reply.ContentLength, 12);
    EXPECT_TRUE(reply.HasLength());
    EXPECT_EQ(reply.Headers.Lines().at(1), "=NoColon");

    httpReply bad;
    // A length that is no number counts as no length at all. HasLength tells this 0 from a real
    // Content-Length of 0.
    bad.getHeader("HTTP/1.1 200 OK\r\nContent-Length: x1\r\n\r\n");
    EXPECT_EQ(bad.ContentLength, 0);
    EXPECT_FALSE(bad.HasLength());
}

// Each stream is cut at every byte into two reads, and also fed a byte at a
// time: the replies and their bodies come out the same every time.
TEST(HttpReplyReader, StreamsSplitAtEveryByte)
{
    // Chunk sizes are hex, so "a" announces ten bytes, and what follows ";" in a size line is
    // ignored. The 204 has no length and no body, so the next reply starts right after its header,
    // while the 200 without a length takes in even text that looks like a new reply.
    struct Case {
        const char *name;
        QByteArray stream;
        QList<QByteArray> bodies;
        QList<int> statuses;
        // Set for streams whose last body has no length, where the end of the connection must be
        // signalled for the reply to come out.
        bool finish = false;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", {"hello"}, {200}},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         {"hello"},
         {200}},
        {"chunks of several sizes",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\na\r\n0123456789\r\n1;ext=1\r\nZ\r\n0\r\n\r\n",
         {"abc0123456789Z"},
         {200}},
        {"trailer after the last chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\nX-T: 1\r\n\r\n"
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nno",
         {"ok", "no"},
         {200, 200}},
        {"back to back",
         "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nid1HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n"
         "HTTP/1.1 204 No Content\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx",
         {"id1", "", "", "x"},
         {200, 502, 204, 200}},
        {"no length: the end of the connection ends it",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nid=T1&pending=HTTP/1.1 200 OK\r\n\r\n",
         {"id=T1&pending=HTTP/1.1 200 OK\r\n\r\n"},
         {200},
         true},
        {"length then no length",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nabHTTP/1.0 200 OK\r\n\r\ncd",
         {"ab", "cd"},
         {200, 200},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray &s = c.stream;
        // Both ends are included, so the first and last rounds feed one empty piece and the whole
        // stream in the other.
        for (qsizetype cut = 0; cut <= s.size(); ++cut) {
            const Delivered d = Read({s.left(cut), s.mid(cut)}, c.finish);
            // Stops at the first bad cut, which keeps one fault from being reported for all the
            // cuts after it.
            ASSERT_EQ(d.bodies, c.bodies) << "cut at " << cut;
            EXPECT_EQ(d.statuses, c.statuses) << "cut at " << cut;
            // The raw messages put together must give the stream again, with size lines,
            // delimiters and trailers still in it.
            EXPECT_EQ(d.raw, s) << "cut at " << cut;
        }
        QList<QByteArray> bytes;
        for (char ch : s)
            bytes << QByteArray(1, ch);
        const Delivered d = Read(bytes, c.finish);
        EXPECT_EQ(d.bodies, c.bodies);
        EXPECT_EQ(d.raw, s);
    }
}

TEST(HttpReplyReader, ChunkedReplyInPieces)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    httpReplyReader reader(nullptr);
    QByteArray message;

    // The header alone is not delivered and leaves the reader between replies.
    reader.Feed(head);
    EXPECT_FALSE(reader.getMessageFromBuffer(message));
    EXPECT_FALSE(reader.InChunks());

    reader.Feed("5\r\nhello\r\n");
    ASSERT_TRUE(reader.getMessageFromBuffer(message));
    // The header held back earlier comes out with the first chunk. The raw message keeps the
    // framing, while Content holds just the data.
    EXPECT_EQ(message, head + "5\r\nhello\r\n");
    EXPECT_TRUE(reader.Reply()->Partial);
    EXPECT_EQ(reader.Reply()->Content, "hello");
    EXPECT_TRUE(reader.InChunks());

    reader.Feed("0\r\n");
    // The zero size line does not end the reply, because trailer lines may follow it. The empty
    // line does.
    EXPECT_FALSE(reader.getMessageFromBuffer(message));
    reader.Feed("\r\n");
    ASSERT_TRUE(reader.getMessageFromBuffer(message));
    // The closing piece has raw bytes but no content, and the status read from the header is still
    // available with it.
    EXPECT_EQ(message, "0\r\n\r\n");
    EXPECT_FALSE(reader.Reply()->Partial);
    EXPECT_EQ(reader.Reply()->Content, "");
    EXPECT_EQ(reader.Reply()->StatusCode, 200);
    EXPECT_FALSE(reader.InChunks());
}

TEST(HttpReplyReader, FaultsOfTheStream)
{
    testsupport::LogCapture log;
    {
        // Only exactly "chunked" is chunked; anything else has no length.
        httpReplyReader reader(nullptr);
        QByteArray message;
        // Treated as a body without length, it is not handed on until Finish, and then with its
        // chunk framing uncut.
        reader.Feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
        EXPECT_FALSE(reader.getMessageFromBuffer(message));
        EXPECT_EQ(reader.Finish(), "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
    }
    {
        // A size line that is no number stops the reader.
        httpReplyReader reader(nullptr);
        QByteArray message;
        reader.Feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n");
        EXPECT_FALSE(reader.getMessageFromBuffer(message));
        EXPECT_TRUE(reader.Failed());
        EXPECT_TRUE(log.Contains("Invalid chunk size"));
        // A failed reader has to be reset before it takes another reply.
        reader.Reset();
        reader.Feed("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nq");
        ASSERT_TRUE(reader.getMessageFromBuffer(message));
        EXPECT_EQ(reader.Reply()->Content, "q");
    }
    {
        // A chunk not followed by CR LF is logged and taken.
        httpReplyReader reader(nullptr);
        QByteArray message;
        // "XY" stands where the CR LF belongs. The data before it is delivered all the same.
        reader.Feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabXY0\r\n\r\n");
        ASSERT_TRUE(reader.getMessageFromBuffer(message));
        EXPECT_EQ(reader.Reply()->Content, "ab");
        EXPECT_TRUE(log.Contains("Invalid chunk delimiter at "));
    }
    {
        // Large chunks are logged.
        httpReplyReader reader(nullptr);
        QByteArray message;
        const QByteArray big(9000, 'x');
        // 9000 is 2328 in hex. The logged 9008 is the chunk with its framing: 4 digits and CR LF,
        // 9000 bytes, and CR LF again.
        reader.Feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(9000, 16) + "\r\n" +
                    big + "\r\n0\r\n\r\n");
        ASSERT_TRUE(reader.getMessageFromBuffer(message));
        EXPECT_EQ(reader.Reply()->Content, big);
        EXPECT_TRUE(log.Contains("Received large chunk of 9008"));
    }
}

// A reply that would have the reader hold more than a line may hold: a
// header or chunk-size line without end, a body or chunk announced larger,
// a body without length that grows past it. Each is refused as soon as it
// passes the limit, fed in small pieces, and nothing of it is kept; the
// reader takes a new reply after Reset.
TEST(HttpReplyReader, RefusesWhatPassesTheLineLimit)
{
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each head opens one kind of unfinished element, and filler keeps it growing. "f" is a hex
    // digit, so the size line fails by its length and not as an invalid number. 401 in hex is
    // 1025, one byte over the limit.
    const struct {
        const char *name;
        QByteArray head;
        char filler;
    } cases[] = {
        {"header", "HTTP/1.1 200 OK\r\nX-Long: ", 'a'},
        {"chunk-size line", chunked, 'f'},
        {"chunk", chunked + "401\r\n", 'c'},
        {"trailer", chunked + "0\r\nX: ", 't'},
        {"body without length", "HTTP/1.1 200 OK\r\n\r\n", 'b'},
        {"announced body", "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n", 'l'},
    };
    testsupport::LogCapture log;
    for (const auto &c : cases) {
        httpReplyReader reader(nullptr);
        reader.MaxLineLength = 1024;
        QByteArray message;
        reader.Feed(c.head);
        // At most 64 * 64 = 4096 bytes are fed, four times the limit, so a reader that does not
        // refuse ends the loop and fails the check after it.
        for (int i = 0; i < 64 && !reader.Failed(); ++i) {
            reader.Feed(QByteArray(64, c.filler));
            EXPECT_FALSE(reader.getMessageFromBuffer(message)) << c.name;
            // The buffer may reach twice the limit plus one piece, 2112 bytes, but must not grow
            // with the amount fed.
            EXPECT_LE(reader.Buffer().size(), 2 * 1024 + 64) << c.name;
        }
        EXPECT_TRUE(reader.Failed()) << c.name;
        // Refusing also drops what was already held, so a failed reader does not keep the memory.
        EXPECT_TRUE(reader.Buffer().isEmpty()) << c.name;
        reader.Reset();
        reader.Feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        ASSERT_TRUE(reader.getMessageFromBuffer(message)) << c.name;
        EXPECT_EQ(reader.Reply()->Content, "ok");
    }
    EXPECT_TRUE(log.Contains("passes the limit of 1024 bytes"));
    // Up to the limit everything is taken.
    httpReplyReader reader(nullptr);
    reader.MaxLineLength = 1024;
    QByteArray message;
    // 400 in hex is 1024, exactly the limit, so the limit itself is still allowed. This is the
    // counterpart to the 401 in the table.
    reader.Feed(chunked + "400\r\n" + QByteArray(1024, 'x') + "\r\n0\r\n\r\n");
    ASSERT_TRUE(reader.getMessageFromBuffer(message));
    EXPECT_EQ(reader.Reply()->Content.size(), 1024);
}
