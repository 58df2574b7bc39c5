#include "tolvSecureServ/MsgCipher.h"

#include "tolvSecureServ/DesCipher.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

QByteArray MsgEncrypt(const QByteArray &key, const QByteArray &text)
{
    if (key.size() != DesCipher::KeySize)
        return {};
    QByteArray padded = text;
    const qsizetype rem = padded.size() % DesCipher::BlockSize;
    if (rem != 0)
        padded.append(DesCipher::BlockSize - rem, ' ');
    return DesCipher(key).EncryptECB(padded);
}

QByteArray MsgDecrypt(const QByteArray &key, const QByteArray &bytes)
{
    if (key.size() != DesCipher::KeySize)
        return {};
    return DesCipher(key).DecryptECB(bytes);
}

QByteArray MsgDecryptLine(const QByteArray &key, const QByteArray &bytes)
{
    const QByteArray plain = MsgDecrypt(key, bytes);
    qsizetype from = 0, to = plain.size();
    while (from < to && static_cast<unsigned char>(plain[from]) <= ' ')
        ++from;
    while (to > from && static_cast<unsigned char>(plain[to - 1]) <= ' ')
        --to;
    return plain.mid(from, to - from);
}

QByteArray generateRandomString(int count)
{
    if (count <= 0)
        return {};
    QByteArray out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), count) != 1)
        throw std::runtime_error("The random generator failed");
    return out;
}

void WipeBytes(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}
