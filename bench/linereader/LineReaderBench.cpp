// A 16 MiB line arriving in receive-sized pieces, next to the same bytes as
// 1 MiB lines in the same pieces and to the long line arriving at once.
//
// The readers scan each received byte once: the short lines in pieces cost
// about what the long line at once costs, however many pieces there are (it
// grew with the piece count while every receive rescanned the unfinished
// line from its start). That ratio is the aim.
//
// The long line in pieces costs far more, and not for its scanning: the
// buffer holding the unfinished line doubles again and again up to 16 MiB,
// and each larger block is memory the process has not touched yet. On a
// virtual machine a first touch of a page can cost more processor time than
// copying its bytes (measured on the shared build machine: some 60 to 80
// microseconds of processor time a page), while the buffer of the 1 MiB
// lines stays in memory already in use. A line at once is taken over without
// a copy.
// So that figure is shown beside the aim, not as it.
//
// Every run counts processor time (the machine is shared), starts with one
// unmeasured pass and takes the median of five.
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
    for (const std::string reader : {"BM_LineReader", "BM_SecuredReader"}) {
        for (const std::string cp : {"0", "950"}) {
            const std::string name = reader.substr(3) + ", code page " + cp;
            const auto run = [&](const char *feed) { return reader + "/" + feed + "/" + cp + "/"; };
            benchreport::Ratio(name + ": 1 MiB lines in pieces / 16 MiB line at once", run("ShortInPieces"),
                               run("LongAtOnce"), "ms", "near 1 (<= 2)");
            benchreport::Ratio(name + ": 16 MiB line in pieces / 1 MiB lines in pieces", run("LongInPieces"),
                               run("ShortInPieces"), "ms", "(fresh memory of the growing buffer)");
        }
    }
    return benchreport::Run(argc, argv);
}
