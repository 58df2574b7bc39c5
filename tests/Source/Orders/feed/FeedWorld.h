#pragma once
// The DB-Mode order feed's tests: "alice" (members "bob" and "carol") on
// server instance "I1", whose order server ("ORD") and order data feed
// ("ORDDDS") are the broker simulator's, over one simulated order book; the
// feed's manager registered with the message sender under the instance's
// order data key; the order database fixture in a schema of the test's own;
// and a store with the settings each test gives.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderLinkState.h"
#include "Source/Orders/TTolvDM.h"
#include "tests/Source/Orders/store/StoreWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace feedtest {

struct BothUp : TOrderLinkState {
    bool HostStatusNormal() const override { return true; }
    bool TradingLinkUp() const override { return true; }
};

class FeedWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made first: making it installs the configured work mode.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return int(cmDBMode); });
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

        sim.AddService("ORD", "ordserver");
        sim.AddService("ORDDDS", "orderfeed");
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TServerInstance *instance = TRv7ConnectionManager::GetInstance()->AddServerInstance("I1");
        for (const char *name : {"ORD", "ORDDDS"}) {
            const quint16 port = sim.Port(name);
            TSocketInstance *socket = instance->AddNewServer(name, "127.0.0.1", port, name, false, false);
            clients.push_back(std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), port, false));
            socket->AssignedSocket(clients.back().get());
            clients.back()->Connect();
            ASSERT_TRUE(testsupport::WaitUntil([&] { return socket->Connected; }));
        }
        TRv7ConnectionManager::GetInstance()->AddTolvId("alice", false, "I1");
        feedSocket = instance->GetSocketInstance("ORDDDS");
        manager = std::make_unique<TsubMgr>(feedSocket->Client());
        TServerLineLink::Install();
        sender = TMsgSenderControl::GetInstance();
        ASSERT_TRUE(sender->AddSubMgr(TSubMgrTable::OrderDataKey("I1"), manager.get()));
        sender->SetLinkState(&flags);
    }
    void TearDown() override
    {
        if (sender)
            sender->SetLinkState(nullptr);
        TLineLink::SetInstance(nullptr);
        world.reset();
        manager.reset();
        clients.clear();
        dm.reset();
        SetRv7ConnectionModeSource({});
    }

    // The store with its settings, installed and recorded.
    storetest::Store &MakeStore(storetest::Settings settings = {})
    {
        world = std::make_unique<storetest::Store>(std::move(settings));
        return *world;
    }
    TTOLVOrderList &store() { return world->store; }

    // Subscribes and waits until the feed has every topic named.
    void Subscribe(const QList<QByteArray> &topics)
    {
        store().subscribeUpdate(feedSocket->InstanceID);
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            for (const QByteArray &t : topics)
                if (!sim.OrderFeed("ORDDDS")->Topics().contains(t))
                    return false;
            return true;
        })) << sim.OrderFeed("ORDDDS")->Topics().join(' ').constData();
    }
    // Lines the feed received that start with the text.
    int FeedRequests(const QByteArray &head)
    {
        int n = 0;
        for (const QByteArray &line : sim.Service("ORDDDS")->Lines())
            n += line.startsWith(head) ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    testsupport::TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
    brokersim::BrokerSim sim;
    std::vector<std::unique_ptr<tolvServiceClient>> clients;
    TSocketInstance *feedSocket = nullptr;
    std::unique_ptr<TsubMgr> manager;
    TMsgSenderControl *sender = nullptr;
    BothUp flags;
    testsupport::LogCapture log;
    std::unique_ptr<storetest::Store> world;
};

} // namespace feedtest
