#pragma once
// The HTTP proxy named by the system's Internet settings, read once by the
// tunnel driver at start-up. Here the system setting is the "http_proxy"
// (else "HTTP_PROXY") environment value; a scheme in front and a path after
// the address are left off, so "http://proxy:8080/" reads as "proxy:8080".
#include <QString>

namespace platform {

// True with the proxy text ("host:port" as the user wrote it) when a proxy
// is set; false when none is.
bool SystemHttpProxy(QString &proxyText);

} // namespace platform
