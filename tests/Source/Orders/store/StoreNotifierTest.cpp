// The order list's notification layers and settings: removal and addition
// during a fire, duplicates, the Enabled switch, faulty listeners, a merge
// that arrives while a listener runs a nested event loop, and
// the "CLIENT APP" settings the list reads.
#include "tests/Source/Orders/store/StoreWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace storetest;

namespace {

// The plain last-state layer and one of its channels behave alike.
class LastLayers : public ::testing::TestWithParam<bool>
{
protected:
    // The test parameter picks the layer, so each TEST_P below runs once on the plain list and
    // once on a channel. The helpers must all use the same channel name, or a test would register
    // on one channel and fire another.
    bool channel() const { return GetParam(); }
    // The custom pointer is the key under which Remove() later finds the entry; the tests use it
    // for its address alone.
    void Register(TTOLVOrderList &list, void *custom, TLastNotifyEvent cb)
    {
        if (channel())
            list.RegisterLastChannelizedCallback("ALLEXCH", custom, std::move(cb));
        else
            list.RegisterLastCallback(custom, std::move(cb));
    }
    void Remove(TTOLVOrderList &list, const void *custom)
    {
        if (channel())
            list.RemoveLastChannelizedCallback("ALLEXCH", custom);
        else
            list.RemoveLastCallback(custom);
    }
    // Both records are null, which is fine here because the callbacks made by Note() never look at
    // their arguments.
    void Fire(TTOLVOrderList &list)
    {
        if (channel())
            list.FireWithOriginalChannelized("ALLEXCH", nullptr, nullptr);
        else
            list.FireWithOriginal(nullptr, nullptr);
    }
    int Count(TTOLVOrderList &list)
    {
        return channel() ? list.LastChannelCallbackCount("ALLEXCH") : list.LastCallbackCount();
    }
    // The name is written before the action runs, so a listener that throws or removes itself is
    // still recorded. The list is captured by reference and must live as long as the callback can
    // fire; name and action are copied.
    TLastNotifyEvent Note(QStringList &seen, const QString &name, std::function<void()> action = {})
    {
        return [&seen, name, action](TPublishedRecord *, TPublishedRecord *, void *) {
            seen << name;
            if (action)
                action();
        };
    }
    // Members are built in the order of declaration, so the login is in place before the list is
    // created and is destroyed after it.
    Login login;
    TTOLVOrderList list{Reader({})};
    int a = 0, b = 0, c = 0;
};

// c stands directly behind the entry that removes itself. A loop that stepped on after the entries
// had moved up would skip c, so the first fire must still give a, b, c and the second a, c.
TEST_P(LastLayers, SelfRemovalDuringAFire)
{
    QStringList seen;
    Register(list, &a, Note(seen, "a"));
    Register(list, &b, Note(seen, "b", [&] { Remove(list, &b); }));
    Register(list, &c, Note(seen, "c"));
    Fire(list);
    EXPECT_EQ(seen, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Count(list), 2);
    Fire(list);
    EXPECT_EQ(seen, (QStringList{"a", "b", "c", "a", "c"}));
}

// The removal takes effect in the fire that is already running: c was registered when it began and
// is still not called.
TEST_P(LastLayers, RemovingALaterListenerStopsItInThatFire)
{
    QStringList seen;
    Register(list, &a, Note(seen, "a", [&] { Remove(list, &c); }));
    Register(list, &c, Note(seen, "c"));
    Fire(list);
    EXPECT_EQ(seen, QStringList{"a"});
}

// Registration does not check for an existing key, so the same owner is held twice, but removal
// takes out every entry with that key.
TEST_P(LastLayers, DoubleRegistrationCallsTwiceAndOneRemovalDropsBoth)
{
    QStringList seen;
    Register(list, &a, Note(seen, "a"));
    Register(list, &a, Note(seen, "a"));
    Fire(list);
    EXPECT_EQ(seen.size(), 2);
    Remove(list, &a);
    EXPECT_EQ(Count(list), 0);
    Fire(list);
    EXPECT_EQ(seen.size(), 2);
}

TEST_P(LastLayers, ListenerAddedDuringAFireIsCalledWhenBehindTheIndex)
{
    QStringList seen;
    bool added = false;
    // b is appended behind the entry being called, so the same fire still reaches it. The flag
    // limits the registration to the first call of a.
    Register(list, &a, Note(seen, "a", [&] {
                 if (!std::exchange(added, true))
                     Register(list, &b, Note(seen, "b"));
             }));
    Fire(list);
    EXPECT_EQ(seen, (QStringList{"a", "b"}));
}

// A fire while the list is disabled is dropped for good: enabling the list again replays nothing,
// and only the next fire is heard.
TEST_P(LastLayers, DisabledFiresNothingAndQueuesNothing)
{
    QStringList seen;
    Register(list, &a, Note(seen, "a"));
    list.SetEnabled(false);
    Fire(list);
    list.SetEnabled(true);
    EXPECT_TRUE(seen.isEmpty());
    Fire(list);
    EXPECT_EQ(seen, QStringList{"a"});
}

TEST_P(LastLayers, ThrowingListenerIsLoggedAndTheOthersRun)
{
    testsupport::LogCapture log;
    QStringList seen;
    Register(list, &a, Note(seen, "a", [] { throw std::runtime_error("view broke"); }));
    // An int has no what(), so this listener takes the path for unknown exceptions, while the one
    // before it has its message logged.
    Register(list, &b, Note(seen, "b", [] { throw 5; }));
    Register(list, &c, Note(seen, "c"));
    EXPECT_NO_THROW(Fire(list));
    EXPECT_EQ(seen, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(log.Count("Error: Order list listener failed: view broke"), 1) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(log.Count("Order list listener failed: unknown exception"), 1);
}

// Bool() supplies false and true, and the lambda turns them into readable test name suffixes.
INSTANTIATE_TEST_SUITE_P(PlainAndChannel, LastLayers, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Channel" : "Plain"; });

// One faulty listener sits on each of the three layers, between the store's own recorder and a
// later one. The later recorder hears a layer only if the exception before it was caught there,
// and O1 must be stored all the same.
TEST(StoreNotifier, ThrowingListenerDoesNotStopTheMerge)
{
    Store s;
    testsupport::LogCapture log;
    int faulty = 0;
    s.store.Listen(&faulty, TStoreKinds::All(),
                   [](const TOrderStoreChange &) { throw std::runtime_error("plain broke"); });
    s.store.RegisterUpdateNewOrder(&faulty, [](void *, void *) { throw std::runtime_error("channel broke"); });
    s.store.RegisterLastCallback(&faulty, [](TPublishedRecord *, TPublishedRecord *, void *) {
        throw std::runtime_error("last broke");
    });
    // The recorder registered first on each layer; a second recorder after
    // the faulty listeners must still hear everything.
    Recorder later(s.store);
    s.its.processITSMessage(nullptr, OrderLine("O1", "alice"));
    // The text after the slash is the former state, so a new order shows nil there. The last-state
    // layer fires first, then the plain one, then the channel for new orders.
    EXPECT_EQ(later.Take(), (QStringList{"last:O1/nil", "plain:O1", "NEWORDER:O1"}));
    EXPECT_NE(s.Order("O1"), nullptr);
    for (const char *what : {"plain broke", "channel broke", "last broke"})
        EXPECT_EQ(log.Count(QStringLiteral("Order list listener failed: ") + what), 1) << what;
    // Each layer keeps its own registrations, so the one key has to be removed three times.
    s.store.StopListening(&faulty);
    s.store.RemoveUpdateNewOrderCallback(&faulty);
    s.store.RemoveLastCallback(&faulty);
}

// A listener shows a "modal box": a nested event loop in which more lines
// from the trading server are dispatched. Those merges wait until the merge
// that was firing has returned, and then run in arrival order.
TEST(StoreNotifier, MergeArrivingInsideAListenersEventLoopRunsAfterTheOuterMerge)
{
    Store s;
    QStringList insideBox;
    int box = 0;
    s.store.RegisterUpdateNewOrder(&box, [&](void *data, void *) {
        // O2 is a new order too and calls this listener again later; without the early return it
        // would open a second box.
        if (TTOLVOrderBaseList::OrderOf(data)->TolvOrderNo != "O1")
            return;
        // While the box is open two more lines arrive and are dispatched by
        // the box's event loop.
        bool delivered = false;
        // A timer of 0 fires only once an event loop runs, which here is the one inside
        // WaitUntil(). The lambda captures locals by reference, and the wait holds them in scope
        // until delivered is set.
        QTimer::singleShot(0, [&] {
            s.its.processITSMessage(nullptr, OrderLine("O2", "alice"));
            s.its.processITSMessage(nullptr, OrderLine("O1", "alice", "5|4|"));
            delivered = true;
        });
        testsupport::WaitUntil([&] { return delivered; });
        // Taken while the merge of O1 is still firing: one order in the store and O1's own notice
        // as the last one heard, although both lines have been handed over by now.
        insideBox << QString::number(s.store.getOrderCount()) << s.rec.seen.last();
    });
    s.its.processITSMessage(nullptr, OrderLine("O1", "alice"));
    EXPECT_EQ(insideBox, (QStringList{"1", "NEWORDER:O1"})) << "nothing merged while the box was open";
    // No event loop runs between the outer call and this check, so the waiting merges finish
    // before processITSMessage() returns. O2 gives three notices as a new order; the second line
    // for O1 gives two, since an update does not fire the channel for new orders.
    EXPECT_EQ(s.rec.Take(), (QStringList{"last:O1/nil", "plain:O1", "NEWORDER:O1", "last:O2/nil", "plain:O2",
                                         "NEWORDER:O2", "last:O1/O1", "plain:O1"}));
    EXPECT_EQ(s.store.getOrderCount(), 2);
    EXPECT_EQ(s.Order("O1")->Status, 4);
    s.store.RemoveUpdateNewOrderCallback(&box);
}

// The order and the trade are local objects that never enter the store, so the channels pass on
// whatever pointer they are given.
TEST(StoreNotifier, ChannelOperationsFireTheirChannels)
{
    Store s;
    TtolvOrder order;
    order.TolvOrderNo = "Q1";
    TtolvTrade trade;
    trade.TradeNo = "QT";
    s.store.FireReload();
    s.store.FireAccountOrder();
    s.store.FireManualTrade(&trade);
    s.store.FireCMPTradeForOrder(&order);
    s.store.FireTransferTrader(&order);
    EXPECT_EQ(s.rec.Take(), (QStringList{"CID_Reload:nil", "CID_SuperModeOrder:nil", "CID_ManualTrade:QT",
                                         "CMPTRADE:Q1", "TRANSFERTRADER:Q1"}));
    int mine = 0;
    QStringList seen;
    // Notes only whether a record came along: reload and account order fire without one, the other
    // four with one.
    auto note = [&seen](void *data, void *) { seen << QString::fromLatin1(data ? "data" : "nil"); };
    s.store.RegisterReload(&mine, note);
    s.store.RegisterAccountOrderCallBack(&mine, note);
    s.store.RegisterManualTrade(&mine, note);
    s.store.RegisterCMPTrade(&mine, note);
    s.store.RegisterTakenOwnership(&mine, note);
    s.store.RegisterUpdateParentOrder(&mine, note);
    s.store.FireReload();
    s.store.FireAccountOrder();
    s.store.FireManualTrade(&trade);
    s.store.FireCMPTradeForOrder(&order);
    s.store.FireTakeOwnership(&order);
    s.store.FireUpdateParentOrder(&order);
    EXPECT_EQ(seen, (QStringList{"nil", "nil", "data", "data", "data", "data"}));
    // Each registration has a matching removal of its own, and the key is a local variable, so all
    // six are undone here. The reload fired afterwards must leave the count at 6.
    s.store.RemoveReloadCallBack(&mine);
    s.store.RemoveAccountOrderCallBack(&mine);
    s.store.RemoveManualTradeCallback(&mine);
    s.store.RemoveCMPTradeCallback(&mine);
    s.store.RemoveTakenOwnershipCallback(&mine);
    s.store.RemoveUpdateParentOrderCallback(&mine);
    s.store.FireReload();
    EXPECT_EQ(seen.size(), 6);
}

TEST(StoreSettings, ReadOnceAtCreation)
{
    // A mode that is not wholly a number, such as "1x" or an empty text, falls back to 0. The two
    // switches accept "yes" and "Y" and stay off for "N" and "n"; the template filter goes on for
    // customer type "g" and not for "Y".
    const struct {
        Settings settings;
        int receiveOrderMode;
        bool cmp, safe, templates;
    } cases[] = {
        {{{"ReceiveOrderMode", "1"}}, 1, false, false, false},
        {{{"ReceiveOrderMode", "1x"}}, 0, false, false, false},
        {{{"ReceiveOrderMode", "2"}}, 2, false, false, false},
        {{{"ReceiveOrderMode", ""}}, 0, false, false, false},
        {{{"SubscribeCMPTrade", "yes"}, {"SafeOrderMode", "Y"}, {"CustomerType", "g"}}, 0, true, true, true},
        {{{"SubscribeCMPTrade", "N"}, {"SafeOrderMode", "n"}, {"CustomerType", "Y"}}, 0, false, false, false},
    };
    Login login;
    for (const auto &c : cases) {
        // The settings are taken in by the constructor, so each row needs a list of its own.
        TTOLVOrderList list(Reader(c.settings));
        EXPECT_EQ(list.ReceiveOrderMode, c.receiveOrderMode);
        EXPECT_EQ(list.SubscribeCMPTrade, c.cmp);
        EXPECT_EQ(list.SafeOrderMode, c.safe);
        EXPECT_EQ(list.TemplateFilter, c.templates);
        EXPECT_FALSE(list.Loading);
        EXPECT_FALSE(list.Reloaded);
        EXPECT_TRUE(list.FirstData);
    }
}

TEST(StoreSettings, UserTableFromTheProfile)
{
    Login login;
    TTOLVOrderList list(Reader({}));
    for (const char *user : {"alice", "bob", "carol"})
        EXPECT_TRUE(list.isMyUser(user)) << user;
    // An empty name belongs to nobody, and the look-up is case-sensitive: "bob" is known and "Bob"
    // is not.
    EXPECT_FALSE(list.isMyUser(""));
    EXPECT_FALSE(list.isMyUser("Bob"));
}

TEST(StoreSettings, RequestOrderListAndInstanceBeforeInstallation)
{
    // Both instances are process-wide state, so this holds only while no test that ran earlier has
    // left one installed.
    EXPECT_EQ(TTOLVOrderBaseList::GetInstance(), nullptr);
    EXPECT_EQ(TTOLVReqOrderBaseList::GetInstance(), nullptr);
    // The override leaves its output argument untouched, so this list supplies no group members.
    struct Requests : TTOLVReqOrderBaseList {
        void GetTraderGroupMembers(const QString &, QString &) override {}
    } requests;
    EXPECT_FALSE(requests.IsTrader("bob"));
    // The name passed as the key is what IsTrader() looks up; the list takes the record over
    // through the unique_ptr.
    requests.Traders.Add("bob", std::make_unique<TCustomRecord>("bob"));
    EXPECT_TRUE(requests.IsTrader("bob"));
    EXPECT_FALSE(requests.IsTrader(""));
    EXPECT_FALSE(requests.InGroup("[desk]"));
}

} // namespace
