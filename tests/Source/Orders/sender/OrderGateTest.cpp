// Order lines of every action through the program's whole path: the order
// action control (or the combined-order model) finishes the line, the
// message sender hands it to the line link, and the trading-server client's
// session gate writes it to the simulated trading server, holds it until
// the session is accepted, or drops it once it waited past the held-order
// limit. No log line of any of these paths shows the password.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TFmsOrderModel.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tests/Source/Orders/actions/ActionWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimTradingServer.h"
#include "tolvlib/tolvServiceClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace actiontest;
using testsupport::WaitUntil;

namespace {

const char *kPassword = "pw1";

// One trading server, its client wired as the main window wires it, the
// program's line link, the sender, an order action control bound to it and
// a combined-order model over a store.
struct World {
    bool profile = (TRv7ApplicationProfile::GetInstance(), true);
    Login login{cmIMode};
    // Answers the cash instruction's question.
    RecordingSeam seam;
    testsupport::LineServer server;
    brokersim::SimTradingServer sim{server};
    std::unique_ptr<tolvServiceClient> client;
    orderITS its{nullptr, "ITS", "ITS"};
    TMsgSenderControl sender;
    TOrderActionControl control{Reader({})};
    TTOLVOrderList store{[](const QString &) { return QString(); }};
    std::unique_ptr<TFmsOrderModel> fms;
    QStringList expired;

