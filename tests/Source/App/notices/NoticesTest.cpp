// The main window's server notices against the simulated trading server,
// price feed and depth feed of a logged-in session: the boxes of lost
// services by work mode, the forced end of the session, the trading
// server's heartbeat, the server summaries, the intraday refresh item and
// the order lines held past their limit.
#include "Source/App/TFormMain.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/System/TRv7SummaryManager.h"
#include "Source/Views/System/TServerStateCallbackItem.h"
#include "Source/Views/TLanguageControl.h"
#include "platform/HandlerMark.h"
#include "platform/MessageSeam.h"
#include "tests/Source/App/DisclosureAnswer.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/tolvServiceClient.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using testsupport::WaitUntil;

namespace {

const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\nSummaryIDList= alpha , ,beta\n"));

class NoticesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = std::make_unique<brokersim::BrokerSim>();
        site->AddService("ITS", "trading");
        site->AddService("PRCDDS", "feed");
        site->AddService("DEPTH", "feed");
        session.LoginID = "DEMO";
        session.ServerLoginID = "DEMO";
        session.SessionID = "SIM-SESSION-1";
        session.Password = "secret-pw";
        TRv7BaseSessionModel::SetInstance(&session);
        profile = TRv7ApplicationProfile::GetInstance();
        profile->SummaryIDList = QStringLiteral(" alpha , ,beta");
        SetRv7ConnectionModeSource([] { return int(cmIMode); });
        profile->ConnectionMode = TRv7ApplicationProfile::IMode;
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        ClearSymbolHistory();
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"),
                                                     QStringLiteral("LoadDesktopInterval"), QStringLiteral("100"));
        TRv7SummaryManager::ReleaseInstance();
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TServerInstance *instance = m->AddServerInstance("DEMO");
        instance->AddNewServer("ITS", "127.0.0.1", site->Port("ITS"), "its", true, false);
        instance->AddNewServer("PRCDDS", "127.0.0.1", site->Port("PRCDDS"), "prc", true, true);
        instance->AddNewServer("ORDDEPDDS", "127.0.0.1", site->Port("DEPTH"), "dep", true, true);
        m->AddTolvId("DEMO", false, "DEMO");
        SetRv7TerminateHandler([this](int code) { ended = code; });
        responder.emplace([this](platform::MessageRequest &request) {
            boxes << request.text;
            if (OnBox)
                return OnBox(request);
            return int(platform::mrOk);
        });
    }
    void TearDown() override
    {
        form.reset();
        responder.reset();
        SetRv7TerminateHandler({});
        profile->ConnectionMode = TRv7ApplicationProfile::IMode;
        TRv7SummaryManager::ReleaseInstance();
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
        site.reset();
    }
    void Restart()
    {
        TearDown();
        boxes.clear();
        OnBox = nullptr;
        ended = -1;
        SetUp();
    }

    void OpenUp()
    {
        form = std::make_unique<TFormMain>();
        ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        ASSERT_TRUE(WaitUntil([&] { return form->checkSocketsStatus(true); }, 10000));
        boxes.clear();
    }
    void Drop(const char *service)
    {
        site->Service(service)->StopListening();
        site->Service(service)->Drop();
    }

    std::unique_ptr<brokersim::BrokerSim> site;
    TRv7TestingSessionModel session;
    TRv7ApplicationProfile *profile = nullptr;
    // The start-up disclosures are agreed to.
    apptest::DisclosureAnswer disclosures;
    std::unique_ptr<TFormMain> form;
    std::optional<platform::ScopedMessageResponder> responder;
    std::function<int(platform::MessageRequest &)> OnBox;
    QStringList boxes;
    int ended = -1;
};

} // namespace

