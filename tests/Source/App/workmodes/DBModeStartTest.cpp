// The main window's DB-Mode start against the broker simulator's servers of
// one instance and the test PostgreSQL server: which sockets are dialled and
// attached, the feed managers the message sender finds, the DB-Mode models
// with the orders read from the database, the starts that must end, and a
// refused order's prompt.
#include "Source/App/TFormMain.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TAlertWindowRequests.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TAccountListView.h"
#include "Source/Views/Account/TRv7AccountListViewFrm.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAlertControl.h"
#include "Source/WorkModes/TiAlertControl.h"
#include "Source/WorkModes/TDBCTFDataModel.h"
#include "Source/WorkModes/TDBPosCallPortfolio.h"
#include "Source/WorkModes/TDBRiskManModel.h"
#include "Source/WorkModes/TdbProductMaster.h"
#include "Source/WorkModes/dbTolvCharge.h"
#include "platform/MessageSeam.h"
#include "tests/Source/App/DemoOrderPrompts.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/alerts/FakeMessageWindow.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

const QByteArray kClientApp = "[CLIENT APP]\nConnectionMode=D\nApplicationID=ZORVAL\n";

const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kClientApp));

using apptest::StoreAppValue;

class DBModeStartTest : public apptest::MainWindowWorld
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        ASSERT_TRUE(tdb.ExecScript("orderdb.sql")) << tdb.Error().toStdString();

        site.AddService("ORD", "ordserver");
        site.AddService("ORDDDS", "orderfeed");
        site.AddService("ACCTDDS", "feed");
        site.AddService("MARGIN", "lines");
        site.AddService("PRCDDS", "feed");
        site.AddService("DEPTH", "feed");
        WriteMainFile(testsupport::TestDatabase::Port());

        session.InstanceID = "I1";
        LogIn("SIM-SESSION-DB", cmDBMode);
        AnswerBoxes();
        StoreAppValue("positionView", "");
        StoreAppValue("MarginRatioMode", "");
        StoreAppValue("SafeOrderMode", "Y");
        StoreAppValue("PVAcctInfoMode", "");
        StoreAppValue("EncryptSocket", "Y");

        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TServerInstance *instance = m->AddServerInstance("I1");
        instance->AddNewServer("ORD", "127.0.0.1", site.Port("ORD"), "ord", false, false);
        instance->AddNewServer("ORDDDS", "127.0.0.1", site.Port("ORDDDS"), "orddds", false, false);
        instance->AddNewServer("ACCTDDS", "127.0.0.1", site.Port("ACCTDDS"), "acctdds", false, false);
        instance->AddNewServer("MARGIN", "127.0.0.1", site.Port("MARGIN"), "margin", false, false);
        m->AddTolvId("DEMO", false, "I1");
    }

    // The main configuration: the database section (the window's database
    // module reads it when it opens the connection) and the feed sections.
    void WriteMainFile(int databasePort)
    {
        QFile ini(QDir::current().filePath("tolv.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(kClientApp);
        ini.write(QStringLiteral("[TOLV_DATABASE]\nDriver=PostgreSQL\nHost=%1\nPort=%2\nDSN_Source=%3\nDSN_user=%4\n"
                                 "ConnectOptions=options='-csearch_path=%5'\n")
                      .arg(testsupport::TestDatabase::Host())
                      .arg(databasePort)
                      .arg(testsupport::TestDatabase::DatabaseName(), testsupport::TestDatabase::User(), tdb.Schema())
                      .toUtf8());
        const QString feed = QStringLiteral("[%1]\nhost=127.0.0.1\nport=%2\n");
        ini.write(feed.arg(TUserConfigMgr::GetInstance()->GetPRCDDSSection()).arg(site.Port("PRCDDS")).toUtf8());
        ini.write(feed.arg(TUserConfigMgr::GetInstance()->GetDepthDDSSection()).arg(site.Port("DEPTH")).toUtf8());
    }
    void Open() { form = std::make_unique<TFormMain>(); }
    bool Attached(const char *service)
    {
        const QList<QByteArray> lines = site.Service(service)->Lines();
        return !lines.isEmpty() && lines.first().startsWith("session|0|SIM-SESSION-DB|13|DEMO|");
    }
    bool Received(const char *service, const QByteArray &part)
    {
        for (const QByteArray &line : site.Service(service)->Lines())
            if (line.contains(part))
                return true;
        return false;
    }

    testsupport::TestDatabase tdb;
};

} // namespace

