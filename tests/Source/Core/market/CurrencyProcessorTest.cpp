/*
 * Checks how the currency processor turns feed lines into exchange ratios and tells its listeners.
 * A currency code such as USD is subscribed as the item "USD=", whose attribute 3 carries the
 * ratio; an update passes from the loopback server through the manager's item to the TCurrencyData
 * record and on to the ratio channel. Tests read the record right after Feed, which returns once
 * the item has taken the line. The remaining tests cover lookup, the currency topic, missing links
 * and the callbacks a processor must take back when it goes.
 */
#include "tests/Source/Core/market/MarketFeed.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using markettest::MarketFeed;

// What the ratio channel announced: code, ratio and usability at the time.
struct RatioEvents
{
    // Registers under its own address, the key its destructor uses to unregister. It must be
    // declared after the processor so that it is destroyed first; otherwise the destructor would
    // call into a processor already gone.
    explicit RatioEvents(TCurrencyProcessor &p) : processor(p)
    {
        p.RegisterRatioUpdate(this, [this](void *data, void *) {
            const auto *c = static_cast<const TCurrencyData *>(data);
            seen.push_back({c->CurrencyCode, c->Ratio, c->HasRatio()});
        });
    }
    ~RatioEvents() { processor.RemoveRatioUpdate(this); }
    struct Seen
    {
        QString code;
        double ratio;
        bool usable;
    };
    TCurrencyProcessor &processor;
    std::vector<Seen> seen;
};

class CurrencyProcessorTest : public MarketFeed
{
};

TEST_F(CurrencyProcessorTest, StartsWithHkdOnlyWhenNothingIsPreset)
{
    TCurrencyProcessor p({}, Link());
    ASSERT_EQ(p.Currencies.Count(), 1);
    EXPECT_EQ(p.Currencies.GetByIndex(0)->CurrencyCode, "HKD");
    EXPECT_TRUE(Opened("HKD="));
}

TEST_F(CurrencyProcessorTest, InitialCodesThenPresetOnesEachSubscribed)
{
    // The setting is split at commas, blanks are trimmed and empty parts skipped. EUR is already
    // among the initial codes, so it keeps its first place and is not added twice.
    settings["CLIENT APP/PreSubcribeCurrency"] = " USD,JPY,,EUR ";
    TCurrencyProcessor p({"EUR", " ", "CNY"}, Link());
    QStringList codes;
    for (int i = 0; i < p.Currencies.Count(); ++i)
        codes << p.Currencies.GetByIndex(i)->CurrencyCode;
    EXPECT_EQ(codes, QStringList({"EUR", "CNY", "USD", "JPY"}));
    for (const QString &code : codes)
        EXPECT_TRUE(Opened(code + "=")) << code.toStdString();
    // A preset list replaces the built-in HKD. FindCurrency only looks and answers null, where
    // GetCurrencys would add the code and spoil the check.
    EXPECT_EQ(p.FindCurrency("HKD"), nullptr);
}

TEST_F(CurrencyProcessorTest, RatioUpdatesAndTheirEvents)
{
    TCurrencyProcessor p({"USD"}, Link());
    RatioEvents events(p);
    TCurrencyData *usd = p.GetCurrencys("USD");
    EXPECT_EQ(usd->RatioState, 0);
    EXPECT_FALSE(usd->HasRatio());

    // The steps run in order on one record, so each expectation depends on the step before. An
    // event fires only when the ratio or its usability changes: "0" drops the ratio to 1.0 and
    // fires, and "abc" then leaves it unusable at 1.0 and stays silent.
    const struct {
        const char *value;
        double ratio;
        bool usable;
        bool fires;
    } steps[] = {
        {"7.8", 7.8, true, true},         // first ratio
        {"7.8", 7.8, true, false},        // same again: nothing
        {"7.75", 7.75, true, true},       // changed
        {"0", 1.0, false, true},          // zero is no ratio
        {"abc", 1.0, false, false},       // still none: nothing new to say
        {"7.8", 7.8, true, true},         // back
        {"0.00000001", 1.0, false, true}, // as good as zero
        {"7.8", 7.8, true, true},
        {"-7.8", 1.0, false, true},       // a negative ratio is no ratio either
    };
    for (const auto &s : steps) {
        const size_t before = events.seen.size();
        Feed("USD=", QByteArray("update|USD=|0|USD=|3|") + s.value + "|");
        EXPECT_EQ(usd->RatioState, 1) << s.value;
        EXPECT_DOUBLE_EQ(usd->Ratio, s.ratio) << s.value;
        EXPECT_EQ(usd->HasRatio(), s.usable) << s.value;
        // This stops the test before back() could be called on an empty list.
        ASSERT_EQ(events.seen.size(), before + (s.fires ? 1 : 0)) << s.value;
        if (s.fires) {
            EXPECT_EQ(events.seen.back().code, "USD");
            EXPECT_DOUBLE_EQ(events.seen.back().ratio, s.ratio);
            EXPECT_EQ(events.seen.back().usable, s.usable);
        }
    }
}

