// The formatter's item lookups bound to a subscription manager on a fake
// price server over a real socket.
#include "platform/CodePage.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/PriceFeed.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/QuoteLookups.h"
#include "tickpanes/TAlert.h"
#include "tolvlib/TsubMgr.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::Scenario;
using testsupport::WaitUntil;

namespace {

// Lookups are set through free functions and would outlive a test, so the fixture clears both
// before and after each one and binds them to the feed's manager in between. The tests then reach
// the fake server only indirectly: asking for a formatted value or a name is what makes a lookup
// open an item there.
class QuoteLookups : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        platform::SetSystemCodePage(0);
        // InstallQuoteLookups() leaves a lookup that is already set alone, so one left over from
        // an earlier test would stay in use unless it is cleared first.
        SetUnderlyingLookup(nullptr);
        SetStaticItemLookup(nullptr);
        PriceFeed::SetUp();
        InstallQuoteLookups();
        // The second call is deliberate: installing twice must behave like installing once.
        InstallQuoteLookups();
    }
    void TearDown() override
    {
        PriceFeed::TearDown();
        SetUnderlyingLookup(nullptr);
        SetStaticItemLookup(nullptr);
    }
};

// A call warrant on 00001: price 0.5, strike 110, ten warrants per share.
TQuoteAttrSource Warrant()
{
    // Attribute 26 names the underlying that the premium has to look up. An id without a case
    // gives an empty array, as a field with no value would.
    return {QStringLiteral("12345"), [](int id) {
                switch (id) {
                case 22: return QByteArray("4");
                case 3: return QByteArray("0.5");
                case 26: return QByteArray("00001");
                case 27: return QByteArray("110");
                case 104: return QByteArray("10");
                case 28: return QByteArray("C");
                default: return QByteArray();
                }
            }, 1};
}

} // namespace

TEST_F(QuoteLookups, PremiumSubscribesTheUnderlyingAndUsesItsPrice)
{
    const TQuoteAttrSource w = Warrant();
    // Nothing received for the underlying yet: no premium.
    EXPECT_EQ(attrMap(&w, 103, -1, false, -1, -1), "0  ");
    // The attrMap() call above is what sends this open line, so the price can only follow once a
    // first, empty result has been given.
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|00001|00001|mode|both|")
                    .PeerSends("image|00001|3|100|")
                    .ExpectThat("underlying priced", [&] {
                        return mgr->FindItem(QStringLiteral("00001"))->getValue(3) == "100";
                    })
                    .Run(server));
    // (0.5 / 10 + 110) / 100 - 1 = 10.05 %
    EXPECT_EQ(attrMap(&w, 103, -1, false, -1, -1), "10.1");
    // One share's worth of warrant costs 0.5 / 10 = 0.05, and 100 / 0.05 = 2,000.
    EXPECT_EQ(attrMap(&w, 106, -1, false, -1, -1), "2,000  ");
}

TEST_F(QuoteLookups, StaticItemNamesTheAlert)
{
    TAlert alert;
    alert.symbol = QStringLiteral("00005");
    // The first call has no name to give yet, but it opens the static image that the scenario then
    // answers.
    EXPECT_EQ(alert.getName(), "");
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|00005_STATICIMAGE|00005|mode|image|")
                    .PeerSends("image|00005_STATICIMAGE|21|HSBC HOLDINGS|")
                    .ExpectThat("static image applied", [&] {
                        // The answer is addressed to 00005_STATICIMAGE, yet its fields are read
                        // from the item 00005.
                        return mgr->FindItem(QStringLiteral("00005"))->getValue(21) == "HSBC HOLDINGS";
                    })
                    .Run(server));
    EXPECT_EQ(alert.getName(), "HSBC HOLDINGS");
}

TEST_F(QuoteLookups, NothingWithoutAManager)
{
    // Taken while the manager is alive, so that the reset below happens under a view already
    // handed out.
    const std::optional<TQuoteAttrSource> kept = StaticItemOf(QStringLiteral("00005"));
    ASSERT_TRUE(kept);
    mgr.reset();
    // A view kept past its manager reads nothing rather than a freed item.
    EXPECT_EQ(kept->value(21), QByteArray());
    // A new lookup without a manager gives no source at all, unlike the kept view, which still
    // exists and reads empty.
    EXPECT_FALSE(StaticItemOf(QStringLiteral("00005")));
    const TQuoteAttrSource w = Warrant();
    EXPECT_EQ(attrMap(&w, 103, -1, false, -1, -1), "0  ");
}

TEST_F(QuoteLookups, AHostsOwnLookupIsKept)
{
    // This replaces the static lookup that SetUp() installed; the install that follows must not
    // put the built-in one back.
    SetStaticItemLookup([](const QString &symbol) -> std::optional<TQuoteAttrSource> {
        return TQuoteAttrSource{symbol, [](int) { return QByteArray("own"); }, 1};
    });
    InstallQuoteLookups();
    ASSERT_TRUE(StaticItemOf(QStringLiteral("00005")));
    EXPECT_EQ(StaticItemOf(QStringLiteral("00005"))->value(21), "own");
    // No item for 00005 shows that the manager's own lookup was not asked.
    EXPECT_FALSE(mgr->containSymbol(QStringLiteral("00005")));
}