// A lost service by work mode: the box (AE-Mode only), the restart
// question ("PopupExit"; answered No here), the panel and the trading link.
TEST_F(NoticesTest, LostServiceByWorkMode)
{
    const QString restart = QStringLiteral("Server is ready to connect. Please restart Velmora");
    struct Case {
        const char *name;
        short mode;
        const char *service;
        const char *popupExit;
        QStringList boxes;
        int panel;
        const char *panelText;
        bool linkUp;
    } cases[] = {
        {"AE price feed", TRv7ApplicationProfile::AEMode, "PRCDDS", "",
         {"DDS is disconnected! Please restart the application."}, 2, "DDS - Disconnected", false},
        {"i-Mode price feed", TRv7ApplicationProfile::IMode, "PRCDDS", "", {}, 2, "DDS - Disconnected", false},
        {"AE depth feed", TRv7ApplicationProfile::AEMode, "DEPTH", "",
         {"DepthDDS is disconnected! Please restart the application."}, 3, "DepthDDS - Disconnected", true},
        {"i-Mode price feed, PopupExit y", TRv7ApplicationProfile::IMode, "PRCDDS", "y", {restart}, 2,
         "DDS - Disconnected", false},
        {"i-Mode price feed, PopupExit N", TRv7ApplicationProfile::IMode, "PRCDDS", "N", {}, 2, "DDS - Disconnected",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("PopupExit"),
                                                     QLatin1String(c.popupExit));
        OnBox = [](platform::MessageRequest &request) {
            return int(request.buttons & platform::mbNo ? platform::mrNo : platform::mrOk);
        };
        OpenUp();
        profile->ConnectionMode = c.mode;
        Drop(c.service);
        ASSERT_TRUE(WaitUntil([&] { return form->PanelText(c.panel) == c.panelText; }));
        // The box opens from the event loop after the link's handler.
        testsupport::Pump(20);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(form->TradingLinkUp(), c.linkUp);
        EXPECT_EQ(form->OrderActions()->TradingLinkUp(), c.linkUp);
    }
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("PopupExit"),
                                                 QString());
}

// A lost link's boxes, its panel and the forced end in the language the
// dealer chose on the login window.
TEST_F(NoticesTest, LostLinkTextsInEachLanguage)
{
    struct Case
    {
        int language;
        const char *lost, *restart, *feedLost, *panel, *ended;
    };
    const Case cases[] = {
        {1, "DDS is disconnected! Please restart the application.",
         "Server is ready to connect. Please restart Velmora", "StockPriceDDS is Disconnected!", "DDS - Disconnected",
         "Someone else is using your account!"},
        {2, "DDS 已斷開！請重新啟動程式。", "伺服器已可連線，請重新啟動 Velmora", "StockPriceDDS 已斷開！",
         "DDS - 已斷開", "有其他人正在使用你的戶口！"},
        {3, "DDS 已断开！请重新启动程序。", "服务器已可连接，请重新启动 Velmora", "StockPriceDDS 已断开！",
         "DDS - 已断开", "有其他人正在使用你的账户！"},
    };
    const auto english = qScopeGuard([] {
        TLanguageControl::GetInstance()->ChangeLanguage(1, true);
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("PopupExit"),
                                                     QString());
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        Restart();
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("PopupExit"),
                                                     QStringLiteral("Y"));
        OnBox = [](platform::MessageRequest &request) {
            return int(request.buttons & platform::mbNo ? platform::mrNo : platform::mrOk);
        };
        OpenUp();
        profile->ConnectionMode = TRv7ApplicationProfile::AEMode;
        form->ServerOnConnect(false, nullptr, QStringLiteral("DDS"), QString(), 2);
        form->ServerOnConnect(false, nullptr, QStringLiteral("StockPriceDDS"), QString(), 0);
        testsupport::Pump(20);
        EXPECT_EQ(boxes, (QStringList{QString::fromUtf8(c.lost), QString::fromUtf8(c.restart),
                                      QString::fromUtf8(c.feedLost)}));
        EXPECT_EQ(form->PanelText(2), QString::fromUtf8(c.panel));
        boxes.clear();
        form->ProcessSessionDisconnect(50);
        ASSERT_TRUE(WaitUntil([&] { return ended >= 0; }));
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.ended)});
    }
}

