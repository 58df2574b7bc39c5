#include "tolvSecureServ/SecureKeyOffer.h"

#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"

#include <utility>

bool MakeKeyOffer(const QByteArray &modulus, const QByteArray &exponent, int minBits, int maxBits,
                  QByteArray &pendingKey, QByteArray &offer, QString &refusal)
{
    const RsaPublicKey key(modulus, exponent);
    if (!key.IsValid() || key.Bits() < minBits || key.Bits() > maxBits || key.ExponentBits() > key.Bits()) {
        refusal = QStringLiteral("Public key of %1 bits refused").arg(key.Bits());
        return false;
    }
    QByteArray fresh;
    // A key whose first byte is 0 would come out of the server's decryption
    // one byte short (leading zero bits are not kept there).
    do
        fresh = generateRandomString(8);
    while (fresh[0] == '\0');
    WipeBytes(pendingKey);
    pendingKey = std::move(fresh);
    TTOLVBinaryFieldMsg frame(SecureOp::KeyOffer);
    frame.setAttribute(SecureField::CipherName, "DES");
    frame.setAttribute(SecureField::EncryptedKey, key.Encrypt(pendingKey));
    offer = frame.AsString();
    return true;
}
