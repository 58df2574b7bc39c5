// The trade ticker store against a real subscription manager fed over
// loopback: what each snapshot of the feed's five trade lines announces.
#include "tests/support/PriceFeed.h"

#include "tickpanes/TTradeInfoManager.h"
#include "tolvlib/TCustomNotifier.h"
#include "tolvlib/TsubItem.h"

#include <memory>

namespace {

// Drives the trade store with feed lines sent over loopback and compares its announcements,
// collected as text such as `00100=line;line`. SetUp builds the store after the base fixture and
// listens on the notifier; Feed sends one snapshot and waits until the item has taken it, and take
// hands over what was heard since the previous call. A test therefore adds a symbol, waits for its
// line to open, then calls Feed and take in turn. Later tests cover reference counts, the order in
// which store, items and listeners may go, and the formatting of a single line.
class TradeTicker : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        store = std::make_unique<TTradeInfoManager>();
        TTradeInfoManager::setInstance(store.get());
        // The fixture does not own the notifier, so the callback is keyed by the fixture's
        // address, which TearDown uses to remove it. The text is built during the call because the
        // store may free the record afterwards.
        TCustomNotifier::GetInstance()->RegisterCallback(this, [this](void *data, void *) {
            const auto *record = static_cast<TTradeRecord *>(data);
            heard.push_back(record->symbol + u'=' + record->lines.join(u';'));
        });
    }
    void TearDown() override
    {
        // The callback captures the fixture, so it goes first. The store follows while the base
        // fixture still stands, and the instance pointer is cleared before the object it points to
        // is deleted.
        TCustomNotifier::GetInstance()->RemoveCallback(this);
        TTradeInfoManager::setInstance(nullptr);
        store.reset();
        PriceFeed::TearDown();
    }
    // Sends a line; each line carries attribute 8999 with a fresh value so
    // that the wait knows when the item has taken it.
    void Feed(const QString &symbol, const QByteArray &kind, const QByteArray &values)
    {
        const QString mark = QString::number(++sent);
        // `values` must be empty or end in `|`, because the id 8999 is appended directly behind
        // it. The mark differs on each call, so an older value cannot satisfy the wait.
        Send(symbol, kind + '|' + symbol.toUtf8() + '|' + values + "8999|" + mark.toUtf8() + '|', 8999, mark);
    }
    std::vector<QString> take()
    {
        // Swapping empties `heard`, so the next take reports only later announcements. A test
        // calls it just to discard what it does not want to compare.
        std::vector<QString> h;
        h.swap(heard);
        return h;
    }

    std::unique_ptr<TTradeInfoManager> store;
    std::vector<QString> heard;
    int sent = 0;
};

using Heard = std::vector<QString>;

// Trade lines as attributes 110..114 (oldest first).
QByteArray Trades(const QStringList &lines)
{
    QByteArray out;
    // `value(i)` yields an empty string past the end of the list, so a short list still sends the
    // five attributes, the rest of them blank.
    for (int i = 0; i < 5; ++i)
        out += QByteArray::number(110 + i) + '|' + lines.value(i).toUtf8() + '|';
    return out;
}

struct Step {
    QByteArray kind;   // "image" or "update"
    QByteArray quote;  // bid and ask values (attributes 1 and 2), or nothing
    QStringList trades;
    // One announcement is expected per entry, each five lines joined by `;`. A silent step has an
    // empty list, while five blank lines are still announced, as `;;;;`.
    QStringList announced; // "" for silence, else the five published lines
};

struct Scenario {
    const char *name;
    std::vector<Step> steps;
};

const QStringList kFive = {"09:30 100 10.0", "09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0"};
// Defined after kFive in the same file, so kFive is already filled when it is joined.
const QString kFiveJoined = kFive.join(u';');

