#pragma once
// A key and a self-signed certificate for 127.0.0.1, made afresh (nothing is
// kept on disk), for HTTPS servers of tests: ServerConfiguration serves with
// them; TrustedAuthorities is the default configuration plus the
// certificate, which a test installs as the default while clients should
// trust the server (ScopedTrust).
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace testsupport {

class TestCertificate
{
public:
    TestCertificate();
    bool IsValid() const { return !m_key.isNull() && !m_certificate.isNull(); }
    const QSslCertificate &Certificate() const { return m_certificate; }
    QSslConfiguration ServerConfiguration() const;

private:
    QSslKey m_key;
    QSslCertificate m_certificate;
};

// Clients of this process trust the certificate while this lives.
class ScopedTrust
{
public:
    explicit ScopedTrust(const QSslCertificate &certificate);
    ~ScopedTrust();
    ScopedTrust(const ScopedTrust &) = delete;
    ScopedTrust &operator=(const ScopedTrust &) = delete;

private:
    QSslConfiguration m_saved;
};

} // namespace testsupport
