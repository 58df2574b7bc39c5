// The fee calculation's price source over the real price objects and
// currency ratios of a loopback feed.
#include "Source/Core/Prices/TOrderStatData.h"
#include "Source/Core/Prices/TPriceChargeSource.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "tests/Source/Core/market/MarketFeed.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using markettest::MarketFeed;

// Lets the currency processor install the real price source, and keeps a borrowed pointer to it
// for the tests.
class PriceChargeSourceTest : public MarketFeed
{
protected:
    void SetUp() override
    {
        MarketFeed::SetUp();
        if (HasFatalFailure())
            return;
        // A source that is already installed would be kept, so the slot must be empty before the
        // processor is asked for.
        TChargePriceSource::SetInstance(nullptr);
        TCurrencyProcessor::GetInstance(); // the process's one, over this test's feed
        source = TChargePriceSource::GetInstance();
        ASSERT_NE(dynamic_cast<TPriceChargeSource *>(source), nullptr) << "installed by the currency processor";
    }
    void TearDown() override
    {
        // The slot is process-wide; emptying it keeps this test's source from being found by the
        // next one.
        TChargePriceSource::SetInstance(nullptr);
        MarketFeed::TearDown();
    }
    void Quote(const QString &symbol, const QByteArray &pairs) { Feed(symbol, "update|" + symbol.toUtf8() + "|" + pairs); }

    TChargePriceSource *source = nullptr;
};

// Compares the flag along with the number: an amount that could not be converted comes back
// unchanged with RatioKnown false, so 100 alone could be either a converted or an untouched value.
void ExpectAmount(const TBaseAmount &amount, double value, bool known, const char *what)
{
    EXPECT_DOUBLE_EQ(amount.Value, value) << what;
    EXPECT_EQ(amount.RatioKnown, known) << what;
}

TEST_F(PriceChargeSourceTest, AnInstalledSourceIsKept)
{
    TPriceChargeSource other;
    TChargePriceSource::SetInstance(&other);
    // Dropping the processor and asking again makes a new one, which must leave the source that is
    // already in the slot alone.
    TCurrencyProcessor::SetInstance(nullptr);
    TCurrencyProcessor::GetInstance();
    EXPECT_EQ(TChargePriceSource::GetInstance(), &other);
    // The slot holds a plain pointer to a local object, so it is emptied before that object goes
    // out of scope; TearDown would come too late.
    TChargePriceSource::SetInstance(nullptr);
}

TEST_F(PriceChargeSourceTest, AmountsAreConvertedOnlyByAKnownRatio)
{
    testsupport::LogCapture log;
    const QString home = Fresh("CSH");
    const QString foreign = Fresh("CSF");
    const QString nothing = Fresh("CSN");
    TChargePriceSource::TProductInfo info;

    // The two questions differ in their effect. A currency question only looks for an existing
    // price object, while productInfo makes a static one and sends the request for its image.
    ExpectAmount(source->inBaseCurrency(nothing, 100), 100, false, "no price object");
    EXPECT_EQ(TPriceClass::Find(nothing), nullptr) << "a currency asked makes no price object";
    EXPECT_FALSE(source->productInfo(nothing, info)) << "no data yet";
    ASSERT_NE(TPriceClass::Find(nothing), nullptr) << "a product asked makes its static price object";
    EXPECT_GE(server.WaitForLine(("open|" + nothing + "_STATICIMAGE|" + nothing + "|mode|image|").toUtf8()), 0);

    // Asked for without the static flag, these symbols are subscribed live, so the quotes below
    // can reach them.
    TPriceClass::priceOf(home);
    TPriceClass::priceOf(foreign);
    ExpectAmount(source->inBaseCurrency(foreign, 100), 100, false, "no data yet: currency not known");

    // Pair 22 is the product type, 23 the currency and 403 the stamp duty mark. The home symbol
    // sends Y and gets StampDuty 1; the foreign one sends no 403 and stays at 0.
    Quote(home, "3|1|23|HKD|22|1|403|Y|");
    Quote(foreign, "3|2|23|USD|22|2|");
    ExpectAmount(source->inBaseCurrency(home, 100), 100, true, "base currency");
    ASSERT_TRUE(source->productInfo(home, info));
    EXPECT_EQ(info.ProductType, 1);
    EXPECT_EQ(info.StampDuty, 1);
    ASSERT_TRUE(source->productInfo(foreign, info));
    EXPECT_EQ(info.ProductType, 2);
    EXPECT_EQ(info.StampDuty, 0);

    ExpectAmount(source->inBaseCurrency(foreign, 100), 100, false, "no USD ratio yet");
    ExpectAmount(source->currencyRatio("USD"), 1, false, "no USD ratio yet");
    ExpectAmount(source->currencyRatio("HKD"), 1, true, "base currency");
    ExpectAmount(source->currencyRatio(""), 1, true, "no currency is the base one");

    // The ratio is the last price of the item named by the currency and "=": 100 x 7.8 = 780. The
    // next lines show that blanks around a currency code are ignored.
    Feed("USD=", "image|USD=|0|USD=|3|7.8|");
    ExpectAmount(source->inBaseCurrency(foreign, 100), 780, true, "USD ratio 7.8");
    ExpectAmount(source->currencyRatio(" USD "), 7.8, true, "USD ratio 7.8");

    // A ratio can be lost again: with 0 the amount falls back to 100, marked as not known, instead
    // of becoming 0.
    Feed("USD=", "update|USD=|0|USD=|3|0|");
    ExpectAmount(source->inBaseCurrency(foreign, 100), 100, false, "a zero ratio is no ratio");
    ExpectAmount(source->currencyRatio("USD"), 1, false, "a zero ratio is no ratio");
}