// A second drop while the first box is still open shows no second box; once
// acknowledged the next drop shows one again.
TEST_F(NoticesTest, OneBoxPerServiceUntilAcknowledged)
{
    OpenUp();
    profile->ConnectionMode = TRv7ApplicationProfile::AEMode;
    int nested = 0;
    OnBox = [&](platform::MessageRequest &) {
        if (nested++ == 0)
            form->ServerOnConnect(false, nullptr, QStringLiteral("DDS"), QString(), 2);
        return int(platform::mrOk);
    };
    form->ServerOnConnect(false, nullptr, QStringLiteral("DDS"), QString(), 2);
    // Not inside the link's handler: from the event loop.
    EXPECT_TRUE(boxes.isEmpty());
    testsupport::Pump(20);
    EXPECT_EQ(boxes, QStringList{"DDS is disconnected! Please restart the application."});
    form->ServerOnConnect(false, nullptr, QStringLiteral("StockPriceDDS"), QString(), 0);
    form->ServerOnConnect(false, nullptr, QStringLiteral("DDS"), QString(), 2);
    testsupport::Pump(20);
    EXPECT_EQ(boxes, (QStringList{"DDS is disconnected! Please restart the application.",
                                  "StockPriceDDS is Disconnected!",
                                  "DDS is disconnected! Please restart the application."}));
}

// A link that comes back while its notice is still open stays up when the
// notice closes: the box opens from the event loop, and a refused attempt
// is closed before its loss is reported, so nothing drops the new link.
TEST_F(NoticesTest, ALinkBackUnderItsNoticeStaysUp)
{
    OpenUp();
    profile->ConnectionMode = TRv7ApplicationProfile::AEMode;
    tolvServiceClient *price = form->PriceClient();
    // Every attempt at a short pace, so that the test waits for none long.
    price->RetryBudget = 0;
    price->SetReconnectInterval(200);
    int notices = 0;
    bool upUnderBox = false;
    OnBox = [&](platform::MessageRequest &request) {
        if (!request.text.startsWith("DDS"))
            return int(platform::mrOk);
        // The first notice tells of the loss; the next comes with a refused
        // attempt. That one is held open past the reconnect.
        if (++notices == 2) {
            site->Service("PRCDDS")->Listen();
            upUnderBox = WaitUntil([&] { return price->GetIsConnected(); }, 10000);
        }
        return int(platform::mrOk);
    };
    Drop("PRCDDS");
    ASSERT_TRUE(WaitUntil([&] { return notices >= 2 && upUnderBox; }, 15000)) << notices;
    // Longer than the short retry interval: a late close would have shown.
    testsupport::Pump(1500);
    EXPECT_TRUE(price->GetIsConnected());
    EXPECT_FALSE(price->Connecting());
    EXPECT_EQ(notices, 2);
}

// The forced end: the reason's box, then the end with code 2, and the links
// stop redialling; an end that arrives while a box is open waits for it.
TEST_F(NoticesTest, ForcedEndWaitsForTheOpenBox)
{
    OpenUp();
    profile->ConnectionMode = TRv7ApplicationProfile::AEMode;
    bool endedUnderBox = false;
    OnBox = [&](platform::MessageRequest &request) {
        if (request.text.startsWith("DepthDDS")) {
            form->ProcessSessionDisconnect(51);
            testsupport::Pump(50);
            endedUnderBox = ended >= 0;
        }
        return int(platform::mrOk);
    };
    Drop("DEPTH");
    ASSERT_TRUE(WaitUntil([&] { return ended >= 0; }));
    EXPECT_FALSE(endedUnderBox);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(boxes, (QStringList{"DepthDDS is disconnected! Please restart the application.",
                                  "Your session has expired!"}));
    EXPECT_FALSE(form->PriceClient()->AutoReconnect);

    // A refused verification ends the same way.
    Restart();
    OpenUp();
    form->HandleITSVerifyFailed();
    EXPECT_EQ(ended, -1); // not inside the handler
    ASSERT_TRUE(WaitUntil([&] { return ended >= 0; }));
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(boxes, QStringList{"Your session is invalid!"});
}

