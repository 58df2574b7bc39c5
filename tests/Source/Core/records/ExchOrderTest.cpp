// Exchange-order records: the lines they read and write, the texts they show
// and the user texts they refuse or escape.
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "platform/CodePage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Tests of TexchOrder that go both ways through its text form: a record is filled through its
// fields or parsed by CreateFromCommand from a command word and bar-separated tag and value pairs,
// then its fields, derived texts or rewritten line are compared. Image gives the written line as
// Latin-1 bytes, so expected lines can be plain literals; the double-byte tests convert through
// the platform code page instead. Those tests change the global system code page and must put it
// back at their end. Trades stay owned by the test, and the order gets plain pointers to them.
QByteArray Image(const TexchOrder &o)
{
    return o.DDSImageMessage().toLatin1();
}

// Four fields are set, yet tags 34, 35, 44 and 43 are written as 0 and 502 as TRADE, while texts
// left empty, such as the order number, produce no pair. A price is written with nine decimals, so
// 12.5 becomes 12.500000000.
TEST(ExchOrder, NewOrderWritesTheFixedPairs)
{
    TexchOrder o;
    o.Symbol = QStringLiteral("0005");
    o.Quantity = 1000;
    o.Price = 12.5;
    o.Side = 0;
    EXPECT_EQ(Image(o), "0|0005|11|0|4|1000|3|12.500000000|34|0|35|0|44|0|43|0|502|TRADE|");
}

// The line read has no tag 0, but the line written has "0||": the symbol pair is written even when
// empty. The other fixed pairs are added in the same way, so a short line comes back longer than
// it was.
TEST(ExchOrder, ShortImageLineReadsAndWritesBack)
{
    const auto o = TexchOrder::CreateFromCommand(QByteArray("image|7|X1|11|1|4|500|"));
    EXPECT_EQ(o->OrderNo, QStringLiteral("X1"));
    EXPECT_EQ(o->Side, 1);
    EXPECT_EQ(o->Quantity, 500);
    EXPECT_EQ(o->Status, 0);
    EXPECT_EQ(o->GetBuySellText(), QStringLiteral("SELL"));
    EXPECT_EQ(Image(*o), "7|X1|0||11|1|4|500|3|0.000000000|34|0|35|0|44|0|43|0|502|TRADE|");
}

// Every tag the image writes, in the order it writes them.
const QByteArray kFullImage =
    "6|T100|7|X100|0|0700|10|ACC1|11|1|13|trader1|4|2000|3|385.200000000|15|R77|5|2|39|9|464|3|"
    "33|09:31:02|501|09:30:59|25|note&#44;two|34|400|35|1|40|2210|489|8388609|490|512|491|2048|492|6|"
    "41|380.000000000|42|385.100000000|493|1.500000000|494|2.250000000|12|1|47|2|46|12|101|1|45|CP9|20|SEHK|"
    "78|B42|1105|1|1106|2|1107|3|1108|4|44|5|43|6|74|ref-1|418|RUN1|487|InvestorID=INV9,DLR=D1|191|x191|"
    "502|TRADE|";

// Comparing the whole line checks values and tag order together, so moving a tag in the writer
// breaks this test. The comma text of tag 487 becomes two entries of OptionList, and OptionValue
// finds "DLR" when asked for "dlr".
TEST(ExchOrder, FullImageRoundTrips)
{
    const auto o = TexchOrder::CreateFromCommand("image|" + kFullImage);
    EXPECT_EQ(o->TolvOrderNo, QStringLiteral("T100"));
    EXPECT_EQ(o->Price, TPrice(385.2));
    EXPECT_EQ(o->OrderFlags2, 8388609);
    EXPECT_EQ(o->OptionList, (QStringList{"InvestorID=INV9", "DLR=D1"}));
    EXPECT_EQ(o->OptionValue(QStringLiteral("dlr")), QStringLiteral("D1"));
    EXPECT_EQ(Image(*o), kFullImage);

    // Read again from its own image: the same record, the same line.
    const auto again = TexchOrder::CreateFromCommand("image|" + Image(*o));
    EXPECT_EQ(Image(*again), kFullImage);
    EXPECT_EQ(again->Remark, o->Remark);
    EXPECT_EQ(again->Runner, o->Runner);
}

