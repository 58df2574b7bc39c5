// The chart control with its own chart loader: the history comes from a
// server on loopback, the loader's events reach the control, and the
// control's questions are answered from the loader's configuration.
#include "tests/support/LocalHttpServer.h"
#include "platform/DateTimeFormat.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvPlotvane/TChartControl.h"
#include "tolvPlotvane/TChartControlLoader.h"
#include "tolvPlotvane/TStockData.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test runs a TChartControl with its own TChartLoader against a server on loopback, so a Plot
// goes through the HTTP request, the parsing of the bars and the drawing. SetUp fixes the clock,
// starts the server and configures the loader; the test then calls Plot and reads the outcome from
// the control, the loader's chart and the server's request count. The loader pointer is borrowed
// from the control and lives no longer than it. The clock and the error log name are global to the
// package, so TearDown puts both back.
double Day(int y, int m, int d)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Five bars on trading days, with the weekend of 26 and 27 July left out. All of them fall inside
// the window set in SetUp, which is why the download test expects an item count of 5.
const QByteArray History = "NOTE|ENAME|HSBC|\r\n"
                           "TICK|x|2014/07/24|11|10|10.5|100|y|10.2|\r\n"
                           "TICK|x|2014/07/25|11.2|10.1|10.6|150|y|10.9|\r\n"
                           "TICK|x|2014/07/28|11.4|10.3|10.9|120|y|11.2|\r\n"
                           "TICK|x|2014/07/29|11.5|10.4|11|200|y|10.6|\r\n"
                           "TICK|x|2014/07/30|11.8|10.9|11.6|300|y|11|\r\n";

class ChartControlLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock stands on the day of the last bar, so no result depends on the day the tests
        // are run.
        SetPlotvaneClock([] { return QDateTime(QDate(2014, 7, 30), QTime(10, 7, 0)); });
        SetErrorLogName(dir.filePath(QStringLiteral("error.log")));
        ASSERT_TRUE(server.Listen());
        server.SetReply(QStringLiteral("/hist"), 200, History);
        control = std::make_unique<TChartControl>();
        control->resize(800, 500);
        control->show();
        loader = control->ChartLoader();
        ASSERT_NE(loader, nullptr);
        loader->SetDataURL(server.Url(QStringLiteral("/hist")));
        // The case with the silent server waits until this expires, so a long time-out would slow
        // the test down.
        loader->SetDataUrlTimeout(300);
        loader->Symbol = QStringLiteral("00005");
        loader->ChartType = ctDaily;
        loader->StartDate = Day(2014, 7, 1);
        // One second before midnight: 31 July 0:00 less 1/86400 of a day is 30 July 23:59:59, so
        // the bar of the 30th is still inside.
        loader->EndDate = Day(2014, 7, 31) - 1.0 / 86400;
        loader->DrawLineColor = 0xFFFF00;
        loader->MainPanelConfig.Colors = {platform::clWhite, platform::clRed, platform::clLime};
    }
    void TearDown() override
    {
        // The control goes first, while the test clock and the log name it was used with are still
        // set. The loader pointer dangles from here on.
        control.reset();
        SetPlotvaneClock({});
        SetErrorLogName(QString());
    }

    QTemporaryDir dir;
    testsupport::LocalHttpServer server;
    std::unique_ptr<TChartControl> control;
    TChartLoader *loader = nullptr;
};

} // namespace

TEST_F(ChartControlLoaderTest, ThePlotDownloadsTheHistoryAndDrawsIt)
{
    // A second control that SetUp has not touched, since the fixture's own loader already has its
    // address replaced.
    TChartControl bare;
    ASSERT_NE(bare.ChartLoader(), nullptr);
    EXPECT_EQ(bare.ChartLoader()->DataURL(), TChartControl::DefaultDataURL());

    int starts = 0, completions = 0;
    control->OnDataLoadStart = [&starts] { ++starts; };
    control->OnDataLoadCompleted = [&completions] { ++completions; };
    control->Plot();
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(control->IsLoading());
    EXPECT_FALSE(control->RecordNotFound());
    TStockData *master = loader->StockChart().GetStockData();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetItemCount(), 5);
    EXPECT_EQ(control->Screen(), control->Buffer());

    // A line drawn over the downloaded bars is kept for the symbol.
    control->SetInteractionMode(imLineDrawing);
    const TMultiChartPanel *main = loader->StockChart().GetPanel(0);
    // Both points lie 40 pixels inside the value area, because a press outside the panels would
    // start no line.
    const QPoint from(main->ValueLeft + 40, main->ValueTop + 40), to(main->ValueRight - 40, main->ValueBottom - 40);
    QTest::mousePress(control.get(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(control->GetUserLineData(QStringLiteral("00005")).startsWith(QStringLiteral("LINE#201#00005#")));
}

TEST_F(ChartControlLoaderTest, AMissingHistoryShowsRecordNotFound)
{
    testsupport::LocalHttpServer::Reply silent;
    // A reply that never comes, so that the loader has to give up by itself.
    silent.mode = testsupport::LocalHttpServer::Reply::Hang;
    struct Case {
        const char *why;
        const char *symbol; // one each: a history once loaded is not fetched again
        testsupport::LocalHttpServer::Reply reply;
    };
    const Case cases[] = {
        {"the server says ERROR", "00005", {200, "ERROR|no data|\r\n"}},
        {"the server stays silent past the time-out", "00006", silent},
    };
    for (const auto &[why, symbol, reply] : cases) {
        SCOPED_TRACE(why);
        loader->Symbol = QString::fromLatin1(symbol);
        server.SetReply(QStringLiteral("/hist"), reply);
        // The first plot fails and the second, for the same symbol, gets good data. A failed load
        // must therefore not be remembered as loaded, or the second plot would send no request and
        // the message would stay.
        control->Plot();
        EXPECT_TRUE(control->RecordNotFound());
        // The message is painted on the screen image alone, so it differs from the buffer until a
        // plot succeeds.
        EXPECT_NE(control->Screen(), control->Buffer());
        server.SetReply(QStringLiteral("/hist"), 200, History);
        control->Plot();
        EXPECT_FALSE(control->RecordNotFound());
        EXPECT_EQ(control->Screen(), control->Buffer());
    }
}

TEST_F(ChartControlLoaderTest, TheControlReadsTheLoadersConfiguration)
{
    TChartLoaderInterface &view = control->Loader();
    TFunctionPanelConfig macd;
    macd.PanelType = ftMACD;
    // Only slot 1 is configured; slot 0 must keep ftNone, which shows that the index is passed on
    // unshifted.
    loader->SetFunctionPanelConfig(1, macd);
    EXPECT_EQ(view.FunctionPanelType(0), ftNone);
    EXPECT_EQ(view.FunctionPanelType(1), ftMACD);
    EXPECT_FALSE(view.IsTickChart());
    loader->ChartType = ctTickbyTick;
    EXPECT_TRUE(view.IsTickChart());
    loader->SetDenominator(32);
    EXPECT_EQ(view.Denominator(), 32);
    // Written through the interface and read from the loader's own field: the two share one value
    // and the view keeps no copy.
    view.SetStartDate(Day(2014, 7, 10));
    EXPECT_EQ(loader->StartDate, Day(2014, 7, 10));
    EXPECT_EQ(view.DrawLineColor(), platform::TColor(0xFFFF00));
}
