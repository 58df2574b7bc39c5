/*
 * Turns a password into a salted digest and checks typed text against it. Of draws the salt and
 * calls Derive; Matches runs Derive again with the stored salt and compares the results. The
 * digest alone marks the hash as set, and a failure on the way leaves it empty, so a failed hash
 * matches nothing.
 */
#include "Source/App/TPasswordHash.h"

#include "Source/Links/TRv7BaseSessionModel.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

void Wipe(QByteArray &bytes)
{
    // A plain memset just before the buffer is dropped could be optimised away; OPENSSL_cleanse is
    // not.
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

} // namespace

TPasswordHash::~TPasswordHash()
{
    Clear();
}

void TPasswordHash::Clear()
{
    Wipe(m_digest);
    Wipe(m_salt);
}

QByteArray TPasswordHash::Derive(const QString &password, const QByteArray &salt)
{
    QByteArray secret = password.toUtf8();
    QByteArray digest(DigestBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     Iterations, EVP_sha512(), DigestBytes,
                                     reinterpret_cast<unsigned char *>(digest.data()));
    Wipe(secret);
    // Empty means failure to the callers; the zero-filled buffer must not pass for a real digest.
    if (ok != 1)
        digest.clear();
    return digest;
}

TPasswordHash TPasswordHash::Of(const QString &password)
{
    TPasswordHash hash;
    if (password.isEmpty())
        return hash;
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltBytes) != 1)
        return hash; // no randomness: nothing kept, so nothing unlocks but a logout
    hash.m_digest = Derive(password, salt);
    if (hash.m_digest.isEmpty())
        return hash;
    hash.m_salt = salt;
    return hash;
}

bool TPasswordHash::Matches(const QString &password) const
{
    if (!IsSet() || password.isEmpty())
        return false;
    const QByteArray digest = Derive(password, m_salt);
    // The length test comes first: a failed derivation has 0 bytes against 64, and the comparison
    // must not read past it.
    return digest.size() == m_digest.size()
           && CRYPTO_memcmp(digest.constData(), m_digest.constData(), size_t(digest.size())) == 0;
}

bool TPasswordHash::MatchesTyped(const QString &typed) const
{
    const QString asTyped = SBC2DBC(typed);
    const QString trimmed = asTyped.trimmed();
    // Both forms are tried whichever matches, so the time taken does not
    // tell which one did.
    const bool first = Matches(asTyped);
    // Text without outer blanks is derived once; " abc " is derived twice, as typed and as "abc".
    const bool second = trimmed != asTyped && Matches(trimmed);
    return first || second;
}
