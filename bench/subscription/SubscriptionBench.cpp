// Price lines through the subscription manager's line handler to the items'
// callbacks, next to a bare dispatch of the same lines (cut out the key,
// find its callbacks in a plain hash table, call them; nothing stored). And
// the highest feed rate the price link and manager hold: a feeder thread
// sends paced lines over loopback and the backlog is watched.
#include "bench/support/BenchReport.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchreport::Ratio("manager / bare dispatch, 1 callback", "BM_ManagerToCallbacks/1", "BM_BareDispatch/1", "lines/s",
                       "(lines/s >= 4 M)");
    benchreport::Ratio("manager / bare dispatch, 3 callbacks", "BM_ManagerToCallbacks/3", "BM_BareDispatch/3",
                       "lines/s", "");
    return benchreport::Run(argc, argv);
}
