// The order book's statistic row: amounts by side in the order's and the
// base currency, the auction price, no order texts of its base class, and the
// static-data and stamp-duty hooks that ask the book to repaint.
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Prices/TOrderStatData.h"
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "tests/Source/Core/charge/FakePriceSource.h"
#include "tests/Source/Core/config/ConfigFolders.h"

#include <gtest/gtest.h>

namespace {

class OrderStatData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prices.products.insert("700", {1, 0});
        prices.symbolRatio.insert("700", 1.0);
        prices.currencyRatios.insert("HKD", 1.0);
        prices.currencyRatios.insert("USD", 7.8);
        // Commission and total fee now come from the two options set below, so the expected
        // amounts do not depend on any rates.
        calc.ComFeeCalculate = true;
        source.Symbol = QStringLiteral("700");
        source.Account = QStringLiteral("ACC");
        source.Exch = QStringLiteral("SEHK");
        source.Currency = QStringLiteral("HKD");
        source.FillQty = 1000;
        source.FillPrice = 10;
        // Differs from the fill price on purpose, so that AmountsBySide can tell which of the two
        // the row shows.
        source.Price = 10.2;
        source.Side = 0;
        ASSERT_TRUE(source.SetOption("402", "25"));
        ASSERT_TRUE(source.SetOption("netFee", "12"));
    }

    FakePriceSource prices;
    tolvCharge charge;
    TcomfeeCalculator calc{&charge};
    TtolvOrder source;
};

TEST_F(OrderStatData, AmountsBySide)
{
    struct Case {
        int side;
        double net, debit, credit;
    };
    // The trade is worth 10000 and the charges are 25 + 12 = 37. Side 0 pays both, 10037 as debit
    // and negative net. Side 1 receives the value less the charges, 9963. Any amount for side -1
    // stays 0.
    const Case cases[] = {{0, -10037, 10037, 0}, {1, 9963, 0, 9963}, {-1, 0, 0, 0}};
    for (const Case &c : cases) {
        source.Side = c.side;
        TOrderStatData row(&calc);
        row.assign(source);
        EXPECT_DOUBLE_EQ(row.MyTradeValue, 10000);
        EXPECT_DOUBLE_EQ(double(row.Price), 10) << "the row shows the average fill price";
        EXPECT_DOUBLE_EQ(row.SingleCommission, 25);
        EXPECT_DOUBLE_EQ(row.TransCost, 12);
        EXPECT_DOUBLE_EQ(row.getNetAmt(), c.net) << c.side;
        EXPECT_DOUBLE_EQ(row.getDebit(), c.debit) << c.side;
        EXPECT_DOUBLE_EQ(row.getCredit(), c.credit) << c.side;
        EXPECT_DOUBLE_EQ(row.getTotalNetAmt().Value, c.net);
        EXPECT_DOUBLE_EQ(row.getTotalDebit().Value, c.debit);
        EXPECT_DOUBLE_EQ(row.getTotalCredit().Value, c.credit);
    }
}

