// The page host (TEmbeddedWB, TBrowserFrame) over the real web engine, at a
// local web server: every LoadURL loads, a floated, re-docked or moved page
// keeps its state without a new request, silent pages show no script box,
// a page's new window goes to the desktop's browser.
//
// The engine's sandbox cannot run as root: this program (and only when run
// as root) turns it off, as scripts/run does; the program itself never does.
#include "Source/Views/Account/TBrowserFrame.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Web/TQtWebEngine.h"
#include "platform/MessageSeam.h"
#include "platform/ShellSeam.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/Source/Web/SelfSignedServer.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using testsupport::LocalHttpServer;
using testsupport::WaitUntil;

namespace {

// Before the application object exists.
const bool kPrepared = [] {
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    TQtWebEngine::PrepareApplication();
    return true;
}();

// A first page starts the engine's processes: give it room.
constexpr int kPageMs = 30000;

const QByteArray kPage = "<html><head><title>t</title></head><body><p>page</p>"
                         "<script>var counter = 0;</script></body></html>";

class PageHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kPrepared);
        ASSERT_TRUE(TQtWebEngine::MayStart(QCoreApplication::arguments(), nullptr));
        TWebEngine::SetInstance(&m_engine);
        ASSERT_TRUE(m_server.Listen());
        LocalHttpServer::Reply page;
        page.body = kPage;
        page.contentType = "text/html";
        m_server.SetReply(QStringLiteral("/page.htm"), page);
    }
    void TearDown() override { TWebEngine::SetInstance(nullptr); }

    int Gets(const QString &path) const
    {
        int n = 0;
        for (const LocalHttpServer::Request &r : m_server.Requests())
            n += (r.method == "GET" && r.target == path.toUtf8()) ? 1 : 0;
        return n;
    }

    // Loads and waits for the page; false when it did not load in time.
    static bool Load(TBrowserFrame &frame, const QString &address)
    {
        bool done = false;
        bool ok = false;
        QMetaObject::Connection c = QObject::connect(frame.Browser(), &TEmbeddedWB::LoadFinished, [&](bool good) {
            done = true;
            ok = good;
        });
        frame.LoadURL(address);
        const bool finished = WaitUntil([&] { return done; }, kPageMs);
        QObject::disconnect(c);
        return finished && ok;
    }

    static QVariant Script(TEmbeddedWB &browser, const QString &script)
    {
        QVariant result;
        bool done = false;
        browser.Page()->RunScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        WaitUntil([&] { return done; }, kPageMs);
        return result;
    }

    // Declared first: it outlives every page.
    TQtWebEngine m_engine;
    LocalHttpServer m_server;
};

TEST_F(PageHostTest, EveryLoadUrlLoadsAndAnEmptyAddressIsBlank)
{
    TBrowserFrame frame;
    frame.resize(400, 300);
    frame.show();
    ASSERT_TRUE(frame.Browser()->HasEngine());
    const QString url = m_server.Url(QStringLiteral("/page.htm"));
    ASSERT_TRUE(Load(frame, url));
    ASSERT_TRUE(Load(frame, url));
    EXPECT_EQ(Gets(QStringLiteral("/page.htm")), 2);
    EXPECT_EQ(frame.CurrentURL, url);
    EXPECT_EQ(frame.PreviousURL, url);

    ASSERT_TRUE(Load(frame, QString()));
    EXPECT_EQ(frame.Browser()->LocationURL(), QStringLiteral("about:blank"));
    EXPECT_EQ(frame.Browser()->Page()->Url(), QUrl(QStringLiteral("about:blank")));
    EXPECT_EQ(frame.PreviousURL, url);
}

// Floating, re-docking and a move to another window keep the page: its
// script's state stays and the server sees no new request.
TEST_F(PageHostTest, FloatingRedockingAndMovingKeepThePage)
{
    QMainWindow first;
    QMainWindow second;
    first.resize(800, 600);
    second.resize(800, 600);
    first.show();
    second.show();
    auto *dock = new QDockWidget(QStringLiteral("page"), &first);
    auto *frame = new TBrowserFrame(dock);
    dock->setWidget(frame);
    first.addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->show();
    ASSERT_TRUE(Load(*frame, m_server.Url(QStringLiteral("/page.htm"))));
    TEmbeddedWB &browser = *frame->Browser();
    EXPECT_EQ(Script(browser, QStringLiteral("counter = 41; counter + 1")).toInt(), 42);

    dock->setFloating(true);
    testsupport::Pump(50);
    dock->setFloating(false);
    testsupport::Pump(50);
    EXPECT_EQ(Script(browser, QStringLiteral("counter")).toInt(), 41);

    first.removeDockWidget(dock);
    dock->setParent(&second);
    second.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->show();
    testsupport::Pump(50);
    EXPECT_EQ(Script(browser, QStringLiteral("counter")).toInt(), 41);
    EXPECT_EQ(Gets(QStringLiteral("/page.htm")), 1);
}

// A silent page's alert() reaches no box; a page that is not silent shows
// it through the dialog seam without waiting. A new window the page opens
// goes to the desktop's browser.
TEST_F(PageHostTest, ScriptBoxesAndNewWindows)
{
    QList<QString> boxes;
    platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
        boxes << r.text;
        return int(platform::mrOk);
    });
    QList<QUrl> opened;
    platform::ScopedShellOpenResponder shell([&](const QUrl &url) {
        opened << url;
        return true;
    });
    TBrowserFrame frame;
    frame.resize(400, 300);
    frame.show();
    ASSERT_TRUE(Load(frame, m_server.Url(QStringLiteral("/page.htm"))));
    TEmbeddedWB &browser = *frame.Browser();

    browser.SetSilent(true);
    EXPECT_TRUE(browser.Page()->Silent());
    Script(browser, QStringLiteral("alert('quiet'); confirm('sure?')"));
    testsupport::Pump(100);
    EXPECT_TRUE(boxes.isEmpty());

    browser.SetSilent(false);
    Script(browser, QStringLiteral("alert('loud'); 1"));
    EXPECT_TRUE(WaitUntil([&] { return !boxes.isEmpty(); }, kPageMs));
    EXPECT_EQ(boxes, QList<QString>{QStringLiteral("loud")});

    const QString other = m_server.Url(QStringLiteral("/other.htm"));
    Script(browser, QStringLiteral("window.open('%1'); 1").arg(other));
    EXPECT_TRUE(WaitUntil([&] { return !opened.isEmpty(); }, kPageMs));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(other)});
}

// A server whose certificate does not check out: the page is refused, and
// the log says why.
TEST_F(PageHostTest, AnUntrustedCertificateRefusesThePage)
{
    webtest::SelfSignedServer secure;
    ASSERT_TRUE(secure.Listen());
    testsupport::LogCapture log;
    TBrowserFrame frame;
    frame.resize(400, 300);
    frame.show();
    const QString url = QStringLiteral("https://127.0.0.1:%1/secret.htm").arg(secure.Port());
    EXPECT_FALSE(Load(frame, url));
    EXPECT_EQ(log.Count(QStringLiteral("Web page refused: the certificate of https://127.0.0.1:%1").arg(secure.Port())),
              1)
        << log.Lines().join('\n').toStdString();
    EXPECT_NE(Script(*frame.Browser(), QStringLiteral("document.body ? document.body.innerText : ''")).toString(),
              QStringLiteral("secret"));
}

} // namespace
