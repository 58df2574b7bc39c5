// Commission and fees: parameter records loaded once per key, the stamp,
// levy and clearing-fee rules with their minimum and maximum, the cases
// that cost nothing, the order's own values, conversion into the base
// currency and rounding to cents.
#include "Source/Core/Prices/TcomfeeCalculator.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "tests/Source/Core/charge/FakePriceSource.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A work-mode variant: parameters from a table, each load counted.
class TableCharge : public tolvCharge
{
public:
    QHash<QString, tolvCommission> commissions; // account + "." + market
    QHash<QString, tolvAcctFee> fees;
    int commissionLoads = 0;
    int feeLoads = 0;

protected:
    void loadCommissionParameter(tolvCommission &c) override
    {
        ++commissionLoads;
        // A key missing from the table yields a default-constructed record, so a test fills only
        // the entries it needs.
        const tolvCommission found = commissions.value(c.Account + u'.' + c.Market);
        c.CmsRate = found.CmsRate;
        c.MinCms = found.MinCms;
        // Tells the registered watchers once the record is filled.
        // ParameterRecordsPerAccountAndMarketLoadedOnce counts these calls and expects one for
        // each load.
        FireCommissionNFee(&c);
    }
    void loadFeeParameter(tolvAcctFee &f) override
    {
        ++feeLoads;
        // The assignment below replaces the whole record, including its Account, so the account
        // that was asked for is saved first and put back afterwards.
        const QString account = f.Account;
        f = fees.value(account);
        f.Account = account;
    }
};

class Charge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prices.products.insert("700", {1, 0});
        prices.symbolRatio.insert("700", 1.0);
        order.Symbol = QStringLiteral("700");
        order.Account = QStringLiteral("ACC");
        order.Exch = QStringLiteral("SEHK");
        order.OrderSource = QStringLiteral("M");
        // With this set, the order source becomes the market half of the record key, which is why
        // the tests store their commission under "ACC.M".
        charge.CommissionByMarket = true;
    }
    // The index operator inserts an empty record on first use. Set the rates before the first
    // Calc, because the charge object loads the record for an account once and later edits here do
    // not reach it.
    tolvAcctFee &Fee() { return charge.fees["ACC"]; }
    tolvFee Calc(double amount, bool applyMinimum = true)
    {
        tolvFee fee;
        // The two -1 arguments leave the rate and the minimum commission of the stored record in
        // force. Values given instead of them replace those in the record, as
        // CommissionRateMinimumAndOverrides shows.
        calc.calcCommissionNFee(order, fee, amount, -1, -1, applyMinimum);
        return fee;
    }

    FakePriceSource prices;
    TableCharge charge;
    TcomfeeCalculator calc{&charge};
    TtolvOrder order;
};

