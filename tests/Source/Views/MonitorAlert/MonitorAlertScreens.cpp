// The monitor alert dialog in its window with three rows, for a look by eye
// (scripts/screens; suites named *Screens are no tests). Until the fund
// monitors carry their "Alert" button, this is where the dialog is seen.
#include "tests/Source/Views/MonitorAlert/MonitorAlertSite.h"

#include "Source/Views/TFormChild.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

using monitortest::MonitorAlertTest;

namespace {

class MonitorAlertScreens : public MonitorAlertTest
{
};

} // namespace

TEST_F(MonitorAlertScreens, TheDialogWithThreeRows)
{
    monitortest::Write(MonitorFile(),
                       "AlertFieldID=1503,\"AlertField=Net equity\",AlertSide=0,FirstLvlValue=100000,"
                       "SecondLvlValue=50000,ThirdLvlValue=20000,FirstLvlEnable=1,SecondLvlEnable=1,ThirdLvlEnable=1\r\n"
                       "AlertFieldID=5017,\"AlertField=Risk ratio\",AlertSide=1,FirstLvlValue=0.8,"
                       "SecondLvlValue=0.9,ThirdLvlValue=1,AlertFieldEnable=1,FirstLvlEnable=1,SecondLvlEnable=1,"
                       "ThirdLvlEnable=1\r\n"
                       "AlertFieldID=607,\"AlertField=Total PL\",AlertSide=0,ThirdLvlValue=-10000,ThirdLvlEnable=1\r\n");
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    QObject guard;
    bool pictured = false;
    QTimer::singleShot(300, &guard, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            pictured = w->grab().save(dir + "/monitor_alert_three_rows.png");
            w->close();
        }
    });
    QTimer::singleShot(3000, &guard, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    TRv7MonitorAlert::Execute(nullptr, monitortest::Columns(), monitor, MonitorFile(), {});
    EXPECT_TRUE(pictured);
}
