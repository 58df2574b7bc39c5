// The member and client monitors under load.
// - 50,000 fund updates over 5,000 accounts into a client fund monitor
//   watching a page of 20, next to the model's fire of the same updates to
//   a listener that does nothing. Aim: at most 1.5x.
// - A page change of a client fund monitor over 50,000 accounts, next to
//   one over 1,000. Aim: at most 1.5x (nothing grows with the account list).
// - A price update on a member position monitor of 10,000 rows (100
//   members x 100 symbols), next to one of 100 rows (100 x 1): only the
//   symbol's 100 rows are marked. Aim: at most 1.5x.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Views/Account/TRv7MonitorFrame.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Measures the account monitors through three pairs of runs, each pair giving one cost ratio in
// main. A World installs the global order link, account model, portfolio list and monitor model
// that the frames work against, and Monitor() builds a frame set up and started as a user would do
// it. The runs then push account, position or price updates straight into the model or the frame
// and call the frame's timer step by hand. main has to install the session and user profile before
// the runs, and takes them down after.
constexpr int kUpdates = 50000;

// Six padded digits give codes of one length: 42 becomes A000042. BM_PriceUpdate uses it again to
// name the accounts that World created.
QString Code(int i)
{
    return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// Owns what the global instances point to, so only one World may be alive at a time. The global
// setters take raw pointers for its and accounts, which is why the destructor has to clear them.
struct World {
    orderITS its{nullptr, QStringLiteral("ITS"), QStringLiteral("S1")};
    TGlobalSelection selection;
    std::unique_ptr<TAEAccountModel> accounts;

    // With members at 0, the accounts belong to U0, the login that main sets, and have type 0.
    // Otherwise they are dealt out in turn to M0, M1 and so on with type 3: World(100, 100) gives
    // each member one account, A000042 going to M42.
    World(int accountCount, int members = 0)
    {
        its.Verified = true;
        orderITS::SetInstance(&its);
        accounts = std::make_unique<TAEAccountModel>(&its);
        TAccountModel::SetInstance(accounts.get());
        for (int a = 0; a < accountCount; ++a) {
            auto account = std::make_unique<TAccount>();
            account->AcctId = Code(a);
            account->UserId = members > 0 ? QStringLiteral("M%1").arg(a % members) : QStringLiteral("U0");
            account->AcctType = members > 0 ? 3 : 0;
            account->Amount19 = a;
            accounts->AddNewAccount(std::move(account));
        }
        // The portfolio list and the monitor model are handed over as unique_ptr, so the globals
        // own them, yet both hold the address of selection. They must be gone before this World's
        // members are.
        TPortfolioList::SetInstance(std::make_unique<TQTXPortfolioList>(&selection));
        TRv7PositionFundMonModel::SetInstance(
            std::make_unique<TRv7PositionFundMonModel>([] { return 1000.0; }, &selection));
    }
    // Undoes the constructor backwards. The monitor model and portfolio list go while the account
    // model is still installed, and accounts is freed before its, whose address it was given.
    ~World()
    {
        TRv7PositionFundMonModel::SetInstance(nullptr);
        TPortfolioList::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
        accounts.reset();
        orderITS::SetInstance(nullptr);
    }
    static TRv7PositionFundMonModel *Model() { return TRv7PositionFundMonModel::GetInstance(); }
};

// Kind, level and columns are set before BtnOK is clicked, because the click starts the monitor
// with what is set by then. The caller needs a World in place first and must drop the frame before
// it, which declaring the frame after the World ensures.
std::unique_ptr<TRv7MonitorFrame> Monitor(int kind, int level)
{
    auto frame = std::make_unique<TRv7MonitorFrame>();
    frame->InitializeFrame();
    frame->SetMonitorPara(kind, level);
    TcolList columns;
    columns.AddColumn(10, "Account", taLeft, 80, -1);
    columns.AddColumn(13, "Member", taLeft, 80, -1);
    columns.AddColumn(1503, "Net equity", taRight, 80, -1);
    columns.AddColumn(0, "Product", taLeft, 80, -1);
    columns.AddColumn(5000, "Long Qty", taRight, 80, -1);
    frame->SetColList(columns);
    static_cast<QPushButton *>(frame->Part("BtnOK"))->click();
    return frame;
}

// The baseline: the same updates as BM_FundUpdatesMonitor, but with a listener that only counts.
// The difference between the two is what the frame adds.
void BM_FundUpdatesNoop(benchmark::State &state)
{
    World world(5000);
    // There is no frame here to start the model, so the benchmark asks for fund monitoring at
    // client level itself.
    World::Model()->Monitor(QString(), QString(), QString(), 1, TRv7PositionFundMonModel::mkFund,
                            TRv7PositionFundMonModel::mlClient);
    int seen = 0;
    // The address of seen is both the counter and the key under which the callback is removed. It
    // must be removed before seen goes out of scope, as the lambda holds a reference to it.
    World::Model()->RegisterChannelizedCallback(TRv7PositionFundMonModel::FundUpdateChannel,
                                                [&seen](void *, void *) { ++seen; }, &seen);
    for (auto _ : state)
        for (int i = 0; i < kUpdates; ++i)
            World::Model()->AccountUpdate(world.accounts->Accounts.GetByIndex(i % 5000));
    World::Model()->RemoveChannelizedCallback(TRv7PositionFundMonModel::FundUpdateChannel, &seen);
    benchmark::DoNotOptimize(seen);
    state.counters["updates/s"] = benchmark::Counter(double(state.iterations()) * kUpdates, benchmark::Counter::kIsRate);
}

void BM_FundUpdatesMonitor(benchmark::State &state)
{
    World world(5000);
    auto frame = Monitor(TRv7MonitorFrame::mkFund, TRv7MonitorFrame::mlClient);
    for (auto _ : state) {
        for (int i = 0; i < kUpdates; ++i)
            World::Model()->AccountUpdate(world.accounts->Accounts.GetByIndex(i % 5000));
        // The loop never turns the event loop, so the timer step is called directly. One call per
        // 50,000 updates puts the refresh in the timing once, after each account has been updated
        // ten times.
        frame->RefreshTimerTimer();
    }
    state.counters["updates/s"] = benchmark::Counter(double(state.iterations()) * kUpdates, benchmark::Counter::kIsRate);
}

void BM_PageChange(benchmark::State &state)
{
    World world(int(state.range(0)));
    auto frame = Monitor(TRv7MonitorFrame::mkFund, TRv7MonitorFrame::mlClient);
    auto *next = static_cast<QPushButton *>(frame->Part("btnNext"));
    auto *prev = static_cast<QPushButton *>(frame->Part("BtnPrev"));
    // Next and previous take turns, so the run swings between two neighbouring pages and cannot
    // run off the end of the list, whatever the number of iterations.
    bool forward = true;
    for (auto _ : state) {
        (forward ? next : prev)->click();
        forward = !forward;
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The argument is the number of rows, split over 100 members: 100 gives 1 symbol each, 10000 gives
// 100. It has to be a multiple of 100, since the division drops any remainder.
void BM_PriceUpdate(benchmark::State &state)
{
    const int members = 100, symbols = int(state.range(0)) / members;
    World world(members, members);
    // Declared before the frame so that it is destroyed after it.
    TsubMgr prices(nullptr); // one item per symbol, talking to no server
    auto frame = Monitor(TRv7MonitorFrame::mkPosition, TRv7MonitorFrame::mlMember);
    // Keeps the position objects alive through the timed loop, because the frame is given plain
    // pointers to them.
    std::vector<std::unique_ptr<TPositionDataClass>> positions;
    for (int m = 0; m < members; ++m)
        for (int s = 0; s < symbols; ++s) {
            auto p = std::make_unique<TPositionDataClass>();
            p->Account = Code(m);
            p->Symbol = QStringLiteral("S%1").arg(s);
            p->LongQty = s;
            frame->PositionUpdate(p.get());
            positions.push_back(std::move(p));
        }
    frame->RefreshTimerTimer();
    // S0 exists at both sizes and is held once by each member, so the expected number of marked
    // rows is 100 in either run.
    TsubItem *item = prices.FindItem(QStringLiteral("S0"));
    int marked = 0;
    for (auto _ : state) {
        frame->SymbolUpdate(item);
        // The count is read before EndBatch closes the batch. Closing it in each iteration keeps
        // one update's marks apart from the next.
        marked = frame->GridModel()->DirtyCount();
        frame->GridModel()->EndBatch();
    }
    // Looks at the last iteration only. With 10,000 rows, marking the whole grid would give 10000
    // here instead of 100.
    if (marked != members)
        state.SkipWithError("a price update marked rows of other symbols");
    state.counters["updates/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_FundUpdatesNoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FundUpdatesMonitor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChange)->Arg(1000)->Arg(50000);
BENCHMARK(BM_PriceUpdate)->Arg(100)->Arg(10000);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    // The session is a local installed by address, so the global is cleared below before main
    // returns. Its login is the U0 that World gives to accounts without members.
    TRv7TestingSessionModel session;
    session.LoginID = "U0";
    session.SessionID = "S0123456789";
    TRv7BaseSessionModel::SetInstance(&session);
    TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
    TUserProfile::setInstance(TiUserProfile::Create("U0", QString()));

    benchreport::Ratio("fund update into a monitor / to a no-op listener (cost)", "BM_FundUpdatesMonitor",
                       "BM_FundUpdatesNoop", "updates/s", "<= 1.5", true);
    // Google Benchmark appends the argument to the name, so these strings must follow the Arg
    // values registered above.
    benchreport::Ratio("page change, 50000 accounts / 1000 (cost)", "BM_PageChange/50000", "BM_PageChange/1000",
                       "pages/s", "<= 1.5", true);
    benchreport::Ratio("price update, 10000 member rows / 100 (cost)", "BM_PriceUpdate/10000", "BM_PriceUpdate/100",
                       "updates/s", "<= 1.5", true);
    const int result = benchreport::Run(argc, argv);
    TUserProfile::setInstance(nullptr);
    TUserProfileList::SetInstance(nullptr);
    TRv7BaseSessionModel::SetInstance(nullptr);
    return result;
}
