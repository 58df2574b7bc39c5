// A long line arriving in receive-sized pieces against the same bytes
// arriving at once: the readers scan each byte once, so the ratio stays near
// 1 however many pieces there are (it grew with the piece count while every
// receive rescanned the unfinished line from its start).
#include "platform/CodePage.h"
#include "tolvSecureServ/tolvBinaryMsgReader.h"
#include "tolvlib/tolvMsgReader.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <type_traits>

namespace {

template <class Reader>
struct Fed : Reader {
    Fed()
        : Reader(nullptr)
    {
        this->MaxLineLength = 0;
    }
    using Reader::Append;
};

template <class Reader>
double FeedSeconds(const QByteArray &line, qsizetype piece)
{
    Fed<Reader> reader;
    QByteArray out;
    QElapsedTimer t;
    t.start();
    for (qsizetype at = 0; at < line.size(); at += piece) {
        reader.Append(line.mid(at, piece));
        while (reader.getMessageFromBuffer(out))
            benchmark::DoNotOptimize(out);
    }
    return t.nsecsElapsed() / 1e9;
}

template <class Reader>
void BM_LongLineInPieces(benchmark::State &state)
{
    platform::SetSystemCodePage(int(state.range(1)));
    const QByteArray line = QByteArray(state.range(0), 'x') + "\r\n";
    double pieces = 0, whole = 0;
    for (auto _ : state) {
        pieces = FeedSeconds<Reader>(line, tolvMsgReader::ReceiveSize);
        whole = FeedSeconds<Reader>(line, line.size());
        state.SetIterationTime(pieces);
    }
    state.counters["pieces/whole"] = pieces / whole;
    std::printf("%s, %lld bytes, code page %lld: in pieces %.1f ms, at once %.1f ms, ratio %.2f\n",
                std::is_same_v<Reader, tolvMsgReader> ? "line reader" : "secured reader",
                static_cast<long long>(state.range(0)), static_cast<long long>(state.range(1)), pieces * 1e3,
                whole * 1e3, pieces / whole);
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}
BENCHMARK(BM_LongLineInPieces<tolvMsgReader>)
    ->Args({16 << 20, 0})
    ->Args({16 << 20, 950})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongLineInPieces<tolvBinaryMsgReader>)
    ->Args({16 << 20, 0})
    ->Args({16 << 20, 950})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
