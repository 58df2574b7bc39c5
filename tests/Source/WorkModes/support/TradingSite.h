#pragma once
// The simulated trading server and the trading-server client of the network
// modes, wired and installed as the main window does it, shared by the
// work-mode model tests. The client logs in as "alice"; the server's margin
// and charge books start empty.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimTradingServer.h"
#include "tolvlib/tolvServiceClient.h"

#include <memory>

namespace workmodetest {

using testsupport::LineServer;
using testsupport::WaitUntil;

// One trading server and its client, installed as the main window installs
// it and verified.
struct Site {
    TRv7TestingSessionModel session;
    LineServer server;
    brokersim::SimTradingServer sim{server};
    std::unique_ptr<tolvServiceClient> client;
    orderITS its{nullptr, "ITS", "ITS"};

    Site()
    {
        session.LoginID = "alice";
        session.ServerLoginID = "alice";
        session.SessionID = "S-77";
        TRv7BaseSessionModel::SetInstance(&session);
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return int(cmIMode); });
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("alice", QString()));
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TSocketInstance *socket =
            m->AddServerInstance("I1")->AddNewServer("ITS", "127.0.0.1", server.Port(), "its", true, false);
        m->AddTolvId("alice", true, "I1");
        client = m->GetTolvServiceClient("127.0.0.1", server.Port(), true, false);
        socket->AssignedSocket(client.get());
        m->ITSSocket = socket;
        its.ITSClient = client.get();
        client->OnMessage.Set(&its, [this](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
        client->OnConnect.Set(&its, [this](QObject *s, bool up) { its.connected(s, up); });
        orderITS::SetInstance(&its);
        sim.Margins.Clear();
        sim.Charges.Clear();
    }
    ~Site()
    {
        orderITS::SetInstance(nullptr);
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
    bool Start()
    {
        client->Connect();
        return WaitUntil([&] { return its.Verified; });
    }
    // The queries of product margins received (the client asks others of
    // its own after the verify).
    QList<QByteArray> MarginQueries() const
    {
        QList<QByteArray> out;
        for (const QByteArray &q : sim.CustomQueries())
            if (q.contains("Margin"))
                out << q;
        return out;
    }
    int Queries(const QByteArray &name) const
    {
        int n = 0;
        for (const QByteArray &q : sim.CustomQueries())
            n += q.startsWith("ITS|customquery|457|" + name + '|');
        return n;
    }
};

} // namespace workmodetest
