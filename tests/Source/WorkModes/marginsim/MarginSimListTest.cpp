// The margin simulation's order list: the live orders of the login's users
// from their "ORD_" lists on the manager made last, one per order number,
// with the change mark.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/WorkModes/TMarginSimList.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::LogCapture;
using testsupport::WaitUntil;

namespace {

// "alice" logged in with the members carol and bob (bob twice, a blank
// line between), and a price manager on a feed of its own.
struct MarginSimListWorld {
    TRv7TestingSessionModel session;
    testsupport::LineServer feed;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> manager;

    MarginSimListWorld()
    {
        session.LoginID = "alice";
        TRv7BaseSessionModel::SetInstance(&session);
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TiUserProfile *profile = TiUserProfile::Create("alice", QString());
        profile->Member = "carol\r\nbob\r\n\r\n bob ";
        TUserProfile::setInstance(profile);
        client = std::make_unique<tolvServiceClient>(nullptr, "127.0.0.1", feed.Port(), true);
        manager = std::make_unique<TsubMgr>(client.get());
        client->Connect();
    }
    ~MarginSimListWorld()
    {
        manager.reset();
        client.reset();
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
    }
    QList<QByteArray> ListRequests() const
    {
        QList<QByteArray> out;
        for (const QByteArray &line : feed.Lines())
            if (line.startsWith("list|"))
                out << line;
        return out;
    }
    void Row(const QByteArray &user, int row, const QByteArray &pairs, const char *command = "image")
    {
        manager->processDDSMessage(nullptr, QByteArray(command) + "|#ORD_" + user + '_' + QByteArray::number(row) +
                                                '|' + pairs);
    }
};

} // namespace

// The users' lists are opened on the manager made last, every new row is
// stored by its number and announced, a list made later takes the rows
// already there, and each list takes its callbacks back when it goes.
TEST(MarginSimList, KeepsTheUsersOrdersByNumber)
{
    MarginSimListWorld w;
    ASSERT_TRUE(WaitUntil([&] { return w.client->GetIsConnected(); }));
    ASSERT_EQ(TsubMgr::last(), w.manager.get());
    {
        TMarginSimList list;
        EXPECT_EQ(list.Users(), (QStringList{"alice", "bob", "carol"}));
        QStringList fired;
        list.RegisterCallback([&](void *data, void *) { fired << static_cast<TtolvOrder *>(data)->TolvOrderNo; },
                              &fired);
        list.SubscribeTOLVOrder();
        ASSERT_TRUE(WaitUntil([&] { return w.ListRequests().size() == 3; }));
        EXPECT_EQ(w.ListRequests(), (QList<QByteArray>{"list|#ORD_alice|ORD_alice|mode|both|",
                                                       "list|#ORD_bob|ORD_bob|mode|both|",
                                                       "list|#ORD_carol|ORD_carol|mode|both|"}));
        w.Row("bob", 1, "6|N2|0|700|10|B1|13|bob|3|45|4|100|5|1|");
        w.Row("alice", 1, "6|N1|0|5|10|A1|13|alice|3|10|4|200|5|1|");
        // A row without a number is no order.
        w.Row("carol", 1, "0|5|10|C1|13|carol|3|10|4|200|5|1|");
        EXPECT_EQ(fired, (QStringList{"N2", "N1"}));
        ASSERT_EQ(list.getOrderCount(), 2);
        // Sorted by number.
        EXPECT_EQ(list.getOrderByIndex(0)->TolvOrderNo, "N1");
        EXPECT_EQ(list.getOrderByIndex(1)->TolvOrderNo, "N2");
        EXPECT_EQ(list.getOrderByIndex(2), nullptr);
        EXPECT_TRUE(list.getOrderByIndex(0)->ChangeMark) << "a new order is marked";
        // A stored order's own change is announced again.
        list.getOrderByOrderNum("N1")->NotifierUpdate();
        EXPECT_EQ(fired.last(), "N1");
        EXPECT_EQ(fired.size(), 3);
        list.RemoveCallback(&fired);

        // A second window's list starts from the rows already there.
        TMarginSimList later;
        later.SubscribeTOLVOrder();
        EXPECT_EQ(later.getOrderCount(), 2);
        EXPECT_EQ(w.ListRequests().size(), 3) << "no list is asked for again";
    }
    auto *bob = static_cast<TsubListData *>(w.manager->FindList("#ORD_bob"));
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->DataCallbackCount(), 0);
}

// A change of quantity, price, status or text sets the stored order's
// change mark; a row changing anything else leaves it clear. Either way the
// stored order takes the row.
TEST(MarginSimList, ChangesOfWhatMattersSetTheChangeMark)
{
    MarginSimListWorld w;
    TMarginSimList list;
    list.SubscribeTOLVOrder();
    struct Case {
        const char *name;
        QByteArray update;
        bool marked;
    } cases[] = {
        {"quantity", "4|300|", true},
        {"price", "3|46.5|", true},
        {"status", "5|2|", true},
        {"text", "25|call back|", true},
        {"exchange time only", "33|10:00:01|", false},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray base = "6|M" + QByteArray::number(++row) + "|0|700|10|B1|13|bob|3|45|4|100|5|1|";
        w.Row("bob", row, base);
        TtolvOrder *stored = list.getOrderByOrderNum("M" + QString::number(row));
        ASSERT_NE(stored, nullptr);
        stored->ChangeMark = false;
        w.Row("bob", row, c.update, "update");
        EXPECT_EQ(list.getOrderByOrderNum("M" + QString::number(row)), stored) << "the same stored order";
        EXPECT_EQ(stored->ChangeMark, c.marked);
    }
    EXPECT_EQ(list.getOrderByOrderNum("M1")->Quantity, 300);
    EXPECT_EQ(list.getOrderByOrderNum("M5")->ExchTime, "10:00:01");
}

// An order the list does not hold: none, and the log says which.
TEST(MarginSimList, AMissingNumberIsLogged)
{
    MarginSimListWorld w;
    TMarginSimList list;
    LogCapture log;
    EXPECT_EQ(list.getOrderByOrderNum("NOPE"), nullptr);
    EXPECT_TRUE(log.Contains("Cannot find order of NOPE"));
    // Without a manager nothing is subscribed.
    w.manager.reset();
    list.SubscribeTOLVOrder();
    EXPECT_EQ(list.getOrderCount(), 0);
}
