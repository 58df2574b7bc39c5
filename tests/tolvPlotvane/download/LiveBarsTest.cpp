// The newest bar kept current from the price feed, and the callbacks the
// download leaves on price items.
#include "tests/tolvPlotvane/download/DownloadRig.h"

#include "tests/support/EventLoop.h"
#include "tests/support/PriceFeed.h"

#include <gtest/gtest.h>

using namespace plotvanetest;

namespace {

class LiveBars : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        // The base set-up runs before its mgr is handed to the chart data manager.
        PriceFeed::SetUp();
        rig.data->SetSubMgr(mgr.get());
        rig.data->OnDataUpdate = [this](QObject *, const QString &, TChartType, int) { ++events; };
    }
    void TearDown() override
    {
        // On destruction the manager takes its callbacks off the price items, so it must go while
        // these still exist. As a member of the fixture, rig would otherwise outlive
        // PriceFeed::TearDown.
        rig.data.reset();
        PriceFeed::TearDown();
    }
    // Loads a chart of the symbol whose history ends yesterday.
    TDataLoadRecord *Load(const QString &symbol, TChartType type, const QByteArray &reply)
    {
        // Someone must listen, or the feed closes the item at its image.
        mgr->symbolOf(symbol)->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        // The image has to come before the requirement is added. Without it the requirement would
        // only wait for the item, as in the WAIT1 test, and LoadData would have nothing to fetch.
        Send(symbol, ("image|" + symbol + "|3|22990|").toUtf8(), 3, QStringLiteral("22990"));
        rig.server.SetReply(QStringLiteral("/hist"), 200, reply);
        // The end, 0.99 of a day after midnight, is 23:45:36 today, so today's trades fall inside
        // the period.
        rig.data->AddDataRequirement(symbol, type, 0, Day(2014, 7, 29), Day(2014, 7, 30) + 0.99);
        EXPECT_TRUE(rig.data->LoadData());
        // The record belongs to the manager. It is null when nothing was loaded, so callers check
        // it first.
        return rig.data->FindLoaded(ChartDataKey(symbol, type, 0));
    }
    TDataLoadRecord *LoadFiveMinutes()
    {
        // The prices in a reply run open, high, low, close, unlike those of BarCall, which run
        // high, low, open, close.
        return Load(QStringLiteral("HSIZ4"), ct5Min, "TICK|x|2014/07/29|16:10:00|22900|22950|22880|22940|300|\r\n");
    }
    // Sends time (33), price (3) and volume (17) in one line. The volume is the running total of
    // the day, not the size of the trade: 5000 followed by 5200 means that 200 changed hands.
    void Trade(const char *time, const char *price, const char *volume)
    {
        Send(QStringLiteral("HSIZ4"), QByteArray("update|HSIZ4|33|") + time + "|3|" + price + "|17|" + volume + "|", 33,
             QString::fromLatin1(time));
    }
    // Needs at least one recorded call. The reference goes stale when the next call makes the
    // vector grow, so it is used at once and not kept across a Trade.
    const BarCall &Last() const { return rig.target.calls.back(); }

    Rig rig;
    int events = 0;
};

void ExpectCall(const BarCall &c, const char *op, double time, double high, double low, double open, double close,
                int volume)
{
    EXPECT_EQ(c.op, QLatin1String(op));
    // Times are in days, so 1e-7 allows about 9 ms of rounding, far less than the one second
    // between two trade times.
    EXPECT_NEAR(c.time, time, 1e-7);
    EXPECT_DOUBLE_EQ(c.high, high);
    EXPECT_DOUBLE_EQ(c.low, low);
    EXPECT_DOUBLE_EQ(c.open, open);
    EXPECT_DOUBLE_EQ(c.close, close);
    EXPECT_EQ(c.volume, volume);
}

} // namespace

