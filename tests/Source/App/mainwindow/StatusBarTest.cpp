// The main window's status bar on its own: which panels take the
// disconnected look for each state of the links.
#include "Source/App/TMainStatusBar.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TSocketInstance.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks which status bar panels report themselves disconnected, what text they carry and how wide
// they become. The parameterized fixture turns each table row into link callbacks, a view flag and
// sockets registered with the connection manager, then builds the bar, recolours it and reads
// panels 1 to 3. The manager and the application profile are process-wide, so they are set before
// the bar is built and reset after each row. The two plain tests build their own bar from
// callbacks alone and drive it through UpdateStatusPanel.
enum class Its { None, Down, Up };

struct LinkCase {
    const char *name;
    bool priceUp;
    bool depthUp;
    bool hostNormal;
    bool qtxView;
    Its its;
    bool stockFeedDown;
    bool panel2Down;
    bool panel3Down;
};

// Members are destroyed in reverse order, so the bar goes first, while the sockets and the window
// that owns the status bar still exist. Keep bar declared last.
class StatusBarTest : public ::testing::TestWithParam<LinkCase>
{
protected:
    void SetUp() override
    {
        // A new manager for each row drops any socket an earlier test registered; rows that leave
        // a socket out depend on this.
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        const LinkCase &c = GetParam();
        TRv7ApplicationProfile::GetInstance()->CustomView = c.qtxView;
        TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
        // With Its::None nothing is registered, which differs from a registered socket that is
        // down: in the QTX view the first leaves panel 3 normal, the second marks it disconnected.
        if (c.its != Its::None) {
            its.Connected = c.its == Its::Up;
            manager->ITSSocket = &its;
        }
        // Connected is not set here, so the row relies on the state a newly built socket has.
        if (c.stockFeedDown)
            manager->StockPriceDDSSocket = &stock;
        TMainStatusBar::Links links;
        // Capturing c by value copies the row into the callback, although c itself is a reference.
        links.PriceFeedUp = [c] { return c.priceUp; };
        links.DepthFeedUp = [c] { return c.depthUp; };
        links.HostStatusNormal = [c] { return c.hostNormal; };
        bar = std::make_unique<TMainStatusBar>(window.statusBar(), std::move(links));
    }

    void TearDown() override
    {
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        // The manager was given plain pointers to the fixture's sockets, so it is replaced before
        // those sockets are destroyed.
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    }

    QMainWindow window;
    TSocketInstance its{QString(), false, QStringLiteral("its"), 1, QStringLiteral("127.0.0.1"), QStringLiteral("ITS")};
    TSocketInstance stock{QString(), false, QStringLiteral("stk"), 2, QStringLiteral("127.0.0.1"),
                          QStringLiteral("STOCKPRCDDS")};
    std::unique_ptr<TMainStatusBar> bar;
};

TEST_P(StatusBarTest, PanelLooksFollowTheLinks)
{
    const LinkCase &c = GetParam();
    bar->modifyStatusBarColor();
    EXPECT_EQ(bar->PanelDisconnected(2), c.panel2Down);
    EXPECT_EQ(bar->PanelDisconnected(3), c.panel3Down);
    // Panel 1 stays normal in every row, even with a feed down or the host abnormal.
    EXPECT_FALSE(bar->PanelDisconnected(1));
}

