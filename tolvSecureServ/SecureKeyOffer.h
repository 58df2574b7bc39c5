#pragma once
// A client's offer of a fresh DES session key under the server's RSA public
// key: the one place both secured transports (the line client and the HTTP
// tunnel) check the server's key and make the key they offer.
#include <QByteArray>
#include <QString>

// Checks the public key (modulus and exponent as received) against
// [minBits, maxBits]; on success replaces pendingKey (the old one wiped) with
// a fresh random key and sets offer to the frame that carries it. On refusal
// returns false with the reason, and pendingKey stays as it was.
bool MakeKeyOffer(const QByteArray &modulus, const QByteArray &exponent, int minBits, int maxBits,
                  QByteArray &pendingKey, QByteArray &offer, QString &refusal);
