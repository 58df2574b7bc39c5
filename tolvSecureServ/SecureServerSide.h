#pragma once
// The server's side of a secured link, apart from how its bytes travel: the
// line server runs it per TCP connection, a tunnel server per tunnel.
#include <QByteArray>
#include <QString>

#include <functional>

class RsaPrivateKey;

// What the server keeps of one secured link.
struct SecureLinkState {
    QString CipherName;
    QByteArray SessionKey;
    bool Secured = false;
};

// Handles one message received on a link: answers the key exchange, the
// switch to clear text and the status query through `reply` (frames), and
// returns the line a payload frame or a plain text line carries (empty for
// none). `secured` is set when the line came encrypted. With encryption off
// only plain text lines pass. `peer` names the link in the log.
QByteArray ServeSecureMessage(const RsaPrivateKey &key, bool encryptionOn, SecureLinkState &state,
                              const QByteArray &message, const QString &peer,
                              const std::function<void(const QByteArray &frame)> &reply, bool &secured);
