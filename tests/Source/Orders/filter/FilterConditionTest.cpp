// The field conditions of the filter, key by key, with "=" and "<>", the
// reduced conditions of exchange orders and trades, and the multi filter.
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Orders/TFilterControl.h"
#include "platform/FormatSettings.h"
#include "platform/ResourceModule.h"
#include "tests/Source/Orders/filter/FilterWorld.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

using namespace filtertest;

// All states, every account kind: only the field condition decides. Allocated
// is among them: an order whose tag-40 flags hold the three low bits counts
// as allocated, whatever its display status.
const QString kAllStates =
    QStringLiteral("INAC,COMP,CANC,PART,PEND,CONF,REJE,QUEU,PARTCANC,PARTREJE,SORD,ALLOC,DONE,MEMBER,CLIENT");

// One row of the table. The key, value and state go to select(), and the order setup changes the
// default order made by Order(); an empty setup leaves the pending buy order of 00005 by alice.
// The last field is the answer expected from isVisible().
struct CondCase {
    const char *name;
    QString key, value, state;
    OrderSetup order;
    bool shown;
};

// Judges one row with a filter of its own, so no condition or state carries over from the row
// before. The failures are EXPECT ones, so a wrong row is reported under its name and the later
// rows still run.
void Check(const CondCase &c)
{
    SCOPED_TRACE(c.name);
    TFilterControl f;
    // The part before the semicolon holds the quoted items and is empty here, so this text sets
    // the states alone and leaves the field condition to select().
    f.fromString(";" + kAllStates);
    // The call to select() sets the states together with the condition, so the states just read
    // are handed back to it. An empty set here would leave no state chosen, and the gate would
    // then decide instead of the condition.
    f.select(f.FilterTypes(), c.key, c.value, c.state);
    const auto order = Order(c.order);
    EXPECT_EQ(f.isVisible(order.get()), c.shown);
}

// The setup keeps the pointer, not the text, and reads it only when Order() runs the setup. The
// argument must therefore live until then, which string literals do.
OrderSetup Symbol(const char *symbol)
{
    return [symbol](TtolvOrder &o) { o.Symbol = QString::fromLatin1(symbol); };
}

// Account() holds a bare pointer as Symbol() does, so pass literals here too. A code that was not
// added to the account book stands for an account the model does not know, such as X1 or ABC.
OrderSetup Account(const char *account)
{
    return [account](TtolvOrder &o) { o.Account = QString::fromLatin1(account); };
}

// The text goes into the row unparsed, so a case can give an empty time or an unreadable one. The
// two differ: under a date condition "" is hidden, while "late" is shown.
OrderSetup ExeTime(const char *time)
{
    return [time](TtolvOrder &o) { o.ExeTime = QString::fromLatin1(time); };
}

// The status defaults to 1, the value Order() uses as well, and the approval cases pass 5 for an
// inactive order. Both parts count: under "limit,price" an empty text is shown with status 5 and
// hidden with status 1.
OrderSetup Message(const char *text, int status = 1)
{
    return [text, status](TtolvOrder &o) {
        o.Remark = QString::fromLatin1(text);
        o.Status = status;
    };
}

