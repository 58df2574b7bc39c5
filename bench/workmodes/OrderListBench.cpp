// The i-Mode order path: order, sub-order and trade lines as the trading
// server pushes them, through the trading-server client's dispatch and the
// i-Mode order list into the store, next to the same records handed
// straight to the store's merge. A store of 10,000 orders, 20 no-op
// listeners on the plain layer and on the new-order and all-trades
// channels. The ratio of the two is the aim (at most 1.3).
#include "bench/support/BenchConfig.h"
#include "bench/support/BenchReport.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TiTOLVOrderList.h"
#include "tolvlib/tolvIniFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kOrders = 10000;
constexpr int kListeners = 20;
const QByteArray kLogin = "U0";

QByteArray Price(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> ticks(100, 400000);
    return QByteArray::number(ticks(rng) / 1000.0, 'f', 3);
}

QByteArray OrderNo(int n)
{
    return QByteArray::number(20261213000000LL + n);
}

// The pairs of each record, as the trading server sends them after the
// item's key.
QByteArray OrderPairs(int n, std::mt19937 &rng, bool full)
{
    const int qty = (1 + n % 200) * 100;
    if (!full)
        return "6|" + OrderNo(n) + "|13|" + kLogin + "|10|" + kLogin + "|5|2|34|" + QByteArray::number(qty / 2) +
               "|42|" + Price(rng) + "|463|" + kLogin + '|';
    return "6|" + OrderNo(n) + "|0|" + QByteArray::number(n % 3000).rightJustified(5, '0') + "|10|" + kLogin +
           "|11|" + QByteArray::number(n % 2) + "|13|" + kLogin + "|4|" + QByteArray::number(qty) + "|3|" +
           Price(rng) + "|5|1|501|09:" + QByteArray::number(10 + n % 50) + ':' + QByteArray::number(10 + n % 49) +
           "|25|client note|34|0|40|128|489|1|12|1|20|SEHK|74|REF" + QByteArray::number(n) +
           "|487|InvestorID=I7|23|HKD|463|" + kLogin + '|';
}

QByteArray ExchPairs(int x, std::mt19937 &rng)
{
    return "7|X" + QByteArray::number(x) + "|6|" + OrderNo(x) + "|0|" +
           QByteArray::number(x % 3000).rightJustified(5, '0') + "|10|" + kLogin + "|11|1|13|" + kLogin +
           "|4|4000|3|" + Price(rng) + "|5|2|33|09:31:02|34|2000|20|SEHK|";
}

QByteArray TradePairs(int t, int x, std::mt19937 &rng)
{
    return "8|T" + QByteArray::number(t) + "|7|X" + QByteArray::number(x) + "|0|" +
           QByteArray::number(x % 3000).rightJustified(5, '0') + "|10|" + kLogin + "|11|1|13|" + kLogin +
           "|4|200|3|" + Price(rng) + "|5|3|33|09:31:0" + QByteArray::number(t % 10) + "|20|SEHK|";
}

enum class Kind { Order, Exch, Trade };

struct Line {
    Kind kind;
    QByteArray pairs;
    QByteArray pushed; // "image|" + key + "|" + pairs
};

// Half order updates, a tenth full order images, a fifth sub-orders, a
// fifth trades.
std::vector<Line> Stream()
{
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> pick(0, kOrders - 1);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<Line> lines;
    for (int i = 0; i < 20000; ++i) {
        const int n = pick(rng);
        const int k = kind(rng);
        const int x = n % 5000;
        Line line;
        if (k < 6) {
            line = {Kind::Order, OrderPairs(n, rng, k == 5), {}};
            line.pushed = "image|ORD_" + kLogin + '|' + line.pairs;
        } else if (k < 8) {
            line = {Kind::Exch, ExchPairs(x, rng), {}};
            line.pushed = "image|SUBORDER_SEHK|" + line.pairs;
        } else {
            line = {Kind::Trade, TradePairs(i, x, rng), {}};
            line.pushed = "image|TRADE_SEHK|" + line.pairs;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

const std::vector<Line> &TheStream()
{
    static const std::vector<Line> lines = Stream();
    return lines;
}

void Count(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["lines/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The list over the client, filled with the orders and with the listeners.
struct World {
    orderITS its{nullptr, "ITS", "ITS"};
    std::unique_ptr<TiTOLVOrderList> list;
    int owner = 0;

    World()
    {
        list = std::make_unique<TiTOLVOrderList>([](const QString &) { return QString(); }, &its);
        std::mt19937 rng(5);
        for (int n = 0; n < kOrders; ++n)
            list->AddOrder(TtolvOrder::CreateFromCommand("ORD|" + OrderPairs(n, rng, true)));
        for (int k = 0; k < kListeners; ++k) {
            list->Listen(&owner, TStoreKinds::All(), [](const TOrderStoreChange &) {});
            for (const QString &channel : {TTOLVOrderBaseList::NewOrderChannel, TTOLVOrderBaseList::AllTradeChannel})
                list->RegisterChannelizedCallback(channel, [](void *, void *) {}, &owner);
        }
    }
};

void BM_ThroughClientAndList(benchmark::State &state)
{
    World world;
    const auto &lines = TheStream();
    size_t i = 0;
    for (auto _ : state) {
        world.its.processITSMessage(nullptr, lines[i].pushed);
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
    state.counters["orders"] = world.list->getOrderCount();
}

// The same records, made from their pairs and merged and fired by hand.
void BM_StraightToMerge(benchmark::State &state)
{
    World world;
    TiTOLVOrderList &list = *world.list;
    const auto &lines = TheStream();
    size_t i = 0;
    for (auto _ : state) {
        const Line &l = lines[i];
        const QByteArray text = "x|" + l.pairs;
        switch (l.kind) {
        case Kind::Order: list.FireEvent(list.AddOrder(TtolvOrder::CreateFromCommand(text))); break;
        case Kind::Exch: list.FireEvent(list.AddExchOrder(TexchOrder::CreateFromCommand(text))); break;
        case Kind::Trade: {
            TtolvTrade *stored = list.AddTrade(TtolvTrade::CreateFromCommand(text));
            list.FireEvent(stored);
            list.FireAllTrade(stored);
            break;
        }
        }
        if (++i == lines.size())
            i = 0;
    }
    Count(state);
}

BENCHMARK(BM_StraightToMerge);
BENCHMARK(BM_ThroughClientAndList);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A configuration of its own (nothing downloaded, no user file touched)
    // and the i-Mode login whose account the records name.
    const benchreport::BenchConfig config("[CLIENT APP]\nConnectionMode=I\n");
    TRv7ApplicationProfile::GetInstance();
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    TRv7TestingSessionModel session;
    session.LoginID = QString::fromLatin1(kLogin);
    TRv7BaseSessionModel::SetInstance(&session);
    TUserProfile::setInstance(TiUserProfile::Create(QString::fromLatin1(kLogin), ""));

    benchreport::Ratio("i-Mode lines through the trading-server client and order list / the records merged directly",
                       "BM_ThroughClientAndList", "BM_StraightToMerge", "lines/s", "<= 1.3", true);
    const int rc = benchreport::Run(argc, argv);
    TRv7BaseSessionModel::SetInstance(nullptr);
    return rc;
}
