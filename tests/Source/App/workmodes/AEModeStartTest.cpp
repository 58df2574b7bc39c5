// The main window's AE-Mode start against the simulated trading server and
// feeds: the feeds and the models wait for the member list, the QTX view
// dials the price feed only, the desktop waits for the models, and a
// failing creator ends the run. Then the factories' setting rules.
#include "Source/App/TFormMain.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/tolvCharge.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/WorkModes/TiAlertControl.h"
#include "Source/WorkModes/TAEAlerter.h"
#include "Source/App/TWorkModeFactory.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Views/System/TAlertControlMgr.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TRv7OrderEntryControl.h"
#include "Source/Views/TRv7ClosePositionKeys.h"
#include "Source/WorkModes/AETolvCharge.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAECTFDataModel.h"
#include "Source/WorkModes/TAEMarvoProductMaster.h"
#include "Source/WorkModes/TAEPosCallPortfolio.h"
#include "Source/WorkModes/TAETOLVOrderList.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "platform/MessageSeam.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QMenuBar>
#include <gtest/gtest.h>

#include <stdexcept>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\nApplicationID=ZORVAL\n"));

const QByteArray kMembers = "customquery|1/1|457|LoadUserMembers|13|DEMO|10|DEMO|201|DEMO,M01|202|Demo,Member One|";

using apptest::StoreAppValue;

class AEModeStartTest : public apptest::MainWindowWorld
{
protected:
    void SetUp() override
    {
        AddNetworkServices();
        LogIn("SIM-SESSION-AE", cmAEMode);
        AnswerBoxes();
        StoreAppValue("positionView", "");
        StoreAppValue("justCalcCurrentAcct_portfolios", "");
        NetworkSockets();
    }
    void TearDown() override
    {
        form.reset();
        SetRv7TerminateHandler({});
        MainWindowWorld::TearDown();
    }

    void Open()
    {
        form = std::make_unique<TFormMain>();
    }
    bool MembersAsked()
    {
        return WaitUntil([&] {
            for (const QByteArray &q : site.TradingServer("ITS")->CustomQueries())
                if (q.contains("LoadUserMembers"))
                    return true;
            return false;
        });
    }
    bool Attached(const char *feed)
    {
        const QList<QByteArray> lines = site.Service(feed)->Lines();
        return !lines.isEmpty() && lines.first().startsWith("session|0|SIM-SESSION-AE|");
    }
};

} // namespace

// Until the member list comes neither feed is dialled, no model is there and
// the desktop waits with the menus off; the list builds the AE models, dials
// both feeds and lets the desktop load.
namespace {
QStringList g_sqlWarnings;
void KeepSqlWarning(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.contains(QLatin1String("QSqlQuery")) || text.contains(QLatin1String("database not open")))
        g_sqlWarnings << text;
}
} // namespace