// Runs the whole table against one account book and one product master, both installed before the
// first filter is asked. A condition that looks up an account or a product depends on these shared
// instances, so they have to stay in place until the loop ends.
TEST(FilterCondition, Keys)
{
    // The constructor installs this object as the global account model and the destructor takes it
    // out again, so the book must be a local that outlives every check.
    AccountBook accounts;
    // The type decides how an account is named in a condition. HM has type 2, so "u1" and "U1(H)"
    // find it, while "U1(T)" and its own code do not. CL has type 0 and is found by "CL" but not
    // by its user U3.
    accounts.Add("HM", 2, "U1");
    accounts.Add("TM", 3, "U2");
    accounts.Add("CL", 0, "U3");
    // Rows with an empty setup rest on the defaults of Order(): side 0, user alice, number O1. Two
    // traces: "5, 11" becomes the prefixes 00005 and 00011, so 000055 passes and 00012 does not.
    // For "_&7=7" the flags 0xf give 15 & 7 = 7 and pass, while 3 & 7 = 3 fails. After "_|-1" the
    // codes are tested on OrderFlags2, after "_|-2" on OrderFlags3, and "!512" passes only when
    // 0x200 is clear.
    const CondCase cases[] = {
        // Symbols: a prefix list, numeric codes padded to five digits.
        {"5, 11 shows 00005", "RSymbol", "5, 11", "=", Symbol("00005"), true},
        {"5, 11 shows 00011", "RSymbol", "5, 11", "=", Symbol("00011"), true},
        {"5, 11 shows symbols beginning 00005", "RSymbol", "5, 11", "=", Symbol("000055"), true},
        {"5, 11 hides 00012", "RSymbol", "5, 11", "=", Symbol("00012"), false},
        {"symbol letters any case", "RSymbol", "hsi", "=", Symbol("HSIZ4"), true},
        // Accounts: exact, blanks removed, any case; members by their user.
        {"abc,def matches ABC", "RAccount", "abc,def", "=", Account("ABC"), true},
        {"a b matches AB", "RAccount", "a b", "=", Account("AB"), true},
        {"abc,def misses AB", "RAccount", "abc,def", "=", Account("AB"), false},
        {"member by user", "RAccount", "u1", "=", Account("HM"), true},
        {"hedge member (H)", "RAccount", "U1(H)", "=", Account("HM"), true},
        {"trading member (T)", "RAccount", "U2(T)", "=", Account("TM"), true},
        {"hedge member not (T)", "RAccount", "U1(T)", "=", Account("HM"), false},
        {"member not by its code", "RAccount", "HM", "=", Account("HM"), false},
        {"client by its code", "RAccount", "CL", "=", Account("CL"), true},
        {"client not by its user", "RAccount", "U3", "=", Account("CL"), false},
        {"<> X1 hides X1", "RAccount", "X1", "<>", Account("X1"), false},
        {"<> X1 shows Y1", "RAccount", "X1", "<>", Account("Y1"), true},
        // Split legs: hidden without a condition, judged under one.
        {"SPT:1 without condition", "", "", "", [](TtolvOrder &o) { o.UserRef = "SPT:1"; }, false},
        {"SPT:1 under a symbol condition", "RSymbol", "5", "=", [](TtolvOrder &o) { o.UserRef = "SPT:1"; }, true},
        {"SPT:2 without condition", "", "", "", [](TtolvOrder &o) { o.UserRef = "SPT:2"; }, true},
        {"SPT:0 inside a reference", "", "", "", [](TtolvOrder &o) { o.UserRef = "R7;SPT:0;X"; }, false},
        {"SPT:1 at the end after a cut marker", "", "", "", [](TtolvOrder &o) { o.UserRef = "SPSPT:SPT:1"; }, false},
        {"SPT: cut short", "", "", "", [](TtolvOrder &o) { o.UserRef = "xSPT:"; }, true},
        {"spt:1 in lower case", "", "", "", [](TtolvOrder &o) { o.UserRef = "spt:1"; }, true},
        {"allocate 0 under =", "RAllocate", "0", "=", {}, true},
        {"allocate 0 under <>", "RAllocate", "0", "<>", {}, false},
        {"allocate 1 shows split legs", "RAllocate", "1", "=", [](TtolvOrder &o) { o.UserRef = "x SPT:2"; }, true},
        {"allocate 1 hides whole orders", "RAllocate", "1", "=", {}, false},
        {"allocate 1 under <> shows whole orders", "RAllocate", "1", "<>", {}, true},
        {"refused by tag-489 0x100", "", "", "", [](TtolvOrder &o) { o.OrderFlags2 = 0x100; }, false},
        {"refused by tag-489 0x100 under <>", "RAccount", "Q", "<>", [](TtolvOrder &o) { o.OrderFlags2 = 0x100; }, false},
        {"a key without comparison under =", "RNothing", "1", "=", {}, false},
        {"a key without comparison under <>", "RNothing", "1", "<>", {}, true},
        // Products: a whole number against the symbol's product type.
        {"product abc shows every order", "RProduct", "abc", "=", {}, true},
        {"product 3 of a type 3 symbol", "RProduct", "3", "=", Symbol("PROD3"), true},
        {"product 3 of a symbol without record", "RProduct", "3", "=", Symbol("00700"), false},
        {"product 0 of a symbol without record", "RProduct", "0", "=", Symbol("00701"), true},
        // Execution time: at or after, read with fixed patterns.
        {"not a date-time shows every order", "REXE_Time", "soon", "=", ExeTime("2024-01-01 10:00:00"), true},
        {"an empty row time never passes", "REXE_Time", "2024-01-01", "=", ExeTime(""), false},
        {"an unreadable row time passes", "REXE_Time", "2024-01-01", "=", ExeTime("late"), true},
        {"31 January is before 1 February", "REXE_Time", "2024-02-01", "=", ExeTime("2024-01-31 23:00:00"), false},
        {"1 February is after 31 January 23:00", "REXE_Time", "\"2024-01-31 23:00\"", "=",
         ExeTime("2024-02-01 00:00:01"), true},
        {"earlier the same day", "REXE_Time", "\"2024-01-31 23:00\"", "=", ExeTime("2024-01-31 22:59:59"), false},
        {"at the time", "REXE_Time", "\"2024-01-31 23:00\"", "=", ExeTime("2024-01-31 23:00:00"), true},
        {"times of day", "REXE_Time", "10:00:00", "=", ExeTime("09:30:15"), false},
        {"times of day after", "REXE_Time", "09:00:00", "=", ExeTime("09:30:15"), true},
        {"the earliest piece starts", "Date", "2024-03-01,2024-02-01", "=",
         [](TtolvOrder &o) { o.OrderDate = "2024-02-15"; }, true},
        // Sides.
        {"sell selects sell", "ROrder_Side", "sell", "=", [](TtolvOrder &o) { o.Side = 1; }, true},
        {"sell hides buy", "ROrder_Side", "sell", "=", {}, false},
        {"Sell selects sell", "ROrder_Side", "Sell", "=", [](TtolvOrder &o) { o.Side = 1; }, true},
        {"x selects nothing", "ROrder_Side", "x", "=", [](TtolvOrder &o) { o.Side = 1; }, false},
        {"x selects no buy", "ROrder_Side", "x", "=", {}, false},
        {"withdraw word or 1", "ROrder_Side", "w, 1", "=", {}, true},
        // Approval reasons.
        {"approval 0 shows every order", "RDummyApproval", "0", "=", {}, true},
        {"approval 1 with a balance text", "RDummyApproval", "1", "=", Message("Insufficient balance"), true},
        {"approval 1 without", "RDummyApproval", "1", "=", Message("Insufficient stock position"), false},
        {"approval 2 with a position text", "RDummyApproval", "2", "=", Message("Insufficient close position"), true},
        {"approval 4, inactive without texts", "RDummyApproval", "4", "=", Message("over limit", 5), true},
        {"limit,price balance", "RDummyApproval", "limit,price", "=", Message("Insufficient trading balance"), true},
        {"limit,price inactive", "RDummyApproval", "limit,price", "=", Message("", 5), true},
        {"limit,price position", "RDummyApproval", "limit,price", "=", Message("Insufficient stock position"), false},
        {"limit,price pending without texts", "RDummyApproval", "limit,price", "=", Message(""), false},
        {"no upper bound meets 0x10", "RDummyApproval", "16", "=", {}, true},
        {"no lower bound misses 8", "RDummyApproval", "8", "=", {}, false},
        // Instruction codes.
        {"_&7=7 with the three low bits", "ROrder_Instruct", "_&7=7", "=", [](TtolvOrder &o) { o.OrderFlags = 0xf; }, true},
        {"_&7=7 with two of them", "ROrder_Instruct", "_&7=7", "=", [](TtolvOrder &o) { o.OrderFlags = 3; }, false},
        {"_|7=7 shows nothing", "ROrder_Instruct", "_|7=7", "=", [](TtolvOrder &o) { o.OrderFlags = 7; }, false},
        {"_|-1_!256 without 256", "ROrder_Instruct", "_|-1_!256", "=", {}, true},
        {"_|-1_!512 with 512", "ROrder_Instruct", "_|-1_!512", "=", [](TtolvOrder &o) { o.OrderFlags2 = 0x200; }, false},
        {"_|-1_!512 without 512", "ROrder_Instruct", "_|-1_!512", "=", [](TtolvOrder &o) { o.OrderFlags2 = 0x400; }, true},
        {"_|-1_!x passes", "ROrder_Instruct", "_|-1_!x", "=", [](TtolvOrder &o) { o.OrderFlags2 = 0x400; }, true},
        {"_|-1_4", "ROrder_Instruct", "_|-1_4", "=", [](TtolvOrder &o) { o.OrderFlags2 = 4; }, true},
        {"_|-2_8", "ROrder_Instruct", "_|-2_8", "=", [](TtolvOrder &o) { o.OrderFlags3 = 8; }, true},
        {"_&1_2 needs both", "ROrder_Instruct", "_&1_2", "=", [](TtolvOrder &o) { o.OrderFlags = 1; }, false},
        {"_|1_2 needs either", "ROrder_Instruct", "_|1_2", "=", [](TtolvOrder &o) { o.OrderFlags = 1; }, true},
        {"three items", "ROrder_Instruct", "_&1_2_3", "=", [](TtolvOrder &o) { o.OrderFlags = 7; }, false},
        // Users, references and lists.
        {"user", "RUser", "ALICE", "=", {}, true},
        {"user by dealer", "RUser", "d1", "=", [](TtolvOrder &o) { (void)o.SetOption("DLR", "D1"); }, true},
        {"reference with a comma", "RRef_ID", "a,b", "=", [](TtolvOrder &o) { o.UserRef = TOLVHttpEncode("a,b"); }, true},
        {"reference piece", "RRef_ID", "a,b", "=", [](TtolvOrder &o) { o.UserRef = "a"; }, false},
        {"order number", "ROrder_No", "o2,o1", "=", {}, true},
        {"exchange", "RExchange", "hkex", "=", [](TtolvOrder &o) { o.Exch = "HKEX"; }, true},
        {"destination broker", "RDest_Broker", "b9", "=", [](TtolvOrder &o) { (void)o.SetOption("BRK", "B9"); }, true},
        {"approval id", "RApproval_ID", "ap1", "=", [](TtolvOrder &o) { o.ApprovalID = "AP1"; }, true},
    };
    // A new master keeps products of other tests out of the RProduct rows. It has to be installed
    // before the lookup on the next line, which goes through the global instance.
    TProductMaster::SetInstance(std::make_unique<TProductMaster>());
    // The test gives a product type to PROD3 alone. That is why 3 selects PROD3 and not 00700, and
    // why 0 still selects 00701, a symbol without a record.
    TProductMaster::GetInstance()->GetProductBySymbol("PROD3")->ProdType = 3;
    // Taken by value and before the loop. A reference would show the same object at the end, and
    // the comparison below could not notice a change made while the date rows were read.
    const platform::FormatSettings before = platform::GlobalFormatSettings();
    for (const CondCase &c : cases)
        Check(c);
    // The master is global and, unlike the account book, has no destructor here that removes it,
    // so it is taken out by hand before another test can see the type of PROD3.
    TProductMaster::SetInstance(nullptr);
    // The date rows must not depend on the process's date settings nor alter them. The separator
    // and the short date pattern are compared with the copy taken before the loop.
    EXPECT_EQ(platform::GlobalFormatSettings().DateSeparator, before.DateSeparator) << "process settings untouched";
    EXPECT_EQ(platform::GlobalFormatSettings().ShortDateFormat, before.ShortDateFormat);
}

