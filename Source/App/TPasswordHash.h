#pragma once
// What the screen lock keeps of the login password: a salted PBKDF2 digest,
// never the password. A fresh random salt is drawn for every password, and
// a typed text is checked in constant time against the digest.
#include <QByteArray>
#include <QString>

class TPasswordHash
{
public:
    // PBKDF2-HMAC-SHA512 rounds: a fraction of a second per check on an
    // ordinary workstation, which a person at the keyboard never notices and
    // a guesser with a memory dump pays for every try.
    static constexpr int Iterations = 210000;
    static constexpr int SaltBytes = 16;
    static constexpr int DigestBytes = 64;

    TPasswordHash() = default;
    ~TPasswordHash();
    TPasswordHash(const TPasswordHash &) = default;
    TPasswordHash &operator=(const TPasswordHash &) = default;

    // The digest of a password as the session sends it (after the login
    // window's full-width conversion). An empty password gives an empty
    // hash, which nothing matches.
    static TPasswordHash Of(const QString &password);

    bool IsSet() const { return !m_digest.isEmpty(); }
    void Clear();
    // True when the typed text matches, after the login window's
    // full-width conversion, as typed or with the blanks around it trimmed
    // (blanks around a typed password are slips; blanks inside are its own).
    bool MatchesTyped(const QString &typed) const;
    // True when exactly this text (already converted) matches.
    bool Matches(const QString &password) const;

private:
    static QByteArray Derive(const QString &password, const QByteArray &salt);

    QByteArray m_salt;
    QByteArray m_digest;
};
