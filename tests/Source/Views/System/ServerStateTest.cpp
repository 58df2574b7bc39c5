// "Server Status": rows by name and address from the connection manager and
// the server-state events, captions with and without masked addresses, the
// host state's colour, the alternative sites and the switch to one of them.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TServerInstance.h"
#include "Source/Links/TSocketInstance.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/System/TRv7ServerStateFrm.h"
#include "Source/Views/System/TServerStateCallbackItem.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/IniFile.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/LineServer.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvServiceClient.h"

#include <QDir>
#include <QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Region R lists the sites A and B, which become the keys "R,A" and "R,B". The odd values are
// deliberate cases: spaces round A's address, a TestTimes that is no number, and a TOLV_SVRPRC
// entry that only B has. gtest owns the environment; the variable exists so that it is registered
// before main runs.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=I\n"
    "[Zonedex]\nR=A,B\n"
    "[A]\nNetworkTestIP= 10.0.0.1 \nTestTimeout=500\nTestTimes=3\nTOLV_SVR=A_FEED\n"
    "[B]\nNetworkTestIP=10.0.0.2\nTestTimes=x\nTOLV_SVRPRC=B_PRICE\nTOLV_SVR=B_FEED\nPlotvaneUrl=http://b.example/chart\n"
    "[A_FEED]\nhost=127.0.0.1\nPort=1\n"));

// Status 0 is shown as "Connected" and 1 as "Disconnected".
TServerStateCallbackItem Record(const char *name, const char *address, int status, const char *alias = "")
{
    TServerStateCallbackItem r;
    r.Name = name;
    r.Address = address;
    r.Status = status;
    r.Alias = alias;
    return r;
}

class ServerStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The instance is a bare pointer to a fixture member, so TearDown sets it back to null
        // before the session is destroyed.
        TRv7BaseSessionModel::SetInstance(&session);
        profile = TRv7ApplicationProfile::GetInstance();
        profile->ConnectionMode = TRv7ApplicationProfile::IMode;
        profile->MaskAddress = false;
        // A new manager for each test, so that no form finds sockets left by the test before.
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    }
    void TearDown() override
    {
        profile->MaskAddress = false;
        profile->ConnectionMode = TRv7ApplicationProfile::IMode;
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TRv7BaseSessionModel::SetInstance(nullptr);
    }
    std::unique_ptr<TRv7ServerStateFrm> Open()
    {
        // The form under test is a clone. The prototype is destroyed on return, so the clone has
        // to stand on its own, and the caller owns it.
        TRv7ServerStateFrm prototype;
        return std::unique_ptr<TRv7ServerStateFrm>(static_cast<TRv7ServerStateFrm *>(prototype.Clone()));
    }

    TRv7TestingSessionModel session;
    TRv7ApplicationProfile *profile = nullptr;
};

} // namespace

TEST_F(ServerStateTest, RowsByNameAndAddress)
{
    auto view = Open();
    // The form's names, which layouts and scripts reach the grid by.
    EXPECT_EQ(view->objectName(), "svrStateWindow");
    EXPECT_EQ(view->findChild<QTableView *>("gridState"), view->Grid());
    EXPECT_EQ(view->Grid()->model()->headerData(0, Qt::Horizontal).toString(), "Server");
    EXPECT_EQ(view->Grid()->model()->headerData(1, Qt::Horizontal).toString(), "Status");
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    // Same name, different address: the two together identify a row, so this makes two rows. In
    // CellText rows count from 1 and columns from 0.
    TServerStateCallbackItem a = Record("prc", "h:1", 0);
    TServerStateCallbackItem b = Record("prc", "h:2", 1);
    bus->DispatchServerStateUpdate(&a);
    bus->DispatchServerStateUpdate(&b);
    ASSERT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->CellText(1, 0), "prc [h:1]");
    EXPECT_EQ(view->CellText(1, 1), "Connected");
    EXPECT_EQ(view->CellText(2, 0), "prc [h:2]");
    EXPECT_EQ(view->CellText(2, 1), "Disconnected");
    // A known name and address updates its row in place: the count stays 2 and row 1 changes its
    // text and colour.
    a.Status = 1;
    bus->DispatchServerStateUpdate(&a);
    EXPECT_EQ(view->RowCount(), 2);
    EXPECT_EQ(view->CellText(1, 1), "Disconnected");
    EXPECT_EQ(view->StatusColor(1), view->StatusColor(2));
    // A switch of servers rebuilds the rows from the sockets (none here).
    bus->DispatchSwitchServerUpdate(nullptr);
    EXPECT_EQ(view->RowCount(), 0);
}