// Judges an exchange order and a trade with the same filter. Their conditions differ from those of
// orders: the state is not applied, so "<>" with X1 still shows X1, and a symbol must be equal as
// typed, so "5" does not find 00005.
TEST(FilterCondition, ExchangeOrdersAndTradesUseTheReducedConditions)
{
    AccountBook accounts;
    // There are two expected answers because the two kinds of row can part. They do so for
    // REXE_Time, a key that shows the exchange order and hides the trade.
    struct Case {
        const char *name;
        QString key, value, state;
        bool exchShown, tradeShown;
    };
    // The rows are of account X1, symbol 00005, buy, user alice.
    const Case cases[] = {
        {"<> X1 still shows X1's rows", "RAccount", "X1", "<>", true, true},
        {"<> Y1 hides X1's rows", "RAccount", "Y1", "<>", false, false},
        {"symbols exact", "RSymbol", "00005", "=", true, true},
        {"symbols not padded", "RSymbol", "5", "=", false, false},
        {"sides", "ROrder_Side", "buy", "=", true, true},
        {"users", "RUser", "Alice", "=", true, true},
        {"execution time of exchange orders only", "REXE_Time", "soon", "=", true, false},
        {"an order-only key hides them", "RProduct", "abc", "=", false, false},
        {"no condition", "", "", "", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new filter, so the last row, "no condition", is not judged by
        // the key of the row before it.
        TFilterControl f;
        f.fromString(";" + kAllStates);
        f.select(f.FilterTypes(), c.key, c.value, c.state);
        // The account and the time are set here, while symbol 00005, side 0 and user alice come
        // from ExchOrder(). With the value "soon", which is not a date-time, the row passes
        // whatever its time is.
        const auto x = ExchOrder([](TexchOrder &e) {
            e.Account = "X1";
            e.OrderTime = "20240131";
        });
        // Trade() leaves status 3, which counts under COMP. The full state list contains that
        // code, so the gate lets the trade through and the field condition decides.
        const auto t = Trade([](TtolvTrade &e) { e.Account = "X1"; });
        EXPECT_EQ(f.isVisible(x.get()), c.exchShown);
        EXPECT_EQ(f.isVisible(t.get()), c.tradeShown);
    }
}

// Two conditions are joined, and the state then applies to the joined result, not to each line.
// The text also carries the single condition RUser=nobody, which fits no row here, and the
// expected answers follow the multi filter's lines alone.
TEST(FilterCondition, MultiFilter)
{
    AccountBook accounts;
    TFilterControl f;
    f.fromString("\"RUser=nobody\",\"FIsMultiFilter=True\",\"MultiFilterState=<>\","
                 "\"MultiFilter=RAccount=A1,RSymbol=5\";" + kAllStates);
    // Stops the test if the multi filter is not switched on, because the checks below would then
    // be judged by the single condition and their failures would mislead.
    ASSERT_TRUE(f.IsMultiFilter());
    struct Case {
        const char *account, *symbol;
        bool shown;
    };
    // With "<>" a row is hidden only when both lines match. A1 with 00005 matches both and is
    // hidden; A1 with 00006 and B1 with 00005 match one line each and are shown.
    const Case cases[] = {{"A1", "00005", false}, {"A1", "00006", true}, {"B1", "00005", true}};
    for (const Case &c : cases) {
        // Capturing the case by reference is fine here, since Order() runs the setup before it
        // returns and does not keep it.
        const auto o = Order([&](TtolvOrder &order) {
            order.Account = c.account;
            order.Symbol = c.symbol;
        });
        // The rows have no name, so account and symbol are added to the message to tell which one
        // failed.
        EXPECT_EQ(f.isVisible(o.get()), c.shown) << c.account << ' ' << c.symbol;
    }
    // Exchange orders are judged by the positive match, without inversion.
    const auto x = ExchOrder([](TexchOrder &e) { e.Account = "A1"; });
    // The account A1 matches, but the symbol 00005 is not equal to "5", so the joined match fails
    // and the row is hidden. Had "<>" been applied, the same row would be shown.
    EXPECT_FALSE(f.isVisible(x.get())) << "RSymbol is exact for exchange orders";

    // A value's commas are stored as "~".
    f.SetMultiFilterState("=");
    // This replaces both earlier lines, so the symbol no longer counts. "A1~B1" is one line whose
    // value reads as "A1,B1"; with a real comma the text would be split into the lines
    // "RAccount=A1" and "B1".
    f.SetMultiFilter("RAccount=A1~B1");
    const auto b1 = Order([](TtolvOrder &o) { o.Account = "B1"; });
    EXPECT_TRUE(f.isVisible(b1.get()));
    // The counterpart to B1: an account outside the list stays hidden, so the list does select and
    // does not just let every row through.
    const auto c1 = Order([](TtolvOrder &o) { o.Account = "C1"; });
    EXPECT_FALSE(f.isVisible(c1.get()));
}

// The order book shows source names in the user's language; a filter may
// name them in English or in the shown text.
class ChineseSources : public QTranslator
{
public:
    // Translates a single text and compares both context and source byte for byte. The source has
    // to be spelled as the program spells it, "Sysytem Order", or the lookup finds nothing.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "TtolvOrder") == 0 && qstrcmp(source, "Sysytem Order") == 0)
            return QString::fromUtf8("系統單");
        // A null string tells Qt that this translator has no entry, so the lookup goes on and ends
        // at the source text. The other source names therefore stay English.
        return {};
    }
    // No translation file is loaded, so the base class would answer true. The override tells Qt
    // that there is something to translate.
    bool isEmpty() const override { return false; }
};

