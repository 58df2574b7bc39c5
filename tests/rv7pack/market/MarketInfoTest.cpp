// The per-market order-feature tables: which class an order gets, the
// features as named properties, order bits to fields and back, entitlements
// and copies.
#include "Source/Core/Records/TtolvOrder.h"
#include "rv7pack/DefaultInfo.h"
#include "rv7pack/HKFEinfo.h"
#include "rv7pack/SEHKOddLotTradeInfo.h"
#include "rv7pack/SEHKinfo.h"
#include "rv7pack/TEntitlement.h"
#include "rv7pack/TmarketInfo.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace rv7pack;

namespace {

// The tests hand the raw pointer to info objects that read and write this order in place, so the
// order is declared first and outlives them.
std::unique_ptr<TtolvOrder> Order(const QString &exchange, qint32 flags = 0)
{
    auto order = std::make_unique<TtolvOrder>();
    order->Exch = exchange;
    order->OrderFlags = flags;
    return order;
}

// metaObject() is virtual, so a base class pointer still yields the name of the object's real
// class, namespace included.
std::string ClassOf(const QObject &o)
{
    return o.metaObject()->className();
}

// Sets the global switch for one scope and turns it off even when a failed ASSERT leaves the test
// early. The destructor puts back false, not the earlier value, so scopes must not be nested.
struct GlobalMarketScope {
    explicit GlobalMarketScope(bool on) { GobalMarket = on; }
    ~GlobalMarketScope() { GobalMarket = false; }
};

// The properties a class adds, as "name" for read-only and "name=" for
// writable ones.
std::set<std::string> Properties(const QObject &o)
{
    std::set<std::string> out;
    const QMetaObject *meta = o.metaObject();
    // Property indexes run from the base class down, so starting at QObject's own count skips
    // objectName but keeps whatever lies between QObject and the object's class.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        out.insert(std::string(p.name()) + (p.isWritable() ? "=" : ""));
    }
    return out;
}

} // namespace

TEST(MarketInfoFactory, ExchangeFlagsAndGlobalSwitchPickTheClass)
{
    // Names match by exact case. The odd-lot class needs "SEHK", the 0x20000 bit and the
    // order-type code 3 together: 0x20003 qualifies, also with 0x80 added, while 0x20002, 0x20001
    // and plain 0x3 give SEHKinfo. The global switch only changes what an unmatched name gets:
    // SEHKinfo instead of DefaultInfo, even for flags 0x20003, while "HKFE" keeps its own class.
    struct Case {
        const char *exchange;
        qint32 flags;
        bool global;
        const char *expected;
    } cases[] = {
        {"SEHK", 0, false, "rv7pack::SEHKinfo"},
        {"SEHK", 0x20003, false, "rv7pack::SEHKOddLotTradeInfo"},
        {"SEHK", 0x20003 | 0x80, false, "rv7pack::SEHKOddLotTradeInfo"},
        {"SEHK", 0x20002, false, "rv7pack::SEHKinfo"},
        {"SEHK", 0x20001, false, "rv7pack::SEHKinfo"},
        {"SEHK", 0x3, false, "rv7pack::SEHKinfo"},
        {"HKFE", 0x20003, false, "rv7pack::HKFEinfo"},
        {"HKFE", 0, true, "rv7pack::HKFEinfo"},
        {"sehk", 0, false, "rv7pack::DefaultInfo"},
        {"sehk", 0x20003, true, "rv7pack::SEHKinfo"},
        {"hkfe", 0, false, "rv7pack::DefaultInfo"},
        {"", 0, false, "rv7pack::DefaultInfo"},
        {"", 0, true, "rv7pack::SEHKinfo"},
        {"SHFE", 0, false, "rv7pack::DefaultInfo"},
    };
    for (const Case &c : cases) {
        // Made anew in each round, so one case's switch setting never reaches the next.
        GlobalMarketScope global(c.global);
        auto order = Order(c.exchange, c.flags);
        const auto info = MarketInfoFactory(order.get());
        ASSERT_TRUE(info);
        EXPECT_EQ(ClassOf(*info), c.expected) << c.exchange << " " << c.flags << " " << c.global;
        EXPECT_EQ(info->Order(), order.get());
    }
    EXPECT_FALSE(GobalMarket) << "nothing in the package sets it";
}

