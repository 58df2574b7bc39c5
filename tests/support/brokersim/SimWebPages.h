#pragma once
// The demo site's web server: every file of a folder served on 127.0.0.1 at
// "/" + its name (the broker's risk disclosure, data disclaimer, contact,
// help and closing-date pages the client shows), and the update server's
// description "/update.ini", which offers this build's version. Each
// request is said on
// standard output ("WEB GET /risk.htm"), so a person or a script sees what
// the client asked for.
#include "tests/support/LocalHttpServer.h"

#include <QString>

namespace brokersim {

class SimWebPages
{
public:
    // False with *error when the folder cannot be read or no port is free.
    bool Serve(const QString &folder, QString *error);
    quint16 Port() const { return m_server.Port(); }
    // "WEB 127.0.0.1:PORT", as the other services' addresses.
    QString Address() const;

private:
    testsupport::LocalHttpServer m_server;
};

} // namespace brokersim
