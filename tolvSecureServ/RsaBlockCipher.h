#pragma once
// RSA as the secure channel lays it out on the wire (not PKCS#1): the data
// bits behind a "111" marker are cut into blocks of k - 1 bits (k = bits of
// the modulus), each block is raised to the exponent and written as k bits,
// and the whole bit string becomes bytes, most significant first. The
// arithmetic is OpenSSL's BIGNUM.
#include <QByteArray>
#include <memory>

struct bignum_st;

// BIGNUM owned by a unique_ptr; secret parts are wiped when freed.
struct BigNumDeleter {
    void operator()(bignum_st *bn) const;
};
using BigNum = std::unique_ptr<bignum_st, BigNumDeleter>;

namespace rsalayout {
BigNum FromBytes(const QByteArray &bigEndian);
// Hexadecimal text (either case, no prefix); empty or malformed text gives 0.
BigNum FromHex(const QString &hex);
// Big-endian bytes without leading zero bytes (empty for 0).
QByteArray ToBytes(const bignum_st *bn);
} // namespace rsalayout

class RsaPublicKey
{
public:
    RsaPublicKey(const QByteArray &modulus, const QByteArray &exponent);
    // A modulus of fewer than 3 bits cannot carry data blocks.
    bool IsValid() const;
    int Bits() const;
    int ExponentBits() const;
    QByteArray Encrypt(const QByteArray &data) const;

private:
    BigNum m_n, m_e;
};

class RsaPrivateKey
{
public:
    RsaPrivateKey() = default;
    // Decryption runs by the Chinese remainder theorem from p, q, dp, dq.
    RsaPrivateKey(BigNum n, BigNum e, BigNum p, BigNum q, BigNum dp, BigNum dq);
    bool IsValid() const;
    int Bits() const;
    QByteArray Modulus() const;
    QByteArray Exponent() const;
    // Empty when the text holds no "111" marker or the key is not valid.
    QByteArray Decrypt(const QByteArray &cipher) const;

private:
    BigNum m_n, m_e, m_p, m_q, m_dp, m_dq, m_qinv;
};