TEST(RoundToCents, HalvesGoToTheEvenCent)
{
    // 0.125 is 12.5 cents and goes to the even 12, while 0.375 is 37.5 cents and goes to the even
    // 38. By the same rule 0.005 becomes 0 and 0.015 becomes 0.02.
    const std::pair<double, double> cases[] = {
        {0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {0.015, 0.02}, {0.005, 0.0},
        {1.234, 1.23}, {2.5, 2.5},    {10037, 10037},  {0, 0},
    };
    for (const auto &[value, cents] : cases)
        EXPECT_DOUBLE_EQ(TcomfeeCalculator::roundToCents(value), cents) << value;
}

TEST_F(Charge, StampDutyPerStartedThousand)
{
    Fee().StampR = 1;
    // One cent over 10000 starts an eleventh thousand and costs 11. An excess of 0.004 is less
    // than half a cent and starts none, so the stamp stays 10.
    const std::pair<double, double> cases[] = {
        {10000, 10}, {10000.01, 11}, {10000.004, 10}, {0.5, 1}, {999.99, 1}, {1000, 1}, {0, 0},
    };
    for (const auto &[amount, stamp] : cases) {
        const tolvFee fee = Calc(amount);
        EXPECT_DOUBLE_EQ(fee.StampFee, stamp) << amount;
        EXPECT_DOUBLE_EQ(fee.TotalFee, stamp) << "product type 1 counts the stamp";
    }
}

TEST_F(Charge, ClearingFeeKeptBetweenItsMinimumAndMaximum)
{
    struct Case {
        double min, max, amount, fee;
    };
    // At this rate 50000 gives 1, raised to the minimum of 2, and 10000000 gives 200, cut to the
    // maximum of 100. A bound of 0 means no bound, so {2, 0} lets the 200 through. 123456.78 gives
    // 2.469, rounded to 2.47.
    const Case cases[] = {
        {2, 100, 50000, 2},       {2, 100, 10000000, 100}, {2, 100, 500000, 10},
        {0, 0, 10000000, 200},    {0, 0, 50000, 1},        {2, 0, 10000000, 200},
        {0, 100, 50000, 1},       {2, 100, 123456.78, 2.47},
    };
    Fee().CCASSR = 0.00002;
    for (const Case &c : cases) {
        charge.fees["ACC"].CCASSmin = c.min;
        charge.fees["ACC"].CCASSmax = c.max;
        // Each case needs its own charge object. The shared one would keep the fee record it
        // loaded first and never see the bounds changed above.
        TableCharge fresh;
        fresh.fees = charge.fees;
        TcomfeeCalculator own(&fresh);
        tolvFee fee;
        own.calcCommissionNFee(order, fee, c.amount, -1, -1, true);
        EXPECT_DOUBLE_EQ(fee.CCASSFee, c.fee) << c.min << " " << c.max << " " << c.amount;
    }
}

TEST_F(Charge, LevyRoundedToCentsAndWhatCountsInTheTotal)
{
    Fee().StampR = 1;
    Fee().LevyR = 0.00005;
    Fee().CCASSR = 0.00002;
    struct Case {
        int productType, stampDuty;
        bool stampCounted;
    };
    // Types 1 and 7 count the stamp with a stamp duty value of 0, type 4 only with 1. The value 2
    // takes it out of the total even for type 1. StampFee itself is 124 in each case, so a total
    // without the stamp does not mean that the field is empty.
    const Case cases[] = {
        {1, 0, true}, {7, 0, true}, {4, 0, false}, {4, 1, true}, {1, 2, false}, {0, 0, false},
    };
    for (const Case &c : cases) {
        // Only the product entry changes between the cases, so one loaded fee record can serve
        // them all.
        prices.products.insert("700", {c.productType, c.stampDuty});
        const tolvFee fee = Calc(123456.78);
        EXPECT_DOUBLE_EQ(fee.LevyFee, 6.17);
        EXPECT_DOUBLE_EQ(fee.CCASSFee, 2.47);
        EXPECT_DOUBLE_EQ(fee.StampFee, 124);
        EXPECT_DOUBLE_EQ(fee.TotalFee, c.stampCounted ? 124 + 6.17 + 2.47 : 6.17 + 2.47)
            << c.productType << " " << c.stampDuty;
    }
}

TEST_F(Charge, NothingIsChargedForExemptOrders)
{
    Fee().StampR = 1;
    Fee().LevyR = 0.001;
    // The two empty strings stand in the account and market fields. The loader copies just the
    // rate and the minimum, so the key alone decides which order gets this record.
    charge.commissions.insert("ACC.M", {QString(), QString(), 0.01, 50});
    const auto allZero = [](const tolvFee &f) {
        return f.Commission == 0 && f.StampFee == 0 && f.LevyFee == 0 && f.CCASSFee == 0 && f.TotalFee == 0;
    };
    // Shows that the parameters do produce a charge. Without it the zero checks below could pass
    // simply because nothing was set up.
    EXPECT_FALSE(allZero(Calc(10000)));

    order.Exch = QStringLiteral("MEHK");
    EXPECT_TRUE(allZero(Calc(10000))) << "MEHK";
    order.Exch = QStringLiteral("SEHK");

    order.OrderSource = QStringLiteral("S");
    EXPECT_TRUE(allZero(Calc(10000))) << "order source S";
    order.OrderSource = QStringLiteral("M");

    // These statuses are free only while the amount is 0. With an amount the order is charged like
    // others.
    for (int status : {4, -1, 5}) {
        order.Status = status;
        EXPECT_TRUE(allZero(Calc(0))) << status;
        EXPECT_FALSE(allZero(Calc(10000))) << status << " with an amount";
    }
    order.Status = 2;
    // The rate gives 0 on a zero amount, so whatever is charged here comes from the minimum of 50.
    EXPECT_FALSE(allZero(Calc(0))) << "minimum commission on a working order";

    for (int productType : {2, 3}) {
        prices.products.insert("700", {productType, 1});
        EXPECT_TRUE(allZero(Calc(10000))) << productType;
    }
}

TEST_F(Charge, CommissionRateMinimumAndOverrides)
{
    charge.commissions.insert("ACC.M", {QString(), QString(), 0.001, 50});
    EXPECT_DOUBLE_EQ(Calc(10000).Commission, 50) << "raised to the minimum";
    // 10000 at 0.001 is 10, and with the minimum switched off it stays 10.
    EXPECT_DOUBLE_EQ(Calc(10000, false).Commission, 10);
    EXPECT_DOUBLE_EQ(Calc(100000).Commission, 100);

    tolvFee fee;
    calc.calcCommissionNFee(order, fee, 10000, 0.002, 5, true);
    EXPECT_DOUBLE_EQ(fee.Commission, 20);
    // 1000 at the overriding rate of 0.002 is 2, raised to the overriding minimum of 5. The
    // earlier call wrote both values into the shared record, so a later call with -1 still uses
    // them and nothing is loaded again.
    EXPECT_DOUBLE_EQ(Calc(1000).Commission, 5) << "overrides stay in the record";
    EXPECT_EQ(charge.commissionLoads, 1);
}

TEST_F(Charge, AmountsAreConvertedIntoTheBaseCurrency)
{
    prices.symbolRatio.insert("700", 7.8);
    charge.commissions.insert("ACC.M", {QString(), QString(), 0.001, 0});
    Fee().StampR = 1;
    // The amount is converted before the rates apply: 10000 times 7.8 is 78000, which gives 78 at
    // 0.001 and 78 started thousands for the stamp.
    const tolvFee fee = Calc(10000);
    EXPECT_TRUE(fee.RatioKnown);
    EXPECT_DOUBLE_EQ(fee.TradeAmount, 78000);
    EXPECT_DOUBLE_EQ(fee.Commission, 78);
    EXPECT_DOUBLE_EQ(fee.StampFee, 78);
}

TEST_F(Charge, WithoutACurrencyRatioNoFeeIsPassedOffAsKnown)
{
    prices.symbolRatio.remove("700");
    charge.commissions.insert("ACC.M", {QString(), QString(), 0.001, 50});
    Fee().StampR = 1;
    testsupport::LogCapture log;
    const tolvFee fee = Calc(10000);
    EXPECT_FALSE(fee.RatioKnown);
    // Even the minimum of 50 is not applied. The zeros mean unknown here, so a caller has to look
    // at RatioKnown before using them.
    EXPECT_DOUBLE_EQ(fee.Commission, 0);
    EXPECT_DOUBLE_EQ(fee.TotalFee, 0);
    EXPECT_TRUE(log.Contains("No currency ratio for 700"));

    TChargePriceSource::SetInstance(nullptr);
    EXPECT_FALSE(Calc(10000).RatioKnown) << "no price source installed";
    TChargePriceSource::SetInstance(&prices);
}

TEST_F(Charge, OrdersOwnValuesWhenTheServerCalculates)
{
    calc.ComFeeCalculate = true;
    Fee().StampR = 1;
    ASSERT_TRUE(order.SetOption("402", " 25.5 "));
    ASSERT_TRUE(order.SetOption("netFee", "12"));
    tolvFee fee = Calc(10000);
    EXPECT_DOUBLE_EQ(fee.Commission, 25.5);
    EXPECT_DOUBLE_EQ(fee.TotalFee, 12);
    EXPECT_DOUBLE_EQ(fee.StampFee, 0) << "nothing else is touched";

    // The fee object still holds 25.5 and 12 from the call above, so the zeros show that an order
    // without these options overwrites old values.
    TtolvOrder bare;
    calc.calcCommissionNFee(bare, fee, 10000, -1, -1, true);
    EXPECT_DOUBLE_EQ(fee.Commission, 0);
    EXPECT_DOUBLE_EQ(fee.TotalFee, 0);
    // Text that is not a number counts as a commission of 0.
    ASSERT_TRUE(bare.SetOption("402", "abc"));
    calc.calcCommissionNFee(bare, fee, 10000, -1, -1, true);
    EXPECT_DOUBLE_EQ(fee.Commission, 0);
    // The order's own values are taken without asking for a commission record at all.
    EXPECT_EQ(charge.commissionLoads, 0);
}

TEST_F(Charge, ParameterRecordsPerAccountAndMarketLoadedOnce)
{
    int fired = 0;
    charge.RegisterCommissionNFee(this, [&](void *data, void *) {
        ++fired;
        EXPECT_EQ(static_cast<tolvCommission *>(data)->Account, "ACC");
    });
    tolvCommission *m = charge.ordCommisionOf(order);
    EXPECT_EQ(m->Market, "M");
    // The same pointer comes back for the same key, so a change made through it is seen by each
    // later caller.
    EXPECT_EQ(charge.ordCommisionOf(order), m);
    order.OrderSource = QStringLiteral("I");
    tolvCommission *i = charge.ordCommisionOf(order);
    EXPECT_NE(i, m);
    EXPECT_EQ(charge.commissionLoads, 2);
    EXPECT_EQ(fired, 2);

    // With this off the market half of the key is empty, whatever the order source says.
    charge.CommissionByMarket = false;
    order.OrderSource = QStringLiteral("P");
    EXPECT_EQ(charge.ordCommisionOf(order)->Market, "");

    charge.RemoveCommissionNFee(this);
    order.OrderSource = QStringLiteral("E");
    charge.ordCommisionOf(order);
    EXPECT_EQ(fired, 3);

    EXPECT_EQ(charge.feeof("ACC"), charge.feeof("ACC"));
    EXPECT_EQ(charge.feeof("ACC")->Account, "ACC");
    EXPECT_EQ(charge.feeLoads, 1);

    // The base class without a table still hands out records with zero rates, not null, so callers
    // may dereference the result.
    tolvCharge empty;
    EXPECT_DOUBLE_EQ(empty.feeof("X")->StampR, 0);
    EXPECT_DOUBLE_EQ(empty.ordCommisionOf(order)->CmsRate, 0);
}

} // namespace