TEST(FilterCondition, SourceNamesInEitherLanguage)
{
    AccountBook accounts;
    const auto system = Order([](TtolvOrder &o) { o.OrderSource = "F"; });
    const auto internet = Order([](TtolvOrder &o) { o.OrderSource = "I"; });
    const auto other = Order([](TtolvOrder &o) { o.OrderSource = "Z"; });
    // Builds a new filter at each call, so the condition is set under the language installed at
    // that moment. The three orders are shared, since their shown name follows the language even
    // after they were made.
    const auto check = [&](const QString &value, bool systemShown, bool internetShown, bool otherShown) {
        SCOPED_TRACE(value.toStdString());
        TFilterControl f;
        f.fromString(";" + kAllStates);
        f.select(f.FilterTypes(), "ROrder_Source", value, "=");
        EXPECT_EQ(f.isVisible(system.get()), systemShown);
        EXPECT_EQ(f.isVisible(internet.get()), internetShown);
        EXPECT_EQ(f.isVisible(other.get()), otherShown);
    };
    // With no translator installed, the shown name and the English name are the same text, and it
    // is matched without regard to case.
    check("sysytem order", true, false, false);
    check("Internet Order,z", false, true, true);

    ChineseSources chinese;
    QCoreApplication::installTranslator(&chinese);
    // Makes sure the translator is in use before the filter is asked. If this ends the test early,
    // the destructor of QTranslator still removes it from the application.
    ASSERT_EQ(system->GetOrderSource(), QString::fromUtf8("系統單"));
    // The English name must go on working while the order book shows Chinese, so a filter stored
    // under one language still selects under the other.
    check("Sysytem Order", true, false, false);
    check(QString::fromUtf8("系統單"), true, false, false);
    QCoreApplication::removeTranslator(&chinese);
    // Once the translator is gone the Chinese text is no longer the shown name and finds nothing,
    // so the match uses the current language and not names kept from before.
    check(QString::fromUtf8("系統單"), false, false, false);
}

