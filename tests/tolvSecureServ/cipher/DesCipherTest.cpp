#include "tolvSecureServ/DesCipher.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char *hex) { return QByteArray::fromHex(hex); }

TEST(DesCipherTest, StandardVectors)
{
    struct Case { const char *key, *plain, *cipher; } cases[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"}, // "Now is t"
        {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"}, // variable plain text
        {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"}, // variable key
    };
    for (const Case &c : cases) {
        DesCipher des(Hex(c.key));
        ASSERT_TRUE(des.IsValid());
        EXPECT_EQ(des.EncryptECB(Hex(c.plain)).toHex().toUpper(), QByteArray(c.cipher)) << c.key;
        EXPECT_EQ(des.DecryptECB(Hex(c.cipher)).toHex().toUpper(), QByteArray(c.plain)) << c.key;
    }
}

TEST(DesCipherTest, EcbTakesWholeBlocksOnly)
{
    DesCipher des(Hex("133457799BBCDFF1"));
    const QByteArray two = Hex("0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(des.EncryptECB(two).toHex().toUpper(), QByteArray("85E813540F0AB40585E813540F0AB405"));
    EXPECT_EQ(des.EncryptECB(two + "xyz").size(), 16);
    EXPECT_TRUE(des.EncryptECB("short").isEmpty());
}

TEST(DesCipherTest, ShortKeyLeavesCipherInvalid)
{
    DesCipher des("1234567");
    EXPECT_FALSE(des.IsValid());
    EXPECT_TRUE(des.EncryptECB(QByteArray(8, 'a')).isEmpty());
    EXPECT_TRUE(des.DecryptCFB8("abc", QByteArray(8, '\0')).isEmpty());
}

TEST(DesCipherTest, Cfb8KeepsLengthAndRoundTrips)
{
    DesCipher des(Hex("0123456789ABCDEF"));
    const QByteArray iv = Hex("1234567890ABCDEF");
    const QByteArray plain = "seventeen bytes!!";
    const QByteArray cipher = des.EncryptCFB8(plain, iv);
    EXPECT_EQ(cipher.size(), plain.size());
    EXPECT_NE(cipher, plain);
    EXPECT_EQ(des.DecryptCFB8(cipher, iv), plain);
    EXPECT_NE(des.DecryptCFB8(cipher, Hex("0000000000000000")), plain);
}

} // namespace