TEST(ExchOrder, LastModTimeIsReadButNeverWritten)
{
    const auto o = TexchOrder::CreateFromCommand(QByteArray("image|0|1|1119|10:00:00|"));
    EXPECT_EQ(o->LastModTime, QStringLiteral("10:00:00"));
    EXPECT_FALSE(Image(*o).contains("1119"));
}

// The record keeps the 77 it read while Status is 2, and the choice to write it is made when the
// line is built. That is why setting Status to 4 afterwards is enough to bring the pair out,
// directly behind tag 35.
TEST(ExchOrder, Value48IsWrittenOnlyWhileCancelled)
{
    const auto o = TexchOrder::CreateFromCommand(QByteArray("image|0|1|48|77|5|2|"));
    EXPECT_FALSE(Image(*o).contains("|48|77|"));
    o->Status = 4;
    EXPECT_TRUE(Image(*o).contains("|35|0|48|77|"));
}

TEST(ExchOrder, MalformedValuesAreLoggedAndKeepTheField)
{
    // The bad values cover trailing letters, a decimal comma, an empty text and a number too large
    // for a 32-bit integer. Each line ends with a bar, because the test appends another pair to it
    // and also cuts the pair out of it.
    struct Case {
        const char *line;
        const char *logged; // empty: nothing logged
    } cases[] = {
        {"image|4a|500|", "Invalid value[500] in attribute [4a]"},
        {"image|4|12x|", "Invalid value[12x] in attribute [4]"},
        {"image|3|1,5|", "Invalid value[1,5] in attribute [3]"},
        {"image|11||", "Invalid value[] in attribute [11]"},
        {"image|40|99999999999|", "Invalid value[99999999999] in attribute [40]"},
        {"image|9999|whatever|", ""}, // unknown tags are ignored silently
    };
    for (const Case &c : cases) {
        TexchOrder o;
        // These presets differ from the values in the table, so a field overwritten by a bad pair
        // shows up below.
        o.Quantity = 7;
        o.Price = 1.25;
        o.Side = 0;
        o.OrderFlags = 3;
        testsupport::LogCapture log;
        o.updateField(QStringLiteral("0"), QStringLiteral("before"));
        // For the second case this gives "image|4|12x|0|after|": the symbol is read only if
        // parsing continues behind the refused quantity.
        const QByteArray line = QByteArray(c.line) + "0|after|";
        const auto parsed = TexchOrder::CreateFromCommand(line);
        // Applying to an existing record: the bad pair changes nothing ...
        const QByteArray rest = QByteArray(c.line).mid(6);
        // With "image|" cut off, "4|12x|" has its first bar at 1, giving tag "4" and, without the
        // closing bar, value "12x". For "11||" the value is empty. The views passed below point
        // into temporaries that live until the call returns, so they must not be stored in
        // variables first.
        int tagEnd = int(rest.indexOf('|'));
        o.updateField(QByteArrayView(rest.left(tagEnd)), QByteArrayView(rest.mid(tagEnd + 1).chopped(1)));
        EXPECT_EQ(o.Quantity, 7) << c.line;
        EXPECT_EQ(o.Price, TPrice(1.25)) << c.line;
        EXPECT_EQ(o.Side, 0) << c.line;
        EXPECT_EQ(o.OrderFlags, 3) << c.line;
        // ... and a line goes on after it.
        EXPECT_EQ(parsed->Symbol, QStringLiteral("after")) << c.line;
        if (*c.logged) {
            // Two log lines are expected because the capture covers both routes: one from
            // CreateFromCommand and one from updateField.
            EXPECT_EQ(log.Count(QString::fromLatin1(c.logged)), 2) << c.line << log.Lines().join('\n').toStdString();
        } else {
            EXPECT_TRUE(log.Matching(QStringLiteral("Invalid value")).isEmpty()) << c.line;
        }
    }
}

