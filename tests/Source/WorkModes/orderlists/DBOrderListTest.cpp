// The DB-Mode order list that follows the selected account, against the
// broker simulator's order data feeds of two server instances and the order
// database fixture on the test server.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/WorkModes/TrvSubMgr.h"
#include "Source/WorkModes/TsTOLVOrderList.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/tolvServiceClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::WaitUntil;

QHash<QString, QString> NoSettings()
{
    return {};
}

// Instance "I1" serves the login "alice" and the accounts B and C, "I2"
// the account A and the accounts named with quotes; each has its order
// data feed over the one simulated book. The list is made for the
// assignment of accounts to instances one by one; the connection manager
// maps accounts that way outside the plain DB-Mode (which maps every
// account to the login's instance), so the connection mode reads AE here.
class DBModeList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        session.LoginID = "alice";
        TRv7BaseSessionModel::SetInstance(&session);
        TUserProfile::setInstance(TiUserProfile::Create("alice", ""));
        TGlobalSelection::GetInstance()->setValue(10, QString());
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        ASSERT_TRUE(tdb.ExecScript("orderdb.sql")) << tdb.Error().toStdString();
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tdb.SettingsSection(QStringLiteral("ORDERDB")).toUtf8());
        f.close();
        dm = std::make_unique<TTolvDM>(f.fileName(), [](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("ORDERDB") : QString();
        });
        TDatabaseLink::SetInstance(dm.get());

        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        // The store finds the login's instance through the line link the
        // program installs.
        TServerLineLink::Install();
        TRv7ConnectionManager *connections = TRv7ConnectionManager::GetInstance();
        for (const char *id : {"I1", "I2"}) {
            const QByteArray service = QByteArray("ORDDDS") + id;
            sim.AddService(service, "orderfeed");
            const quint16 port = sim.Port(service);
            TSocketInstance *socket =
                connections->AddServerInstance(id)->AddNewServer("ORDDDS", "127.0.0.1", port, "ORDDDS", false, false);
            clients.push_back(std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), port, false));
            socket->AssignedSocket(clients.back().get());
            clients.back()->Connect();
            ASSERT_TRUE(WaitUntil([&] { return socket->Connected; }));
            managers.push_back(std::make_unique<TrvSubMgr>(socket->Client()));
            ASSERT_TRUE(TMsgSenderControl::GetInstance()->AddSubMgr(TSubMgrTable::OrderDataKey(id), managers.back().get()));
            sockets.push_back(socket);
        }
        connections->AddTolvId("alice", false, "I1");
        for (const char *account : {"B", "C"})
            connections->AddTolvId(account, true, "I1");
        for (const char *account : {"A", "O'B", "OB"})
            connections->AddTolvId(account, true, "I2");
    }
    void TearDown() override
    {
        list.reset();
        TGlobalSelection::GetInstance()->setValue(10, QString());
        managers.clear();
        clients.clear();
        dm.reset();
        TLineLink::SetInstance(nullptr);
        TUserProfile::setInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }

    // The list, subscribed on both feeds, once the exchange list is in.
    void Make(QHash<QString, QString> settings)
    {
        list = std::make_unique<TsTOLVOrderList>([settings](const QString &key) { return settings.value(key); });
        TTOLVOrderBaseList::SetInstance(list.get());
        TTOLVOrderList::setInstance(list.get());
        list->UseORDN = settings.value("UseORDN").startsWith(u'Y', Qt::CaseInsensitive);
        for (TSocketInstance *socket : sockets)
            list->subscribeUpdate(socket->InstanceID);
        ASSERT_TRUE(WaitUntil([&] { return !list->Exchanges().isEmpty(); }));
    }
    void Select(const QString &account) { TGlobalSelection::GetInstance()->setValue(10, account); }
    // Lines a feed received that start with head.
    QList<QByteArray> FeedLines(const char *feed, const QByteArray &head)
    {
        QList<QByteArray> out;
        for (const QByteArray &line : sim.Service(feed)->Lines())
            if (line.startsWith(head))
                out << line;
        return out;
    }
    void WriteBook()
    {
        QString error;
        ASSERT_TRUE(sim.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();
    }

    TRv7TestingSessionModel session;
    QTemporaryDir dir;
    testsupport::TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
    brokersim::BrokerSim sim;
    std::vector<std::unique_ptr<tolvServiceClient>> clients;
    std::vector<std::unique_ptr<TrvSubMgr>> managers;
    std::vector<TSocketInstance *> sockets;
    std::unique_ptr<TsTOLVOrderList> list;
};

