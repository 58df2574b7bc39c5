// A symbol's values as the price feed describes it: scaled by its price
// display ratio and written in bond form by its denominator, in the display
// formatters and in order cells of exchanges without rules of their own.
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "tests/Source/Core/config/ConfigFolders.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <gtest/gtest.h>

namespace {

// Connects a real client to a local line server and loads two symbols before each test: BOND with
// a denominator of 32 and a ratio of 1, SCALED with a ratio of 100 and no denominator.
class DisplayFormat : public configtest::ConfigFolders
{
protected:
    void SetUp() override
    {
        ConfigFolders::SetUp();
        config = Make();
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), feed.Port(), false);
        mgr = std::make_unique<TsubMgr>(client.get());
        client->Connect();
        ASSERT_TRUE(feed.WaitForConnection());
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
        // An assertion inside Static only leaves Static, so the wrapper is needed to stop SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(Static("BOND", "1500|32|1504|1|"));
        ASSERT_NO_FATAL_FAILURE(Static("SCALED", "1504|100|"));
        fmt = std::make_unique<TFormatter>(config.get());
    }
    void TearDown() override
    {
        // The manager was built on a plain pointer to the client, so it has to go before the
        // client does.
        mgr.reset();
        client.reset();
        ConfigFolders::TearDown();
    }
    // The static image of a symbol, as the feed answers its request.
    void Static(const QString &symbol, const QByteArray &pairs)
    {
        // Asking for the item is what sends the request, so it comes before the wait for the
        // "open" line. The reply must repeat the same key.
        TsubItem *item = mgr->SymbolOfStatic(symbol);
        const QByteArray key = (mgr->handlePrefix() + symbol + "_STATICIMAGE").toLatin1();
        ASSERT_GE(feed.WaitForLine("open|" + key + "|" + symbol.toLatin1() + "|mode|image|"), 0)
            << feed.Transcript().toStdString();
        feed.Send("image|" + key + "|" + pairs);
        // The image arrives through the event loop. Going on before the item reaches this state
        // would format prices without the symbol's data.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == 3; }));
    }

    testsupport::LineServer feed;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;
    std::unique_ptr<TUserConfigMgr> config;
    std::unique_ptr<TFormatter> fmt;
};

// The fraction is counted in ticks of the denominator: 0.515625 times 32 is 16.5, shown as "16
// 1/2", and times 64 is 33, shown as "33 " with a blank where the half would stand.
TEST_F(DisplayFormat, BondFormAndDisplayRatio)
{
    struct Case {
        const char *symbol;
        int denominator;
        bool isBond;
        double value;
        const char *text;
    };
    const Case cases[] = {
        {"BOND", -1, true, 101.515625, "101-16 1/2"},  // the symbol's own denominator
        {"BOND", 64, true, 101.515625, "101-33 "},     // the argument wins in tick form
        {"BOND", 0, true, 101.515625, "101.52"},       // 0 turns the bond form off
        {"BOND", -1, false, 101.515625, "101.52"},
        {"SCALED", -1, true, 1.2345, "123.45"},        // no denominator: plain, scaled
        {"", -1, true, 1.2345, "1.23"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fmt->DisplayFloatFormat(c.symbol, 2, c.value, false, c.denominator, c.isBond),
                  QString::fromLatin1(c.text))
            << c.symbol << " " << c.denominator << " " << c.isBond;
    EXPECT_EQ(fmt->DisplayFLoatFormat("SCALED", -1, 1.2345, false), "123.45 ");
    EXPECT_EQ(fmt->DisplayFLoatFormat("BOND", -1, 101.5, true), "101-16 ");
    EXPECT_EQ(fmt->DisplayPriceFormat("SCALED", 1, 1.23456, 3, true, -1, false), "123.456");
    EXPECT_EQ(fmt->DisplayPriceFormat("BOND", 1, 101.515625, 3, true, -1, true), "101-16 1/2");
}

// The setting is stored under "BON", not the full symbol. With 8, the half of 101.5 becomes 4/8. A
// stored 0 falls back to the symbol's own 32, giving 16/32; the argument 64 would have given
// 32/64.
TEST_F(DisplayFormat, PerSeriesDenominatorInFractionMode)
{
    ASSERT_TRUE(config->StoreIniValue("ParvellBondDenominator", "BON", 8));
    fmt->DenominatorMode = 1;
    EXPECT_EQ(fmt->DisplayFloatFormat("BOND", 2, 101.5, false, 64, true), "101 4/8") << "the argument does not count";
    ASSERT_TRUE(config->StoreIniValue("ParvellBondDenominator", "BON", 0));
    EXPECT_EQ(fmt->DisplayFloatFormat("BOND", 2, 101.5, false, 64, true), "101 16/32");
}

// Changes one order step by step, so each check builds on the fields set before it.
// BondDenominator stays 0 from the middle on, and SCALED is still multiplied by its ratio, so that
// setting touches only the bond form.
TEST_F(DisplayFormat, OrderPricesOfBondsAndScaledSymbols)
{
    TtolvOrder order;
    order.Exch = QStringLiteral("XXXX");
    order.Symbol = QStringLiteral("BOND");
    order.Price = 101.515625;
    order.FillPrice = 101.5;
    EXPECT_EQ(fmt->OrderFormat(&order, "RPrice"), "101-16 1/2");
    EXPECT_EQ(fmt->OrderFormat(&order, "RFill_Price"), "101-16 ");
    fmt->BondDenominator = 0;
    EXPECT_EQ(fmt->OrderFormat(&order, "RPrice"), "101.515625") << "a denominator of 0 turns the bond form off";

    order.Symbol = QStringLiteral("SCALED");
    order.Price = 1.2345;
    EXPECT_EQ(fmt->OrderFormat(&order, "RPrice"), "123.45 ");
    order.Exch = QStringLiteral("HKFE");
    EXPECT_EQ(fmt->OrderFormat(&order, "RPrice"), "1.2345") << "futures prices are shown as they stand";

    order.Exch = QStringLiteral("XXXX");
    order.Symbol = QStringLiteral("NODATA");
    EXPECT_EQ(fmt->OrderFormat(&order, "RPrice"), "1.2345") << "no static data yet";
}

} // namespace