// Tag 4 has its value 300, but the closing 7 has none. The pair is dropped instead of setting an
// empty or invented order number, and the pairs before it stay.
TEST(ExchOrder, OddTokenCountLosesOnlyTheLastTag)
{
    const auto o = TexchOrder::CreateFromCommand(QByteArray("image|4|300|7"));
    EXPECT_EQ(o->Quantity, 300);
    EXPECT_TRUE(o->OrderNo.isEmpty());
}

// RawStatus is overloaded: a code gives a text, and a text gives a code. Codes 6 and 8 give
// "Unknown", which statusMessage shows as "Unkn".
TEST(ExchOrder, StatusTexts)
{
    struct Case {
        int code;
        const char *shown;
        const char *raw;
    } cases[] = {
        {-1, "Reje", "Reje"}, {0, "", ""},         {1, "Pend", "Pend"},   {2, "Part", "Part"}, {3, "Comp", "Comp"},
        {4, "Canc", "Canc"},  {5, "Inac", "Inac"}, {6, "Unkn", "Unknown"}, {7, "Conf", "Conf"}, {8, "Unkn", "Unknown"},
    };
    for (const Case &c : cases) {
        TexchOrder o;
        o.Status = c.code;
        EXPECT_EQ(o.statusNumber(), c.code);
        EXPECT_EQ(o.statusMessage(), QString::fromLatin1(c.shown)) << c.code;
        EXPECT_EQ(o.RawStatus(c.code), QString::fromLatin1(c.raw)) << c.code;
    }
    TexchOrder o;
    // Longer words are accepted when they begin with a known four-letter text: "Pending" gives 1,
    // but "Pen" is too short and gives 0. "Unknown" also gives 0, so codes 6 and 8 do not survive
    // a trip through text.
    const std::pair<const char *, int> texts[] = {{"Reje", -1}, {"", 0},           {"Pending", 1},
                                                  {"Partially filled", 2}, {"Comp", 3}, {"Cancelled", 4},
                                                  {"Inactive", 5}, {"Confirmed", 7}, {"Queued", 0},
                                                  {"Pen", 0},    {"Unknown", 0}};
    for (const auto &[text, code] : texts)
        EXPECT_EQ(o.RawStatus(QString::fromLatin1(text)), code) << text;
}

// Sides other than 0 and 1 count for neither buy nor sell. No trades are added, so with Status 1
// the full 100 is still queued on the order's own side.
TEST(ExchOrder, SideTextsAndQuantitiesBySide)
{
    const std::pair<int, const char *> sides[] = {{0, "BUY"}, {1, "SELL"}, {-1, "UNKNOWN"}, {2, "UNKNOWN"}};
    for (const auto &[side, text] : sides) {
        TexchOrder o;
        o.Side = side;
        o.Quantity = 100;
        o.Status = 1;
        EXPECT_EQ(o.GetBuySellText(), QString::fromLatin1(text));
        EXPECT_EQ(o.getBuyQty(), side == 0 ? 100 : 0);
        EXPECT_EQ(o.getSellQty(), side == 1 ? 100 : 0);
        EXPECT_EQ(o.getBuyQueuQty(), side == 0 ? 100 : 0);
        EXPECT_EQ(o.getSellQueuQty(), side == 1 ? 100 : 0);
    }
}

