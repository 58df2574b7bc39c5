/*
 * Simulates clicks on the fields of a quote and checks the client order that each click puts on
 * the event bus. The fixture loads one ladder of price steps from a fake price server and fills
 * one SEHK item, and both must be there before a click can be priced. Click then builds a bus with
 * a chosen CopyPriceStyle, listens on the copy and show channels, and sends the click through the
 * default selection. The order records in between keep the prepared fields and count orders made
 * and freed, so tests see both the content and the lifetime of an order.
 */
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Bus/TtolvOrderEventRecords.h"
#include "tests/support/PriceFeed.h"
#include "tickpanes/TSelectAttr.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The client order records, counting what they make and free and keeping
// what each click prepared beside the order it made.
class CountingRecords : public TEventOrderRecords
{
public:
    TtolvOrder *NewCopyOrder(const TCopyPriceOrder &fields) override
    {
        ++made;
        TtolvOrder *order = real.NewCopyOrder(fields);
        // Filed under the order's address, so that a listener, which gets only the order, can look
        // up the fields behind it.
        prepared[order] = fields;
        return order;
    }
    void FreeOrder(TtolvOrder *order) override
    {
        ++freed;
        // The entry goes before the order is freed, because a later order may get the same
        // address.
        prepared.erase(order);
        real.FreeOrder(order);
    }
    QString OrderNumber(const TtolvOrder *order) const override { return real.OrderNumber(order); }

    TtolvOrderEventRecords real;
    std::map<const TtolvOrder *, TCopyPriceOrder> prepared;
    int made = 0;
    int freed = 0;
};

// The client order carries what the click prepared.
void ExpectCarries(const TtolvOrder &order, const TCopyPriceOrder &fields)
{
    EXPECT_EQ(order.Symbol, fields.Symbol);
    EXPECT_EQ(order.Exch, fields.Exch);
    EXPECT_EQ(order.Side, fields.Side);
    // An unset price arrives as 0, so the order alone cannot tell unset from zero. HasPrice in the
    // prepared fields can, which is why the tests compare those.
    EXPECT_NEAR(double(order.Price), fields.HasPrice ? fields.Price : 0.0, 1e-9);
    EXPECT_EQ(order.Quantity, fields.HasQty ? fields.Qty : 0);
}

struct Fired
{
    QString channel;
    // A copy, because the order and its entry in the records are gone once the click has been
    // handled.
    TCopyPriceOrder fields;
};

// A bus with a copy-price style, fed ladders by a fake price server.
class CopyPriceTest : public testsupport::PriceFeed
{
public:
    void SetUp() override
    {
        PriceFeed::SetUp();
        // The ladder of the SEHK items: 0.02 up to 10, 0.05 up to 20.
        ASSERT_EQ(spreads.GetSpreadTable(QStringLiteral("SP1")), nullptr);
        // The lookup above found nothing but asked the server for the ladder. The image sent next
        // is the answer, after which the same lookup succeeds.
        ASSERT_TRUE(Opened(QStringLiteral("SP1")));
        Send(QStringLiteral("SP1"), "image|SP1|73|10,0.02,20,0.05,100,0.1|", 73, QStringLiteral("10,0.02,20,0.05,100,0.1"));
        ASSERT_NE(spreads.GetSpreadTable(QStringLiteral("SP1")), nullptr);

        sehk.SetKey(QStringLiteral("00005"));
        // Pairs of field id and text. As the tables below use them, 1 and 2 are bid and ask, 16
        // and 19 their quantities, 51 to 54 and 61 to 64 the deeper quantities, 24 the lot, 73 the
        // ladder's name and 20 the market.
        const std::vector<std::pair<int, const char *>> values = {
            {20, "SEHK"}, {73, "SP1"},   {1, "10.00"},   {2, "10.05"},  {16, "1000"}, {19, "2000"},
            {24, "400"},  {51, "100"},   {52, "200"},    {53, "300"},   {54, "400"},  {61, "110"},
            {62, "120"},  {63, "130"},   {64, "140"},    {3155, "10"},  {3156, "20"}, {3165, "5"},
            {3166, "6"},  {81, "9.98"},  {82, "9.96"},   {91, "10.10"}, {3, "10.02"}, {1001, "abc"},
        };
        for (const auto &[id, text] : values)
            sehk.setValue(id, QString::fromLatin1(text));
    }

