// Price lines through the subscription manager's line handler to the items'
// callbacks, next to a bare dispatch of the same lines (cut out the key,
// find its callbacks in a plain hash table, call them; nothing stored). And
// the highest feed rate the price link and manager hold: a feeder thread
// sends paced lines over loopback and the backlog is watched. And realistic
// price lines (about 80 bytes, 8 attributes) through a real socket into the
// items, next to a bare socket that only reads and cuts the same bytes: the
// main thread's processor time of each, whatever else runs on the machine.
#include "bench/support/BareSocketLines.h"
#include "bench/support/BenchReport.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kSymbols = 1000;

QByteArray Symbol(int i) { return QByteArray::number(10000 + i); }

std::vector<QByteArray> UpdateLines()
{
    std::vector<QByteArray> lines;
    for (int i = 0; i < kSymbols; ++i)
        lines.push_back("update|" + Symbol(i) + "|31|12.360000000|17|" + QByteArray::number(i) + "|");
    return lines;
}

void BM_BareDispatch(benchmark::State &state)
{
    const int callbacks = int(state.range(0));
    std::unordered_map<std::string, std::vector<std::function<void()>>> table;
    long long seen = 0;
    for (int i = 0; i < kSymbols; ++i)
        for (int c = 0; c < callbacks; ++c)
            table[Symbol(i).toStdString()].push_back([&seen] { ++seen; });
    const std::vector<QByteArray> lines = UpdateLines();
    size_t n = 0;
    for (auto _ : state) {
        const QByteArray &line = lines[n];
        const char *d = line.constData();
        const char *key = static_cast<const char *>(std::memchr(d, '|', size_t(line.size()))) + 1;
        const char *end = static_cast<const char *>(std::memchr(key, '|', size_t(line.size() - (key - d))));
        const auto it = table.find(std::string(key, size_t(end - key)));
        if (it != table.end())
            for (const auto &f : it->second)
                f();
        if (++n == lines.size())
            n = 0;
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_BareDispatch)->Arg(1)->Arg(3);

void BM_ManagerToCallbacks(benchmark::State &state)
{
    const int callbacks = int(state.range(0));
    TsubMgr mgr(nullptr);
    QObject owner;
    long long seen = 0;
    for (int i = 0; i < kSymbols; ++i) {
        TsubItem *item = mgr.symbolOf(QString::fromLatin1(Symbol(i)));
        for (int c = 0; c < callbacks; ++c)
            item->AddOnData(&owner, [&seen](TsubItem *) { ++seen; }, tolvHandlerKey(quintptr(c + 1)));
        mgr.processDDSMessage(nullptr, "image|" + Symbol(i) + "|22|1|31|12.340000000|17|1000|38|HK|");
    }
    const std::vector<QByteArray> lines = UpdateLines();
    size_t n = 0;
    for (auto _ : state) {
        mgr.processDDSMessage(nullptr, lines[n]);
        if (++n == lines.size())
            n = 0;
    }
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ManagerToCallbacks)->Arg(1)->Arg(3);

// A loopback listener whose one connection a thread feeds with lines at a
// paced rate (in 1 ms slices) for a number of seconds.
class PacedFeeder
{
public:
    PacedFeeder(double linesPerSecond, double seconds) : m_rate(linesPerSecond), m_seconds(seconds)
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
        m_thread = std::thread([this] { Feed(); });
    }
    ~PacedFeeder()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    int Port() const { return m_port; }
    long long Sent() const { return m_sent.load(); }
    bool Done() const { return m_done.load(); }

private:
    void Feed()
    {
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            return;
        // A block of lines cycling through the symbols, sent a slice at a time.
        std::string block;
        std::vector<size_t> ends;
        for (int i = 0; i < kSymbols; ++i) {
            block += "update|" + std::to_string(10000 + i) + "|31|12.360000000|17|" + std::to_string(i) + "|\r\n";
            ends.push_back(block.size());
        }
        const auto start = std::chrono::steady_clock::now();
        size_t at = 0; // line position in the block
        long long sent = 0;
        while (!m_stop) {
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (t >= m_seconds)
                break;
            const long long due = (long long)(t * m_rate);
            std::string slice;
            for (; sent < due; ++sent) {
                const size_t from = at == 0 ? 0 : ends[at - 1];
                slice.append(block, from, ends[at] - from);
                at = (at + 1) % ends.size();
            }
            // A blocked send is the point: TCP slows the feed when the
            // client does not read.
            for (size_t off = 0; off < slice.size() && !m_stop;) {
                const ssize_t w = ::send(fd, slice.data() + off, slice.size() - off, MSG_NOSIGNAL);
                if (w <= 0)
                    break;
                off += size_t(w);
            }
            m_sent = sent;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_done = true;
        ::shutdown(fd, SHUT_WR);
        // Hold the connection until the client has read what was sent.
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(fd);
    }

    double m_rate, m_seconds;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_done{false};
    std::atomic<long long> m_sent{0};
};

// Lines a second offered (argument) against lines handled: the feed is held
// when what was offered arrived with no backlog left at the end.
void BM_ManagerHeldRate(benchmark::State &state)
{
    const double rate = double(state.range(0));
    const double seconds = 1.5;
    for (auto _ : state) {
        PacedFeeder feeder(rate, seconds);
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), feeder.Port(), false);
        client.SetKeepAlive(false);
        client.AutoReconnect = false;
        TsubMgr mgr(&client);
        mgr.InvalidateOnDisconnect = false; // as the program sets it
        QObject owner;
        long long handled = 0;
        for (int i = 0; i < kSymbols; ++i)
            mgr.symbolOf(QString::fromLatin1(Symbol(i)))->AddOnData(&owner, [&handled](TsubItem *) { ++handled; });
        client.Connect();
        QElapsedTimer t;
        t.start();
        long long worstBacklog = 0;
        while (!feeder.Done() || handled < feeder.Sent()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            worstBacklog = std::max(worstBacklog, feeder.Sent() - handled);
            if (t.elapsed() > qint64(seconds * 1000) + 10000)
                break;
        }
        const double secs = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(secs);
        const long long backlogAtEnd = feeder.Sent() - handled;
        state.counters["offered/s"] = benchmark::Counter(rate);
        state.counters["handled/s"] = benchmark::Counter(double(handled) / secs);
        state.counters["worst backlog ms"] = benchmark::Counter(double(worstBacklog) / rate * 1000);
        // Held: the feed's worst backlog stayed under a tenth of a second of
        // lines and the run ended no later than a tenth of a second late.
        state.counters["held"] =
            benchmark::Counter(backlogAtEnd <= 0 && worstBacklog < rate / 10 && secs < seconds + 0.1 ? 1 : 0);
    }
}
BENCHMARK(BM_ManagerHeldRate)->Arg(1000000)->Arg(2000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Realistic lines: quote, bid, ask, volume, turnover, sizes and time of one
// symbol, about 80 bytes.
constexpr int kSocketLines = 1000000;

QByteArray RealisticLine(int n)
{
    const int i = n % kSymbols;
    return "update|" + Symbol(i) + "|31|12." + QByteArray::number(100 + n % 800) + "|1|12.340|2|12.360|17|" +
           QByteArray::number(1000 + n % 9000) + "|37|" + QByteArray::number(123456789 + n) + "|16|" +
           QByteArray::number(n % 500 * 100) + "|19|" + QByteArray::number(n % 300 * 100) + "|26|10:15:" +
           QByteArray::number(10 + n % 50) + "|";
}

std::string RealisticFeed()
{
    std::string s;
    for (int n = 0; n < kSocketLines; ++n) {
        const QByteArray line = RealisticLine(n);
        s.append(line.constData(), size_t(line.size())).append("\r\n");
    }
    return s;
}

// A loopback listener whose one connection a thread feeds all of `data`, as
// fast as the socket takes it, and then holds open.
class BulkFeeder
{
public:
    explicit BulkFeeder(const std::string &data) : m_data(data)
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
        m_thread = std::thread([this] { Feed(); });
    }
    ~BulkFeeder()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        ::close(m_listen);
    }
    quint16 Port() const { return quint16(m_port); }

