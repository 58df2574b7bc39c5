// Order cells: properties read by name from each record class's table,
// the user and account hidden on exchange orders and trades, the remark's
// trailing space, and the fill-price rule per exchange.
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "tests/Source/Core/config/ConfigFolders.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new formatter, so the public settings that tests change, such as
// ShowUserAccount and FillPriceMode, do not carry over to the next one. The declaration order
// destroys the formatter before the configuration it was given.
class OrderFormat : public configtest::ConfigFolders
{
protected:
    void SetUp() override
    {
        ConfigFolders::SetUp();
        config = Make();
        fmt = std::make_unique<TFormatter>(config.get());
    }
    std::unique_ptr<TUserConfigMgr> config;
    std::unique_ptr<TFormatter> fmt;
};

// Answers any property name with "x" and reports the class Other. An empty cell for it therefore
// comes from the formatter turning the record class down, not from a failed read.
class NotARecord : public TPublishedRecord
{
public:
    TRecordClass recordClass() const override { return TRecordClass::Other; }
    bool readProperty(const QString &, QVariant &value) override
    {
        value = QStringLiteral("x");
        return true;
    }
};

TEST_F(OrderFormat, UserAndAccountShowOnlyWhereAllowed)
{
    TexchOrder exch;
    exch.User = QStringLiteral("u1");
    exch.Account = QStringLiteral("A1");
    TtolvOrder order;
    order.User = QStringLiteral("u2");
    order.Account = QStringLiteral("A2");
    TtolvTrade trade;
    trade.User = QStringLiteral("u3");
    trade.Account = QStringLiteral("A3");
    TtolvSEHKManuTrade manual;
    manual.User = QStringLiteral("u4");
    manual.Account = QStringLiteral("A4");

    // Names match whatever their case, so the hiding rule must ignore case as well, or "ruser"
    // would show what "RUser" hides.
    EXPECT_EQ(fmt->OrderFormat(&exch, "RUser"), "");
    EXPECT_EQ(fmt->OrderFormat(&exch, "RAccount"), "");
    EXPECT_EQ(fmt->OrderFormat(&trade, "ruser"), "");
    EXPECT_EQ(fmt->OrderFormat(&trade, "RACCOUNT"), "");
    // TtolvOrder derives from TexchOrder yet shows its user while the flag is off. The rule must
    // therefore go by the record's own class, since a test for the base type would hide client
    // orders too.
    EXPECT_EQ(fmt->OrderFormat(&order, "RUser"), "u2");
    EXPECT_EQ(fmt->OrderFormat(&manual, "RAccount"), "A4");
    // The flag takes effect on the next call, without a new formatter.
    fmt->ShowUserAccount = true;
    EXPECT_EQ(fmt->OrderFormat(&exch, "RUser"), "u1");
    EXPECT_EQ(fmt->OrderFormat(&trade, "RAccount"), "A3");

    NotARecord other;
    EXPECT_EQ(fmt->OrderFormat(&other, "RUser"), "");
    EXPECT_EQ(fmt->OrderFormat(nullptr, "RUser"), "");
}

TEST_F(OrderFormat, KindsOfProperties)
{
    TtolvOrder order;
    order.Exch = QStringLiteral("HKFE");
    order.Quantity = 1234;
    order.Price = 12.5;
    order.TolvOrderNo = QStringLiteral("T1");
    order.OrderNo = QStringLiteral("E1");
    order.Side = 1;
    order.Remark = QStringLiteral("hello");
    EXPECT_EQ(fmt->OrderFormat(&order, "RQty"), "1,234");
    EXPECT_EQ(fmt->OrderFormat(&order, "RFill_Qty"), "") << "zero integers are empty";
    // Prices go through the padded form, so one decimal is followed by two spaces to keep the
    // points of a column in line.
    EXPECT_EQ(fmt->OrderFormat(&order, "RPrice"), "12.5  ");
    EXPECT_EQ(fmt->OrderFormat(&order, "rprice"), "12.5  ");
    EXPECT_EQ(fmt->OrderFormat(&order, "RSide"), "SELL");
    // Both numbers are set so that the test can tell them apart: the client order answers
    // ROrder_No from TolvOrderNo, while the exchange order below answers the same name from
    // OrderNo.
    EXPECT_EQ(fmt->OrderFormat(&order, "ROrder_No"), "T1") << "the client order's own number";
    EXPECT_EQ(fmt->OrderFormat(&order, "NoSuchProperty"), "");
    EXPECT_TRUE(fmt->OrderFormat(&order, "RRemark").endsWith(u' '));

    TexchOrder exch;
    exch.OrderNo = QStringLiteral("E1");
    exch.Remark = QStringLiteral("r");
    EXPECT_EQ(fmt->OrderFormat(&exch, "ROrder_No"), "E1");
    EXPECT_EQ(fmt->OrderFormat(&exch, "RRemark"), "r ");
    // A property the class does not publish gives the same empty text as an unknown name.
    EXPECT_EQ(fmt->OrderFormat(&exch, "RFill_Price"), "") << "published by client orders and trades only";

    TtolvTrade trade;
    trade.Remark = QStringLiteral("r");
    trade.FillQty = 500;
    // The trailing space after a remark belongs to orders; a trade's remark comes out unchanged.
    EXPECT_EQ(fmt->OrderFormat(&trade, "RRemark"), "r");
    EXPECT_EQ(fmt->OrderFormat(&trade, "RFill_Qty"), "500");

    TtolvSEHKManuTrade manual;
    // A boolean is written as a word, so false stays visible, unlike an integer zero.
    EXPECT_EQ(fmt->OrderFormat(&manual, "RBooked"), "False");
}

