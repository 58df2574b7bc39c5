// Golden lines at the simulated order server: the change-down ends, the
// alert flag and a trade move as the control writes them in i-Mode, and
// the order updates the simulated order data feed sends back for them.
#include "tests/Source/Orders/dispatch/DispatchWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimClock.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace dispatchtest;

namespace {

// The simulator's order server and order data feed over one book, a
// socket to each; the feed socket subscribed to alice's orders ("H1") and
// the trades at HKEX ("H2").
struct Site {
    brokersim::BrokerSim sim;
    QTcpSocket ord, feed;
    QList<QByteArray> updates;

    Site()
    {
        sim.AddService("ORD", "ordserver");
        sim.AddService("ORDDDS", "orderfeed");
        QObject::connect(&feed, &QTcpSocket::readyRead, [this] {
            while (feed.canReadLine())
                updates << feed.readLine().trimmed();
        });
        ord.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ORD"));
        feed.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ORDDDS"));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            return ord.state() == QAbstractSocket::ConnectedState && feed.state() == QAbstractSocket::ConnectedState;
        }));
    }
    void Subscribe(int images)
    {
        feed.write("session|0|S1|13|alice|\r\nopen|H1|ORD_alice|mode|both|\r\nopen|H2|TRADE_HKEX|mode|both|\r\n");
        ASSERT_TRUE(testsupport::WaitUntil([&] { return updates.size() >= images + 1; }));
        EXPECT_EQ(updates.value(0), "verified|");
        updates.clear();
    }
    // The control's lines go to the order server as they are.
    void Bind(World &w)
    {
        w.control->OnSendMessage.Set(&w, [this, &w](const QByteArray &line, const QString &, bool, int) {
            w.lines << QString::fromLatin1(line);
            ord.write(line + "\r\n");
            return true;
        });
    }
    // What the order server received, and what the feed sent back, after
    // each line arrived and the feed has said as much as expected.
    bool Settle(int lines, int feedLines)
    {
        return testsupport::WaitUntil(
            [&] { return sim.Service("ORD")->LineCount() >= lines && updates.size() >= feedLines; });
    }
};

