// The position monitor under load, 5,000 positions of one account.
// - A burst of 1,000 portfolio changes within one tick, then the tick: one
//   rebuild (checked; a run with more fails).
// - A rebuild (display list, sort, model reset) next to sorting the same
//   5,000 keys alone. Aim: at most 3x.
// - A paint of the grid asks data() only for the cells on screen (checked:
//   a paint asking more fails).
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "tests/Source/Views/Account/PositionMonProbe.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Views/Account/TRv7PositionMonFrm.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Loads one account with kPositions positions and measures how its monitor window rebuilds and
// paints. A single World, built in main and reached through g_world, serves all the runs, so a run
// that shows, hides or resizes the window changes what the next one finds. Two runs check
// behaviour as well as speed: one counts rebuilds after a burst of changes, the other counts the
// cells asked for in a paint. The plain key sort takes its keys from the same window and is the
// baseline for the rebuild.
constexpr int kPositions = 5000;

// The modulus is prime and larger than any i used, so no two positions share a symbol. For example
// 1 gives S0007919, while 127 gives 1005713, which wraps to S0005710. The largest product, 4999 *
// 7919, still fits an int.
QString Symbol(int i)
{
    // Spread over the key space, so that a sort has work to do.
    return QStringLiteral("S%1").arg((i * 7919) % 1000003, 7, 10, QLatin1Char('0'));
}

struct World {
    TGlobalSelection selection;
    TAEAccountModel accounts;
    TsubMgr prices{nullptr};
    std::unique_ptr<TRv7PositionMonFrm> frame;

    // Order matters: the account model and portfolio list are installed first, the portfolio is
    // created before it is fetched, and the window is cloned only once the positions are in.
    World()
    {
        TAccountModel::SetInstance(&accounts);
        TPortfolioList::SetInstance(std::make_unique<TPortfolioList>(&selection));
        auto a = std::make_unique<TAccount>();
        a->AcctId = QStringLiteral("ACC1");
        accounts.AddNewAccount(std::move(a));
        TPortfolioList *list = TPortfolioList::GetInstance();
        list->CreatePortfolioByAcct(QStringLiteral("ACC1"));
        TPortfolioClass *portfolio = list->getPortfolio(QStringLiteral("ACC1"));
        for (int i = 0; i < kPositions; ++i) {
            const QString symbol = Symbol(i);
            // After the symbol, the image line alternates field numbers and values. Field 20 is
            // HKFE for odd i and CFFE for even i, and field 142 runs from 0 to 6.
            TsubItem *item = prices.symbolOf(symbol);
            // Half split by side, half netted.
            item->processCommand("image|" + symbol.toUtf8() + "|20|" + (i % 2 ? "HKFE" : "CFFE") +
                                 "|23|HKD|504|10|1|101|2|102|142|" + QByteArray::number(i % 7) + "|");
            item->State = 1;
            auto p = std::make_unique<TPositionDataClass>();
            p->setSymbol(symbol);
            p->Account = QStringLiteral("ACC1");
            // Long runs from 1 to 5 and is never zero; short runs from 0 to 2, so every third
            // position is long only. For i = 4 that is 5 long and 1 short.
            p->LongQty = 1 + i % 5;
            p->ShortQty = i % 3;
            p->PosValue1 = 100;
            p->PosValue2 = 103;
            portfolio->AddPosData(std::move(p));
        }
        TRv7PositionMonFrm prototype;
        frame.reset(static_cast<TRv7PositionMonFrm *>(prototype.Clone()));
        frame->SetAccount(QStringLiteral("ACC1"));
    }
    // The window goes first, while the globals it works with are still installed. They are then
    // cleared before the members they point to are destroyed.
    ~World()
    {
        frame.reset();
        TPortfolioList::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }
    // Returns the keys in the order the grid shows them, which is why BM_SortKeysAlone shuffles
    // them before sorting.
    std::vector<QString> Keys() const
    {
        std::vector<QString> keys;
        for (int i = 0; i < frame->DataRowCount(); ++i)
            keys.push_back(frame->RowKey(i));
        return keys;
    }
};

