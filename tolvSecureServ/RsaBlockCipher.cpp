#include "tolvSecureServ/RsaBlockCipher.h"

#include <QString>
#include <openssl/bn.h>

#include <vector>

void BigNumDeleter::operator()(bignum_st *bn) const { BN_clear_free(bn); }

namespace {

using BitString = std::vector<bool>;

struct CtxDeleter {
    void operator()(BN_CTX *c) const { BN_CTX_free(c); }
};
using Ctx = std::unique_ptr<BN_CTX, CtxDeleter>;

BigNum NewBn() { return BigNum(BN_new()); }

void AppendBytes(BitString &bits, const QByteArray &bytes)
{
    for (char c : bytes)
        for (int b = 7; b >= 0; --b)
            bits.push_back((static_cast<unsigned char>(c) >> b) & 1);
}

// BitString of a number, most significant first, zero-filled in front to a
// multiple of `unit` bits; 0 is written as one unit of zeros, so every block
// keeps its place in the bit string.
void AppendNumber(BitString &bits, const BIGNUM *bn, int unit)
{
    const int count = BN_num_bits(bn);
    const int width = qMax(1, (count + unit - 1) / unit) * unit;
    for (int i = width - 1; i >= 0; --i)
        bits.push_back(i < count && BN_is_bit_set(bn, i));
}

BigNum NumberOf(const BitString &bits, size_t from, size_t count)
{
    BigNum bn = NewBn();
    BN_zero(bn.get());
    for (size_t i = 0; i < count; ++i)
        if (bits[from + i])
            BN_set_bit(bn.get(), static_cast<int>(count - 1 - i));
    return bn;
}

void DropLeadingZeros(BitString &bits)
{
    size_t first = 0;
    while (first < bits.size() && !bits[first])
        ++first;
    bits.erase(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(first));
}

void PadFront(BitString &bits, size_t unit)
{
    const size_t rem = bits.size() % unit;
    if (rem != 0)
        bits.insert(bits.begin(), unit - rem, false);
}

QByteArray ToByteArray(BitString bits)
{
    PadFront(bits, 8);
    QByteArray out(static_cast<qsizetype>(bits.size() / 8), '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            out[static_cast<qsizetype>(i / 8)] = static_cast<char>(out[static_cast<qsizetype>(i / 8)] | (0x80 >> (i % 8)));
    return out;
}

} // namespace

namespace rsalayout {

BigNum FromBytes(const QByteArray &bigEndian)
{
    return BigNum(BN_bin2bn(reinterpret_cast<const unsigned char *>(bigEndian.constData()),
                            static_cast<int>(bigEndian.size()), nullptr));
}

BigNum FromHex(const QString &hex)
{
    BIGNUM *bn = nullptr;
    const QByteArray text = hex.trimmed().toLatin1();
    if (text.isEmpty() || BN_hex2bn(&bn, text.constData()) != text.size()) {
        BN_clear_free(bn);
        bn = BN_new();
        BN_zero(bn);
    }
    return BigNum(bn);
}

QByteArray ToBytes(const bignum_st *bn)
{
    QByteArray out(BN_num_bytes(bn), '\0');
    BN_bn2bin(bn, reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

} // namespace rsalayout

RsaPublicKey::RsaPublicKey(const QByteArray &modulus, const QByteArray &exponent)
    : m_n(rsalayout::FromBytes(modulus)), m_e(rsalayout::FromBytes(exponent))
{
}

bool RsaPublicKey::IsValid() const { return m_n && m_e && BN_num_bits(m_n.get()) >= 3 && !BN_is_zero(m_e.get()); }

int RsaPublicKey::Bits() const { return m_n ? BN_num_bits(m_n.get()) : 0; }
int RsaPublicKey::ExponentBits() const { return m_e ? BN_num_bits(m_e.get()) : 0; }

QByteArray RsaPublicKey::Encrypt(const QByteArray &data) const
{
    if (!IsValid())
        return {};
    const size_t k = static_cast<size_t>(Bits());
    BitString plain{true, true, true};
    AppendBytes(plain, data);
    PadFront(plain, k - 1);

    Ctx ctx(BN_CTX_new());
    BitString cipher;
    for (size_t at = 0; at < plain.size(); at += k - 1) {
        BigNum m = NumberOf(plain, at, k - 1);
        BigNum c = NewBn();
        if (BN_is_zero(m.get()))
            BN_zero(c.get());
        else
            BN_mod_exp(c.get(), m.get(), m_e.get(), m_n.get(), ctx.get());
        AppendNumber(cipher, c.get(), static_cast<int>(k));
    }
    DropLeadingZeros(cipher);
    return ToByteArray(std::move(cipher));
}

RsaPrivateKey::RsaPrivateKey(BigNum n, BigNum e, BigNum p, BigNum q, BigNum dp, BigNum dq)
    : m_n(std::move(n)), m_e(std::move(e)), m_p(std::move(p)), m_q(std::move(q)), m_dp(std::move(dp)),
      m_dq(std::move(dq))
{
    if (!m_p || !m_q || BN_is_zero(m_p.get()) || BN_is_zero(m_q.get()))
        return;
    Ctx ctx(BN_CTX_new());
    m_qinv.reset(BN_mod_inverse(nullptr, m_q.get(), m_p.get(), ctx.get()));
}

bool RsaPrivateKey::IsValid() const
{
    return m_n && m_e && m_dp && m_dq && m_qinv && BN_num_bits(m_n.get()) >= 3 && !BN_is_zero(m_e.get());
}

int RsaPrivateKey::Bits() const { return m_n ? BN_num_bits(m_n.get()) : 0; }
QByteArray RsaPrivateKey::Modulus() const { return m_n ? rsalayout::ToBytes(m_n.get()) : QByteArray(); }
QByteArray RsaPrivateKey::Exponent() const { return m_e ? rsalayout::ToBytes(m_e.get()) : QByteArray(); }

QByteArray RsaPrivateKey::Decrypt(const QByteArray &cipherText) const
{
    if (!IsValid())
        return {};
    const size_t k = static_cast<size_t>(Bits());
    BitString cipher;
    AppendBytes(cipher, cipherText);
    DropLeadingZeros(cipher);
    PadFront(cipher, k);

    Ctx ctx(BN_CTX_new());
    BigNum m1 = NewBn(), m2 = NewBn(), h = NewBn();
    BitString plain;
    for (size_t at = 0; at < cipher.size(); at += k) {
        BigNum c = NumberOf(cipher, at, k);
        // m = m2 + q * (qinv * (m1 - m2) mod p)
        BN_mod_exp(m1.get(), c.get(), m_dp.get(), m_p.get(), ctx.get());
        BN_mod_exp(m2.get(), c.get(), m_dq.get(), m_q.get(), ctx.get());
        BN_mod_sub(h.get(), m1.get(), m2.get(), m_p.get(), ctx.get());
        BN_mod_mul(h.get(), h.get(), m_qinv.get(), m_p.get(), ctx.get());
        BigNum m = NewBn();
        BN_mul(m.get(), h.get(), m_q.get(), ctx.get());
        BN_add(m.get(), m.get(), m2.get());
        AppendNumber(plain, m.get(), static_cast<int>(k - 1));
    }

    size_t marker = 0;
    while (marker + 2 < plain.size() && !(plain[marker] && plain[marker + 1] && plain[marker + 2]))
        ++marker;
    if (marker + 2 >= plain.size())
        return {};
    // The bits behind the marker are the data as sent, so they become bytes
    // as they stand: dropping their leading zero bits as well would lose a
    // key's leading zero byte.
    BitString data(plain.begin() + static_cast<std::ptrdiff_t>(marker + 3), plain.end());
    std::fill(plain.begin(), plain.end(), false); // held the plain data
    return ToByteArray(std::move(data));
}
