// The order entry window's faces, for a look by eye: the market face (an
// account, a symbol with its prices, a buy of 10 with the tolerance box
// on), and every order type bought and sold, in English and in simplified
// Chinese, with its reference texts.
#include "Source/Views/TLanguageControl.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ProgramLanguage.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// Renders the order entry window in various states and saves each as a PNG; no picture is
// compared, so a test fails only when a step or a save does. Each picture follows the same path:
// open a window from a prepared world, let it resize itself through the size hook, fill it in,
// activate and show it, run the event loop briefly and grab it. One test takes a single market
// order, and a shared helper goes through the order types and sides for a given language.
TEST(OrderEntryScreens, MarketFace)
{
    SetScheme();
    World world(cmAEMode);
    world.market.Item("HSIZ6", {{1, "20012"}, {2, "20014"}, {21, "HSI DEC26"}});
    auto frame = world.Open();
    // The window asks its host for a size through this hook. The test stands in for the host and
    // drops the hook again before the world goes.
    frame->OnSizeRequest.Set(&world, [&](TFrameRv7Base *view, const QRect &r) { view->resize(r.size()); });
    frame->SetOrderType("Market Order");
    Fill(*frame, "AC1", "HSIZ6", 10, 0);
    frame->findChild<QCheckBox *>("cbMaxTick")->setChecked(true);
    // Called by hand, since no host window is there to activate it.
    frame->ProcessActivateEvent(nullptr);
    frame->show();
    // Lets queued layout and paint events run before the picture is taken.
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(frame->grab().save(dir + QStringLiteral("/order_entry_market.png")));
    frame->OnSizeRequest.Clear(&world);
}

// Every type's face, bought and sold, in the language given.
void SaveFaces(int language, const QString &suffix)
{
    SetScheme();
    // Switched before the windows are made, so they are built with the texts of that language.
    ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(language, true));
    World world(cmAEMode);
    world.Entitle({"OEStop", "OETrailStop"});
    world.market.Item("HSIZ6", {{1, "20012"}, {2, "20014"}, {21, "HSI DEC26"}, {3307, "0.2"}, {3308, "0.5"}});
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    struct Type {
        const char *name, *file;
        double price;
    };
    const Type types[] = {{"Market Order", "market", 0},       {"Limit Order", "limit", 20010},
                          {"Stop Close", "stop_close", 0},     {"Trail Stop", "trail_stop", 20010},
                          {"Trail Close", "trail_close", 0},   {"Trace", "trace", 20015},
                          {"Close Reverse", "close_reverse", 0}, {"Adjust Position", "adjust", 0}};
    for (const Type &type : types) {
        // Eight types and two sides make 16 pictures per language.
        for (const int side : {0, 1}) {
            SCOPED_TRACE(testing::Message() << type.name << " " << side);
            auto frame = world.Open();
            frame->OnSizeRequest.Set(&world, [&](TFrameRv7Base *view, const QRect &r) { view->resize(r.size()); });
            // The list is given in full, so a type can be picked whatever the rights granted above
            // would offer.
            frame->SetOrderTypes({"Market Order", "Limit Order", "Stop Close", "Trail Stop", "Trail Close", "Trace",
                                  "Close Reverse", "Adjust Position"});
            frame->SetOrderType(type.name);
            Fill(*frame, "AC1", "HSIZ6", 10, side);
            frame->edtprice->SetValue(type.price);
            // Asks whether the box would show once the window does. Plain isVisible() is false for
            // everything in a window not yet shown, and no leg would be ticked.
            for (const char *box : {"cbGain", "cbLoss"})
                if (frame->findChild<QWidget *>(box)->isVisibleTo(frame.get()))
                    frame->findChild<QCheckBox *>(box)->setChecked(true);
            frame->ProcessActivateEvent(nullptr);
            frame->show();
            testsupport::Pump(20);
            // Gives "/order_entry_limit_sell_chs.png" for a limit sell in Chinese; the English
            // suffix is empty, so the two sets do not overwrite each other.
            const QString name = QStringLiteral("/order_entry_%1_%2%3.png")
                                     .arg(QLatin1String(type.file), side == 0 ? "buy" : "sell", suffix);
            EXPECT_TRUE(frame->grab().save(dir + name));
            frame->OnSizeRequest.Clear(&world);
        }
    }
    // The language is shared by the whole process, so it is set back for the tests that follow.
    TLanguageControl::GetInstance()->ChangeLanguage(testsupport::ScreensLanguageId(), true);
}

TEST(OrderEntryScreens, EveryFaceBoughtAndSold)
{
    SaveFaces(1, QString());
}

TEST(OrderEntryScreens, EveryFaceInChinese)
{
    SaveFaces(3, QStringLiteral("_chs"));
}

} // namespace
