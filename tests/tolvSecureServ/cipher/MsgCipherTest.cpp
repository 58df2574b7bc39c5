#include "tolvSecureServ/MsgCipher.h"

#include <gtest/gtest.h>

namespace {

const QByteArray Key = QByteArray::fromHex("0123456789ABCDEF");

TEST(MsgCipherTest, ThreeLettersArePaddedWithFiveBlanks)
{
    const QByteArray cipher = MsgEncrypt(Key, "abc");
    // DES-ECB of "abc     " under the key.
    EXPECT_EQ(cipher.toHex().toUpper(), QByteArray("C5B3A1F2B56E53DA"));
    EXPECT_EQ(MsgDecrypt(Key, cipher), QByteArray("abc     "));
    EXPECT_EQ(MsgDecryptLine(Key, cipher), QByteArray("abc"));
}

TEST(MsgCipherTest, LengthsAndTrim)
{
    struct Case { QByteArray text; qsizetype size; QByteArray line; } cases[] = {
        {"", 0, ""},
        {"Now is t", 8, "Now is t"},
        {"Now is th", 16, "Now is th"},
        {"  ORD|1|\t\r\n", 16, "ORD|1|"},
        {QByteArray("\x01x y\x1f", 5), 8, "x y"},
    };
    for (const Case &c : cases) {
        const QByteArray cipher = MsgEncrypt(Key, c.text);
        EXPECT_EQ(cipher.size(), c.size) << c.text.constData();
        EXPECT_EQ(MsgDecryptLine(Key, cipher), c.line) << c.text.constData();
    }
    EXPECT_EQ(MsgEncrypt(Key, "Now is t").toHex().toUpper(), QByteArray("3FA40E8A984D4815"));
}

TEST(MsgCipherTest, WrongKeyLengthGivesNothing)
{
    EXPECT_TRUE(MsgEncrypt("short", "abc").isEmpty());
    EXPECT_TRUE(MsgEncrypt(Key + "x", "abc").isEmpty());
    EXPECT_TRUE(MsgDecrypt(QByteArray(), QByteArray(8, 'x')).isEmpty());
}

TEST(MsgCipherTest, PartialTrailingBlockIsLeftOut)
{
    const QByteArray cipher = MsgEncrypt(Key, "abcdefgh");
    EXPECT_EQ(MsgDecrypt(Key, cipher + "xyz"), QByteArray("abcdefgh"));
}

TEST(MsgCipherTest, RandomStrings)
{
    EXPECT_TRUE(generateRandomString(0).isEmpty());
    const QByteArray a = generateRandomString(8), b = generateRandomString(8);
    EXPECT_EQ(a.size(), 8);
    EXPECT_NE(a, b);
    EXPECT_EQ(generateRandomString(1000).size(), 1000);
}

} // namespace