TEST_F(CurrencyProcessorTest, ItemInErrorKeepsTheRatioButNoLongerCountsIt)
{
    TCurrencyProcessor p({"SGD"}, Link());
    RatioEvents events(p);
    Feed("SGD=", "image|SGD=|0|SGD=|3|5.8|");
    TCurrencyData *sgd = p.GetCurrencys("SGD");
    ASSERT_TRUE(sgd->HasRatio());
    ASSERT_EQ(events.seen.size(), 1u);

    // The error line goes out without Feed's marker attribute, so the test waits for the item's
    // state instead. The record takes over that state: -2 after an error, -1 after a lost
    // connection.
    server.Send("error|SGD=|25|Invalid symbol|39|5|");
    TsubItem *item = mgr->symbolOf("SGD=");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == -2; }));
    EXPECT_EQ(sgd->RatioState, -2);
    EXPECT_DOUBLE_EQ(sgd->Ratio, 5.8);
    EXPECT_FALSE(sgd->HasRatio());
    ASSERT_EQ(events.seen.size(), 2u) << "listeners learn the ratio went away";
    EXPECT_FALSE(events.seen.back().usable);

    // The ratio stayed 5.8 through the error, so its return counts as no change even though it
    // becomes usable again. After a zero the ratio had fallen to 1.0, which is why the same
    // recovery does fire in the step table above.
    Feed("SGD=", "image|SGD=|0|SGD=|3|5.8|");
    EXPECT_TRUE(sgd->HasRatio());
    ASSERT_EQ(events.seen.size(), 2u) << "the same ratio once more is no change";

    // A dropped feed line invalidates every item: the ratio stops counting.
    server.Drop();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == -1; }));
    EXPECT_EQ(sgd->RatioState, -1);
    EXPECT_FALSE(sgd->HasRatio());
}

TEST_F(CurrencyProcessorTest, CodeComesFromAttributeZeroOrElseTheItemName)
{
    TCurrencyProcessor p({"AUD", "NZD"}, Link());
    Feed("AUD=", "image|AUD=|0|AUD=|3|5.1|");
    // This line has no attribute 0, so the code must come from the item name "NZD=" without its
    // equals sign.
    Feed("NZD=", "image|NZD=|3|4.6|");
    EXPECT_DOUBLE_EQ(p.GetCurrencys("AUD")->Ratio, 5.1);
    EXPECT_DOUBLE_EQ(p.GetCurrencys("NZD")->Ratio, 4.6);
    EXPECT_EQ(p.Currencies.Count(), 3) << "AUD, NZD and the preset HKD";
}

TEST_F(CurrencyProcessorTest, LookupTrimsAddsAndAnswersTheDefaultForNothing)
{
    TCurrencyProcessor p({}, Link());
    // A blank code answers the processor's own default record and adds nothing to the list, so
    // callers get a usable pointer with ratio 1.0 instead of null.
    TCurrencyData *none = p.GetCurrencys("   ");
    EXPECT_EQ(none, &p.DefaultCurrency);
    EXPECT_TRUE(none->CurrencyCode.isEmpty());
    EXPECT_DOUBLE_EQ(none->Ratio, 1.0);
    EXPECT_EQ(none->RatioState, 0);
    EXPECT_FALSE(none->HasRatio());

    TCurrencyData *eur = p.GetCurrencys(" EUR ");
    EXPECT_EQ(eur->CurrencyCode, "EUR");
    EXPECT_EQ(p.GetCurrencys("EUR"), eur);
    EXPECT_TRUE(Opened("EUR="));
    p.AddCashSymbol("EUR");
    p.AddCashSymbolList({"EUR", " EUR"});
    // HKD and EUR: the code is trimmed before the search, so the repeated adds find the same
    // record.
    EXPECT_EQ(p.Currencies.Count(), 2);
}