INSTANTIATE_TEST_SUITE_P(
    Links, StatusBarTest,
    ::testing::Values(
        LinkCase{"AllUp", true, true, true, false, Its::Up, false, false, false},
        LinkCase{"PriceFeedDown", false, true, true, false, Its::Up, false, true, false},
        LinkCase{"StockFeedDown", true, true, true, false, Its::Up, true, true, false},
        // Without the QTX view panel 3 is the depth feed's: a connected
        // depth feed shows normal while the trading server is down.
        LinkCase{"TradingServerDownDepthUp", true, true, true, false, Its::Down, false, false, false},
        LinkCase{"HostAbnormalDepthUp", true, true, false, false, Its::Up, false, true, false},
        LinkCase{"DepthDown", true, false, true, false, Its::Up, false, false, true},
        // With the QTX view panel 3 is the trading server's.
        LinkCase{"QtxTradingServerDown", true, false, true, true, Its::Down, false, false, true},
        LinkCase{"QtxHostAbnormal", true, true, false, true, Its::Up, false, true, true},
        LinkCase{"QtxNoTradingServerSocket", true, false, true, true, Its::None, false, false, false}),
    [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

TEST(StatusBarPanels, TextAndDBModeFill)
{
    QMainWindow window;
    TMainStatusBar::Links links;
    links.PriceFeedUp = [] { return true; };
    links.DepthFeedUp = [] { return true; };
    links.HostStatusNormal = [] { return false; };
    // Only panel 5 reports state 1, so the colour checks below can tell it from panel 4.
    links.LinkState = [](int panel) { return panel == 5 ? 1 : 0; };
    TMainStatusBar bar(window.statusBar(), std::move(links));
    EXPECT_EQ(bar.PanelText(1), "User");
    // A connected service still shows down while the host is not normal.
    bar.UpdateStatusPanel(2, QStringLiteral("DDS"), true, QStringLiteral("Connected"));
    EXPECT_EQ(bar.PanelText(2), "DDS - Connected");
    EXPECT_TRUE(bar.PanelDisconnected(2));
    // Panels the bar does not have are ignored.
    bar.UpdateStatusPanel(4, QStringLiteral("ITS"), false, QStringLiteral("Disconnected"));
    // The update to panel 4 leaves no text behind, yet index 4 can still be passed to
    // statusAppMainDrawPanel below.
    EXPECT_EQ(bar.PanelText(4), "");
    EXPECT_EQ(bar.statusAppMainDrawPanel(5), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_NE(bar.statusAppMainDrawPanel(4), QColor(0xA6, 0xCA, 0xF0));
    // DrawnPanelIndexes used as an index is already out of range and yields an invalid colour.
    EXPECT_FALSE(bar.statusAppMainDrawPanel(TMainStatusBar::DrawnPanelIndexes).isValid());
}

// No panel cuts its text: the DB-Mode feeds' addresses with five-digit
// ports, and a long user name, each fit whole in their panel once laid out.
TEST(StatusBarPanels, NoPanelCutsItsText)
{
    QMainWindow window;
    // The window is wide and shown so that panels have room to grow and get a real layout.
    window.resize(1600, 200);
    TMainStatusBar::Links links;
    links.PriceFeedUp = [] { return true; };
    links.DepthFeedUp = [] { return true; };
    links.HostStatusNormal = [] { return true; };
    links.LinkState = [](int) { return 1; };
    TMainStatusBar bar(window.statusBar(), std::move(links));
    window.show();
    struct Case {
        int panel;
        const char *service, *text;
    } cases[] = {
        {1, "User", "DEMO"},
        {1, "User", "a-rather-long-dealer-login-name"},
        {2, "PRCDDS", "127.0.0.1:53395"},
        {2, "PRCDDS", "Connected 192.168.100.200:65535"},
        {3, "ORDDDS", "127.0.0.1:53395"},
        {3, "ORDDDS", "Disconnected 192.168.100.200:65535"},
    };
    // The rows share one bar, so each text replaces the previous one; panel 1, for instance, has
    // to grow from "DEMO" to the long name.
    for (const Case &c : cases) {
        bar.UpdateStatusPanel(c.panel, QLatin1String(c.service), true, QLatin1String(c.text));
        // The new width reaches the label only when the pending layout events run, so they are
        // processed before measuring.
        QCoreApplication::processEvents();
        auto *label = window.statusBar()->findChild<QLabel *>(QStringLiteral("statusPanel%1").arg(c.panel));
        ASSERT_NE(label, nullptr);
        const QString shown = bar.PanelText(c.panel);
        EXPECT_TRUE(shown.endsWith(QLatin1String(c.text)));
        // The text is measured in the label's own font against its contents rectangle, which
        // leaves out frame and margins, so a label merely as wide as its text could still fail.
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(shown))
            << c.panel << " " << shown.toStdString();
        EXPECT_GE(label->width(), TMainStatusBar::PanelWidths[c.panel]);
    }
    // A short text keeps the panel at its given width.
    bar.UpdateStatusPanel(2, QStringLiteral("DDS"), true, QStringLiteral("Up"));
    // No events are processed after this last update, so the check reads the minimum width, which
    // does not wait for a layout pass, rather than the current width.
    EXPECT_EQ(window.statusBar()->findChild<QLabel *>(QStringLiteral("statusPanel2"))->minimumWidth(),
              TMainStatusBar::PanelWidths[2]);
}

} // namespace
