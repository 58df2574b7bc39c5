// The demo site as a Chinese dealer meets it, in traditional and in
// simplified Chinese, in i-Mode and in AE-Mode (both editions): the main
// window and its menus, every view the menus open with the views' context
// menus, the boxes and dialogs they ask (the order book's caption, the
// Desktop menu's file dialogs) and the program's boxes as Qt draws them. One
// failure lists every text still English: the English source of a text the
// translations hold, or English words not kept English by design.
#include "Source/App/TFormMain.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/WorkModes/TAlertMessageWindow.h"
#include "platform/MessageSeam.h"
#include "platform/ShellSeam.h"
#include "tests/Source/App/DemoSiteFiles.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/App/language/ShownTexts.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/SimChartHistory.h"
#include "tests/support/brokersim/SimWebPages.h"

#include <gtest/gtest.h>

#include <optional>

using testsupport::WaitUntil;

namespace {

// i-Mode and AE-Mode share the network mode's settings.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\nSummaryIDList=DEMO\nNonNetOffMarket=SEHK,HKFE\n" +
    apptest::DemoFile("schemes.ini")));

struct Screens {
    const char *name;
    int mode;
    bool qtx;
    const char *login;
    int language;
};

class ChineseScreens : public apptest::MainWindowWorld, public ::testing::WithParamInterface<Screens>
{
protected:
    void SetUp() override
    {
        const Screens screens = GetParam();
        const brokersim::SimResult run = site.RunText(apptest::DemoFile("site.sim"));
        ASSERT_TRUE(run.ok) << run.failure.toStdString();
        LogIn("SIM-SESSION-1", screens.mode, QString::fromLatin1(screens.login));
        TRv7ApplicationProfile::GetInstance()->CustomView = screens.qtx;
        views.emplace();
        GrantRightsOf(screens.login);
        apptest::StoreAppValue("positionView", "");
        apptest::StoreAppValue("Language", QString::number(screens.language));
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(screens.language, true));
    }
    void TearDown() override
    {
        form.reset();
        if (auto *message = dynamic_cast<QWidget *>(TAlertMessageWindow::Existing())) {
            message->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        TUserProfileList::SetInstance(nullptr);
        MainWindowWorld::TearDown();
        views.reset();
        apptest::StoreAppValue("Language", QString());

        TLanguageControl::GetInstance()->ChangeLanguage(1, true);
    }
    // The login's rights, as the demo's user table gives them.
    void GrantRightsOf(const QByteArray &user)
    {
        const QStringList rights = apptest::DemoRightsOf(user);
        ASSERT_FALSE(rights.isEmpty()) << user.constData();
        apptest::GrantRights(session, rights);
    }
    void Open()
    {
        NetworkSockets();
        form = std::make_unique<TFormMain>();
        ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        form->show();
        ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 20000));
    }

    std::optional<TRv7ViewRegistrations> views;
};

} // namespace

TEST_P(ChineseScreens, EveryTextReadsChinese)
{
    const Screens screens = GetParam();
    languagetest::ShownTexts texts;
    // Every box the program asks through its seam: its caption, text and
    // prompt as the dealer would read them, answered as OK.
    platform::ScopedMessageResponder boxes([&](platform::MessageRequest &request) {
        for (const QString &text : {request.caption, request.text, request.prompt})
            texts.Add(QStringLiteral("Box"), text);
        return int(platform::mrOk);
    });
    platform::ScopedShellOpenResponder shell([](const QUrl &) { return true; });
    // The demo's web service, whose chart history the chart window loads.
    brokersim::SimWebPages web;
    web.SetPriceLookup([this](const QByteArray &symbol) { return site.FeedPrice(symbol); });
    QString error;
    ASSERT_TRUE(web.Serve(QStringLiteral(ZORVAL_DEMO_DIR "/web"), &error)) << error.toStdString();

    Open();
    if (HasFatalFailure())
        return;
    TUserConfigMgr::GetInstance()->SetPlotvaneUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(web.Port()).arg(brokersim::ChartHistoryPath()));
    testsupport::Pump(300);

    languagetest::WalkMainWindow(*form, texts);

    languagetest::ExpectChinese(texts, screens.language, QString::fromLatin1(screens.name));
}

INSTANTIATE_TEST_SUITE_P(
    Demo, ChineseScreens,
    ::testing::Values(Screens{"IModeZHH", cmIMode, false, "DEMO", 2}, Screens{"IModeCHS", cmIMode, false, "DEMO", 3},
                      Screens{"AEModeZHH", cmAEMode, false, "AEDEMO", 2},
                      Screens{"AEModeCHS", cmAEMode, false, "AEDEMO", 3},
                      Screens{"AEModeQTXZHH", cmAEMode, true, "AEDEMO", 2},
                      Screens{"AEModeQTXCHS", cmAEMode, true, "AEDEMO", 3}),
    [](const ::testing::TestParamInfo<Screens> &info) { return std::string(info.param.name); });
