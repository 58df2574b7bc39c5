// Filling a sorted keyed list (the order store's tables) with keys that do
// not arrive in key order: two users' order numbers interleaved, as a
// login's replay of several users brings them, then one read by position.
// Lists of 1,000 and 20,000 keys. Aim: the cost of a key at 20,000 at most
// 1.5x that at 1,000 (the keys are placed once, not the list's tail moved
// for each).
#include "bench/support/BenchReport.h"
#include "bench/support/PerItemRun.h"
#include "tolvlib/TElHashList.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Item {
    int n = 0;
};

void BM_SortedFill(benchmark::State &state)
{
    benchreport::PerItem(state, "keys/s", [](int n, benchreport::Stopwatch &watch) -> const char * {
        std::vector<Item> items(static_cast<size_t>(n));
        std::vector<QString> keys;
        keys.reserve(items.size());
        for (int i = 0; i < n / 2; ++i) {
            const QString number = QString::number(i).rightJustified(6, u'0');
            keys.push_back(u'B' + number);
            keys.push_back(u'A' + number);
        }
        TElHashList<Item> list({true, Qt::CaseSensitive});
        watch.Start();
        for (size_t i = 0; i < keys.size(); ++i)
            list.AddItem(keys[i], &items[i]);
        const Item *first = list.GetByIndex(0);
        watch.Stop();
        return first == &items[1] ? nullptr : "the first key is not the first";
    });
}

BENCHMARK(BM_SortedFill)->Arg(1000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchreport::KeepFreedMemory();
    benchreport::Ratio("sorted list filled out of key order, 20000 / 1000 (cost per key)", "BM_SortedFill/20000",
                       "BM_SortedFill/1000", "keys/s", "<= 1.5", true);
    return benchreport::Run(argc, argv);
}
