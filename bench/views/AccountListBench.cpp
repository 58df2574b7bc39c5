// The account list under load.
// - Accounts announced by the account model ("CID_ADDACCT") into an open
//   list showing "<Show All>", 1,000 and 20,000 of them. Aim: the cost of an
//   account at 20,000 at most 1.5x that at 1,000 (its place is found by key,
//   not by a walk of the list).
// - A header click sorting "<Show All>" of 20,000 accounts by account id,
//   next to sorting the 20,000 ids alone. Aim: at most 2x.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Views/Account/TRv7AccountListViewFrm.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kSortAccounts = 20000;

QString Code(int i)
{
    // Spread over the key space, so that a sort has work to do.
    return QStringLiteral("A%1").arg((i * 7919) % 1000003, 7, 10, QLatin1Char('0'));
}

std::unique_ptr<TAccount> Account(int i)
{
    auto a = std::make_unique<TAccount>();
    a->AcctId = Code(i);
    a->UserId = QStringLiteral("U%1").arg(i % 50);
    a->DisplayAcctName = QStringLiteral("CLIENT %1").arg(i);
    return a;
}

// An AE-Mode account model and the account-group model, installed, and an
// open list over them.
struct World {
    TAEAccountModel accounts;
    TRv7QTXAccountModel groups{nullptr};
    std::unique_ptr<TRv7AccountListViewFrm> frame;

    World()
    {
        TAccountModel::SetInstance(&accounts);
        TRv7QTXAccountModel::SetInstance(&groups);
    }
    ~World()
    {
        frame.reset();
        TRv7QTXAccountModel::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }
    void Open()
    {
        frame = std::make_unique<TRv7AccountListViewFrm>();
        frame->InitialUI();
        frame->RegisterCallback();
        frame->initializeFrame();
    }
};

void BM_AnnounceAccounts(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The list opens on an empty model; the model then holds the
            // accounts and announces them one by one, as it does when they
            // arrive: what is timed is the list taking them.
            World world;
            world.Open();
            world.accounts.SetEnabled(false);
            for (int i = 0; i < n; ++i)
                world.accounts.AddNewAccount(Account(i));
            world.accounts.SetEnabled(true);
            std::vector<TAccount *> arrived;
            for (int i = 0; i < n; ++i)
                arrived.push_back(world.accounts.Accounts.GetByIndex(i));
            state.ResumeTiming();
            for (TAccount *a : arrived)
                world.accounts.FireChannelizedEvent(QStringLiteral("CID_ADDACCT"), a);
            state.PauseTiming();
            if (world.frame->AllAccounts().Count() != n)
                state.SkipWithError("accounts missing from the list");
        }
        state.ResumeTiming();
    }
    state.counters["accounts/s"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}

void BM_SortShowAll(benchmark::State &state)
{
    World world;
    for (int i = 0; i < kSortAccounts; ++i)
        world.accounts.AddNewAccount(Account(i));
    world.Open();
    for (auto _ : state) {
        state.PauseTiming();
        // Each run sorts from the arrival order, as the baseline does.
        world.frame->InitializeAcctList();
        world.frame->SortField = 0;
        state.ResumeTiming();
        world.frame->HeaderClick(0);
    }
    state.counters["sorts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SortIdsAlone(benchmark::State &state)
{
    std::vector<QString> arrival;
    for (int i = 0; i < kSortAccounts; ++i)
        arrival.push_back(Code(i));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> ids = arrival;
        state.ResumeTiming();
        std::stable_sort(ids.begin(), ids.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseSensitive) > 0; });
        benchmark::DoNotOptimize(ids.data());
    }
    state.counters["sorts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AnnounceAccounts)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortShowAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortIdsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\nACCOUNTSHOWALL=Y\n");
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
    TUserProfile::setInstance(TiUserProfile::Create("U0", QString()));
    TUserProfile::GetInstance()->AddAccessableUser("U1");

    benchreport::Ratio("announced account into an open list, 20000 / 1000 (cost)", "BM_AnnounceAccounts/20000",
                       "BM_AnnounceAccounts/1000", "accounts/s", "<= 1.5", true);
    benchreport::Ratio("sorting <Show All> of 20000 / sorting the ids alone (cost)", "BM_SortShowAll",
                       "BM_SortIdsAlone", "sorts/s", "<= 2", true);
    const int result = benchreport::Run(argc, argv);
    TUserProfile::setInstance(nullptr);
    TUserProfileList::SetInstance(nullptr);
    return result;
}