TEST_F(AEModeStartTest, FeedsAndModelsWaitForTheMemberList)
{
    // AE-Mode opens no database: no query may even be prepared.
    g_sqlWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepSqlWarning);
    struct Restore
    {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    site.TradingServer("ITS")->AnswerMembers = false;
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    EXPECT_EQ(form->windowTitle(), "DEMO-Velmora AE");
    form->show();
    ASSERT_TRUE(MembersAsked());
    Pump(300);
    EXPECT_TRUE(site.Service("PRCDDS")->Lines().isEmpty());
    EXPECT_TRUE(site.Service("DEPTH")->Lines().isEmpty());
    EXPECT_FALSE(form->ModelsReady());
    EXPECT_EQ(TTOLVOrderList::getInstance(), nullptr);
    ASSERT_NE(form->DesktopTimer(), nullptr);
    EXPECT_FALSE(form->DesktopTimer()->isActive());
    EXPECT_FALSE(form->DesktopLoaded());
    EXPECT_FALSE(form->menuBar()->isEnabled());

    site.Service("ITS")->Send(kMembers);
    ASSERT_TRUE(WaitUntil([&] { return form->ModelsReady(); }));
    ASSERT_TRUE(WaitUntil([&] { return Attached("PRCDDS") && Attached("DEPTH"); }, 10000));
    EXPECT_TRUE(site.Violations().isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 10000));
    EXPECT_TRUE(form->menuBar()->isEnabled());

    // The AE column of the factory table.
    EXPECT_NE(dynamic_cast<TAEAccountModel *>(TAccountModel::GetInstance()), nullptr);
    EXPECT_NE(TRv7QTXAccountModel::Installed(), nullptr);
    EXPECT_NE(dynamic_cast<TAEProductMaster *>(TProductMaster::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<TAETOLVOrderList *>(TTOLVOrderList::getInstance()), nullptr);
    EXPECT_NE(dynamic_cast<TAEPosCallPortfolio *>(TPosCallPortfolio::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<TAECTFDataModel *>(TCTFDataModel::GetInstance()), nullptr);
    EXPECT_NE(dynamic_cast<AETolvCharge *>(tolvCharge::GetInstance()), nullptr);
    ASSERT_NE(tolvCharge::GetInstance(), nullptr);
    EXPECT_TRUE(tolvCharge::GetInstance()->CommissionByMarket);
    EXPECT_EQ(TOrderActionControl::GetInstance(), form->OrderActions());
    // The order entry control comes with the order actions: the order
    // book's Change reaches it, and so do the close keys.
    ASSERT_NE(TRv7OrderEntryControl::GetInstance(), nullptr);
    EXPECT_EQ(TRv7ClosePositionKeys::GetInstance(), TRv7OrderEntryControl::GetInstance());
    EXPECT_TRUE(form->OrderActions()->OnChangeOrder.Assigned());
    ASSERT_NE(TPortfolioList::GetInstance(), nullptr);
    EXPECT_TRUE(TPortfolioList::GetInstance()->JustCalcCurrentAcct);
    // The trading-server alert control takes the server's error events.
    EXPECT_NE(dynamic_cast<TiAlertControl *>(TAlertControl::GetInstance()), nullptr);
    EXPECT_TRUE(TOrderActionControl::GetInstance()->OnAddPromptOrderID.Assigned());

    // A second member list (after a reconnect) builds nothing again.
    TAccountModel *accounts = TAccountModel::GetInstance();
    site.Service("ITS")->Send(kMembers);
    Pump(200);
    EXPECT_EQ(TAccountModel::GetInstance(), accounts);
    // The members' profiles come from the trading server.
    EXPECT_NE(dynamic_cast<TiUserProfileList *>(TUserProfileList::GetInstance()), nullptr);
    EXPECT_TRUE(g_sqlWarnings.isEmpty()) << g_sqlWarnings.join('\n').toStdString();
    form.reset();
    EXPECT_EQ(TRv7QTXAccountModel::Installed(), nullptr);
    EXPECT_EQ(TRv7OrderEntryControl::GetInstance(), nullptr);
    EXPECT_EQ(TRv7ClosePositionKeys::GetInstance(), nullptr);
    EXPECT_EQ(TAlertControl::GetInstance(), nullptr);
}

// The AE-Mode alerter and the six pending-alert managers with the window's
// sound files and flash switches, on their bus channels; a sales sound that
// names the fixed-price one in other letters shares its manager; the
// manual-trade flash follows "CID_FLASHUPDATE"; a general error the alert
// control has no text for reaches the alerter's box.
TEST_F(AEModeStartTest, AlerterAndAlertManagers)
{
    StoreAppValue("OrdBookSoundAlert", "sound\\fix.wav");
    StoreAppValue("OrdBookSalesSoundAlert", "SOUND\\FIX.WAV");
    StoreAppValue("ErrOrdWarnSoundFile", "sound\\err.wav");
    StoreAppValue("OrdBookFlash", "Y");
    StoreAppValue("ManualTradeFlash", "N");
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->ModelsReady(); }, 10000));
    EXPECT_NE(dynamic_cast<TAEAlerter *>(form->Alerter()), nullptr);

    const QList<TAlertControlMgr *> managers = form->Models()->AlertManagers();
    ASSERT_EQ(managers.size(), 6);
    TAlertControlMgr *error = managers[0], *fixed = managers[1], *manual = managers[5];
    EXPECT_EQ(managers[2], nullptr) << "sales share the fixed-price manager";
    EXPECT_EQ(error->SoundFile, "sound\\err.wav");
    EXPECT_EQ(fixed->SoundFile, "sound\\fix.wav");
    EXPECT_TRUE(fixed->FlashOn);
    EXPECT_EQ(manual->SoundFile, QString());
    EXPECT_FALSE(manual->FlashOn);

    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    TtolvOrder order;
    order.TolvOrderNo = "N1";
    bus->DispatchAlertOrder(&order, "FixAlertOrder", false);
    bus->DispatchAlertOrder(&order, "SalesAlertOrder", false);
    EXPECT_EQ(fixed->PendingAlerts(), QStringList{"N1"});
    EXPECT_TRUE(fixed->Flashing());
    bus->DispatchAlertOrder(&order, "FixAlertOrder", true);
    EXPECT_FALSE(fixed->Flashing());

    StoreAppValue("ManualTradeFlash", "Y");
    bus->DispatchFlashUpdate(nullptr);
    EXPECT_TRUE(manual->FlashOn);

    boxes.clear();
    site.Service("ITS")->Send("error|ITS|39|abc|25|Session gone|");
    EXPECT_TRUE(WaitUntil([&] { return boxes.contains("Error (abc):Session gone"); })) << boxes.join('\n').toStdString();
    form.reset();
}