// The trading server's heartbeat sets the host state; a change is announced
// once and repaints the panels.
TEST_F(NoticesTest, HeartbeatSetsTheHostState)
{
    OpenUp();
    int heard = 0;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(QStringLiteral("CID_SERVERSTATEHEARTBEAT"), [&](void *, void *) { ++heard; },
                                     this);
    // The site answers the heartbeat's open with an empty image (a normal
    // host); ours must come after it on the line.
    ASSERT_GE(site->Service("ITS")->WaitForLine("DDS|open|SUMMARY_ITS|SUMMARY_ITS|mode|both|"), 0);
    site->Service("ITS")->Send("image|SUMMARY_ITS|5|0|");
    ASSERT_TRUE(WaitUntil([&] { return !form->HostStatusNormal(); }));
    EXPECT_FALSE(form->OrderActions()->HostStatusNormal());
    EXPECT_TRUE(form->PanelDisconnected(2));
    site->Service("ITS")->Send("update|SUMMARY_ITS|5|0|");
    site->Service("ITS")->Send("update|SUMMARY_ITS|5|1|");
    ASSERT_TRUE(WaitUntil([&] { return form->HostStatusNormal(); }));
    EXPECT_TRUE(form->OrderActions()->HostStatusNormal());
    EXPECT_FALSE(form->PanelDisconnected(2));
    EXPECT_EQ(heard, 2);
    bus->RemoveChannelizedCallback(QStringLiteral("CID_SERVERSTATEHEARTBEAT"), this);
}

// Every trimmed id of the summary list is opened; its updates reach the
// summary manager and the heartbeat channel. Connect and disconnect events
// reach "CID_SERVERSTATE".
TEST_F(NoticesTest, SummariesAndServerStateEvents)
{
    QStringList states;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(
        QStringLiteral("CID_SERVERSTATE"),
        [&](void *data, void *) {
            const auto *item = static_cast<TServerStateCallbackItem *>(data);
            states << QStringLiteral("%1/%2").arg(item->GetKey()).arg(item->Status);
        },
        this);
    int beats = 0;
    bus->RegisterChannelizedCallback(QStringLiteral("CID_HEARTBEATMON"), [&](void *, void *) { ++beats; }, this);
    OpenUp();
    EXPECT_EQ(form->NoticeItems(), (QStringList{"SUMMARY_alpha", "SUMMARY_beta", "refresh"}));
    for (const char *key : {"SUMMARY_alpha", "SUMMARY_beta", "refresh"})
        EXPECT_GE(site->Service("ITS")->WaitForLine(QByteArray("DDS|open|") + key + "|" + key + "|mode|both|"), 0)
            << key;
    // The site answers each open with an empty image first.
    ASSERT_TRUE(WaitUntil([&] { return beats == 2; }));
    site->Service("ITS")->Send("update|SUMMARY_alpha|5|1|200|5:lbl:0,Down,1,Up|4|30|");
    ASSERT_TRUE(WaitUntil([&] { return beats == 3; }));
    EXPECT_EQ(TRv7SummaryManager::GetInstance()->Summary("ALPHA")->StateText, "Up");
    EXPECT_EQ(TRv7SummaryManager::GetInstance()->Summary("beta")->StateText, "--");
    EXPECT_TRUE(states.contains(QStringLiteral("prc_127.0.0.1:%1/0").arg(site->Port("PRCDDS"))));
    Drop("DEPTH");
    ASSERT_TRUE(WaitUntil([&] { return states.contains(QStringLiteral("dep_127.0.0.1:%1/1").arg(site->Port("DEPTH"))); }));
    bus->RemoveChannelizedCallback(QStringLiteral("CID_SERVERSTATE"), this);
    bus->RemoveChannelizedCallback(QStringLiteral("CID_HEARTBEATMON"), this);
}

