/*
 * Checks an event bus whose dispatch methods fire string-keyed channels, along with the settings
 * the bus reads and the mapping from column ids to sides. A test registers a callback under a
 * channel name and an owner pointer, calls a dispatch and looks at what arrived, so registration
 * has to come first. Delivery is expected by the time the dispatch returns, as no event loop is
 * run in between. Settings come in through a reader function handed to the bus when it is built.
 * Tests build their own buses, but the default selection a bus listens to outlives it.
 */
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "tickpanes/TSelectAttr.h"

#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

using Settings = std::map<std::pair<QString, QString>, QString>;

// The lambda holds its own copy of the map, so callers may pass a temporary. A key that is not in
// the map reads as a null QString, the same as an empty setting to a caller that only tests
// isEmpty().
TEventSettingReader ReaderOf(const Settings &settings)
{
    return [settings](const QString &section, const QString &key) {
        const auto it = settings.find({section, key});
        return it == settings.end() ? QString() : it->second;
    };
}

// Records what one channel delivered.
struct Recorder
{
    // The callback captures this, and this is also the owner key, so a recorder must stay at one
    // address while the bus can still dispatch. It never takes its registration back; the tests
    // declare the bus first and dispatch nothing once a recorder is gone.
    Recorder(TRv7EventMgr &bus, const QString &channel)
    {
        bus.RegisterChannelizedCallback(channel, [this](void *data, void *) { received.push_back(data); }, this);
    }
    std::vector<void *> received;
};

