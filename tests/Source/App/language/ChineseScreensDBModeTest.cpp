// The demo site's DB-Mode dealer DBDEMO as a Chinese dealer meets it, in
// traditional and in simplified Chinese, against the demo's broker database
// on the test PostgreSQL server: as in the network modes, one failure lists
// every text of the main window, its menus, its views, their context menus
// and the boxes and dialogs they ask that still reads English.
#include "Source/App/TFormMain.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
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
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>

using testsupport::WaitUntil;

namespace {

// Used twice: the test environment is built from it, and WriteMainFile puts it at the head of
// tolv.ini again, because that file is truncated before it is written.
const QByteArray kClientApp = "[CLIENT APP]\nConnectionMode=D\nApplicationID=ZORVAL\nSafeOrderMode=Y\n";

// The environment must be registered before the tests run, so the call sits in a static
// initialiser, below kClientApp, which it reads. googletest owns the object.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kClientApp));

class ChineseScreensDBMode : public apptest::MainWindowWorld, public ::testing::WithParamInterface<int>
{
protected:
    // The order counts: the broker database is created from the site once its script has run, and
    // tolv.ini needs the site's ports and the test schema's name. A fatal failure here keeps the
    // test body from running, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        const brokersim::SimResult run = site.RunText(apptest::DemoFile("site.sim"));
        ASSERT_TRUE(run.ok) << run.failure.toStdString();
        QString error;
        ASSERT_TRUE(site.CreateDatabase(tdb.Database(), &error)) << error.toStdString();
        WriteMainFile();
        // The same id names the server instance and the dealer's entry added at the end of SetUp.
        session.InstanceID = "DEMO";
        LogIn("SIM-SESSION-DB", cmDBMode, QStringLiteral("DBDEMO"));
        views.emplace();
        GrantRightsOf("DBDEMO");
        apptest::StoreAppValue("positionView", "");
        // The choice is both stored and applied at once, so a start that reads the stored value
        // finds the same language: 2 for ZHH, 3 for CHS.
        apptest::StoreAppValue("Language", QString::number(GetParam()));
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(GetParam(), true));
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TServerInstance *instance = m->AddServerInstance("DEMO");
        instance->AddNewServer("ORD", "127.0.0.1", site.Port("ORD"), "ord", false, false);
        instance->AddNewServer("ORDDDS", "127.0.0.1", site.Port("ORDDDS"), "orddds", false, false);
        instance->AddNewServer("ACCTDDS", "127.0.0.1", site.Port("ACCTDDS"), "acctdds", false, false);
        m->AddTolvId("DBDEMO", false, "DEMO");
    }
    void TearDown() override
    {
        // The main window goes first, while the session and the view registrations it was built on
        // still exist.
        form.reset();
        if (auto *message = dynamic_cast<QWidget *>(TAlertMessageWindow::Existing())) {
            message->close();
            // Deferred deletions wait for an event loop that is no longer running here, so they
            // are delivered by hand before the base class tears down.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        MainWindowWorld::TearDown();
        views.reset();
        apptest::StoreAppValue("Language", QString());

        // The language control is one object for the whole process, so it is set back to 1, which
        // neither parameter uses, for the tests that follow.
        TLanguageControl::GetInstance()->ChangeLanguage(1, true);
    }
    // The main configuration: the broker database and the feeds.
    void WriteMainFile()
    {
        QFile ini(QDir::current().filePath("tolv.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(kClientApp);
        // The search_path option makes unqualified table names resolve in this test's own schema.
        // The last arg call fills %3, %4 and %5 together, so a percent sign in one value is not
        // taken for a placeholder.
        ini.write(QStringLiteral("[TOLV_DATABASE]\nDriver=PostgreSQL\nHost=%1\nPort=%2\nDSN_Source=%3\nDSN_user=%4\n"
                                 "ConnectOptions=options='-csearch_path=%5'\n")
                      .arg(testsupport::TestDatabase::Host())
                      .arg(testsupport::TestDatabase::Port())
                      .arg(testsupport::TestDatabase::DatabaseName(), testsupport::TestDatabase::User(), tdb.Schema())
                      .toUtf8());
        const QString feed = QStringLiteral("[%1]\nhost=127.0.0.1\nport=%2\n");
        ini.write(feed.arg(TUserConfigMgr::GetInstance()->GetPRCDDSSection()).arg(site.Port("PRCDDS")).toUtf8());
        ini.write(feed.arg(TUserConfigMgr::GetInstance()->GetDepthDDSSection()).arg(site.Port("DEPTH")).toUtf8());
    }
    // An ASSERT leaves only this helper. SetUp goes on, and googletest then skips the test body
    // because a fatal failure was recorded.
    void GrantRightsOf(const QByteArray &user)
    {
        const QStringList rights = apptest::DemoRightsOf(user);
        ASSERT_FALSE(rights.isEmpty()) << user.constData();
        apptest::GrantRights(session, rights);
    }

    testsupport::TestDatabase tdb;
    // Optional, so that SetUp decides when the registrations begin and TearDown ends them after
    // the window is gone.
    std::optional<TRv7ViewRegistrations> views;
};

} // namespace

TEST_P(ChineseScreensDBMode, EveryTextReadsChinese)
{
    languagetest::ShownTexts texts;
    // Declared after texts, which it holds by reference, so it is removed before texts is
    // destroyed.
    platform::ScopedMessageResponder boxes([&](platform::MessageRequest &request) {
        for (const QString &text : {request.caption, request.text, request.prompt})
            texts.Add(QStringLiteral("Box"), text);
        return int(platform::mrOk);
    });
    // Links are reported as opened without starting a browser.
    platform::ScopedShellOpenResponder shell([](const QUrl &) { return true; });
    // The demo's web service, whose chart history the chart window loads.
    brokersim::SimWebPages web;
    web.SetPriceLookup([this](const QByteArray &symbol) { return site.FeedPrice(symbol); });
    QString error;
    // The server has to be listening before its port is put into the chart address below.
    ASSERT_TRUE(web.Serve(QStringLiteral(ZORVAL_DEMO_DIR "/web"), &error)) << error.toStdString();

    form = std::make_unique<TFormMain>();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 20000));
    TUserConfigMgr::GetInstance()->SetPlotvaneUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(web.Port()).arg(brokersim::ChartHistoryPath()));
    testsupport::Pump(300);

    // A fatal failure inside the walk ends only the walk, so the texts gathered up to then are
    // still judged.
    languagetest::WalkMainWindow(*form, texts);

    languagetest::ExpectChinese(texts, GetParam(), GetParam() == 2 ? QStringLiteral("DBModeZHH") : QStringLiteral("DBModeCHS"));
}

INSTANTIATE_TEST_SUITE_P(Demo, ChineseScreensDBMode, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == 2 ? "ZHH" : "CHS");
                         });