TEST(WorkLinesAtSim, ChangeDownAlertAndTradeMoveComeBackAsUpdates)
{
    // One moment for every time the simulator stamps on its lines.
    brokersim::SetSimClock([] { return QDateTime(QDate(2026, 12, 1), QTime(9, 31)); });
    struct Restore {
        ~Restore() { brokersim::SetSimClock(nullptr); }
    } restore;
    Site site;
    brokersim::SimOrderBook &book = site.sim.Book();
    // Two dealer work orders waiting for a change-down to 500, and two
    // orders of 200, the first filled.
    const QByteArray work = "add|13|alice|10|AC1|0|00005|11|0|4|1050|3|45.5|489|1342177281|487|xq=500|";
    const QByteArray plain = "add|13|alice|10|AC1|0|00700|11|1|4|200|3|300|";
    for (const QByteArray &line : {work, work, plain, plain})
        book.Add(line);
    ASSERT_TRUE(book.Fill("SIM000003"));
    site.Subscribe(4);

    World w(kAllRights, {}, cmIMode);
    site.Bind(w);
    for (const char *number : {"SIM000001", "SIM000002"}) {
        TtolvOrder *o = w.Add(number, 1, 0x40000000 | 0x10000000 | 0x1);
        o->Quantity = 1050;
        ASSERT_TRUE(o->SetOption("xq", "500"));
    }
    // The second has 600 out: it can only be refused (77).
    auto child = actiontest::MakeOrder("C1", "AC1", 0, 600);
    child->Status = 1;
    child->OrderFlags2 = 0x20000000;
    child->BasketID = "SIM000002";
    w.store.AddOrder(std::move(child));
    w.Add("SIM000003", 3, 0, 200)->Quantity = 200;
    w.Add("SIM000004", 1)->Quantity = 200;

    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "SIM000001", 76));
    ASSERT_TRUE(site.Settle(1, 1));
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "SIM000002", 77));
    ASSERT_TRUE(site.Settle(2, 2));
    EXPECT_TRUE(w.control->OnActionTaken(nullptr, "SIM000003", 29));
    ASSERT_TRUE(site.Settle(3, 3));
    EXPECT_TRUE(w.control->TradeMovement("TRD000001", "SIM000004"));
    ASSERT_TRUE(site.Settle(4, 6));

    EXPECT_EQ(site.sim.Service("ORD")->Lines(),
              (QList<QByteArray>{
                  "ORD|completeManualChange|6|SIM000001|5|1|13|alice|33|09:30:15|400|I|191|S1|510|pw1|",
                  "ORD|completeManualChange|6|SIM000002|5|-1|13|alice|33|09:30:15|400|I|191|S1|510|pw1|",
                  "ORD|schange|6|SIM000003|13|alice|489|262144|191|S1|510|pw1|",
                  "ORD|trdMove|15|TRD000001|6|SIM000004|13|alice|191|S1|510|pw1|",
              }));
    EXPECT_EQ(site.updates,
              (QList<QByteArray>{
                  // Accepted: the quantity is the change-down's; the
                  // change-down mark and its quantity are gone.
                  "image|H1_1|6|SIM000001|13|alice|0|00005|10|AC1|11|0|4|500|3|45.5|5|1|34|0|20|HKEX|"
                  "501|09:31:00|33|09:31:00|1119|2026-12-01 09:31:00|489|268435457|",
                  // Refused: the quantity stays.
                  "image|H1_2|6|SIM000002|13|alice|0|00005|10|AC1|11|0|4|1050|3|45.5|5|1|34|0|20|HKEX|"
                  "501|09:31:00|33|09:31:00|1119|2026-12-01 09:31:00|489|268435457|",
                  "image|H1_3|6|SIM000003|13|alice|0|00700|10|AC1|11|1|4|200|3|300|5|3|34|200|20|HKEX|"
                  "501|09:31:00|33|09:31:00|1119|2026-12-01 09:31:00|42|300.000000000|489|262144|",
                  // The trade leaves its order, joins the other, and both
                  // fills follow it.
                  "image|H1_3|6|SIM000003|13|alice|0|00700|10|AC1|11|1|4|200|3|300|5|1|34|0|20|HKEX|"
                  "501|09:31:00|33|09:31:00|1119|2026-12-01 09:31:00|489|262144|",
                  "image|H2|8|TRD000001|7|SUB000004|13|alice|0|00700|10|AC1|11|1|4|200|3|300|5|3|33|09:31:00|20|HKEX|",
                  "image|H1_4|6|SIM000004|13|alice|0|00700|10|AC1|11|1|4|200|3|300|5|3|34|200|20|HKEX|"
                  "501|09:31:00|33|09:31:00|1119|2026-12-01 09:31:00|42|300.000000000|",
              }));
}

TEST(WorkLinesAtSim, TheBookIgnoresCommandsForWhatItDoesNotHold)
{
    brokersim::SimOrderBook book;
    book.Add("add|13|alice|10|AC1|0|00700|11|1|4|200|3|300|");
    int published = 0;
    book.Listen([&](const QByteArray &, int, const QByteArray &) { ++published; });
    for (const QByteArray &line : QList<QByteArray>{"schange|6|SIM000009|489|1|", "completeManualChange|6|SIM000009|5|1|",
                                                    "trdMove|15|TRD000009|6|SIM000001|", "ORD|", ""})
        EXPECT_TRUE(book.Apply(line).isEmpty()) << line.constData();
    EXPECT_EQ(published, 0);
    EXPECT_EQ(book.Apply("ORD|schange|6|SIM000001|13|alice|491|64|191|S1|510|pw1|"), "SIM000001");
    EXPECT_EQ(book.FindOrder("SIM000001")->flags491, 64);
    EXPECT_EQ(book.FindOrder("SIM000001")->flags489, 0);
}

} // namespace
