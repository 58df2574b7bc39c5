// The reverse end to end: the control's lines go to the simulated order
// server over a socket, the simulated order feed's updates come back over
// another into the order store, and the store's notification places the
// reverse order once the cancel is reported. A refused cancel places
// nothing, then or later.
#include "Source/Core/Accounts/TUserProfile.h"
#include "tests/Source/Orders/cancelchange/CancelChangeWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace cancelchangetest;

namespace {

// Wires a real control and store to the simulator. The simulator is declared first and so
// destroyed last, after the sockets connected to it.
struct AtSim {
    brokersim::BrokerSim sim;
    actiontest::Login login{cmDBMode};
    TiUserProfile *profile = nullptr;
    std::unique_ptr<TTOLVOrderList> store;
    std::unique_ptr<TOrderActionControl> control;
    QTcpSocket orderServer, feed;
    QStringList sent;

    AtSim()
    {
        sim.AddService("ORD", "ordserver");
        sim.AddService("ORDDDS", "orderfeed");
        profile = TiUserProfile::Create("alice", "");
        TUserProfile::setInstance(profile);
        store = std::make_unique<TTOLVOrderList>();
        actiontest::GrantOrderRights(login.session);
        control = std::make_unique<TOrderActionControl>(actiontest::Reader({}));
        // A fixed clock keeps the time in tag 33 predictable for whole-line comparisons.
        control->Clock = [] { return QTime(9, 30, 15); };
        control->OrderList = store.get();
        // Records each line as the control built it, then writes it with the line ending that the
        // socket protocol needs. It returns true at once; what the server made of the line shows
        // only in later feed updates.
        control->OnSendMessage.Set(this, [this](const QByteArray &line, const QString &, bool, int) {
            sent << QString::fromLatin1(line);
            orderServer.write(line + "\r\n");
            return true;
        });
        QObject::connect(&feed, &QTcpSocket::readyRead, [this] {
            // One readyRead may bring several lines or part of one; canReadLine leaves an
            // unfinished line in the buffer until the rest arrives.
            while (feed.canReadLine()) {
                const QByteArray line = feed.readLine().trimmed();
                if (!line.startsWith("image|h1_"))
                    continue;
                // Position 6 is just past "image|", so the search finds the end of the item field.
                // For "image|h1_1|6|SIM000001|" it gives 10, and mid(11) leaves "6|SIM000001|",
                // the pairs that CreateFromCommand gets behind a new "image|".
                const qsizetype pairs = line.indexOf('|', 6);
                store->ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand("image|" + line.mid(pairs + 1)));
            }
        });
        orderServer.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ORD"));
        feed.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ORDDDS"));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            return orderServer.state() == QAbstractSocket::ConnectedState &&
                   feed.state() == QAbstractSocket::ConnectedState;
        }));
        // The handle h1 chosen here is the prefix that the reader above filters on.
        feed.write("open|h1|ORD_alice|mode|both|\r\n");
        // Waits until the simulator knows the subscription, so that orders are booked only once
        // the feed is listening.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return sim.OrderFeed("ORDDDS")->Topics().contains("ORD_alice"); }));
    }
    ~AtSim()
    {
        // The control holds a plain pointer to the store, so it has to go first.
        control.reset();
        store.reset();
        TUserProfile::setInstance(nullptr);
    }
    // An order of 1000 that the book fills 400 of, as the store sees it.
    TtolvOrder *PartlyFilled()
    {
        sim.Book().Add("add|13|alice|10|AC1|0|00005|11|0|4|1000|3|45.5|20|SEHK|");
        sim.Book().Fill("SIM000001", 400);
        // The fill reaches the store through the feed, so the event loop must run until status 2
        // and the 400 are both there.
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            const TtolvOrder *o = store->getOrderByOrderNum("SIM000001");
            return o && o->Status == 2 && o->FillQty == 400;
        }));
        return store->getOrderByOrderNum("SIM000001");
    }
};