// The database orders are in the store before any feed answers; every
// socket but the margin engine is dialled, the data-distribution ones
// attach, the message sender finds their managers, and the order data
// feed gets the start-up subscriptions.
TEST_F(DBModeStartTest, DialsEverySocketAndRecoversTheOrderStore)
{
    site.Book().Add("add|13|DEMO|10|DEMO|0|700|11|0|4|100|3|45|20|HKEX|");
    QString error;
    ASSERT_TRUE(site.Book().WriteTo(tdb.Database(), &error)) << error.toStdString();

    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    EXPECT_EQ(form->windowTitle(), "DEMO-HalvexSys Velmora");
    EXPECT_EQ(session.OperatorCode, "D");
    TTOLVOrderList *orders = TTOLVOrderList::getInstance();
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(typeid(*orders), typeid(TTOLVOrderList));
    EXPECT_EQ(orders->getOrderCount(), 1);

    ASSERT_TRUE(WaitUntil([&] { return Attached("PRCDDS") && Attached("DEPTH"); }, 10000));
    // The spread tables this mode waits for.
    EXPECT_TRUE(form->PendingSpreads().contains("SPREAD_SEHK_1"));
    EXPECT_TRUE(form->PendingSpreads().contains("SPREAD_SEHK_2"));
    EXPECT_FALSE(form->PendingSpreads().contains("SPREAD_HKFE_34"));
    ASSERT_TRUE(WaitUntil([&] { return Attached("ORDDDS") && Attached("ACCTDDS"); }, 10000));
    EXPECT_TRUE(site.Service("ORD")->WaitForConnection());
    ASSERT_TRUE(WaitUntil([&] { return Received("ORDDDS", "EXCHANGEMKTDATA") && Received("ORDDDS", "HKD="); }));
    ASSERT_TRUE(WaitUntil([&] { return Received("ORDDDS", "ORD_DEMO"); }));
    Pump(200);
    EXPECT_EQ(site.Service("MARGIN")->AcceptedCount(), 0);
    EXPECT_FALSE(Received("ORD", "session|"));
    EXPECT_TRUE(site.Violations().isEmpty()) << site.Violations().join('\n').toStdString();

    EXPECT_NE(TMsgSenderControl::GetInstance()->Examine("I1_ORDDDS"), nullptr);
    EXPECT_NE(TMsgSenderControl::GetInstance()->Examine("I1_ACCTDDS"), nullptr);
    EXPECT_EQ(TMsgSenderControl::GetInstance()->Examine("I1_ORD"), nullptr);
    EXPECT_EQ(form->OrdDDSState(), 1);
    ASSERT_TRUE(WaitUntil([&] { return form->ORDState() == 1 && form->AcctDDSState() == 1; }));
    // The draw handler fills the three link indexes in the "up" blue.
    for (int panel : {4, 5, 6})
        EXPECT_EQ(form->statusAppMainDrawPanel(panel), QColor(0xA6, 0xCA, 0xF0)) << panel;
    EXPECT_NE(form->statusAppMainDrawPanel(3), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_FALSE(form->statusAppMainDrawPanel(10).isValid());
    EXPECT_TRUE(form->TradingLinkUp());
    EXPECT_FALSE(form->AccountInfoHandlerRegistered());

    // The DB column of the factory table.
    EXPECT_NE(dynamic_cast<TAEAccountModel *>(TAccountModel::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<TDBRiskManModel *>(TRiskManModel::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<TdbProductMaster *>(TProductMaster::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<TDBPosCallPortfolio *>(TPosCallPortfolio::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<TDBCTFDataModel *>(TCTFDataModel::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<dbTolvCharge *>(tolvCharge::GetInstance()), nullptr);
    ASSERT_NE(tolvCharge::GetInstance(), nullptr);
    EXPECT_TRUE(tolvCharge::GetInstance()->CommissionByMarket);
    EXPECT_NE(TPortfolioList::GetInstance(), nullptr);
    EXPECT_EQ(TOrderActionControl::GetInstance(), form->OrderActions());
    EXPECT_FALSE(form->HasMarginSimulation());
    // The DB-Mode alert control, on the order data feed.
    ASSERT_NE(TAlertControl::GetInstance(), nullptr);
    EXPECT_EQ(dynamic_cast<TiAlertControl *>(TAlertControl::GetInstance()), nullptr);
    EXPECT_TRUE(TAlertControl::GetInstance()->Enabled());
    EXPECT_TRUE(TOrderActionControl::GetInstance()->OnAddPromptOrderID.Assigned());

    form.reset();
    EXPECT_EQ(TAlertControl::GetInstance(), nullptr);
    EXPECT_EQ(TTOLVOrderList::getInstance(), nullptr);
    EXPECT_EQ(TMsgSenderControl::GetInstance()->Examine("I1_ORDDDS"), nullptr);
}

// The login's accounts come from the broker database's customer table at
// start: the account box takes them, the Account Explorer lists them, and
// another user's account stays unknown.
TEST_F(DBModeStartTest, TheLoginsAccountsComeFromTheCustomerTable)
{
    ASSERT_TRUE(tdb.Exec("insert into Customer_file values ('DBACC2', 'DEMO'), ('DBACC1', 'DEMO'), ('OTHER1', 'BOB')"))
        << tdb.Error().toStdString();
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    TAccountModel *accounts = TAccountModel::GetInstance();
    ASSERT_NE(accounts, nullptr);
    for (const char *code : {"DBACC1", "DBACC2"}) {
        ASSERT_NE(accounts->GetAccountInfo(code), nullptr) << code;
        EXPECT_EQ(accounts->GetAccountInfo(code)->UserId, "DEMO");
    }
    EXPECT_EQ(accounts->GetAccountInfo("OTHER1"), nullptr);

    TAccountEdit edit;
    const struct {
        const char *text;
        bool valid;
    } typed[] = {{"DBACC1", true}, {"DBACC2", true}, {"OTHER1", false}};
    for (const auto &t : typed) {
        edit.setText(QLatin1String(t.text));
        EXPECT_EQ(edit.ValidateAccountId(), t.valid) << t.text;
    }

    TAccountListView *explorer = TAccountListView::GetInstance();
    explorer->show();
    QStringList listed;
    for (int row = 1; row <= 10; ++row)
        if (const QString code = explorer->Frame()->CellText(row, 0); !code.isEmpty())
            listed << code;
    EXPECT_EQ(listed, (QStringList{"DBACC1", "DBACC2"}));
    TAccountListView::DestroyInstance();
    form.reset();
}

// A broadcast the simulated order data feed pushes reaches the message
// window when it names the login among its users; one naming another user
// (whose name only begins like it) does not.
TEST_F(DBModeStartTest, ABroadcastOfTheOrderDataFeedReachesTheMessageWindow)
{
    alerttest::FakeMessageWindow window;
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Received("ORDDDS", "_ORDDDS_broadcast|broadcast|mode|both|"); }, 10000))
        << site.Service("ORDDDS")->Lines().join('\n').toStdString();
    // One to another user (whose name only begins like the login's), then
    // one naming the login among others: the feed keeps their order, so the
    // second's arrival shows the first was passed over.
    const brokersim::SimResult run = site.RunText("send ORDDDS image|broadcast|0|B1|13|DEMO2|25|#78#111|\n"
                                                  "send ORDDDS image|broadcast|0|B2|13|U1,DEMO|25|#72#105|74|ADMIN|\n");
    ASSERT_TRUE(run.ok) << run.failure.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !window.shown.isEmpty(); }));
    EXPECT_EQ(window.shown, QStringList{"Hi"});
    EXPECT_EQ(window.msgId, "B2");
    EXPECT_EQ(window.replyUser, "ADMIN");
    form.reset();
}

