// Records filled from a feed item's values end up as those read from the
// item's rendered text: every field, and the same log line for a value a
// field does not take.
#include "Source/Core/Records/DDSItemValues.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TAttrObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TAttrObject Item(const QByteArray &line)
{
    TAttrObject item;
    item.SetKey(QStringLiteral("1"));
    item.processCommand(line);
    return item;
}

// The exchange-order part both kinds of order share.
void ExpectSameOrderPart(const TexchOrder &a, const TexchOrder &b, const char *what)
{
    EXPECT_EQ(a.DDSImageMessage(), b.DDSImageMessage()) << what;
    EXPECT_EQ(a.TolvOrderNo, b.TolvOrderNo) << what;
    EXPECT_EQ(a.OrderNo, b.OrderNo) << what;
    EXPECT_EQ(a.Symbol, b.Symbol) << what;
    EXPECT_EQ(a.Account, b.Account) << what;
    EXPECT_EQ(a.User, b.User) << what;
    EXPECT_EQ(a.Price, b.Price) << what;
    EXPECT_EQ(a.Quantity, b.Quantity) << what;
    EXPECT_EQ(a.Side, b.Side) << what;
    EXPECT_EQ(a.Status, b.Status) << what;
    EXPECT_EQ(a.Remark, b.Remark) << what;
    EXPECT_EQ(a.FillQty, b.FillQty) << what;
    EXPECT_EQ(a.ExchTime, b.ExchTime) << what;
    EXPECT_EQ(a.OrderTime, b.OrderTime) << what;
    EXPECT_EQ(a.AvgPrice, b.AvgPrice) << what;
    EXPECT_EQ(a.Exch, b.Exch) << what;
    EXPECT_EQ(a.BrokerID, b.BrokerID) << what;
    EXPECT_EQ(a.UserRef, b.UserRef) << what;
    EXPECT_EQ(a.OptionList, b.OptionList) << what;
}

TEST(RecordFromValues, OrdersMatchTheirReadingFromTheRenderedItem)
{
    const struct {
        const char *text;
        int logged; // values no field takes
    } cases[] = {
        // A full image: texts, prices, the option list, the good-till pair,
        // tag 42 that both tables read.
        {"image|1|6|O1|0|0005|10|ACC1|11|0|13|U1|4|1000|3|45.000000000|5|1|25|rm|34|200|35|0|40|1048704|489|1|"
         "42|44.500000000|44|0|43|0|74|ref|487|InvestorID=I1,GTC=20261231_O0_900|502|TRADE|400|I|23|HKD|"
         "455|BK1|456|W1|1304|44.5,1000|495|20261231|463|LU|440|TRIGGER=1|442|1|122|300|501|09:30:01|",
         0},
        // Values a field does not take keep it and are logged.
        {"image|1|6|O2|4|12x|3|n/a|122|3x|442||", 4},
        // Text outside ASCII, an empty value, an unknown tag.
        {"image|1|6|O3|25|caf\xe9 na\xefve|74||9999|zz|", 0},
    };
    for (const auto &c : cases) {
        const char *text = c.text;
        const TAttrObject item = Item(text);
        testsupport::LogCapture log;
        const auto fromText = TtolvOrder::CreateFromCommand(item.getAttrValueList());
        const QStringList textLines = log.Lines();
        log.Clear();
        const auto fromValues = DDSCreateFromValues<TtolvOrder>(item);
        EXPECT_EQ(textLines.size(), c.logged) << text;
        EXPECT_EQ(log.Lines(), textLines) << text;
        ExpectSameOrderPart(*fromValues, *fromText, text);
        EXPECT_EQ(fromValues->FillPrice, fromText->FillPrice) << text;
        EXPECT_EQ(fromValues->Currency, fromText->Currency) << text;
        EXPECT_EQ(fromValues->BasketID, fromText->BasketID) << text;
        EXPECT_EQ(fromValues->GoodTillInfo, fromText->GoodTillInfo) << text;
        EXPECT_EQ(fromValues->GoodTillDate, fromText->GoodTillDate) << text;
        EXPECT_EQ(fromValues->LastUser, fromText->LastUser) << text;
        EXPECT_EQ(fromValues->AlgoCommand, fromText->AlgoCommand) << text;
        EXPECT_EQ(fromValues->ProgressFlags, fromText->ProgressFlags) << text;
        EXPECT_EQ(fromValues->QueueQty, fromText->QueueQty) << text;
    }
}

