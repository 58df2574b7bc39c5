/*
 * Binds a loopback TCP socket, records the port it was given and keeps the socket open until
 * destruction. OpenListener binds a second socket to that port and listens on it. If construction
 * fails, m_port stays 0 and OpenListener returns -1.
 */
#include "tests/support/HeldPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Both the holder and each listener share the port by SO_REUSEPORT; any
// other socket (without it) is refused the port.
int BoundSocket(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0
        || ::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

HeldPort::HeldPort()
{
    // Port 0 lets the kernel choose a free port; the number is known only after the bind, so
    // getsockname reads it back.
    m_fd = BoundSocket(0);
    if (m_fd < 0)
        return;
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        m_port = ntohs(addr.sin_port);
}

HeldPort::~HeldPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int HeldPort::OpenListener() const
{
    if (m_port == 0)
        return -1;
    const int fd = BoundSocket(m_port);
    if (fd >= 0 && ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace testsupport
