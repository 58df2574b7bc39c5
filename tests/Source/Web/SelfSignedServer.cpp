/*
 * Makes a throwaway RSA key and self-signed certificate in memory and answers each request over
 * TLS with one fixed HTML page. The constructor wires up the answering of connections; Listen then
 * creates the key pair, installs it in the server's TLS configuration and binds the port, in that
 * order. Until Listen has succeeded there is no port to connect to.
 */
#include "tests/Source/Web/SelfSignedServer.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace webtest {

namespace {

QByteArray Pem(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The pointer leads into the BIO's own buffer, so the bytes are copied before the caller frees
    // the BIO.
    return QByteArray(data, int(size));
}

// A fresh RSA key and a certificate for 127.0.0.1 signed with it.
bool MakeCertificate(QSslKey *key, QSslCertificate *certificate)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_RSA_gen(2048), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), X509_free);
    if (!pkey || !x509)
        return false;
    // The version field counts from zero: 2 means X.509 v3.
    X509_set_version(x509.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
    // Valid from an hour ago until 24 hours ahead, 25 hours in all, so it already holds when the
    // first client connects.
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 24 * 3600);
    X509_set_pubkey(x509.get(), pkey.get());
    X509_NAME *name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    // The issuer is the subject itself and the signature uses the same key, which makes the
    // certificate self-signed.
    X509_set_issuer_name(x509.get(), name);
    if (X509_sign(x509.get(), pkey.get(), EVP_sha256()) == 0)
        return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new(BIO_s_mem()), BIO_free);
    if (!PEM_write_bio_PrivateKey(keyBio.get(), pkey.get(), nullptr, nullptr, 0, nullptr, nullptr)
        || !PEM_write_bio_X509(certBio.get(), x509.get()))
        return false;
    *key = QSslKey(Pem(keyBio.get()), QSsl::Rsa);
    *certificate = QSslCertificate(Pem(certBio.get()));
    return !key->isNull() && !certificate->isNull();
}

} // namespace

SelfSignedServer::SelfSignedServer()
{
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_served;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                // The request is not parsed: whatever arrives gets the page. Content-Length 13 is
                // the exact size of the body and must change with it.
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 13\r\n"
                              "Connection: close\r\n\r\n<p>secret</p>");
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool SelfSignedServer::Listen()
{
    QSslKey key;
    QSslCertificate certificate;
    if (!MakeCertificate(&key, &certificate))
        return false;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPrivateKey(key);
    config.setLocalCertificate(certificate);
    // Only stops the server from asking clients for a certificate; a client still checks this one.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(config);
    // Port 0 lets the system pick a free port, which Port() then reports.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

} // namespace webtest
