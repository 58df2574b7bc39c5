#include "tolvSecureServ/DesCipher.h"

// The low-level DES interface is deprecated in OpenSSL 3 but still exported;
// it is the only way to single DES without the legacy provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>

struct DesCipher::Schedule {
    DES_key_schedule ks;
    ~Schedule() { OPENSSL_cleanse(&ks, sizeof ks); }
};

DesCipher::DesCipher(const QByteArray &key)
{
    if (key.size() < KeySize)
        return;
    DES_cblock block;
    std::memcpy(block, key.constData(), KeySize);
    m_schedule = std::make_unique<Schedule>();
    DES_set_key_unchecked(&block, &m_schedule->ks);
    OPENSSL_cleanse(block, sizeof block);
}

DesCipher::~DesCipher() = default;

void DesCipher::EncryptBlock(unsigned char *block) const
{
    DES_cblock out;
    DES_ecb_encrypt(reinterpret_cast<const_DES_cblock *>(block), &out, &m_schedule->ks, DES_ENCRYPT);
    std::memcpy(block, out, BlockSize);
}

void DesCipher::DecryptBlock(unsigned char *block) const
{
    DES_cblock out;
    DES_ecb_encrypt(reinterpret_cast<const_DES_cblock *>(block), &out, &m_schedule->ks, DES_DECRYPT);
    std::memcpy(block, out, BlockSize);
}

QByteArray DesCipher::Ecb(const QByteArray &data, bool encrypt) const
{
    if (!IsValid())
        return {};
    QByteArray out = data.left(data.size() / BlockSize * BlockSize);
    auto *p = reinterpret_cast<unsigned char *>(out.data());
    for (qsizetype i = 0; i < out.size(); i += BlockSize) {
        if (encrypt)
            EncryptBlock(p + i);
        else
            DecryptBlock(p + i);
    }
    return out;
}

QByteArray DesCipher::EncryptECB(const QByteArray &data) const { return Ecb(data, true); }
QByteArray DesCipher::DecryptECB(const QByteArray &data) const { return Ecb(data, false); }

QByteArray DesCipher::Cfb8(const QByteArray &data, const QByteArray &iv, bool encrypt) const
{
    if (!IsValid() || iv.size() < BlockSize)
        return {};
    unsigned char reg[BlockSize];
    std::memcpy(reg, iv.constData(), BlockSize);
    QByteArray out(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        unsigned char pad[BlockSize];
        std::memcpy(pad, reg, BlockSize);
        EncryptBlock(pad);
        const auto in = static_cast<unsigned char>(data[i]);
        const unsigned char result = in ^ pad[0];
        out[i] = static_cast<char>(result);
        // The register shifts in the cipher text byte in both directions.
        std::memmove(reg, reg + 1, BlockSize - 1);
        reg[BlockSize - 1] = encrypt ? result : in;
    }
    OPENSSL_cleanse(reg, sizeof reg);
    return out;
}

QByteArray DesCipher::EncryptCFB8(const QByteArray &data, const QByteArray &iv) const { return Cfb8(data, iv, true); }
QByteArray DesCipher::DecryptCFB8(const QByteArray &data, const QByteArray &iv) const { return Cfb8(data, iv, false); }
