// The fund and position monitor model under load.
// - Position messages ("update|ACCTPOS_" lines) through the trading-server
//   client into the portfolio list, the monitor's indexes and the page test
//   (IsMonitorPosition) of a monitor watching all positions, with 1,000 and
//   with 100,000 positions indexed. Aim: the cost of a message at 100,000
//   at most 1.5x that at 1,000 (no cost grows with the index).
// - Draining 50,000 newly announced accounts in batches, next to writing
//   their position requests alone. Aim: at most 2x.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Turns a position count into accounts: 1,000 positions need 100 accounts and 100,000 need 10,000.
// An argument of BM_PositionMessages should stay a multiple of this, as the division drops the
// remainder.
constexpr int kSymbolsPerAccount = 10;

// Pads to six digits, so Code(42) gives "A000042". The accounts, the pushed lines and the
// portfolio lookups take their code from here and have to agree.
QString Code(int i)
{
    return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The account code goes both into the item key and under tag 10. PositionLine("update", 3, 7, 5)
// begins "update|ACCTPOS_A000003|10|A000003|21|S7|" and carries the quantity as "16|5|"; the
// remaining pairs are fixed.
QByteArray PositionLine(const char *command, int account, int symbol, int qty)
{
    const QByteArray code = Code(account).toLatin1();
    return QByteArray(command) + "|ACCTPOS_" + code + "|10|" + code + "|21|S" + QByteArray::number(symbol) +
           "|991|0|990|0|16|" + QByteArray::number(qty) + "|19|0|479|0|480|0|1|12.5|2|12.75|";
}

// The models of the AE-Mode around one trading-server client that sends
// into nothing (verified, no socket).
struct World {
    orderITS its{nullptr, QStringLiteral("ITS"), QStringLiteral("S1")};
    TGlobalSelection selection;
    std::unique_ptr<TAEAccountModel> accounts;
    // Does not own the list: the constructor moves it into TPortfolioList::SetInstance, so this
    // pointer must not be used once the destructor has cleared that instance.
    TQTXPortfolioList *portfolios = nullptr;
    std::unique_ptr<TRv7PositionFundMonModel> monitor;

    explicit World(int accountCount)
    {
        its.Verified = true;
        orderITS::SetInstance(&its);
        accounts = std::make_unique<TAEAccountModel>(&its);
        TAccountModel::SetInstance(accounts.get());
        for (int a = 0; a < accountCount; ++a) {
            auto account = std::make_unique<TAccount>();
            account->AcctId = Code(a);
            account->UserId = QStringLiteral("U%1").arg(a % 50);
            accounts->AddNewAccount(std::move(account));
        }
        auto list = std::make_unique<TQTXPortfolioList>(&selection);
        portfolios = list.get();
        TPortfolioList::SetInstance(std::move(list));
        // Within the first seconds: announced accounts wait for the ticks.
        monitor = std::make_unique<TRv7PositionFundMonModel>([] { return 1000.0; }, &selection);
    }
    // Takes the models down in reverse order of their construction. The account model and the
    // client are registered as plain pointers, so each instance is cleared while its object still
    // lives; the client and the selection are members declared first and outlast this body.
    ~World()
    {
        monitor.reset();
        TPortfolioList::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
        accounts.reset();
        orderITS::SetInstance(nullptr);
    }
};

void BM_PositionMessages(benchmark::State &state)
{
    const int positions = int(state.range(0));
    const int accountCount = positions / kSymbolsPerAccount;
    World world(accountCount);
    // One image line per position fills the index outside the timed loop. The target lookups below
    // dereference the result of getPortfolio directly, so these portfolios have to exist by then.
    for (int a = 0; a < accountCount; ++a)
        for (int s = 0; s < kSymbolsPerAccount; ++s)
            world.its.processITSMessage(nullptr, PositionLine("image", a, s, 1));
    world.monitor->Monitor(QString(), QString(), QString(), 1, TRv7PositionFundMonModel::mkPosition,
                           TRv7PositionFundMonModel::mlClient);
    // Updates of positions spread over the whole index.
    std::mt19937 rng(5);
    // Lines and targets are prepared in advance and share an index: targets[i] is the position
    // that lines[i] updates. The pointers are looked up once and reused on every pass, which
    // relies on an update changing the position in place.
    std::vector<QByteArray> lines;
    std::vector<const TPositionDataClass *> targets;
    for (int i = 0; i < 4096; ++i) {
        const int a = int(rng() % unsigned(accountCount)), s = int(rng() % kSymbolsPerAccount);
        lines.push_back(PositionLine("update", a, s, i));
        targets.push_back(world.portfolios->getPortfolio(Code(a))->getPosData(QStringLiteral("S%1").arg(s)));
    }
    size_t i = 0;
    // Summing the answers and handing the sum to DoNotOptimize keeps the page test from being
    // dropped as unused work.
    int watched = 0;
    for (auto _ : state) {
        world.its.processITSMessage(nullptr, lines[i]);
        watched += world.monitor->IsMonitorPosition(targets[i]);
        if (++i == lines.size())
            i = 0;
    }
    benchmark::DoNotOptimize(watched);
    state.counters["messages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr int kPending = 50000;

// The baseline for draining: one iteration writes a request for each of the 50,000 accounts, with
// the monitor's queue left out. The rate therefore counts accounts, not iterations.
void BM_WritePositionRequests(benchmark::State &state)
{
    World world(kPending);
    for (auto _ : state) {
        for (int a = 0; a < kPending; ++a)
            world.its.SubscribeAccountPositionWithoutUpdate(world.accounts->Accounts.GetByIndex(a)->AcctId);
    }
    state.counters["accounts/s"] =
        benchmark::Counter(double(state.iterations()) * kPending, benchmark::Counter::kIsRate);
}

void BM_DrainPendingAccounts(benchmark::State &state)
{
    World world(kPending);
    // Collected once and announced again in every iteration. The account model keeps owning the
    // accounts, and world outlives the loop, so the pointers stay valid.
    std::vector<TAccount *> all;
    for (int a = 0; a < kPending; ++a)
        all.push_back(world.accounts->Accounts.GetByIndex(a));
    for (auto _ : state) {
        // Queueing the accounts is kept off the clock; only the draining is measured.
        state.PauseTiming();
        for (TAccount *a : all)
            world.monitor->AddNewAccount(a);
        state.ResumeTiming();
        // Calls the timer handler directly, without waiting for an event loop. The loop ends only
        // when the queue is empty, so every round of ticks has to make progress.
        while (world.monitor->PendingCount() > 0)
            world.monitor->SubscribeTimer();
    }
    state.counters["accounts/s"] =
        benchmark::Counter(double(state.iterations()) * kPending, benchmark::Counter::kIsRate);
}

// The arguments become part of the benchmark names, such as "BM_PositionMessages/1000", which the
// Ratio calls in main repeat literally. Change both together.
BENCHMARK(BM_PositionMessages)->Arg(1000)->Arg(100000);
BENCHMARK(BM_WritePositionRequests)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrainPendingAccounts)->Unit(benchmark::kMillisecond);

} // namespace

// Configuration, connection mode, session and user profiles are set before Run, because the
// benchmarks build their worlds inside it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\nBatchPositionCount=500\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    TRv7TestingSessionModel session;
    session.LoginID = "U0";
    session.SessionID = "S0123456789";
    TRv7BaseSessionModel::SetInstance(&session);
    TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
    TUserProfile::setInstance(TiUserProfile::Create("U0", QString()));

    // The counter is a rate, so cost is its inverse: 900,000 messages/s at 1,000 positions against
    // 600,000 at 100,000 is a cost of 1.5, just within the aim.
    benchreport::Ratio("position message, 100000 positions / 1000 (cost)", "BM_PositionMessages/100000",
                       "BM_PositionMessages/1000", "messages/s", "<= 1.5", true);
    benchreport::Ratio("draining 50000 new accounts / writing their requests (cost)", "BM_DrainPendingAccounts",
                       "BM_WritePositionRequests", "accounts/s", "<= 2", true);
    const int result = benchreport::Run(argc, argv);
    // Each World is local to its benchmark and gone by now. The session is a local of main, so its
    // registration is cleared before it goes out of scope.
    TUserProfile::setInstance(nullptr);
    TUserProfileList::SetInstance(nullptr);
    TRv7BaseSessionModel::SetInstance(nullptr);
    return result;
}