    // Clicks through the price-click dispatcher with the given style and
    // returns what the bus fired.
    std::vector<Fired> Click(TsubItem &item, int attr, bool show, const QString &style)
    {
        // A new bus for each click, so that every style starts fresh. The lambda answers only for
        // CopyPriceStyle in Preference and gives an empty text for any other setting.
        TRv7EventMgr bus([style](const QString &section, const QString &key) {
            return section == "Preference" && key == "CopyPriceStyle" ? style : QString();
        });
        bus.SetSpreadCollection(&spreads);
        bus.SetOrderRecordsOf(&records);
        std::vector<Fired> fired;
        for (const char *channel : {"CID_COPYORDER", "CID_SHOWORDER"}) {
            const QString name = QString::fromLatin1(channel);
            bus.RegisterChannelizedCallback(
                name,
                [this, &fired, name](void *d, void *) {
                    const auto *order = static_cast<const TtolvOrder *>(d);
                    // at throws for an order that did not come from these records, so a bus that
                    // made its orders elsewhere would fail the test.
                    const TCopyPriceOrder &fields = records.prepared.at(order);
                    ExpectCarries(*order, fields);
                    fired.push_back({name, fields});
                },
                &fired);
        }
        // The click goes to the default selection and not to the bus, so the link between the two
        // is tested as well.
        defaultSelection().DispatchSelect(&item, attr, show);
        return fired;
    }

    std::optional<TCopyPriceOrder> ClickOne(TsubItem &item, int attr, const QString &style, bool show = false)
    {
        const std::vector<Fired> fired = Click(item, attr, show, style);
        EXPECT_EQ(fired.size(), 1u);
        // An ASSERT cannot be used in a function that returns a value, so a wrong count ends here
        // with an empty result, which the callers check.
        if (fired.size() != 1)
            return std::nullopt;
        EXPECT_EQ(fired[0].channel, show ? QStringLiteral("CID_SHOWORDER") : QStringLiteral("CID_COPYORDER"));
        return fired[0].fields;
    }

    TSpreadCollection spreads;
    CountingRecords records;
    TsubItem sehk;
};

// A price of -1 means none is set; a quantity of -1 means none is set.
struct Expect
{
    int attr;
    double price;
    int qtyNotSet; // CopyPriceStyle empty or "D"
    int qtyLot;    // "L"
    int qtyNone;   // "N"
    int qtySum;    // "S"
};

void Check(const std::optional<TCopyPriceOrder> &order, const Expect &e, int qty, const char *style)
{
    ASSERT_TRUE(order.has_value()) << e.attr << " " << style;
    if (e.price < 0) {
        EXPECT_FALSE(order->HasPrice) << e.attr << " " << style;
    } else {
        EXPECT_TRUE(order->HasPrice) << e.attr << " " << style;
        EXPECT_NEAR(order->Price, e.price, 1e-9) << e.attr << " " << style;
    }
    // Unset and zero differ here: -1 demands that no quantity is set, 0 that a quantity of zero
    // is.
    if (qty < 0) {
        EXPECT_FALSE(order->HasQty) << e.attr << " " << style;
    } else {
        EXPECT_TRUE(order->HasQty) << e.attr << " " << style;
        EXPECT_EQ(order->Qty, qty) << e.attr << " " << style;
    }
}

