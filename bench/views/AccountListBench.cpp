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
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kSortAccounts = 20000;
// Accounts the model stores between two announcements: a few packets of
// group-account lines.
constexpr int kBurst = 64;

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
        // Only the announcements are timed, by the clock around each burst
        // (pausing the benchmark's timers costs more than a burst takes).
        std::chrono::steady_clock::duration taken{};
        {
            // The list opens on an empty model. The model announces each
            // account as it stores it, so an account is fresh in memory when
            // the list takes it: here the accounts arrive in bursts, stored
            // untimed and then announced. What is timed is the list taking
            // them. (Storing all 20,000 first and announcing them afterwards
            // would time accounts fetched back from main memory, a state the
            // model never hands over.)
            World world;
            world.Open();
            std::vector<TAccount *> burst;
            for (int first = 0; first < n; first += kBurst) {
                burst.clear();
                world.accounts.SetEnabled(false);
                for (int i = first; i < std::min(n, first + kBurst); ++i) {
                    world.accounts.AddNewAccount(Account(i));
                    burst.push_back(world.accounts.Accounts.GetByIndex(i));
                }
                world.accounts.SetEnabled(true);
                const auto start = std::chrono::steady_clock::now();
                for (TAccount *a : burst)
                    world.accounts.FireChannelizedEvent(QStringLiteral("CID_ADDACCT"), a);
                taken += std::chrono::steady_clock::now() - start;
            }
            if (world.frame->AllAccounts().Count() != n)
                state.SkipWithError("accounts missing from the list");
        }
        state.SetIterationTime(std::chrono::duration<double>(taken).count());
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

BENCHMARK(BM_AnnounceAccounts)->Arg(1000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortShowAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortIdsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Every run tears down and rebuilds its 20,000 accounts. By default the
    // allocator hands that much freed memory back to the system, and the next
    // run's list then grows into fresh pages and pays a page fault per page,
    // while 1,000 accounts reuse the memory they had. Keeping freed memory in
    // the process makes both sizes run on memory already mapped, as a list
    // does that is filled once: what is compared is the list's own work.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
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