TEST_F(CurrencyProcessorTest, RatioThatArrivedBeforeTheCurrencyIsTakenQuietly)
{
    TsubItem *gbp = mgr->symbolOf("GBP=");
    QObject other;
    // The callback of another listener keeps the item open, so the image is already there before
    // the processor exists.
    gbp->AddOnData(&other, [](TsubItem *) {});
    Feed("GBP=", "image|GBP=|0|GBP=|3|10.2|");

    TCurrencyProcessor p({}, Link());
    RatioEvents events(p);
    TCurrencyData *data = p.GetCurrencys("GBP");
    EXPECT_DOUBLE_EQ(data->Ratio, 10.2);
    EXPECT_TRUE(data->HasRatio());
    // The held ratio is read while GetCurrencys makes the record, and the caller gets it as the
    // return value, so no event is sent.
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(gbp->CallbackCount(), 2);
}

TEST_F(CurrencyProcessorTest, WithoutALinkNothingIsSubscribed)
{
    TCurrencyProcessor p({"USD"}, nullptr);
    EXPECT_FALSE(p.HasLink());
    TCurrencyData *usd = p.GetCurrencys("USD");
    EXPECT_DOUBLE_EQ(usd->Ratio, 1.0);
    EXPECT_EQ(usd->RatioState, 0);
    EXPECT_FALSE(usd->HasRatio());
    // Gives a stray subscription time to reach the server; without the wait a count of zero would
    // prove little.
    testsupport::Pump(50);
    EXPECT_EQ(server.LineCount(), 0) << server.Transcript().toStdString();
}

TEST_F(CurrencyProcessorTest, CurrencyTopicAddsCodesInArrivalOrderAndResubscribesOnce)
{
    TCurrencyProcessor p({"USD"}, Link());
    TsubItem *usd = mgr->symbolOf("USD=");
    ASSERT_EQ(usd->CallbackCount(), 1);
    p.InitialSubscribe();
    p.InitialSubscribe();
    EXPECT_EQ(usd->CallbackCount(), 1) << "re-subscribing never registers twice";
    ASSERT_GE(server.WaitForLine("open|CURRENCY_GROUP|CURRENCY|mode|image|"), 0);

    // The list keeps the order of arrival, trims " USD " and drops the second JPY, which leaves
    // three codes. USD was known to the processor beforehand but still takes its place from the
    // topic.
    server.Send("image|CURRENCY_GROUP|1400|JPY|1401| USD |1402|JPY|1403|EUR|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return p.CurrencyList.size() == 3; }));
    EXPECT_EQ(p.CurrencyList, QStringList({"JPY", "USD", "EUR"}));
    EXPECT_NE(p.FindCurrency("JPY"), nullptr);
    EXPECT_NE(p.FindCurrency("EUR"), nullptr);
    EXPECT_TRUE(Opened("JPY="));
    EXPECT_TRUE(Opened("EUR="));
}

TEST_F(CurrencyProcessorTest, DestroyedProcessorLeavesNoCallbacks)
{
    auto p = std::make_unique<TCurrencyProcessor>(QStringList{"USD"}, Link());
    p->InitialSubscribe();
    TsubItem *usd = mgr->symbolOf("USD=");
    TsubList *topic = mgr->FindList("CURRENCY");
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(usd->CallbackCount(), 1);
    EXPECT_EQ(topic->CallbackCount(), 1);
    // The item and the topic belong to the manager and outlive the processor. A callback left on
    // either would run on freed memory at the next line.
    p.reset();
    EXPECT_EQ(usd->CallbackCount(), 0);
    EXPECT_EQ(topic->CallbackCount(), 0);
    server.Send("image|USD=|0|USD=|3|7.8|"); // must reach nobody
    testsupport::Pump(50);
}

TEST_F(CurrencyProcessorTest, ProcessInstanceFindsTheLoginsOrderDataLine)
{
    TCurrencyProcessor *p = TCurrencyProcessor::GetInstance();
    EXPECT_EQ(TCurrencyProcessor::GetInstance(), p);
    EXPECT_TRUE(p->HasLink());
    EXPECT_TRUE(Opened("HKD="));

    // Made before the line existed: it finds it when the main window subscribes.
    TWorkModePriceLink::SetLoginInstanceReader([] { return QStringLiteral("Later"); });
    // Drops the current instance so that the next GetInstance makes another, this time under a
    // login name that has no line yet.
    TCurrencyProcessor::SetInstance(nullptr);
    TCurrencyProcessor *early = TCurrencyProcessor::GetInstance();
    EXPECT_FALSE(early->HasLink());
    ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr("Later_ORDDDS", mgr.get()));
    early->InitialSubscribe();
    EXPECT_TRUE(early->HasLink());
    // Exactly one callback: the dropped instance took its own back, and the late subscription
    // registered once.
    EXPECT_EQ(mgr->symbolOf("HKD=")->CallbackCount(), 1);
}

} // namespace
