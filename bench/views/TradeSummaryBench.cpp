// The trade summary of one account in a dealer's store: 20,000 orders, 2,000
// of them the account's, over 40 symbols. Summing them into the grid
// (PrintTradeSummary) next to a bare pass over the store that reads the
// same four fields of each order (account, 490 flags, group mark, fill).
// Aim: at most 2x.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Account/TRv7TradeSummaryFrm.h"
#include "Source/Views/Account/TTradeSummaryModel.h"
#include "Source/WorkModes/TAEAccountModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills an order store in which one account holds a tenth of the orders, then times the trade
// summary window adding them up. The baseline walks the same store and sums the fills of the
// orders that pass its filter, without grouping or a grid. Both runs share the World that main
// builds once and publishes through g_world. The orders follow fixed patterns of their index, so
// the number of summary rows is known and can be checked.
constexpr int kOrders = 20000;
constexpr int kAccountEvery = 10;
constexpr int kSymbols = 40;

struct World {
    TAEAccountModel accounts;
    TTOLVOrderList store;
    std::unique_ptr<TRv7TradeSummaryFrm> frame;

    World()
    {
        TAccountModel::SetInstance(&accounts);
        TTOLVOrderBaseList::SetInstance(&store);
        // Only these two accounts are registered. The other codes, such as ACC113 for i = 13,
        // occur in orders alone, and since a number is always appended none of them equals ACC1.
        for (const char *id : {"ACC1", "ACC2"}) {
            auto a = std::make_unique<TAccount>();
            a->AcctId = QString::fromLatin1(id);
            accounts.AddNewAccount(std::move(a));
        }
        for (int i = 0; i < kOrders; ++i) {
            auto order = std::make_unique<TtolvOrder>();
            order->TolvOrderNo = QStringLiteral("O%1").arg(i, 6, 10, QLatin1Char('0'));
            // The other orders spread over many accounts, some of them
            // with the account's code as a prefix, so that comparing
            // accounts has work to do.
            order->Account = i % kAccountEvery == 0 ? QStringLiteral("ACC1") : QStringLiteral("ACC1%1").arg(i % 997);
            // Numbers the account's own orders from 0 to 1999, so the patterns below are even
            // within the account. Order 1230 has n = 123: symbol S3, side 1, open/close 1. Each
            // symbol gets 50 of them, all on one side, because 40 is even.
            const int n = i / kAccountEvery;
            order->Symbol = QStringLiteral("S%1").arg(n % kSymbols);
            order->Side = n % 2;
            order->OpenClose = 1 + n % 3;
            order->Quantity = 10;
            // For the account's orders i is a multiple of 10, so the fill is 1, or 0 when i also
            // divides by 7: 0 for 70, 1 for 80.
            order->FillQty = i % 7 == 0 ? 0 : 1 + i % 10;
            order->Status = 2;
            // Flags 67 of the account's 2,000 orders, which the bare pass leaves out. They fall on
            // S0, S10, S20 and S30, and each of these keeps other orders without the flag.
            order->OrderFlags3 = n % 30 == 0 ? 0x1 : 0;
            store.AddOrder(std::move(order));
        }
        // Nothing here tells the window its account directly; the selection has to hold it before
        // the window is cloned.
        TGlobalSelection::GetInstance()->setValue(TRv7TradeSummaryFrm::kAccountKey, QStringLiteral("ACC1"));
        TRv7TradeSummaryFrm prototype;
        frame.reset(static_cast<TRv7TradeSummaryFrm *>(prototype.Clone()));
    }
    // The window goes before the globals are cleared, and those before the store and accounts they
    // point to.
    ~World()
    {
        frame.reset();
        TTOLVOrderBaseList::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }
};

World *g_world = nullptr;

void BM_PrintTradeSummary(benchmark::State &state)
{
    TRv7TradeSummaryFrm &frame = *g_world->frame;
    for (auto _ : state)
        frame.PrintTradeSummary();
    // Expects one row per symbol. Were the account not picked up, the run would be timing an empty
    // sum, so the message names the account as well.
    if (frame.Model()->DataRowCount() != kSymbols)
        state.SkipWithError(QStringLiteral("the summary lost rows: %1 of %2, account %3").arg(frame.Model()->DataRowCount()).arg(kSymbols).arg(frame.Account()).toStdString().c_str());
    state.counters["sums/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rows"] = double(frame.Model()->DataRowCount());
}

void BM_BarePass(benchmark::State &state)
{
    const TTOLVOrderList &store = g_world->store;
    const QString account = QStringLiteral("ACC1");
    for (auto _ : state) {
        qint64 filled = 0;
        const int count = store.getOrderCount();
        for (int i = 0; i < count; ++i) {
            const TtolvOrder *order = store.getOrderByIndex(i);
            // The account is compared first, so nine orders in ten stop there and their other
            // fields are not read.
            if (order->Account == account && !(order->OrderFlags3 & 0x3) && !order->GroupMark)
                filled += order->FillQty;
        }
        // Without this the compiler could drop the sum, and the loop with it, as nothing else uses
        // the result.
        benchmark::DoNotOptimize(filled);
    }
    state.counters["sums/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PrintTradeSummary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    benchreport::Ratio("trade summary of 2000 among 20000 orders / a bare pass over the same four fields (cost)",
                       "BM_PrintTradeSummary", "BM_BarePass", "sums/s", "<= 2", true);
    // The inner block destroys World, and the window in it, while the application still exists.
    int result = 0;
    {
        World world;
        g_world = &world;
        result = benchreport::Run(argc, argv);
        g_world = nullptr;
    }
    return result;
}