TEST_F(DBModeList, RecentListCountReadsAsNumberElseTen)
{
    struct Case {
        const char *value;
        int limit;
    };
    for (const Case c : {Case{nullptr, 10}, Case{"abc", 10}, Case{"", 10}, Case{"3", 3}, Case{" 2 ", 2}}) {
        QHash<QString, QString> settings;
        if (c.value)
            settings.insert("RecentListCount", c.value);
        TsTOLVOrderList l([settings](const QString &key) { return settings.value(key); });
        EXPECT_EQ(l.RecentLimit(), c.limit) << (c.value ? c.value : "(missing)");
    }
}

// With a limit of two, A, B and C selected leave B and C followed: A's list
// is closed, its feed's exchange items are let go (A was that feed's last
// account) and A's orders stay in the store.
TEST_F(DBModeList, OldestAccountIsLetGo)
{
    sim.Book().Add("add|13|alice|10|A|0|700|11|0|4|100|3|45|20|HKEX|");
    sim.Book().Add("add|13|alice|10|B|0|5|11|1|4|200|3|9|20|HKEX|");
    sim.Book().Fill("SIM000001");
    WriteBook();
    Make({{"RecentListCount", "2"}});
    int accountOrders = 0;
    list->RegisterAccountOrderCallBack(this, [&](void *, void *) { ++accountOrders; });
    Select("A");
    ASSERT_EQ(list->RecentAccounts(), (QStringList{"A"}));
    EXPECT_EQ(accountOrders, 1);
    ASSERT_NE(list->getOrderByOrderNum("SIM000001"), nullptr);
    EXPECT_NE(list->getTradeByTradeNum("TRD000001"), nullptr);
    Select("B");
    Select("C");
    EXPECT_EQ(list->RecentAccounts(), (QStringList{"B", "C"}));
    EXPECT_EQ(accountOrders, 3);
    ASSERT_TRUE(WaitUntil([&] { return FeedLines("ORDDDSI2", "close|").size() == 1; }));
    EXPECT_EQ(FeedLines("ORDDDSI2", "close|"), (QList<QByteArray>{"close|#ORDA_A|"}));
    EXPECT_TRUE(FeedLines("ORDDDSI1", "close|").isEmpty());
    EXPECT_EQ(list->ExchangeSubscriptions(), (QStringList{"I1_ORDDDS_HKEX"}));
    for (const char *item : {"SUBORDER_HKEX", "TRADE_HKEX"}) {
        ASSERT_NE(managers[1]->FindItem(item), nullptr);
        EXPECT_EQ(managers[1]->FindItem(item)->CallbackCount(), 0) << item;
        ASSERT_NE(managers[0]->FindItem(item), nullptr);
        EXPECT_EQ(managers[0]->FindItem(item)->CallbackCount(), 1) << item;
    }
    EXPECT_TRUE(list->AccountsOf("I2_ORDDDS").isEmpty());
    EXPECT_NE(list->getOrderByOrderNum("SIM000001"), nullptr);
    EXPECT_NE(list->getOrderByOrderNum("SIM000002"), nullptr);
    // A again: its list is asked for anew.
    Select("A");
    ASSERT_TRUE(WaitUntil([&] { return FeedLines("ORDDDSI2", "list|#ORDA_A|").size() == 2; }));
    EXPECT_EQ(list->RecentAccounts(), (QStringList{"C", "A"}));
    list->RemoveAccountOrderCallBack(this);
}

// Orders of a followed account arrive over its list; an account selected
// before the exchange list came waits for it.
TEST_F(DBModeList, FollowsTheSelectedAccountOverItsFeed)
{
    Select("B");
    Make(NoSettings());
    EXPECT_EQ(list->RecentAccounts(), (QStringList{"B"}));
    EXPECT_TRUE(list->PendingAccounts().isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return sim.OrderFeed("ORDDDSI1")->Topics().contains("ORDA_B"); }));
    sim.Book().Add("add|13|alice|10|B|0|700|11|0|4|100|3|45|20|HKEX|");
    sim.Book().Add("add|13|alice|10|C|0|700|11|0|4|100|3|45|20|HKEX|");
    ASSERT_TRUE(WaitUntil([&] { return list->getOrderByOrderNum("SIM000001") != nullptr; }));
    testsupport::Pump(100);
    EXPECT_EQ(list->getOrderByOrderNum("SIM000002"), nullptr);
}