void CheckStyles(CopyPriceTest &t, TsubItem &item, const std::vector<Expect> &table,
                 std::optional<TCopyPriceOrder> (CopyPriceTest::*click)(TsubItem &, int, const QString &, bool))
{
    for (const Expect &e : table) {
        // A pointer to a member function carries no default arguments, so show has to be passed as
        // false here.
        Check((t.*click)(item, e.attr, QString(), false), e, e.qtyNotSet, "not set");
        Check((t.*click)(item, e.attr, QStringLiteral("L"), false), e, e.qtyLot, "L");
        Check((t.*click)(item, e.attr, QStringLiteral("N"), false), e, e.qtyNone, "N");
        Check((t.*click)(item, e.attr, QStringLiteral("S"), false), e, e.qtySum, "S");
    }
}

TEST_F(CopyPriceTest, SehkStepsTheSpreadTable)
{
    // Worked example for field 54 under S: the price is the bid 10.00 less four ticks of 0.02, so
    // 9.92, and the quantity is 1000 + 100 + 200 + 300 + 400 = 2000. Fields 3137 and 3156 give
    // equal results because both stand for the sixth level down, as 3147 and 3166 do for the sixth
    // level up.
    const std::vector<Expect> table = {
        // attr  price  notSet  L    N    S
        {52, 9.96, -1, 400, -1, 1300},     // bid 10.00 two ticks of 0.02 down
        {51, 9.98, -1, 400, -1, 1100},
        {54, 9.92, -1, 400, -1, 2000},
        {62, 10.15, -1, 400, -1, 2230},    // ask 10.05 two ticks of 0.05 up
        {57, 9.96, -1, 400, -1, 1300},     // 56-59: bid down (id - 55)
        {67, 10.15, -1, 400, -1, 2230},
        {3137, 9.88, -1, 400, -1, 2030},   // bid down 6; depth 16 + 51..54 + 3155..3156
        {3166, 10.35, -1, 400, -1, 2511},  // ask up 6; depth 19 + 61..64 + 3165..3166
        {3156, 9.88, -1, 400, -1, 2030},
        {3147, 10.35, -1, 400, -1, 2511},
        {16, 10.00, 1000, 400, 0, 1000},   // best levels: the quantity always
        {19, 10.05, 2000, 400, 0, 2000},
        {55, 10.00, -1, 400, -1, 1000},
        {65, 10.05, -1, 400, -1, 2000},
        {1, 10.00, -1, 400, -1, -1},       // a clicked price: the lot only for L
        {3, 10.02, -1, 400, -1, -1},
        {82, 9.96, -1, 400, -1, -1},
        {1001, -1, -1, 400, -1, -1},       // not a number: no price
        {60, -1, -1, -1, -1, -1},          // no column of the table
        {99, -1, -1, -1, -1, -1},
    };
    CheckStyles(*this, sehk, table, &CopyPriceTest::ClickOne);
}

TEST_F(CopyPriceTest, HkfeReadsTheDepthField)
{
    TsubItem hkfe;
    // For this market a deeper price is read from another field of the item and not stepped along
    // the ladder. SP1 is still named, but its steps end at 100, far below these prices.
    hkfe.SetKey(QStringLiteral("HSIZ6"));
    const std::vector<std::pair<int, const char *>> values = {
        {20, "HKFE"}, {73, "SP1"}, {1, "25000"}, {2, "25002"}, {16, "5"}, {19, "6"}, {24, "1"},
        {51, "7"},    {52, "8"},   {61, "9"},    {81, "24999"}, {82, "24998"}, {92, "25004"},
        {57, "24997"}, {3181, "24990"},
    };
    for (const auto &[id, text] : values)
        hkfe.setValue(id, QString::fromLatin1(text));
    // Quantities are added as for SEHK, with a missing field counting as 0: field 52 gives 5 + 7 +
    // 8 = 20, and field 62 gives 6 + 9 + 0 = 15.
    const std::vector<Expect> table = {
        // attr  price   notSet  L  N   S
        {52, 24998, -1, 1, -1, 20},   // field 52 + 30
        {62, 25004, -1, 1, -1, 15},   // field 62 + 30; depth 19 + 61 + 62 (62 missing)
        {57, 24997, -1, 1, -1, 20},   // the clicked value
        {3156, 24990, -1, 1, -1, 20}, // field 3156 + 25
        {53, -1, -1, 1, -1, 20},      // field 83 is empty: no price
        {16, 25000, 5, 1, 0, 5},
    };
    CheckStyles(*this, hkfe, table, &CopyPriceTest::ClickOne);
}