TEST_F(TradeTicker, SnapshotsToPublishedLines)
{
    // In "two new trades" the last three old lines, 09:32 to 09:34, open the new snapshot, so only
    // 09:35 and 09:36 count as new. 10.0 equals the bid and gives `09:35B`; 10.2 equals the ask
    // and gives `09:36A`; a new trade at 10.1 stays unmarked. In "marks against the previous quote
    // first" 10.2 is both the old ask and the new bid, and the old quote wins with `A`.
    const std::vector<Scenario> scenarios = {
        {"first update raw", {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}}}},
        {"identical lines silent",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}}, {"update", "1|10.1|", kFive, {}}}},
        {"one new trade",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          {"update", "", {"09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0", "09:35 600 10.2"},
           {"09:31 200 10.1;09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;09:35A 600 10.2"}}}},
        {"two new trades in feed order",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          {"update", "", {"09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0", "09:35 600 10.0", "09:36 700 10.2"},
           {"09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;09:35B 600 10.0;09:36A 700 10.2"}}}},
        {"five new trades",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          {"update", "",
           {"09:40 1 10.2", "09:41 2 10.0", "09:42 3 10.1", "09:43 4 10.2", "09:44 5 10.0"},
           {"09:40A 1 10.2;09:41B 2 10.0;09:42 3 10.1;09:43A 4 10.2;09:44B 5 10.0"}}}},
        {"a repeated older trade",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          {"update", "", {"09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0", "09:34 500 10.0"},
           {"09:31 200 10.1;09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;09:34B 500 10.0"}}}},
        {"times with and without seconds",
         {{"image", "1|10.0|2|10.2|", {"", "", "", "", ""}, {";;;;"}},
          {"update", "", {"", "", "", "10:15:30 100 10.2", "10:16 200 10.0"},
           {";;;10:15:30A 100 10.2;10:16B 200 10.0"}}}},
        {"marks against the previous quote first",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          // The ask has moved up to 10.4: a trade at the old ask is still "A".
          {"update", "1|10.2|2|10.4|",
           {"09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0", "09:35 600 10.2"},
           {"09:31 200 10.1;09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;09:35A 600 10.2"}}}},
        {"then against the current quote",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          {"update", "1|10.05|2|10.15|",
           {"09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0", "09:35 600 10.15", "09:36 700 10.05"},
           {"09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;09:35A 600 10.15;09:36B 700 10.05"}}}},
        {"a price between bid and ask",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          {"update", "1|10.0|2|10.2|",
           {"09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0", "09:35 600 10.1"},
           {"09:31 200 10.1;09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;09:35 600 10.1"}}}},
        {"a line without blanks",
         {{"image", "1|10.0|2|10.2|", kFive, {kFiveJoined}},
          {"update", "", {"09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0", "garbage"},
           {"09:31 200 10.1;09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;  "}}}},
    };
    int n = 0;
    for (const Scenario &s : scenarios) {
        SCOPED_TRACE(s.name);
        // A fresh symbol per scenario, 00100, 00101 and so on, keeps one scenario's last snapshot
        // from serving as the baseline of the next.
        const QString symbol = QStringLiteral("%1").arg(100 + n++, 5, 10, QLatin1Char('0'));
        store->AddSymbol(symbol);
        ASSERT_TRUE(Opened(symbol));
        EXPECT_EQ(take(), (Heard{symbol + "="})) << "the empty record first";
        for (const Step &step : s.steps) {
            // A step with an empty quote leaves the bid and ask of the image in force, which is
            // what its marks are measured against.
            Feed(symbol, step.kind, step.quote + Trades(step.trades));
            Heard expected;
            for (const QString &a : step.announced)
                expected.push_back(symbol + u'=' + a);
            // The whole list is compared, so a second announcement for one snapshot fails just as
            // a missing one does.
            EXPECT_EQ(take(), expected);
        }
        store->DeleteSymbol(symbol);
    }
}

TEST_F(TradeTicker, OnlySehkAndNoMarketAnnounce)
{
    store->AddSymbol("HSIZ6");
    ASSERT_TRUE(Opened("HSIZ6"));
    EXPECT_EQ(take(), (Heard{"HSIZ6="}));
    // Attribute 20 carries the market here. The scenarios above never send it and still announce,
    // which covers the case of no market.
    Feed("HSIZ6", "image", "20|HKFE|1|10.0|2|10.2|" + Trades(kFive));
    // A second snapshot is sent because the first is only a baseline; the marking path must stay
    // silent for this market as well.
    Feed("HSIZ6", "update", Trades({"", "", "", "", "09:35 1 10.0"}));
    EXPECT_TRUE(take().empty());

    store->AddSymbol("00700");
    ASSERT_TRUE(Opened("00700"));
    take();
    Feed("00700", "image", "20|SEHK|1|10.0|2|10.2|" + Trades(kFive));
    EXPECT_EQ(take(), (Heard{"00700=" + kFiveJoined}));
}