// Fires each row's dispatch once and checks all recorders after it, so both a missed channel and a
// stray delivery fail with the two channel names in the message.
TEST(EventMgrTest, EveryDispatchFiresItsChannelWithTheFirersData)
{
    using Op = std::function<void(TRv7EventMgr &, void *)>;
    // Turns a member function taking one void pointer into an Op. Dispatches with another
    // signature or a result to check do not fit and have their own lambdas in the table.
    auto plain = [](void (TRv7EventMgr::*op)(void *)) { return Op([op](TRv7EventMgr &b, void *d) { (b.*op)(d); }); };
    const std::vector<std::pair<const char *, Op>> table = {
        {"CID_ACCTINFOSTYLE", plain(&TRv7EventMgr::DispatchAcctInfoStyleUpdate)},
        {"CID_ACCTPREFERENCE", plain(&TRv7EventMgr::DispatchAcctPreferenceUpdate)},
        {"CID_EXCHANGELISTUPDATE", plain(&TRv7EventMgr::DispatchExchangeListUpdate)},
        {"CID_CLOSEEXPANDFORM", plain(&TRv7EventMgr::DispatchCloseExpandForm)},
        {"CID_CLOSEPOSMODEL", plain(&TRv7EventMgr::DispatchClosePosModelUpdate)},
        {"CID_COLORUPDATE", plain(&TRv7EventMgr::DispatchColorUpdate)},
        {"CID_APPLYACCTGROUP", plain(&TRv7EventMgr::DispatchApplyNewAcctGroup)},
        {"CID_FLASHUPDATE", plain(&TRv7EventMgr::DispatchFlashUpdate)},
        {"CID_LANGUPDATE", plain(&TRv7EventMgr::DispatchlangUpdate)},
        {"CID_FMSMANUALCXL", plain(&TRv7EventMgr::DispatchManualCxl)},
        {"CID_MESSAGEPOPUPPREF", plain(&TRv7EventMgr::DispatchMessagePopupPrefUpdate)},
        {"CID_MKTDATACOLORSTYLECHANGE", plain(&TRv7EventMgr::DispatchMktDataColorStyleUpdate)},
        {"MKTQTYGRPBTN", plain(&TRv7EventMgr::DispatchMktQtyGrpBtnUpdate)},
        {"CID_UPDATESHORTCUTKEY",
         [](TRv7EventMgr &b, void *d) { b.DispatchUpdateShortCutKey(static_cast<TDispatchItem *>(d)); }},
        {"CID_ENTRIYSYMBOLCHANGE", plain(&TRv7EventMgr::DispathEntrySymbolChange)},
        {"CID_LMEPOSPRFUPDATE", plain(&TRv7EventMgr::DispathLMEPosPrfUpdate)},
        {"CID_SIMULATIONORDER", plain(&TRv7EventMgr::DispathSimulationOrder)},
        {"CID_PLCOSTUPDATE", plain(&TRv7EventMgr::DispatchPLCostUpdate)},
        {"CID_QTYSIZEUPDATE", plain(&TRv7EventMgr::DispatchQtySizeUpdate)},
        {"CID_REPLYBROADCASTMSG", plain(&TRv7EventMgr::DispatchReplyBroadcastMsg)},
        {"CID_REVERSEOREPLACE", [](TRv7EventMgr &b, void *d) { EXPECT_TRUE(b.DispatchReverseOReplaceOrd(&b, d)); }},
        {"CID_SENDBROADCASTMSG", plain(&TRv7EventMgr::DispatchSendBroadcastMsg)},
        {"CID_SERVERSTATEHEARTBEAT", plain(&TRv7EventMgr::DispatchServerStateHeartBeatUpdate)},
        {"CID_SERVERSTATE", plain(&TRv7EventMgr::DispatchServerStateUpdate)},
        {"CID_HEARTBEATMON", plain(&TRv7EventMgr::DispatchHeartbeatUpdate)},
        {"CID_SHOWCASHCLIENTINMCW", plain(&TRv7EventMgr::DispatchShowCashClienInMCWUpdate)},
        {"CID_MMSHOWALLMCRECORD", plain(&TRv7EventMgr::DispatchShowAllMCRecordInMMUpdate)},
        {"CID_SOUNDUPDATE", plain(&TRv7EventMgr::DispatchSoundUpdate)},
        {"CID_SPECIALBROKERID", plain(&TRv7EventMgr::DispatchSpecialBrokerIDUpdate)},
        {"CID_SWITCHSERVERUPDATE", plain(&TRv7EventMgr::DispatchSwitchServerUpdate)},
        {"CID_COPYPRICEVELMORA", plain(&TRv7EventMgr::DispatchCopyPriceVelmoraUpdate)},
        {"CID_DATAPRECISION", plain(&TRv7EventMgr::DispatchDataPrecisionUpdate)},
        {"CID_OBAUTOFILTERPREF", plain(&TRv7EventMgr::DispatchOBAutoFilterUpdate)},
        {"CID_OBCHILDORDPREF", plain(&TRv7EventMgr::DispatchOBChildOrdPreUpdate)},
        {"CID_OBCOMMPREF", plain(&TRv7EventMgr::DispatchOBCommPrefUpdate)},
        {"CID_FORMSHOWN", plain(&TRv7EventMgr::DispatchOnFormShown)},
        {"CID_ORDERENTRYPREF", plain(&TRv7EventMgr::DispatchOrderEntryPrefUpdate)},
        {"CID_OTHERSETTINGUPDATE", plain(&TRv7EventMgr::DispatchOtherSettingUpdate)},
        {"CID_ADDALERTHANDLE", [](TRv7EventMgr &b, void *d) { b.DispatchAlertFormHandle(d, false); }},
        {"CID_REMOVEALERTHANDLE", [](TRv7EventMgr &b, void *d) { b.DispatchAlertFormHandle(d, true); }},
        {"CID_COPYORDER",
         [](TRv7EventMgr &b, void *d) { EXPECT_TRUE(b.DispatchCopyOrder(&b, static_cast<TtolvOrder *>(d))); }},
        {"CID_SHOWORDER",
         [](TRv7EventMgr &b, void *d) { EXPECT_TRUE(b.DispatchShowOrder(&b, static_cast<TtolvOrder *>(d))); }},
    };
    TRv7EventMgr bus;
    // Every channel has a listener, so a dispatch reaching the wrong one shows.
    std::map<QString, std::unique_ptr<Recorder>> recorders;
    // A channel may stand in the table only once: a second row would replace the map entry and
    // destroy a recorder whose callback is still registered. The recorders are held by pointer so
    // that their addresses stay fixed.
    for (const auto &[channel, op] : table)
        recorders[QString::fromLatin1(channel)] = std::make_unique<Recorder>(bus, QString::fromLatin1(channel));
    // Only the address is compared. Some rows cast it to an order or item type it does not have,
    // so those dispatches must pass the pointer on without reading through it.
    int payload = 0;
    for (const auto &[channel, op] : table) {
        op(bus, &payload);
        for (auto &[name, recorder] : recorders) {
            const bool mine = name == QString::fromLatin1(channel);
            ASSERT_EQ(recorder->received.size(), mine ? 1u : 0u) << channel << " reached " << name.toStdString();
            if (mine) {
                EXPECT_EQ(recorder->received[0], &payload) << channel;
            }
        }
        // Clearing this one recorder is enough, since the assertion above has just shown the
        // others to be empty. Without it the next row would find a leftover delivery here.
        recorders[QString::fromLatin1(channel)]->received.clear();
    }
}