TEST_F(ServerStateTest, CaptionsWithMaskedAddresses)
{
    // With masking on, the caption leaves out the address and adds the alias in brackets, if there
    // is one: "prc" alone, but "dep(Depth Feed)".
    profile->MaskAddress = true;
    auto view = Open();
    view->UpdateServerState(Record("prc", "h:1", 0));
    view->UpdateServerState(Record("dep", "h:2", 0, "Depth Feed"));
    EXPECT_EQ(view->CellText(1, 0), "prc");
    EXPECT_EQ(view->CellText(2, 0), "dep(Depth Feed)");

    // The sockets' own aliases, shown only while addresses are masked.
    TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
    TServerInstance *instance = m->AddServerInstance("DEMO");
    // The fourth argument becomes the caption's name. Where it is empty, as for the second socket,
    // the first argument is shown instead.
    m->PRCDDSSocket = instance->AddNewServer("PRCDDS", "127.0.0.1", 7001, "prc", true, true);
    m->PRCDDSSocket->Alias = "Price Feed";
    m->ORDDEPDDSSocket = instance->AddNewServer("ORDDEPDDS", "127.0.0.1", 7002, "", true, true);
    // The first form was opened before the sockets existed; a new one takes its rows from the
    // manager.
    auto masked = Open();
    EXPECT_EQ(masked->CellText(1, 0), "prc(Price Feed)");
    EXPECT_EQ(masked->CellText(2, 0), "ORDDEPDDS");
    // With masking off the same socket shows its address, and its alias is dropped.
    profile->MaskAddress = false;
    auto plain = Open();
    EXPECT_EQ(plain->CellText(1, 0), "prc [127.0.0.1:7001]");
}

TEST_F(ServerStateTest, SocketsAndHostState)
{
    TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
    TServerInstance *instance = m->AddServerInstance("DEMO");
    m->PRCDDSSocket = instance->AddNewServer("PRCDDS", "127.0.0.1", 7001, "prc", true, true);
    m->ORDDEPDDSSocket = instance->AddNewServer("ORDDEPDDS", "127.0.0.1", 7002, "", true, true);
    // Set by hand; nothing connects in this test. It gives the two rows different states and so
    // different colours.
    m->PRCDDSSocket->Connected = true;
    auto actions = std::make_unique<TOrderActionControl>();
    // The test keeps ownership and the control is reached through a bare pointer, so the instance
    // is set to null again before actions goes out of scope.
    TOrderActionControl::SetInstance(actions.get());
    auto view = Open();
    ASSERT_EQ(view->RowCount(), 2); // each socket once, though reached twice
    EXPECT_EQ(view->CellText(1, 0), "prc [127.0.0.1:7001]");
    EXPECT_EQ(view->CellText(1, 1), "Connected");
    EXPECT_EQ(view->CellText(2, 0), "ORDDEPDDS [127.0.0.1:7002]");
    EXPECT_NE(view->StatusColor(1), view->StatusColor(2));
    // An abnormal host colours every row disconnected; the text stays.
    TOrderActionControl::GetInstance()->SetHostStatusNormal(false);
    // The heartbeat event, here with no data, makes the open form take up the changed host state.
    TRv7EventMgr::GetInstance()->DispatchServerStateHeartBeatUpdate(nullptr);
    EXPECT_EQ(view->CellText(1, 1), "Connected");
    EXPECT_EQ(view->StatusColor(1), view->StatusColor(2));
    TOrderActionControl::SetInstance(nullptr);
}