// The QTX view: the member list dials the price feed only; the trimmed
// Marvo view selects the AE Marvo master; "no" clears the portfolio flag.
TEST_F(AEModeStartTest, QtxViewDialsThePriceFeedOnly)
{
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    StoreAppValue("positionView", " Marvo ");
    StoreAppValue("justCalcCurrentAcct_portfolios", "no");
    site.TradingServer("ITS")->SetCustomReply("LoadUserMembers", "", {"13|DEMO|10|DEMO|201|DEMO|202|Demo|"});
    Open();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return form->ModelsReady(); }));
    ASSERT_TRUE(WaitUntil([&] { return Attached("PRCDDS"); }, 10000));
    Pump(300);
    EXPECT_TRUE(site.Service("DEPTH")->Lines().isEmpty());
    EXPECT_NE(dynamic_cast<TAEMarvoProductMaster *>(TProductMaster::GetInstance()), nullptr);
    ASSERT_NE(TPortfolioList::GetInstance(), nullptr);
    EXPECT_FALSE(TPortfolioList::GetInstance()->JustCalcCurrentAcct);
}

// A creator that fails ends the run with exit 1 and leaves no model.
TEST_F(AEModeStartTest, AFailingCreatorEndsTheRun)
{
    int exitCode = -1;
    SetRv7TerminateHandler([&](int code) { exitCode = code; });
    TFormMain::BeforeCreate = [](const QString &model) {
        if (model == "TAECTFDataModel")
            throw std::runtime_error("no memory for the turnover model");
    };
    site.TradingServer("ITS")->SetCustomReply("LoadUserMembers", "", {"13|DEMO|10|DEMO|201|DEMO|202|Demo|"});
    Open();
    ASSERT_TRUE(form->StartupAccepted);
    ASSERT_TRUE(WaitUntil([&] { return exitCode != -1; }));
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(form->StartupAccepted);
    EXPECT_FALSE(form->ModelsReady());
    EXPECT_EQ(TTOLVOrderList::getInstance(), nullptr);
    EXPECT_EQ(TRv7QTXAccountModel::Installed(), nullptr);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().contains("TAECTFDataModel")) << boxes.last().toStdString();
}

TEST(WorkModeFactoryRules, ProductMasterByMode)
{
    const short ae = TRv7ApplicationProfile::AEMode;
    const short db = TRv7ApplicationProfile::DBMode;
    struct Case {
        short mode;
        const char *view;
        const char *ratio;
        const char *expected;
    } cases[] = {
        {ae, " Marvo ", "", "TAEMarvoProductMaster"},
        {ae, "marvo", "2", "TAEMarvoProductMaster"},
        {ae, "", "2", "TAEProductMaster"},
        {db, " Marvo ", "", "TdbProductMaster"},
        {db, "MARVO", "2", "TMarvoProductMaster"},
        {db, "", "2", "TMarginRatioMaster"},
        {db, "", " 2", "TdbProductMaster"},
        {db, "", "", "TdbProductMaster"},
        {TRv7ApplicationProfile::IMode, "MARVO", "2", "TiProductMaster"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TFormMain::ProductMasterClass(c.mode, c.view, c.ratio), c.expected)
            << c.mode << " '" << c.view << "' '" << c.ratio << "'";
}

TEST(WorkModeFactoryRules, PortfolioFlagAndAccountInfoMode)
{
    EXPECT_TRUE(TPortfolioList::JustCalcFromSetting(""));
    EXPECT_TRUE(TPortfolioList::JustCalcFromSetting("Y"));
    EXPECT_FALSE(TPortfolioList::JustCalcFromSetting("no"));
    EXPECT_EQ(TFormMain::PVAcctInfoModeOf("abc"), 0);
    EXPECT_EQ(TFormMain::PVAcctInfoModeOf("0"), 0);
    EXPECT_EQ(TFormMain::PVAcctInfoModeOf(""), 0);
    EXPECT_EQ(TFormMain::PVAcctInfoModeOf("1"), 1);
}
