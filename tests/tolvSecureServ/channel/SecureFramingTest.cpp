/*
 * Pins down how CutSecureMessage takes text lines and binary frames off the front of one receive
 * buffer: when a message is complete, when it waits for more and when the input is refused. The
 * helpers remove the used bytes after each cut, as a receiver has to. Tests that switch the code
 * page set the single-byte one again at the end, so that it does not carry over into the next
 * test.
 */
#include "tolvSecureServ/SecureFraming.h"

#include "platform/CodePage.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"

#include <gtest/gtest.h>

namespace {

// A value left out is a null array and adds no field; an empty but not null one would add a field
// without content.
QByteArray Frame(int op, const QByteArray &value = {})
{
    TTOLVBinaryFieldMsg msg(op);
    if (!value.isNull())
        msg.setAttribute(22, value);
    return msg.AsString();
}

// Cuts one message and drops what it used from the buffer.
FrameCut Cut(QByteArray &buffer, QByteArray &msg)
{
    qsizetype used = 0;
    const FrameCut cut = CutSecureMessage(buffer, msg, used);
    buffer.remove(0, used);
    return cut;
}

// last tells why the cutting stopped, so a test can tell waiting from refusal; what was not used
// stays in buffer.
QList<QByteArray> CutAll(QByteArray &buffer, FrameCut &last)
{
    QList<QByteArray> out;
    QByteArray msg;
    while ((last = Cut(buffer, msg)) == FrameCut::Message)
        out.append(msg);
    return out;
}

TEST(SecureFramingTest, LinesAndFramesInOneBuffer)
{
    // The payload holds line ends and NUL bytes on purpose: inside a frame they must not cut
    // anything.
    const QByteArray f1 = Frame(120, QByteArray("\0\n\r\0", 4)), f2 = Frame(111);
    QByteArray buffer = "first\r\n\r\n" + f1 + "second\n" + f2 + f2 + "third\r\npart";
    FrameCut last;
    EXPECT_EQ(CutAll(buffer, last), QList<QByteArray>({"first", f1, "second", f2, f2, "third"}));
    EXPECT_EQ(last, FrameCut::Nothing);
    EXPECT_EQ(buffer, QByteArray("part"));
    QByteArray empties = "\r\n\n\r\n", msg;
    EXPECT_EQ(Cut(empties, msg), FrameCut::Nothing);
    EXPECT_TRUE(empties.isEmpty()); // empty lines are used up
}

// A line arriving in pieces is scanned once: the scan resumes where the last
// call stopped, also behind a lead byte whose trail byte is still missing.
// A line longer than the limit is refused, ended or not.
TEST(SecureFramingTest, LongLinesInPiecesAndTheLineLimit)
{
    for (const int codePage : {platform::CP_SINGLEBYTE, 950}) {
        platform::SetSystemCodePage(codePage);
        // 0xA4 ends one piece and the line feed starts the next. Under code page 950 the two are
        // one character, so a single line comes out; under the single-byte page the line feed ends
        // the first line.
        const QByteArray pieces[] = {"abc", "def\xA4", "\ngh", "\r\nnext"};
        QByteArray buffer, msg;
        qsizetype used = 0, scanned = 0;
        QList<QByteArray> got;
        for (const QByteArray &piece : pieces) {
            buffer += piece;
            FrameCut cut;
            // scanned is carried over from call to call and never reset here, so the cutter has to
            // start it again after a message. The 4 expected at the end is the length of the
            // unfinished "next".
            while ((cut = CutSecureMessage(buffer, msg, used, DefaultMaxFrameLength, 100, &scanned)) == FrameCut::Message) {
                got << msg;
                buffer.remove(0, used);
            }
            EXPECT_EQ(cut, FrameCut::Nothing);
            buffer.remove(0, used);
        }
        if (codePage == 950)
            EXPECT_EQ(got, QList<QByteArray>({"abcdef\xA4\ngh"}));
        else
            EXPECT_EQ(got, QList<QByteArray>({"abcdef\xA4", "gh"}));
        EXPECT_EQ(buffer, QByteArray("next"));
        EXPECT_EQ(scanned, 4);

        QByteArray exact = QByteArray(100, 'x') + "\r\n";
        // The carriage return counts towards the limit and the line feed does not: 100 characters
        // and "\r" make 101.
        EXPECT_EQ(CutSecureMessage(exact, msg, used, DefaultMaxFrameLength, 101), FrameCut::Message);
        EXPECT_EQ(CutSecureMessage(exact, msg, used, DefaultMaxFrameLength, 100), FrameCut::LineTooLong);
        QByteArray open(101, 'x');
        EXPECT_EQ(CutSecureMessage(open, msg, used, DefaultMaxFrameLength, 100), FrameCut::LineTooLong);
        // A limit of 0 means none, so the same open line just waits.
        EXPECT_EQ(CutSecureMessage(open, msg, used, DefaultMaxFrameLength, 0), FrameCut::Nothing);
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

TEST(SecureFramingTest, PartialFramesWaitForTheRest)
{
    const QByteArray frame = Frame(120, "payload!");
    QByteArray buffer;
    QByteArray msg;
    // Every proper beginning of the frame, from one byte to all but the last, must wait without
    // losing a byte; a lost one would show in the comparison with the whole frame.
    for (qsizetype i = 0; i < frame.size() - 1; ++i) {
        buffer.append(frame[i]);
        EXPECT_EQ(Cut(buffer, msg), FrameCut::Nothing) << i;
    }
    buffer.append(frame.back());
    EXPECT_EQ(Cut(buffer, msg), FrameCut::Message);
    EXPECT_EQ(msg, frame);
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(SecureFramingTest, NulInsideALineIsBlankedThere)
{
    // The length is given because the literal would otherwise end at its NUL. A zero byte starts a
    // frame only at the start of a message; inside a line it becomes a blank.
    QByteArray buffer = QByteArray("a\0b\n", 4) + Frame(111);
    QByteArray msg;
    ASSERT_EQ(Cut(buffer, msg), FrameCut::Message);
    EXPECT_EQ(msg, QByteArray("a b"));
    ASSERT_EQ(Cut(buffer, msg), FrameCut::Message);
    EXPECT_EQ(msg, Frame(111));
}

TEST(SecureFramingTest, DoubleByteSecondByteIsNoLineEnd)
{
    platform::SetSystemCodePage(950);
    QByteArray buffer = "x\xA4\ny\nrest";
    QByteArray msg;
    // EXPECT and not ASSERT, since an early return would leave code page 950 set.
    EXPECT_EQ(Cut(buffer, msg), FrameCut::Message);
    EXPECT_EQ(msg, QByteArray("x\xA4\ny"));
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

TEST(SecureFramingTest, BadFrameStartsAreRefused)
{
    // The two cases around the limit announce 0x00100000 (1,048,576) and 0x000FFFF6 (1,048,566),
    // ten bytes apart.
    struct Case { QByteArray buffer; FrameCut expected; } cases[] = {
        {QByteArray::fromHex("000500000000"), FrameCut::Malformed},
        {QByteArray::fromHex("000000000000"), FrameCut::Malformed},
        {QByteArray::fromHex("000AFFFFFFFF"), FrameCut::TooLong},     // four gigabytes announced
        {QByteArray::fromHex("000A00100000"), FrameCut::TooLong},     // just over a megabyte
        {QByteArray::fromHex("000A000FFFF6"), FrameCut::Nothing},     // exactly the limit: waits
        {QByteArray::fromHex("000A0000"), FrameCut::Nothing},         // prefix incomplete
    };
    for (const Case &c : cases) {
        QByteArray buffer = c.buffer, msg;
        EXPECT_EQ(Cut(buffer, msg), c.expected) << c.buffer.toHex().constData();
        // Neither refusing nor waiting uses up any bytes, and no half message is handed out.
        EXPECT_EQ(buffer, c.buffer);
        EXPECT_TRUE(msg.isEmpty());
    }
}

} // namespace