// The cancel goes out first and the reverse waits in PendingReverses until the store hears of
// status 4. Sending both at once could reverse a quantity that is still changing.
TEST(ReverseAtSim, APartlyFilledOrderIsCancelledThenReversedOnce)
{
    AtSim s;
    TtolvOrder *order = s.PartlyFilled();
    ASSERT_NE(order, nullptr);
    s.control->OnOrdRevsNoCheck(nullptr, order);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.sim.Book().Orders().size() == 2; }));
    const brokersim::SimOrderBook::Order &reverse = s.sim.Book().Orders()[1];
    EXPECT_EQ(reverse.side, 1);
    // The reverse is for the 400 filled, not for the 1000 ordered or the 600 cancelled.
    EXPECT_EQ(reverse.quantity, 400);
    EXPECT_EQ(reverse.account, "AC1");
    EXPECT_EQ(s.sim.Book().FindOrder("SIM000001")->status, 4);
    ASSERT_EQ(s.sent.size(), 2);
    EXPECT_EQ(s.sent[0], "cancel|6|SIM000001|13|alice|33|09:30:15|400|I|191|S1|");
    EXPECT_TRUE(s.sent[1].startsWith("add|")) << s.sent[1];
    EXPECT_TRUE(s.control->PendingReverses().isEmpty());
    // Another report of the cancelled order places nothing more.
    s.sim.Book().Apply("schange|6|SIM000001|13|alice|25|again|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.store->getOrderByOrderNum("SIM000001")->Remark == "again"; }));
    testsupport::Pump(50);
    EXPECT_EQ(s.sim.Book().Orders().size(), 2u);
}

// A waiting reverse must be forgotten when its cancel is refused, or a later cancel made for
// another reason would set it off.
TEST(ReverseAtSim, ARefusedCancelPlacesNothingThenOrLater)
{
    testsupport::LogCapture log;
    AtSim s;
    TtolvOrder *order = s.PartlyFilled();
    ASSERT_NE(order, nullptr);
    // The refusal applies to one cancel: the one sent further down is accepted.
    ASSERT_TRUE(s.sim.RunText("book refusecancel {order}\n").ok);
    s.control->OnOrdRevsNoCheck(nullptr, order);
    // Value39 at 30 is how the refused cancel shows in the store; the pending reverse is dropped
    // on that update.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.store->getOrderByOrderNum("SIM000001")->Value39 == 30; }));
    EXPECT_TRUE(s.control->PendingReverses().isEmpty());
    EXPECT_EQ(log.Count("Reverse of order SIM000001 dropped"), 1);
    // Cancelled later on its own: still no reverse.
    s.control->CancelOrderNoCheck(nullptr, order);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.store->getOrderByOrderNum("SIM000001")->Status == 4; }));
    testsupport::Pump(50);
    EXPECT_EQ(s.sim.Book().Orders().size(), 1u);
}

// Each step waits for its effect in the store before the next is sent, so a failure points to one
// kind of line.
TEST(ReverseAtSim, TheSimulatorTakesChangesStateChangesAndResets)
{
    AtSim s;
    TtolvOrder *order = s.PartlyFilled();
    ASSERT_NE(order, nullptr);
    TtolvOrder copy;
    copy.assign(*order);
    copy.Price = 46;
    copy.Quantity = 2000;
    ASSERT_TRUE(s.control->ChangeOrderNoCheck(nullptr, &copy));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.store->getOrderByOrderNum("SIM000001")->Quantity == 2000; }));
    EXPECT_EQ(double(s.store->getOrderByOrderNum("SIM000001")->Price), 46.0);
    // With this reference the state change goes out without a question.
    ASSERT_TRUE(copy.SetUserRef("SPT:0"));
    ASSERT_TRUE(s.control->ChangeOrderState(nullptr, &copy));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.store->getOrderByOrderNum("SIM000001")->UserRef == "SPT:0"; }));
    s.sim.Book().RefuseCancel("SIM000001");
    s.control->CancelOrderNoCheck(nullptr, order);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.store->getOrderByOrderNum("SIM000001")->Value39 == 30; }));
    // The reset clears the refusal, taking Value39 from 30 back to 0, while the order stays partly
    // filled at status 2.
    s.control->ResetOrder(order);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return s.store->getOrderByOrderNum("SIM000001")->Value39 == 0; }));
    EXPECT_EQ(s.sim.Book().FindOrder("SIM000001")->status, 2);
}

} // namespace