private:
    void Feed()
    {
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            return;
        for (size_t off = 0; off < m_data.size() && !m_stop;) {
            const ssize_t w = ::send(fd, m_data.data() + off, m_data.size() - off, MSG_NOSIGNAL);
            if (w <= 0)
                break;
            off += size_t(w);
        }
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ::close(fd);
    }

    const std::string &m_data;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

void ReportSocket(benchmark::State &state, long long lines, double secs)
{
    state.SetIterationTime(secs);
    state.counters["lines/s"] = benchmark::Counter(double(lines) / secs);
}

// The baseline: a bare socket reading into one buffer and cutting at LF.
void BM_RealisticRawSocket(benchmark::State &state)
{
    const std::string feed = RealisticFeed();
    for (auto _ : state) {
        BulkFeeder far(feed);
        double cpu = 0;
        const long long lines = benchsocket::CountBareSocketLines(far.Port(), kSocketLines, cpu);
        ReportSocket(state, lines, cpu);
    }
}
BENCHMARK(BM_RealisticRawSocket)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same bytes through the price link and the manager into the items, one
// callback each.
void BM_RealisticManagerFromSocket(benchmark::State &state)
{
    const std::string feed = RealisticFeed();
    for (auto _ : state) {
        BulkFeeder far(feed);
        tolvServiceClient client(nullptr, QStringLiteral("127.0.0.1"), far.Port(), false);
        client.SetKeepAlive(false);
        client.AutoReconnect = false;
        TsubMgr mgr(&client);
        mgr.InvalidateOnDisconnect = false;
        QObject owner;
        long long handled = 0;
        for (int i = 0; i < kSymbols; ++i)
            mgr.symbolOf(QString::fromLatin1(Symbol(i)))->AddOnData(&owner, [&handled](TsubItem *) { ++handled; });
        QElapsedTimer t;
        t.start();
        const double cpu = benchsocket::ThreadSeconds();
        client.Connect();
        while (handled < kSocketLines && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ReportSocket(state, handled, benchsocket::ThreadSeconds() - cpu);
    }
}
BENCHMARK(BM_RealisticManagerFromSocket)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchreport::Ratio("manager / bare dispatch, 1 callback", "BM_ManagerToCallbacks/1", "BM_BareDispatch/1", "lines/s",
                       "(lines/s >= 4 M)");
    benchreport::Ratio("manager / bare dispatch, 3 callbacks", "BM_ManagerToCallbacks/3", "BM_BareDispatch/3",
                       "lines/s", "");
    benchreport::Ratio("realistic lines: socket to items / raw socket read", "BM_RealisticManagerFromSocket",
                       "BM_RealisticRawSocket", "lines/s", ">= 0.1");
    benchreport::Rate("realistic lines: socket to items, M lines/s", "BM_RealisticManagerFromSocket", "lines/s", 1e6,
                      ">= 5");
    return benchreport::Run(argc, argv);
}
