// New orders at the simulated broker: what the trading server (i-Mode) and
// the order server (DB-Mode) answer to an "add|" (the pending order with its
// options, its exchange order, then the fill and its trade), a refused order
// on the error topic, and a list of close orders.
#include "tests/Source/Orders/placing/PlacingWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace placingtest;

namespace {

// A socket in place of the message sender: each line the control sends goes
// to the service as it is; what comes back is kept.
struct Wire {
    // Declared before the socket, so it is destroyed after it and the service is still there while
    // the socket closes.
    brokersim::BrokerSim sim;
    QTcpSocket socket;
    // Grows for as long as the test runs and is never cleared, so a count taken from it covers
    // every line since the connection.
    QByteArray received;

    // Starts one service in the given role and waits for the socket to connect. The reader is
    // hooked up before connecting so that no early bytes are missed, and the wait uses EXPECT
    // because ASSERT can't return from a constructor.
    explicit Wire(const QByteArray &role)
    {
        sim.AddService("SRV", role);
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        socket.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("SRV"));
        EXPECT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void Bind(TOrderActionControl &control)
    {
        // Reports every line as sent, whatever the broker makes of it. The write only queues the
        // bytes; they travel while the event loop runs, which is why the tests wait before they
        // look.
        control.OnSendMessage.Set(this, [this](const QByteArray &line, const QString &, bool, int) {
            socket.write(line + "\r\n");
            return true;
        });
    }
    // The received lines holding every piece.
    QList<QByteArray> Lines(std::initializer_list<const char *> pieces) const
    {
        QList<QByteArray> out;
        // Pieces may stand anywhere in the line and in any order. Splitting at the line feed can
        // leave a carriage return at the end, which trimmed takes off.
        for (const QByteArray &line : received.split('\n')) {
            bool all = true;
            for (const char *piece : pieces)
                all = all && line.contains(piece);
            if (all)
                out << line.trimmed();
        }
        return out;
    }
    bool Arrived(std::initializer_list<const char *> pieces)
    {
        return testsupport::WaitUntil([&] { return !Lines(pieces).isEmpty(); });
    }
};

struct ServerCase {
    int mode;
    const char *role;
};

TEST(PlacingAtSim, APlacedOrderComesBackPendingThenFilled)
{
    const ServerCase cases[] = {{cmIMode, "trading"}, {cmDBMode, "ordserver"}};
    for (const ServerCase &k : cases) {
        SCOPED_TRACE(k.role);
        Market market;
        market.Standard();
        ScopedPreferences scoped(QuietPreferences());
        Wire wire(k.role);
        actiontest::Control c(k.mode);
        wire.Bind(c.control);
        QStringList prompted;
        c.control.OnAddPromptOrderID.Set(&c, [&](void *, const QString &id) {
            prompted << id;
            return true;
        });
        auto order = NewOrder("00005", "SEHK", 0, 100, 45.5);
        ASSERT_TRUE(order->SetOption("PopupID", "P1"));
        ASSERT_TRUE(c.control.AddOrder(nullptr, order.get()));
        // The pop-up id is handed on only where the line carries the
        // session's password (the network modes).
        EXPECT_EQ(prompted, k.mode == cmIMode ? QStringList{"P1"} : QStringList{});

        ASSERT_TRUE(wire.Arrived({"image|ORD_alice_1|6|SIM000001|", "|5|1|34|0|"})) << wire.received.constData();
        EXPECT_EQ(wire.Lines({"image|ORD_alice_1|", "|487|PopupID=P1|"}).size(), 1);
        EXPECT_EQ(wire.Lines({"image|SUBORDER_SEHK|7|SUB000001|6|SIM000001|", "|487|PopupID=P1|"}).size(), 1);

        // The second step names no quantity and so fills the rest: 100 - 40 = 60, which is the
        // |4|60| of the second trade. Both trades point to the exchange order SUB000001.
        const brokersim::SimResult filled = wire.sim.RunText("book partfill {order} 40\nbook fill {order}\n");
        ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
        ASSERT_TRUE(wire.Arrived({"image|ORD_alice_1|", "|5|3|34|100|"})) << wire.received.constData();
        EXPECT_EQ(wire.Lines({"image|ORD_alice_1|", "|5|2|34|40|"}).size(), 1);
        EXPECT_EQ(wire.Lines({"image|TRADE_SEHK|8|TRD000001|7|SUB000001|", "|4|40|"}).size(), 1);
        EXPECT_EQ(wire.Lines({"image|TRADE_SEHK|8|TRD000002|7|SUB000001|", "|4|60|"}).size(), 1);
    }
}

TEST(PlacingAtSim, ARefusedOrderComesBackOnTheErrorTopic)
{
    Market market;
    market.Standard();
    ScopedPreferences scoped(QuietPreferences());
    Wire wire("trading");
    // The rule has to be in the book before the order arrives, or the symbol would not be refused.
    ASSERT_TRUE(wire.sim.RunText("book refuse 99999 1001 Symbol suspended\n").ok);
    actiontest::Control c(cmIMode);
    wire.Bind(c.control);
    auto order = NewOrder("99999", "SEHK", 1, 10, 1.5);
    // True although the broker refuses the order: the result tells only that the line went out,
    // and the refusal comes back later as a message.
    ASSERT_TRUE(c.control.AddOrder(nullptr, order.get()));
    ASSERT_TRUE(wire.Arrived({"image|ERRORD_alice|", "|39|1001|25|Symbol suspended|"})) << wire.received.constData();
    EXPECT_EQ(wire.Lines({"image|ERRORD_alice|add|"}).size(), 0) << "the verb is no pair";
    EXPECT_EQ(wire.Lines({"image|ERRORD_alice|", "|0|99999|", "|11|1|", "|4|10|"}).size(), 1);
    // The absence checks from here on carry weight because the error line has already arrived;
    // before that, an empty result could just mean that nothing had come yet.
    EXPECT_TRUE(wire.sim.Book().Orders().empty());
    EXPECT_TRUE(wire.Lines({"image|ORD_alice"}).isEmpty());
    EXPECT_TRUE(wire.Lines({"|510|"}).isEmpty()) << "the password never comes back";
}

// Sends three orders as one list. The auction order for HKFE is refused and reported by itself,
// then the other two are asked about in a single question and sent. The call still returns true.
TEST(PlacingAtSim, ThreeCloseOrdersOneRefusedAuctionOrder)
{
    Market market;
    market.Standard();
    Settings preferences = QuietPreferences();
    preferences.insert("ConfirmationClosePosition", "y");
    ScopedPreferences scoped(preferences);
    Wire wire("trading");
    actiontest::Control c(cmIMode, {{"NonAOExchList", "HKFE"}});
    wire.Bind(c.control);
    Boxes boxes(c.control);
    std::vector<std::unique_ptr<TtolvOrder>> owned;
    owned.push_back(NewOrder("00005", "SEHK", 1, 2000, 0));
    owned.push_back(NewOrder("HSIZ6", "HKFE", 1, 2, 0));
    owned.back()->OrderFlags = 0x200;
    owned.push_back(NewOrder("XYZ", "NYSE", 0, 10, 0));
    // The list holds bare pointers; owned keeps the orders alive through the call.
    QList<TtolvOrder *> orders;
    for (const auto &o : owned)
        orders << o.get();
    EXPECT_TRUE(c.control.AddAllOrder(orders, true));
    EXPECT_EQ(boxes.shown, (QStringList{"HSIZ6<HKFE> @ SELL, 2\r\ndoes not support AO order",
                                        "Place these orders:\r\n00005 @ SELL, 2,000\r\nXYZ @ BUY, 10\r\n"}));
    brokersim::SimTradingServer *its = wire.sim.TradingServer("SRV");
    // Waits on the server's own list, since the lines reach it only while the event loop runs.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return its->Orders().size() >= 2; }));
    ASSERT_TRUE(wire.Arrived({"image|ORD_alice_2|"}));
    EXPECT_EQ(its->Orders().size(), 2);
    EXPECT_TRUE(its->Orders()[0].startsWith("ORD|add|"));
    EXPECT_TRUE(its->Orders()[0].contains("|0|00005|"));
    EXPECT_TRUE(its->Orders()[1].contains("|0|XYZ|"));
}

TEST(PlacingAtSim, TheDemoSiteHoldsOrdersOfDemo)
{
    QFile file(QStringLiteral(PLACING_DEMO_SITE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    brokersim::BrokerSim sim;
    const brokersim::SimResult played = sim.RunText(file.readAll());
    ASSERT_TRUE(played.ok) << played.failure.toStdString();
    // What the trading server answers the i-Mode order subscription with.
    const QList<QByteArray> rows = sim.TradingServer("ITS")->Answer("ORDDDS|open|ORD_DEMO|ORD_DEMO|mode|both|");
    // Three plain orders, then a work order (489 bit 0x10000000) with its
    // two filled children (bit 0x20000000).
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[3].contains("|489|268435456|")) << rows[3].constData();
    for (int i = 4; i < 6; ++i)
        EXPECT_TRUE(rows[i].contains("|489|536870912|") && rows[i].contains("|5|3|")) << rows[i].constData();
    const char *states[] = {"|5|1|34|0|", "|5|2|34|400|", "|5|3|34|2|"};
    // The three states are pending, partly filled and filled, as in the test of a placed order.
    // The order number is i + 1, so the rows must come in the order of their numbers.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rows[i].startsWith("image|ORD_DEMO|6|SIM00000" + QByteArray::number(i + 1) + "|")) << rows[i].constData();
        EXPECT_TRUE(rows[i].contains(states[i])) << rows[i].constData();
    }
    // Another user has none: an order topic gets records only.
    EXPECT_TRUE(sim.TradingServer("ITS")->Answer("ORDDDS|open|ORD_X|ORD_X|mode|both|").isEmpty());
}

TEST(PlacingAtSim, BookStepsOfAScenario)
{
    struct Case {
        const char *text;
        const char *error;
    };
    // An empty error means that the text parses. The others fail for a topic before "add|", a
    // missing line, a refusal without its text and an unknown step.
    const Case cases[] = {
        {"book add add|0|700|13|alice|4|1|\nbook refuse 99999 1001 Symbol suspended\n", ""},
        {"book add ORD|add|0|700|", "line 1: book add needs an \"add|\" line, book refuse SYMBOL CODE TEXT"},
        {"book add", "line 1: book add needs an \"add|\" line, book refuse SYMBOL CODE TEXT"},
        {"book refuse 99999 1001", "line 1: book add needs an \"add|\" line, book refuse SYMBOL CODE TEXT"},
        {"book cancel {order}", "line 1: book needs fill ORDER [QTY], partfill ORDER QTY or reject ORDER"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(brokersim::ParseSimScript(k.text).error, QString::fromLatin1(k.error)) << k.text;

    brokersim::BrokerSim sim;
    ASSERT_TRUE(sim.RunText("book refuse 5 9 No trading today\nbook add add|0|6|13|bob|4|1|\n").ok);
    EXPECT_EQ(sim.Captures().value("order"), "SIM000001");
    // The refusal of symbol 5 from the earlier run still holds, as the broker is the same one;
    // symbol 6 went through and took the number SIM000001.
    const brokersim::SimResult refused = sim.RunText("book add add|0|5|13|bob|4|1|\n");
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.failure.contains("the book cannot add add|0|5|13|bob|4|1|")) << refused.failure.toStdString();
}

} // namespace