// Flag 0x200 gives "AO;" at price 0 and "ALO;" at 0.5. Flag 0x800 shows the stop price with three
// decimals, as STP unless 0x800000 makes it STU or 0x1000000 makes it STD. The last row fixes the
// order of the parts: flags, then stop, then principal type. The user reference is joined to the
// next part without a semicolon.
TEST(ExchOrder, OptionTexts)
{
    struct Case {
        int flags;
        double price;
        double stop;
        int principal;
        const char *userRef;
        const char *text;
    } cases[] = {
        {0x200, 0, 0, 0, "", "AO;"},
        {0x200, 0.5, 0, 0, "", "ALO;"},
        {0x800 | 0x800000, 10, 9.5, 0, "", "STU:9.500;"},
        {0x800, 10, 9.5, 0, "", "STP:9.500;"},
        {0x800 | 0x1000000, 10, 9.25, 0, "", "STD:9.250;"},
        {0, 10, 0, 12, "", "House;"},
        {0, 10, 0, 13, "", "RT;"},
        {0, 10, 0, 1, "", "Speculation;"},
        {0, 10, 0, 2, "", "Arbitrage;"},
        {0, 10, 0, 3, "", "Hedge;"},
        {0, 10, 0, 11, "", ""},
        {0x100 | 0x80 | 3, 10, 0, 0, "ref7", "FOK;FAK;ref7Odd;"},
        {0x200 | 0x800, 0, 1, 12, "", "AO;STP:1.000;House;"},
    };
    for (const Case &c : cases) {
        TexchOrder o;
        o.OrderFlags = c.flags;
        o.Price = c.price;
        o.StopPrice = c.stop;
        o.PrincipalType = c.principal;
        o.UserRef = QString::fromLatin1(c.userRef);
        EXPECT_EQ(o.GetOrderOptionInfo(), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(ExchOrder, FillAndQueueQuantitiesFromTrades)
{
    TexchOrder o;
    o.Symbol = QStringLiteral("0005");
    o.Side = 0;
    o.Quantity = 1000;
    o.Status = 2;
    // The vector owns the trades and the order sees raw pointers. Growing the vector moves the
    // unique_ptrs but not the trades, so pointers handed out earlier stay valid.
    std::vector<std::unique_ptr<TtolvTrade>> trades;
    auto trade = [&](const char *no, int side, int status, int qty) {
        trades.push_back(std::make_unique<TtolvTrade>());
        TtolvTrade *t = trades.back().get();
        t->TradeNo = QString::fromLatin1(no);
        t->Symbol = QStringLiteral("0005");
        t->Side = side;
        t->Status = status;
        t->FillQty = qty;
        return t;
    };
    o.addTrade(trade("T1", 0, 3, 100));
    o.addTrade(trade("T2", 1, 3, 50));  // other side
    o.addTrade(trade("T3", 0, 1, 70));  // not done
    o.addTrade(trade("T4", 0, 3, 200));
    o.addTrade(trade("T1", 0, 3, 999)); // number there already
    // The second T1 is refused by its number, leaving four entries. Of these, T1 and T4 match the
    // order's side and have status 3, so the fill is 100 + 200 = 300 and the queue 1000 - 300 =
    // 700.
    EXPECT_EQ(o.tradeList()->Count(), 4);
    EXPECT_EQ(o.CalculateFillQty(), 300);
    EXPECT_EQ(o.CalculateQueuQty(), 700);
    // Status 3 ends queueing whatever the trades add up to, so the 700 still unfilled is not
    // reported.
    o.Status = 3;
    EXPECT_EQ(o.CalculateQueuQty(), 0);

    // Unlike addTrade, this list takes the same trade twice.
    o.addCMPTrade(trades[0].get());
    o.addCMPTrade(trades[0].get());
    EXPECT_EQ(o.cmpTradeList()->Count(), 2);
    o.reset(); // drops the trade list, keeps the company trades
    EXPECT_EQ(o.tradeList(), nullptr);
    EXPECT_EQ(o.cmpTradeList()->Count(), 2);
}

// The "PASS" option as the store reads it for each sub-order and trade:
// found once per list of options, yet always what OptionValue finds, however
// the options changed after it was last asked for (by a setter, a line read
// again, a merge's exchange, or the list written directly, in place too).
TEST(ExchOrder, PassAndDealerOptionsFollowEveryChangeOfTheOptions)
{
    struct Case {
        const char *name;
        // The lambdas capture nothing, so they convert to plain function pointers. A failing
        // ASSERT_TRUE inside one returns from that lambda alone, and the checks after the change
        // still run.
        void (*change)(TexchOrder &o, TexchOrder &other);
        const char *expected;
    } cases[] = {
        {"unchanged", [](TexchOrder &, TexchOrder &) {}, "carol"},
        {"setter", [](TexchOrder &o, TexchOrder &) { ASSERT_TRUE(o.SetOption("pass", "dave")); }, "dave"},
        {"setter removes", [](TexchOrder &o, TexchOrder &) { ASSERT_TRUE(o.SetOption("PASS", "")); }, ""},
        {"other option set", [](TexchOrder &o, TexchOrder &) { ASSERT_TRUE(o.SetOption("DLR", "D2")); }, "carol"},
        {"other option removed", [](TexchOrder &o, TexchOrder &) { ASSERT_TRUE(o.SetOption("dlr", "")); }, "carol"},
        {"other entry written in place", [](TexchOrder &o, TexchOrder &) { o.OptionList[0] = "DLR=D9"; }, "carol"},
        {"a second entry of a name", [](TexchOrder &o, TexchOrder &) { o.OptionList.append("DLR=D3"); }, "carol"},
        {"entry written in place", [](TexchOrder &o, TexchOrder &) { o.OptionList[1] = "PASS=erin"; }, "erin"},
        {"entry appended to in place", [](TexchOrder &o, TexchOrder &) { o.OptionList[1].append(u'x'); }, "carolx"},
        {"list assigned", [](TexchOrder &o, TexchOrder &) { o.OptionList = QStringList{"PASS=fay"}; }, "fay"},
        {"list cleared", [](TexchOrder &o, TexchOrder &) { o.OptionList.clear(); }, ""},
        {"entry added before", [](TexchOrder &o, TexchOrder &) { o.OptionList.prepend("Pass=gus"); }, "gus"},
        {"line read again", [](TexchOrder &o, TexchOrder &) { o.ApplyCommand("image|487|PASS=hal,DLR=D1|"); }, "hal"},
        {"fields exchanged", [](TexchOrder &o, TexchOrder &other) { o.swapFields(other); }, "ivy"},
        {"fields assigned", [](TexchOrder &o, TexchOrder &other) { o.assign(other); }, "ivy"},
        {"fields taken", [](TexchOrder &o, TexchOrder &other) { o.take(other); }, "ivy"},
        {"fields cleared", [](TexchOrder &o, TexchOrder &) { o.clearFields(); }, ""},
        {"reset", [](TexchOrder &o, TexchOrder &) { o.reset(); }, ""},
    };
    for (const Case &c : cases) {
        // The in-place cases depend on this order: DLR is entry 0 and PASS is entry 1. When a name
        // occurs twice the first entry wins, ignoring case, so "Pass=gus" put in front hides
        // carol.
        const auto o = TexchOrder::CreateFromCommand(QByteArray("image|7|X1|487|DLR=D1,PASS=carol|"));
        const auto other = TexchOrder::CreateFromCommand(QByteArray("image|7|X2|487|PASS=ivy|"));
        // Asking before the change is essential: it makes the record remember an answer, which the
        // change must then outdate. Without it a stale answer could not show up.
        EXPECT_EQ(o->PassOption(), QStringLiteral("carol")) << c.name;
        EXPECT_EQ(other->PassOption(), QStringLiteral("ivy")) << c.name;
        c.change(*o, *other);
        EXPECT_EQ(o->PassOption(), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_EQ(o->PassOption(), o->OptionValue("PASS")) << c.name;
        // The other record is checked too, since exchanging or taking fields can change both
        // sides.
        EXPECT_EQ(other->PassOption(), other->OptionValue("PASS")) << c.name;
        EXPECT_EQ(o->DealerOption(), o->OptionValue("DLR")) << c.name;
        EXPECT_EQ(other->DealerOption(), other->OptionValue("DLR")) << c.name;
    }
}

TEST(ExchOrder, ResetAndAssign)
{
    const auto o = TexchOrder::CreateFromCommand("image|" + kFullImage);
    o->OrderDate = QStringLiteral("20261213");
    TexchOrder copy;
    copy.assign(*o);
    // The source holds 1 here, from 35|1 in the full image. The test sets it by hand so that the
    // rest of the line can be compared whole.
    EXPECT_EQ(copy.Value35, 0); // not copied
    copy.Value35 = 1;
    EXPECT_EQ(Image(copy), kFullImage);
    // The order date is not part of the line, so the comparison above does not cover it.
    EXPECT_EQ(copy.OrderDate, o->OrderDate);

    o->reset();
    EXPECT_EQ(o->Side, -1);
    EXPECT_TRUE(o->OptionList.isEmpty());
    EXPECT_TRUE(o->OrderDate.isEmpty());
    EXPECT_EQ(o->Value43, 6); // kept
    EXPECT_EQ(o->Value44, 5);
    // Side -1 leaves out tag 11 altogether, whereas the emptied symbol still writes its pair. The
    // kept 5 and 6 show up under tags 44 and 43.
    EXPECT_EQ(Image(*o), "0||4|0|3|0.000000000|34|0|35|0|44|5|43|6|502|TRADE|");
}

// Remark and UserRef hold the escaped form in the field itself, so reading the line back needs no
// unescaping to match. A refused text leaves the earlier value in place and sets the error text.
TEST(ExchOrder, UserTextsAreEscapedOrRefused)
{
    TexchOrder o;
    QString error;
    // Remark and user reference: the system's own escaping.
    ASSERT_TRUE(o.SetRemark(QStringLiteral("a|5|9,b"), &error));
    EXPECT_EQ(o.Remark, QStringLiteral("a&#124;5&#124;9&#44;b"));
    ASSERT_TRUE(o.SetUserRef(QStringLiteral("r|1"), &error));
    EXPECT_EQ(o.UserRef, QStringLiteral("r&#124;1"));
    EXPECT_FALSE(o.SetRemark(QStringLiteral("two\nlines"), &error));
    EXPECT_EQ(error, QStringLiteral("The remark must not contain a line break"));
    EXPECT_EQ(o.Remark, QStringLiteral("a&#124;5&#124;9&#44;b"));

    // Runner and options: refused.
    EXPECT_FALSE(o.SetRunner(QStringLiteral("R1|3|99"), &error));
    EXPECT_EQ(error, QStringLiteral("The runner must not contain \"|\""));
    EXPECT_TRUE(o.Runner.isEmpty());
    EXPECT_TRUE(o.SetRunner(QStringLiteral("R1"), &error));
    EXPECT_FALSE(o.SetOption(QStringLiteral("DLR"), QStringLiteral("x|4|1"), &error));
    // An option is stored as name=value, so an equals sign in the name would move the split; an
    // empty name is refused as well.
    EXPECT_FALSE(o.SetOption(QStringLiteral("D=LR"), QStringLiteral("x"), &error));
    EXPECT_FALSE(o.SetOption(QString(), QStringLiteral("x"), &error));
    EXPECT_TRUE(o.OptionList.isEmpty());
    EXPECT_TRUE(o.SetOption(QStringLiteral("DLR"), QStringLiteral("D 1,2"), &error));
    EXPECT_TRUE(o.SetOption(QStringLiteral("BRK"), QStringLiteral("B9"), &error));
    EXPECT_TRUE(o.SetOption(QStringLiteral("dlr"), QStringLiteral("D3"), &error)); // replaces
    // Replacing keeps the entry's place and its stored spelling: setting "dlr" changes the first
    // entry and leaves it named DLR.
    EXPECT_EQ(o.OptionList, (QStringList{"DLR=D3", "BRK=B9"}));
    EXPECT_TRUE(o.SetOption(QStringLiteral("BRK"), QString(), &error)); // removes
    EXPECT_EQ(o.OptionList, QStringList{"DLR=D3"});

    // The written line carries them as single values; read back, the same.
    const QByteArray line = Image(o);
    EXPECT_TRUE(line.contains("|25|a&#124;5&#124;9&#44;b|")) << line.constData();
    const auto back = TexchOrder::CreateFromCommand("add|" + line);
    EXPECT_EQ(back->Remark, o.Remark);
    EXPECT_EQ(back->UserRef, o.UserRef);
    EXPECT_EQ(back->Runner, QStringLiteral("R1"));
    EXPECT_EQ(back->Quantity, 0);
    EXPECT_EQ(Image(*back), line);

    // An option value with blanks and commas travels quoted in the comma text.
    ASSERT_TRUE(o.SetOption(QStringLiteral("DLR"), QStringLiteral("D 1,2"), &error));
    // Without the quotes, the comma in "D 1,2" would end the entry and the value would come back
    // as "D 1".
    const auto quoted = TexchOrder::CreateFromCommand("add|" + Image(o));
    EXPECT_EQ(quoted->OptionValue(QStringLiteral("DLR")), QStringLiteral("D 1,2"));
}

// The fields are public, so a text can bypass the setters' checks. DDSImageMessage therefore
// checks again and throws rather than write a line that would read back as other tags, here a
// quantity of 99999.
TEST(ExchOrder, TextSetAroundTheSettersCannotSplitTheLine)
{
    for (QString TexchOrder::*field : {&TexchOrder::Remark, &TexchOrder::Runner, &TexchOrder::Account,
                                       &TexchOrder::Symbol, &TexchOrder::UserRef}) {
        TexchOrder o;
        o.*field = QStringLiteral("x|4|99999");
        EXPECT_THROW(o.DDSImageMessage(), ECommandText);
        o.*field = QStringLiteral("x\n4");
        EXPECT_THROW(o.DDSImageMessage(), ECommandText);
    }
    TexchOrder o;
    o.OptionList << QStringLiteral("DLR=a|4|1");
    EXPECT_THROW(o.DDSImageMessage(), ECommandText);
}

// The byte 7C is the ASCII bar, so the line must be decoded before it is split. Splitting the
// bytes first would cut the character in two and shift every later pair, losing the quantity of
// 10.
TEST(ExchOrder, DoubleByteValuesKeepTheirBytes)
{
    // A Big5 character whose second byte is "|" stays one character.
    const int saved = platform::SystemCodePage();
    platform::SetSystemCodePage(950);
    const QByteArray line = QByteArray("image|25|") + "\xA4\x7C" + "|4|10|";
    const auto o = TexchOrder::CreateFromCommand(line);
    EXPECT_EQ(o->Quantity, 10);
    EXPECT_EQ(o->Remark.size(), 1);
    const QByteArray image = platform::FromUnicode(o->DDSImageMessage());
    EXPECT_TRUE(image.contains(QByteArray("|25|") + "\xA4\x7C" + "|")) << image.toHex().constData();
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this line; an
    // early return would leave code page 950 set for later tests.
    platform::SetSystemCodePage(saved);
}

TEST(ExchOrder, DoubleByteUserTextThatWouldSplitTheLineIsRefused)
{
    const int saved = platform::SystemCodePage();
    platform::SetSystemCodePage(950);
    // Bytes the code page gives back one by one can pair up with the next
    // character's lead byte and leave its "|" trail byte standing alone, or
    // end on a lead byte that swallows the closing "|".
    struct Case {
        // The first literal is split before "b" because b is a hex digit and would otherwise be
        // taken into the escape. In the third row FF decodes alone, but once written it pairs with
        // B0, leaving 7C as a bar of its own.
        QByteArray bytes;
        bool refused;
    } cases[] = {
        {QByteArray("a\xA4\xA4" "b"), false},       // a whole character
        {QByteArray("a\xB0\x7C"), false},        // its trail byte is "|": read together
        {QByteArray("a\xFF\xB0\x7C"), true},    // misaligned: a "|" of its own
        {QByteArray("ab\xFF"), true},            // ends on a lead byte
    };
    for (const Case &c : cases) {
        const QString text = platform::ToUnicode(c.bytes, 950);
        TexchOrder o;
        QString error;
        EXPECT_EQ(!o.SetRemark(text, &error), c.refused) << c.bytes.toHex().constData();
        EXPECT_EQ(!o.SetRunner(text, &error), c.refused) << c.bytes.toHex().constData();
        if (c.refused) {
            // Both setters write to the same error text, so what remains is the message of the
            // later call, SetRunner.
            EXPECT_EQ(error, QStringLiteral("The runner cannot be written in the system code page as one value"));
            o.Runner = text; // around the setter: writing the line refuses it
            EXPECT_THROW(o.DDSImageMessage(), ECommandText);
        } else {
            // The line goes through the code page in both directions, so this also proves that an
            // accepted text comes back unchanged, including the one whose trail byte is a bar.
            const auto back = TexchOrder::CreateFromCommand("add|" + platform::FromUnicode(o.DDSImageMessage()));
            EXPECT_EQ(back->Runner, text);
            EXPECT_EQ(back->Remark, o.Remark);
        }
    }
    platform::SetSystemCodePage(saved);
}

} // namespace