    World()
    {
        login.session.ServerLoginID = "alice";
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TSocketInstance *socket =
            m->AddServerInstance("I1")->AddNewServer("ITS", "127.0.0.1", server.Port(), "its", true, false);
        m->AddTolvId("alice", true, "I1");
        m->AddTolvId("AC1", true, "I1");
        client = m->GetTolvServiceClient("127.0.0.1", server.Port(), true, false);
        socket->AssignedSocket(client.get());
        m->ITSSocket = socket;
        its.ITSClient = client.get();
        client->OnMessage.Set(&its, [this](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
        client->OnConnect.Set(&its, [this](QObject *s, bool up) { its.connected(s, up); });
        its.OnHeldOrderExpired.Set(static_cast<const void *>(this), [this](const QString &line) { expired << line; });
        orderITS::SetInstance(&its);
        TServerLineLink::Install();

        sender.SetLinkState(&control);
        const auto send = [this](const QByteArray &line, const QString &key, bool isAccount, int target) {
            return sender.HandleSendMessage(line, key, isAccount, std::uint8_t(target));
        };
        control.Clock = [] { return QTime(9, 30, 15); };
        control.OrderList = &store;
        control.OnSendMessage.Set(this, send);
        fms = std::make_unique<TFmsOrderModel>(store);
        fms->OnSendMessage.Set(this, send);
    }
    ~World()
    {
        fms.reset();
        TLineLink::SetInstance(nullptr);
        orderITS::SetInstance(nullptr);
    }
    void Verify()
    {
        client->Connect();
        ASSERT_TRUE(WaitUntil([&] { return its.Verified; })) << server.Transcript().toStdString();
    }
    // The received lines that start with the prefix.
    QList<QByteArray> Received(const QByteArray &prefix) const
    {
        QList<QByteArray> lines;
        for (const QByteArray &line : server.Lines())
            if (line.startsWith(prefix))
                lines << line;
        return lines;
    }
};

std::unique_ptr<TtolvOrder> LiveOrder()
{
    return TtolvOrder::CreateFromCommand(
        QByteArray("image|6|N1|13|alice|0|00005|10|AC1|11|0|4|1000|3|45.5|20|SEHK|5|1|"));
}

// One order action of each kind, and the start of the line it sends.
struct Action {
    const char *name;
    QByteArray line;
    std::function<bool(World &)> run;
};

QList<Action> Actions()
{
    return {
        {"add", "ORD|add|",
         [](World &w) {
             auto order = LiveOrder();
             order->TolvOrderNo.clear();
             return w.control.AddOrderNoCheck(nullptr, order.get());
         }},
        {"change", "ORD|change|6|N1|",
         [](World &w) {
             auto order = LiveOrder();
             order->Price = 46;
             return w.control.ChangeOrderNoCheck(nullptr, order.get());
         }},
        {"cancel", "ORD|cancel|6|N1|",
         [](World &w) { return w.control.CancelOrderNoCheck(nullptr, LiveOrder().get()); }},
        {"cash", "ORD|depositcash|",
         [](World &w) {
             return w.control.AddCashInOutOrder(nullptr,
                                                "depositcash|0|CNY|3|1234.5|4|1|10|AC1|11|0|13|alice|23|CNY|");
         }},
        {"FMS", "ORD|schange|6|C1|", [](World &w) { return w.fms->SendCommandToORD("schange|6|C1|10|AC1|491|16|"); }},
    };
}

} // namespace

// The trading server has not accepted the session yet: the cancel waits in
// the gate and goes out after the verify reply, behind the summary.
TEST(OrderGate, ACancelWhileUnverifiedIsHeldAndSentAfterVerify)
{
    World w;
    ASSERT_TRUE(w.control.CancelOrderNoCheck(nullptr, LiveOrder().get()));
    ASSERT_EQ(w.its.PendingLines().size(), 1);
    EXPECT_TRUE(w.its.PendingLines().at(0).startsWith("ORD|cancel|6|N1|13|alice|33|09:30:15|400|I|"))
        << w.its.PendingLines().at(0);
    testsupport::Pump(20);
    EXPECT_TRUE(w.Received("ORD|").isEmpty());

    w.Verify();
    ASSERT_TRUE(WaitUntil([&] { return !w.Received("ORD|cancel|").isEmpty(); })) << w.server.Transcript().toStdString();
    const QList<QByteArray> lines = w.server.Lines();
    const qsizetype summary = lines.indexOf("DDS|open|SUMMARY_ITS|SUMMARY_ITS|mode|both|");
    ASSERT_GE(summary, 0);
    const QList<QByteArray> cancels = w.Received("ORD|cancel|");
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(cancels[0], "ORD|cancel|6|N1|13|alice|33|09:30:15|400|I|191|S1|510|pw1|");
    EXPECT_GT(lines.indexOf(cancels[0]), summary);
    EXPECT_TRUE(w.its.PendingLines().isEmpty());
}

// Whichever action sent it, an order line that waited past the limit is
// dropped with its log line and never reaches the server; a line sent
// after the verify goes out at once.
TEST(OrderGate, AHeldOrderOlderThanTheLimitIsDroppedWhicheverActionSentIt)
{
    for (const Action &a : Actions()) {
        SCOPED_TRACE(a.name);
        World w;
        testsupport::LogCapture log;
        ASSERT_TRUE(a.run(w));
        ASSERT_EQ(w.its.PendingLines().size(), 1);
        EXPECT_TRUE(w.its.PendingLines().at(0).startsWith(QString::fromLatin1(a.line))) << w.its.PendingLines().at(0);
        // Younger than the limit: it stays.
        w.its.ExpireHeldOrders();
        EXPECT_EQ(w.its.PendingLines().size(), 1);
        w.its.HeldOrderMaxAgeSeconds = 0;
        w.its.ExpireHeldOrders();
        EXPECT_TRUE(w.its.PendingLines().isEmpty());
        ASSERT_EQ(w.expired.size(), 1);
        EXPECT_TRUE(w.expired[0].startsWith(QString::fromLatin1(a.line)));
        const QStringList dropped =
            log.Matching("Order not sent: the trading server did not accept the session within 0 s|" + a.line);
        ASSERT_EQ(dropped.size(), 1) << log.Lines().join('\n').toStdString();
        EXPECT_FALSE(dropped[0].contains(kPassword)) << dropped[0].toStdString();

        w.Verify();
        testsupport::Pump(50);
        EXPECT_TRUE(w.Received(a.line).isEmpty()) << w.server.Transcript().toStdString();
        ASSERT_TRUE(a.run(w));
        ASSERT_TRUE(WaitUntil([&] { return !w.Received(a.line).isEmpty(); })) << w.server.Transcript().toStdString();
        EXPECT_TRUE(w.Received(a.line).at(0).endsWith("|510|pw1|"));
    }
}

// Held, expired and sent: not one log line of any order path shows the
// password (nor the session id), while the wire carries both.
TEST(OrderGate, NoLogLineOfAnyOrderPathHoldsThePassword)
{
    for (const Action &a : Actions()) {
        SCOPED_TRACE(a.name);
        World w;
        testsupport::LogCapture log;
        ASSERT_TRUE(a.run(w));
        w.its.HeldOrderMaxAgeSeconds = 0;
        w.its.ExpireHeldOrders();
        ASSERT_TRUE(a.run(w));
        w.its.HeldOrderMaxAgeSeconds = 3600;
        w.Verify();
        ASSERT_TRUE(a.run(w));
        ASSERT_TRUE(WaitUntil([&] { return w.Received(a.line).size() == 2; })) << w.server.Transcript().toStdString();
        for (const QByteArray &line : w.Received(a.line))
            EXPECT_TRUE(line.endsWith("|191|S1|510|pw1|")) << line.constData();
        EXPECT_GE(log.Count(QString::fromLatin1(a.line)), 4) << log.Lines().join('\n').toStdString();
        for (const QString &line : log.Lines()) {
            EXPECT_FALSE(line.contains(QLatin1String(kPassword))) << line.toStdString();
            EXPECT_FALSE(line.contains(QLatin1String("|191|S1|"))) << line.toStdString();
        }
    }
}