// The preference view fires and the market price windows listen through the
// one constant: its text is the channel the dispatch fires.
TEST(EventMgrTest, CopyPriceChannelIsTheOneTheDispatchFires)
{
    TRv7EventMgr bus;
    Recorder listener(bus, TRv7EventMgr::CopyPriceChannel);
    // A null payload still counts as a delivery on this channel, unlike on the order channels
    // tested below.
    bus.DispatchCopyPriceVelmoraUpdate(nullptr);
    EXPECT_EQ(listener.received.size(), 1u);
    // Pins the text itself. The check above would still pass if the constant and the dispatch were
    // renamed together, while listeners that spell the channel out would go deaf.
    EXPECT_EQ(TRv7EventMgr::CopyPriceChannel, "CID_COPYPRICEVELMORA");
}

// Without an order these three dispatches return false and fire nothing. The listeners are there
// to prove the second half, which the return value alone would not show.
TEST(EventMgrTest, OrderChannelsRefuseNoOrder)
{
    TRv7EventMgr bus;
    Recorder copy(bus, QStringLiteral("CID_COPYORDER"));
    Recorder show(bus, QStringLiteral("CID_SHOWORDER"));
    Recorder reverse(bus, QStringLiteral("CID_REVERSEOREPLACE"));
    EXPECT_FALSE(bus.DispatchCopyOrder(&bus, nullptr));
    EXPECT_FALSE(bus.DispatchShowOrder(&bus, nullptr));
    EXPECT_FALSE(bus.DispatchReverseOReplaceOrd(&bus, nullptr));
    EXPECT_TRUE(copy.received.empty());
    EXPECT_TRUE(show.received.empty());
    EXPECT_TRUE(reverse.received.empty());
}

TEST(EventMgrTest, AddOrderAfterCalcResultNeedsAnAcceptedItem)
{
    TRv7EventMgr bus;
    Recorder r(bus, QStringLiteral("CID_ADDORDAFTERCALCRESULT"));
    TDispatchItem item;
    bus.DispatchAddOrderAfterCalcResult(nullptr);
    // A fresh item is expected to start with Flag false, so it is dropped just like the null
    // before it.
    bus.DispatchAddOrderAfterCalcResult(&item);
    EXPECT_TRUE(r.received.empty());
    item.Flag = true;
    bus.DispatchAddOrderAfterCalcResult(&item);
    // Compares the whole list: exactly one delivery, and it is the caller's own item by address,
    // not a copy.
    EXPECT_EQ(r.received, std::vector<void *>{&item});
}

// The kind text selects the channel, and the item delivered carries the order, its TolvOrderNo as
// Text and the last argument as Flag.
TEST(EventMgrTest, AlertOrdersByKind)
{
    TRv7EventMgr bus; // with the process's client order records
    TtolvOrder order;
    order.TolvOrderNo = QStringLiteral("ORD-17");
    const std::vector<std::pair<QString, QString>> kinds = {
        {"FixAlertOrder", "CID_FIXALERTORDER"},
        {"SalesAlertOrder", "CID_SALESALERTORDER"},
        {"AllocateAlertOrder", "CID_ALLOCATEALERTORDER"},
        {"CombineAlertOrder", "CID_COMBINEALERTORDER"},
        {"ManualTradeAlert", "CID_MANUALTRADEALERT"},
    };
    for (const auto &[kind, channel] : kinds) {
        std::vector<TDispatchItem> seen;
        // Copies the item inside the callback, so the checks below do not depend on the pointer
        // staying valid after the dispatch returns.
        bus.RegisterChannelizedCallback(channel, [&](void *d, void *) { seen.push_back(*static_cast<TDispatchItem *>(d)); },
                                        &seen);
        bus.DispatchAlertOrder(&order, kind, true);
        bus.DispatchAlertOrder(&order, kind.toLower(), true); // other letter case: nothing
        bus.DispatchAlertOrder(nullptr, kind, true);
        // Three dispatches, one delivery: the lower-case kind and the null order must both be
        // dropped.
        ASSERT_EQ(seen.size(), 1u) << kind.toStdString();
        EXPECT_EQ(seen[0].Order, &order);
        EXPECT_EQ(seen[0].Text, QStringLiteral("ORD-17"));
        EXPECT_TRUE(seen[0].Flag);
        // The bus outlives seen, which ends with this pass of the loop, so the callback that
        // refers to it has to go first. The address of seen is the owner key it was registered
        // under.
        bus.RemoveChannelizedCallback(channel, &seen);
    }
}

