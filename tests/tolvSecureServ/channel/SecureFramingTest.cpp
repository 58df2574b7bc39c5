#include "tolvSecureServ/SecureFraming.h"

#include "platform/CodePage.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"

#include <gtest/gtest.h>

namespace {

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

TEST(SecureFramingTest, PartialFramesWaitForTheRest)
{
    const QByteArray frame = Frame(120, "payload!");
    QByteArray buffer;
    QByteArray msg;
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
    EXPECT_EQ(Cut(buffer, msg), FrameCut::Message);
    EXPECT_EQ(msg, QByteArray("x\xA4\ny"));
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

TEST(SecureFramingTest, BadFrameStartsAreRefused)
{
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
        EXPECT_EQ(buffer, c.buffer);
        EXPECT_TRUE(msg.isEmpty());
    }
}

} // namespace
