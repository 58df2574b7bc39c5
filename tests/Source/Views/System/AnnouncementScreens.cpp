// Pictures of the announcement history, for a look by eye (suites named
// *Screens are no tests).
#include "tests/Source/Views/System/AnnouncementSite.h"

#include "Source/Views/TTolvBtnFactory.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace announcementtest;

namespace {

void Save(TRv7SystemAnnouncementHistory &view, const QString &name)
{
    view.resize(900, 300);
    view.show();
    view.RefreshTimerTimer();
    testsupport::Pump(100);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(view.grab().save(dir + "/" + name + ".png"));
}

} // namespace

// The demo's announcements: every state, a Chinese subject among them.
TEST(AnnouncementScreens, EveryState)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -20, 0);
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return view.RowCount() == 5; }));
    Save(view, "announcements_states");
}

// The detail pane of the announcement with the Chinese subject and a
// two-line text.
TEST(AnnouncementScreens, DetailPane)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -20, 0);
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return view.RowCount() == 5; }));
    view.GetTolvButton()[0]->Click();
    view.SelectRow(0);
    Save(view, "announcements_detail");
}