TEST_F(LiveBars, ATradeOnANewDayStartsABarAtItsSlotWithVolumeZero)
{
    TDataLoadRecord *record = LoadFiveMinutes();
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->LastBarTime, At(2014, 7, 29, 16, 10), 1e-7);
    // Counted after the load, so that calls made for the history are left out.
    const size_t before = rig.target.calls.size();
    Trade("10:07:12", "23000", "5000");
    ASSERT_EQ(rig.target.calls.size(), before + 1);
    // 10:07:12 falls in the five-minute slot that starts at 10:05. The bar's volume is the day
    // total less BarStartVolume, and the first trade sets both to 5000, which leaves 0.
    ExpectCall(Last(), "add", At(2014, 7, 30, 10, 5), 23000, 23000, 23000, 23000, 0);
    EXPECT_EQ(Last().key, QStringLiteral("HSIZ4-5MIN"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(record->BarStartVolume, 5000);
    EXPECT_EQ(record->DayVolume, 5000);
}

TEST_F(LiveBars, WithoutRealTimeDrawingABarIsWrittenWhenItEnds)
{
    TDataLoadRecord *record = LoadFiveMinutes();
    ASSERT_NE(record, nullptr);
    Trade("10:07:12", "23000", "5000");
    const size_t before = rig.target.calls.size();
    Trade("10:08:30", "23010", "5200");
    // The trade at 10:08:30 changes only the record: no call reaches the target and no event is
    // raised until the slot is over.
    EXPECT_EQ(rig.target.calls.size(), before);
    EXPECT_EQ(events, 1);
    Trade("10:10:05", "22990", "5600");
    ASSERT_EQ(rig.target.calls.size(), before + 1);
    // The trade at 10:10:05 ends the 10:05 bar. Its price, 22990, stays out of that bar, but its
    // volume is counted there: 5600 - 5000 = 600. The finished bar goes out as a second "add" for
    // the same time.
    ExpectCall(Last(), "add", At(2014, 7, 30, 10, 5), 23010, 23000, 23000, 23010, 600);
    EXPECT_EQ(events, 2);
    EXPECT_NEAR(record->LastBarTime, At(2014, 7, 30, 10, 10), 1e-7);
    // The new bar opens at the close of the old one, 23010, and not at its own first trade. The
    // range therefore spans both prices, 22990 to 23010.
    EXPECT_DOUBLE_EQ(record->LastOpen, 23010);
    EXPECT_DOUBLE_EQ(record->LastHigh, 23010);
    EXPECT_DOUBLE_EQ(record->LastLow, 22990);
    EXPECT_DOUBLE_EQ(record->LastClose, 22990);
    EXPECT_EQ(record->BarStartVolume, 5600);
}

TEST_F(LiveBars, WithRealTimeDrawingEveryTradeRewritesTheBar)
{
    rig.data->RealTimeDrawing = true;
    TDataLoadRecord *record = LoadFiveMinutes();
    ASSERT_NE(record, nullptr);
    Trade("10:07:12", "23000", "5000");
    Trade("10:08:30", "23010", "5200");
    // The volume is 5200 - 5000 = 200.
    ExpectCall(Last(), "update", At(2014, 7, 30, 10, 5), 23010, 23000, 23000, 23010, 200);
    EXPECT_EQ(events, 2);
    Trade("10:10:05", "22990", "5600");
    // The trade that opens the next slot first rewrites the ending bar with its final values. Here
    // its volume is not added to the old bar, which keeps 200, unlike the 600 written without
    // real-time drawing.
    ExpectCall(Last(), "update", At(2014, 7, 30, 10, 5), 23010, 23000, 23000, 23010, 200);
    EXPECT_EQ(events, 3);
    EXPECT_NEAR(record->LastBarTime, At(2014, 7, 30, 10, 10), 1e-7);
    Trade("10:11:00", "23020", "5700");
    // The new bar counts from 5200, the total at the last trade of the old bar, so 5700 - 5200 =
    // 500 includes the trade that opened it. The open, 23010, is again the previous close.
    ExpectCall(Last(), "update", At(2014, 7, 30, 10, 10), 23020, 22990, 23010, 23020, 500);
    EXPECT_EQ(events, 4);
    // A trade before the bar is ignored.
    const size_t before = rig.target.calls.size();
    Trade("10:09:00", "1", "5800");
    EXPECT_EQ(rig.target.calls.size(), before);
    EXPECT_EQ(events, 4);
    // The store now holds the 10:10 bar with the last values.
    const TStockData &store = rig.target.Store(QStringLiteral("HSIZ4-5MIN"));
    const int i = store.SearchIndex(At(2014, 7, 30, 10, 10));
    // A negative index would turn into a huge one in the size_t cast below, so the test must stop
    // here.
    ASSERT_GE(i, 0);
    EXPECT_DOUBLE_EQ(store.Items()[size_t(i)].Close, 23020);
}

// The feed's day volume can fall below what the history's bars of the day
// already counted (the two come from different servers, and a feed that
// restarts counts again from nought): the newest bar then holds no volume,
// never a negative one, and takes the trades that follow from there.
TEST_F(LiveBars, AFeedVolumeBelowTheHistorysDayGivesTheBarNoVolume)
{
    rig.data->RealTimeDrawing = true;
    TDataLoadRecord *record = Load(QStringLiteral("HSIZ4"), ct5Min,
                                   "TICK|x|2014/07/30|10:00:00|22900|22950|22880|22940|3000|\r\n"
                                   "TICK|x|2014/07/30|10:05:00|22940|22960|22930|22950|400|\r\n");
    ASSERT_NE(record, nullptr);
    // Counts the day's bars before the newest one: 3000 for the 10:00 bar, without the 400 of the
    // 10:05 bar.
    EXPECT_EQ(record->BarStartVolume, 3000);
    Trade("10:07:12", "23000", "1000");
    // 1000 - 3000 would be -2000, so the volume is held at 0. The low and the open still come from
    // the history's bar.
    ExpectCall(Last(), "update", At(2014, 7, 30, 10, 5), 23000, 22930, 22940, 23000, 0);
    // The bar ends on the next slot's trade, still with no volume.
    Trade("10:10:05", "22990", "1100");
    ExpectCall(Last(), "update", At(2014, 7, 30, 10, 5), 23000, 22930, 22940, 23000, 0);
    Trade("10:11:00", "23020", "1300");
    // The new bar counts from the feed's own total at the last trade of the old bar, 1000, and no
    // longer from the history's 3000: 1300 - 1000 = 300.
    ExpectCall(Last(), "update", At(2014, 7, 30, 10, 10), 23020, 22990, 23000, 23020, 300);
}

TEST_F(LiveBars, ATradeOfAnOffMarketTypeIsNotCharted)
{
    // Both drawing modes must give the same result, as ticks are not gathered into slots. The
    // target keeps the calls of the first pass, so the count is taken afresh in each.
    for (bool realTime : {false, true}) {
        rig.data->RealTimeDrawing = realTime;
        Load(QStringLiteral("HSIZ4"), ctTickbyTick, "TICK|x|2014/07/29|16:10:00|a|b|22940|c|d|\r\n");
        const size_t before = rig.target.calls.size();
        // The last number in field 110 decides: 33 leaves the target untouched, while the 0 sent
        // below is charted.
        Send(QStringLiteral("HSIZ4"), "update|HSIZ4|110|10:07:12 5 23001 X 33|", 110,
             QStringLiteral("10:07:12 5 23001 X 33"));
        EXPECT_EQ(rig.target.calls.size(), before);
        Send(QStringLiteral("HSIZ4"), "update|HSIZ4|110|10:07:13 7 23002 X 0|", 110,
             QStringLiteral("10:07:13 7 23002 X 0"));
        ASSERT_EQ(rig.target.calls.size(), before + 1);
        // A tick keeps its exact second and its own size, 7, instead of a slot time and a
        // difference of totals. All four prices are the traded one.
        ExpectCall(Last(), "ticker", At(2014, 7, 30, 10, 7, 13), 23002, 23002, 23002, 23002, 7);
    }
}

TEST_F(LiveBars, AWaitingRequirementIsReplottedWhenItsItemAnswers)
{
    int forced = 0;
    rig.data->OnForcePlot = [&](QObject *) { ++forced; };
    rig.data->AddDataRequirement(QStringLiteral("WAIT1"), ct1Min, 0, Day(2014, 7, 30), Day(2014, 7, 30) + 0.99);
    // With no image for WAIT1 yet, the requirement waits with a callback on the item and is not
    // ready to load.
    EXPECT_EQ(rig.data->WaitingCount(), 1);
    EXPECT_EQ(rig.data->PendingCount(), 0);
    Send(QStringLiteral("WAIT1"), "image|WAIT1|1504|100|3|1|", 1504, QStringLiteral("100"));
    // The replot is posted to the event loop (never run inside the feed's
    // dispatch), so it may come after the update has been handled.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return forced == 1; }, 2000));
    EXPECT_EQ(rig.data->WaitingCount(), 0);
    EXPECT_EQ(mgr->FindItem(QStringLiteral("WAIT1"))->CallbackCount(), 0);
    // Added again after the replot, as a plot handler would do, the requirement now goes straight
    // to pending. Its DisplayRatio is the 100 that the image gave for field 1504.
    rig.data->AddDataRequirement(QStringLiteral("WAIT1"), ct1Min, 0, Day(2014, 7, 30), Day(2014, 7, 30) + 0.99);
    ASSERT_EQ(rig.data->PendingCount(), 1);
    EXPECT_DOUBLE_EQ(rig.data->FindPending(QStringLiteral("WAIT1-1MIN"))->DisplayRatio, 100);
}

TEST_F(LiveBars, TheManagerTakesBackEveryCallbackItLeftOnPriceItems)
{
    LoadFiveMinutes();
    rig.data->AddDataRequirement(QStringLiteral("WAIT2"), ct1Min, 0, Day(2014, 7, 30), Day(2014, 7, 30) + 0.99);
    TsubItem *live = mgr->FindItem(QStringLiteral("HSIZ4"));
    TsubItem *waiting = mgr->FindItem(QStringLiteral("WAIT2"));
    ASSERT_NE(live, nullptr);
    ASSERT_NE(waiting, nullptr);
    // Two callbacks: the listener added by Load and the manager's own. WAIT2 has only the
    // manager's.
    EXPECT_EQ(live->CallbackCount(), 2);
    EXPECT_EQ(waiting->CallbackCount(), 1);
    // Afterwards only the listener from Load may remain. A callback left behind would call into a
    // destroyed manager at the next trade.
    rig.data.reset();
    EXPECT_EQ(live->CallbackCount(), 1);
    EXPECT_EQ(waiting->CallbackCount(), 0);
    // Updates after that reach nobody.
    Trade("10:07:12", "23000", "5000");
}

TEST_F(LiveBars, TheFirstTradeOfANewDayMovesEveryLoadedPeriodToToday)
{
    TDataLoadRecord *record = LoadFiveMinutes();
    ASSERT_NE(record, nullptr);
    Trade("10:07:12", "23000", "5000");
    int dateUpdates = 0;
    rig.data->OnDateUpdate = [&](QObject *) { ++dateUpdates; };
    // A trade line carries only a time of day and the date comes from the clock, so the clock has
    // to move before the trade is sent.
    ClockNow() = QDateTime(QDate(2014, 7, 31), QTime(9, 31, 0));
    Trade("09:31:00", "23100", "100");
    EXPECT_EQ(dateUpdates, 1);
    // One second before midnight, that is 23:59:59 on 31 July.
    EXPECT_NEAR(record->EndDate, Day(2014, 8, 1) - 1.0 / 86400, 1e-9);
    ExpectCall(Last(), "add", At(2014, 7, 31, 9, 30), 23100, 23100, 23100, 23100, 0);
    // The total starts again with the new day, so 100 replaces 5000 instead of being taken as a
    // fall in volume.
    EXPECT_EQ(record->DayVolume, 100);
}

TEST_F(LiveBars, AFailingUpdateIsLoggedWithTheItemAndTheOthersGoOn)
{
    TDataLoadRecord *record = LoadFiveMinutes();
    ASSERT_NE(record, nullptr);
    // Thrown while the feed hands out the update, so it must be caught there and not leave the
    // dispatch.
    record->OnDataUpdate = [](TDataLoadRecord *) { throw std::runtime_error("boom"); };
    Trade("10:07:12", "23000", "5000");
    const QStringList log = rig.Log();
    ASSERT_GE(log.size(), 2);
    // A failure gives two lines: the message first, then the item with its fields, which shows the
    // update that caused it.
    EXPECT_EQ(log[0], QStringLiteral("DDS DataUpdate: boom"));
    EXPECT_TRUE(log[1].startsWith(QLatin1String("HSIZ4|"))) << log[1].toStdString();
    EXPECT_TRUE(log[1].contains(QLatin1String("|33|10:07:12|")));
}
