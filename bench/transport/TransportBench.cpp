// The line link against a bare socket over loopback, each side of it:
// receiving, the line client handing lines to its handler next to a bare
// socket that reads and cuts the same bytes at LF; sending, the line
// client's SendMessage next to a bare socket written the same lines in
// 64 KB blocks (the most a caller could get out of it). The far end is a
// thread on a plain socket, and what is measured is the main thread's CPU
// time: the figures are the main thread's cost, whatever else runs on a
// shared machine.
#include "bench/support/BareSocketLines.h"
#include "bench/support/BenchReport.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLines = 1000000;
// ~100 bytes, shaped like a price update.
const QByteArray kBody = "update|0005|1|12.340000000|2|12.360000000|3|1200000|17|145|31|12.300000000|38|HK.00005|40|";

// A loopback listener whose one connection a thread either feeds (all of
// `data`, as fast as the socket takes it) or drains (counting the bytes).
class FarEnd
{
public:
    explicit FarEnd(std::string data = std::string()) : m_data(std::move(data))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listen, 1);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~FarEnd()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        ::close(m_listen);
    }
    quint16 Port() const { return quint16(m_port); }
    long long Received() const { return m_received.load(); }

private:
    void Run()
    {
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            return;
        if (!m_data.empty()) {
            for (size_t off = 0; off < m_data.size() && !m_stop;) {
                const ssize_t w = ::send(fd, m_data.data() + off, m_data.size() - off, MSG_NOSIGNAL);
                if (w <= 0)
                    break;
                off += size_t(w);
            }
        } else {
            std::string buf(1 << 16, '\0');
            while (!m_stop) {
                const ssize_t r = ::recv(fd, buf.data(), buf.size(), 0);
                if (r <= 0)
                    break;
                m_received += r;
            }
        }
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ::close(fd);
    }

    std::string m_data;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_received{0};
};

std::string FeedBytes()
{
    std::string s;
    s.reserve(size_t(kLines) * size_t(kBody.size() + 2));
    for (int i = 0; i < kLines; ++i)
        s.append(kBody.constData(), size_t(kBody.size())).append("\r\n");
    return s;
}

void Report(benchmark::State &state, long long lines, double secs)
{
    state.SetIterationTime(secs);
    state.counters["lines/s"] = benchmark::Counter(double(lines) / secs);
    state.counters["MB/s"] = benchmark::Counter(double(lines) * double(kBody.size() + 2) / secs / 1e6);
}

void BM_BareSocketReadSplit(benchmark::State &state)
{
    const std::string feed = FeedBytes();
    for (auto _ : state) {
        FarEnd far(feed);
        double cpu = 0;
        const long long lines = benchsocket::CountBareSocketLines(far.Port(), kLines, cpu);
        Report(state, lines, cpu);
    }
}
BENCHMARK(BM_BareSocketReadSplit)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClientReceive(benchmark::State &state)
{
    const std::string feed = FeedBytes();
    for (auto _ : state) {
        FarEnd far(feed);
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), far.Port(), false);
        client.SetKeepAlive(false);
        client.AutoReconnect = false;
        long long lines = 0;
        QObject owner;
        client.OnMessage.Set(&owner, [&](QObject *, const QByteArray &) { ++lines; });
        QElapsedTimer t;
        t.start();
        const double cpu = benchsocket::ThreadSeconds();
        client.Connect();
        while (lines < kLines && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Report(state, lines, benchsocket::ThreadSeconds() - cpu);
    }
}
BENCHMARK(BM_ClientReceive)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both senders run the same loop: 2,000 lines, then the event loop, as a
// producer paced by the event loop would; they hold back while 8 MB wait.
// Returns the main thread's CPU seconds until the far end has everything.
template <class Send, class Flush, class Pending>
double SendAll(FarEnd &far, Send send, Flush flush, Pending pending)
{
    const long long total = (long long)kLines * (kBody.size() + 2);
    QElapsedTimer t;
    t.start();
    const double cpu = benchsocket::ThreadSeconds();
    int sent = 0;
    while (far.Received() < total && t.elapsed() < 60000) {
        if (sent < kLines && pending() < (8 << 20)) {
            for (int i = 0; i < 2000 && sent < kLines; ++i, ++sent)
                send();
            flush();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return benchsocket::ThreadSeconds() - cpu;
}

void BM_BareSocketSend(benchmark::State &state)
{
    for (auto _ : state) {
        FarEnd far;
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), far.Port());
        socket.waitForConnected(5000);
        QByteArray block;
        block.reserve(1 << 17);
        const QByteArray line = kBody + "\r\n";
        auto flush = [&] {
            if (!block.isEmpty())
                socket.write(block);
            block.resize(0);
        };
        const double secs = SendAll(
            far,
            [&] {
                block.append(line);
                if (block.size() >= (1 << 16))
                    flush();
            },
            flush, [&] { return socket.bytesToWrite(); });
        Report(state, kLines, secs);
    }
}
BENCHMARK(BM_BareSocketSend)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClientSend(benchmark::State &state)
{
    for (auto _ : state) {
        FarEnd far;
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), far.Port(), false);
        client.SetKeepAlive(false);
        client.AutoReconnect = false;
        client.Connect();
        client.GetClientSocket()->waitForConnected(5000);
        QCoreApplication::processEvents();
        const double secs = SendAll(
            far, [&] { client.SendMessage(kBody); }, [] {},
            [&] {
                return client.GetClientSocket()->bytesToWrite() + (client.Writer() ? client.Writer()->Count() : 0) * 100;
            });
        Report(state, kLines, secs);
    }
}
BENCHMARK(BM_ClientSend)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchreport::Ratio("line client receive / bare socket read-and-split", "BM_ClientReceive", "BM_BareSocketReadSplit",
                       "lines/s", "");
    benchreport::Ratio("line client send / bare socket send", "BM_ClientSend", "BM_BareSocketSend", "lines/s",
                       "(>= 0.25)");
    return benchreport::Run(argc, argv);
}
