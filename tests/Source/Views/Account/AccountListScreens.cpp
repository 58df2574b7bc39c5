// Pictures of the account list, for a look by eye (scripts/screens; suites
// named *Screens are no tests).
#include "tests/Source/Views/Account/AccountListSite.h"

#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

using accountlisttest::ListSite;

namespace {

// A failed directory check returns from this function alone, so the calling test goes on to its
// next picture.
void Save(QWidget &w, const QString &name)
{
    w.resize(730, 330);
    w.show();
    testsupport::Pump(100);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(w.grab().save(dir + "/" + name + ".png"));
}

} // namespace

TEST(AccountListScreens, Pages)
{
    ListSite site;
    // Odd ids go to bob and even ones to carol, and each third name is Chinese: C0003 is bob's
    // "陈大文 3". Forty-five normal accounts fill three pages of twenty.
    for (int i = 1; i <= 45; ++i)
        site.Add(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), i % 2 ? "bob" : "carol", 0,
                 i % 3 ? QStringLiteral("CLIENT %1").arg(i) : QString::fromUtf8("陈大文 %1").arg(i));
    site.Add("BT", "bob", 3, "BOB TRADING");
    TRv7AccountListViewFrm &frame = site.Open();
    frame.SetShortCutVisible(true);
    Save(frame, "accountlist_showall");
    frame.HeaderClick(1);
    frame.btnNextClick();
    Save(frame, "accountlist_sorted_page2");
    frame.UserSelector()->setCurrentText("carol");
    Save(frame, "accountlist_user");
}

TEST(AccountListScreens, Empty)
{
    // An empty user list leaves alice as the one login, and no account is added.
    ListSite site("N", {});
    TRv7AccountListViewFrm &frame = site.Open();
    Save(frame, "accountlist_empty");
}
