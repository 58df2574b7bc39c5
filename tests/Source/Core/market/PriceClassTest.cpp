/*
 * Checks the price object of a symbol: how it subscribes, what it takes from the feed, when it
 * counts as changed or valid, and how it converts into the base currency. An update goes from the
 * loopback server to the symbol's item and on to the price object, which sets its fields, decides
 * on its Dirty mark and calls its listeners. Currency ratios and exchange status arrive as items
 * of their own and act on the prices that depend on them. Price objects, subscription switches and
 * the two control instances are reached through static calls, so tests use fresh symbols, and the
 * fixture puts the controls on its own link.
 */
#include "tests/Source/Core/market/MarketFeed.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using markettest::MarketFeed;

class PriceClassTest : public MarketFeed
{
protected:
    void SetUp() override
    {
        MarketFeed::SetUp();
        // Without a working feed there is no link to build the controls on; the failed assertion
        // in the base SetUp does not stop this function by itself.
        if (HasFatalFailure())
            return;
        // The process instances over this test's feed.
        TCurrencyProcessor::SetInstance(std::make_unique<TCurrencyProcessor>(QStringList{}, Link()));
        TMarketStatusControl::SetInstance(std::make_unique<TMarketStatusControl>(Link()));
    }
    // Sends one update of the symbol and waits until its item has taken it.
    void Quote(const QString &symbol, const QByteArray &pairs)
    {
        Feed(symbol, "update|" + symbol.toUtf8() + "|" + pairs);
    }
};

TEST_F(PriceClassTest, OneObjectPerSymbol)
{
    const QString s = Fresh("P");
    TPriceClass *p = TPriceClass::priceOf(s);
    EXPECT_EQ(TPriceClass::priceOf(s), p);
    EXPECT_EQ(TPriceClass::Find(s), p);
    EXPECT_EQ(p->Symbol, s);
    EXPECT_TRUE(p->Subscribed);
    EXPECT_TRUE(Opened(s));
    EXPECT_EQ(mgr->symbolOf(s)->CallbackCount(), 1) << "asked twice, registered once";
    // The value before any status has been looked up.
    EXPECT_EQ(p->MarketStatus, -2);
}

TEST_F(PriceClassTest, WithSubscriptionsOffAnObjectNeverGetsData)
{
    // The switch applies to all price objects, so it is turned on again further down.
    TPriceClass::SetPriceSubscriptionEnabled(false);
    const QString s = Fresh("OFF");
    TPriceClass *p = TPriceClass::priceOf(s);
    EXPECT_FALSE(p->Subscribed);
    EXPECT_EQ(p->Item(), nullptr);
    EXPECT_FALSE(p->isValid());
    // Leaves time for a stray request to reach the server; otherwise the search through its lines
    // would prove nothing.
    testsupport::Pump(50);
    for (const QByteArray &line : server.Lines())
        EXPECT_FALSE(line.contains(s.toUtf8())) << line.constData();

    // Once the models are installed the next request subscribes.
    TPriceClass::SetPriceSubscriptionEnabled(true);
    // The object made while subscriptions were off is kept, and it subscribes only when it is
    // asked for again.
    EXPECT_EQ(TPriceClass::priceOf(s), p);
    EXPECT_TRUE(p->Subscribed);
    EXPECT_TRUE(Opened(s));
}

