// End to end: an order sent through the order action control to the
// simulated trading server, which accepts and fills it; its lines come back
// through the trading-server client into the order store, whose
// notification reaches the alerter: the completed-order sound plays once.
#include "Source/Links/orderITS.h"
#include "Source/Orders/TOrderActionControl.h"
#include "tests/Source/Orders/alerts/AlerterWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace alerttest;

namespace {

TEST(AlerterAtSim, AnOrderTheSimulatorFillsPlaysTheCompletedSoundOnce)
{
    World w(Parse("CompOrdSound=Y;OtherCompOrdSound=Y"), cmIMode);
    w.store.Listen(
        w.alerter.get(), TStoreKinds::All(), [&](const TOrderStoreChange &change) { w.alerter->receiveChange(change); },
        w.alerter.get());

    testsupport::LineServer server;
    brokersim::SimTradingServer sim{server};
    orderITS its{nullptr, "ITS", "ITS"};
    its.OnOrder.Set(&w.store, [&](std::unique_ptr<TtolvOrder> o) { w.store.ProcessTOLVOrderReceived(std::move(o)); });
    QTcpSocket socket;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        while (socket.canReadLine())
            its.processITSMessage(nullptr, socket.readLine().trimmed());
    });
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));

    TOrderActionControl control;
    control.OnSendMessage.Set(&socket, [&](const QByteArray &line, const QString &, bool, int) {
        socket.write(line + "\r\n");
        return true;
    });
    auto order = std::make_unique<TtolvOrder>();
    order->Account = "AC1";
    order->Symbol = "00005";
    order->Side = 0;
    order->Quantity = 1000;
    order->Price = 45.5;
    order->Exch = "SEHK";
    w.rec.seen.clear();
    ASSERT_TRUE(control.AddOrder(nullptr, order.get(), false));

    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const TtolvOrder *stored = w.store.getOrderByOrderNum("SIM000001");
        return stored && stored->Status == 3;
    }));
    w.Settle();
    testsupport::Pump(50);
    EXPECT_EQ(sim.Orders().size(), 1);
    EXPECT_EQ(w.rec.seen, QStringList{"sound:comp.wav"});
    w.store.StopListening(w.alerter.get());
}

} // namespace
