// Client orders: their own tags, the image, status for display, the
// composed remark, option texts and the quantities of work orders.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns the order's image text into bytes, so that it can be compared directly with the recorded
// lines below.
QByteArray ClientOrderImage(const TtolvOrder &o)
{
    return o.DDSImageMessage().toLatin1();
}

// The pairs stand in the order in which an image is written and the prices have nine decimals, so
// a written image can be compared byte for byte. The "image|" in front is left off because
// DDSImageMessage does not return it. A change to the order of writing must be made here too.
const QByteArray kOrderImage =
    "6|O1|0|0005|10|ACC1|11|0|13|U1|4|1000|3|45.000000000|5|1|25|rm|34|200|35|0|40|1048704|489|1|"
    "42|44.500000000|44|0|43|0|74|ref|487|InvestorID=I1,GTC=20261231_O0_900|502|TRADE|"
    "400|I|23|HKD|455|BK1|456|W1|457|t457|485|t485|486|SR9|1304|44.5,1000|495|20261231|488|t488|23|HKD|"
    "463|LU|187|t187|440|TRIGGER=1|442|1|122|300|";

TEST(ClientOrder, ImageRoundTripsWithTheCurrencyTwice)
{
    const auto o = TtolvOrder::CreateFromCommand("image|" + kOrderImage);
    EXPECT_EQ(o->TolvOrderNo, QStringLiteral("O1"));
    EXPECT_EQ(o->Currency, QStringLiteral("HKD"));
    EXPECT_EQ(o->FillPrice, 44.5);
    EXPECT_EQ(o->AvgPrice, TPrice(44.5)); // tag 42 sets both
    // Tag 1304 is split at its comma: "44.5,1000" becomes two texts.
    EXPECT_EQ(o->GoodTillInfo, (QStringList{"44.5", "1000"}));
    EXPECT_EQ(o->QueueQty, 300);
    EXPECT_EQ(o->ProgressFlags, 1);
    // The investor id has no tag of its own; it is the InvestorID entry in the option list of tag
    // 487.
    EXPECT_EQ(o->getInvestorID(), QStringLiteral("I1"));
    EXPECT_EQ(ClientOrderImage(*o), kOrderImage);
    // A second pass over the order's own output shows that writing and reading settle at once,
    // with nothing added or lost.
    EXPECT_EQ(ClientOrderImage(*TtolvOrder::CreateFromCommand("image|" + ClientOrderImage(*o))), kOrderImage);
    // Checks the recorded line itself: were the pair present just once, the comparisons above
    // would not prove that the currency is written twice.
    EXPECT_EQ(kOrderImage.count("|23|HKD|"), 2);
}

// The fields the order store keeps travel on no line: an order's image
// leaves them out, a pushed line applied to the stored order (as the store
// merges it) keeps them, and a copy takes them along (but the change mark).
struct StoreField {
    // Becomes the ending of the test's name, so it may hold letters, digits and underscores only.
    const char *name;
    // Gives the field a value that differs from that of a newly read order.
    std::function<void(TtolvOrder &)> set;
    // True when the field holds the value from set. It has to be false for an order read from a
    // line, or the test could not tell "kept" from "default".
    std::function<bool(const TtolvOrder &)> isSet;
    // Whether assign takes the field along to the copy.
    bool copied;
};

// Runs the same round trip once per StoreField, so a new field that stays off the line needs one
// more entry in the list below and no new test.
class ClientOrderStoreFields : public ::testing::TestWithParam<StoreField> {};

TEST_P(ClientOrderStoreFields, SurviveTheLineFormRoundTrip)
{
    const StoreField &f = GetParam();
    const auto stored = TtolvOrder::CreateFromCommand("image|" + kOrderImage);
    f.set(*stored);
    // Guards the parameter: a setter and a check that do not belong together fail here, not
    // further down with a misleading message.
    ASSERT_TRUE(f.isSet(*stored));

    const QByteArray image = ClientOrderImage(*stored);
    EXPECT_EQ(image, kOrderImage) << "the field is not on the line";
    const auto reread = TtolvOrder::CreateFromCommand("image|" + image);
    EXPECT_FALSE(f.isSet(*reread));

    // Applies the pairs one at a time through updateField. As the field has no tag on the line,
    // nothing in this pass may touch it, even though the line is a complete image.
    DDSForEachPair("update|" + image, [&](QByteArrayView tag, QByteArrayView value) { stored->updateField(tag, value); });
    EXPECT_TRUE(f.isSet(*stored)) << "a line applied to the order keeps it";
    EXPECT_EQ(ClientOrderImage(*stored), kOrderImage);

    TtolvOrder copy;
    copy.assign(*stored);
    // The copy is made after the line was applied, so this also shows that assign treats the
    // stored field as the parameter says.
    EXPECT_EQ(f.isSet(copy), f.copied);
    EXPECT_EQ(ClientOrderImage(copy), kOrderImage);
}