// Made in main, after the application and before the runs, and gone
// before the application.
World *g_world = nullptr;

World &TheWorld()
{
    return *g_world;
}

void BM_BurstWithinATick(benchmark::State &state)
{
    World &world = TheWorld();
    TPortfolioList *list = TPortfolioList::GetInstance();
    TPortfolioClass *portfolio = list->getPortfolio(QStringLiteral("ACC1"));
    // A hidden monitor lets portfolio changes pass; the rebuild runs measure
    // the grid alone, hidden.
    world.frame->show();
    for (auto _ : state) {
        // Read afresh in each iteration, so the check is on the growth: exactly one more. No
        // rebuild at all fails just as two would.
        const int before = TPositionMonProbe::PrintCount(*world.frame);
        for (int i = 0; i < 1000; ++i)
            list->FirePortfolioChange(portfolio);
        // Stands for the tick: it does the pending rebuild at once instead of waiting for the
        // event loop.
        world.frame->FlushPrint();
        if (TPositionMonProbe::PrintCount(*world.frame) != before + 1)
            state.SkipWithError("a burst of changes rebuilt more than once");
    }
    // The window is shared, so it is hidden again for the rebuild runs.
    world.frame->hide();
    state.counters["bursts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Rebuild(benchmark::State &state)
{
    World &world = TheWorld();
    for (auto _ : state)
        world.frame->RefreshPortfolio(QStringLiteral("ACC1"));
    state.counters["rebuilds/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Shown beside the rate so that a reader can tell how many rows a rebuild really produced.
    state.counters["rows"] = double(world.frame->DataRowCount());
}

void BM_SortKeysAlone(benchmark::State &state)
{
    std::vector<QString> shuffled = TheWorld().Keys();
    // Sorting keys already in order would make the baseline too cheap. Reversing and then rotating
    // by a third turns 1 2 3 4 5 6 into 4 3 2 1 6 5.
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + qsizetype(shuffled.size() / 3), shuffled.end());
    for (auto _ : state) {
        state.PauseTiming();
        // The sort works in place, so each iteration needs a new unsorted copy, made off the
        // clock.
        std::vector<QString> keys = shuffled;
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
        benchmark::DoNotOptimize(keys.data());
    }
    // Named rebuilds/s although it counts sorts, because main's ratio compares the two runs by one
    // counter name.
    state.counters["rebuilds/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Paint(benchmark::State &state)
{
    World &world = TheWorld();
    TRv7PositionMonFrm &frame = *world.frame;
    frame.resize(880, 400);
    frame.show();
    // Lets the show and resize take effect before the viewport height is read for the limit.
    QApplication::processEvents();
    QTableView *grid = frame.Grid();
    const int rowHeight = std::max(1, grid->verticalHeader()->defaultSectionSize());
    // The two extra rows allow for ones cut off at the top and bottom edges. A viewport of 380
    // pixels with rows of 20 allows 19 + 2 = 21 rows, times the number of columns.
    const int onScreen = (grid->viewport()->height() / rowHeight + 2) * frame.Model()->columnCount();
    qint64 asked = 0;
    for (auto _ : state) {
        frame.Model()->ResetDisplayCalls();
        // repaint() paints before it returns, unlike update(), so the count read next belongs to
        // this paint alone.
        grid->viewport()->repaint();
        asked = frame.Model()->DisplayCalls();
        if (asked > onScreen)
            state.SkipWithError("a paint asked for cells off screen");
    }
    state.counters["cells asked"] = double(asked);
    state.counters["cells on screen"] = double(onScreen);
    state.counters["paints/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BurstWithinATick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortKeysAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    benchreport::Ratio("position monitor rebuild of 5000 / sorting its keys alone (cost)", "BM_Rebuild",
                       "BM_SortKeysAlone", "rebuilds/s", "<= 3", true);
    int result = 0;
    {
        World world;
        g_world = &world;
        result = benchreport::Run(argc, argv);
        g_world = nullptr;
    }
    return result;
}
