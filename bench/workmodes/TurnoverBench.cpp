// Turnover of AE-Mode: 200,000 "LoadCTFAllData" reply rows made into trade
// records and handed to the model, with the final calculation, next to only
// making the same records (the aim: at most 1.5 times as long); and one
// currency ratio change recomputing every broker of that load (the aim: at
// most a tenth of making the records). 500 products in three currencies
// with live ratios, five exchange destinations.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/TAECTFDataModel.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 200000;
constexpr int kProducts = 500;
const char *const kExchanges[] = {"SEHK", "HKFE", "SGX", "SHFE", "CME"};
const char *const kCurrencies[] = {"HKD", "USD", "CNY"};

// Wraps at 500, so row 1234 names "P234". World creates its items through the same function, which
// gives every row's product a price and a currency.
QByteArray Product(int n)
{
    return "P" + QByteArray::number(n % kProducts);
}

// A reply row as orderITS hands it to the record: the pairs after the query
// name.
std::vector<QByteArray> &Rows()
{
    // Built on the first call and kept. The benchmarks fetch the rows before their loops, so
    // making the text is not timed.
    static std::vector<QByteArray> rows = [] {
        std::vector<QByteArray> made;
        made.reserve(kRows);
        // Row 1234 becomes trade T1234, account A237, product P234, with 3500 under tag 4, 13.340
        // under tag 3 and 22:19:05 under tag 33, on CME. Every tenth row has "4" instead of "3"
        // under tag 5. The offsets of 10 keep hours and minutes at two digits.
        for (int n = 0; n < kRows; ++n)
            made.push_back("8|T" + QByteArray::number(n) + "|10|A" + QByteArray::number(n % 997) + "|0|" + Product(n) +
                           "|4|" + QByteArray::number(100 * (1 + n % 50)) + "|3|" +
                           QByteArray::number(1 + (n % 4000) / 100.0, 'f', 3) + "|5|" + (n % 10 ? "3" : "4") +
                           "|11|" + QByteArray::number(n % 2) + "|33|" + QByteArray::number(10 + n % 13) + ':' +
                           QByteArray::number(10 + n % 49) + ":05|20|" + kExchanges[n % 5] + '|');
        return made;
    }();
    return rows;
}

struct World {
    TsubMgr prices{nullptr};
    World()
    {
        TCurrencyProcessor::SetInstance(std::make_unique<TCurrencyProcessor>());
        // Multiplied by 0.8 after each currency: HKD gets 1, USD 0.8 and CNY 0.64. BM_RatioChange
        // compares the USD ratio with exactly 0.8, so a change here affects its toggle.
        double ratio = 1;
        for (const char *code : kCurrencies) {
            TCurrencyData *data = TCurrencyProcessor::GetInstance()->GetCurrencys(QString::fromLatin1(code));
            data->Ratio = ratio;
            data->RatioState = 1;
            data->RatioValid = true;
            ratio *= 0.8;
        }
        // Currencies rotate over the products: P0 is HKD, P1 USD, P2 CNY. That puts 167 products
        // in USD, and at 400 rows per product a USD change concerns 66,800 trades.
        for (int p = 0; p < kProducts; ++p) {
            TsubItem *item = prices.SymbolOfStatic(QString::fromLatin1(Product(p)));
            item->setValue(3, QStringLiteral("12.5"));
            item->setValue(23, QString::fromLatin1(kCurrencies[p % 3]));
            item->State = 1;
        }
    }
};

// Made on first use and shared by the benchmarks. Each calls it before its loop, so any of them
// can run alone under a filter.
World &TheWorld()
{
    static World world;
    return world;
}

void Count(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BuildRecords(benchmark::State &state)
{
    TheWorld();
    const std::vector<QByteArray> &rows = Rows();
    for (auto _ : state) {
        // Declared inside the loop, so destroying the records is timed too, as destroying the
        // model is in BM_LoadAndCalculate.
        std::vector<std::unique_ptr<TtolvTrade>> made;
        made.reserve(kRows);
        for (const QByteArray &row : rows)
            made.push_back(TtolvTrade::CreateFromCommand(row));
        benchmark::DoNotOptimize(made.data());
    }
    Count(state);
}

void BM_LoadAndCalculate(benchmark::State &state)
{
    TheWorld();
    const std::vector<QByteArray> &rows = Rows();
    for (auto _ : state) {
        // A fresh model per iteration keeps totals from piling up. Making the records is part of
        // the measured time, so an aim of 1.5 leaves the model half the cost of the baseline. The
        // flag is true for row 199,999 alone, which marks the end of the reply.
        TAECTFDataModel model(nullptr);
        for (int n = 0; n < kRows; ++n)
            model.HandleQueryCTFAllData(TtolvTrade::CreateFromCommand(rows[size_t(n)]), n == kRows - 1);
        benchmark::DoNotOptimize(model.GrandTotal);
    }
    Count(state);
}

void BM_RatioChange(benchmark::State &state)
{
    TheWorld();
    const std::vector<QByteArray> &rows = Rows();
    TAECTFDataModel model(nullptr);
    // Loaded once, outside the timing; the loop measures the recomputation alone.
    for (int n = 0; n < kRows; ++n)
        model.HandleQueryCTFAllData(TtolvTrade::CreateFromCommand(rows[size_t(n)]), n == kRows - 1);
    TCurrencyData *usd = TCurrencyProcessor::GetInstance()->GetCurrencys(QStringLiteral("USD"));
    for (auto _ : state) {
        // Alternates between 0.81 and 0.8 so that every iteration brings a real change. The ratio
        // lives in the shared processor and may still be 0.81 when the function is entered again;
        // the toggle works from either value.
        usd->Ratio = usd->Ratio == 0.8 ? 0.81 : 0.8;
        model.UpdateRatio();
        benchmark::DoNotOptimize(model.GrandTotal);
    }
    Count(state);
}

BENCHMARK(BM_BuildRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndCalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatioChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A configuration of its own: nothing downloaded, no user file touched.
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\n");

    // These ratios compare times, not rates: 300 ms to make the records allows 450 ms for loading
    // and calculating, and 30 ms for a ratio change.
    benchreport::Ratio("turnover: 200,000 reply rows loaded and calculated / the trade records made",
                       "BM_LoadAndCalculate", "BM_BuildRecords", "ms", "<= 1.5");
    benchreport::Ratio("turnover: one ratio change over 200,000 trades / the trade records made", "BM_RatioChange",
                       "BM_BuildRecords", "ms", "<= 0.1");
    const int rc = benchreport::Run(argc, argv);
    // The shared World is static and outlives main, so the processor it installed is released
    // here, while the application object still exists.
    TCurrencyProcessor::SetInstance(nullptr);
    return rc;
}