// Code 3 also has the lowest bit set, which alone is the market-order code 1. The code must
// therefore be compared as a whole: testing single bits would report a market order here too.
TEST(MarketInfoFactory, OddLotCodeWithoutTheTradeBitIsAnSehkOddLot)
{
    auto order = Order("SEHK", 0x3);
    const auto info = MarketInfoFactory(order.get());
    EXPECT_TRUE(info->property("ROddlot").toBool());
    EXPECT_FALSE(info->property("RMarketorder").toBool());
}

// A form lists the features by name: every "W" property is writable, every
// "R" one a read-only view, except the stop-limit view of HKFE and the
// default table, which may be written as well.
TEST(MarketInfo, FeaturesArePropertiesByName)
{
    // One order serves all four objects because they are built directly, not by the factory: the
    // property list depends on the class, not on the order's exchange.
    auto order = Order("SEHK");
    const SEHKinfo sehk(order.get());
    // Whole sets are compared, so a property that is added, dropped, renamed or changes between
    // read-only and writable fails here until the list is updated.
    EXPECT_EQ(Properties(sehk),
              (std::set<std::string>{"WStop_Price=", "RStop_Price", "WSTOP_LIMIT=", "WManual=", "WOddlot=",
                                     "WShort_Sell=", "WFOK=", "WFAK=", "WAO=", "WEnhancedOrder=", "WGoodtillWeek=",
                                     "WMarketorder=", "RManual", "ROddlot", "RShort_Sell", "RFOK", "RFAK", "RAO",
                                     "REnhancedOrder", "RGoodtillWeek", "RMarketorder"}));
    const HKFEinfo hkfe(order.get());
    EXPECT_EQ(Properties(hkfe),
              (std::set<std::string>{"WStop_Price=", "RStop_Price", "WOpen_Close=", "ROpen_Close",
                                     "WPrincipal_Type=", "RPrincipal_Type", "WManual=", "WAO=", "WFOK=", "WFAK=",
                                     "WSTOP_LIMIT=", "RManual", "RAO", "RFOK", "RFAK", "RSTOP_LIMIT="}));
    const DefaultInfo def(order.get());
    EXPECT_EQ(Properties(def), (std::set<std::string>{"WStop_Price=", "WManual=", "WFOK=", "WFAK=", "WSTOP_LIMIT=",
                                                      "RFOK", "RFAK", "RSTOP_LIMIT="}));
    const SEHKOddLotTradeInfo oddLot(order.get());
    EXPECT_EQ(Properties(oddLot), (std::set<std::string>{"RRefNum", "RBroker", "WRefNum=", "WBroker="}));
}

// Each feature bit of the order turns on its field (read through both
// names); the field put back adds the same bit.
TEST(MarketInfo, FeatureBitsAndFieldsBothWays)
{
    // Only features with a bit of their own are listed. Market order and odd lot share the
    // order-type code and have their own test.
    struct Case {
        const char *exchange;
        const char *feature; // without the W/R prefix
        qint32 bit;
    } cases[] = {
        {"SEHK", "Manual", 0x20},           {"SEHK", "FAK", 0x80},   {"SEHK", "FOK", 0x100},
        {"SEHK", "AO", 0x200},              {"SEHK", "EnhancedOrder", 0x400},
        {"SEHK", "GoodtillWeek", 0x100000}, {"HKFE", "Manual", 0x20}, {"HKFE", "FAK", 0x80},
        {"HKFE", "FOK", 0x100},             {"HKFE", "AO", 0x200},    {"SHFE", "FAK", 0x80},
        {"SHFE", "FOK", 0x100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.exchange) + " " + c.feature);
        const QByteArray w = QByteArray("W") + c.feature;
        const QByteArray r = QByteArray("R") + c.feature;
        // The flags are set before the info object is made, since it takes its fields from the
        // order at construction.
        auto in = Order(c.exchange, c.bit);
        const auto read = MarketInfoFactory(in.get());
        EXPECT_TRUE(read->property(w).toBool());
        EXPECT_TRUE(read->property(r).toBool());
        auto none = Order(c.exchange);
        const auto off = MarketInfoFactory(none.get());
        // An unknown property also reads as false, so this check proves something only together
        // with the true reading of the same name above.
        EXPECT_FALSE(off->property(r).toBool());

        // 0x4000 is used by none of the cases, so it must survive the write: for FAK the result is
        // 0x4000 | 0x80 = 0x4080.
        auto out = Order(c.exchange, 0x4000);
        const auto write = MarketInfoFactory(out.get());
        // setProperty returns false for a name the class does not declare and stores a dynamic
        // property instead, so without this assert a misspelled name could seem to work.
        ASSERT_TRUE(write->setProperty(w, true));
        EXPECT_TRUE(write->property(r).toBool());
        // Setting a feature property changes only the info object's field; the order gets the bit
        // here.
        write->syncOut();
        EXPECT_EQ(out->OrderFlags, 0x4000 | c.bit);
    }
    // Stop limit: a writable field everywhere, read back as RSTOP_LIMIT where
    // the class has that name.
    for (const char *exchange : {"SEHK", "HKFE", "SHFE"}) {
        auto in = Order(exchange, 0x800);
        // The temporary info object lives to the end of the full expression, and property()
        // returns its value by copy, so nothing dangles.
        EXPECT_TRUE(MarketInfoFactory(in.get())->property("WSTOP_LIMIT").toBool()) << exchange;
        auto out = Order(exchange);
        const auto write = MarketInfoFactory(out.get());
        write->setProperty("WSTOP_LIMIT", true);
        write->syncOut();
        EXPECT_EQ(out->OrderFlags, 0x800) << exchange;
    }
    auto hkfe = Order("HKFE", 0x800);
    EXPECT_TRUE(MarketInfoFactory(hkfe.get())->property("RSTOP_LIMIT").toBool());
}

