// A user filtered out of an AE-Mode login takes the orders he runs with him:
// the AE-Mode order list takes them out of the store, tells the views and
// frees them. Stores of 1,000 and 20,000 orders of that user beside as many
// of another user (some of them work orders with children of the user, so
// the children's parents are told too). Aim: the cost of an order taken at
// 20,000 at most 1.5x that at 1,000 (the user's orders are found through the
// store's index by runner; the rest of the store is not read). The ratio is
// taken from BM_TakeUserOrdersInTurns, where rounds of the two sizes
// alternate within one run.
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "bench/support/InTurns.h"
#include "bench/support/ThreadTime.h"
#include "bench/support/TurnProcess.h"
#include "bench/support/PerItemRun.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAETOLVOrderList.h"
#include "tolvlib/tolvLog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

QByteArray OrderPairs(const QByteArray &no, const QByteArray &runner, const QByteArray &more = {})
{
    return "ORD|6|" + no + "|0|00005|10|A1|11|0|13|U0|418|" + runner + "|4|1000|3|45.5|5|1|34|0|" + more;
}

// A store of n orders of the leaving user beside n of another, the user
// filtered out with watch timing only the take; nullptr, or what went wrong.
template <class Watch>
const char *TakeRound(int n, Watch &watch)
{
    orderITS its{nullptr, "ITS", "ITS"};
    TAETOLVOrderList list([](const QString &) { return QString(); }, &its);
    for (int i = 0; i < n; ++i) {
        const QByteArray k = QByteArray::number(i).rightJustified(6, '0');
        // Every hundredth order of the other user is a work order whose
        // next child is one of the leaving user's.
        const bool parent = i % 100 == 0;
        list.AddOrder(TtolvOrder::CreateFromCommand(
            OrderPairs("B" + k, "U2", parent ? "489|268435456|" : QByteArray())));
        list.AddOrder(TtolvOrder::CreateFromCommand(
            OrderPairs("A" + k, "U1", i % 100 == 1 ? "489|536870912|455|B" + QByteArray::number(i - 1).rightJustified(6, '0') + '|' : QByteArray())));
    }
    // The views have read the store by position: its tables stand in
    // number order before the user leaves.
    if (!list.getOrderByIndex(0))
        return "the store is empty";
    TListObject change;
    change.Value = QStringLiteral("U1");
    change.State = TListObject::lsRemoved;
    watch.Start();
    list.FilterUserChange(change);
    watch.Stop();
    return list.getOrderCount() == n ? nullptr : "the user's orders were not all taken";
}

void BM_TakeUserOrders(benchmark::State &state)
{
    benchreport::PerItem(state, "orders/s", TakeRound<benchreport::Stopwatch>);
}

// The take timed by the thread's processor time.
struct ThreadWatch {
    void Start() { start = benchsupport::ThreadNs(); }
    void Stop() { taken = benchsupport::ThreadNs() - start; }
    qint64 start = 0, taken = 0;
};

// Rounds of one size as BM_TakeUserOrders runs them: one untimed round
// first, then the timed rounds. Answers the nanoseconds charged, or -1 when
// a round went wrong.
[[gnu::noinline]] qint64 TakeRounds(int n, int rounds)
{
    ThreadWatch untimed;
    if (TakeRound(n, untimed))
        return -1;
    qint64 charged = 0;
    for (int r = 0; r < rounds; ++r) {
        ThreadWatch watch;
        if (TakeRound(n, watch))
            return -1;
        charged += watch.taken;
    }
    return charged;
}

// The aim's two sizes in turns: rounds of 1,000 orders and of 20,000
// alternate within one run (the small size twenty rounds a turn, so that
// both take as many orders a turn), so that the load of a shared machine,
// which moves within seconds, falls on both alike. Each turn is a fresh run
// of this program (TurnProcess.h, TakeTurn), so that neither size runs on
// the heap the other or an earlier benchmark left; each round is what
// BM_TakeUserOrders times. The figures are nanoseconds per order taken.
void BM_TakeUserOrdersInTurns(benchmark::State &state)
{
    benchsupport::SizesInTurns(state, QStringLiteral("take"), 1000, 20000,
                               "the user's orders were not all taken, or a turn did not run");
}

// A turn of BM_TakeUserOrdersInTurns in this run of the program:
// "take:<orders>:<rounds>". The time charged, or -1.
qint64 TakeTurn(const QString &turn)
{
    int n = 0, rounds = 0;
    return benchsupport::TurnOf(turn, QStringLiteral("take"), n, rounds) ? TakeRounds(n, rounds) : -1;
}

BENCHMARK(BM_TakeUserOrders)->Arg(1000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
// A turn is up to a second of building stores: a fixed number of them,
// whatever the minimum time asked for.
BENCHMARK(BM_TakeUserOrdersInTurns)->Iterations(16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchreport::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    tolvLogSetSink(&Quiet);
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=A\n");
    TRv7ApplicationProfile::GetInstance();
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    TRv7TestingSessionModel session;
    session.LoginID = QStringLiteral("U0");
    TRv7BaseSessionModel::SetInstance(&session);
    TUserProfile::setInstance(TiUserProfile::Create(QStringLiteral("U0"), ""));

    int rc = 0;
    if (const QString turn = benchsupport::AskedTurn(argc, argv); !turn.isEmpty()) {
        rc = benchsupport::TurnResult(TakeTurn(turn));
        TRv7BaseSessionModel::SetInstance(nullptr);
        TUserProfile::setInstance(nullptr);
        return rc;
    }
    benchreport::CounterRatio("orders a filtered-out user takes, 20000 / 1000 (cost per order)",
                              "BM_TakeUserOrdersInTurns", "ns/order at 20,000", "ns/order at 1,000", "<= 1.5");
    rc = benchreport::Run(argc, argv);
    TRv7BaseSessionModel::SetInstance(nullptr);
    TUserProfile::setInstance(nullptr);
    return rc;
}