// The program's own string tables: the shown names and the side words of
// both Chinese languages.
TEST(FilterCondition, ChineseStringTables)
{
    AccountBook accounts;
    const auto system = Order([](TtolvOrder &o) { o.OrderSource = "F"; });
    // The internet order is also the sell order, while the system order keeps side 0, a buy. The
    // same two rows thus serve both the source checks and the side checks.
    const auto internet = Order([](TtolvOrder &o) {
        o.OrderSource = "I";
        o.Side = 1;
    });
    // Returns the answer instead of checking it, so that one helper serves expected hits and
    // expected misses.
    const auto shown = [&](const QString &key, const QString &value, const TtolvOrder &order) {
        TFilterControl f;
        f.fromString(";" + kAllStates);
        f.select(f.FilterTypes(), key, value, "=");
        return f.isVisible(&order);
    };
    // The words for sell and for the sources differ between the two tables, while the word for buy
    // is the same in both, so only the former show which table is loaded.
    const struct {
        int locale;
        const char *system, *internet, *sell, *buy;
    } tables[] = {
        {3076, "系統單", "網上單", "賣出", "買入"},
        {2052, "系统单", "网上单", "卖出", "买入"},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.locale);
        // Declared inside the loop, so each locale gets a module object of its own, and the one
        // before it is destroyed first.
        platform::TResourceModule texts(QStringLiteral("rv7"));
        // Ends the test when the table cannot be loaded, since the checks below compare with its
        // words.
        ASSERT_NE(texts.Load(t.locale), nullptr);
        EXPECT_EQ(system->GetOrderSource(), QString::fromUtf8(t.system));
        EXPECT_TRUE(shown("ROrder_Source", QString::fromUtf8(t.system), *system));
        EXPECT_TRUE(shown("ROrder_Source", "Sysytem Order", *system));
        EXPECT_FALSE(shown("ROrder_Source", QString::fromUtf8(t.system), *internet));
        // The piece "x" fits neither order. One matching piece in the list is enough.
        EXPECT_TRUE(shown("ROrder_Source", QString::fromUtf8(t.internet) + ",x", *internet));
        // The side words come from the loaded table too. The sell word must find the order with
        // side 1 and, on the next line, miss the one with side 0.
        EXPECT_TRUE(shown("ROrder_Side", QString::fromUtf8(t.sell), *internet));
        EXPECT_FALSE(shown("ROrder_Side", QString::fromUtf8(t.sell), *system));
        EXPECT_TRUE(shown("ROrder_Side", QString::fromUtf8(t.buy), *system));
    }
}

} // namespace
