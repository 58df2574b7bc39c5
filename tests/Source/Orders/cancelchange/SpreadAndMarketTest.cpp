// The actions that read the price feed: the one-spread steps take their
// tick from the symbol's ladder, and the stop leg nearer to the market
// price (the ask for a buying gain leg) is the one sent to market.
#include "Source/Core/Prices/TSpreadCollection.h"
#include "tests/Source/Orders/cancelchange/CancelChangeWorld.h"
#include "tests/support/PriceFeed.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

using namespace cancelchangetest;

namespace {

class SpreadAndMarket : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        // 0.02 up to 10, 0.05 up to 20, 0.1 up to 100.
        // The ladders outlive a test: the first one subscribes it.
        if (!TSpreadCollection::GetInstance()->GetSpreadTable(QStringLiteral("SP1"))) {
            ASSERT_TRUE(Opened(QStringLiteral("SP1")));
            Send(QStringLiteral("SP1"), "image|SP1|73|10,0.02,20,0.05,100,0.1|", 73,
                 QStringLiteral("10,0.02,20,0.05,100,0.1"));
        }
        // A consumer keeps the symbol's item live.
        mgr->symbolOf(QStringLiteral("00005"))->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        ASSERT_TRUE(Opened(QStringLiteral("00005")));
        Send(QStringLiteral("00005"), "image|00005|73|SP1|1|46.8|2|46.9|", 2, QStringLiteral("46.9"));
    }
};

TEST_F(SpreadAndMarket, OneSpreadUpAndDownFromTheLadder)
{
    World w(cmDBMode, {{"OrderBookActionWarn", "Y"}});
    TtolvOrder *stored = w.Put(OrderPairs("N1"));
    w.control().OnOrdAdd(nullptr, stored);
    w.control().OnOrdDedNoCheck(nullptr, stored);
    w.answer = platform::mrNo;
    w.control().OnOrdDed(nullptr, stored);
    EXPECT_EQ(w.Lines(), (QStringList{"change|6|N1|13|alice|33|09:30:15|3|45.600000000|4|1000|400|I|191|S1|",
                                      "change|6|N1|13|alice|33|09:30:15|3|45.400000000|4|1000|400|I|191|S1|"}));
    ASSERT_EQ(w.asked.size(), 2);
    EXPECT_EQ(w.asked[0].text, "Change Order N1 by one Spread Up");
    EXPECT_EQ(w.asked[1].text, "Change Order N1 by one Spread down");
    // The stored order keeps its price until the server reports the change.
    EXPECT_EQ(double(stored->Price), 45.5);
}

TEST_F(SpreadAndMarket, TheLegNearerTheMarketGoes)
{
    struct Case {
        const char *ask;
        const char *leg;
    };
    for (const Case &k : {Case{"46.9", "LOSS"}, Case{"47.1", "GAIN"}, Case{"47", "GAIN"}}) {
        Send(QStringLiteral("00005"), QByteArray("update|00005|2|") + k.ask + "|", 2, QString::fromLatin1(k.ask));
        World w;
        const QByteArray member = "489|134217728|440|OCO:OCOGroup=G1|";
        w.Put(OrderPairs("GAIN", member + "490|8912896|3|50|"));
        w.Put(OrderPairs("LOSS", member + "490|9437184|3|44|"));
        w.control().ChangeStopToMarketOrder(nullptr, w.store.getOrderByOrderNum("G1"));
        EXPECT_EQ(w.Lines(), QStringList{"schange|6|" + QString::fromLatin1(k.leg) +
                                         "|13|alice|33|09:30:15|491|8192|400|I|191|S1|"})
            << k.ask;
    }
}

} // namespace
