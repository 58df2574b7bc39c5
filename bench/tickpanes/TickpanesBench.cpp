// Work done per grid repaint and per layout load: formatting one quote cell,
// reading a column string, publishing a price click and looking up a broker.
#include "bench/support/BenchReport.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/tolvBroker.h"

#include <QCoreApplication>
#include <QMap>
#include <benchmark/benchmark.h>

namespace {

// The map is static, so it is built once and the captureless lambda can read it. An id outside the
// table answers an empty QByteArray.
TQuoteAttrSource Quote()
{
    static const QMap<int, QByteArray> v = {{1, "1234.5"}, {2, "1235"}, {3, "1234.75"}, {31, "1200"},
                                            {17, "123456789"}, {22, "1"}, {18, "1000000"}, {5, "1"}};
    return {"00005", [](int id) { return v.value(id); }, 1, {}};
}

void BM_AttrMapPrice(benchmark::State &state)
{
    const TQuoteAttrSource q = Quote();
    for (auto _ : state)
        benchmark::DoNotOptimize(multiPriceAttrMap(&q, 3, -1, -1, false));
}
BENCHMARK(BM_AttrMapPrice);

void BM_AttrMapComputedChange(benchmark::State &state)
{
    // Id 130 has no entry in Quote()'s map, unlike id 3 in the price benchmark, so a direct lookup
    // of it comes back empty.
    const TQuoteAttrSource q = Quote();
    for (auto _ : state)
        benchmark::DoNotOptimize(multiPriceAttrMap(&q, 130, -1, -1, false));
}
BENCHMARK(BM_AttrMapComputedChange);

void BM_ReadColumnString(benchmark::State &state)
{
    TcolList list;
    for (int i = 0; i < 20; ++i)
        list.AddColumn(i, QStringLiteral("Column %1").arg(i), taRight, 8, -1);
    // Written once ahead of the loop, so the timed part is building a list, parsing the 20 columns
    // into it and freeing it.
    const QString text = list.WriteObjectsToString();
    for (auto _ : state) {
        TcolList back;
        back.ReadObjectsFromString(text);
        benchmark::DoNotOptimize(back.getCount());
    }
}
BENCHMARK(BM_ReadColumnString);

struct Listener {
    int calls = 0;
    void OnSelect(TsubItem *, int, bool) { ++calls; }
};

void BM_DispatchSelect(benchmark::State &state)
{
    TSelectAttr s;
    // Sized in full before the first AddOnSelect: the handlers are registered with the elements'
    // addresses, which a later growth of the vector would invalidate.
    std::vector<Listener> ls(size_t(state.range(0)));
    for (Listener &l : ls)
        s.AddOnSelect(&Listener::OnSelect, &l);
    for (auto _ : state)
        s.DispatchSelect(nullptr, 1, false);
}
BENCHMARK(BM_DispatchSelect)->Arg(1)->Arg(16);

void BM_BrokerOf(benchmark::State &state)
{
    // Ids 1000, 1010, up to 3990 give 300 lines. The 2345 looked up below lies between 2340 and
    // 2350, so no line carries exactly that id.
    QString text;
    for (int i = 1000; i < 4000; i += 10)
        text += QStringLiteral("%1|Broker %1\n").arg(i);
    tolvBrokerHttp loader;
    loader.processBroker(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(tolvBroker::brokerOf(QStringLiteral("2345")));
}
BENCHMARK(BM_BrokerOf);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return benchreport::Run(argc, argv);
}
