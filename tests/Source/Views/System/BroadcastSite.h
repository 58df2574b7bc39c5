/*
 * Builds the world a broadcast needs and takes it down again. The constructor installs the
 * session, connection manager, line link and link state in process-wide singletons, then connects
 * a simulated feed for I1 and makes the prototype view. A test clones its view with Open, sends
 * through it, and reads what reached an instance's feed with Received. The singletons are shared,
 * so two sites must not be alive at the same time.
 */
#pragma once
// The broadcast sender in DB-Mode over the program's line link: the login
// "alice" on instance I1, whose order data socket reaches the simulator's
// order data feed (and, when asked, instance I2's too). Boxes are answered
// OK and recorded; the rights are the test's.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderLinkState.h"
#include "Source/Views/System/TRv7BroadcastFrm.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/tolvServiceClient.h"
#include "ui_TRv7BroadcastFrm.h"

#include <QStringList>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace broadcasttest {

using testsupport::WaitUntil;

// Reports host and trading link as up, so that neither is the reason when a send fails.
struct HostUp : TOrderLinkState {
    bool HostStatusNormal() const override { return true; }
    bool TradingLinkUp() const override { return true; }
};

struct BroadcastSite {
    TRv7TestingSessionModel session;
    brokersim::BrokerSim sim;
    std::vector<std::unique_ptr<tolvServiceClient>> clients;
    HostUp host;
    QStringList boxes;
    // The responder captures this and writes to boxes, so boxes is declared before it and outlives
    // it.
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &r) {
        boxes << r.text;
        return int(platform::mrOk);
    }};
    std::unique_ptr<TRv7BroadcastFrm> prototype;
    std::unique_ptr<TRv7BroadcastFrm> view;

    explicit BroadcastSite(const QStringList &rights = {"Broadcast"}, int mode = cmDBMode)
    {
        TRv7ApplicationProfile::GetInstance()->InstanceMode = 0;
        SetRv7ConnectionModeSource([mode] { return mode; });
        session.LoginID = "alice";
        // A right is filed under its upper-case name, while its record keeps the spelling given.
        for (const QString &right : rights)
            session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
        TRv7BaseSessionModel::SetInstance(&session);
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TServerLineLink::Install();
        TMsgSenderControl::GetInstance()->SetLinkState(&host);
        // Feed goes through the connection manager's singleton, so it can run only after the
        // manager is installed above.
        Feed("I1");
        TRv7ConnectionManager::GetInstance()->AddTolvId("alice", false, "I1");
        prototype = std::make_unique<TRv7BroadcastFrm>();
    }
    ~BroadcastSite()
    {
        // The views go first, while the session and link state they were made under are still
        // installed. The singletons that point at members of this struct are then cleared before
        // those members die.
        view.reset();
        prototype.reset();
        TMsgSenderControl::GetInstance()->SetLinkState(nullptr);
        TLineLink::SetInstance(nullptr);
        clients.clear();
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
        TRv7ApplicationProfile::GetInstance()->InstanceMode = 0;
    }
    // The order data socket of an instance on a simulated order data feed;
    // connected unless told.
    void Feed(const QString &instance, bool connect = true)
    {
        const QByteArray name = "ORDDDS_" + instance.toLatin1();
        sim.AddService(name, "orderfeed");
        const quint16 port = sim.Port(name);
        TSocketInstance *socket = TRv7ConnectionManager::GetInstance()->AddServerInstance(instance)->AddNewServer(
            QStringLiteral("ORDDDS"), "127.0.0.1", port, QStringLiteral("ORDDDS"), false, false);
        // The site owns the client and the socket gets a bare pointer, so clients must keep it for
        // as long as the socket may use it.
        clients.push_back(std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), port, false));
        socket->AssignedSocket(clients.back().get());
        if (connect) {
            clients.back()->Connect();
            // The connection completes in the event loop, so a send right after Connect could find
            // the socket still down.
            EXPECT_TRUE(WaitUntil([&] { return socket->Connected; }));
        }
    }
    TRv7BroadcastFrm &Open()
    {
        // Replaces the view of an earlier call, whose reference is dangling from then on.
        view.reset(static_cast<TRv7BroadcastFrm *>(prototype->Clone()));
        return *view;
    }
    // The broadcast lines an instance's feed received, waiting for at least
    // that many.
    QList<QByteArray> Received(int expected, const char *instance = "I1")
    {
        const brokersim::SimOrderFeed *feed = sim.OrderFeed(QByteArray("ORDDDS_") + instance);
        // With expected 0 the condition holds from the start, so a caller who wants to show that
        // nothing came must pump the event loop first.
        WaitUntil([&] { return feed->Broadcasts().size() >= expected; }, expected ? 5000 : 100);
        // Gives surplus lines time to arrive, so that comparing the whole list also catches a line
        // too many.
        testsupport::Pump(20);
        return feed->Broadcasts();
    }
};

} // namespace broadcasttest
