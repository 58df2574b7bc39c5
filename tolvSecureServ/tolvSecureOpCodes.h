#pragma once
// Operation codes and field ids of the secure channel's field frames.

namespace SecureOp {
enum : int {
    KeyRequest = 100,  // client -> server, no fields
    PublicKey = 101,   // server -> client: Modulus, Exponent
    KeyOffer = 110,    // client -> server: CipherName, EncryptedKey
    KeyAccepted = 111, // server -> client, no fields
    SecurityOff = 112, // client -> server, echoed back
    StatusQuery = 113, // client -> server, answered with Secured
    Payload = 120,     // both ways: Payload
};
} // namespace SecureOp

namespace SecureField {
enum : int {
    Modulus = 10,      // big-endian bytes, no leading zero bytes
    Exponent = 11,
    CipherName = 20,   // "DES"
    EncryptedKey = 21, // the session key under the server's public key
    Payload = 22,      // a DES-encrypted line
    Secured = 30,      // one byte: 0x01 secured, 0x00 not
    SessionKey = 31,   // never sent by our server
};
} // namespace SecureField