TEST(MarketInfo, SyncOutOnlyAddsBits)
{
    // The constructor reads Manual and GoodtillWeek as on. The flags are then replaced by 0x80,
    // whose FAK field stays off because it is not read again. The unchanged 0x80 at the end shows
    // that syncOut works on the order's current flags, neither restoring the old ones nor clearing
    // bits for fields that are off.
    auto order = Order("SEHK", 0x20 | 0x100000);
    SEHKinfo info(order.get());
    order->OrderFlags = 0x80; // the order changed since
    info.Manual = false;
    info.GoodtillWeek = false;
    info.syncOut();
    EXPECT_EQ(order->OrderFlags, 0x80) << "a field turned off clears nothing";

    for (const char *exchange : {"SEHK", "HKFE", "SHFE"}) {
        auto empty = Order(exchange);
        // With side 0 a short sell would be written as type 3, so a type still 0 after syncOut
        // shows that the field was off.
        empty->Side = 0;
        const auto blank = MarketInfoFactory(empty.get());
        // Code 2 is neither market order nor odd lot, so it shows that the order-type code is kept
        // as well when both fields are off.
        empty->OrderFlags = 0x2;
        blank->syncOut();
        EXPECT_EQ(empty->OrderFlags, 0x2) << exchange << ": every field off leaves the order as it is";
        EXPECT_EQ(empty->ShortSellType, 0) << exchange;
    }
}

// The low five bits are one order-type code: market order and odd lot set
// it instead of adding bits to whatever code was there.
TEST(MarketInfo, MarketOrderAndOddLotSetTheOrderTypeCode)
{
    // The code is replaced, the bits above it are kept: 0x1F | 0x20 with market order becomes 0x20
    // | 0x1 = 0x21, and 0x806 with odd lot becomes 0x803. With both fields on, odd lot wins and
    // gives 3; with both off, 0x5 stays.
    struct Case {
        qint32 flags;
        bool market;
        bool oddLot;
        qint32 expected;
    } cases[] = {
        {0x0, true, false, 0x1},        {0x0, false, true, 0x3},   {0x2, true, false, 0x1},
        {0x2, false, true, 0x3},        {0x4, true, false, 0x1},   {0x1F | 0x20, true, false, 0x21},
        {0x800 | 0x6, false, true, 0x803}, {0x0, true, true, 0x3}, {0x5, false, false, 0x5},
    };
    for (const Case &c : cases) {
        auto order = Order("SEHK");
        SEHKinfo info(order.get());
        // Set after construction so that the other fields stay off. Otherwise 0x20 would turn
        // Manual on, and syncOut would add the bit itself, hiding whether it had been kept.
        order->OrderFlags = c.flags;
        info.Marketorder = c.market;
        info.Oddlot = c.oddLot;
        info.syncOut();
        EXPECT_EQ(order->OrderFlags, c.expected) << std::hex << c.flags << " " << c.market << c.oddLot;
    }
}

