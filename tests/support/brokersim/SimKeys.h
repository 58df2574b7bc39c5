#pragma once
// An RSA key for the simulator's secured servers and the secure channel
// tests, made by OpenSSL once per process.
#include "tolvSecureServ/RsaBlockCipher.h"

#include <QByteArray>
#include <QString>

namespace brokersim {

struct TestKey {
    QByteArray n, e, p, q, dp, dq; // big-endian bytes
    RsaPrivateKey Make() const;
    QString Hex(const QByteArray &part) const { return QString::fromLatin1(part.toHex()); }
};
// A 1024-bit key, generated once per program.
const TestKey &SharedKey();

} // namespace brokersim
