// Comparing two order book records by one field.
#include "Source/Core/Records/TExchOrderLookup.h"
#include "Source/Orders/TOrderCompare.h"
#include "tests/Source/Orders/filter/FilterWorld.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QHash>
#include <map>
#include <gtest/gtest.h>

namespace {

using namespace filtertest;

// The compare methods promise a sign rather than a fixed size, so most checks pass their result
// through here. The checks that skip it and use EXPECT_EQ pin the exact value.
int Sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(OrderCompare, OrdersByFieldIdAndTag)
{
    TOrderCompare cmp(1);
    struct Case {
        const char *name;
        QString fieldId;
        OrderSetup a, b;
        int expected;
    };
    // Each order is changed in its fill alone, and the remaining quantity shrinks as the fill
    // grows. An order filled 90 therefore has less left than one filled 80 and sorts first, which
    // gives the -1 of the first case. The inner lambda holds its fill by value because it runs
    // after the outer call has returned.
    const auto remaining = [](int fill) { return [fill](TtolvOrder &o) { o.FillQty = fill; }; };
    // The last case tells an ordinal comparison from one that ignores case: 'Z' is 90 and 'a' is
    // 97, so "Zed" comes before "abe", while ignoring case would reverse them.
    const Case cases[] = {
        {"RRemain", "RRemain", remaining(90), remaining(80), -1},
        {"rRemain, name upper-cased", "rRemain", remaining(80), remaining(90), 1},
        {"remaining equal", "RRemain", remaining(10), remaining(10), 0},
        {"order source", "ROrder_Source", [](TtolvOrder &o) { o.OrderSource = "E"; },
         [](TtolvOrder &o) { o.OrderSource = "F"; }, -1},
        {"execution time", "REXE_Time", [](TtolvOrder &o) { o.ExeTime = "10:00:01"; },
         [](TtolvOrder &o) { o.ExeTime = "10:00:00"; }, 1},
        {"quantity", "RQty", [](TtolvOrder &o) { o.Quantity = 5; }, [](TtolvOrder &o) { o.Quantity = 50; }, -1},
        {"currency by its text", "RCurrency", [](TtolvOrder &o) { o.Currency = "HKD"; },
         [](TtolvOrder &o) { o.Currency = "USD"; }, -1},
        {"currency texts equal", "RCurrency", [](TtolvOrder &o) { o.Currency = "HKD"; },
         [](TtolvOrder &o) { o.Currency = "HKD"; }, 0},
        {"texts ordinal, case counts", "RUser", [](TtolvOrder &o) { o.User = "Zed"; },
         [](TtolvOrder &o) { o.User = "abe"; }, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = Order(c.a);
        const auto b = Order(c.b);
        EXPECT_EQ(Sign(cmp.OrderCompare(a.get(), b.get(), c.fieldId)), c.expected);
        // Swapping the orders must flip the sign and keep a zero at zero. A sort that uses a
        // comparison without this symmetry gives no dependable order.
        EXPECT_EQ(Sign(cmp.OrderCompare(b.get(), a.get(), c.fieldId)), -c.expected);
    }
    const auto a = Order(remaining(10));
    const auto b = Order(remaining(20));
    // The overload that takes a tag, without Sign. A fill of 10 leaves more than a fill of 20, so
    // tag 35 gives exactly 1, while tag 36 calls the same two orders equal.
    EXPECT_EQ(cmp.OrderCompare(a.get(), b.get(), 35), 1);
    EXPECT_EQ(cmp.OrderCompare(a.get(), b.get(), 36), 0);
}

// A rule that compares a number gives that number, and comparing the numbers
// is comparing the orders: a placement keeps the numbers instead of the
// orders. Values one apart at the ends of what a quantity and a price hold.
TEST(OrderCompare, NumbersOfNumberRulesCompareAsTheOrders)
{
    TOrderCompare cmp(1);
    // This is 2^62 + 1, which needs 63 significant bits. A double has 53, so it would round this
    // value and kLarge - 1 to the same number and the orders would look equal. The numbers have to
    // travel in a type that is wide enough.
    constexpr qint64 kLarge = (qint64(1) << 62) + 1;
    struct Case {
        const char *fieldId;
        OrderSetup a, b;
    };
    const Case cases[] = {
        {"RPrice", [](TtolvOrder &o) { o.Price = 1.0000000001L; }, [](TtolvOrder &o) { o.Price = 1.0L; }},
        {"RPrice", [](TtolvOrder &o) { o.Price = 7.25L; }, [](TtolvOrder &o) { o.Price = 7.25L; }},
        {"RQty", [](TtolvOrder &o) { o.Quantity = kLarge; }, [](TtolvOrder &o) { o.Quantity = kLarge - 1; }},
        {"RQty", [](TtolvOrder &o) { o.Quantity = -5; }, [](TtolvOrder &o) { o.Quantity = 50; }},
        {"RFill_Qty", [](TtolvOrder &o) { o.FillQty = 3; }, [](TtolvOrder &o) { o.FillQty = 4; }},
        {"RFill_Price", [](TtolvOrder &o) { o.AvgPrice = 0.5L; }, [](TtolvOrder &o) { o.AvgPrice = 0.25L; }},
        {"RQueu_Qty", [](TtolvOrder &o) { o.QueueQty = 9; }, [](TtolvOrder &o) { o.QueueQty = 10; }},
        {"rRemain",
         [](TtolvOrder &o) {
             // The remaining quantities are 2^62 here and 2^62 - 1 for the other order, so the
             // subtraction has to be done in integers or an equally wide type to keep them one
             // apart.
             o.Quantity = kLarge;
             o.FillQty = 1;
         },
         [](TtolvOrder &o) {
             o.Quantity = kLarge;
             o.FillQty = 2;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fieldId);
        // The field id is turned into a rule once, and the same rule then drives both NumberOf and
        // OrderCompare, so the two results below can be held against each other.
        const TOrderCompare::TRule rule = TOrderCompare::RuleOf(QString::fromLatin1(c.fieldId));
        // NumberOf is asked for a number further down, which makes sense just for a rule that
        // compares one. A failed assertion leaves the whole test, so later cases do not run
        // either.
        ASSERT_TRUE(TOrderCompare::ComparesNumber(rule));
        const auto a = Order(c.a);
        const auto b = Order(c.b);
        const long double x = TOrderCompare::NumberOf(a.get(), rule);
        const long double y = TOrderCompare::NumberOf(b.get(), rule);
        // The numbers are compared with < in both directions instead of being subtracted. For the
        // first case the difference is about 1e-10, and turning that into an int would give 0, the
        // answer for equal orders.
        EXPECT_EQ(x < y ? -1 : y < x ? 1 : 0, Sign(cmp.OrderCompare(a.get(), b.get(), rule)));
        EXPECT_EQ(y < x ? -1 : x < y ? 1 : 0, Sign(cmp.OrderCompare(b.get(), a.get(), rule)));
    }
    // For these fields the answer must be no, because a caller that keeps numbers instead of
    // orders would have nothing to compare by and must go on comparing the orders themselves.
    for (const char *text : {"RSymbol", "RUser", "RExe_Time", "ROrder_Source", "RCurrency", "RStatus"})
        EXPECT_FALSE(TOrderCompare::ComparesNumber(TOrderCompare::RuleOf(QString::fromLatin1(text)))) << text;
}

TEST(OrderCompare, ExchangeOrdersByTag)
{
    TOrderCompare cmp(1);
    struct Case {
        const char *name;
        int tag;
        ExchSetup a, b;
        int expected;
    };
    // A plain text comparison would put "100" before "99", since '1' is less than '9'; here the
    // shorter number comes first and the characters decide between numbers of equal length. The
    // two price cases differ by 1e-10 and must still give a sign. A tag without a rule gives 0
    // even though the order numbers differ.
    const Case cases[] = {
        {"99 before 100", 7, [](TexchOrder &x) { x.OrderNo = "99"; }, [](TexchOrder &x) { x.OrderNo = "100"; }, -1},
        {"same length ordinal", 7, [](TexchOrder &x) { x.OrderNo = "B1"; }, [](TexchOrder &x) { x.OrderNo = "A1"; }, 1},
        {"prices by sign", 3, [](TexchOrder &x) { x.Price = 1.0000000001L; }, [](TexchOrder &x) { x.Price = 1.0L; }, 1},
        {"prices by sign, other way", 3, [](TexchOrder &x) { x.Price = 1.0L; },
         [](TexchOrder &x) { x.Price = 1.0000000001L; }, -1},
        {"quantities", 4, [](TexchOrder &x) { x.Quantity = 2; }, [](TexchOrder &x) { x.Quantity = 1; }, 1},
        {"broker ids", 45, [](TexchOrder &x) { x.CounterParty = "A"; }, [](TexchOrder &x) { x.CounterParty = "B"; }, -1},
        {"order times", 501, [](TexchOrder &x) { x.OrderTime = "2"; }, [](TexchOrder &x) { x.OrderTime = "1"; }, 1},
        {"no rule", 99, [](TexchOrder &x) { x.OrderNo = "1"; }, [](TexchOrder &x) { x.OrderNo = "2"; }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = ExchOrder(c.a);
        const auto b = ExchOrder(c.b);
        EXPECT_EQ(Sign(cmp.ExchOrderCompare(a.get(), b.get(), c.tag)), c.expected);
    }
    const auto a = ExchOrder([](TexchOrder &x) { x.TolvOrderNo = "O2"; });
    const auto b = ExchOrder([](TexchOrder &x) { x.TolvOrderNo = "O1"; });
    // The field id leads to the number in TolvOrderNo, whereas tag 7 in the table above compares
    // OrderNo.
    EXPECT_GT(cmp.ExchOrderCompare(a.get(), b.get(), QStringLiteral("ROrder_No")), 0) << "by field id: tag 6";
}

TEST(OrderCompare, StatusTextsOfOrdersFollowTheOpenEndFlag)
{
    TOrderCompare cmp(1);
    const auto filled = Order([](TtolvOrder &o) {
        o.Status = 2;
        o.FillQty = 100;
        o.OrderFlags2 = 0x800000;
    });
    const auto partial = Order([](TtolvOrder &o) {
        o.Status = 2;
        o.FillQty = 10;
    });
    EXPECT_EQ(cmp.ExchOrderCompare(filled.get(), partial.get(), 5), 0) << "both Part";
    // The flag is state of the comparator, not of the orders, so the same two orders change from
    // equal to ordered. Once the texts differ, "Comp" sorts before "Part" because C comes before
    // P. Rows sorted before such a switch are not in the right order after it.
    cmp.SetOpenEndShowComp(true);
    EXPECT_LT(cmp.ExchOrderCompare(filled.get(), partial.get(), 5), 0) << "Comp before Part";
}

// Registers itself as the shared lookup while it lives, which is how the comparator gets from a
// trade to its order without being handed anything. It has to stay alive during the comparisons,
// and its destructor clears the registration so that later tests do not reach a dead object. The
// map owns the orders and callers borrow the pointers.
class Lookup : public TExchOrderLookup
{
public:
    Lookup() { TExchOrderLookup::SetInstance(this); }
    ~Lookup() override { TExchOrderLookup::SetInstance(nullptr); }
    TexchOrder *getExchOrder(const QString &number) override
    {
        // Uses find because operator[] would add an empty entry for an unknown number. An unknown
        // number has to come back as nullptr.
        const auto it = orders.find(number);
        return it == orders.end() ? nullptr : it->second.get();
    }
    std::map<QString, std::unique_ptr<TexchOrder>> orders;
};

TEST(OrderCompare, Trades)
{
    TOrderCompare cmp(1);
    Lookup lookup;
    // The numbers run against each other on purpose: X1 belongs to O2 and X2 to O1. Tag 6 then
    // gives 1 and tag 7 gives -1 for the same trades, so a mix-up of the two numbers changes the
    // sign.
    lookup.orders["X1"] = ExchOrder([](TexchOrder &x) { x.TolvOrderNo = "O2"; });
    lookup.orders["X2"] = ExchOrder([](TexchOrder &x) { x.TolvOrderNo = "O1"; });
    const auto a = Trade([](TtolvTrade &t) {
        t.ExchNo = "X1";
        t.ExeTime = "10:00:00";
        t.HedgeType = 1;
        t.Side = 1;
    });
    const auto b = Trade([](TtolvTrade &t) {
        t.ExchNo = "X2";
        t.ExeTime = "09:00:00";
        t.HedgeType = 2;
        t.Side = 0;
    });
    // X9 is not in the lookup, so this trade has no order. Its number counts as empty text, which
    // sorts before "O1".
    const auto unknown = Trade([](TtolvTrade &t) { t.ExchNo = "X9"; });
    struct Case {
        QString prop;
        int expected;
    };
    // The names are matched with their case here: "RExe_Time" orders the trades by time, while
    // "REXE_Time" gives 0 although the times differ. "RHedge" and "ROrder_No" also give 0 for
    // these trades, whose hedge types and order numbers differ.
    const Case cases[] = {{"RExe_Time", 1}, {"REXE_Time", 0}, {"RHedge", 0}, {"RSide", 1},
                          {"ROrder_No", 0}, {"RUnknown", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(Sign(cmp.TradeCompareProp(a.get(), b.get(), c.prop)), c.expected) << c.prop;
    EXPECT_EQ(Sign(cmp.TradeCompare(a.get(), b.get(), 6)), 1) << "by their orders' numbers";
    EXPECT_EQ(Sign(cmp.TradeCompare(unknown.get(), b.get(), 6)), -1) << "an unknown order is empty";
    EXPECT_EQ(Sign(cmp.TradeCompare(a.get(), b.get(), 7)), -1);
}

TEST(OrderCompare, AccountNames)
{
    TOrderCompare cmp(1);
    AccountBook accounts;
    // The names sort the other way round from the account ids, so a positive result for A1 against
    // A2 shows that the names were compared.
    accounts.Add("A1", 0, "", "Zed Ltd");
    accounts.Add("A2", 0, "", "Abe Ltd");
    const auto u1 = Order([](TtolvOrder &o) { o.Account = "U1"; });
    const auto u2 = Order([](TtolvOrder &o) { o.Account = "U2"; });
    // The ids differ, so falling back to the id for an unknown account would not give 0 here.
    EXPECT_EQ(cmp.CompareAcctName(u1.get(), u2.get()), 0) << "both unknown";
    const auto a1 = Order([](TtolvOrder &o) { o.Account = "A1"; });
    const auto a2 = Order([](TtolvOrder &o) { o.Account = "A2"; });
    EXPECT_GT(cmp.CompareAcctName(a1.get(), a2.get()), 0);
    EXPECT_GT(cmp.OrderCompare(a1.get(), a2.get(), QStringLiteral("RAccount_Name")), 0);
    EXPECT_LT(cmp.CompareAcctName(u1.get(), a2.get()), 0) << "unknown is empty";
}

TEST(OrderCompare, SymbolNamesInTheLanguage)
{
    // The comparators are not given this manager, yet values set on it change their results. It is
    // reached through shared state and has to outlive the comparisons.
    TsubMgr manager(nullptr);
    const auto a = Order([](TtolvOrder &o) { o.Symbol = "00001"; });
    const auto b = Order([](TtolvOrder &o) { o.Symbol = "00002"; });
    TOrderCompare english(1);
    EXPECT_EQ(english.OrderCompare(a.get(), b.get(), QStringLiteral("RSymbol_Name")), 0) << "no price data yet";

    // Field 10 puts 00001 after 00002 and field 21 puts it before, so the sign of a comparison
    // tells which field was read. The comparator that found no data above must see these values
    // now, so it may not hold on to the earlier empty names.
    manager.symbolOf("00001")->setValue(10, "Zeta");
    manager.symbolOf("00002")->setValue(10, "Alpha");
    manager.symbolOf("00001")->setValue(21, "AAA");
    manager.symbolOf("00002")->setValue(21, "BBB");
    EXPECT_GT(english.OrderCompare(a.get(), b.get(), QStringLiteral("RSymbol_Name")), 0);
    // Language 2 falls back to field 21 when the name is absent, not to field 10 as language 1
    // reads it, hence the opposite sign for the same orders.
    TOrderCompare chinese(2);
    EXPECT_LT(chinese.OrderCompare(a.get(), b.get(), QStringLiteral("RSymbol_Name")), 0)
        << "no Chinese name: the short names";
}

} // namespace
