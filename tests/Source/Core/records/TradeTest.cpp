// Trade records: the line they read, their text tables and the booked mark.
#include "Source/Core/Records/TExchOrderLookup.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The line is a record name followed by pairs of attribute id and value, so 7|X9 lands in ExchNo
// and 8|TR1 in TradeNo. Several values are stored as numbers and checked through their text
// getters: 11|1 reads as SELL, 47|3 as L.H., 46|13 as RT, 101|2 as M.S.S, 43|2 as Manu and 5|3 as
// Comp.
TEST(Trade, ReadsEveryTag)
{
    const auto t = TtolvTrade::CreateFromCommand(QByteArray(
        "TRADE_U1|7|X9|8|TR1|0|0005|10|ACC|13|U1|3|45.550000000|4|800|11|1|47|3|46|13|101|2|45|BRK|43|2|44|1|5|3|"
        "25|late|33|10:01:02|20|SEHK|78|t78|6|O9|418|R2|"));
    EXPECT_EQ(t->ExchNo, QStringLiteral("X9"));
    EXPECT_EQ(t->TradeNo, QStringLiteral("TR1"));
    EXPECT_EQ(t->GetSymbol(), QStringLiteral("0005"));
    EXPECT_EQ(t->Account, QStringLiteral("ACC"));
    EXPECT_EQ(t->User, QStringLiteral("U1"));
    EXPECT_EQ(t->FillPrice, TPrice(45.55));
    EXPECT_EQ(t->FillQty, 800);
    // The side decides where the fill is counted: with 11|1 the whole 800 is sell quantity and the
    // buy quantity is 0.
    EXPECT_EQ(t->getSellQty(), 800);
    EXPECT_EQ(t->getBuyQty(), 0);
    EXPECT_EQ(t->GetBuySellText(), QStringLiteral("SELL"));
    EXPECT_EQ(t->getHedge(), QStringLiteral("L.H."));
    EXPECT_EQ(t->getPrincipal(), QStringLiteral("RT"));
    EXPECT_EQ(t->getShortSell(), QStringLiteral("M.S.S"));
    EXPECT_EQ(t->BrokerID, QStringLiteral("BRK"));
    EXPECT_EQ(t->getTradeType(), QStringLiteral("Manu"));
    EXPECT_EQ(t->Value44, 1);
    EXPECT_EQ(t->statusMessage(), QStringLiteral("Comp"));
    EXPECT_EQ(t->Remark, QStringLiteral("late"));
    EXPECT_EQ(t->ExeTime, QStringLiteral("10:01:02"));
    EXPECT_EQ(t->Exch, QStringLiteral("SEHK"));
    EXPECT_EQ(t->Text78, QStringLiteral("t78"));
    EXPECT_EQ(t->TolvOrderNo, QStringLiteral("O9"));
    EXPECT_EQ(t->Runner, QStringLiteral("R2"));

    // These three members are set by hand because the line has no values for them. assign carries
    // over the first two together with the parsed fields, but leaves SymbolEngName of the target
    // empty.
    TtolvTrade copy;
    t->Flag164 = true;
    t->Text160 = QStringLiteral("160");
    t->SymbolEngName = QStringLiteral("name");
    copy.assign(*t);
    EXPECT_EQ(copy.Runner, QStringLiteral("R2"));
    EXPECT_TRUE(copy.Flag164);
    EXPECT_EQ(copy.Text160, QStringLiteral("160"));
    EXPECT_TRUE(copy.SymbolEngName.isEmpty());
}

// A pair that can't be read is logged and passed over, and reading goes on with the next pair.
// Here 4|100 sets the quantity, 4|1o0 fails and leaves 100 in place, x|5 fails on its id, and
// 8|TR2 is still read.
TEST(Trade, MalformedValueLogsWithAttributeIdAndKeepsTheField)
{
    testsupport::LogCapture log;
    const auto t = TtolvTrade::CreateFromCommand(QByteArray("TRADE|4|100|4|1o0|x|5|8|TR2|"));
    EXPECT_EQ(t->FillQty, 100);
    EXPECT_EQ(t->TradeNo, QStringLiteral("TR2"));
    EXPECT_EQ(log.Count(QStringLiteral("Invalid value[1o0] in attribute id [4]")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("Invalid value[5] in attribute id [x]")), 1);
    // The line has no id 11, so the side keeps the -1 it has before one is read.
    EXPECT_EQ(t->Side, -1);
}