TEST_F(PriceClassTest, ValuesAndDirtyRules)
{
    const QString s = Fresh("D");
    TPriceClass *p = TPriceClass::priceOf(s);
    int fired = 0;
    p->Listen(TPriceClass::PriceUpdated, this, [&](TPriceClass *const &sender) {
        EXPECT_EQ(sender, p);
        ++fired;
    });

    // Besides the prices this covers two conversions: the currency "HKDX" is cut to its three
    // letters HKD, and a small "y" under 403 gives StampDuty 1.
    Quote(s, "22|2|31|10.5|3|10.6|1|10.5|2|10.7|20|SEHK|23|HKDX|5|T|403|y|");
    EXPECT_TRUE(p->Dirty);
    EXPECT_EQ(p->ProductType, 2);
    EXPECT_DOUBLE_EQ(p->RefPrice, 10.5);
    EXPECT_DOUBLE_EQ(p->LastPrice, 10.6);
    EXPECT_DOUBLE_EQ(p->BidPrice, 10.5);
    EXPECT_DOUBLE_EQ(p->AskPrice, 10.7);
    EXPECT_EQ(p->MarketCode, "SEHK");
    EXPECT_EQ(p->Currency, "HKD");
    EXPECT_EQ(p->StatusText, "T");
    EXPECT_EQ(p->StampDuty, 1);
    EXPECT_TRUE(p->isValid());

    // The rows build on each other, as an update is compared with what the earlier ones left. The
    // second row sets the bid to 10.4, so 10.3 in the third is a change; it marks the price only
    // because option P&L pricing is on there.
    const struct {
        const char *pairs;
        const char *last;
        bool optionsPL;
        bool dirty;
        const char *why;
    } steps[] = {
        {"3|10.6|", "10.6", false, false, "nothing changed"},
        {"1|10.4|2|10.8|3|10.6|", "10.6", false, false, "bid and ask alone"},
        {"1|10.3|3|10.6|", "10.6", true, true, "bid with option P&L pricing"},
        {"2|10.9|3|10.6|", "10.6", true, true, "ask with option P&L pricing"},
        {"3|10.7|", "10.7", false, true, "last price"},
        {"31|10.4|3|10.7|", "10.7", false, true, "reference price"},
        {"5|S|3|10.7|", "10.7", false, true, "status text"},
        {"23|USD|3|10.7|", "10.7", false, true, "currency"},
        {"22|4|3|10.7|", "10.7", false, true, "product type"},
        {"20|HKFE|3|10.7|", "10.7", false, false, "market code alone"},
    };
    for (const auto &step : steps) {
        // Clears the mark on all price objects, so whatever is set afterwards comes from this
        // row's update.
        TPriceClass::resetDirtyBit();
        ASSERT_FALSE(p->Dirty);
        TPriceClass::SetOptionsPLPrice(step.optionsPL);
        const int before = fired;
        Quote(s, step.pairs);
        EXPECT_EQ(p->Dirty, step.dirty) << step.why;
        // Listeners and the mark follow different rules: an update that changes nothing still
        // calls the listener but leaves Dirty off.
        EXPECT_EQ(fired, before + 1) << "every update is passed on: " << step.why;
    }
    // The handler refers to a local counter, so it is taken off before the test ends.
    p->Remove(TPriceClass::PriceUpdated, this);
}

TEST_F(PriceClassTest, StampDutyMarkAndItsChannel)
{
    const QString s = Fresh("SD");
    TPriceClass *p = TPriceClass::priceOf(s);
    std::vector<int> seen;
    p->Listen(TPriceClass::StampDutyChannel, this, [&](TPriceClass *const &sender) { seen.push_back(sender->StampDuty); });
    const struct {
        const char *value;
        int mark;
    } steps[] = {{"Y", 1}, {"y", 1}, {"N", 2}, {"n", 0}, {"", 0}, {"YES", 0}, {"N", 2}};
    // Y in either case gives 1, a capital N gives 2 and the other values here 0. The channel
    // speaks only when the mark changes: the marks 1, 1, 2, 0, 0, 0, 2 are announced as 1, 2, 0,
    // 2.
    std::vector<int> expected;
    int last = 0;
    int n = 0;
    for (const auto &step : steps) {
        // A new last price each time makes every update differ from the one before, even when the
        // stamp duty value leads to the same mark.
        const QString price = QString::number(++n);
        Quote(s, QByteArray("403|") + step.value + "|3|" + price.toUtf8() + "|");
        EXPECT_EQ(p->StampDuty, step.mark) << step.value;
        if (step.mark != last)
            expected.push_back(step.mark);
        last = step.mark;
    }
    EXPECT_EQ(seen, expected);
    p->Remove(TPriceClass::StampDutyChannel, this);
}

