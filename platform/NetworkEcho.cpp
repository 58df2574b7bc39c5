/*
 * Times one round trip to an IPv4 host, by an ICMP echo or by a TCP connect. MakeSystemEcho picks
 * the method once, by whether an ICMP socket can be opened. Either method fixes a steady-clock
 * deadline when it starts and polls for whatever time is left, so interruptions do not lengthen
 * the wait. The ICMP method keeps its socket and sequence number between calls, so calls on one
 * object must not overlap; the connect method opens a fresh socket per call. ResolveIPv4 yields
 * the host-order address that Echo takes.
 */
#include "platform/NetworkEcho.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A socket descriptor closed on every path.
class Descriptor
{
public:
    // Takes ownership of fd. A negative value may be passed in and means there is nothing to
    // close.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor number twice, and by then the number could belong to
    // another open file.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Whole milliseconds, cut towards zero: a reply after 0.4 ms gives 0, which is still a success
// because failure is -1.
int ElapsedMs(Clock::time_point start)
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Clamped at 0 because poll takes a negative time-out as "wait forever".
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

sockaddr_in AddressOf(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return to;
}

// The Internet checksum: the complement of the one's complement sum of big-endian 16-bit words.
// The bytes 08 00 00 00 00 00 00 01 sum to 0x0801 and give 0xF7FE.
std::uint16_t Checksum(const unsigned char *data, size_t size)
{
    std::uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += std::uint32_t(data[i]) << 8 | data[i + 1];
    // An odd last byte counts as the high half of a word padded with zero.
    if (size % 2)
        sum += std::uint32_t(data[size - 1]) << 8;
    // Adds the carries back in. One pass can carry again: 0x1FFFF becomes 0x10000 and then 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return std::uint16_t(~sum);
}

class IcmpEcho final : public EchoMethod
{
public:
    IcmpEcho(int fd, QByteArray data) : m_socket(fd), m_data(std::move(data)) {}

    int Echo(std::uint32_t address, std::uint16_t, int timeoutMs) override
    {
        static_assert(sizeof(icmphdr) == 8);
        QByteArray packet(int(sizeof(icmphdr)), '\0');
        packet += m_data;
        icmphdr header{};
        header.type = ICMP_ECHO;
        header.code = 0;
        header.un.echo.id = 0; // the kernel puts the socket's own id in
        header.un.echo.sequence = htons(m_sequence);
        std::memcpy(packet.data(), &header, sizeof header);
        // The checksum field must still be zero while the sum is taken; the result then goes into
        // bytes 2 and 3, high byte first.
        const std::uint16_t sum = Checksum(reinterpret_cast<const unsigned char *>(packet.constData()),
                                           size_t(packet.size()));
        packet[2] = char(sum >> 8);
        packet[3] = char(sum & 0xFF);

        const sockaddr_in to = AddressOf(address, 0);
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::milliseconds(timeoutMs);
        if (::sendto(m_socket.get(), packet.constData(), size_t(packet.size()), 0,
                     reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0)
            return -1;
        // Replies to earlier echoes of this socket or stray packets are
        // skipped until ours arrives or the time is up.
        for (;;) {
            pollfd p{m_socket.get(), POLLIN, 0};
            const int ready = ::poll(&p, 1, RemainingMs(deadline));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return -1;
            unsigned char reply[1500];
            sockaddr_in from{};
            socklen_t fromSize = sizeof from;
            const ssize_t got = ::recvfrom(m_socket.get(), reply, sizeof reply, 0,
                                           reinterpret_cast<sockaddr *>(&from), &fromSize);
            // The signed cast makes a failed read (-1) count as too short instead of turning into
            // a huge unsigned size.
            if (got < ssize_t(sizeof(icmphdr)))
                continue;
            icmphdr answer{};
            std::memcpy(&answer, reply, sizeof answer);
            if (answer.type == ICMP_ECHOREPLY && ntohs(answer.un.echo.sequence) == m_sequence
                && from.sin_addr.s_addr == to.sin_addr.s_addr) {
                ++m_sequence;
                return ElapsedMs(start);
            }
            // Needed besides the poll time-out: with packets still queued, poll reports ready even
            // for a wait of 0, so stray traffic could keep the loop going.
            if (RemainingMs(deadline) == 0)
                return -1;
        }
    }

private:
    Descriptor m_socket;
    QByteArray m_data;
    std::uint16_t m_sequence = 1;
};

class ConnectEcho final : public EchoMethod
{
public:
    int Echo(std::uint32_t address, std::uint16_t port, int timeoutMs) override
    {
        if (port == 0)
            return -1;
        // Non-blocking, so that connect returns at once and poll bounds the wait; a blocking
        // connect would ignore timeoutMs.
        Descriptor s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!s.valid())
            return -1;
        const sockaddr_in to = AddressOf(address, port);
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::milliseconds(timeoutMs);
        if (::connect(s.get(), reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0)
            return ElapsedMs(start);
        // EINPROGRESS is the normal case of a handshake under way; other errors are final.
        if (errno != EINPROGRESS)
            return -1;
        for (;;) {
            pollfd p{s.get(), POLLOUT, 0};
            const int ready = ::poll(&p, 1, RemainingMs(deadline));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return -1;
            break;
        }
        // The socket also becomes writable when the connect fails, so SO_ERROR has to tell an
        // accepted connection from a refused one.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(s.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return -1;
        return ElapsedMs(start);
    }
};

} // namespace

std::unique_ptr<EchoMethod> MakeIcmpEcho(const QByteArray &data)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        return nullptr;
    return std::make_unique<IcmpEcho>(fd, data);
}

std::unique_ptr<EchoMethod> MakeConnectEcho()
{
    return std::make_unique<ConnectEcho>();
}

// The choice rests on opening the socket alone: if a later ICMP echo gets no answer, that echo
// returns -1 and does not switch to the connect.
std::unique_ptr<EchoMethod> MakeSystemEcho(const QByteArray &data)
{
    if (auto icmp = MakeIcmpEcho(data))
        return icmp;
    return MakeConnectEcho();
}

// Writes *address only on success. A name with an embedded NUL is refused because getaddrinfo
// would read just the part before it.
bool ResolveIPv4(const QString &host, std::uint32_t *address)
{
    const QByteArray name = host.trimmed().toUtf8();
    if (name.isEmpty() || name.contains('\0'))
        return false;
    addrinfo hints{};
    // Restricting the family to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found)
        return false;
    const auto *in = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    *address = ntohl(in->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return true;
}

} // namespace platform
