#include "tolvSecureServ/SecureServerSide.h"

#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvlib/tolvLog.h"

#include <utility>

namespace {

// Bytes of the encrypted form of an 8-byte key ("111" and 64 bits, in
// blocks of bits - 1 bits, each written as bits bits), twice over.
qsizetype KeyOfferLimit(int bits)
{
    if (bits < 3)
        return 0;
    const qsizetype blocks = (67 + bits - 2) / (bits - 1);
    return 2 * ((blocks * bits + 7) / 8);
}

} // namespace

QByteArray ServeSecureMessage(const RsaPrivateKey &key, bool encryptionOn, SecureLinkState &state,
                              const QByteArray &message, const QString &peer,
                              const std::function<void(const QByteArray &frame)> &reply, bool &secured)
{
    secured = false;
    if (message.isEmpty())
        return {};
    if (message[0] != '\0')
        return message; // a plain text line
    const TTOLVBinaryFieldMsg msg(message);
    if (msg.Invalid || !encryptionOn)
        return {};
    switch (msg.getOpCode()) {
    case SecureOp::KeyRequest: {
        if (!key.IsValid()) {
            tolvLogMsg("Key request cannot be answered: no usable key", tolvLogError);
            return {};
        }
        TTOLVBinaryFieldMsg answer(SecureOp::PublicKey);
        answer.setAttribute(SecureField::Modulus, key.Modulus());
        answer.setAttribute(SecureField::Exponent, key.Exponent());
        reply(answer.AsString());
        return {};
    }
    case SecureOp::KeyOffer: {
        const QByteArray cipher = msg.getAttribute(SecureField::EncryptedKey);
        // An 8-byte key takes a block or two; a longer offer could only keep
        // the main thread decrypting, so it is not decrypted at all.
        QByteArray offered = cipher.size() <= KeyOfferLimit(key.Bits()) ? key.Decrypt(cipher) : QByteArray();
        if (offered.size() != 8) {
            // Not a DES key: acknowledging it would leave the line unreadable.
            tolvLogMsg(QStringLiteral("Client %1: key offer not usable, not accepted").arg(peer), tolvLogWarning);
            WipeBytes(offered);
            return {};
        }
        WipeBytes(state.SessionKey);
        state.SessionKey = std::move(offered);
        state.CipherName = QString::fromLatin1(msg.getAttribute(SecureField::CipherName));
        state.Secured = true;
        reply(TTOLVBinaryFieldMsg(SecureOp::KeyAccepted).AsString());
        return {};
    }
    case SecureOp::SecurityOff:
        tolvLogMsg(QStringLiteral("Client %1 switched its line to clear text").arg(peer), tolvLogInfo);
        state.Secured = false;
        WipeBytes(state.SessionKey);
        state.CipherName.clear();
        reply(message);
        return {};
    case SecureOp::StatusQuery: {
        // The status only: the session key never goes back on the wire.
        TTOLVBinaryFieldMsg answer(SecureOp::StatusQuery);
        answer.setAttribute(SecureField::Secured, QByteArray(1, state.Secured ? '\x01' : '\x00'));
        reply(answer.AsString());
        return {};
    }
    case SecureOp::Payload:
        if (!state.Secured)
            return {};
        secured = true;
        return MsgDecryptLine(state.SessionKey, msg.getAttribute(SecureField::Payload));
    default:
        return {};
    }
}