// The refresh item asks to reload only for an update of margin class 6.
TEST_F(NoticesTest, RefreshAsksToReloadForMarginClassSix)
{
    OpenUp();
    const QString question = "Your data has been updated, would you like to reload them? And this may take a few "
                             "seconds.\nIf you choose \"NO\", you have to relogin to refresh them";
    OnBox = [](platform::MessageRequest &) { return int(platform::mrNo); };
    struct Case {
        const char *line;
        bool asks;
    } cases[] = {
        {"image|refresh|33|10:00:00|25|marginclass|10|6|", false},
        {"update|refresh|33||25|marginclass|10|6|", false},
        {"update|refresh|33|10:00:00|25|other|10|6|", false},
        {"update|refresh|33|10:00:00|25|MarginClass|10|1,16|", false},
        {"update|refresh|33|10:00:00|25|MarginClass|10|1,6|", true},
        {"update|refresh|33|10:00:00|25|marginclass|10|6,2|", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        boxes.clear();
        site->Service("ITS")->Send(c.line);
        testsupport::Pump(300);
        EXPECT_EQ(boxes, c.asks ? QStringList{question} : QStringList{});
    }
}

// The refresh item's question in the language the dealer chose on the
// login window.
TEST_F(NoticesTest, RefreshQuestionInEachLanguage)
{
    const struct {
        int language;
        const char *question;
    } cases[] = {
        {1, "Your data has been updated, would you like to reload them? And this may take a few seconds.\n"
            "If you choose \"NO\", you have to relogin to refresh them"},
        {2, "你的資料已更新，是否重新載入？這可能需時數秒。\n如選擇「否」，須重新登入才能更新資料"},
        {3, "你的数据已更新，是否重新载入？这可能需要几秒钟。\n如选择“否”，须重新登录才能刷新数据"},
    };
    const auto english = qScopeGuard([] { TLanguageControl::GetInstance()->ChangeLanguage(1, true); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        Restart();
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        OnBox = [](platform::MessageRequest &) { return int(platform::mrNo); };
        OpenUp();
        // After the item's image, which the site sends as it reads the open.
        ASSERT_GE(site->Service("ITS")->WaitForLine("DDS|open|refresh|refresh|mode|both|"), 0);
        site->Service("ITS")->Send("update|refresh|33|10:00:00|25|marginclass|10|6|");
        ASSERT_TRUE(WaitUntil([&] { return !boxes.isEmpty(); }));
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.question)});
    }
}

// Order lines the trading server never accepted in time are dropped unsent
// and the dealer is told: one box for the lines dropped together, opened
// from the event loop after the sweep that dropped them; a query line held
// with them stays held and brings no box.
TEST_F(NoticesTest, HeldOrdersDroppedUnsentAreTold)
{
    OpenUp();
    orderITS *its = form->ITSClient();
    ASSERT_NE(its, nullptr);
    its->Verified = false;
    its->sendITSMessage(QStringLiteral("ORD|add|6|N1|10|AC1|"), QString(), QString(), 0, QString());
    its->sendITSMessage(QStringLiteral("ORD|cancel|6|N2|10|AC1|"), QString(), QString(), 0, QString());
    its->sendITSMessage(QStringLiteral("DDS|open|Q1|Q1|mode|both|"), QString(), QString(), 0, QString());
    ASSERT_EQ(its->PendingLines().size(), 3);
    its->HeldOrderMaxAgeSeconds = 0;
    {
        // As when the sweep runs under a line's handler.
        platform::HandlerMark mark;
        its->ExpireHeldOrders();
        EXPECT_TRUE(boxes.isEmpty());
    }
    ASSERT_TRUE(WaitUntil([&] { return !boxes.isEmpty(); }));
    EXPECT_EQ(boxes, QStringList{"Error:Cannot place order at the moment. Please try again later after host status "
                                 "resumes normal."});
    // The query stays held with whatever else the start asked meanwhile
    // (a busy machine's late item opens); no order line does.
    const QStringList held = its->PendingLines();
    EXPECT_TRUE(held.contains(QStringLiteral("DDS|open|Q1|Q1|mode|both|"))) << held.join(u' ').toStdString();
    for (const QString &line : held)
        EXPECT_FALSE(line.startsWith(QLatin1String("ORD|"))) << line.toStdString();
    for (const QByteArray &line : site->Service("ITS")->Lines())
        EXPECT_FALSE(line.startsWith("ORD|")) << line.toStdString();

    // A later drop is told again.
    boxes.clear();
    its->sendITSMessage(QStringLiteral("ORD|add|6|N3|10|AC1|"), QString(), QString(), 0, QString());
    its->ExpireHeldOrders();
    ASSERT_TRUE(WaitUntil([&] { return boxes.size() == 1; }));
}
