// The alerter's windows: the completed-order window on the buy and sell
// colours, where it opens and that it does not wait; the order-error window
// in the alert colours with only its Cancel button; both reached through
// the real dialog seam; and their pictures.
#include "Source/Orders/TAlertWindowRequests.h"
#include "Source/Views/Orders/TOrderDialogs.h"
#include "Source/Views/Orders/TOrderErrorMsgForm.h"
#include "Source/Views/Orders/TPopUpOrderCompletedForm.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fills the alerter's two windows from request structs and reads the fields back from their child
// widgets, then opens the same windows through TOrderDialogs. Completed and Error build the
// requests that the field checks, the dialog calls and the pictures share. The completed window
// returns control at once, so its test searches the top-level widgets for it; the error window
// blocks, so its test queues the closing click beforehand. The environment registered here belongs
// to the test framework and is set up before the first test.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=0\n"));

template <class T>
T *Child(QWidget &w, const char *name)
{
    // A missing child is reported by name but null is still returned, since a fatal check cannot
    // be used in a function that returns a value.
    T *child = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TOrderCompletedRequest Completed(bool buy)
{
    TOrderCompletedRequest r;
    r.orderNo = buy ? "N1001" : "N1002";
    r.caption = "  Pop Up Order " + r.orderNo + " Complete Message";
    r.time = "10:00:20";
    r.side = buy ? "BUY" : "SELL";
    r.quantity = "1,000";
    // Price and fill price differ, so a window that mixed up the two labels would be caught.
    r.price = "45.50";
    r.fillQuantity = "1,000";
    r.fillPrice = "45.53";
    r.tradeSummary = "45.5 @ 600\r\n45.6 @ 400\r\n";
    r.buySide = buy;
    // The bytes run blue, green, red: 0x00FFE0C0 is a light blue for a buy and 0x00C0C0FF a light
    // red for a sell.
    r.color = buy ? platform::TColor(0x00FFE0C0) : platform::TColor(0x00C0C0FF);
    return r;
}

TOrderErrorRequest Error()
{
    TOrderErrorRequest r;
    r.orderNo = "N1003";
    r.caption = "Order Error:";
    r.rejected = true;
    r.account = "AC1";
    r.symbol = "00005";
    r.side = "BUY";
    r.quantity = "1,000";
    r.price = "45.50";
    r.status = "Reje";
    r.text = "Order quantity over max allowed quantity";
    // Three different colours, so that a swap of background, text and caption colour shows in the
    // checks.
    r.back = platform::TColor(0x00C0FFFF);
    r.font = platform::TColor(0x00000080);
    r.captionFont = platform::TColor(0x000000FF);
    return r;
}

TEST(AlerterWindows, TheCompletedWindowShowsItsFields)
{
    TPopUpOrderCompletedForm form;
    form.Prepare(Completed(true));
    EXPECT_EQ(form.windowTitle(), "  Pop Up Order N1001 Complete Message");
    EXPECT_EQ(Child<QLabel>(form, "lblTime")->text(), "10:00:20");
    EXPECT_EQ(Child<QLabel>(form, "RSide")->text(), "BUY");
    EXPECT_EQ(Child<QLabel>(form, "RFill_Price")->text(), "45.53");
    // The request ends its lines with CR LF and closes with a line break; the box is expected to
    // hold plain line feeds and no empty last line.
    EXPECT_EQ(Child<QPlainTextEdit>(form, "memTrades")->toPlainText(), "45.5 @ 600\n45.6 @ 400");
    EXPECT_TRUE(form.styleSheet().contains(platform::ToQColor(platform::TColor(0x00FFE0C0)).name()));
}

TEST(AlerterWindows, TheRealSeamShowsTheCompletedWindowWithoutWaiting)
{
    TOrderCompletedRequest r = Completed(false);
    // Left and top differ, so that swapped coordinates would fail the position check.
    r.left = 50;
    r.top = 70;
    TOrderDialogs::Instance()->OrderCompletedWindow(r);
    // Becomes null by itself when the window is deleted, which is how the test sees below that OK
    // frees it.
    QPointer<QWidget> window;
    // The call hands back no window, so it is found by its caption among the visible ones.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == r.caption)
            window = w;
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->pos(), QPoint(50, 70));
    Child<QPushButton>(*window, "btnOK")->click();
    // The deletion needs the event loop to run, so the test waits for it instead of checking right
    // after the click.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return window.isNull(); }));
}

TEST(AlerterWindows, TheErrorWindowOffersOnlyCancel)
{
    TOrderErrorMsgForm form;
    form.Prepare(Error());
    EXPECT_EQ(Child<QLabel>(form, "lblCaption")->text(), "Order Error:");
    EXPECT_EQ(Child<QLabel>(form, "lblMessage")->text(), "Order quantity over max allowed quantity");
    EXPECT_TRUE(Child<QLabel>(form, "lblOrder")->text().contains("N1003"));
    EXPECT_EQ(form.findChildren<QPushButton *>().size(), 1);
    EXPECT_TRUE(form.styleSheet().contains(platform::ToQColor(platform::TColor(0x00C0FFFF)).name()));
    EXPECT_EQ(Child<QLabel>(form, "lblCaption")->palette().color(QPalette::WindowText),
              platform::ToQColor(platform::TColor(0x000000FF)));
    EXPECT_EQ(Child<QLabel>(form, "lblMessage")->palette().color(QPalette::WindowText),
              platform::ToQColor(platform::TColor(0x00000080)));

    // Queued before the blocking call below: the timer fires inside the dialog's own event loop
    // and presses Cancel there, which lets OrderErrorWindow return.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        Child<QPushButton>(*modal, "btnCancel")->click();
    });
    EXPECT_EQ(TOrderDialogs::Instance()->OrderErrorWindow(Error()), kOrderErrorNoChoice);
}

// Pictures: the completed-order window on the buy and the sell colours, and
// the order-error window.
TEST(AlerterScreens, Windows)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const bool buy : {true, false}) {
        TPopUpOrderCompletedForm form;
        form.Prepare(Completed(buy));
        form.show();
        // Gives the window time to lay out and paint before it is grabbed.
        testsupport::Pump(30);
        EXPECT_TRUE(form.grab().save(dir + (buy ? "/alerter_completed_buy.png" : "/alerter_completed_sell.png")));
    }
    TOrderErrorMsgForm error;
    error.Prepare(Error());
    error.show();
    testsupport::Pump(30);
    EXPECT_TRUE(error.grab().save(dir + "/alerter_order_error.png"));
}

} // namespace