TEST(RecordFromValues, SubOrdersAndTradesMatchTheirReadingFromTheRenderedItem)
{
    const TAttrObject exch = Item("image|SUBORDER_SEHK|7|X1|6|O1|0|00005|10|A1|11|1|13|U1|4|4000|3|12.5|5|2|"
                                  "33|09:31:02|34|2000|20|SEHK|502|TRADE|");
    const auto exchText = TexchOrder::CreateFromCommand(exch.getAttrValueList());
    ExpectSameOrderPart(*DDSCreateFromValues<TexchOrder>(exch), *exchText, "sub-order");

    const TAttrObject trade = Item("image|TRADE_SEHK|8|T1|7|X1|6|O1|0|00005|10|A1|11|1|13|U1|4|200|3|12.5|5|3|"
                                   "33|09:31:05|20|SEHK|25|note|");
    const auto t = DDSCreateFromValues<TtolvTrade>(trade);
    const auto tText = TtolvTrade::CreateFromCommand(trade.getAttrValueList());
    EXPECT_EQ(t->TradeNo, tText->TradeNo);
    EXPECT_EQ(t->ExchNo, tText->ExchNo);
    EXPECT_EQ(t->TolvOrderNo, tText->TolvOrderNo);
    EXPECT_EQ(t->Symbol, tText->Symbol);
    EXPECT_EQ(t->Account, tText->Account);
    EXPECT_EQ(t->User, tText->User);
    EXPECT_EQ(t->FillPrice, tText->FillPrice);
    EXPECT_EQ(t->FillQty, tText->FillQty);
    EXPECT_EQ(t->Side, tText->Side);
    EXPECT_EQ(t->ExeTime, tText->ExeTime);
    EXPECT_EQ(t->Exch, tText->Exch);
    EXPECT_EQ(t->Remark, tText->Remark);
    EXPECT_EQ(t->TradeNo, QStringLiteral("T1"));
}

// The feed handlers' rendering: the log line is "DDS>|" + the item's text,
// and the record read from it is the record of the values. An item that is
// not plain ASCII, or holds a "|" in a value or its key, is refused (it is
// logged and read the long way).
TEST(RecordFromValues, RenderedItemTextLogsAndReadsAsTheValues)
{
    TDDSItemText text;
    const char *lines[] = {
        "image|1|6|O1|0|0005|10|ACC1|11|0|13|U1|4|1000|3|45.000000000|5|1|25|rm|34|200|40|1048704|"
        "487|InvestorID=I1,GTC=20261231_O0_900|502|TRADE|23|HKD|463|LU|442|1|122|300|501|09:30:01|",
        "image|1|6|O2|4|12x|3|n/a|122|3x|442||",
        "image|1|6|O3|74||9999|zz|06|leading zero id|",
        "image|1|",
    };
    for (const char *line : lines) {
        const TAttrObject item = Item(line);
        ASSERT_TRUE(text.Render(QLatin1StringView("DDS>|"), item)) << line;
        EXPECT_EQ(QString(text.Line()), "DDS>|" + item.getAttrValueList()) << line;
        testsupport::LogCapture log;
        const auto fromValues = DDSCreateFromValues<TtolvOrder>(item);
        const QStringList valueLines = log.Lines();
        log.Clear();
        const auto rendered = text.Create<TtolvOrder>();
        EXPECT_EQ(log.Lines(), valueLines) << line;
        ExpectSameOrderPart(*rendered, *fromValues, line);
        EXPECT_EQ(rendered->QueueQty, fromValues->QueueQty) << line;
        EXPECT_EQ(rendered->LastUser, fromValues->LastUser) << line;
    }
    const TAttrObject trade = Item("image|TRADE_SEHK|8|T1|7|X1|6|O1|0|00005|4|200|3|12.5|25|note|");
    ASSERT_TRUE(text.Render(QLatin1StringView("DDS>|"), trade));
    EXPECT_EQ(text.Create<TtolvTrade>()->TradeNo, QStringLiteral("T1"));
    EXPECT_EQ(text.Create<TtolvTrade>()->Remark, QStringLiteral("note"));

    TAttrObject refused = Item("image|1|6|O4|25|caf\xe9|");
    EXPECT_FALSE(text.Render(QLatin1StringView("DDS>|"), refused)) << "outside ASCII";
    refused = Item("image|1|6|O4|");
    refused.setValue(25, QStringLiteral("a|b"));
    EXPECT_FALSE(text.Render(QLatin1StringView("DDS>|"), refused)) << "a bar in a value";
    refused = Item("image|1|6|O4|");
    refused.SetKey(QStringLiteral("ORD|1"));
    EXPECT_FALSE(text.Render(QLatin1StringView("DDS>|"), refused)) << "a bar in the key";
}

} // namespace
