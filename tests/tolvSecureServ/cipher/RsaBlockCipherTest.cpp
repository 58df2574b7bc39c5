#include "tolvSecureServ/RsaBlockCipher.h"

#include "tolvSecureServ/MsgCipher.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace {

QByteArray RsaBlockCipherHex(const char *hex) { return QByteArray::fromHex(hex); }

BigNum Dec(const char *text)
{
    BIGNUM *bn = nullptr;
    BN_dec2bn(&bn, text);
    return BigNum(bn);
}

// The textbook key n = 61 * 53 = 3233, e = 17, d = 2753: 12-bit blocks, so
// the 67 bits of "111" + an 8-byte key make seven 11-bit data blocks.
RsaPrivateKey SmallKey()
{
    return RsaPrivateKey(Dec("3233"), Dec("17"), Dec("61"), Dec("53"), Dec("53"), Dec("49"));
}

TEST(RsaBlockCipherTest, SmallModulusKnownAnswers)
{
    const RsaPrivateKey priv = SmallKey();
    ASSERT_TRUE(priv.IsValid());
    EXPECT_EQ(priv.Bits(), 12);
    const RsaPublicKey pub(priv.Modulus(), priv.Exponent());
    struct Case { const char *plain, *cipher; } cases[] = {
        {"0123456789ABCDEF", "0184911E3F29353672FA"},
        {"00000000FFFF0001", "016000000008646A3001"}, // all-zero blocks stay 0 and keep their place
        {"444553", "07782CF3B0"},                     // "DES"
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pub.Encrypt(RsaBlockCipherHex(c.plain)).toHex().toUpper(), QByteArray(c.cipher)) << c.plain;
        EXPECT_EQ(priv.Decrypt(RsaBlockCipherHex(c.cipher)).toHex().toUpper(), QByteArray(c.plain)) << c.cipher;
    }
}

TEST(RsaBlockCipherTest, TextWithoutMarkerDecryptsToNothing)
{
    EXPECT_TRUE(SmallKey().Decrypt(QByteArray()).isEmpty());
    EXPECT_TRUE(SmallKey().Decrypt(RsaBlockCipherHex("0000")).isEmpty());
}

TEST(RsaBlockCipherTest, InvalidKeysRefuse)
{
    EXPECT_FALSE(RsaPublicKey(RsaBlockCipherHex("03"), RsaBlockCipherHex("03")).IsValid());
    EXPECT_TRUE(RsaPublicKey(QByteArray(), RsaBlockCipherHex("03")).Encrypt("x").isEmpty());
    const RsaPrivateKey zero(rsalayout::FromHex("0"), rsalayout::FromHex("0"), rsalayout::FromHex("0"),
                             rsalayout::FromHex("0"), rsalayout::FromHex("0"), rsalayout::FromHex("0"));
    EXPECT_FALSE(zero.IsValid());
    EXPECT_TRUE(zero.Decrypt(RsaBlockCipherHex("0184911E3F29353672FA")).isEmpty());
}

TEST(RsaBlockCipherTest, HexTextOfKeyParts)
{
    EXPECT_EQ(rsalayout::ToBytes(rsalayout::FromHex("0CA1").get()), RsaBlockCipherHex("0CA1"));
    EXPECT_EQ(rsalayout::ToBytes(rsalayout::FromHex("ca1").get()), RsaBlockCipherHex("0CA1"));
    EXPECT_TRUE(rsalayout::ToBytes(rsalayout::FromHex("").get()).isEmpty());
    EXPECT_TRUE(rsalayout::ToBytes(rsalayout::FromHex("12xz").get()).isEmpty());
}

struct PkeyDeleter {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};

BigNum Param(EVP_PKEY *key, const char *name)
{
    BIGNUM *bn = nullptr;
    EVP_PKEY_get_bn_param(key, name, &bn);
    return BigNum(bn);
}

TEST(RsaBlockCipherTest, SessionKeysUnderRealKeys)
{
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(EVP_RSA_gen(1024));
    ASSERT_TRUE(key);
    BigNum n = Param(key.get(), OSSL_PKEY_PARAM_RSA_N);
    BigNum e = Param(key.get(), OSSL_PKEY_PARAM_RSA_E);
    const QByteArray nBytes = rsalayout::ToBytes(n.get()), eBytes = rsalayout::ToBytes(e.get());
    const RsaPrivateKey priv(std::move(n), std::move(e), Param(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR1),
                             Param(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR2),
                             Param(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT1),
                             Param(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT2));
    ASSERT_TRUE(priv.IsValid());
    EXPECT_EQ(priv.Modulus(), nBytes);
    const RsaPublicKey pub(nBytes, eBytes);

    QList<QByteArray> sessionKeys = {RsaBlockCipherHex("0123456789ABCDEF"), RsaBlockCipherHex("FFFFFFFFFFFFFFFF"),
                                     // a leading zero byte is part of the key and must survive
                                     RsaBlockCipherHex("0000000000000001"), RsaBlockCipherHex("00FF00FF00FF00FF")};
    for (int i = 0; i < 20; ++i)
        sessionKeys.append(generateRandomString(8));
    BigNum expected(BN_new());
    BN_CTX *ctx = BN_CTX_new();
    for (const QByteArray &sk : sessionKeys) {
        // With a 1024-bit modulus the 67 bits fit one block: the wire text is
        // just (0b111 || key)^e mod n in big-endian bytes.
        BigNum m = rsalayout::FromBytes(RsaBlockCipherHex("07") + sk);
        BN_mod_exp(expected.get(), m.get(), rsalayout::FromBytes(eBytes).get(), rsalayout::FromBytes(nBytes).get(),
                   ctx);
        const QByteArray wire = pub.Encrypt(sk);
        EXPECT_EQ(wire, rsalayout::ToBytes(expected.get())) << sk.toHex().constData();
        EXPECT_EQ(priv.Decrypt(wire), sk) << sk.toHex().constData();
    }
    BN_CTX_free(ctx);
}

} // namespace