TEST_F(TradeTicker, ErrorAndInvalidatedItemsAreIgnored)
{
    store->AddSymbol("00011");
    ASSERT_TRUE(Opened("00011"));
    Feed("00011", "image", "1|10.0|2|10.2|" + Trades(kFive));
    take();
    TsubItem *item = mgr->symbolOf("00011");
    // Invalidating the item must neither announce nor discard the stored lines.
    item->invalidate();
    EXPECT_TRUE(take().empty());
    // Live again: compared with the last snapshot, not a new baseline.
    Feed("00011", "update", Trades({"09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0",
                                    "09:35 600 10.2"}));
    // The `A` on 09:35 is the proof: a new baseline would have published the line raw, as `09:35
    // 600 10.2`.
    EXPECT_EQ(take(), (Heard{"00011=09:31 200 10.1;09:32 300 10.2;09:33 400 10.1;09:34 500 10.0;09:35A 600 10.2"}));
}

TEST_F(TradeTicker, ReferenceCountsKeepTheRecord)
{
    // Added as `5` but opened as `00005`: the store pads the symbol before it subscribes.
    store->AddSymbol("5");
    ASSERT_TRUE(Opened("00005"));
    Feed("00005", "image", "1|10.0|2|10.2|" + Trades(kFive));
    TsubItem *item = mgr->symbolOf("00005");
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {}); // keeps it open
    // Counts the store's callback and the test's own, as the base for the check after the last
    // delete.
    const int callbacks = item->CallbackCount();
    take();
    // A second watcher hears the current lines at once.
    store->AddSymbol("00005");
    EXPECT_EQ(take(), (Heard{"00005=" + kFiveJoined}));
    ASSERT_NE(store->GetTradeRecords("00005"), nullptr);
    EXPECT_EQ(store->GetTradeRecords("00005")->referenceCount, 2);
    EXPECT_EQ(store->GetTradeRecords("5"), nullptr); // looked up as given

    // Two spellings of one symbol: nothing changes.
    store->HandleSymbolChanged("5", "00005");
    // Both spellings pad to 00005, so the change must not drop and add again; that would repeat
    // the current lines to the listeners.
    EXPECT_EQ(store->GetTradeRecords("00005")->referenceCount, 2);
    EXPECT_TRUE(take().empty());

    // Takes the count from 2 to 1, so the record stays until the second delete.
    store->DeleteSymbol("5");
    ASSERT_NE(store->GetTradeRecords("00005"), nullptr);
    store->DeleteSymbol("00005");
    EXPECT_EQ(store->GetTradeRecords("00005"), nullptr);
    // Two watchers shared a single callback on the item, so exactly one disappears with the
    // record.
    EXPECT_EQ(item->CallbackCount(), callbacks - 1);
    // A freed record is never called.
    Feed("00005", "update", Trades({"", "", "", "", "09:40 1 10.0"}));
    EXPECT_TRUE(take().empty());
    item->DeleteAllOnData(this);
}

TEST_F(TradeTicker, SymbolChangeMovesTheWatch)
{
    // An empty old symbol only adds and an empty new one only deletes, so the three calls end with
    // nothing watched.
    store->HandleSymbolChanged("", "1");
    EXPECT_NE(store->GetTradeRecords("00001"), nullptr);
    store->HandleSymbolChanged("1", "2");
    EXPECT_EQ(store->GetTradeRecords("00001"), nullptr);
    EXPECT_NE(store->GetTradeRecords("00002"), nullptr);
    store->HandleSymbolChanged("2", "");
    EXPECT_EQ(store->Count(), 0);
}

