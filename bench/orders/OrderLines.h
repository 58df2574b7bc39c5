#pragma once
// The lines the order servers push, as the order benchmarks replay them:
// full order images of 10,000 orders of 50 users, order updates (status,
// fill, queue), sub-order images and trades, from fixed seeds.
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"

#include <QByteArray>
#include <QtGlobal>

#include <random>
#include <vector>

namespace orderlines {

// A count a run may set through the environment: the variable's value when
// it is a number of at least least, else fallback.
inline int CountSetting(const char *variable, int fallback, int least)
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue(variable, &ok);
    return ok && set >= least ? set : fallback;
}

// The store's orders: 10,000, or ORDER_BENCH_ORDERS where it is set (1,000
// makes a store that stays in the caches, which tells the store's own work
// from its waits on memory).
inline const int kOrders = CountSetting("ORDER_BENCH_ORDERS", 10000, 1);
constexpr int kUsers = 50;

inline QByteArray Price(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> ticks(100, 400000);
    return QByteArray::number(ticks(rng) / 1000.0, 'f', 9);
}

// An order's limit price in thousandths: the same for an order until it
// is amended, and without any order among the numbers (the bits of the
// number mixed), as prices in a book are.
inline int BaseTicks(int n)
{
    uint32_t h = uint32_t(n) + 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return 100 + int(h % 399901u);
}

inline QByteArray PriceText(int ticks)
{
    return QByteArray::number(ticks / 1000.0, 'f', 9);
}

inline QByteArray OrderNo(int n)
{
    return QByteArray::number(20261213000000LL + n);
}

inline QByteArray OrderImage(int n, std::mt19937 &rng, int ticks = -1)
{
    const int qty = (1 + n % 200) * 100;
    return "image|6|" + OrderNo(n) + "|0|" + QByteArray::number(n % 3000).rightJustified(5, '0') + "|10|A" +
           QByteArray::number(100000 + n % 700) + "|11|" + QByteArray::number(n % 2) + "|13|U" +
           QByteArray::number(n % kUsers) + "|4|" + QByteArray::number(qty) + "|3|" +
           PriceText(ticks < 0 ? BaseTicks(n) : ticks) + "|5|1|501|09:" +
           QByteArray::number(10 + n % 50) + ":" + QByteArray::number(10 + n % 49) + "|25|client note|34|0|35|0|40|128" +
           "|489|1|42|" + Price(rng) + "|12|1|46|12|20|SEHK|78|B" + QByteArray::number(n % 90) +
           "|44|0|43|0|74|REF" + QByteArray::number(n) + "|487|InvestorID=I" + QByteArray::number(n % 400) +
           ",DLR=D7|502|TRADE|400|I|23|HKD|486|" + QByteArray::number(n) + "|23|HKD|463|U" +
           QByteArray::number(n % kUsers) + "|442|0|122|" + QByteArray::number(qty / 4) + "|";
}

// An order's new state as the servers push it: an image is the order's
// whole state (the store takes every field of it), so beside what changed
// (status, fill, average price, queue) it carries what stays, its symbol,
// account, side, quantity and price (ticks: the price as last amended).
inline QByteArray OrderUpdate(int n, std::mt19937 &rng, int ticks = -1)
{
    std::uniform_int_distribution<int> lots(1, 40);
    const int qty = (1 + n % 200) * 100;
    return "image|6|" + OrderNo(n) + "|0|" + QByteArray::number(n % 3000).rightJustified(5, '0') + "|10|A" +
           QByteArray::number(100000 + n % 700) + "|11|" + QByteArray::number(n % 2) + "|4|" +
           QByteArray::number(qty) + "|3|" + PriceText(ticks < 0 ? BaseTicks(n) : ticks) + "|13|U" +
           QByteArray::number(n % kUsers) + "|5|2|34|" +
           QByteArray::number(lots(rng) * 100) + "|42|" + Price(rng) + "|122|" + QByteArray::number(lots(rng) * 100) +
           "|463|U7|";
}

inline QByteArray ExchImage(int x, int n, std::mt19937 &rng)
{
    return "image|7|X" + QByteArray::number(x) + "|6|" + OrderNo(n) + "|0|" +
           QByteArray::number(n % 3000).rightJustified(5, '0') + "|10|A" + QByteArray::number(100000 + n % 700) +
           "|11|1|13|U" + QByteArray::number(n % kUsers) + "|4|4000|3|" + Price(rng) +
           "|5|2|33|09:31:02|34|2000|35|0|40|128|20|SEHK|44|0|43|0|502|TRADE|";
}

inline QByteArray Trade(int t, int x, int n, std::mt19937 &rng)
{
    return "image|8|T" + QByteArray::number(t) + "|7|X" + QByteArray::number(x) + "|0|" +
           QByteArray::number(n % 3000).rightJustified(5, '0') + "|10|A" + QByteArray::number(100000 + n % 700) +
           "|11|1|13|U" + QByteArray::number(n % kUsers) + "|4|200|3|" + Price(rng) + "|5|3|33|09:31:0" +
           QByteArray::number(t % 10) + "|20|SEHK|";
}

enum class Kind { Order, Exch, Trade };

struct Line {
    Kind kind;
    QByteArray text;
};

// Half order updates, a tenth full images, a fifth sub-orders, a fifth
// trades; sub-orders and trades come from pools, so after the first round
// every line updates a stored record. One order update in ten is an
// amendment: the order's new price stays with it in the lines after.
inline std::vector<Line> Stream()
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(0, kOrders - 1);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> amend(0, 9);
    std::uniform_int_distribution<int> newTicks(100, 400000);
    std::vector<int> ticks(kOrders);
    for (int n = 0; n < kOrders; ++n)
        ticks[size_t(n)] = BaseTicks(n);
    std::vector<Line> lines;
    for (int i = 0; i < 20000; ++i) {
        const int n = pick(rng);
        const int k = kind(rng);
        const int x = n % 5000;
        if (k < 5) {
            if (amend(rng) == 0)
                ticks[size_t(n)] = newTicks(rng);
            lines.push_back({Kind::Order, OrderUpdate(n, rng, ticks[size_t(n)])});
        } else if (k < 6) {
            lines.push_back({Kind::Order, OrderImage(n, rng, ticks[size_t(n)])});
        } else if (k < 8) {
            lines.push_back({Kind::Exch, ExchImage(x, x, rng)});
        } else {
            lines.push_back({Kind::Trade, Trade(i % 20000, x, x, rng)});
        }
    }
    return lines;
}

inline const std::vector<Line> &TheStream()
{
    static const std::vector<Line> lines = Stream();
    return lines;
}

} // namespace orderlines