TEST_F(PriceChargeSourceTest, StaticDataAndStampDutyReachTheirWatchers)
{
    const QString s = Fresh("CSS");
    // The question also starts the request: the open line for the static image follows from it.
    EXPECT_FALSE(source->staticHasData(s));
    ASSERT_GE(server.WaitForLine(("open|" + s + "_STATICIMAGE|" + s + "|mode|image|").toUtf8()), 0);

    std::vector<int> states;
    std::vector<void *> stamps;
    // The address of each vector serves as the watcher's key, and the same address takes the
    // watcher off again below.
    source->watchStatic(s, &states, [&](int state) { states.push_back(state); });
    source->watchStampDuty(s, &stamps, [&](void *data) { stamps.push_back(data); });
    server.Send(("image|" + s + "_STATICIMAGE|3|42|23|HKD|403|Y|").toUtf8());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !states.empty(); }));
    EXPECT_TRUE(states.front() == 1 || states.front() == 3) << states.front();
    EXPECT_TRUE(source->staticHasData(s));
    ASSERT_EQ(stamps.size(), 1u);
    // The stamp duty watcher is handed the symbol's price object itself.
    EXPECT_EQ(stamps.front(), TPriceClass::Find(s));

    // Removed watchers hear nothing of later updates.
    source->unwatchStatic(s, &states);
    source->unwatchStampDuty(s, &stamps);
    const size_t statesBefore = states.size();
    TPriceClass::priceOf(s); // now live
    ASSERT_TRUE(Opened(s));
    Quote(s, "3|43|403|N|");
    // Shows that the update did arrive and changed the mark from 1 to 2, so the unchanged counts
    // below mean the watchers were really removed.
    EXPECT_EQ(TPriceClass::Find(s)->StampDuty, 2);
    EXPECT_EQ(states.size(), statesBefore);
    EXPECT_EQ(stamps.size(), 1u);
}

namespace {

// Commission 0.1% (at least 50) and stamp duty 1 a started thousand: what
// a stock's fill is charged, and a future's or an option's is not.
class StockRates : public tolvCharge
{
protected:
    void loadCommissionParameter(tolvCommission &c) override
    {
        c.CmsRate = 0.001;
        c.MinCms = 50;
    }
    void loadFeeParameter(tolvAcctFee &f) override { f.StampR = 1; }
};

} // namespace

