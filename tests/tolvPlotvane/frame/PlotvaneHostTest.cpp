// The chart frame with its real chart (control, loader, history download)
// against a history server on loopback, driven in the host window's order.
#include "tests/tolvPlotvane/download/DownloadRig.h"

#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TColorCombobox.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TPlotvane.h"
#include "tolvPlotvane/TPlotvaneChartControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>
#include <gtest/gtest.h>

using namespace plotvanetest;

namespace {

// Half a year of daily bars up to the clock's day, weekdays only.
QByteArray DailyReply()
{
    QByteArray body = "NOTE|ENAME|HANG SENG|\r\n";
    QDate d(2014, 1, 30);
    double close = 22000;
    int i = 0;
    for (; d <= QDate(2014, 7, 30); d = d.addDays(1)) {
        // Weekends are skipped without advancing i, so the price curve runs on from Friday to
        // Monday without a jump.
        if (d.dayOfWeek() > 5)
            continue;
        // Each bar opens at the close before it, and high and low lie outside both. The first bar
        // opens at 22000 and closes at 22060, with high 22100 and low 21960.
        const double open = close;
        close = open + 180 * std::sin(i * 0.37) + 60 * std::cos(i * 1.3);
        const double high = std::max(open, close) + 40 + (i % 5) * 10;
        const double low = std::min(open, close) - 40 - (i % 3) * 10;
        // The order within a line is high, low, open, volume and close, with a filler field before
        // the close. The volume varies between 100000 and 149999.
        body += "TICK|x|" + d.toString(QStringLiteral("yyyy/MM/dd")).toLatin1() + "|" + QByteArray::number(high) + "|"
                + QByteArray::number(low) + "|" + QByteArray::number(open) + "|"
                + QByteArray::number(100000 + (i * 7919) % 50000) + "|y|" + QByteArray::number(close) + "|\r\n";
        ++i;
    }
    return body;
}

class PlotvaneHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The day of the last bar, so a range of six months starts on 30 January, exactly at the
        // first bar.
        ClockNow() = QDateTime(QDate(2014, 7, 30), QTime(10, 7, 0));
        SetPlotvaneClock([] { return ClockNow(); });
        // If the server cannot listen, a fatal failure here keeps the test body from running
        // without one.
        ASSERT_TRUE(server.Listen());
        server.SetReply(QStringLiteral("/hist"), 200, DailyReply());
    }
    void TearDown() override
    {
        // Clock and log name are global. Both are reset, as the log file of these tests lies in a
        // temporary folder that is deleted with the fixture.
        SetPlotvaneClock({});
        SetErrorLogName(QString());
    }
    QTemporaryDir dir;
    testsupport::LocalHttpServer server;
};

// Adds nothing to the fixture; the separate suite name lets the picture writers be selected or
// left out by name.
class PlotvaneHostScreens : public PlotvaneHost
{
};

} // namespace