TEST_F(OrderStatData, BaseCurrencyAmountsCarryWhetherTheRatioWasKnown)
{
    source.Currency = QStringLiteral("USD");
    TOrderStatData row(&calc);
    row.assign(source);
    EXPECT_TRUE(row.GetHKDTradeValue().RatioKnown);
    EXPECT_DOUBLE_EQ(row.GetHKDTradeValue().Value, 78000);
    // Only the trade value is multiplied by the ratio. The charges of 37 are added as they are,
    // giving 78000 + 37 and not 10037 times 7.8.
    EXPECT_DOUBLE_EQ(row.getHKDNetAmt().Value, -78037);
    EXPECT_DOUBLE_EQ(row.getHKDDebit().Value, 78037);
    EXPECT_DOUBLE_EQ(row.getHKDCredit().Value, 0);
    EXPECT_DOUBLE_EQ(row.GetTotalHKDTradeValue().Value, 78000);

    // The ratio is looked up by the row's currency when the amount is read, so this change takes
    // effect without another assign. The fake has no entry for JPY.
    row.Currency = QStringLiteral("JPY");
    EXPECT_FALSE(row.GetHKDTradeValue().RatioKnown);
    EXPECT_FALSE(row.getHKDDebit().RatioKnown);
    QVariant v;
    // A known name returns true even when its value is unavailable. The invalid variant carries
    // that second fact, so callers have to check both.
    ASSERT_TRUE(row.readProperty("HKDTradeValue", v));
    EXPECT_FALSE(v.isValid()) << "not available rather than unconverted";
    ASSERT_TRUE(row.readProperty("MyTradeValue", v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 10000);
}

TEST_F(OrderStatData, FeesWithoutARatioLeaveTheNetAmountsUnavailable)
{
    // The calculator has to work out the fees itself here, and for that it needs the symbol's
    // ratio, which the next line removes.
    calc.ComFeeCalculate = false;
    prices.symbolRatio.remove("700");
    TOrderStatData row(&calc);
    row.assign(source);
    EXPECT_FALSE(row.feesKnown());
    // Each of these amounts contains a fee, so none can be given while the fees are unknown.
    for (const char *name : {"NetAmount", "Debit", "Credit", "SingleCommission", "TransCost", "HKDNetAmount",
                             "totalNetAmt"}) {
        QVariant v;
        ASSERT_TRUE(row.readProperty(name, v)) << name;
        EXPECT_FALSE(v.isValid()) << name;
    }
}

TEST_F(OrderStatData, AuctionOrderWithoutPriceUsesItsTriggerPrice)
{
    // With the order's own values the calculator would set just the commission and the total, and
    // there would be no TradeAmount to check.
    calc.ComFeeCalculate = false;
    source.FillPrice = 0;
    source.StopPrice = 9.5;
    source.OrderFlags = 0x200;
    TOrderStatData row(&calc);
    row.assign(source);
    // 1000 filled at the stop price of 9.5 gives 9500, because the fill price is 0 and the flag is
    // set.
    EXPECT_DOUBLE_EQ(row.fee().TradeAmount, 9500);
    source.OrderFlags = 0;
    row.assign(source);
    // Without the flag neither the stop price nor the order price of 10.2 takes the place of the
    // missing fill price. Assigning the same row again also replaces the earlier 9500.
    EXPECT_DOUBLE_EQ(row.fee().TradeAmount, 0);
}

TEST_F(OrderStatData, RepaintAskedWhenStaticDataOrStampDutyChanges)
{
    int updates = 0;
    {
        TOrderStatData row(&calc);
        row.OnUpdateEvent = [&](TOrderStatData *r) {
            EXPECT_EQ(r, &row);
            ++updates;
        };
        row.assign(source);
        row.assign(source);
        EXPECT_EQ(prices.staticWatchers.size(), 1) << "hooked once";
        EXPECT_EQ(prices.stampWatchers.size(), 1);

        // State 0 asks for no repaint but still uses up the hook. The later call with state 1
        // therefore finds no watcher and the count stays 0.
        prices.FireStatic("700", 0);
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(prices.staticWatchers.size(), 0) << "the static hook removes itself on the first data";
        prices.FireStatic("700", 1);
        EXPECT_EQ(updates, 0);

        prices.FireStampDuty("700", nullptr);
        EXPECT_EQ(updates, 0);
        // The notice with a null pointer was ignored. Any non-null pointer will do here, so a
        // plain int serves as the data.
        int data = 1;
        prices.FireStampDuty("700", &data);
        EXPECT_EQ(updates, 1);
    }
    EXPECT_EQ(prices.stampWatchers.size(), 0) << "a destroyed row leaves no hook behind";

    prices.staticData.insert("700", true);
    TOrderStatData ready(&calc);
    ready.assign(source);
    EXPECT_EQ(prices.staticWatchers.size(), 0) << "static data already there";

    TOrderStatData fresh(&calc);
    fresh.OnUpdateEvent = [&](TOrderStatData *) { ++updates; };
    // With static data marked as missing again the new row does hook itself, unlike the one before
    // it.
    prices.staticData.insert("700", false);
    fresh.assign(source);
    prices.FireStatic("700", 3);
    // One repaint came from the stamp duty above and one from this first static notice, whose
    // state is not 0.
    EXPECT_EQ(updates, 2);
}

class OrderStatFormat : public configtest::ConfigFolders
{
};

// The formatter's order texts are for the exact record classes: an order
// book row (a client order or trade subclass) gets none, while its base
// does. The row's own amounts are read by name.
TEST_F(OrderStatFormat, RowsAreNotFormattedAsTheirBase)
{
    // Declared before the row so that it is destroyed after it. The row can then still remove its
    // hooks through the installed price source.
    FakePriceSource prices;
    prices.currencyRatios.insert("HKD", 1.0);
    tolvCharge charge;
    TcomfeeCalculator calc(&charge);
    calc.ComFeeCalculate = true;
    TtolvOrder source;
    source.Exch = QStringLiteral("HKFE");
    source.User = QStringLiteral("u1");
    source.Currency = QStringLiteral("HKD");
    source.FillQty = 1000;
    source.FillPrice = 10;
    source.Side = 0;
    ASSERT_TRUE(source.SetOption("402", "25"));
    ASSERT_TRUE(source.SetOption("netFee", "12"));
    TOrderStatData row(&calc);
    row.assign(source);
    TtolvTrade tradeBase;
    tradeBase.User = QStringLiteral("u2");
    TTradeStatData trade;
    trade.User = QStringLiteral("u2");

    auto config = Make();
    TFormatter fmt(config.get());
    fmt.ShowUserAccount = true;
    // Each case puts the same field to a base record and to the row class derived from it, so an
    // empty text for the row cannot come from a missing value or a wrong name.
    struct Case { TPublishedRecord *base, *row; const char *name, *baseText; } cases[] = {
        {&source, &row, "RUser", "u1"},
        {&source, &row, "RFill_Qty", "1,000"},
        {&tradeBase, &trade, "RUser", "u2"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fmt.OrderFormat(c.base, c.name), QString::fromLatin1(c.baseText)) << c.name;
        EXPECT_EQ(fmt.OrderFormat(c.row, c.name), QString()) << c.name;
    }
    // The net amount is 10000 plus charges of 25 and 12, negative for side 0. The four trailing
    // blanks belong to the text that FloatFormat returns for these whole amounts.
    struct Amount { const char *name, *text; } amounts[] = {
        {"NetAmount", "-10,037    "}, {"Debit", "10,037    "}, {"HKDTradeValue", "10,000    "},
    };
    for (const Amount &a : amounts) {
        QVariant v;
        ASSERT_TRUE(row.readProperty(a.name, v)) << a.name;
        EXPECT_EQ(fmt.FloatFormat(v.toDouble()), QString::fromLatin1(a.text)) << a.name;
        // The name is valid for readProperty, yet OrderFormat returns nothing for it. A view has
        // to read the value first and format the number itself.
        EXPECT_EQ(fmt.OrderFormat(&row, a.name), QString()) << a.name;
    }
}

} // namespace