// One trade serves for all the tables, with just the field behind the getter changed in each loop.
// The tables also fix what unknown numbers give: an empty text for hedge and short sell, "U" for
// principal and trade type, "Unkn" for the status.
TEST(Trade, TextTables)
{
    TtolvTrade t;
    const std::pair<int, const char *> hedge[] = {{0, ""}, {1, "N.H."}, {2, "O.H."}, {3, "L.H."}, {4, ""}};
    for (const auto &[v, text] : hedge) {
        t.HedgeType = v;
        EXPECT_EQ(t.getHedge(), QString::fromLatin1(text)) << v;
    }
    const std::pair<int, const char *> principal[] = {{11, "C"}, {12, "H"}, {13, "RT"}, {0, "U"}, {1, "U"}};
    for (const auto &[v, text] : principal) {
        t.PrincipalType = v;
        EXPECT_EQ(t.getPrincipal(), QString::fromLatin1(text)) << v;
    }
    const std::pair<int, const char *> shortSell[] = {{0, "N"}, {1, "S.S."}, {2, "M.S.S"}, {3, "C.S.S"}, {4, ""}, {-1, ""}};
    for (const auto &[v, text] : shortSell) {
        t.ShortSellType = v;
        EXPECT_EQ(t.getShortSell(), QString::fromLatin1(text)) << v;
    }
    const std::pair<int, const char *> type[] = {{0, ""}, {1, "O.Lot"}, {2, "Manu"}, {3, "PO"}, {4, "OS"}, {5, "U"}, {-2, "U"}};
    for (const auto &[v, text] : type) {
        t.TradeType = v;
        EXPECT_EQ(t.getTradeType(), QString::fromLatin1(text)) << v;
    }
    // The trade's status text knows neither "Part" nor "Conf".
    const std::pair<int, const char *> status[] = {{-1, "Reje"}, {0, ""},      {1, "Pend"}, {2, "Unkn"}, {3, "Comp"},
                                                   {4, "Canc"},  {5, "Inac"}, {7, "Unkn"}, {9, "Unkn"}};
    for (const auto &[v, text] : status) {
        t.Status = v;
        EXPECT_EQ(t.statusMessage(), QString::fromLatin1(text)) << v;
    }
    // RawStatus works in both directions, number to short text and word to number. It knows states
    // that statusMessage does not: 2 is "Part" here but "Unkn" above, and "Confirmed" gives 7,
    // which statusMessage also shows as "Unkn".
    EXPECT_EQ(t.RawStatus(2), QStringLiteral("Part"));
    EXPECT_EQ(t.RawStatus(QStringLiteral("Confirmed")), 7);
    EXPECT_EQ(t.GetBuySellText(), QStringLiteral("UNKNOWN"));
}

// Installs itself as the order lookup for as long as it lives, so a test gets the state without a
// store simply by not having made one yet. The map owns the orders; callers get a borrowed
// pointer, or null for an unknown number.
class FakeOrderStore : public TExchOrderLookup
{
public:
    FakeOrderStore() { SetInstance(this); }
    ~FakeOrderStore() override { SetInstance(nullptr); }
    TexchOrder *getExchOrder(const QString &no) override
    {
        const auto it = orders.find(no);
        return it == orders.end() ? nullptr : it->second.get();
    }
    std::map<QString, std::unique_ptr<TexchOrder>> orders;
};

// The mark is found by going from the trade's ExchNo to the exchange order and on to that order's
// TolvOrderNo. The steps add one link of that chain at a time, and the same trade object turns
// from false to true, so the answer has to be looked up afresh on every call.
TEST(Trade, BookedWhenItsExchangeOrderBelongsToAClientOrder)
{
    const auto manual = TtolvSEHKManuTrade::CreateFromCommand(QByteArray("MANU|7|X1|8|M1|"));
    EXPECT_FALSE(manual->isBookedTrade()); // no order store
    FakeOrderStore store;
    EXPECT_FALSE(manual->isBookedTrade()); // store without that exchange order
    // The order is stored under the same number the trade carries in id 7. Its line gives no
    // client order number, so TolvOrderNo is still empty at this point.
    store.orders[QStringLiteral("X1")] = TexchOrder::CreateFromCommand(QByteArray("image|7|X1|"));
    EXPECT_FALSE(manual->isBookedTrade()); // not booked to a client order
    store.orders[QStringLiteral("X1")]->TolvOrderNo = QStringLiteral("O1");
    EXPECT_TRUE(manual->isBookedTrade());
}

} // namespace