// A fill is charged by its product's static data, whether or not anything
// holds the symbol's prices at that moment (the order entry that placed it
// has moved on to other symbols): a future or an option costs nothing, a
// stock is charged. A product whose data has not come is charged nothing
// yet, as nothing at all (not as a stock in an unknown currency), and is
// worked out when its image comes.
TEST_F(PriceChargeSourceTest, AFillIsChargedByItsProductsStaticData)
{
    // One fill with the product type it is charged by, and the point at which its static image
    // arrives.
    struct Case {
        const char *name;
        const char *type;
        bool imageAtHand; // already on the manager, read by another part
        double commission, fees;
    };
    // The stock: 20,000 x 0.1% = 20, raised to 50; 20 started thousands.
    const Case cases[] = {
        {"a future whose image is at hand", "2", true, 0, 0},
        {"an option whose image is at hand", "3", true, 0, 0},
        {"a stock whose image is at hand", "1", true, 50, 20},
        {"a future whose image comes later", "2", false, 0, 0},
        {"a stock whose image comes later", "1", false, 50, 20},
    };
    StockRates charge;
    TcomfeeCalculator calc(&charge);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        const QString s = Fresh("CSF");
        // Carries the product type under 22, HKD under 23 and the last price 20000 under 3.
        const QByteArray image = "image|" + s.toUtf8() + "_STATICIMAGE|22|" + c.type + "|23|HKD|3|20000|";
        const QByteArray open = ("open|" + s + "_STATICIMAGE|" + s + "|mode|image|").toUtf8();
        if (c.imageAtHand) {
            // Asks the manager directly, so the image is loaded without a price object being made.
            // The row then has to read data that came before it started to watch.
            const TsubItem *item = mgr->SymbolOfStatic(s);
            ASSERT_GE(server.WaitForLine(open), 0);
            server.Send(image);
            ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == 1 || item->State == 3; }));
            ASSERT_EQ(TPriceClass::Find(s), nullptr) << "nobody made a price object";
        }
        TtolvOrder order;
        order.Symbol = s;
        order.Account = QStringLiteral("ACC");
        // Exchange, currency and fill are the same in all cases, the stocks included, so only the
        // product type from the image can make the charges differ.
        order.Exch = QStringLiteral("HKFE");
        order.Currency = QStringLiteral("HKD");
        order.FillQty = 1;
        order.FillPrice = 20000;
        order.Side = 0;
        TOrderStatData row(&calc);
        int repaints = 0;
        row.OnUpdateEvent = [&](TOrderStatData *) { ++repaints; };
        row.assign(order);
        if (!c.imageAtHand) {
            // The charges are 0 here just as for a future; feesKnown is what tells "not worked out
            // yet" from "costs nothing".
            EXPECT_FALSE(row.feesKnown()) << "the product is not known yet";
            EXPECT_DOUBLE_EQ(row.SingleCommission, 0);
            EXPECT_DOUBLE_EQ(row.TransCost, 0);
            ASSERT_GE(server.WaitForLine(open), 0);
            server.Send(image);
            ASSERT_TRUE(testsupport::WaitUntil([&] { return repaints > 0; }));
            // The repaint tells that the product has arrived. The order is assigned once more, so
            // the charges read below belong to a row whose product is known.
            row.assign(order);
        }
        EXPECT_TRUE(row.feesKnown());
        EXPECT_DOUBLE_EQ(row.SingleCommission, c.commission);
        EXPECT_DOUBLE_EQ(row.TransCost, c.fees);
        // A product still waiting for its image must not be taken for one in a foreign currency,
        // which would log a missing ratio.
        EXPECT_FALSE(log.Contains(QStringLiteral("No currency ratio"))) << log.Lines().join(u'\n').toStdString();
    }
}

// An order book row valued and repainted through the installed source.
TEST_F(PriceChargeSourceTest, OrderBookRowFollowsTheRealPrices)
{
    const QString s = Fresh("CSR");
    tolvCharge charge;
    TcomfeeCalculator calc(&charge);
    calc.ComFeeCalculate = true;
    TtolvOrder order;
    order.Symbol = s;
    order.Exch = QStringLiteral("SEHK");
    order.Currency = QStringLiteral("EUR");
    // 1000 x 10 gives a trade value of 10,000 EUR, which becomes 85,000 once the ratio of 8.5 is
    // there.
    order.FillQty = 1000;
    order.FillPrice = 10;
    order.Side = 0;

    TOrderStatData row(&calc);
    int repaints = 0;
    row.OnUpdateEvent = [&](TOrderStatData *) { ++repaints; };
    row.assign(order);
    ASSERT_GE(server.WaitForLine(("open|" + s + "_STATICIMAGE|" + s + "|mode|image|").toUtf8()), 0);
    ExpectAmount(row.GetHKDTradeValue(), 10000, false, "no EUR ratio yet: unconverted and not known");

    Feed("EUR=", "image|EUR=|0|EUR=|3|8.5|");
    // The row is not assigned again in between, so its value follows the ratio on its own.
    ExpectAmount(row.GetHKDTradeValue(), 85000, true, "EUR ratio 8.5");

    // The product's static image has to reach the row through the source's watchers and show up as
    // a repaint.
    server.Send(("image|" + s + "_STATICIMAGE|3|10|23|EUR|403|Y|").toUtf8());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return repaints > 0; }));
}

} // namespace