// Who may simulate margins gets the margin engine dialled (plainly); the
// account-information setting registers its handler.
TEST_F(DBModeStartTest, MarginEngineOnlyWithItsEntitlement)
{
    session.EntitlementTable().Add("MARGINSIM", std::make_unique<TCustomRecord>("MarginSim"));
    StoreAppValue("PVAcctInfoMode", "1");
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    EXPECT_TRUE(site.Service("MARGIN")->WaitForConnection());
    EXPECT_TRUE(form->AccountInfoHandlerRegistered());
    Pump(100);
    EXPECT_FALSE(Received("MARGIN", "session|"));
}

// A link that comes back while another is still down asks for a restart,
// once.
TEST_F(DBModeStartTest, ALinkBackWhileAnotherIsDownAsksForARestart)
{
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Attached("ORDDDS") && Attached("ACCTDDS") && Attached("PRCDDS"); }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return form->TradingLinkUp(); }));
    site.Service("ORD")->StopListening();
    site.Service("ORD")->Drop();
    ASSERT_TRUE(WaitUntil([&] { return !form->TradingLinkUp(); }, 10000));
    // The notice opens from the event loop, after the link's handler.
    EXPECT_TRUE(WaitUntil([&] { return boxes.contains("ORD is disconnected! Please restart the application."); }))
        << boxes.join('\n').toStdString();
    // The order server's index leaves the "up" blue; the feeds keep it.
    EXPECT_EQ(form->ORDState(), 0);
    EXPECT_EQ(form->statusAppMainDrawPanel(6), form->statusAppMainDrawPanel(3));
    EXPECT_NE(form->statusAppMainDrawPanel(6), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(form->statusAppMainDrawPanel(5), QColor(0xA6, 0xCA, 0xF0));
    site.Service("ACCTDDS")->Drop();
    TSocketInstance *acct = TRv7ConnectionManager::GetInstance()->GetServerInstance("I1")->GetSocketInstance("ACCTDDS");
    ASSERT_TRUE(WaitUntil([&] { return !acct->Connected; }, 10000));
    // Dialled again now rather than after the client's reconnect pause.
    acct->Client()->Connect();
    ASSERT_TRUE(WaitUntil([&] { return boxes.contains("Server is ready to connect. Please restart Velmora"); }, 15000))
        << boxes.join('\n').toStdString();
    EXPECT_EQ(boxes.count("Server is ready to connect. Please restart Velmora"), 1);
}