// A price is valid with live data and either the base currency or one that has a ratio. An empty
// currency passes only when the base currency is empty too.
TEST_F(PriceClassTest, ValidityNeedsLiveDataAndARatioForForeignCurrencies)
{
    const QString home = Fresh("H");
    const QString foreign = Fresh("F");
    const QString bare = Fresh("B");
    TPriceClass *h = TPriceClass::priceOf(home);
    TPriceClass *f = TPriceClass::priceOf(foreign);
    TPriceClass *b = TPriceClass::priceOf(bare);
    EXPECT_FALSE(h->isValid()) << "nothing arrived yet";

    Quote(home, "3|1|23|HKD|");
    Quote(foreign, "3|2|23|USD|");
    Quote(bare, "3|3|");
    EXPECT_TRUE(h->isValid());
    EXPECT_FALSE(f->isValid()) << "USD has no ratio yet";
    EXPECT_FALSE(b->isValid()) << "no currency while the base currency is set";
    EXPECT_TRUE(Opened("USD=")) << "the price's currency subscribes its ratio";

    Feed("USD=", "image|USD=|0|USD=|3|7.8|");
    EXPECT_TRUE(f->isValid());
    Feed("USD=", "update|USD=|0|USD=|3|0|");
    EXPECT_FALSE(f->isValid()) << "a zero ratio is no ratio";

    // Takes effect on the next isValid call, with no new price needed.
    base.clear();
    EXPECT_TRUE(b->isValid()) << "no currency and no base currency";

    server.Send("error|" + home.toUtf8() + "|25|gone|39|5|");
    // The error line puts the item into state -2, and the price no longer counts as live although
    // its last values are still there.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return h->Item()->State == -2; }));
    EXPECT_FALSE(h->isValid());
}

TEST_F(PriceClassTest, ConversionIntoTheBaseCurrency)
{
    testsupport::LogCapture log;
    const QString home = Fresh("CH");
    const QString foreign = Fresh("CF");
    const QString bare = Fresh("CB");
    TPriceClass *h = TPriceClass::priceOf(home);
    TPriceClass *f = TPriceClass::priceOf(foreign);
    TPriceClass *b = TPriceClass::priceOf(bare);
    Quote(home, "3|1|23|HKD|");
    Quote(foreign, "3|2|23|JPY|");
    Quote(bare, "3|3|");

    EXPECT_EQ(h->inBaseCurrency(100), std::optional<double>(100));
    EXPECT_EQ(b->inBaseCurrency(100), std::optional<double>(100));
    EXPECT_EQ(f->inBaseCurrency(100), std::nullopt) << "no ratio: not available, never the value itself";
    EXPECT_EQ(f->inBaseCurrency(5), std::nullopt);
    // Each failed conversion is logged, not just the first for a currency: two calls, two lines.
    EXPECT_EQ(log.Count("FX Rate of JPY not found"), 2) << log.Lines().join('\n').toStdString();

    Feed("JPY=", "image|JPY=|0|JPY=|3|0.05|");
    ASSERT_TRUE(f->inBaseCurrency(100).has_value());
    // 100 x 0.05 = 5.
    EXPECT_DOUBLE_EQ(*f->inBaseCurrency(100), 5.0);
    Feed("JPY=", "update|JPY=|0|JPY=|3|n/a|");
    // Text that is no number leaves no ratio, and the earlier 0.05 is not used in its place.
    EXPECT_EQ(f->inBaseCurrency(100), std::nullopt);
    EXPECT_EQ(log.Count("FX Rate of JPY not found"), 3);
}

TEST_F(PriceClassTest, MarketStatusMattersForProductTypeThree)
{
    // The status item pairs a market code under 20 with its status under 5. A price finds its
    // status through its own market code, here HKFE for both symbols.
    Feed("EXCH_STATUS", "image|EXCH_STATUS|20|HKFE|5|1|");
    const QString fut = Fresh("FUT");
    const QString stock = Fresh("STK");
    TPriceClass *f = TPriceClass::priceOf(fut);
    TPriceClass *s = TPriceClass::priceOf(stock);
    Quote(fut, "22|3|20|HKFE|3|100|23|HKD|");
    Quote(stock, "22|2|20|HKFE|3|50|23|HKD|");
    EXPECT_EQ(f->MarketStatus, 1);
    EXPECT_EQ(s->MarketStatus, -2) << "looked up for product type 3 only";

    TPriceClass::resetDirtyBit();
    Feed("EXCH_STATUS", "update|EXCH_STATUS|20|HKFE|5|2|");
    // The new status is pushed to the future without any new price, and marks it as changed.
    EXPECT_EQ(f->MarketStatus, 2);
    EXPECT_TRUE(f->Dirty);
    EXPECT_FALSE(s->Dirty);
    EXPECT_EQ(s->MarketStatus, -2);

    TPriceClass::resetDirtyBit();
    // The additional pair makes this a different update with the same status 2, so a mark could
    // only come from comparing wrongly.
    Feed("EXCH_STATUS", "update|EXCH_STATUS|20|HKFE|5|2|75|X|");
    EXPECT_FALSE(f->Dirty) << "the same status again";

    // A status that changed between two prices is found by the next price.
    TPriceClass::resetDirtyBit();
    // With the notifier off the change to 4 is stored but not passed on, and switching it on again
    // does not make up for it.
    TMarketStatusControl::GetInstance()->Notifier().SetEnabled(false);
    Feed("EXCH_STATUS", "update|EXCH_STATUS|20|HKFE|5|4|");
    TMarketStatusControl::GetInstance()->Notifier().SetEnabled(true);
    EXPECT_FALSE(f->Dirty);
    // The price is again 100, so the mark can come only from the status that this update looks up.
    Quote(fut, "3|100|");
    EXPECT_EQ(f->MarketStatus, 4);
    EXPECT_TRUE(f->Dirty);
}