TEST(MarketInfo, ShortSellTypeBySide)
{
    // Side 0 writes type 3 and side 1 writes type 1; for side -1 the type stays as it was.
    struct Case {
        qint32 side;
        qint32 expected;
    } cases[] = {{0, 3}, {1, 1}, {-1, 7}};
    for (const Case &c : cases) {
        auto order = Order("SEHK");
        order->Side = c.side;
        // 7 is neither of the values syncOut writes, so it can be left at the end only if the type
        // was not touched.
        order->ShortSellType = 7;
        SEHKinfo info(order.get());
        EXPECT_TRUE(info.property("RShort_Sell").toBool()) << "read from a short-sell type that is not 0";
        info.syncOut();
        EXPECT_EQ(order->ShortSellType, c.expected) << c.side;
    }
    // The other direction: the field starts off because the type is 0, and setting it by name
    // makes syncOut write type 1 for side 1.
    auto plain = Order("SEHK");
    plain->Side = 1;
    SEHKinfo info(plain.get());
    EXPECT_FALSE(info.ShortSell);
    info.setProperty("WShort_Sell", true);
    info.syncOut();
    EXPECT_EQ(plain->ShortSellType, 1);
}

TEST(MarketInfo, OrderFieldsReadAndWrittenInPlace)
{
    auto order = Order("HKFE");
    order->StopPrice = 101.5;
    order->OpenClose = 2;
    order->PrincipalType = 12;
    // These properties have no field in the info object: they read the order and write straight
    // through to it, so no syncOut is called before the order is checked.
    HKFEinfo hkfe(order.get());
    EXPECT_DOUBLE_EQ(hkfe.property("RStop_Price").toDouble(), 101.5);
    EXPECT_EQ(hkfe.property("ROpen_Close").toInt(), 2);
    EXPECT_EQ(hkfe.property("RPrincipal_Type").toInt(), 12);
    hkfe.setProperty("WStop_Price", 99.25);
    hkfe.setProperty("WOpen_Close", 1);
    hkfe.setProperty("WPrincipal_Type", 13);
    EXPECT_DOUBLE_EQ(double(order->StopPrice), 99.25);
    EXPECT_EQ(order->OpenClose, 1);
    EXPECT_EQ(order->PrincipalType, 13);
    EXPECT_FALSE(hkfe.setProperty("ROpen_Close", 3)) << "a read-only view";

    // A second info object on the same order sees and changes the same stop price, because the
    // value lives in the order. DefaultInfo has no RStop_Price, so its value is read through the
    // writable name.
    SEHKinfo sehk(order.get());
    sehk.setProperty("WStop_Price", 5.5);
    EXPECT_DOUBLE_EQ(sehk.property("RStop_Price").toDouble(), 5.5);
    DefaultInfo def(order.get());
    EXPECT_DOUBLE_EQ(def.property("WStop_Price").toDouble(), 5.5);

    // The odd-lot properties go under other names than the order's fields: RefNum is RefNo and
    // Broker is CounterParty.
    auto oddOrder = Order("SEHK", 0x20003);
    oddOrder->RefNo = "R1";
    oddOrder->CounterParty = "1234";
    SEHKOddLotTradeInfo odd(oddOrder.get());
    EXPECT_EQ(odd.property("RRefNum").toString(), "R1");
    EXPECT_EQ(odd.property("RBroker").toString(), "1234");
    odd.setProperty("WRefNum", "R2");
    odd.setProperty("WBroker", "5678");
    EXPECT_EQ(oddOrder->RefNo, "R2");
    EXPECT_EQ(oddOrder->CounterParty, "5678");
}