TEST_F(PlotvaneHost, EnteredSymbolIsDownloadedAndDrawn)
{
    TPlotvane f;
    f.SetLogFilename(dir.filePath(QStringLiteral("error.log")));
    f.resize(760, 480);
    // No fake factory is installed here, so the frame must have built the real chart control, and
    // the cast proves it.
    auto *chart = dynamic_cast<TPlotvaneChartControl *>(f.Chart());
    ASSERT_NE(chart, nullptr);
    int starts = 0, completes = 0;
    bool disabledWhileLoading = false;
    auto *control = chart->Control();
    const auto start = control->OnDataLoadStart;
    // Wraps the frame's own handler instead of replacing it. The saved one runs first, so the
    // controls are checked in the state the frame puts them in during a load.
    control->OnDataLoadStart = [&, start] {
        ++starts;
        start();
        disabledWhileLoading = !f.cbSymbol->isEnabled() && !f.cbChartType->isEnabled() && !f.btnEdit->isEnabled();
    };
    const auto complete = control->OnDataLoadCompleted;
    control->OnDataLoadCompleted = [&, complete] {
        ++completes;
        complete();
    };

    f.SetURL(server.Url(QStringLiteral("/hist")));
    // Without a subscription manager there is no item to wait for, so the key press below goes
    // straight to the download.
    f.SetSubMgr(nullptr);
    f.SetRealTimeDrawing(false);
    f.SetUrlTimeout(2000);
    f.ClearChartType();
    for (TChartType t : {ctDaily, ctWeekly, ct5Min, ctTickbyTick})
        f.AddChartType(t);
    f.cbChartType->setCurrentIndex(0);
    f.cbChartTypeChange(nullptr);
    f.show();

    f.cbSymbol->setEditText(QStringLiteral("HSI"));
    QChar key(13);
    f.cbSymbolKeyPress(f.cbSymbol, key);
    // The handler sets the key to null to mark Return as used up.
    EXPECT_TRUE(key.isNull());

    TChartLoader &loader = f.Chart()->Loader();
    EXPECT_EQ(loader.Symbol, QStringLiteral("HSI"));
    EXPECT_EQ(loader.ChartType, ctDaily);
    EXPECT_NEAR(loader.StartDate, Day(2014, 1, 30), 1e-9); // 6 months
    EXPECT_GE(starts, 1);
    // Each start needs its completion, or the selectors disabled at the start would stay disabled.
    EXPECT_EQ(starts, completes);
    EXPECT_TRUE(disabledWhileLoading);
    EXPECT_TRUE(f.cbSymbol->isEnabled());
    ASSERT_FALSE(server.RequestedTargets().isEmpty());
    ASSERT_NE(loader.StockChart().MasterSeries(), nullptr);
    // The reply covers 182 days, or 26 full weeks, which makes 130 weekday bars.
    EXPECT_GT(loader.StockChart().MasterSeries()->Data()->GetItemCount(), 100);

    // The wheel over the chart reaches it through the frame.
    QWheelEvent wheel(QPointF(300, 200), QPointF(300, 200), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The event goes to the real control, where the frame picks it up; the fake chart's test
    // covers the settings page.
    EXPECT_TRUE(QApplication::sendEvent(control, &wheel));

    // The chart's export writes the shown bars.
    const QString csv = dir.filePath(QStringLiteral("bars.csv"));
    EXPECT_TRUE(f.DoExportData(csv));
    EXPECT_TRUE(QFile::exists(csv));
}

// A settings string without attributes sets every length, colour and
// session to zero; the chart still draws.
TEST_F(PlotvaneHost, EmptySettingsStillDraw)
{
    TPlotvane f;
    f.SetLogFilename(dir.filePath(QStringLiteral("error.log")));
    f.resize(600, 400);
    f.SetURL(server.Url(QStringLiteral("/hist")));
    f.SetUrlTimeout(2000);
    f.SetChartConfig(QString());
    // Runs a daily and an intraday type, as the two have different time axes and ranges.
    for (TChartType type : {ctDaily, ct5Min}) {
        f.SetChartType(type);
        f.SetSymbol(QStringLiteral("HSI"));
        f.show();
        f.Refresh(false);
        TChartLoader &loader = f.Chart()->Loader();
        EXPECT_EQ(loader.MainPanelConfig.MainType, mtNone);
        // An image must exist even with no main indicator and the settings left as they are.
        EXPECT_FALSE(loader.StockChart().Image().isNull());
    }
    f.SetChartType(ctDaily);
    f.ckbRSI->setChecked(true);
    f.ckbCCI->setChecked(true);
    f.ckbRI->setChecked(true);
    f.rbBollinger->setChecked(true);
    // The boxes above only change the settings page; this call carries their state into the chart
    // before the refresh.
    f.ReloadChartConfig();
    f.Refresh(false);
    EXPECT_NE(f.Chart()->Loader().StockChart().MasterSeries(), nullptr);
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
TEST_F(PlotvaneHostScreens, ChartWithIndicators)
{
    TPlotvane f;
    f.SetLogFilename(dir.filePath(QStringLiteral("error.log")));
    f.resize(760, 480);
    f.SetURL(server.Url(QStringLiteral("/hist")));
    f.SetUrlTimeout(2000);
    f.ckbRSI->setChecked(true);
    f.ckbMACD->setChecked(true);
    // The indicators are checked before the type is set and the chart is loaded, so the picture
    // shows them from the first plot.
    f.SetChartType(ctDaily);
    f.show();
    f.SetSymbol(QStringLiteral("HSI"));
    f.Refresh(false);
    QDir().mkpath(QStringLiteral(ZORVAL_SCREENS_DIR));
    f.grab().save(QStringLiteral(ZORVAL_SCREENS_DIR "/TPlotvane_chart.png"));
}