TEST_F(ServerStateTest, AlternativeSitesAndTheSwitch)
{
    auto view = Open();
    // A reference into the form, so it is valid only as long as view is.
    const TPingInfoList &pings = view->PingInfos();
    ASSERT_EQ(pings.Count(), 2);
    EXPECT_EQ(pings.GetByIndex(0)->Key, "R,A");
    // The spaces round the address in the file are trimmed.
    EXPECT_EQ(pings.GetByIndex(0)->Host, "10.0.0.1");
    EXPECT_EQ(pings.GetByIndex(0)->PingCount, 3);
    EXPECT_EQ(pings.GetByIndex(1)->Key, "R,B");
    // TestTimes=x is not a number, so the count falls to 1, while A's 3 is used as written.
    EXPECT_EQ(pings.GetByIndex(1)->PingCount, 1);
    EXPECT_EQ(view->GetTolvButton().size(), 1);

    // A has no TOLV_SVRPRC, so 0 and 1 both lead to its TOLV_SVR value, A_FEED. An id without a
    // site part gives an empty name, and 2 gives the site's own section, "B".
    EXPECT_EQ(TRv7ServerStateFrm::GetSectionNameByid("R,A", 0), "A_FEED");
    EXPECT_EQ(TRv7ServerStateFrm::GetSectionNameByid("R,A", 1), "A_FEED");
    EXPECT_EQ(TRv7ServerStateFrm::GetSectionNameByid("R", 0), "");
    EXPECT_EQ(TRv7ServerStateFrm::GetSectionNameByid("R,B", 2), "B");

    // B's price section names the port of a live feed: the price feed
    // attaches there; the chart address follows.
    testsupport::LineServer feedB;
    // The port is known only once the server listens, so this comes before the file is written.
    ASSERT_TRUE(feedB.Listen());
    {
        // The block ends the file object before the switch is asked for. The price host is padded
        // with spaces and must still work; the other feed gets a port that is not a number.
        platform::IniFile ini(tolvIniFileName());
        ini.WriteString("B_PRICE", "host", " 127.0.0.1 ");
        ini.WriteString("B_PRICE", "Port", QString::number(feedB.Port()));
        ini.WriteString("B_FEED", "host", "127.0.0.1");
        ini.WriteString("B_FEED", "Port", "x");
    }
    TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
    TServerInstance *instance = m->AddServerInstance("DEMO");
    // Ports 1 and 2 are starting values that differ from each other, so it shows which socket the
    // switch changed.
    m->PRCDDSSocket = instance->AddNewServer("PRCDDS", "127.0.0.1", 1, "prc", true, true);
    m->ORDDEPDDSSocket = instance->AddNewServer("ORDDEPDDS", "127.0.0.1", 2, "dep", true, true);
    // The client stays owned by this test; the socket is only given the pointer.
    std::unique_ptr<tolvServiceClient> client = m->GetTolvServiceClient("127.0.0.1", 1, true, false);
    m->PRCDDSSocket->AssignedSocket(client.get());
    // For "R,B" the price socket follows TOLV_SVRPRC to B_PRICE and takes feedB's port. The other
    // socket is led to B_FEED, whose port "x" is unusable, so it keeps port 2. One bad section
    // does not hold back the other.
    view->HandleSwitchConnection("R,B");
    EXPECT_EQ(m->PRCDDSSocket->Port, feedB.Port());
    EXPECT_EQ(m->ORDDEPDDSSocket->Port, 2); // no port: nothing switched
    EXPECT_TRUE(feedB.WaitForConnection(1));
    // The address comes from PlotvaneUrl in section B itself, not from a feed section.
    EXPECT_EQ(TUserConfigMgr::GetInstance()->PlotvaneUrl, "http://b.example/chart");

    // The button for switching sites is offered in IMode and not in AEMode. TearDown sets the mode
    // back.
    profile->ConnectionMode = TRv7ApplicationProfile::AEMode;
    auto other = Open();
    EXPECT_TRUE(other->GetTolvButton().isEmpty());
}

// A suite name of its own lets a gtest filter pick the pictures or leave them out.
class ServerStateScreens : public ServerStateTest
{
};

TEST_F(ServerStateScreens, OneConnectedOneDisconnected)
{
    auto view = Open();
    // The rows are fed in directly, so the picture needs no sockets or servers.
    view->UpdateServerState(Record("prc", "127.0.0.1:7001", 0));
    view->UpdateServerState(Record("dep", "127.0.0.1:7002", 1));
    view->resize(415, 120);
    view->show();
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(dir);
    // Checks only that the picture could be saved; its content is not compared with anything.
    EXPECT_TRUE(view->grab().save(dir + "/serverstate.png"));
}
