// Market orders from the entry window through the real order action
// control to the simulated trading server (i-Mode): the "ORD|add|" line a
// buy, a sell and a buy with a tolerance make, and a sell without a bid,
// which sends nothing.
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// A socket in place of the message sender: each line the control sends
// goes to the trading server as it is.
struct Wire {
    brokersim::BrokerSim sim;
    QTcpSocket socket;

    Wire()
    {
        sim.AddService("ITS", "trading");
        socket.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ITS"));
        EXPECT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void Bind(TOrderActionControl &control)
    {
        control.OnSendMessage.Set(this, [this](const QByteArray &line, const QString &, bool, int) {
            socket.write(line + "\r\n");
            return true;
        });
    }
    QList<QByteArray> Orders() { return sim.TradingServer("ITS")->Orders(); }
};

// The line's pairs by tag.
QHash<QByteArray, QByteArray> Pairs(const QByteArray &line)
{
    QHash<QByteArray, QByteArray> pairs;
    const QList<QByteArray> parts = line.split('|');
    for (qsizetype i = 2; i + 1 < parts.size(); i += 2)
        pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

TEST(OrderEntryAtSim, MarketOrdersReachTheTradingServer)
{
    struct Case {
        const char *what;
        int side;
        bool open;
        double tolerance; // < 0: the box off
        double price;
        const char *flags, *openClose;
    };
    const Case cases[] = {
        {"buy, open", 0, true, -1, 0, "1", "1"},
        {"sell, close", 1, false, -1, 0, "1", "2"},
        {"buy with a tolerance of 0.3", 0, true, 0.3, 20014.3, "257", "1"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmIMode);
        world.market.Item("HSIZ6", {{1, "20012"}, {2, "20014"}});
        Wire wire;
        wire.Bind(world.c.control);
        auto frame = world.Open();
        // In i-Mode the account is the login's and cannot be chosen.
        EXPECT_FALSE(frame->edtAcct->isEnabled());
        frame->edtAcct->setEnabled(true);
        Fill(*frame, "AC1", "HSIZ6", 10, k.side);
        frame->FIdentifyID = "77";
        if (k.tolerance >= 0) {
            frame->findChild<QCheckBox *>("cbMaxTick")->setChecked(true);
            frame->edtTick->SetValue(k.tolerance);
        }
        if (k.open)
            frame->BtnOpenClick();
        else
            frame->BtnCloseClick();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !wire.Orders().isEmpty(); })) << world.boxes.shown.join('\n');
        ASSERT_EQ(wire.Orders().size(), 1);
        const QByteArray line = wire.Orders().first();
        EXPECT_TRUE(line.startsWith("ORD|add|")) << line.constData();
        const auto pairs = Pairs(line);
        EXPECT_EQ(pairs.value("0"), "HSIZ6") << line.constData();
        EXPECT_EQ(pairs.value("10"), "AC1");
        EXPECT_EQ(pairs.value("11"), QByteArray::number(k.side));
        EXPECT_EQ(pairs.value("4"), "10");
        EXPECT_DOUBLE_EQ(pairs.value("3").toDouble(), k.price) << pairs.value("3").constData();
        EXPECT_EQ(pairs.value("40"), k.flags);
        EXPECT_EQ(pairs.value("12"), k.openClose);
        EXPECT_EQ(pairs.value("400"), "I");
        EXPECT_TRUE(pairs.value("487").contains("PopupID=77-0")) << line.constData();
    }
}

TEST(OrderEntryAtSim, ASellWithoutABidSendsNothing)
{
    World world(cmIMode);
    world.market.Item("HSIZ6", {{1, "0"}, {2, "20014"}});
    Wire wire;
    wire.Bind(world.c.control);
    auto frame = world.Open();
    frame->edtAcct->setEnabled(true);
    Fill(*frame, "AC1", "HSIZ6", 10, 1);
    frame->findChild<QCheckBox *>("cbMaxTick")->setChecked(true);
    frame->BtnCloseClick();
    EXPECT_EQ(world.boxes.shown, QStringList{"Symbol is not ready"});
    testsupport::Pump(100);
    EXPECT_TRUE(wire.Orders().isEmpty());
    EXPECT_TRUE(world.c.sent.isEmpty());
}

} // namespace