TEST_F(TradeTicker, AStaticItemTakesAFreshBaselineNext)
{
    TsubItem *item = mgr->SymbolOfStatic("00003");
    // The item needs a listener of its own before the store watches it, so that its image is
    // already there when AddSymbol runs.
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    ASSERT_GE(server.WaitForLine("open|00003_STATICIMAGE|00003|mode|image|"), 0);
    server.Send("image|00003_STATICIMAGE|1|10.0|2|10.2|" + Trades(kFive));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == 3; })) << server.Transcript().toStdString();
    store->AddSymbol("00003");
    // Two announcements come from AddSymbol itself: the empty record, then the lines the item
    // already holds.
    EXPECT_EQ(take(), (Heard{"00003=", "00003=" + kFiveJoined}));
    // While the flag is false the next snapshot is published raw. Compared with kFive at an ask of
    // 10.2, 09:35 would have become `09:35A`.
    EXPECT_FALSE(store->GetTradeRecords("00003")->baseline);
    // The next update is a baseline again: raw lines, no marks.
    const QStringList later = {"09:31 200 10.1", "09:32 300 10.2", "09:33 400 10.1", "09:34 500 10.0",
                               "09:35 600 10.2"};
    Feed("00003", "image", "1|10.0|2|10.2|" + Trades(later));
    EXPECT_EQ(take(), (Heard{"00003=" + later.join(u';')}));
    item->DeleteAllOnData(this);
}

TEST_F(TradeTicker, AListenerMayDropTheSymbolWhileHearingIt)
{
    store->AddSymbol("00008");
    ASSERT_TRUE(Opened("00008"));
    int heardLines = 0;
    int self = 0;
    // Only the address of `self` matters, as a second key beside the fixture. The callback refers
    // to locals, so it is removed before the test returns.
    TCustomNotifier::GetInstance()->RegisterCallback(&self, [&](void *data, void *) {
        heardLines += int(static_cast<TTradeRecord *>(data)->lines.size());
        store->DeleteSymbol("00008");
    });
    Feed("00008", "image", "1|10.0|2|10.2|" + Trades(kFive));
    TCustomNotifier::GetInstance()->RemoveCallback(&self);
    // Five means one call with the full record; a second call with the same lines would make it
    // ten.
    EXPECT_EQ(heardLines, 5);
    EXPECT_EQ(store->GetTradeRecords("00008"), nullptr);
    // The first listener still read the record after it was dropped.
    EXPECT_EQ(take(), (Heard{"00008=", "00008=" + kFiveJoined}));
}

TEST_F(TradeTicker, TheStoreGoesBeforeItsItems)
{
    store->AddSymbol("00009");
    ASSERT_TRUE(Opened("00009"));
    TsubItem *item = mgr->symbolOf("00009");
    // Keeps the item open once the store is gone, so the image below really arrives at an item the
    // store used to watch.
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    TTradeInfoManager::setInstance(nullptr);
    store.reset();
    Feed("00009", "image", "1|10.0|2|10.2|" + Trades(kFive));
    item->DeleteAllOnData(this);
}

TEST_F(TradeTicker, ItemsMayGoBeforeTheStore)
{
    store->AddSymbol("00010");
    ASSERT_TRUE(Opened("00010"));
    mgr.reset();
    // The record still exists although its item went with the manager, so the delete must not
    // reach for that item.
    store->DeleteSymbol("00010");
    store->AddSymbol("00012"); // no manager: watched, nothing subscribed
    EXPECT_NE(store->GetTradeRecords("00012"), nullptr);
}

// Needs no feed, since FormatTrade works on its arguments alone. Both quote pairs are 10.0 and
// 10.2, so these cases do not depend on which is tried first. In `10:15:30100 10.2` nine
// characters are taken as the time, leaving `00` as the size. Without a price the size is dropped
// too, and the two separating blanks remain.
TEST(TradeLine, Formatting)
{
    struct Case {
        const char *line;
        const char *published;
    } cases[] = {
        {"10:15:30 100 10.2", "10:15:30A 100 10.2"},
        {"10:15 100 10.0", "10:15B 100 10.0"},
        {"  10:15   100   10.1  ", "10:15 100 10.1"},
        {"10:15:30100 10.2", "10:15:301A 00 10.2"}, // no blank after the time: cut at its width
        {"10:15 100", "10:15  "},                   // no price
        {"10:15 100 abc", "10:15 100 abc"},         // not a number: no mark
        {"nodata", "  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TSymbolRecord::FormatTrade(c.line, 10.0, 10.2, 10.0, 10.2), c.published) << c.line;
}

} // namespace
