// The cut-loss monitor over bob's failures, for a look by eye
// (scripts/screens; suites named *Screens are no tests).
#include "tests/Source/Views/CutLoss/CutLossSite.h"

#include <QDir>

using namespace cutlosstest;

TEST(CutLossScreens, FailuresOfOneMember)
{
    CutLossSite s;
    ASSERT_TRUE(s.Load());
    s.Ok("bob");
    ASSERT_TRUE(WaitUntil([&] { return s.Monitor().RowAccounts() == QStringList{"B1"}; }));
    ASSERT_TRUE(s.Push("10|B2|5|5|3|12345.678|33|10:20:00|"));
    ASSERT_TRUE(s.WaitState("B2", 5));
    s.Monitor().RefreshTimer();
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    s.view->resize(s.view->GetDefaultSize().size());
    s.view->show();
    EXPECT_TRUE(s.view->grab().save(dir + "/CutLossMonitor.png"));
}