TEST(EventMgrTest, OrderEventHistoryCarriesOrderAndText)
{
    TRv7EventMgr bus;
    TtolvOrder order;
    std::vector<TDispatchItem> seen;
    bus.RegisterChannelizedCallback(QStringLiteral("CID_ORDEREVENTHISTORY"),
                                    [&](void *d, void *) { seen.push_back(*static_cast<TDispatchItem *>(d)); }, &seen);
    // Here Text is the caller's string, whereas the alert orders above put the order number there.
    bus.DispatchOnOrderEventHistory(&order, QStringLiteral("filled"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Order, &order);
    EXPECT_EQ(seen[0].Text, QStringLiteral("filled"));
}

// A view that closes (removes its registrations and is destroyed) from
// inside the event it is handling.
class ClosingView : public QObject
{
public:
    ClosingView(TRv7EventMgr &bus, int &calls) : m_bus(bus), m_calls(calls)
    {
        // One method serves two channels, so closing on the first event has to undo a registration
        // on a channel that is not being dispatched as well.
        bus.RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this, &ClosingView::UpdateColor);
        bus.RegisterChannelizedCallback(QStringLiteral("CID_LANGUPDATE"), this, &ClosingView::UpdateColor);
    }
    // Runs in the middle of a dispatch when UpdateColor deletes the view, so the bus must allow
    // its listener list to change while it is walking it.
    ~ClosingView() override
    {
        m_bus.RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
        m_bus.RemoveChannelizedCallback(QStringLiteral("CID_LANGUPDATE"), this);
    }
    void UpdateColor(void *, void *)
    {
        // Counts before the delete, because m_calls is gone afterwards; nothing may touch a member
        // after it. The counter belongs to the test, so it can still be read. The view has to be
        // created with new.
        ++m_calls;
        delete this;
    }

private:
    TRv7EventMgr &m_bus;
    int &m_calls;
};

// Registers three listeners on one channel with the closing view in the middle, so that both a
// skipped and a repeated neighbour would show in the counts.
TEST(EventMgrTest, ListenerClosingItselfDuringADispatch)
{
    TRv7EventMgr bus;
    std::vector<QString> order;
    bus.RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), [&](void *, void *) { order.push_back(QStringLiteral("first")); }, &order);
    int closingCalls = 0;
    // QPointer turns null when the object is destroyed, which lets the test ask about the view
    // without touching freed memory.
    QPointer<ClosingView> view = new ClosingView(bus, closingCalls);
    int last = 0;
    bus.RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), [&](void *, void *) { ++last; }, &last);

    bus.DispatchColorUpdate(nullptr);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(closingCalls, 1);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(last, 1); // the listeners after it are still called
    bus.DispatchColorUpdate(nullptr);
    // The view also listened on this channel. If that registration had survived, closingCalls
    // would rise to 2 or the call would reach a deleted object.
    bus.DispatchlangUpdate(nullptr);
    EXPECT_EQ(closingCalls, 1);
    EXPECT_EQ(last, 2);
    // Three registrations less the view's own leave two.
    EXPECT_EQ(bus.ChannelCallbackCount(QStringLiteral("CID_COLORUPDATE")), 2);
}