// ChangeMark is the one field that a copy must not carry; the other eight travel with assign.
INSTANTIATE_TEST_SUITE_P(
    Fields, ClientOrderStoreFields,
    ::testing::Values(
        StoreField{"ChangeMark", [](TtolvOrder &o) { o.ChangeMark = true; }, [](const TtolvOrder &o) { return o.ChangeMark; }, false},
        StoreField{"Grouped", [](TtolvOrder &o) { o.Grouped = true; }, [](const TtolvOrder &o) { return o.Grouped; }, true},
        StoreField{"GroupMark", [](TtolvOrder &o) { o.GroupMark = true; }, [](const TtolvOrder &o) { return o.GroupMark; }, true},
        StoreField{"GroupNum", [](TtolvOrder &o) { o.GroupNum = "G1"; }, [](const TtolvOrder &o) { return o.GroupNum == "G1"; }, true},
        StoreField{"OAOMark", [](TtolvOrder &o) { o.OAOMark = true; }, [](const TtolvOrder &o) { return o.OAOMark; }, true},
        StoreField{"CMPTradeQty", [](TtolvOrder &o) { o.CMPTradeQty = 700; }, [](const TtolvOrder &o) { return o.CMPTradeQty == 700; }, true},
        StoreField{"CMPTradeAvgPrice", [](TtolvOrder &o) { o.CMPTradeAvgPrice = 44.25; }, [](const TtolvOrder &o) { return o.CMPTradeAvgPrice == 44.25; }, true},
        StoreField{"CMPTradeStatus", [](TtolvOrder &o) { o.CMPTradeStatus = 2; }, [](const TtolvOrder &o) { return o.CMPTradeStatus == 2; }, true},
        StoreField{"BankAcctId", [](TtolvOrder &o) { o.BankAcctId = "BK-9"; }, [](const TtolvOrder &o) { return o.BankAcctId == "BK-9"; }, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The order store merges pushed changes into the order it holds: only the
// tags of the change move, text fields shrink and grow in place, and a value
// that does not convert leaves its field while the rest of the line is read.
TEST(ClientOrder, AChangeLineMergesIntoTheOrder)
{
    const auto o = TtolvOrder::CreateFromCommand("image|" + kOrderImage);
    testsupport::LogCapture log;
    // Status, filled quantity and price change, "x" for tag 122 does not convert, LASTUSER2 is
    // longer than the old "LU", and the symbol "5" is shorter than "0005". The last two come after
    // the bad value and prove that reading went on.
    o->ApplyCommand("update|6|O1|5|2|34|700|42|44.750000000|122|x|463|LASTUSER2|0|5|");
    EXPECT_EQ(o->Status, 2);
    EXPECT_EQ(o->FillQty, 700);
    EXPECT_EQ(o->FillPrice, 44.75);
    EXPECT_EQ(o->AvgPrice, TPrice(44.75));
    // Tag 122 was on the line but unreadable, so the 300 from the image remains.
    EXPECT_EQ(o->QueueQty, 300);
    EXPECT_EQ(o->LastUser, QStringLiteral("LASTUSER2"));
    EXPECT_EQ(o->Symbol, QStringLiteral("5"));
    // The account was not on the change line and keeps its value from the image.
    EXPECT_EQ(o->Account, QStringLiteral("ACC1"));
    EXPECT_EQ(o->getInvestorID(), QStringLiteral("I1"));
    EXPECT_EQ(log.Count(QStringLiteral("Invalid value[x] in attribute [122]")), 1);
}

TEST(ClientOrder, TextsTakenFromAnOrderOutliveIt)
{
    // Texts of the image and of a later change line, some replaced by the
    // change: copies taken before the order goes stay whole.
    QString symbol, account, lastUser, currency, remark;
    {
        // The inner block ends the order's life before the comparisons. A text that merely pointed
        // into the order's memory would no longer be whole by then.
        auto o = TtolvOrder::CreateFromCommand("image|" + kOrderImage);
        o->ApplyCommand("update|6|O1|0|0700|463|LASTUSER2|");
        o->Remark = QStringLiteral("typed");
        symbol = o->Symbol;
        account = o->Account;
        lastUser = o->LastUser;
        currency = o->Currency;
        remark = o->Remark;
    }
    EXPECT_EQ(symbol, QStringLiteral("0700"));
    EXPECT_EQ(account, QStringLiteral("ACC1"));
    EXPECT_EQ(lastUser, QStringLiteral("LASTUSER2"));
    EXPECT_EQ(currency, QStringLiteral("HKD"));
    EXPECT_EQ(remark, QStringLiteral("typed"));
}

TEST(ClientOrder, OrderTagsThatAreReadButNotWritten)
{
    const auto o = TtolvOrder::CreateFromCommand(
        QByteArray("update|8|TR9|191|x|402|a|405|b|406|c|454|d|460|AP|462|RJ|"));
    EXPECT_EQ(o->TradeNo, QStringLiteral("TR9"));
    EXPECT_EQ(o->Text191, QStringLiteral("x"));
    // Joining the four texts checks their values and their places in one comparison: two swapped
    // fields would not give "abcd".
    EXPECT_EQ(o->Text402 + o->Text405 + o->Text406 + o->Text454, QStringLiteral("abcd"));
    EXPECT_EQ(o->ApprovalID, QStringLiteral("AP"));
    EXPECT_EQ(o->RejectID, QStringLiteral("RJ"));
    // Of the tags sent, 191 alone comes back. The rest is what a nearly empty order writes anyway,
    // including 502 with TRADE, which no line had set.
    EXPECT_EQ(ClientOrderImage(*o), "0||4|0|3|0.000000000|34|0|35|0|44|0|43|0|191|x|502|TRADE|");
}

TEST(ClientOrder, MalformedOrderValuesKeepTheirFieldsAndAreLoggedOnce)
{
    TtolvOrder o;
    // The starting values are not zero, so a failed conversion that stored 0 would be noticed.
    o.QueueQty = 5;
    o.ProgressFlags = 2;
    o.FillPrice = 1.5;
    o.AvgPrice = 1.5;
    testsupport::LogCapture log;
    o.updateField(QStringLiteral("122"), QStringLiteral("3x"));
    // An empty text is no number either: the field stays at 2 and the log shows empty brackets.
    o.updateField(QStringLiteral("442"), QStringLiteral(""));
    // Tag 42 feeds two prices. Both must stay, and the bad value must still be logged once, not
    // once per price.
    o.updateField(QStringLiteral("42"), QStringLiteral("n/a"));
    // A valid value after three bad ones is still taken.
    o.updateField(QStringLiteral("4"), QStringLiteral("10"));
    EXPECT_EQ(o.QueueQty, 5);
    EXPECT_EQ(o.ProgressFlags, 2);
    EXPECT_EQ(o.FillPrice, 1.5);
    EXPECT_EQ(o.AvgPrice, TPrice(1.5));
    EXPECT_EQ(o.Quantity, 10);
    EXPECT_EQ(log.Count(QStringLiteral("Invalid value[3x] in attribute [122]")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("Invalid value[] in attribute [442]")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("Invalid value[n/a] in attribute [42]")), 1);
}

TEST(ClientOrder, QueuedPendingOrder)
{
    TtolvOrder o;
    o.Status = 1;
    o.QueueQty = 300;
    // Status 1 with a quantity in the queue shows as 8. The stored Status stays 1, so with the
    // queue at 0 the number is 1 again.
    EXPECT_EQ(o.statusNumber(), 8);
    EXPECT_EQ(o.statusMessage(), QStringLiteral("Queu"));
    o.QueueQty = 0;
    EXPECT_EQ(o.statusNumber(), 1);
    EXPECT_EQ(o.statusMessage(), QStringLiteral("Pend"));
    // Going back from text to number gives the stored status: "Queued" is 1, not the displayed 8.
    EXPECT_EQ(o.RawStatus(QStringLiteral("Queued")), 1);
    EXPECT_EQ(o.RawStatus(QStringLiteral("Partially filled")), 2);
    EXPECT_EQ(o.RawStatus(2), QStringLiteral("Part"));
}

TEST(ClientOrder, DisplayStatus)
{
    // The first four rows show that "Comp" needs three things together: flag 0x800000, a complete
    // fill and the adjust argument. Dropping any one of them leaves 2 and "Part". In the last row
    // number and text come from different bits: 0x8 gives 14 ahead of 0x1, while 0x2 gives the
    // text "Alloc".
    struct Case {
        int status;
        int flags2;
        int fill;
        int progress;
        bool adjust;
        int number;
        const char *message;
    } cases[] = {
        {2, 0x800000, 100, 0, true, 3, "Comp"},   // open end, filled
        {2, 0x800000, 100, 0, false, 2, "Part"},
        {2, 0x800000, 60, 0, true, 2, "Part"},
        {2, 0, 100, 0, true, 2, "Part"},
        {1, 0, 0, 0x2, false, 1, "Alloc"},       // allocation shows, number unchanged
        {1, 0, 0, 0x1, false, 7, "Conf"},
        {3, 0, 100, 0x8, false, 14, "Done"},
        {3, 0, 100, 0x1 | 0x8 | 0x2, false, 14, "Alloc"},
    };
    for (const Case &c : cases) {
        TtolvOrder o;
        // With a quantity of 100, a fill of 100 is complete and 60 is partial.
        o.Quantity = 100;
        o.Status = c.status;
        o.OrderFlags2 = c.flags2;
        o.FillQty = c.fill;
        o.ProgressFlags = c.progress;
        EXPECT_EQ(o.GetDisplayStatusNumber(c.adjust), c.number) << c.message;
        EXPECT_EQ(o.GetDisplayStatusMessage(c.adjust), QString::fromLatin1(c.message)) << c.number;
    }
}

TEST(ClientOrder, ComposedRemark)
{
    // The parts appear in a fixed order, whatever the bits. At price 0 the second row reads AO, at
    // price 1 the third reads ALO. Bits 0x800 and 0x1000 of flags4 replace the open or close text:
    // openClose 4 is "Close Today;" by itself, but "Cut Loss Close" with 0x1000. The closing texts
    // for force close and cut loss end without a semicolon.
    struct Case {
        int flags, flags2, flags3, flags4, openClose, progress;
        double price;
        const char *remark;
    } cases[] = {
        {0x80 | 1, 0, 0, 0, 2, 0, 10, "FAK;MO;Close;"},
        {0x20 | 0x200 | 0x400 | 3 | 0x100, 0, 0, 0, 1, 0, 0, "Manual;AO;Enhanced;Odd;FOK;Open;"},
        {0x200 | 3 | 0x20000, 0, 0, 0, 0, 0, 1, "ALO;OddTrd;"},
        {0x8000000 | 0x20000 | 0x40000, 0x800000 | 0x100, 0, 0, 0, 0, 1, "Open End;APP;BookTrd;Void;"},
        {0x20000 | 0x80000, 0, 0, 0x800, 1, 0, 1, "ManuTrd;Force Close"},
        {0, 0, 0, 0x1000, 4, 0, 1, "Cut Loss Close"},
        {0, 0, 0, 0, 3, 0, 1, "Force Close"},
        {0, 0, 0, 0, 4, 0, 1, "Close Today;"},
        {0, 0x4000, 0x40000 | 0x4000 | 0x8000 | 0x200, 0, 0, 4, 1, "LateTrd;CD Order;MOO;MOC;Order Alert;T+1;"},
        {0, 0, 0, 0, 0, 0x8 | 0x1, 1, "Done for day;"},
    };
    for (const Case &c : cases) {
        // A new order per row, so that no flag carries over from the row before.
        TtolvOrder o;
        o.OrderFlags = c.flags;
        o.OrderFlags2 = c.flags2;
        o.OrderFlags3 = c.flags3;
        o.OrderFlags4 = c.flags4;
        o.OpenClose = c.openClose;
        o.ProgressFlags = c.progress;
        o.Price = c.price;
        EXPECT_EQ(o.GetRemark(), QString::fromLatin1(c.remark)) << c.remark;
    }
}

TEST(ClientOrder, RemarkPartsFromOptionsAndAlgorithm)
{
    TtolvOrder o;
    // This flag switches the algorithm remark on; with the same command and the flag cleared, the
    // remark is empty.
    o.OrderFlags2 = 0x8000000;
    o.AlgoCommand = QStringLiteral("TRAILSTOP:STOPLOSS=9.5,TRAIL=2,IsPercent=true,TOLER=0.1;TRIGGER=10");
    // The trigger comes first although it stands last in the command. IsPercent=true puts the %
    // after the trail, and STOPLOSS is not shown here.
    EXPECT_EQ(o.GetAlgoCmdRemark(), QStringLiteral("TRIGGER: 10;TRAIL: 2%;TOLER: 0.1;"));
    o.AlgoCommand = QStringLiteral("TRAILSTOP:STOPGAIN=1234.5,TRAIL=3,IsPercent=False");
    EXPECT_EQ(o.GetAlgoCmdRemark(), QStringLiteral("TRAIL: 3;"));
    o.OrderFlags2 = 0;
    EXPECT_EQ(o.GetAlgoCmdRemark(), QString());

    o.AlgoCommand = QStringLiteral("STOPGAIN=1234.5,STOPLOSS=x,TOLER=0.25");
    // Here the flag is not needed. Numbers get a thousands separator, and a value that does not
    // convert, "x", is shown as 0.
    EXPECT_EQ(o.GetBBOCloseRemark(), QStringLiteral("STOPGAIN:1,234.5 STOPLOSS:0 TOLER:0.25"));

    // The value needs three parts between the @ signs, with the middle one filled. "a@b@c" shows
    // "b@c", while an empty middle or a missing third part gives no remark.
    const std::pair<const char *, const char *> cutLoss[] = {
        {"a@b@c", "CutLoss:b@c;"}, {"a@@c", ""}, {"a@b", ""}, {"", ""}};
    for (const auto &[value, remark] : cutLoss) {
        TtolvOrder c;
        c.OptionList << QStringLiteral("cutloss=") + QString::fromLatin1(value);
        EXPECT_EQ(c.GetCutLossRemark(), QString::fromLatin1(remark)) << value;
        // The full remark is checked for the row that yields a text: with nothing else set, it
        // consists of this part alone.
        if (*remark) {
            EXPECT_EQ(c.GetRemark(), QString::fromLatin1(remark));
        }
    }
}

TEST(ClientOrder, BBActionParts)
{
    // The value is cut at the first two # signs. Anything after the second belongs to the UUID, so
    // "#B#C#D" gives an empty action, "B" and "C#D". Parts that are absent come back empty.
    struct Case {
        const char *value, *action, *cdm, *uuid;
    } cases[] = {{"A#B#C", "A", "B", "C"}, {"A", "A", "", ""}, {"A#B", "A", "B", ""}, {"#B#C#D", "", "B", "C#D"}};
    for (const Case &c : cases) {
        TtolvOrder o;
        o.OptionList << QStringLiteral("BBAction=") + QString::fromLatin1(c.value);
        EXPECT_EQ(o.GetBBAction(), QString::fromLatin1(c.action)) << c.value;
        EXPECT_EQ(o.GetCDMRemark(), QString::fromLatin1(c.cdm)) << c.value;
        EXPECT_EQ(o.GetUUID(), QString::fromLatin1(c.uuid)) << c.value;
    }
    TtolvOrder o;
    o.OptionList = QStringList{"dlr=D1", "Brk=B1", "ORDID=O7", "InvestorID=I9"};
    EXPECT_EQ(o.GetDealer(), QStringLiteral("D1"));
    EXPECT_EQ(o.GetDestBroker(), QStringLiteral("B1"));
    EXPECT_EQ(o.GetOriginalOrderNum(), QStringLiteral("O7"));
    EXPECT_EQ(o.getInvestorID(), QStringLiteral("I9"));
    QString error;
    // The bar separates tags and values on the line, so this id would be read back as "I" followed
    // by tag 10 with the value 5. It is refused and the old id stays.
    EXPECT_FALSE(o.SetInvestorID(QStringLiteral("I|10|5"), &error));
    EXPECT_EQ(o.getInvestorID(), QStringLiteral("I9"));
    EXPECT_TRUE(o.SetInvestorID(QStringLiteral("I10"), &error));
    EXPECT_EQ(o.getInvestorID(), QStringLiteral("I10"));
}

TEST(ClientOrder, GoodTillRemark)
{
    // The switch is global, so the test sets it at the start and puts it back after use.
    KeepGTCOriginalPrice = false;
    TtolvOrder o;
    o.OrderFlags = 0x100000;
    o.Price = 1234.5;
    EXPECT_EQ(o.GetGTCRemark(), QString());
    // The flag alone gives "GTC;". Once there are details to show, the prefix becomes GTD with the
    // details after it.
    EXPECT_EQ(o.GetRemark(), QStringLiteral("GTC;"));
    o.GoodTillDate = QStringLiteral("20261231");
    // The GTC option is cut at its underscores into a date and time, an original order number and
    // an original quantity.
    o.OptionList = QStringList{"GTC=20261231150000_O77_5000", "DLR=D1"};
    const QString fromOption =
        QStringLiteral("[20261231];date_time[20261231150000];original order number[O77];original qty[5000]");
    EXPECT_EQ(o.GetGTCRemark(), fromOption);
    EXPECT_EQ(o.GetRemark(), QStringLiteral("GTD%1;").arg(fromOption));

    // Price and quantity from GoodTillInfo take the place of the option's details. With the switch
    // off, the order's present price 1,234.5 is shown; with it on, the original 1,000.25.
    o.GoodTillInfo = QStringList{"1000.25", "12000"};
    EXPECT_EQ(o.GetGTCRemark(), QStringLiteral("[20261231;1,234.5X12,000]"));
    KeepGTCOriginalPrice = true;
    EXPECT_EQ(o.GetGTCRemark(), QStringLiteral("[20261231;1,000.25X12,000]"));
    o.GoodTillInfo = QStringList{"orig", "lots"};
    o.GoodTillDate.clear();
    // Texts that are not numbers are shown as they stand, and without a date the separator goes as
    // well.
    EXPECT_EQ(o.GetGTCRemark(), QStringLiteral("[origXlots]"));
    KeepGTCOriginalPrice = false;
    // A text that already says MOC is not followed by a second one.
    o.GoodTillDate = QStringLiteral("MOC");
    o.OrderFlags3 = 0x8000;
    EXPECT_EQ(o.GetRemark(), QStringLiteral("GTD[MOC;1,234.5Xlots];"));
    o.OrderFlags = 0;
    EXPECT_EQ(o.GetGTCRemark(), QString());
    // With the flag gone the good-till text disappears, so MOC from flags3 now has to be written
    // by itself.
    EXPECT_EQ(o.GetRemark(), QStringLiteral("MOC;"));
}

TEST(ClientOrder, OrderSourceTexts)
{
    // Source E is refined by flag 0x800 in flags4, and then by hedge type 2. Source S becomes a
    // cash text only with bit 1 in flags3, and 0x40000 in flags makes that an adjustment. A letter
    // without a text, such as Z, is returned unchanged.
    struct Case {
        const char *source;
        int hedge, flags, flags3, flags4;
        const char *text;
    } cases[] = {
        {"M", 0, 0, 0, 0, "Auto Force Close Order"},  {"F", 0, 0, 0, 0, "Sysytem Order"},
        {"I", 0, 0, 0, 0, "Internet Order"},          {"P", 0, 0, 0, 0, "Mobile Order"},
        {"E", 2, 0, 0, 0x800, "Manual Hedge Order"}, {"E", 0, 0, 0, 0x800, "Manual Force Close Order"},
        {"E", 0, 0, 0, 0, "Client Order"},            {"S", 0, 0x40000, 1, 0, "Cash Adjustment Order"},
        {"S", 0, 0, 1, 0, "Cash In/Out Order"},       {"S", 0, 0, 0, 0, "S"},
        {"Z", 0, 0, 0, 0, "Z"},                       {"", 0, 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        TtolvOrder o;
        o.OrderSource = QString::fromLatin1(c.source);
        o.HedgeType = c.hedge;
        o.OrderFlags = c.flags;
        o.OrderFlags3 = c.flags3;
        o.OrderFlags4 = c.flags4;
        EXPECT_EQ(o.GetOrderSource(), QString::fromLatin1(c.text)) << c.source;
    }
}

TEST(ClientOrder, CashOrderSideTexts)
{
    // A quantity of 1 with a price is a deposit on side 1 and a withdrawal on side 0. A price of 0
    // with another quantity turns the sides round. When both or neither hold, as with quantity 3
    // at price 5 or quantity 1 at price 0, the usual BUY and SELL remain.
    struct Case {
        int side, qty;
        double price;
        const char *text;
    } cases[] = {
        {1, 1, 5, "DEPOSIT"}, {0, 3, 0, "DEPOSIT"}, {0, 1, 5, "WITHDRAW"}, {1, 3, 0, "WITHDRAW"},
        {0, 3, 5, "BUY"},     {1, 1, 0, "SELL"},
    };
    for (const Case &c : cases) {
        TtolvOrder o;
        o.OrderFlags = 0x8000;
        o.Side = c.side;
        o.Quantity = c.qty;
        o.Price = c.price;
        EXPECT_EQ(o.GetBuySellText(), QString::fromLatin1(c.text)) << c.side << " " << c.qty << " " << c.price;
    }
}

TEST(ClientOrder, RemainingAvailableAndWorkOrderQuantities)
{
    TtolvOrder o;
    o.Quantity = 1000;
    o.FillQty = 200;
    o.QueueQty = 300;
    o.Status = 4;
    EXPECT_EQ(o.GetRemainingQty(), 0); // cancelled, though nothing filled the rest
    o.Status = 2;
    // 1000 less the 200 filled. The queued 300 still count as remaining.
    EXPECT_EQ(o.GetRemainingQty(), 800);
    EXPECT_EQ(o.getAvailableQty(), 0); // the available quantity does not apply
    o.OrderFlags2 = 0x1;
    // With flag 0x1 the available quantity is 1000 - 200 - 300 = 500; without it, the result is 0.
    EXPECT_EQ(o.getAvailableQty(), 500);
    EXPECT_EQ(o.GetWorkOrderOutQty(), 500);
    // More filled than ordered: 1000 - 1200 would be negative, and both quantities stop at 0.
    o.FillQty = 1200;
    EXPECT_EQ(o.GetRemainingQty(), 0);
    EXPECT_EQ(o.getAvailableQty(), 0);

    // A work order counts its children: live ones by quantity, finished ones by fill.
    TtolvOrder work;
    work.Quantity = 1000;
    work.Status = 1;
    work.OrderFlags2 = 0x1 | 0x10000000;
    // The parent's list refers to the very objects made here. Holding them through pointers keeps
    // their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<TtolvOrder>> children;
    // The default flag marks a child work order; a test can pass 0 to make an order that
    // AddChildWorkOrder ignores.
    auto child = [&](const char *no, int status, int qty, int fill, int flags2 = 0x20000000) {
        children.push_back(std::make_unique<TtolvOrder>());
        TtolvOrder *c = children.back().get();
        c->TolvOrderNo = QString::fromLatin1(no);
        c->Status = status;
        c->Quantity = qty;
        c->FillQty = fill;
        c->OrderFlags2 = flags2;
        return c;
    };
    // No list exists before the first child is added, so callers must expect null.
    EXPECT_EQ(work.GetChildWorkOrderList(), nullptr);
    work.AddChildWorkOrder(child("C1", 1, 300, 0));
    work.AddChildWorkOrder(child("C2", 4, 200, 50));
    work.AddChildWorkOrder(child("C3", 1, 999, 0, 0)); // not a child work order
    EXPECT_EQ(work.GetChildWorkOrderList()->Count(), 2);
    // C1 is live and counts its quantity of 300; C2 is cancelled and counts its fill of 50. That
    // makes 350 and leaves 650 of the 1000.
    EXPECT_EQ(work.GetWorkOrderOutQty(), 350);
    EXPECT_EQ(work.getAvailableQty(), 650);
    work.AddChildWorkOrder(child("C1", 2, 400, 100)); // same number: replaced, moved to the end
    EXPECT_EQ(work.GetChildWorkOrderList()->Count(), 2);
    EXPECT_EQ(work.GetChildWorkOrderList()->Name(1), QStringLiteral("C1"));
    // The new C1 counts 400 in place of 300, so with C2's 50 the sum is 450.
    EXPECT_EQ(work.GetWorkOrderOutQty(), 450);
    EXPECT_EQ(work.GetRemark(), QString());
    // The last child made is the new C1. Its alert bit shows in the parent's remark, although the
    // parent's own progress flags are 0.
    children.back()->ProgressFlags = 4;
    EXPECT_EQ(work.GetRemark(), QStringLiteral("Order Alert;"));

    int changeDown = 0;
    // Three conditions lead up to a result: the work order flags, bit 0x40000000 and the option
    // with the quantity. The return value tells whether changeDown was filled.
    EXPECT_FALSE(work.GetChangeDownQty(changeDown));
    work.OrderFlags2 |= 0x40000000;
    EXPECT_FALSE(work.GetChangeDownQty(changeDown)); // no "xq" option
    work.OptionList << QStringLiteral("XQ=250");
    EXPECT_TRUE(work.GetChangeDownQty(changeDown));
    EXPECT_EQ(changeDown, 250);
}

TEST(ClientOrder, ExchangeOrdersAndGroupSubOrders)
{
    TtolvOrder o;
    const auto x1 = TexchOrder::CreateFromCommand(QByteArray("image|7|X1|"));
    const auto x1b = TexchOrder::CreateFromCommand(QByteArray("image|7|X1|"));
    // Adding returns the entry that holds the number. A second order with the same number is not
    // taken and the first stays, the reverse of the child work orders, where the newer one wins.
    EXPECT_EQ(o.addExchOrder(x1.get()), x1.get());
    o.addExchOrder(x1b.get());
    EXPECT_EQ(o.exchOrderList()->Count(), 1);
    EXPECT_EQ(o.exchOrderList()->Item(0), x1.get());

    TtolvOrder a, b;
    a.TolvOrderNo = b.TolvOrderNo = QStringLiteral("G1");
    EXPECT_EQ(o.AddGroupSubOrder(&a), &a);
    // Group sub-orders follow the same rule: b has the same number, so the answer is a.
    EXPECT_EQ(o.AddGroupSubOrder(&b), &a);
    EXPECT_EQ(o.groupSubOrderList()->Count(), 1);
}

TEST(ClientOrder, ResetAndAssign)
{
    const auto o = TtolvOrder::CreateFromCommand("image|" + kOrderImage);
    o->ChangeMark = true;
    o->ExeTime = QStringLiteral("10:00");
    o->TradeNo = QStringLiteral("TR");
    TtolvOrder copy;
    copy.assign(*o);
    EXPECT_EQ(ClientOrderImage(copy), kOrderImage);
    EXPECT_FALSE(copy.ChangeMark);
    // The execution time is not part of a copy, while the trade number is.
    EXPECT_TRUE(copy.ExeTime.isEmpty());
    EXPECT_EQ(copy.TradeNo, QStringLiteral("TR"));

    o->reset();
    // A reset puts "0", not an empty text, into these three. They are read from a line but not
    // written, so the image below does not show them.
    EXPECT_EQ(o->Text402, QStringLiteral("0"));
    EXPECT_EQ(o->Text405, QStringLiteral("0"));
    EXPECT_EQ(o->Text406, QStringLiteral("0"));
    EXPECT_FALSE(o->ChangeMark);
    // A reset does not clear the whole order: the execution time and the trade number survive it.
    EXPECT_EQ(o->ExeTime, QStringLiteral("10:00")); // kept
    EXPECT_EQ(o->TradeNo, QStringLiteral("TR"));
    EXPECT_TRUE(o->GoodTillInfo.isEmpty());
    EXPECT_EQ(ClientOrderImage(*o), "0||4|0|3|0.000000000|34|0|35|0|44|0|43|0|502|TRADE|");
}

// A merge exchanges the fields of the stored order with those of the one
// received, so that the stored one holds the new state and the received one
// the state before: each record ends up with what the other held, equal or
// not, null and empty texts apart, and a copy a reader took keeps its value.
TEST(ClientOrder, SwapFieldsHandsEachRecordTheOthersValues)
{
    // Differs from the recorded line in content but not in length, so a swap that took texts of
    // equal length for equal texts would be caught.
    QByteArray sameLength = kOrderImage;
    sameLength.replace("|25|rm|", "|25|RM|").replace("|3|45.000000000|", "|3|45.100000000|");
    // Covers a full and a sparse record in both directions, since a field may be set on one side
    // alone, and records that are equal, where nothing may change.
    const struct Case {
        QByteArray a, b;
        const char *why;
    } cases[] = {
        {kOrderImage, "6|O1|13|U1|5|2|34|300|42|44.750000000|122|100|463|U7|", "an image and a change line"},
        {"6|O1|13|U1|5|2|", kOrderImage, "a change line and an image"},
        {kOrderImage, kOrderImage, "equal images"},
        {kOrderImage, sameLength, "a text and a price changed, the text's length kept"},
        {"6|O1|", "6|O2|", "order numbers of one length"},
    };
    for (const Case &c : cases) {
        const auto a = TtolvOrder::CreateFromCommand("image|" + c.a);
        const auto b = TtolvOrder::CreateFromCommand("image|" + c.b);
        // Values only code sets, and an empty text beside a null one.
        a->GroupNum = QStringLiteral("G1");
        a->CMPTradeAvgPrice = 1.5;
        a->Grouped = true;
        // Empty but not null. The swap has to hand over that difference too, and the next line
        // makes sure that the test starts from it.
        b->BankAcctId = QStringLiteral("");
        ASSERT_FALSE(b->BankAcctId.isNull());
        const QByteArray imageA = Image(*a), imageB = Image(*b);
        // Copies taken before the swap. They must keep their values when the orders they came from
        // change hands.
        const QString numberA = a->TolvOrderNo, remarkB = b->Remark;
        a->swapFields(*b);
        EXPECT_EQ(Image(*a), imageB) << c.why;
        EXPECT_EQ(Image(*b), imageA) << c.why;
        // Takes the order number from the raw line: "6|" is skipped and the text runs to the next
        // bar, so "6|O1|13|" gives "O1".
        EXPECT_EQ(a->TolvOrderNo, QString::fromLatin1(c.b.mid(2, c.b.indexOf('|', 2) - 2))) << c.why;
        EXPECT_EQ(numberA, QString::fromLatin1(c.a.mid(2, c.a.indexOf('|', 2) - 2))) << c.why;
        EXPECT_EQ(a->Remark, remarkB) << c.why;
        EXPECT_EQ(b->GroupNum, QStringLiteral("G1")) << c.why;
        // a's partner had no group number at all, so a must end with null and not merely with an
        // empty text.
        EXPECT_TRUE(a->GroupNum.isNull()) << c.why;
        EXPECT_EQ(b->CMPTradeAvgPrice, 1.5) << c.why;
        EXPECT_EQ(a->CMPTradeAvgPrice, 0.0) << c.why;
        EXPECT_TRUE(b->Grouped && !a->Grouped) << c.why;
        EXPECT_TRUE(a->BankAcctId.isEmpty() && !a->BankAcctId.isNull()) << c.why;
        EXPECT_TRUE(b->BankAcctId.isNull()) << c.why;
        // Back again: both as they were read.
        b->swapFields(*a);
        EXPECT_EQ(Image(*a), imageA) << c.why;
        EXPECT_EQ(Image(*b), imageB) << c.why;
    }
}

TEST(ClientOrder, FmsAndSiOrders)
{
    // Both checks accept a null order and answer false, so callers need no test of their own.
    EXPECT_FALSE(IsFMSOrder(nullptr));
    EXPECT_FALSE(IsSIOrder(nullptr));
    TtolvOrder o;
    EXPECT_FALSE(IsFMSOrder(&o));
    o.OrderFlags4 = 0x8;
    EXPECT_TRUE(IsFMSOrder(&o));
    // Either of the two low bits is enough, alone or together; 0x4 by itself is not.
    for (int bits : {0x1, 0x2, 0x3}) {
        o.OrderFlags3 = bits;
        EXPECT_TRUE(IsSIOrder(&o)) << bits;
    }
    o.OrderFlags3 = 0x4;
    EXPECT_FALSE(IsSIOrder(&o));
}

} // namespace
