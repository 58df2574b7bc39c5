// The ciphers with what a peer controls: a public key (modulus and exponent)
// within the sizes the client accepts, ciphertext of any length under any
// session key, and the stored database setting text. Encrypting then
// decrypting gives the text back.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvSecureServ/DatabaseSetting.h"
#include "tolvSecureServ/DesCipher.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);

    switch (mode % 4) {
    case 0: {
        // modulus length, then modulus, exponent
        const qsizetype split = bytes.isEmpty() ? 0 : qsizetype(uint8_t(bytes[0])) % qMax<qsizetype>(1, bytes.size());
        const QByteArray modulus = bytes.mid(1, split), exponent = bytes.mid(1 + split, 64);
        const RsaPublicKey key(modulus, exponent);
        if (key.IsValid() && key.Bits() <= 4096 && key.ExponentBits() <= key.Bits())
            key.Encrypt(QByteArray("\x5A\x01\x02\x03\x04\x05\x06\x07", 8));
        break;
    }
    case 1: {
        const QByteArray key = bytes.left(8);
        const QByteArray text = bytes.mid(8);
        if (key.size() == 8) {
            MsgDecrypt(key, text);
            MsgDecryptLine(key, text);
            // A line as the receiver keeps it: no blank or control byte at
            // either end.
            QByteArray line = text.left(MaxSecureLineLength);
            while (!line.isEmpty() && uint8_t(line.front()) <= ' ')
                line.remove(0, 1);
            while (!line.isEmpty() && uint8_t(line.back()) <= ' ')
                line.chop(1);
            FUZZ_CHECK(MsgDecryptLine(key, MsgEncrypt(key, line)) == line);
        }
        break;
    }
    case 2: {
        const DesCipher des(bytes.left(8));
        if (des.IsValid()) {
            const QByteArray rest = bytes.mid(8);
            const QByteArray whole = rest.left(rest.size() / 8 * 8);
            FUZZ_CHECK(des.DecryptECB(des.EncryptECB(whole)) == whole);
            const QByteArray iv = rest.left(8);
            if (iv.size() == 8)
                FUZZ_CHECK(des.DecryptCFB8(des.EncryptCFB8(rest, iv), iv) == rest);
            des.DecryptECB(rest);
        }
        break;
    }
    case 3: {
        const QString text = QString::fromLatin1(bytes);
        DCPDesDecrypt(text, QStringLiteral("phrase"));
        QString source, user, password;
        DBStringDecrypt(text, source, user, password);
        break;
    }
    }
    return 0;
}