// A database that cannot be opened ends the start with the driver's text,
// before any socket is dialled; the box says so in the language the dealer
// chose, the log in English.
TEST_F(DBModeStartTest, AnUnreachableDatabaseEndsTheStart)
{
    WriteMainFile(1);
    const QString logged = QStringLiteral("Cannot open the database TOLVDATA: ");
    const struct {
        int language;
        const char *shown;
    } cases[] = {{1, "Cannot open the database TOLVDATA: "}, {2, "無法開啟資料庫 TOLVDATA："},
                 {3, "无法打开数据库 TOLVDATA："}};
    const auto english = qScopeGuard([] { TLanguageControl::GetInstance()->ChangeLanguage(1, true); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        boxes.clear();
        Open();
        EXPECT_FALSE(form->StartupAccepted);
        EXPECT_TRUE(form->StartupError.startsWith(logged)) << form->StartupError.toStdString();
        EXPECT_GT(form->StartupError.size(), logged.size());
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.shown) + form->StartupError.mid(logged.size())});
        form.reset();
    }
    Pump(200);
    EXPECT_EQ(site.Service("ORDDDS")->AcceptedCount(), 0);
    EXPECT_EQ(site.Service("PRCDDS")->AcceptedCount(), 0);
    EXPECT_EQ(TTOLVOrderList::getInstance(), nullptr);
}

// A creator that fails ends the start and leaves no model installed.
TEST_F(DBModeStartTest, AFailingCreatorLeavesNoModel)
{
    TFormMain::BeforeCreate = [](const QString &model) {
        if (model == "TDBCTFDataModel")
            throw std::runtime_error("no memory for the turnover model");
    };
    Open();
    EXPECT_FALSE(form->StartupAccepted);
    EXPECT_TRUE(form->StartupError.contains("TDBCTFDataModel")) << form->StartupError.toStdString();
    EXPECT_EQ(TTOLVOrderList::getInstance(), nullptr);
    EXPECT_EQ(TPosCallPortfolio::GetInstance(), nullptr);
}

// An order the order server refuses (the demo's "book refuse" step) brings
// DB-Mode's order-error prompt: the refusal arrives on the login's error
// item of the order data feed ("ERRORD_" + user) naming the session that
// placed the order, and each refusal prompts once.
TEST_F(DBModeStartTest, ARefusedOrderBringsTheErrorPromptOncePerRefusal)
{
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Received("ORDDDS", "|ERRORD_DEMO|"); }, 10000))
        << site.Service("ORDDDS")->Lines().join('\n').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return form->ORDState() == 1; }, 10000));
    ASSERT_TRUE(site.RunText("book refuse 700 1001 Symbol suspended\n").ok);
    // The account's orders go to the login's instance.
    TRv7ConnectionManager::GetInstance()->AddTolvId("DEMO", true, "I1");
    apptest::OrderErrorPrompts prompts;
    TScopedOrderDialogSeam scoped(&prompts);
    const auto placedLines = [&] {
        int n = 0;
        for (const QByteArray &line : site.Service("ORD")->Lines())
            n += line.startsWith("add|") ? 1 : 0;
        return n;
    };
    for (int placed = 1; placed <= 2; ++placed) {
        SCOPED_TRACE(placed);
        TtolvOrder order;
        order.Account = QStringLiteral("DEMO");
        order.Symbol = QStringLiteral("700");
        order.Exch = QStringLiteral("SEHK");
        order.Side = 0;
        order.Quantity = 100;
        order.Price = 45;
        ASSERT_TRUE(TOrderActionControl::GetInstance()->AddOrderNoCheck(nullptr, &order));
        ASSERT_TRUE(WaitUntil([&] { return placedLines() == placed; }, 10000));
        ASSERT_TRUE(WaitUntil([&] { return prompts.shown.size() == placed; }, 10000))
            << "boxes: " << boxes.join('\n').toStdString();
        EXPECT_TRUE(prompts.shown.last().endsWith(" Symbol suspended")) << prompts.shown.last().toStdString();
        EXPECT_FALSE(prompts.shown.last().startsWith(' ')) << "the refused order's number";
    }
    Pump(300);
    EXPECT_EQ(prompts.shown.size(), 2) << prompts.shown.join('\n').toStdString();
    form.reset();
}
