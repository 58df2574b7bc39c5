// Held change and cancel lines of the Marvo edition by the status of the
// "SEHK" main market, their release when that market opens, and the lines
// that are never held.
#include "tests/Source/Orders/cancelchange/CancelChangeWorld.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/tolvIniFile.h"

#include <gtest/gtest.h>

using namespace cancelchangetest;

namespace {

// Both settings are needed: with either one alone a line is sent at once.
const Settings kMarvo{{"positionView", "Marvo"}, {"PendOrder", "Y"}};
// Queued: pending with a queued quantity.
const QByteArray kQueued = "122|500|";

// The order is initialised last because Put needs the store inside w. Tests set the market status
// before they act, as it decides between holding and sending.
struct Held {
    World w{cmDBMode, kMarvo};
    MarketStatus market;
    TtolvOrder *order = w.Put(OrderPairs("N1", kQueued));

    // Amends a copy, so the stored order keeps its price. ChangeOrder returns true for a held line
    // as well as for a sent one; callers must look at Lines() or HeldLines() to tell which
    // happened.
    void Change(double price)
    {
        TtolvOrder copy;
        copy.assign(*order);
        copy.Price = price;
        ASSERT_TRUE(w.control().ChangeOrder(nullptr, &copy));
    }
    void Cancel() { ASSERT_TRUE(w.control().CancelOrderNoCheck(nullptr, order)); }
};

// The line as it is held, without the closing "191|S1|", which is added only when it is sent.
// Prices are written with nine decimals, so 47 must be given as "47.000000000".
QString ChangeLine(const char *price)
{
    return QStringLiteral("change|6|N1|13|alice|33|09:30:15|3|%1|4|1000|400|I|").arg(QLatin1String(price));
}
const QString kCancelLine = QStringLiteral("cancel|6|N1|13|alice|33|09:30:15|400|I|");

// An order has at most one change waiting: the change to 47 takes the place of the one to 46, and
// the opening sends just that.
TEST(HeldLines, AtFiveASecondChangeReplacesTheFirstAndOnlyItGoesOutAtTheOpening)
{
    Held h;
    h.market.Set("SEHK", 5);
    h.Change(46);
    h.Change(47);
    EXPECT_TRUE(h.w.Lines().isEmpty());
    EXPECT_EQ(h.w.control().HeldLines().ChangeLines(), QStringList{ChangeLine("47.000000000")});
    h.market.Set("SEHK", 1);
    EXPECT_EQ(h.w.Lines(), QStringList{ChangeLine("47.000000000") + "191|S1|"});
    EXPECT_TRUE(h.w.control().HeldLines().IsEmpty());
    // Released once.
    h.market.Set("SEHK", 1);
    EXPECT_EQ(h.w.Lines().size(), 1);
}

// At 8 the cancel is held too, and the waiting change goes, since it would otherwise be sent for
// an order about to be cancelled.
TEST(HeldLines, ACancelAfterAHeldChangeReplacesIt)
{
    Held h;
    h.market.Set("SEHK", 8);
    h.Change(46);
    h.Cancel();
    EXPECT_TRUE(h.w.control().HeldLines().ChangeLines().isEmpty());
    EXPECT_EQ(h.w.control().HeldLines().CancelLines(), QStringList{kCancelLine});
    h.market.Set("SEHK", 1);
    EXPECT_EQ(h.w.Lines(), QStringList{kCancelLine + "191|S1|"});
    // Released by the route it had when it was held: its order's account.
    ASSERT_EQ(h.w.c.sent.size(), 1);
    EXPECT_EQ(h.w.c.sent[0].key, "AC1");
    EXPECT_TRUE(h.w.c.sent[0].isAccountKey);
    EXPECT_EQ(h.w.c.sent[0].target, 1);
}

// Unlike at 5 and 8, a cancel is sent at once here. It must still drop the waiting change, or the
// opening would send a change for a cancelled order.
TEST(HeldLines, AtTenAChangeWaitsButACancelGoesAndDropsIt)
{
    Held h;
    h.market.Set("SEHK", 10);
    h.Change(46);
    EXPECT_TRUE(h.w.Lines().isEmpty());
    h.Cancel();
    EXPECT_EQ(h.w.Lines(), QStringList{kCancelLine + "191|S1|"});
    EXPECT_TRUE(h.w.control().HeldLines().IsEmpty());
}

// The window starts at 09:00:00, so 08:59:59 falls outside it; 12:00:00 is still inside and
// 13:00:00 is not.
TEST(HeldLines, AtZeroOnlyInsideTheWindow)
{
    struct Case {
        QTime now;
        bool held;
    };
    for (const Case &k : {Case{QTime(9, 30, 15), true}, Case{QTime(12, 0, 0), true}, Case{QTime(13, 0, 0), false},
                          Case{QTime(8, 59, 59), false}}) {
        Held h;
        // Replaces the fixed 09:30:15 of the test control, which would put each case inside the
        // window.
        h.w.control().Clock = [&] { return k.now; };
        h.market.Set("SEHK", 0);
        h.Cancel();
        EXPECT_EQ(h.w.Lines().size(), k.held ? 0 : 1) << k.now.toString().toStdString();
        EXPECT_EQ(h.w.control().IsStoreOrderTime(), k.held);
    }
}

// An empty start time and one that cannot be read both mean no window. The clock stays at
// 09:30:15, so the start time alone decides.
TEST(HeldLines, AtZeroWithoutAWindowNothingIsHeld)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    for (const char *start : {"", "nine"}) {
        ASSERT_TRUE(ini->WriteString(QStringLiteral("CLIENT APP"), QStringLiteral("StartTime"), QString::fromLatin1(start)));
        Held h;
        h.market.Set("SEHK", 0);
        h.Cancel();
        EXPECT_EQ(h.w.Lines().size(), 1) << start;
        EXPECT_FALSE(h.w.control().IsStoreOrderTime()) << start;
    }
    // The ini entry outlives the test, so the start time is put back for the tests that need the
    // window.
    ASSERT_TRUE(ini->WriteString(QStringLiteral("CLIENT APP"), QStringLiteral("StartTime"), QStringLiteral("09:00:00")));
    EXPECT_TRUE(Held().w.control().IsStoreOrderTime());
}

