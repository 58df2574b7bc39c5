#include "tolvSecureServ/TTOLVBinaryMsg.h"

#include <gtest/gtest.h>

namespace {

QByteArray BinaryMsgHex(const char *hex) { return QByteArray::fromHex(hex); }

TEST(BinaryMsgTest, EmptyFieldFrameLayout)
{
    TTOLVBinaryFieldMsg msg(100);
    EXPECT_EQ(msg.AsString(), BinaryMsgHex("000A000000000064" "0202"));
    EXPECT_EQ(msg.getOpCode(), 100);
    EXPECT_EQ(msg.getFidSize(), 2);
    EXPECT_EQ(msg.getFSizeSize(), 2);
}

TEST(BinaryMsgTest, FieldIsAppendedWithIdAndLength)
{
    TTOLVBinaryFieldMsg msg(110);
    msg.setAttribute(22, "DES");
    EXPECT_EQ(msg.Body, BinaryMsgHex("00160003") + "DES");
    EXPECT_EQ(msg.AsString(), BinaryMsgHex("000A00000007006E0202" "00160003") + "DES");
}

TEST(BinaryMsgTest, FieldsKeepOrderAndMoveToTheEndWhenSetAgain)
{
    TTOLVBinaryFieldMsg msg(101);
    msg.setAttribute(10, "n");
    msg.setAttribute(11, "ee");
    msg.setAttribute(12, "");
    EXPECT_EQ(msg.searchAttribute(10), 1);
    EXPECT_EQ(msg.searchAttribute(11), 6);
    EXPECT_EQ(msg.searchAttribute(12), 12);
    EXPECT_EQ(msg.searchAttribute(13), 0);
    msg.setAttribute(10, "NNN");
    EXPECT_EQ(msg.Body, BinaryMsgHex("000B0002") + "ee" + BinaryMsgHex("000C0000") + BinaryMsgHex("000A0003") + "NNN");
    msg.removeAttribute(12);
    msg.removeAttribute(99);
    EXPECT_EQ(msg.Body, BinaryMsgHex("000B0002") + "ee" + BinaryMsgHex("000A0003") + "NNN");

    const TTOLVBinaryFieldMsg parsed(msg.AsString() + "trailing bytes are ignored");
    ASSERT_FALSE(parsed.Invalid);
    EXPECT_EQ(parsed.getOpCode(), 101);
    EXPECT_EQ(parsed.getAttribute(10), QByteArray("NNN"));
    EXPECT_EQ(parsed.getAttribute(11), QByteArray("ee"));
    EXPECT_TRUE(parsed.getAttribute(12).isEmpty());
}

TEST(BinaryMsgTest, BinaryValuesAndWideFields)
{
    TTOLVBinaryFieldMsg msg(120);
    const QByteArray value = QByteArray(300, '\0') + BinaryMsgHex("FF0D0A00");
    msg.setAttribute(22, value);
    const TTOLVBinaryFieldMsg parsed(msg.AsString());
    EXPECT_EQ(parsed.getAttribute(22), value);
}

TEST(BinaryMsgTest, OtherWidths)
{
    TTOLVBinaryFieldMsg msg(7);
    msg.putFidSize(1);
    msg.putFSizeSize(4);
    msg.setAttribute(3, "abc");
    EXPECT_EQ(msg.Body, BinaryMsgHex("0300000003") + "abc");
    const TTOLVBinaryFieldMsg parsed(msg.AsString());
    EXPECT_EQ(parsed.getFidSize(), 1);
    EXPECT_EQ(parsed.getFSizeSize(), 4);
    EXPECT_EQ(parsed.getAttribute(3), QByteArray("abc"));

    // A 2-byte header reads both widths as 2; setting one extends it.
    TTOLVBinaryFieldMsg shortHeader(BinaryMsgHex("0008000000000078"));
    ASSERT_FALSE(shortHeader.Invalid);
    EXPECT_EQ(shortHeader.getOpCode(), 120);
    EXPECT_EQ(shortHeader.getFidSize(), 2);
    shortHeader.putFSizeSize(1);
    EXPECT_EQ(shortHeader.Header, BinaryMsgHex("00780201"));
    shortHeader.putOpCode(111);
    EXPECT_EQ(shortHeader.Header, BinaryMsgHex("006F0201"));
}

TEST(BinaryMsgTest, InvalidTexts)
{
    const QByteArray cases[] = {
        QByteArray("PING|\r\n"),            // a text line
        BinaryMsgHex("000A00000000"),                // header announced, not there
        BinaryMsgHex("000A00000001006E0202"),        // body announced, not there
        BinaryMsgHex("00050000000000"),              // header length byte below 6
        BinaryMsgHex("0000"),                        // too short
        QByteArray(),
    };
    for (const QByteArray &c : cases) {
        const TTOLVBinaryMsg msg(c);
        EXPECT_TRUE(msg.Invalid) << c.toHex().constData();
        EXPECT_TRUE(msg.Header.isEmpty());
        EXPECT_TRUE(msg.Body.isEmpty());
        EXPECT_TRUE(msg.AsString().isEmpty());
    }
    // A frame whose header holds less than an operation code.
    EXPECT_FALSE(TTOLVBinaryMsg(BinaryMsgHex("000700000000" "01")).Invalid);
    EXPECT_TRUE(TTOLVBinaryFieldMsg(BinaryMsgHex("000700000000" "01")).Invalid);
    EXPECT_EQ(TTOLVBinaryFieldMsg(BinaryMsgHex("000700000000" "01")).getOpCode(), 0);
}

TEST(BinaryMsgTest, MalformedBodiesYieldNoFields)
{
    // Field length runs past the body.
    TTOLVBinaryFieldMsg over(BinaryMsgHex("000A00000006006E0202" "00150009" "4142"));
    ASSERT_FALSE(over.Invalid);
    EXPECT_EQ(over.searchAttribute(21), 0);
    EXPECT_TRUE(over.getAttribute(21).isEmpty());
    // Widths of 0 would never advance.
    TTOLVBinaryFieldMsg zero(BinaryMsgHex("000A00000002006E0000" "4142"));
    ASSERT_FALSE(zero.Invalid);
    EXPECT_EQ(zero.searchAttribute(0), 0);
    // A field id cut off at the end of the body.
    TTOLVBinaryFieldMsg cut(BinaryMsgHex("000A00000001006E0202" "00"));
    EXPECT_EQ(cut.searchAttribute(0), 0);
}

TEST(BinaryMsgTest, IntegerReadingAndWriting)
{
    const QByteArray bytes = BinaryMsgHex("0102030405");
    struct Case { qsizetype pos; int width; quint32 value; } cases[] = {
        {0, 0, 0}, {0, -1, 0}, {0, 1, 0x01}, {1, 2, 0x0203}, {0, 3, 0x010203},
        {1, 4, 0x02030405}, {0, 6, 0x01020304}, {4, 2, 0x0500},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TTOLVBinaryMsg::getIntegerFromString(bytes, c.pos, c.width), c.value) << c.pos << "/" << c.width;
    EXPECT_EQ(TTOLVBinaryMsg::putIntegerToString(0x01020304, 2), BinaryMsgHex("0304"));
    EXPECT_EQ(TTOLVBinaryMsg::putIntegerToString(0x01020304, 6), BinaryMsgHex("000001020304"));
    EXPECT_EQ(TTOLVBinaryMsg::putIntegerToString(7, 1), BinaryMsgHex("07"));
    EXPECT_TRUE(TTOLVBinaryMsg::putIntegerToString(7, 0).isEmpty());
}

TEST(BinaryMsgTest, AnnouncedLength)
{
    EXPECT_EQ(TTOLVBinaryMsg::announcedLength(BinaryMsgHex("000A00000007")), 17);
    EXPECT_EQ(TTOLVBinaryMsg::announcedLength(BinaryMsgHex("00FFFFFFFFFF")), 255 + 0xFFFFFFFFll);
    EXPECT_EQ(TTOLVBinaryMsg::announcedLength(BinaryMsgHex("000A000000")), -1);
    EXPECT_EQ(TTOLVBinaryMsg::announcedLength(BinaryMsgHex("000500000000")), -1);
    EXPECT_EQ(TTOLVBinaryMsg::announcedLength("PING|\r\n"), -1);
}

} // namespace
