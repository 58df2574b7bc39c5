// Applying price-feed lines to attribute objects, next to only cutting the
// same lines into tokens. Realistic mix: per symbol one "image" line of
// about 40 attributes, then "update" lines of about 8.
#include "bench/support/BenchReport.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TAttrObject.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// Ids a quote image carries: codes, names, prices, sizes, times.
const int kImageIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                         21, 22, 23, 25, 26, 30, 31, 32, 33, 34, 35, 36, 40, 41, 42, 50, 73, 110, 120, 121};
// Ids that move on a tick: last, bid, ask, sizes, volume, turnover, time.
const int kUpdateIds[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 30};

// Draws whole cents from 100 to 99999 and prints the amount with three decimals, so 12345 becomes
// "123.450" and the text is five to seven characters long.
QByteArray Price(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> cents(100, 99999);
    return QByteArray::number(cents(rng) / 100.0, 'f', 3);
}

// Builds one full line for a symbol, padded to five digits: 7 starts "image|00007|". Each id and
// each value is closed by '|', so the line ends with a separator.
QByteArray ImageLine(int symbol, std::mt19937 &rng)
{
    QByteArray line = "image|" + QByteArray::number(symbol).rightJustified(5, '0') + '|';
    for (int id : kImageIds) {
        line += QByteArray::number(id) + '|';
        if (id == 21 || id == 22)
            line += "Name of listed company " + QByteArray::number(symbol);
        else if (id == 110)
            line += "20260112 09:30:15";
        else
            line += Price(rng);
        line += '|';
    }
    return line;
}

QByteArray UpdateLine(int symbol, std::mt19937 &rng)
{
    QByteArray line = "update|" + QByteArray::number(symbol).rightJustified(5, '0') + '|';
    // Shuffling, cutting to eight and sorting gives eight different ids in ascending order. The
    // cut must stay within the 15 ids available, since a larger resize would pad with id 0.
    std::vector<int> ids(std::begin(kUpdateIds), std::end(kUpdateIds));
    std::shuffle(ids.begin(), ids.end(), rng);
    ids.resize(8);
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        line += QByteArray::number(id) + '|' + Price(rng) + '|';
    return line;
}

struct Feed {
    static constexpr int kSymbols = 200;
    std::vector<QByteArray> images;
    std::vector<QByteArray> updates;
    std::vector<QByteArray> mixed; // one image for every 20 updates
    Feed()
    {
        // The fixed seed makes each run build the same feed. Images and updates draw from this one
        // generator in turn, so changing what an image draws also changes the updates.
        std::mt19937 rng(42);
        for (int s = 0; s < kSymbols; ++s)
            images.push_back(ImageLine(s, rng));
        for (int n = 0; n < 4000; ++n)
            updates.push_back(UpdateLine(n % kSymbols, rng));
        for (int n = 0; n < 4000; ++n)
            mixed.push_back(n % 21 == 0 ? images[size_t(n / 21 % kSymbols)] : updates[size_t(n)]);
    }
};

// Built on the first call and kept until the program ends, so the vectors handed on by reference
// stay valid. The wrappers call it before the timed loop, which keeps the building out of the
// figures.
const Feed &TheFeed()
{
    static const Feed feed;
    return feed;
}

int SymbolOf(int n) { return n % Feed::kSymbols; }

void Apply(benchmark::State &state, const std::vector<QByteArray> &lines)
{
    const Feed &feed = TheFeed();
    std::vector<TAttrObject> objects(Feed::kSymbols);
    // Each object first takes its symbol's image, so a timed update meets attributes that are
    // already there.
    for (int s = 0; s < Feed::kSymbols; ++s)
        objects[size_t(s)].processCommand(feed.images[size_t(s)]);
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray &line = lines[i];
        objects[size_t(SymbolOf(int(i)))].processCommand(line);
        if (++i == lines.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void Tokenize(benchmark::State &state, const std::vector<QByteArray> &lines)
{
    size_t i = 0;
    for (auto _ : state) {
        LineParser parser(lines[i], true, "|");
        QByteArrayView token;
        int n = 0;
        while (parser.Next(token))
            n += int(token.size());
        // Using the summed token length keeps the compiler from dropping the cutting loop as work
        // without a result.
        benchmark::DoNotOptimize(n);
        if (++i == lines.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ProcessUpdate(benchmark::State &s) { Apply(s, TheFeed().updates); }
void BM_ProcessImage(benchmark::State &s) { Apply(s, TheFeed().images); }
void BM_ProcessMixed(benchmark::State &s) { Apply(s, TheFeed().mixed); }
void BM_TokenizeUpdate(benchmark::State &s) { Tokenize(s, TheFeed().updates); }
void BM_TokenizeImage(benchmark::State &s) { Tokenize(s, TheFeed().images); }
void BM_TokenizeMixed(benchmark::State &s) { Tokenize(s, TheFeed().mixed); }

void BM_GetValue(benchmark::State &state)
{
    TAttrObject o;
    o.processCommand(TheFeed().images[0]);
    int i = 0;
    for (auto _ : state) {
        // Steps through the 40 image ids in turn, so the figure averages over prices and the text
        // held under 21, 22 and 110.
        benchmark::DoNotOptimize(o.getDoubleValue(kImageIds[i]));
        if (++i == int(std::size(kImageIds)))
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_TokenizeUpdate);
BENCHMARK(BM_ProcessUpdate);
BENCHMARK(BM_TokenizeImage);
BENCHMARK(BM_ProcessImage);
BENCHMARK(BM_TokenizeMixed);
BENCHMARK(BM_ProcessMixed);
BENCHMARK(BM_GetValue);
int main(int argc, char **argv)
{
    // The names must match the registered benchmarks, and both sides must set the "lines/s"
    // counter that is compared.
    benchreport::Ratio("applying / only cutting, update lines", "BM_ProcessUpdate", "BM_TokenizeUpdate", "lines/s", "");
    benchreport::Ratio("applying / only cutting, image lines", "BM_ProcessImage", "BM_TokenizeImage", "lines/s", "");
    return benchreport::Run(argc, argv);
}
