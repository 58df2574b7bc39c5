#pragma once
// One network round trip to an IPv4 host, the stand-in for the system's ICMP
// echo library. Where the system lets an unprivileged process open an ICMP
// datagram socket (Linux: the process's group within
// net.ipv4.ping_group_range) the echo is a real ICMP echo request; elsewhere
// it is a TCP connect to a port of the host (the service the user would log
// in to), timed from the first packet to the accepted connection. Both run
// on any thread: they block the caller for at most the time-out.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace platform {

class EchoMethod
{
public:
    virtual ~EchoMethod() = default;
    // Round-trip milliseconds, or -1 when no answer came within timeoutMs
    // (or the host refused). address is in host byte order.
    virtual int Echo(std::uint32_t address, std::uint16_t port, int timeoutMs) = 0;
};

// The ICMP echo, or nullptr when the system does not allow it to this
// process. data is sent as the echo's payload.
std::unique_ptr<EchoMethod> MakeIcmpEcho(const QByteArray &data);
// The timed TCP connect; a port of 0 always answers -1.
std::unique_ptr<EchoMethod> MakeConnectEcho();
// The ICMP echo where allowed, else the timed connect.
std::unique_ptr<EchoMethod> MakeSystemEcho(const QByteArray &data);

// Resolves a name or dotted address to its first IPv4 address (host byte
// order); false when it has none.
bool ResolveIPv4(const QString &host, std::uint32_t *address);

} // namespace platform
