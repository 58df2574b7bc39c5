// The ciphers with what a peer controls: a public key (modulus and exponent)
// within the sizes the client accepts, a key offer's ciphertext under the
// server's key, payload ciphertext of any length under any session key, and
// the stored database setting text. Encrypting then
// decrypting gives the text back.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvSecureServ/DatabaseSetting.h"
#include "tolvSecureServ/DesCipher.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"

namespace {

// A 512-bit key of the server's kind, fixed so that runs repeat.
const RsaPrivateKey &ServerKey()
{
    using rsalayout::FromHex;
    static const RsaPrivateKey key(
        FromHex(QStringLiteral("F201528CB26A57C9C830B42EDA82F8999AF514F5AB9D17CF975FDC1EEE96504132DED27917DD81A5"
                               "CDC4A85167465E393A2CC94E161B68F86F38AEE4296F5D6B")),
        FromHex(QStringLiteral("10001")),
        FromHex(QStringLiteral("F6926D11F20C66D459ACDD907D278FE047EBDF88854C350F62F6EF85203DF2C1")),
        FromHex(QStringLiteral("FB4231B07433EC3568068BB5674C011588325E385EB262F5A3A9DDC77B88572B")),
        FromHex(QStringLiteral("8181CB13DFE42FA65D2B747C4DA017EB9F1AFE9F8013D4D2AE12311FE51D6481")),
        FromHex(QStringLiteral("37C655E969A22D091DF27608EAC940645B3B7316E84E891126278B07C1305EC9")));
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);

    switch (mode % 5) {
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
    case 4: {
        // A key offer as a client sends it: any ciphertext is decrypted, and
        // a session key encrypted under the public half comes back whole.
        const RsaPrivateKey &key = ServerKey();
        FUZZ_CHECK(key.IsValid());
        key.Decrypt(bytes.left(1024));
        const QByteArray session = bytes.left(8);
        if (session.size() == 8 && session[0] != '\0') {
            const RsaPublicKey pub(key.Modulus(), key.Exponent());
            FUZZ_CHECK(key.Decrypt(pub.Encrypt(session)) == session);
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
