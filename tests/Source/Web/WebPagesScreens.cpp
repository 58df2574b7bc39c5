// Pictures of the web pages for a look by eye (suites named *Screens are no
// tests): the start-up risk disclosure and the contact page over the real
// engine, from the demo site's pages, and the contact page without an
// engine.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TBrowserFrame.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Views/System/TContactUsFrm.h"
#include "Source/Views/System/TRv7AnnouncementFrm.h"
#include "Source/Web/TQtWebEngine.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/SimWebPages.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registered during static initialisation, so it is in place before any test runs. googletest owns
// the object and deletes it.
const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\n"));

void Store(const char *key, const QString &value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QLatin1String(key), value);
}

// Pumps events for 300 ms first, so that the widget has painted what it loaded. A failed ASSERT in
// here leaves only this function, not the calling test.
void Save(QWidget &widget, const QString &name)
{
    testsupport::Pump(300);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(widget.grab().save(dir + "/" + name + ".png"));
}

// Waits for the next LoadFinished and ignores its flag, so a page that failed to load also ends
// the wait and gets pictured. Call it straight after starting the load, before events run, or the
// signal may already have passed.
bool WaitLoaded(TEmbeddedWB &browser)
{
    bool done = false;
    QObject::connect(&browser, &TEmbeddedWB::LoadFinished, &browser, [&](bool) { done = true; });
    return testsupport::WaitUntil([&] { return done; }, 30000);
}

class WebPagesScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(web.Serve(QStringLiteral(ZORVAL_DEMO_WEB_DIR), &error)) << error.toStdString();
        base = QStringLiteral("http://127.0.0.1:%1").arg(web.Port());
        TWebEngine::SetInstance(&engine);
    }
    // Takes the engine out of the global slot before the fixture, which owns it, is destroyed.
    void TearDown() override { TWebEngine::SetInstance(nullptr); }

    TQtWebEngine engine;
    brokersim::SimWebPages web;
    QString base;
};

TEST_F(WebPagesScreens, RiskDisclosureAtStartUp)
{
    Store("RiskDisclosure_URL", base + "/risk.htm");
    TAnnouncementForm form(nullptr, true, false);
    form.resize(820, 630);
    form.show();
    ASSERT_TRUE(WaitLoaded(*form.Page()->WebBrowser1));
    Save(form, QStringLiteral("webpages_risk_disclosure"));
}

TEST_F(WebPagesScreens, ContactUs)
{
    Store("ContactUS_URL", base + "/contact.htm");
    TContactUsFrm prototype;
    TFrameRv7Base *view = prototype.Clone();
    view->resize(640, 420);
    view->show();
    view->CustomAction(false);
    // The cast relies on Clone() returning the prototype's own class.
    ASSERT_TRUE(WaitLoaded(*static_cast<TContactUsFrm &>(*view).BrowserFrame()->Browser()));
    Save(*view, QStringLiteral("webpages_contact"));
}

TEST_F(WebPagesScreens, ContactUsWithoutAnEngine)
{
    // Undoes what SetUp installed, before the view is made. With no engine there is no load to
    // wait for, so the picture is taken after Save's pause alone.
    TWebEngine::SetInstance(nullptr);
    Store("ContactUS_URL", base + "/contact.htm");
    TContactUsFrm prototype;
    TFrameRv7Base *view = prototype.Clone();
    view->resize(640, 420);
    view->show();
    view->CustomAction(false);
    Save(*view, QStringLiteral("webpages_fallback"));
}

} // namespace
