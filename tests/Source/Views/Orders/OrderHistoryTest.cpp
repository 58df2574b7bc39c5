// The order, trade and approval histories: what each admits by book type
// and class, the 200 cap, refreshes in place, cut fields, the approval list
// emptied, and one selection event per choice of the user.
#include "tests/Source/Views/Orders/OrderBookContainerSite.h"

#include "Source/Core/Prices/TFormatter.h"
#include "jyxComponent/TColorCombobox.h"

#include <list>
#include <map>
#include <random>

namespace orderbooktest {
namespace {

// The fixture's store holds what the tests add, and each history is fed from it in one of two
// ways: appendhist for a single record, as an update would come in, or sethist to rebuild the list
// from the whole store.
class HistoryTest : public ContainerTest
{
protected:
    // The order is also put in the store, so a later sethist finds it. The default user is the one
    // whose orders count as own; other users' orders need ShowOthersOrder. Callers may change the
    // order afterwards, but a list takes notice only when it is given the order again.
    TtolvOrder *Make(const QString &no, int status, const QString &user = QStringLiteral("alice"), qint64 fill = 0)
    {
        TtolvOrder *order = Add(no, "A1", user, status);
        order->FillQty = fill;
        order->Price = 45.5;
        return order;
    }
};

TEST_F(HistoryTest, BookTypesAdmitByStatus)
{
    // Type 0 takes both statuses tried, type 1 takes 3, and 4 only with a filled quantity, and
    // type 2 takes 1 and 2. The rows with status 4 and fills of 100 and 0 differ in nothing else,
    // so the fill alone decides there.
    const struct {
        int type;
        int status;
        qint64 fill;
        bool listed;
    } cases[] = {
        {0, 1, 0, true}, {0, 5, 0, true}, {1, 3, 0, true}, {1, 4, 100, true}, {1, 4, 0, false},
        {1, 1, 0, false}, {2, 1, 0, true}, {2, 2, 0, true}, {2, 3, 0, false}, {2, 4, 0, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        // A new history for each row, so the count can only be 0 or 1.
        TOrderHistory history;
        history.OrderBookType = c.type;
        TtolvOrder *order = Make("C" + QString::number(n++), c.status, "alice", c.fill);
        history.appendhist(order, false);
        EXPECT_EQ(history.Count(), c.listed ? 1 : 0) << c.type << ' ' << c.status << ' ' << c.fill;
    }
}

TEST_F(HistoryTest, OutstandingOrderThatCompletesLeaves)
{
    TOrderHistory history;
    history.OrderBookType = 2;
    TtolvOrder *o1 = Make("O1", 1);
    TtolvOrder *o2 = Make("O2", 1);
    history.appendhist(o1, false);
    history.appendhist(o2, false);
    ASSERT_EQ(history.SelectedIndex(), 0);
    // The same object is changed and handed in again. Refusing it would not be enough: the line it
    // already has must go, and the selection must fall on the order that is left.
    o2->Status = 3;
    history.appendhist(o2, false);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.SelectedIndex(), 0);
    EXPECT_TRUE(history.Lines().first().contains("Pend") || history.Lines().first().startsWith("B "));
}

TEST_F(HistoryTest, OwnFundAndGroupOrders)
{
    TOrderHistory history;
    TtolvOrder *other = Make("X1", 1, "bob");
    TtolvOrder *fund = Make("F1", 1);
    fund->OrderFlags3 = 1;
    TtolvOrder *member = Make("G1", 1);
    member->Grouped = true;
    // With the default settings each of the three is refused for a different reason: another user,
    // the fund flag, and membership of a group.
    for (TtolvOrder *o : {other, fund, member})
        history.appendhist(o, false);
    EXPECT_EQ(history.Count(), 0);
    // The settings are applied when an order is handed in. Bob's order enters under the first
    // setting and stays listed after the class changes to 1, which then admits the fund order,
    // making two.
    history.ShowOthersOrder = true;
    history.appendhist(other, false);
    history.OrderBookClass = 1;
    history.appendhist(fund, false);
    EXPECT_EQ(history.Count(), 2);
}

TEST_F(HistoryTest, TheCapOfTwoHundred)
{
    TOrderHistory history;
    // Numbers 100001 to 100201 are one more than the cap, so the first one is pushed out.
    for (int i = 1; i <= 201; ++i)
        history.appendhist(Make(QString::number(100000 + i), 1), false);
    EXPECT_EQ(history.Count(), 200);
    // Brings the combo box up to date at once; otherwise it would follow only when the event loop
    // runs.
    history.Sync();
    EXPECT_EQ(history.Combo()->count(), 200);
    EXPECT_EQ(history.SelectedIndex(), 0);
    // The newest on top, the oldest pushed out.
    history.sethist(&store);
    EXPECT_EQ(history.Count(), 200);
    // These are the newest in the store but belong to bob. They must not use up places of the cap:
    // of 206 orders, 200 own ones are still listed.
    for (int i = 0; i < 5; ++i)
        Make(QString::number(200000 + i), 3, "bob");
    history.sethist(&store);
    EXPECT_EQ(history.Count(), 200);
    history.Sync();
    EXPECT_EQ(history.Combo()->currentIndex(), 0);
    EXPECT_EQ(history.Combo()->currentText(), history.Lines().first());
    EXPECT_TRUE(history.Lines().first().startsWith("B 00005"));
}

// A long day through both lists: orders that come back to the top, leave
// (outstanding book: filled or cancelled) and come back, and the cap
// pushing out the oldest; trades reported again. Each list keeps exactly
// the lines a plain newest-first list keeps, however many places the
// moves left behind, and the position chosen names the right record.
TEST_F(HistoryTest, LongDayKeepsTheLinesOfAPlainList)
{
    TOrderHistory history;
    history.OrderBookType = 2;
    // Well below the 120 orders in play, so the cap is reached again and again.
    history.MaxEntries = 50;
    TTradeHistory trades;
    std::vector<TtolvOrder *> orders;
    std::vector<TtolvTrade *> fills;
    for (int i = 0; i < 120; ++i) {
        // Told apart by their lines.
        orders.push_back(Make(QStringLiteral("L%1").arg(i), 1));
        orders.back()->Symbol = QStringLiteral("S%1").arg(i);
        fills.push_back(AddTrade(QStringLiteral("F%1").arg(i), QStringLiteral("E%1").arg(i)));
        fills.back()->BrokerID = QStringLiteral("B%1").arg(i);
    }
    std::list<TtolvOrder *> orderModel;
    std::list<TtolvTrade *> tradeModel;
    // A fixed seed makes the run, and so any failure, repeatable.
    std::mt19937 rng(7);
    for (int step = 0; step < 6000; ++step) {
        TtolvOrder *order = orders[rng() % orders.size()];
        // About one in four reports completes the order, which takes it out of this book; the
        // others bring it to the top.
        order->Status = rng() % 4 == 0 ? 3 : 2;
        history.appendhist(order, false);
        // The plain list does the same in the simplest way: take the order out wherever it is, put
        // it in front if it is still outstanding, and drop the last once there are 51.
        orderModel.remove(order);
        if (order->Status == 2) {
            orderModel.push_front(order);
            if (orderModel.size() > 50)
                orderModel.pop_back();
        }
        // The first 120 steps report each trade once, the later ones repeat them at random. The
        // model of the trades therefore never grows past 120 and needs no cap.
        TtolvTrade *fill = fills[step < 120 ? step : rng() % fills.size()];
        trades.appendhist(fill, false);
        tradeModel.remove(fill);
        tradeModel.push_front(fill);
        // Building all lines is slow, so they are compared every 500 steps and after the last one.
        if (step % 500 == 0 || step == 5999) {
            QStringList expected;
            for (TtolvOrder *o : orderModel)
                expected << history.OrderLine(o);
            ASSERT_EQ(history.Lines(), expected) << step;
            ASSERT_EQ(history.Count(), int(orderModel.size()));
            QStringList expectedTrades;
            for (TtolvTrade *t : tradeModel)
                expectedTrades << trades.TradeLine(t);
            ASSERT_EQ(trades.Lines(), expectedTrades) << step;
        }
    }
    // The user's choice names the record at that position.
    QString chosen;
    trades.OnHistorySelect.Set(this, [&](const QString &key) { chosen = key; });
    trades.Sync();
    // Qt emits this signal when the user picks an entry. Position 7 is the eighth newest trade,
    // whose number must arrive as the key.
    emit trades.Combo()->activated(7);
    EXPECT_EQ(chosen, (*std::next(tradeModel.begin(), 7))->TradeNo);
    // The handler refers to a local of this test, so it is taken off before that goes.
    trades.OnHistorySelect.Clear(this);
}

// The lines' index under many hashes that share a slot or a run of slots
// (a few hash values only): every line held is found at its place after
// any mix of adds, moves and removals, and none that left is.
TEST(HistoryIndex, FindsEveryLineThroughCollisionsAndRemovals)
{
    THistoryIndex index;
    // The plain counterpart of the index. Places are handed out in rising order and never used
    // twice, so they can serve as keys.
    std::map<THistoryIndex::TLine, uint32_t> held; // place -> hash
    std::mt19937 rng(11);
    THistoryIndex::TLine next = 0;
    for (int step = 0; step < 20000; ++step) {
        // 0 inserts, 1 moves and 2 removes. With fewer than 8 lines held it always inserts, so the
        // other two never pick from an empty map.
        const unsigned op = rng() % 3;
        if (op == 0 || held.size() < 8) {
            // Hashes that fall into a few runs of a table of any size.
            const uint32_t hash = (rng() % 6) * 0x1000u + (rng() % 3);
            index.Insert(hash, next);
            held[next++] = hash;
        } else {
            auto it = std::next(held.begin(), long(rng() % held.size()));
            if (op == 1) {
                // A move keeps the hash and changes only the place. In the map the new entry is
                // made before the old one is erased, because its hash is read from the old one;
                // inserting into a std::map leaves the iterator valid.
                index.Move(it->second, it->first, next);
                held[next++] = it->second;
                held.erase(it);
            } else {
                index.Remove(it->second, it->first);
                held.erase(it);
            }
        }
        if (step % 97 == 0) {
            ASSERT_EQ(index.Count(), held.size()) << step;
            // The hash alone cannot name a line here, so the predicate picks the right one among
            // those sharing it. The init capture is there because C++17 does not let a lambda
            // capture a structured binding directly.
            for (const auto &[line, hash] : held)
                ASSERT_EQ(index.Find(hash, [line = line](THistoryIndex::TLine at) { return at == line; }), line) << step;
            // No line has place -1, so every candidate is turned down and the search must still
            // come to an end.
            ASSERT_EQ(index.Find(0x1000u, [](THistoryIndex::TLine at) { return at == -1; }), THistoryIndex::kNone);
        }
    }
    // Even a predicate that accepts anything must find nothing afterwards.
    index.Clear();
    EXPECT_EQ(index.Count(), 0u);
    EXPECT_EQ(index.Find(0, [](THistoryIndex::TLine) { return true; }), THistoryIndex::kNone);
}

TEST_F(HistoryTest, RefreshKeepsPlaceAndAddsNothing)
{
    TOrderHistory history;
    TtolvOrder *o1 = Make("O1", 1);
    TtolvOrder *o2 = Make("O2", 1);
    TtolvOrder *o3 = Make("O3", 1);
    history.appendhist(o1, false);
    history.appendhist(o2, false);
    // With true, appendhist only refreshes a line that is already listed, so this unknown order is
    // not added.
    history.appendhist(o3, true);
    EXPECT_EQ(history.Count(), 2);
    o1->Quantity = 7;
    // The older order lies at position 1, under O2. The refresh must show the new quantity there
    // and not bring the order to the top.
    history.appendhist(o1, true);
    ASSERT_EQ(history.Count(), 2);
    EXPECT_TRUE(history.Lines()[1].contains(" 7 ")) << history.Lines()[1].toStdString();
}

TEST_F(HistoryTest, LinesCutTheirFields)
{
    TOrderHistory history;
    TtolvOrder *order = Make("O1", 1);
    order->Symbol = "ABCDEFGHIJKL";
    order->Quantity = 1234567;
    order->Price = 123456.789;
    const TFormatter formatter;
    // Twelve letters of the symbol are cut to ten. Side and blank take 2, symbol and blank 11, so
    // the quantity starts at 13 with 5 places and the price at 19 with 8; one more blank ends at
    // 28.
    const QString line = history.OrderLine(order);
    EXPECT_TRUE(line.startsWith("B ABCDEFGHIJ ")) << line.toStdString();
    // With its last argument true, leftJustified also cuts what is too long, so the expected field
    // has the exact width of the column whatever the formatter returns.
    EXPECT_EQ(line.mid(13, 5), formatter.FormatVolume(1234567).leftJustified(5, u' ', true));
    EXPECT_EQ(line.mid(19, 8), formatter.OrderFormat(order, "RPrice").leftJustified(8, u' ', true));
    EXPECT_GE(line.size(), 28 + 8);

    TTradeHistory trades;
    TtolvTrade *trade = AddTrade("T1", "E1");
    trade->Symbol = "00005";
    // Four columns and one blank after the price column.
    EXPECT_EQ(trades.TradeLine(trade).size(), 2 + 11 + 6 + 9);
    EXPECT_TRUE(trades.TradeLine(trade).endsWith(' '));
    // The broker follows the blank after the price, so a line without one ends in that blank.
    trade->BrokerID = "1234";
    EXPECT_TRUE(trades.TradeLine(trade).endsWith(" 1234"));
}

TEST_F(HistoryTest, TradesNewestOnTop)
{
    TTradeHistory trades;
    AddTrade("T1", "E1");
    AddTrade("T2", "E1", "bob");
    AddTrade("T3", "E1");
    trades.sethist(&store);
    // T2 is bob's and stays out until the others' trades are asked for and the list is built
    // again.
    EXPECT_EQ(trades.Count(), 2);
    trades.ShowOthersOrder = true;
    trades.sethist(&store);
    ASSERT_EQ(trades.Count(), 3);
    EXPECT_EQ(trades.SelectedIndex(), 0);
    // T1 is the oldest and already listed, so the refresh must not add it a second time.
    trades.appendhist(store.getTradeByTradeNum("T1"), true);
    EXPECT_EQ(trades.Count(), 3);
}

TEST_F(HistoryTest, ApprovalListEmptied)
{
    TApprovalOrderHistory approvals;
    TtolvOrder *mine = Make("A1", 5);
    mine->Remark = "please";
    TtolvOrder *theirs = Make("A2", 5, "bob");
    approvals.appendhist(mine);
    EXPECT_EQ(approvals.Count(), 0); // not switched on
    // The order refused before is not remembered; it comes in only because the list is rebuilt
    // from the store.
    approvals.ApprovalHist = true;
    approvals.sethist(&store);
    ASSERT_EQ(approvals.Count(), 1);
    EXPECT_EQ(approvals.Lines().first(), "alice,A1, please");
    approvals.appendhist(theirs);
    EXPECT_EQ(approvals.Count(), 1);
    // Once its status is no longer 5 the order must leave when it is handed in again, which here
    // empties the list.
    mine->Status = 1;
    approvals.appendhist(mine);
    EXPECT_EQ(approvals.Count(), 0);
    // An empty list has no selection, and Sync has to carry that -1 over to the combo box too.
    EXPECT_EQ(approvals.SelectedIndex(), -1);
    approvals.Sync();
    EXPECT_EQ(approvals.Combo()->count(), 0);
    EXPECT_EQ(approvals.Combo()->currentIndex(), -1);
}

TEST_F(HistoryTest, OneEventPerChoice)
{
    TOrderHistory history;
    QStringList raised;
    history.OnHistorySelect.Set(this, [&](const QString &no) { raised << no; });
    Make("O1", 1);
    Make("O2", 1);
    // O2 is the newer and comes out on top. Filling the list and selecting its first line is not a
    // choice of the user, so no event may be raised.
    history.sethist(&store);
    history.Sync();
    EXPECT_TRUE(raised.isEmpty());
    // Brings O1 back to the top, which puts O2 at position 1, the one chosen below.
    history.appendhist(store.getOrderByOrderNum("O1"), false);
    history.Sync();
    EXPECT_TRUE(raised.isEmpty());
    emit history.Combo()->activated(1);
    EXPECT_EQ(raised, QStringList{"O2"});
    history.OnHistorySelect.Clear(this);
}

TEST_F(HistoryTest, ABurstChangesTheListOncePerTick)
{
    TOrderHistory history;
    // The count may already be above zero, so the test measures the difference only.
    const int before = history.SyncCount();
    for (int i = 0; i < 50; ++i)
        history.appendhist(Make("B" + QString::number(i), 1), false);
    EXPECT_EQ(history.SyncCount(), before);
    // Runs the event loop until the pending update has taken place; all 50 additions must be
    // covered by that single one.
    testsupport::WaitUntil([&] { return history.SyncCount() > before; });
    EXPECT_EQ(history.SyncCount(), before + 1);
    EXPECT_EQ(history.Combo()->count(), 50);
}

TEST_F(HistoryTest, ColoursFromTheScheme)
{
    // The Color setting names the section from which the colours below are read.
    Set("Preference", "Color", "HistScheme");
    Set("HistScheme", "NormalInputBackColor", "111");
    Set("HistScheme", "DataColor", "222");
    const struct {
        const char *inac;
        int approvalFont;
    } cases[] = {{"$FF", 255}, {"77", 77}, {"red", 222}, {"", 222}};
    // $FF is read as hexadecimal 255 and 77 as decimal. A word or an empty setting is no number,
    // so the font falls back to the DataColor of 222.
    for (const auto &c : cases) {
        // Set before the histories are made, because the approval list is checked without a call
        // to updateColor and so must have taken its colours by itself.
        Set("HistScheme", "coStatusOrdInac", c.inac);
        TOrderHistory orders;
        TApprovalOrderHistory approvals;
        orders.updateColor();
        EXPECT_EQ(int(orders.Combo()->Color()), 111);
        EXPECT_EQ(int(orders.Combo()->FontColor()), 222);
        EXPECT_EQ(int(approvals.Combo()->FontColor()), c.approvalFont) << c.inac;
    }
}

} // namespace
} // namespace orderbooktest
