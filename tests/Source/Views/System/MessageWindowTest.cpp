// The sliding message window: the one instance, appending after a blank
// line with the countdown restarted, the scroll bar from 12 lines, the mouse
// keeping it open, the reply bar and the ignore box.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Views/System/TRv7BroadCastMsgRev.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\n"));

class MessageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { TRv7BroadCastMsgRev::Install(); }
    void TearDown() override
    {
        if (TAlertMessageWindow *w = TAlertMessageWindow::Existing())
            delete static_cast<TRv7BroadCastMsgRev *>(w);
        TAlertMessageWindow::InstallMaker({});
    }
    static TRv7BroadCastMsgRev *Window()
    {
        return static_cast<TRv7BroadCastMsgRev *>(TAlertMessageWindow::Existing());
    }
    static QString Lines(int n)
    {
        QStringList lines;
        for (int i = 1; i <= n; ++i)
            lines << QStringLiteral("line %1").arg(i);
        return lines.join("\r\n");
    }
};

TEST_F(MessageWindowTest, OneWindowTwoTextsBlankLineAndRestartedCountdown)
{
    ASSERT_TRUE(TAlertMessageWindow::Show("first"));
    TRv7BroadCastMsgRev *w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(306, 183));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->CloseTimer().isActive());
    EXPECT_EQ(w->CloseTimer().interval(), 5000);
    EXPECT_FALSE(w->ReplyBarVisible());
    // Most of the countdown gone: the next text starts it again.
    w->CloseTimer().start(1000);
    ASSERT_TRUE(TAlertMessageWindow::Show("second"));
    EXPECT_EQ(Window(), w);
    EXPECT_EQ(w->MsgText, "first\r\n\r\nsecond");
    EXPECT_EQ(w->ShownText(), "first\n\nsecond");
    EXPECT_EQ(w->CloseTimer().interval(), 5000);
    EXPECT_GT(w->CloseTimer().remainingTime(), 1000);
}

TEST_F(MessageWindowTest, ScrollBarFromTwelveLines)
{
    struct Case {
        int lines;
        bool bar;
    };
    for (const Case c : {Case{11, false}, Case{12, true}, Case{1, false}}) {
        TAlertMessageWindow::Show(Lines(c.lines));
        TRv7BroadCastMsgRev *w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->HasVerticalScrollBar(), c.bar) << c.lines;
        delete w;
    }
}

TEST_F(MessageWindowTest, TheMouseKeepsItOpenThenItClosesAndGoes)
{
    TAlertMessageWindow::Show("text");
    QPointer<TRv7BroadCastMsgRev> w = Window();
    ASSERT_TRUE(w);
    QPoint mouse = w->frameGeometry().center();
    w->CursorPos = [&] { return mouse; };
    w->TimerTick();
    EXPECT_TRUE(w && w->isVisible());
    mouse = w->frameGeometry().bottomRight() + QPoint(1, 1); // the edge still counts
    w->TimerTick();
    EXPECT_TRUE(w && w->isVisible());
    mouse = QPoint(-50, -50);
    w->TimerTick();
    EXPECT_EQ(TAlertMessageWindow::Existing(), nullptr);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.isNull(); }));
    // The next text makes a new one.
    TAlertMessageWindow::Show("again");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->MsgText, "again");
}

TEST_F(MessageWindowTest, ReplyBarAndIgnoreBox)
{
    TRv7BroadCastMsgRev *w = static_cast<TRv7BroadCastMsgRev *>(TAlertMessageWindow::Obtain());
    ASSERT_NE(w, nullptr);
    w->AddMsg("broadcast");
    w->SlideShow();
    EXPECT_FALSE(w->ReplyBarVisible());
    w->SetReplyBarByMsgID("M1");
    EXPECT_TRUE(w->ReplyBarVisible());
    w->SetReplyBarByMsgID("");
    EXPECT_FALSE(w->ReplyBarVisible());
    w->ShowReplyBar();
    auto *box = w->findChild<QCheckBox *>("cbIgnore");
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->sizeHint().width(), w->width()) << "the caption is not cut at the window's edge";
    TRv7ApplicationProfile::GetInstance()->IgnoreAlerts = false;
    box->click();
    EXPECT_TRUE(TRv7ApplicationProfile::GetInstance()->IgnoreAlerts);
    box->click();
    EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->IgnoreAlerts);
}

TEST_F(MessageWindowTest, TextsArePlain)
{
    TAlertMessageWindow::Show("<b>bold</b> & <a href=x>link</a>");
    EXPECT_EQ(Window()->ShownText(), "<b>bold</b> & <a href=x>link</a>");
}

class MessageWindowScreens : public MessageWindowTest
{
};

TEST_F(MessageWindowScreens, BroadcastWithReplyBarAndAnAppendedWarning)
{
    TAlertMessageWindow::Show("Market closes early today at 12:00.");
    TAlertMessageWindow::Show("[Account Risk]\r\nYour risk ratio reach/cross 120%, current risk ratio is 110%");
    Window()->ShowReplyBar();
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(Window()->grab().save(dir + "/messagewindow.png"));
}

} // namespace

// Hidden without being closed (the screen lock hides it), the window stops
// counting down: however long it stays hidden it is not closed, and shown
// again it stays its whole time from then. Hidden by a close, it goes.
TEST_F(MessageWindowTest, HiddenItStopsCountingAndShownAgainStaysItsWholeTime)
{
    ASSERT_TRUE(TAlertMessageWindow::Show("fired"));
    QPointer<TRv7BroadCastMsgRev> w = Window();
    ASSERT_NE(w, nullptr);
    // Most of the countdown gone when it is hidden.
    w->CloseTimer().start(1);
    w->hide();
    EXPECT_FALSE(w->CloseTimer().isActive());
    testsupport::Pump(50);
    ASSERT_NE(w, nullptr) << "closed while hidden";
    EXPECT_EQ(Window(), w.data());
    w->show();
    EXPECT_TRUE(w->CloseTimer().isActive());
    EXPECT_EQ(w->CloseTimer().interval(), TRv7BroadCastMsgRev::kCloseInterval);
    EXPECT_GT(w->CloseTimer().remainingTime(), TRv7BroadCastMsgRev::kCloseInterval - 1000);
    EXPECT_EQ(w->MsgText, "fired");
    // Stopped on purpose (the alert engine's reset) and then hidden, it
    // does not start counting at the next showing.
    w->ResetTime();
    w->hide();
    w->show();
    EXPECT_FALSE(w->CloseTimer().isActive());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(Window(), nullptr);
}