TEST_F(PriceClassTest, StaticRequestTakesOneImage)
{
    const QString s = Fresh("ST");
    // The second argument asks for a single static image instead of a live subscription, so
    // Subscribed stays false.
    TPriceClass *p = TPriceClass::priceOf(s, true);
    EXPECT_FALSE(p->Subscribed);
    ASSERT_GE(server.WaitForLine(("open|" + s + "_STATICIMAGE|" + s + "|mode|image|").toUtf8()), 0);
    server.Send(("image|" + s + "_STATICIMAGE|3|42|23|HKD|").toUtf8());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return p->LastPrice == 42; }));
    EXPECT_EQ(p->Currency, "HKD");
    EXPECT_EQ(p->Item()->CallbackCount(), 0) << "the one-time handler took itself back";
    EXPECT_FALSE(p->isValid()) << "a static image is no live price";
}

TEST_F(PriceClassTest, SweepKeepsExactlyTheWantedSymbols)
{
    const QString a = Fresh("SWA");
    const QString b = Fresh("SWB");
    // The "=" at the end is what marks a ratio item; the sweep must leave it alone, or the prices
    // in that currency would lose their conversion.
    const QString ratio = Fresh("SWR") + "=";
    TPriceClass *pa = TPriceClass::priceOf(a);
    TPriceClass *pb = TPriceClass::priceOf(b);
    TPriceClass *pr = TPriceClass::priceOf(ratio);
    ASSERT_TRUE(pa->Subscribed && pb->Subscribed && pr->Subscribed);

    // A wanted symbol without a price object is passed over.
    TPriceClass::resetSubscribeSymbol({a, Fresh("NOPRICE")});
    EXPECT_TRUE(pa->Subscribed);
    EXPECT_FALSE(pb->Subscribed);
    EXPECT_TRUE(pr->Subscribed) << "ratio items are left alone";
    EXPECT_EQ(mgr->symbolOf(b)->CallbackCount(), 0);
    // Wanted is a mark used during the sweep and has to be cleared afterwards, or it would keep
    // the symbol in the next one.
    EXPECT_EQ(TPriceClass::Find(a)->Wanted, false);

    // The sweep works both ways: it drops a and subscribes b again, with exactly one callback on
    // the item.
    TPriceClass::resetSubscribeSymbol({b});
    EXPECT_FALSE(pa->Subscribed);
    EXPECT_TRUE(pb->Subscribed);
    EXPECT_EQ(mgr->symbolOf(b)->CallbackCount(), 1);
}

TEST_F(PriceClassTest, ObjectOfAGoneFeedSubscribesOnTheNextOne)
{
    const QString s = Fresh("GONE");
    TPriceClass *p = TPriceClass::priceOf(s);
    ASSERT_TRUE(p->HoldsLiveSubscription());
    auto otherClient = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), server.Port(), false);
    {
        TsubMgr second(otherClient.get());
        // Asking while a second manager exists must not move the object, since its subscription on
        // the first one still lives.
        EXPECT_EQ(TPriceClass::priceOf(s), p);
        EXPECT_EQ(p->Item(), mgr->symbolOf(s)) << "a live subscription stays where it is";
    }
    mgr.reset();
    // The object notices that its manager has gone and gives null instead of a stale item.
    EXPECT_EQ(p->Item(), nullptr);
    EXPECT_FALSE(p->HoldsLiveSubscription());
    EXPECT_FALSE(p->isValid());
    TsubMgr third(otherClient.get());
    // With the old subscription dead, the same call now subscribes the object on the manager that
    // exists.
    TPriceClass::priceOf(s);
    EXPECT_TRUE(p->HoldsLiveSubscription());
    EXPECT_EQ(p->Item(), third.symbolOf(s));
}

} // namespace