TEST(EventMgrTest, ViewDestroyedWithoutRemovingItselfIsNeverCalled)
{
    TRv7EventMgr bus;
    int calls = 0;
    auto *view = new QObject;
    // The view is passed twice: first as the owner key, then as the QObject whose lifetime limits
    // the callback. No RemoveChannelizedCallback follows, so the destruction alone has to stop the
    // calls.
    bus.RegisterChannelizedCallback(QStringLiteral("CID_SOUNDUPDATE"), [&](void *, void *) { ++calls; }, view, view);
    delete view;
    bus.DispatchSoundUpdate(nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(EventMgrTest, CopyPriceStyleFromThePreference)
{
    // The first character decides, in either letter case: "lot" gives the same as "L", "sum" the
    // same as "S". Text is not trimmed, so " S" starts with a space and counts as not set, as do
    // an empty text and "D".
    const std::vector<std::pair<QString, int>> cases = {
        {"", TRv7EventMgr::cpsNotSet}, {"D", TRv7EventMgr::cpsNotSet}, {"L", TRv7EventMgr::cpsLot},
        {"lot", TRv7EventMgr::cpsLot}, {"N", TRv7EventMgr::cpsNone},   {"n", TRv7EventMgr::cpsNone},
        {"S", TRv7EventMgr::cpsSum},   {"sum", TRv7EventMgr::cpsSum},  {" S", TRv7EventMgr::cpsNotSet},
    };
    for (const auto &[text, style] : cases) {
        TRv7EventMgr bus(ReaderOf({{{"Preference", "CopyPriceStyle"}, text}}));
        EXPECT_EQ(bus.CopyPriceStyle(), style) << text.toStdString();
    }
    // Reread when the preference view has saved.
    QString stored = QStringLiteral("N");
    // Captures stored by reference, unlike ReaderOf, so that a later change to it is seen on the
    // next read. stored is declared first and so outlives the bus.
    TRv7EventMgr bus([&](const QString &, const QString &key) { return key == "CopyPriceStyle" ? stored : QString(); });
    EXPECT_EQ(bus.CopyPriceStyle(), TRv7EventMgr::cpsNone);
    stored = QStringLiteral("S");
    bus.HandleCopyPriceStyleUpdate(nullptr);
    EXPECT_EQ(bus.CopyPriceStyle(), TRv7EventMgr::cpsSum);
}

// Each list has one market that is always in it. The configured "SZSE,SSE" lacks SEHK, which is
// added at the end; "hkfe,SGX" already has its market, as letter case is ignored, so nothing is
// added and the configured spelling stays.
TEST(EventMgrTest, MarketListsKeepTheirDefaultMarkets)
{
    TRv7EventMgr plain;
    EXPECT_EQ(plain.MarketsBySpread(), QStringList{"SEHK"});
    EXPECT_EQ(plain.MarketsByField(), QStringList{"HKFE"});

    TRv7EventMgr configured(ReaderOf({{{"CLIENT APP", "MktListForPriceBySpread"}, "SZSE,SSE"},
                                      {{"CLIENT APP", "MktListForPriceByField"}, "hkfe,SGX"}}));
    EXPECT_EQ(configured.MarketsBySpread(), (QStringList{"SZSE", "SSE", "SEHK"}));
    EXPECT_EQ(configured.MarketsByField(), (QStringList{"hkfe", "SGX"}));
}

TEST(EventMgrTest, BusListensToPriceClicksWhileItLives)
{
    // Compares with the count found at the start rather than with zero, since the selection is
    // shared and may already have listeners.
    const int before = defaultSelection().getCount();
    {
        TRv7EventMgr bus;
        EXPECT_EQ(defaultSelection().getCount(), before + 1);
    }
    EXPECT_EQ(defaultSelection().getCount(), before);
}

// Each row is an inclusive range of column ids with the side expected for all of them. The rows of
// -1 cover ids that belong to neither side, among them the gaps between neighbouring ranges: 60
// lies between 51 to 59 and 61 to 69, and 85 to 90 between 81 to 84 and 91 to 94.
TEST(EventMgrTest, SideFromTheClickedColumn)
{
    struct Case {
        int from;
        int to;
        int side;
    } const cases[] = {
        {1, 1, 1},       {16, 16, 1},     {51, 59, 1},     {81, 84, 1},     {3136, 3140, 1}, {3155, 3159, 1},
        {3180, 3184, 1}, {2, 2, 0},       {19, 19, 0},     {61, 69, 0},     {91, 94, 0},     {3146, 3150, 0},
        {3165, 3169, 0}, {3190, 3194, 0}, {0, 0, -1},      {3, 3, -1},      {60, 60, -1},    {1001, 1001, -1},
        {85, 90, -1},    {3141, 3145, -1}, {3185, 3189, -1},
    };
    for (const Case &c : cases)
        for (int id = c.from; id <= c.to; ++id)
            EXPECT_EQ(getOrderType(id), c.side) << id;
}

} // namespace
