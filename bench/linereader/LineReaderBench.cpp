// A 16 MiB line arriving in receive-sized pieces, against two baselines of
// the same bytes: the same pieces cut into 1 MiB lines, and the whole line
// arriving at once.
//
// The readers scan each received byte once, so the long line costs no more
// than the short lines in the same pieces: that ratio stays near 1 however
// many pieces there are (it grew with the piece count while every receive
// rescanned the unfinished line from its start).
//
// Against the line at once the ratio is higher for another reason: pieces
// are copied into the reader's growing buffer, while a block that holds the
// whole line is taken over without a copy. Memory a process has not touched
// lately is dear on a virtual machine (measured here, a first touch cost far
// more than the copy itself, and it made the figure swing from 7 to over
// 100), so every run starts with one unmeasured pass of each kind, counts
// processor time, and takes the median of five passes.
#include "bench/support/BenchReport.h"
#include "platform/CodePage.h"
#include "tolvSecureServ/tolvBinaryMsgReader.h"
#include "tolvlib/tolvMsgReader.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

constexpr qsizetype kLong = 16 << 20;
constexpr qsizetype kShort = 1 << 20;

template <class Reader>
struct Fed : Reader {
    Fed()
        : Reader(nullptr)
    {
        this->MaxLineLength = 0;
    }
    using Reader::Append;
};

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The bytes: one long line, or the same length cut into 1 MiB lines.
QByteArray Bytes(qsizetype lineLength)
{
    QByteArray bytes;
    bytes.reserve(kLong + 2 * (kLong / lineLength));
    for (qsizetype at = 0; at < kLong; at += lineLength)
        bytes += QByteArray(lineLength, 'x') + "\r\n";
    return bytes;
}

template <class Reader>
double FeedSeconds(const QByteArray &bytes, qsizetype piece)
{
    Fed<Reader> reader;
    QByteArray out;
    const double start = CpuSeconds();
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        reader.Append(bytes.mid(at, piece));
        while (reader.getMessageFromBuffer(out))
            benchmark::DoNotOptimize(out);
    }
    return CpuSeconds() - start;
}

template <class Reader>
double MedianSeconds(const QByteArray &bytes, qsizetype piece)
{
    FeedSeconds<Reader>(bytes, piece);
    std::array<double, 5> runs{};
    for (double &r : runs)
        r = FeedSeconds<Reader>(bytes, piece);
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

enum class Feed { LongInPieces, ShortInPieces, LongAtOnce };

template <class Reader>
void BM_Read(benchmark::State &state, Feed feed)
{
    platform::SetSystemCodePage(int(state.range(0)));
    const QByteArray bytes = Bytes(feed == Feed::ShortInPieces ? kShort : kLong);
    const qsizetype piece = feed == Feed::LongAtOnce ? bytes.size() : tolvMsgReader::ReceiveSize;
    for (auto _ : state)
        state.SetIterationTime(MedianSeconds<Reader>(bytes, piece));
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

template <class Reader>
void Register(const char *name)
{
    const std::pair<const char *, Feed> feeds[] = {
        {"LongInPieces", Feed::LongInPieces}, {"ShortInPieces", Feed::ShortInPieces}, {"LongAtOnce", Feed::LongAtOnce}};
    for (const auto &[what, feed] : feeds)
        benchmark::RegisterBenchmark((std::string(name) + "/" + what).c_str(),
                                     [feed = feed](benchmark::State &s) { BM_Read<Reader>(s, feed); })
            ->Arg(0)
            ->Arg(950)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Register<tolvMsgReader>("BM_LineReader");
    Register<tolvBinaryMsgReader>("BM_SecuredReader");
    for (const char *reader : {"BM_LineReader", "BM_SecuredReader"}) {
        for (const char *cp : {"0", "950"}) {
            const std::string at = std::string("/") + cp + "/";
            const std::string name = std::string(reader + 3) + ", code page " + cp;
            benchreport::Ratio(name + ": 16 MiB line / 1 MiB lines, same pieces", reader + std::string("/LongInPieces") + at,
                               reader + std::string("/ShortInPieces") + at, "ms", "near 1 (<= 1.5)");
            benchreport::Ratio(name + ": in pieces / at once", reader + std::string("/LongInPieces") + at,
                               reader + std::string("/LongAtOnce") + at, "ms", "(copying the pieces)");
        }
    }
    return benchreport::Run(argc, argv);
}
