// What the records take from the price feed: the legs of a combination for
// the filled quantity, and the symbol names.
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "tests/support/PriceFeed.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RecordFeed : public testsupport::PriceFeed
{
protected:
    // Sends the static image of a symbol and waits until its item holds it.
    void SendStatic(const QString &symbol, const QByteArray &line, int attr, const QString &value)
    {
        TsubItem *item = mgr->SymbolOfStatic(symbol);
        server.Send(line);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->getValue(attr) == value && item->State != 0; }))
            << line.constData() << "\n"
            << server.Transcript().toStdString();
    }
};

TEST_F(RecordFeed, FilledQuantityOfACombinationCountsOneLegByItsRatio)
{
    struct Case {
        const char *symbol;
        const char *ratios;
        const char *legA, *legB;
        int filled;
    } cases[] = {
        {"A/B", "1:2", "A", "B", 300},
        {"C/D", "2:1", "C", "D", 150},
        {"E/F", "3", "F", "E", 300},         // the first leg traded is F: no ratio at its place
        {"GG/HH", "3:1", "GG1", "HH1", 100}, // leg names that contain the parts
        {"J/K", "0:1", "J", "K", 300},       // a zero ratio divides nothing
    };
    for (const Case &c : cases) {
        const QString symbol = QString::fromLatin1(c.symbol);
        SendStatic(symbol, "image|" + QByteArray(c.symbol) + "|543|" + c.ratios + "|", 543,
                   QString::fromLatin1(c.ratios));
        TexchOrder order;
        order.Symbol = symbol;
        order.Side = 0;
        order.Quantity = 1000;
        order.Status = 2;
        std::vector<std::unique_ptr<TtolvTrade>> trades;
        const std::pair<const char *, int> fills[] = {{c.legA, 100}, {c.legB, 300}, {c.legA, 200}};
        for (const auto &[leg, qty] : fills) {
            trades.push_back(std::make_unique<TtolvTrade>());
            TtolvTrade *t = trades.back().get();
            t->TradeNo = QString::number(trades.size());
            t->Symbol = QString::fromLatin1(leg);
            t->Side = 0;
            t->Status = 3;
            t->FillQty = qty;
            order.addTrade(t);
        }
        EXPECT_EQ(order.CalculateFillQty(), c.filled) << c.symbol;
        EXPECT_EQ(order.CalculateQueuQty(), 1000 - c.filled) << c.symbol;
    }
}

TEST_F(RecordFeed, FilledQuantityStaysWholeWithoutRatios)
{
    SendStatic(QStringLiteral("P/Q"), "image|P/Q|21|pair|", 21, QStringLiteral("pair"));
    TexchOrder order;
    order.Symbol = QStringLiteral("P/Q");
    order.Side = 1;
    TtolvTrade t;
    t.TradeNo = QStringLiteral("1");
    t.Symbol = QStringLiteral("P");
    t.Side = 1;
    t.Status = 3;
    t.FillQty = 70;
    order.addTrade(&t);
    EXPECT_EQ(order.CalculateFillQty(), 70);
}

TEST_F(RecordFeed, SymbolNamesArriveWithThePriceData)
{
    TexchOrder order;
    order.Symbol = QStringLiteral("0005");
    int fired = 0;
    order.RegisterCallback([&](void *data, void *) { fired += data == &order; }, this);
    EXPECT_TRUE(order.getengname().isEmpty()); // asked for, not there yet
    EXPECT_TRUE(order.getchiname().isEmpty());
    ASSERT_TRUE(Opened(QStringLiteral("0005")));
    TtolvTrade trade;
    trade.Symbol = QStringLiteral("0005");
    int tradeFired = 0;
    trade.RegisterCallback([&](void *data, void *) { tradeFired += data == &trade; }, this);
    EXPECT_TRUE(trade.getchiname().isEmpty());

    {
        // A record gone before the data came leaves nothing behind in the item.
        TexchOrder gone;
        gone.Symbol = QStringLiteral("0005");
        EXPECT_TRUE(gone.getengname().isEmpty());
    }
    Send(QStringLiteral("0005"), QByteArray("image|0005|21|HSBC HOLDINGS|23|X23|36|\xA4\xA4|"), 21,
         QStringLiteral("HSBC HOLDINGS"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(order.SymbolEngName, QStringLiteral("HSBC HOLDINGS"));
    EXPECT_EQ(order.SymbolChiName, QString::fromUtf8("\xE4\xB8\xAD"));
    EXPECT_EQ(order.SymbolAttr23, QStringLiteral("X23"));
    EXPECT_EQ(order.getengname(), QStringLiteral("HSBC HOLDINGS"));
    EXPECT_EQ(tradeFired, 1);
    EXPECT_EQ(trade.getchiname(), QString::fromUtf8("\xE4\xB8\xAD"));
    EXPECT_EQ(trade.SymbolEngName, QStringLiteral("HSBC HOLDINGS"));

    // A record asking once the item holds data reads it directly.
    TexchOrder other;
    other.Symbol = QStringLiteral("0005");
    EXPECT_EQ(other.getengname(), QStringLiteral("HSBC HOLDINGS"));
    EXPECT_EQ(other.getchiname(), QString::fromUtf8("\xE4\xB8\xAD"));
    EXPECT_TRUE(other.SymbolEngName.isEmpty()); // not cached
}

} // namespace