TEST_F(OrderFormat, FillPriceRulePerExchange)
{
    struct Case {
        const char *exch;
        int side;
        int mode;
        int precision;
        double fill;
        const char *text;
    };
    // Side 0 is a buy and side 1 a sell. Mode 1 rounds only buys up, so a sell at 10.1234 goes to
    // the nearest, 10.123; mode 2 rounds only sells down, so a buy at 10.1236 gives 10.124. The
    // unknown exchange XXXX follows the same rule as SEHK, while HKFE ignores mode and precision
    // and keeps all its decimals.
    const Case cases[] = {
        {"SEHK", 0, 1, 3, 10.1234, "10.124"},
        {"SEHK", 1, 1, 3, 10.1234, "10.123"},
        {"SEHK", 1, 2, 3, 10.1236, "10.123"},
        {"SEHK", 0, 2, 3, 10.1236, "10.124"},
        {"SEHK", 0, 1, 3, 10.125, "10.125"},
        {"SEHK", 0, 1, 2, 10.125, "10.13 "},
        {"XXXX", 0, 1, 3, 10.1234, "10.124"},
        {"XXXX", 1, 2, 3, 10.1234, "10.123"},
        {"HKFE", 0, 1, 3, 10.1234, "10.1234"},
    };
    for (const Case &c : cases) {
        // The order is new for each row, but the formatter is shared, so both of its settings must
        // be set every time.
        TtolvOrder order;
        order.Exch = QString::fromLatin1(c.exch);
        order.Side = c.side;
        order.FillPrice = c.fill;
        fmt->FillPriceMode = c.mode;
        fmt->FillPrecision = c.precision;
        EXPECT_EQ(fmt->OrderFormat(&order, "RFill_Price"), QString::fromLatin1(c.text))
            << c.exch << " side " << c.side << " mode " << c.mode << " " << c.fill;
    }
    // Trades follow the same exchange rule as orders: a buy under mode 1 rounds 10.1234 up.
    TtolvTrade trade;
    trade.Exch = QStringLiteral("SEHK");
    trade.Side = 0;
    trade.FillPrice = 10.1234;
    fmt->FillPriceMode = 1;
    fmt->FillPrecision = 3;
    EXPECT_EQ(fmt->OrderFormat(&trade, "RFill_Price"), "10.124");
}

// The tables are static, so this test needs neither a formatter nor a configuration.
TEST(PropertyTable, SubclassTablesExtendAndRepointTheirBase)
{
    EXPECT_TRUE(TtolvOrder::Properties().contains("RBuyQueuQty"));
    EXPECT_TRUE(TtolvOrder::Properties().contains("RTrade_No"));
    EXPECT_FALSE(TexchOrder::Properties().contains("RFill_Price"));
    EXPECT_TRUE(TtolvSEHKManuTrade::Properties().contains("rbooked"));
    EXPECT_FALSE(TtolvTrade::Properties().contains("RBooked"));

    // The two times differ so that the test shows which field answers: the client order points
    // ROrder_Time at OrderTime, not at ExchTime.
    TtolvOrder order;
    order.OrderTime = QStringLiteral("10:00:00");
    order.ExchTime = QStringLiteral("09:00:00");
    QVariant v;
    ASSERT_TRUE(order.readProperty("ROrder_Time", v));
    EXPECT_EQ(v.toString(), "10:00:00");
    // Reading through a base reference must still reach the derived table. If the lookup were
    // bound to the static type, a view holding TexchOrder pointers could show another time for the
    // same order.
    TexchOrder &asExch = order;
    ASSERT_TRUE(asExch.readProperty("ROrder_Time", v));
    EXPECT_EQ(v.toString(), "10:00:00") << "the record's own table, whatever the static type";
}

} // namespace
