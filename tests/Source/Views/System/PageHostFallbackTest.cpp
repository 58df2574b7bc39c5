// The page host over the engine interface: with a fake engine (every
// LoadURL navigates, an empty address is about:blank, Silent reaches the
// page, an engine whose page process ends before a first page gives way to
// the address and its button) and with none (the button hands exactly the
// address, when it is a web one, to the desktop's browser).
#include "Source/Views/Account/TBrowserFrame.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/Account/TWebEngine.h"
#include "platform/ShellSeam.h"
#include "tests/support/EventLoop.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

class FakePage : public TWebPageView
{
public:
    // The label has a parent and is deleted here as well. Qt takes a deleted child off its parent,
    // so this holds as long as the page goes before the parent; the other way round m_widget would
    // already be gone.
    explicit FakePage(QWidget *parent) : m_widget(new QLabel(parent)) {}
    ~FakePage() override { delete m_widget; }
    QWidget *Widget() const override { return m_widget; }
    // Only records the address. LoadFinished is not emitted from here, so a load stays pending
    // until a test calls Finish or End.
    void Navigate(const QUrl &url) override
    {
        Loaded << url;
        m_url = url;
    }
    void SetSilent(bool silent) override { m_silent = silent; }
    bool Silent() const override { return m_silent; }
    QUrl Url() const override { return m_url; }
    // Answers at once with an invalid QVariant, whatever the script.
    void RunScript(const QString &, std::function<void(const QVariant &)> done) override { done(QVariant()); }

    void Finish(bool ok) { emit LoadFinished(ok); }
    void End() { emit EngineEnded(); }

    QList<QUrl> Loaded;

private:
    QLabel *m_widget;
    QUrl m_url;
    bool m_silent = false;
};

class FakeEngine : public TWebEngine
{
public:
    std::unique_ptr<TWebPageView> CreatePage(QWidget *parent) override
    {
        auto page = std::make_unique<FakePage>(parent);
        // Last does not own the page: the caller gets the unique_ptr, so the pointer is good only
        // while that caller keeps the page.
        Last = page.get();
        return page;
    }
    FakePage *Last = nullptr;
};

class PageHostFake : public ::testing::Test
{
protected:
    // SetInstance hands back the engine it replaces, and TearDown restores it. The test without an
    // engine depends on this, as it starts by requiring a null instance.
    void SetUp() override { m_old = TWebEngine::SetInstance(&engine); }
    void TearDown() override { TWebEngine::SetInstance(m_old); }
    FakeEngine engine;

private:
    TWebEngine *m_old = nullptr;
};

TEST_F(PageHostFake, EveryLoadUrlNavigatesAndEmptyIsBlank)
{
    TBrowserFrame frame;
    ASSERT_TRUE(frame.Browser()->HasEngine());
    FakePage *page = engine.Last;
    frame.LoadURL(QStringLiteral("http://127.0.0.1:8080/a.htm"));
    // The same address again must still navigate, so Loaded ends with three entries, not two.
    frame.LoadURL(QStringLiteral("http://127.0.0.1:8080/a.htm"));
    frame.LoadURL(QString());
    EXPECT_EQ(page->Loaded, QList<QUrl>({QUrl("http://127.0.0.1:8080/a.htm"), QUrl("http://127.0.0.1:8080/a.htm"),
                                         QUrl("about:blank")}));
    EXPECT_EQ(frame.Browser()->LocationURL(), "about:blank");
    // The page goes to about:blank, but the frame keeps the empty text it was given; PreviousURL
    // holds the address of the load before.
    EXPECT_EQ(frame.CurrentURL, QString());
    EXPECT_EQ(frame.PreviousURL, "http://127.0.0.1:8080/a.htm");
    frame.Browser()->SetSilent(true);
    EXPECT_TRUE(page->Silent());
}

TEST_F(PageHostFake, EngineEndingBeforeAFirstPageShowsTheAddress)
{
    TEmbeddedWB browser;
    QList<bool> finished;
    QObject::connect(&browser, &TEmbeddedWB::LoadFinished, [&](bool ok) { finished << ok; });
    browser.Navigate(QStringLiteral("https://broker.example/risk.htm"));
    // No Finish comes first, so the engine ends with its first page still pending. The host owns
    // the page, so engine.Last is not used after this.
    engine.Last->End();
    EXPECT_FALSE(browser.HasEngine());
    // The failed load may be reported later, through the event loop, so the signal is waited for.
    EXPECT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_EQ(finished, QList<bool>{false});
    EXPECT_EQ(browser.AddressLabel()->text(), "https://broker.example/risk.htm");
    EXPECT_TRUE(browser.OpenButton()->isEnabled());
}

TEST_F(PageHostFake, EngineEndingAfterAPageKeepsThePageHost)
{
    TEmbeddedWB browser;
    browser.Navigate(QStringLiteral("http://127.0.0.1:8080/a.htm"));
    // One finished load is what sets this case apart from the one above.
    engine.Last->Finish(true);
    engine.Last->End();
    EXPECT_TRUE(browser.HasEngine());
}

// No engine: the address, and a button that opens web addresses only.
TEST(PageHostWithoutEngine, TheButtonHandsTheAddressToTheBrowser)
{
    ASSERT_EQ(TWebEngine::GetInstance(), nullptr);
    struct Case {
        QString address;
        QString shown;
        bool button;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/contact.htm?a=1&b=2", "http://127.0.0.1:8080/contact.htm?a=1&b=2", true},
        {"https://broker.example/help", "https://broker.example/help", true},
        {"", "about:blank", false},
        {"file:///etc/passwd", "file:///etc/passwd", false},
        {"javascript:alert(1)", "javascript:alert(1)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        QList<QUrl> opened;
        platform::ScopedShellOpenResponder shell([&](const QUrl &url) {
            opened << url;
            return true;
        });
        TBrowserFrame frame;
        EXPECT_FALSE(frame.Browser()->HasEngine());
        frame.LoadURL(c.address);
        EXPECT_EQ(frame.Browser()->AddressLabel()->text(), c.shown);
        EXPECT_EQ(frame.Browser()->OpenButton()->isEnabled(), c.button);
        // A disabled QPushButton ignores click(), so OpenInBrowser is also called directly to show
        // that it refuses the address itself. A web address is opened by both routes, hence two
        // equal entries in opened.
        frame.Browser()->OpenButton()->click();
        EXPECT_EQ(frame.Browser()->OpenInBrowser(), c.button);
        if (c.button) {
            EXPECT_EQ(opened, QList<QUrl>({QUrl(c.address), QUrl(c.address)}));
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}

} // namespace