// The whole entitlement table: for each class, a name needs exactly its key
// (written in lower case here: keys ignore case), "*" needs none, "-" is
// never allowed.
TEST(MarketInfo, EntitlementTable)
{
    // The empty name asks for the right to trade on the exchange itself, which DefaultInfo never
    // grants. The last rows show that feature names, unlike keys, are case-sensitive, that a
    // read-only name is refused, and that the odd-lot properties are unknown to these three
    // classes.
    struct Row {
        const char *name;
        const char *sehk;
        const char *hkfe;
        const char *def;
    } rows[] = {
        {"", "SEHKTrade", "HKFETrade", "-"},
        {"WStop_Price", "OEStopL", "OEStopL", "OEStopL"},
        {"WSTOP_LIMIT", "OEStopL", "OEStopL", "OEStopL"},
        {"WManual", "*", "*", "*"},
        {"WFOK", "OEFOK", "OEFOK", "OEFOK"},
        {"WFAK", "OEFAK", "OEFAK", "OEFAK"},
        {"WAO", "OEAO", "OEAO", "-"},
        {"WOddlot", "OEOddLot", "-", "-"},
        {"WShort_Sell", "OEShortS", "-", "-"},
        {"WEnhancedOrder", "OEEnhanced", "-", "-"},
        {"WGoodtillWeek", "OEGoodtillWeek", "-", "-"},
        {"WMarketorder", "OEMarketOrder", "-", "-"},
        {"WOpen_Close", "-", "OEOpenC", "-"},
        {"WPrincipal_Type", "-", "OEPrin", "-"},
        {"wmanual", "-", "-", "-"},
        {"RFAK", "-", "-", "-"},
        {"WRefNum", "-", "-", "-"},
    };
    QStringList allKeys;
    for (const Row &row : rows)
        for (const char *key : {row.sehk, row.hkfe, row.def})
            if (std::string(key) != "-" && std::string(key) != "*")
                allKeys << QString::fromLatin1(key);

    auto order = Order("SEHK");
    const SEHKinfo sehk(order.get());
    const HKFEinfo hkfe(order.get());
    const DefaultInfo def(order.get());
    const SEHKOddLotTradeInfo odd(order.get());
    const TEntitlement none("none");
    for (const Row &row : rows) {
        // The calls go through the base class pointer, so one loop checks the three classes
        // against their columns.
        const std::pair<const TmarketInfo *, const char *> columns[] = {{&sehk, row.sehk}, {&hkfe, row.hkfe}, {&def, row.def}};
        for (const auto &[info, key] : columns) {
            SCOPED_TRACE(ClassOf(*info) + " \"" + row.name + "\"");
            const std::string k = key;
            // With no keys held, only a "*" name is allowed.
            EXPECT_EQ(info->isEntitle(row.name, none), k == "*");
            TEntitlement all("all");
            all.AddEntitle(allKeys);
            // With every key of the table held, only "-" names are still refused.
            EXPECT_EQ(info->isEntitle(row.name, all), k != "-");
            if (k == "-" || k == "*")
                continue;
            // The one key alone is enough, and all the others without it are not: the two checks
            // together show that exactly this key is needed.
            TEntitlement only("one");
            only.AddEntitle(QString::fromLatin1(key).toLower());
            EXPECT_TRUE(info->isEntitle(row.name, only));
            TEntitlement others("others");
            QStringList without = allKeys;
            // A key used by several rows or classes is in the list more than once, such as
            // OEStopL, so a single removal would leave it held.
            without.removeAll(QString::fromLatin1(key));
            others.AddEntitle(without);
            EXPECT_FALSE(info->isEntitle(row.name, others));
        }
        // The odd-lot class asks for no key: it allows each name of the table, even those the
        // other classes refuse.
        EXPECT_TRUE(odd.isEntitle(row.name, none)) << row.name;
    }
}

TEST(Entitlement, KeysIgnoreCaseAndOrder)
{
    TEntitlement set("dealer");
    EXPECT_EQ(set.Name(), "dealer");
    EXPECT_FALSE(set.isEntitledCheck("OEStopL"));
    set.AddEntitle("OEStopL");
    // "OESTOPL" differs from the key already held only in case, so the count is 3, not 4.
    set.AddEntitle(QStringList{"oefok", "OEFAK", "OESTOPL"});
    EXPECT_EQ(set.Count(), 3) << "a key added again is one key";
    for (const char *key : {"oestopl", "OEStopL", "OEFOK", "oefak"})
        EXPECT_TRUE(set.isEntitledCheck(key)) << key;
    EXPECT_FALSE(set.isEntitledCheck("OEAO"));
    EXPECT_FALSE(set.isEntitledCheck(""));
}