// Without UseORDN only inactive or flagged orders come from the users'
// lists; with it every one, from "ORDN_".
TEST_F(DBModeList, UsersListsTakeInactiveOrFlaggedOrders)
{
    struct Case {
        const char *name;
        const char *useORDN;
        QByteArray topic;
        QStringList kept;
    };
    const Case cases[] = {
        {"ORD_", "N", "ORD_alice", {"X2", "X3"}},
        {"ORDN_", "Y", "ORDN_alice", {"X1", "X2", "X3", "X4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list.reset();
        Make({{"UseORDN", c.useORDN}});
        ASSERT_TRUE(WaitUntil([&] { return sim.OrderFeed("ORDDDSI1")->Topics().contains(c.topic); }));
        const QByteArray rows[] = {
            "6|X1|13|alice|10|B|0|700|4|100|5|1|",
            "6|X2|13|alice|10|B|0|700|4|100|5|5|",
            "6|X3|13|alice|10|B|0|700|4|100|5|1|40|64|",
            "6|X4|13|alice|10|B|0|700|4|100|5|x|",
        };
        int row = 0;
        for (const QByteArray &pairs : rows)
            sim.Book().Announce(c.topic, ++row, pairs);
        sim.Book().Announce(c.topic, ++row, "6|END|13|alice|10|B|0|700|4|100|5|5|");
        ASSERT_TRUE(WaitUntil([&] { return list->getOrderByOrderNum("END") != nullptr; }));
        QStringList kept;
        for (const char *number : {"X1", "X2", "X3", "X4"})
            if (list->getOrderByOrderNum(number))
                kept << number;
        EXPECT_EQ(kept, c.kept);
    }
}

// Only a list the manager holds is closed by name: not an item, not an
// unknown or empty name.
TEST_F(DBModeList, ClosesOnlyListsItHolds)
{
    Make(NoSettings());
    Select("B");
    ASSERT_TRUE(WaitUntil([&] { return sim.OrderFeed("ORDDDSI1")->Topics().contains("ORDA_B"); }));
    TrvSubMgr &manager = *managers[0];
    struct Case {
        const char *name;
        bool closed;
    };
    for (const Case c : {Case{"", false}, Case{"ORDA_Z", false}, Case{"SUBORDER_HKEX", false}, Case{"ORDA_B", true}})
        EXPECT_EQ(manager.CloseListDataSymbol(c.name), c.closed) << c.name;
    ASSERT_TRUE(WaitUntil([&] { return !FeedLines("ORDDDSI1", "close|").isEmpty(); }));
    testsupport::Pump(50);
    EXPECT_EQ(FeedLines("ORDDDSI1", "close|"), (QList<QByteArray>{"close|#ORDA_B|"}));
}

// An account code holding a quote loads its own history and nobody else's.
TEST_F(DBModeList, QuotedAccountLoadsExactlyItsOwnHistory)
{
    sim.Book().Add("add|13|alice|10|O'B|0|700|11|0|4|100|3|45|20|HKEX|");
    sim.Book().Add("add|13|alice|10|OB|0|700|11|0|4|100|3|45|20|HKEX|");
    sim.Book().Add("add|13|alice|10|O|0|700|11|0|4|100|3|45|20|HKEX|");
    for (const char *number : {"SIM000001", "SIM000002", "SIM000003"})
        sim.Book().Fill(number);
    WriteBook();
    Make(NoSettings());
    Select("O'B");
    EXPECT_EQ(list->RecentAccounts(), (QStringList{"O'B"}));
    EXPECT_EQ(list->getOrderCount(), 1);
    EXPECT_EQ(list->getExchOrderCount(), 1);
    EXPECT_EQ(list->getTradeCount(), 1);
    ASSERT_NE(list->getOrderByOrderNum("SIM000001"), nullptr);
    EXPECT_EQ(list->getOrderByOrderNum("SIM000001")->Account, "O'B");
    EXPECT_NE(list->getTradeByTradeNum("TRD000001"), nullptr);
}

} // namespace