TEST_F(CopyPriceTest, SideOnlyForShowRequests)
{
    std::optional<TCopyPriceOrder> copy = ClickOne(sehk, 52, QString(), false);
    ASSERT_TRUE(copy);
    // A copy leaves the side open as -1. A show request sets it from the clicked field: 1 for the
    // bid level 52 and 0 for the ask level 62.
    EXPECT_EQ(copy->Side, -1);
    EXPECT_EQ(copy->Symbol, QStringLiteral("00005"));
    EXPECT_EQ(copy->Exch, QStringLiteral("SEHK"));
    std::optional<TCopyPriceOrder> show = ClickOne(sehk, 52, QString(), true);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->Side, 1);
    show = ClickOne(sehk, 62, QString(), true);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->Side, 0);
    // The click also updates the global selection, whose value 0 is then the symbol clicked.
    EXPECT_EQ(TGlobalSelection::GetInstance()->getValue(0), QStringLiteral("00005"));
    EXPECT_EQ(records.made, records.freed);
}

TEST_F(CopyPriceTest, MalformedDepthIsZeroNotGarbage)
{
    sehk.setValue(16, QStringLiteral("12x"));
    sehk.setValue(52, QStringLiteral("lots"));
    std::optional<TCopyPriceOrder> order = ClickOne(sehk, 53, QStringLiteral("S"));
    ASSERT_TRUE(order);
    // "12x" and "lots" count as 0 and not as their leading digits, so the sum 0 + 100 + 0 + 300 is
    // 400.
    EXPECT_EQ(order->Qty, 100 + 300);
    order = ClickOne(sehk, 16, QString());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Qty, 0);
    sehk.setValue(24, QStringLiteral("1.5"));
    order = ClickOne(sehk, 1, QStringLiteral("L"));
    ASSERT_TRUE(order);
    // The lot "1.5" is not a whole number, so it gives 0 and is not cut down to 1.
    EXPECT_EQ(order->Qty, 0);
}

TEST_F(CopyPriceTest, DepthSumsStayWithinAQuantity)
{
    sehk.setValue(16, QStringLiteral("2147483647"));
    std::optional<TCopyPriceOrder> order = ClickOne(sehk, 54, QStringLiteral("S"));
    ASSERT_TRUE(order);
    // Adding 100 + 200 + 300 + 400 to the largest int would overflow, so the sum stops at that
    // value.
    EXPECT_EQ(order->Qty, 2147483647);
}

TEST_F(CopyPriceTest, MissingLadderOrOtherMarketLeavesThePriceUnset)
{
    TsubItem item;
    item.SetKey(QStringLiteral("00700"));
    item.setValue(20, QStringLiteral("SEHK"));
    item.setValue(73, QStringLiteral("SP-MISSING"));
    item.setValue(1, QStringLiteral("300"));
    // For HKFE a click on 52 would take its price from this field. For SEHK it must not stand in
    // for the missing ladder.
    item.setValue(82, QStringLiteral("299"));
    std::optional<TCopyPriceOrder> order = ClickOne(item, 52, QString());
    ASSERT_TRUE(order); // still fired
    EXPECT_FALSE(order->HasPrice);
    EXPECT_TRUE(Opened(QStringLiteral("SP-MISSING"))); // and the ladder is asked for

    item.setValue(20, QStringLiteral("NYSE"));
    order = ClickOne(item, 52, QString());
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->HasPrice);
    order = ClickOne(item, 1, QString());
    ASSERT_TRUE(order);
    // The price field itself needs neither ladder nor market rule, so its 300 is taken as it is.
    EXPECT_DOUBLE_EQ(order->Price, 300);
}