TEST(MarketInfo, DeepCopyOfTheSameClass)
{
    // SEHK: every feature but stop limit, which the target order decides.
    auto source = Order("SEHK", 0x20 | 0x80 | 0x100 | 0x200 | 0x400 | 0x100000 | 0x800 | 0x1);
    source->ShortSellType = 1;
    SEHKinfo from(source.get());
    // Set by hand because the flags cannot carry it: the order-type code holds one value, here 1
    // for market order.
    from.Oddlot = true;
    auto target = Order("SEHK");
    const auto copy = from.deepCopy(&from, target.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(ClassOf(*copy), "rv7pack::SEHKinfo");
    EXPECT_EQ(copy->Order(), target.get());
    for (const char *name : {"RManual", "ROddlot", "RShort_Sell", "RFOK", "RFAK", "RAO", "REnhancedOrder",
                             "RGoodtillWeek", "RMarketorder"})
        EXPECT_TRUE(copy->property(name).toBool()) << name;
    // The source has 0x800 but the target does not, so the copy's stop limit is off; the next
    // target has the bit and its copy has it on.
    EXPECT_FALSE(copy->property("WSTOP_LIMIT").toBool());
    auto stopTarget = Order("SEHK", 0x800);
    EXPECT_TRUE(from.deepCopy(&from, stopTarget.get())->property("WSTOP_LIMIT").toBool());
    EXPECT_EQ(target->OrderFlags, 0) << "the copy does not write the order";

    // HKFE: the order values go into the target order.
    auto hkSource = Order("HKFE", 0x20 | 0x80 | 0x100 | 0x200 | 0x800);
    hkSource->StopPrice = 21000;
    hkSource->OpenClose = 2;
    hkSource->PrincipalType = 12;
    HKFEinfo hkFrom(hkSource.get());
    auto hkTarget = Order("HKFE");
    // The stop price, open/close and principal type reach the target order during deepCopy itself,
    // with no syncOut, whereas the flag features travel only in the returned object.
    const auto hkCopy = hkFrom.deepCopy(&hkFrom, hkTarget.get());
    ASSERT_TRUE(hkCopy);
    EXPECT_DOUBLE_EQ(double(hkTarget->StopPrice), 21000);
    EXPECT_EQ(hkTarget->OpenClose, 2);
    EXPECT_EQ(hkTarget->PrincipalType, 12);
    for (const char *name : {"RManual", "RAO", "RFOK", "RFAK"})
        EXPECT_TRUE(hkCopy->property(name).toBool()) << name;
    // As for SEHK, the source's 0x800 is not carried over, since the target order lacks it.
    EXPECT_FALSE(hkCopy->property("RSTOP_LIMIT").toBool());

    auto defSource = Order("SHFE", 0x20 | 0x80 | 0x100 | 0x800);
    DefaultInfo defFrom(defSource.get());
    auto defTarget = Order("SHFE");
    const auto defCopy = defFrom.deepCopy(&defFrom, defTarget.get());
    ASSERT_TRUE(defCopy);
    EXPECT_TRUE(defCopy->property("WManual").toBool());
    EXPECT_TRUE(defCopy->property("RFOK").toBool());
    EXPECT_TRUE(defCopy->property("RFAK").toBool());
    EXPECT_FALSE(defCopy->property("RSTOP_LIMIT").toBool());

    auto oddSource = Order("SEHK", 0x20003);
    oddSource->RefNo = "REF9";
    oddSource->CounterParty = "4321";
    SEHKOddLotTradeInfo oddFrom(oddSource.get());
    auto oddTarget = Order("SEHK", 0x20003);
    // The returned object can be dropped at once: both values live in the order, so the copy has
    // already written them to the target.
    ASSERT_TRUE(oddFrom.deepCopy(&oddFrom, oddTarget.get()));
    EXPECT_EQ(oddTarget->RefNo, "REF9");
    EXPECT_EQ(oddTarget->CounterParty, "4321");
}

TEST(MarketInfo, DeepCopyOfAnotherClassGivesNothing)
{
    auto sehkOrder = Order("SEHK");
    auto hkfeOrder = Order("HKFE");
    // A price other than 0 makes a partial copy visible: had the HKFE values been written before
    // the class check, the target would hold 7.
    hkfeOrder->StopPrice = 7;
    const auto sehk = MarketInfoFactory(sehkOrder.get());
    const auto hkfe = MarketInfoFactory(hkfeOrder.get());
    auto target = Order("SEHK");
    EXPECT_FALSE(sehk->deepCopy(hkfe.get(), target.get()));
    EXPECT_FALSE(hkfe->deepCopy(sehk.get(), target.get()));
    // A null source is answered like one of the wrong class, with an empty result.
    EXPECT_FALSE(hkfe->deepCopy(nullptr, target.get()));
    EXPECT_DOUBLE_EQ(double(target->StopPrice), 0) << "nothing was written";
}

TEST(MarketInfo, CreateObjectReadsTheGivenOrder)
{
    auto first = Order("HKFE");
    const auto info = MarketInfoFactory(first.get());
    // The first order has no flags, so the AO field checked below can only come from the 0x200 of
    // this one.
    auto second = Order("SEHK", 0x200);
    const auto created = info->createObject(second.get());
    EXPECT_EQ(ClassOf(*created), "rv7pack::HKFEinfo") << "the class of the object, not of the order";
    EXPECT_EQ(created->Order(), second.get());
    EXPECT_TRUE(created->property("RAO").toBool());
}