// Neither another market's opening nor a different SEHK status releases the line; it takes status
// 1 on SEHK.
TEST(HeldLines, OnlyTheSEHKOpeningReleasesThem)
{
    Held h;
    h.market.Set("SEHK", 5);
    h.Cancel();
    h.market.Set("HKFE", 1);
    EXPECT_TRUE(h.w.Lines().isEmpty());
    h.market.Set("SEHK", 3);
    EXPECT_TRUE(h.w.Lines().isEmpty());
    h.market.Set("SEHK", 1);
    EXPECT_EQ(h.w.Lines().size(), 1);
}

// The second Put reports N1 with status 4 while its change waits. The order is looked at again on
// release, so the line is dropped and logged instead of sent.
TEST(HeldLines, ALineWhoseOrderEndedMeanwhileIsDropped)
{
    testsupport::LogCapture log;
    Held h;
    h.market.Set("SEHK", 5);
    h.Change(46);
    h.w.Put(OrderPairs("N1", "5|4|"));
    h.market.Set("SEHK", 1);
    EXPECT_TRUE(h.w.Lines().isEmpty());
    EXPECT_EQ(log.Count("Held line of order N1 dropped"), 1);
    EXPECT_EQ(log.Count("Change of order N1 held"), 1);
}

TEST(HeldLines, LinesLeftAtShutDownAreLogged)
{
    testsupport::LogCapture log;
    {
        // The inner scope destroys the control while the log capture is still alive.
        Held h;
        h.market.Set("SEHK", 5);
        h.Cancel();
    }
    EXPECT_EQ(log.Count("Held order line of N1 never sent"), 1);
}

TEST(HeldLines, NothingIsHeldOutsideTheEditionOrForAnOrderNotQueued)
{
    struct Case {
        Settings settings;
        QByteArray pairs;
    };
    const Case cases[] = {
        {{}, kQueued},
        {{{"positionView", "Marvo"}}, kQueued},
        {{{"PendOrder", "Y"}}, kQueued},
        {kMarvo, ""},
    };
    for (const Case &k : cases) {
        World w(cmDBMode, k.settings);
        MarketStatus market;
        market.Set("SEHK", 5);
        EXPECT_TRUE(w.control().CancelOrderNoCheck(nullptr, w.Put(OrderPairs("N1", k.pairs))));
        EXPECT_EQ(w.Lines().size(), 1);
        EXPECT_TRUE(w.control().HeldLines().IsEmpty());
    }
}

} // namespace