TEST_F(CopyPriceTest, SteppedPriceNeverReachesZero)
{
    // Four ticks of 0.02 below 0.04 would be -0.04. The stepping stops at 0.02, one tick above
    // zero.
    sehk.setValue(1, QStringLiteral("0.04"));
    std::optional<TCopyPriceOrder> order = ClickOne(sehk, 54, QString());
    ASSERT_TRUE(order);
    EXPECT_NEAR(order->Price, 0.02, 1e-9);
}

TEST_F(CopyPriceTest, ClickWithoutSymbolDoesNothing)
{
    TsubItem item;
    item.setValue(1, QStringLiteral("10"));
    EXPECT_TRUE(Click(item, 1, false, QString()).empty());
    TRv7EventMgr bus;
    bus.SetOrderRecordsOf(&records);
    // The handler is also called directly with no item at all, which must make no order either.
    bus.HandleLibCopyPrice(nullptr, 1, false);
    EXPECT_EQ(records.made, 0);
}

TEST_F(CopyPriceTest, ListenerClosingItselfDuringACopy)
{
    TRv7EventMgr bus;
    bus.SetSpreadCollection(&spreads);
    bus.SetOrderRecordsOf(&records);
    int entry = 0;
    int other = 0;
    bus.RegisterChannelizedCallback(
        QStringLiteral("CID_COPYORDER"),
        [&](void *, void *) {
            ++entry;
            // Removes the listener while the bus is still calling it. The second listener must
            // nevertheless be reached in this same click and in the next.
            bus.RemoveChannelizedCallback(QStringLiteral("CID_COPYORDER"), &entry); // the entry window closes
        },
        &entry);
    bus.RegisterChannelizedCallback(QStringLiteral("CID_COPYORDER"), [&](void *, void *) { ++other; }, &other);
    defaultSelection().DispatchSelect(&sehk, 1, false);
    defaultSelection().DispatchSelect(&sehk, 2, false);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(other, 2);
    // One order is made per click, not per listener: three calls in all, but two orders made and
    // freed.
    EXPECT_EQ(records.made, 2);
    EXPECT_EQ(records.freed, 2);
}

TEST_F(CopyPriceTest, ByDefaultAClickFiresAClientOrder)
{
    // No records are set on this bus, so it uses those installed for all buses.
    TRv7EventMgr bus;
    bus.SetSpreadCollection(&spreads);
    std::vector<TCopyPriceOrder> seen; // what the fired client orders carried
    bus.RegisterChannelizedCallback(
        QStringLiteral("CID_SHOWORDER"),
        [&](void *d, void *) {
            const auto *order = static_cast<const TtolvOrder *>(d);
            // The fields are copied out because the order does not outlive the callback. HasPrice
            // and HasQty stay unset, as the order does not carry them.
            TCopyPriceOrder carried;
            carried.Symbol = order->Symbol;
            carried.Exch = order->Exch;
            carried.Side = order->Side;
            carried.Price = double(order->Price);
            carried.Qty = order->Quantity;
            seen.push_back(carried);
        },
        &seen);
    defaultSelection().DispatchSelect(&sehk, 52, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Symbol, QStringLiteral("00005"));
    EXPECT_EQ(seen[0].Exch, QStringLiteral("SEHK"));
    EXPECT_EQ(seen[0].Side, 1);
    EXPECT_NEAR(seen[0].Price, 9.96, 1e-9);
    EXPECT_EQ(seen[0].Qty, 0) << "no quantity for a deeper level by default";

    // With none installed a click fires nothing.
    TRv7EventMgr::SetOrderRecords(nullptr);
    defaultSelection().DispatchSelect(&sehk, 52, true);
    EXPECT_EQ(seen.size(), 1u);
    // These records are shared by all buses, so they have to be put back for other tests. The
    // click after it shows that this bus uses them at once.
    TRv7EventMgr::SetOrderRecords(std::make_unique<TtolvOrderEventRecords>());
    defaultSelection().DispatchSelect(&sehk, 52, true);
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
