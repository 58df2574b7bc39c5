#pragma once
// Single DES (FIPS 46-3) as the secure channel and the database settings
// cipher speak it. OpenSSL 3's default provider no longer offers single DES
// through EVP, so the block transform comes from libcrypto's low-level DES
// functions; the modes built on it here are the two the peers use.
#include <QByteArray>
#include <memory>

class DesCipher
{
public:
    static constexpr int BlockSize = 8;
    static constexpr int KeySize = 8;

    // The first 8 bytes of the key are used (parity bits ignored, as DES
    // does). A shorter key leaves the cipher invalid.
    explicit DesCipher(const QByteArray &key);
    ~DesCipher();
    DesCipher(const DesCipher &) = delete;
    DesCipher &operator=(const DesCipher &) = delete;

    bool IsValid() const { return m_schedule != nullptr; }

    // One 8-byte block in place.
    void EncryptBlock(unsigned char *block) const;
    void DecryptBlock(unsigned char *block) const;

    // Electronic code book over whole blocks; a trailing partial block is
    // left out. Empty when the cipher is invalid.
    QByteArray EncryptECB(const QByteArray &data) const;
    QByteArray DecryptECB(const QByteArray &data) const;

    // 8-bit cipher feedback from the given 8-byte register: any length, the
    // output as long as the input.
    QByteArray EncryptCFB8(const QByteArray &data, const QByteArray &iv) const;
    QByteArray DecryptCFB8(const QByteArray &data, const QByteArray &iv) const;

private:
    struct Schedule;
    QByteArray Ecb(const QByteArray &data, bool encrypt) const;
    QByteArray Cfb8(const QByteArray &data, const QByteArray &iv, bool encrypt) const;
    std::unique_ptr<Schedule> m_schedule;
};
