// The chart loader: which data a plot asks for, the series it builds, and
// the settings page's values as loader configuration.
#include "tests/tolvPlotvane/download/DownloadRig.h"

#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TChartSettingValues.h"
#include "tolvPlotvane/TFunctionSeries.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plotvanetest;

namespace {

// Three daily bars up to the day the test clock shows, and a name with a blank in it for the title
// test.
const QByteArray Reply = "NOTE|ENAME|HANG SENG|\r\n"
                         "TICK|x|2014/07/28|11|10|10.5|100|y|10.2|\r\n"
                         "TICK|x|2014/07/29|11.5|10.4|11|200|y|10.6|\r\n"
                         "TICK|x|2014/07/30|11.8|10.9|11.6|300|y|11|\r\n";

// Gives each test a loader that downloads from a local server under a fixed clock, with its error
// log in a temporary folder. A test sets up a page, hands it over with ReloadChartConfig, calls
// Plot and then looks at the panels or the request count.
class ChartLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClockNow() = QDateTime(QDate(2014, 7, 30), QTime(10, 7, 0));
        SetPlotvaneClock([] { return ClockNow(); });
        SetErrorLogName(dir.filePath(QStringLiteral("error.log")));
        ASSERT_TRUE(server.Listen());
        server.SetReply(QStringLiteral("/hist"), 200, Reply);
        loader = std::make_unique<TChartLoader>();
        loader->SetDataURL(server.Url(QStringLiteral("/hist")));
        loader->SetDataUrlTimeout(300);
        loader->Symbol = QStringLiteral("00005");
        loader->ChartType = ctDaily;
        loader->StartDate = Day(2014, 7, 1);
        // One second before midnight, so the period ends within 30 July, the day of the last bar.
        loader->EndDate = Day(2014, 7, 31) - 1.0 / 86400;
    }
    void TearDown() override
    {
        // The loader goes first, while the clock and the log name it may use are still in place.
        // Both are set process-wide and would otherwise carry over into later tests.
        loader.reset();
        SetPlotvaneClock({});
        SetErrorLogName(QString());
    }
    // The settings page with every indicator unchecked.
    static TChartSettingValues Page()
    {
        TChartSettingValues page;
        // The main panel radio keeps its default, which draws three moving averages; tests that
        // count series in MAIN rely on that.
        page.ckbVolume = false;
        return page;
    }
    // Without a painter the data is still loaded and the series built. Height comes before width,
    // the reverse of QImage(600, 400).
    void Plot(bool reload = true) { loader->Plot(nullptr, 400, 600, reload); }
    QStringList SeriesIn(const QString &panel) const
    {
        QStringList names;
        // Names come in the panel's own order, so comparing the lists checks the order as well.
        // The panel must exist, as the result of FindPanel is used unchecked.
        for (TMultiChartSeries *s : loader->StockChart().FindPanel(panel)->Series())
            names << s->Name;
        return names;
    }

    QTemporaryDir dir;
    testsupport::LocalHttpServer server;
    std::unique_ptr<TChartLoader> loader;
};

} // namespace

// The order of the panels is the loader's and not that of the assignments: RSI, MTM, DMI.
// Historical volatility (ckbVOL) comes after these and, with three panels, gets no place.
TEST_F(ChartLoaderTest, FourCheckedIndicatorsFillThreePanelsInTheirOrder)
{
    TChartSettingValues page = Page();
    page.ckbVOL = page.ckbRSI = page.ckbDMI = page.ckbMTM = true;
    ReloadChartConfig(*loader, page, ctDaily);
    struct Want {
        TFuncPanelType type;
        const char *param;
        platform::TColor c1, c2, c3;
        const char *series;
    } want[] = {
        {ftRelativeStrengthIndex, "14", page.cbnRSI, 0, 0, "RSI"},
        {ftMomentum, "20", page.cbnMTM, 0, 0, "MTM"},
        {ftDMI, "14", page.cbnDMI, 0x00FF00, 0x0000FF, "DMI"},
    };
    Plot();
    for (int i = 0; i < 3; ++i) {
        const TFunctionPanelConfig c = loader->GetFunctionPanelConfig(i);
        EXPECT_EQ(c.PanelType, want[i].type) << i;
        EXPECT_EQ(c.Param, QLatin1String(want[i].param)) << i;
        EXPECT_EQ(c.Color1, want[i].c1) << i;
        EXPECT_EQ(c.Color2, want[i].c2) << i;
        EXPECT_EQ(c.Color3, want[i].c3) << i;
        // Function panel i of the configuration is the chart panel named FUNC0, FUNC1 or FUNC2.
        EXPECT_EQ(SeriesIn(QStringLiteral("FUNC%1").arg(i)), QStringList{want[i].series}) << i;
    }
}

// DMI fills panel 0 and sets three colours. Volatility follows in panel 1 and sets the first, so
// its second still holds the 0x00FF00 of DMI.
TEST_F(ChartLoaderTest, ColourSlotsAnIndicatorDoesNotSetKeepThoseOfTheOneBefore)
{
    TChartSettingValues page = Page();
    page.ckbDMI = page.ckbVOL = page.ckbCOR = true;
    page.edtCORSymbol = QStringLiteral("HSI");
    ReloadChartConfig(*loader, page, ctDaily);
    const TFunctionPanelConfig vol = loader->GetFunctionPanelConfig(1);
    EXPECT_EQ(vol.PanelType, ftHistoricalVolatility);
    EXPECT_EQ(vol.Color1, page.cbnVOL);
    EXPECT_EQ(vol.Color2, 0x00FF00u);
    const TFunctionPanelConfig cor = loader->GetFunctionPanelConfig(2);
    EXPECT_EQ(cor.PanelType, ftHistoricalCorrelation);
    EXPECT_EQ(cor.Param, QStringLiteral("HSI,20"));
    // The correlation symbol is fetched too, and the indicator reads its store by data key.
    Plot();
    // One request for 00005 and one for HSI.
    EXPECT_EQ(server.RequestCount(), 2);
    auto *series = dynamic_cast<TFunctionSeries *>(loader->StockChart().FindPanel("FUNC2")->Series().at(0));
    ASSERT_NE(series, nullptr);
    // The configuration keeps HSI,20 while the built series has HSI-DAILY,20: the symbol is
    // swapped for the data key during the plot, so the two texts must not be compared with each
    // other.
    EXPECT_EQ(series->StockFunction()->Param(), QStringLiteral("HSI-DAILY,20"));
}

TEST(ChartCorrelation, TheParametersKeepTheSymbolAsTextAndRefuseAComma)
{
    struct Case {
        const char *symbol;
        int length;
        const char *param;
    };
    // Filling "%1,%2" by chained arg() calls would break the marker rows: A%2 with 20 would end as
    // A20,20, because the second call also replaces the marker inside the symbol. A symbol with a
    // comma is dropped whole and leaves an empty first item.
    const Case cases[] = {
        {"HSI", 20, "HSI,20"},
        {"A%2", 20, "A%2,20"},  // a place marker in the symbol stays text
        {"A%1", 7, "A%1,7"},
        {"A,B", 20, ",20"},     // a second item would reach the indicator
        {"", 14, ",14"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(CorrelationParam(QString::fromUtf8(c.symbol), c.length), QString::fromUtf8(c.param));
        // A loader of its own for each row, configured but not plotted, so no server is needed.
        // Correlation is the one box checked and therefore lands in panel 0.
        TChartLoader loader;
        TChartSettingValues page;
        page.ckbVolume = false;
        page.ckbCOR = true;
        page.edtCORSymbol = QString::fromUtf8(c.symbol);
        page.edtCORLen = c.length;
        ReloadChartConfig(loader, page, ctDaily);
        EXPECT_EQ(loader.GetFunctionPanelConfig(0).Param, QString::fromUtf8(c.param));
    }
}

TEST_F(ChartLoaderTest, OnlyVolumeShowsVolumeInTheFirstPanel)
{
    TChartSettingValues page = Page();
    page.ckbVolume = true;
    ReloadChartConfig(*loader, page, ctDaily);
    EXPECT_EQ(loader->GetFunctionPanelConfig(0).PanelType, ftVolume);
    EXPECT_EQ(loader->GetFunctionPanelConfig(1).PanelType, ftNone);
    EXPECT_EQ(loader->GetFunctionPanelConfig(2).PanelType, ftNone);
    Plot();
    EXPECT_EQ(SeriesIn("FUNC0"), QStringList{TChartLoader::VolumeText()});
    // Panels of type ftNone still exist and can be found by name; they just hold no series.
    EXPECT_TRUE(SeriesIn("FUNC1").isEmpty());
    EXPECT_TRUE(SeriesIn("FUNC2").isEmpty());
}

TEST_F(ChartLoaderTest, MainPanelTable)
{
    struct Case {
        const char *name;
        int radio;
        TChartType frameType;
        QStringList series;
        int requests;
    } cases[] = {
        {"none", mtNone, ctDaily, {"00005"}, 1},
        {"moving averages with a zero length left out", mtMovingAverage, ctDaily, {"00005", "MA", "MA"}, 1},
        {"Bollinger", mtBollingersBand, ctDaily, {"00005", TChartLoader::BollingerText(), "MA"}, 1},
        {"SAR", mtParabolicSAR, ctDaily, {"00005", "SAR"}, 1},
        {"comparison", mtCompare, ctDaily, {"00005", "HSI"}, 2},
        {"tick by tick whatever the radio", mtCompare, ctTickbyTick, {"00005"}, 1},
    };
    for (const Case &c : cases) {
        // A new loader for each row keeps series and loaded data of the row before out of the
        // result. The server is shared, so requests are counted as a difference.
        loader = std::make_unique<TChartLoader>();
        loader->SetDataURL(server.Url(QStringLiteral("/hist")));
        loader->Symbol = QStringLiteral("00005");
        loader->ChartType = c.frameType;
        loader->StartDate = Day(2014, 7, 1);
        loader->EndDate = Day(2014, 7, 31) - 1.0 / 86400;
        const int before = server.RequestCount();
        TChartSettingValues page = Page();
        page.MainPanelRadio = c.radio;
        // The zero in the middle draws no line, which leaves two MA series of the three lengths.
        page.edtMALen = {10, 0, 50};
        ReloadChartConfig(*loader, page, c.frameType);
        // Tick data has a time after the date, so this row needs a reply of its own. The daily
        // reply is put back after the plot, so the rows can be reordered.
        if (c.frameType == ctTickbyTick)
            server.SetReply(QStringLiteral("/hist"), 200, "TICK|x|2014/07/30|09:30:01|a|b|10.2|c|d|\r\n");
        Plot();
        server.SetReply(QStringLiteral("/hist"), 200, Reply);
        EXPECT_EQ(SeriesIn("MAIN"), c.series) << c.name;
        EXPECT_EQ(server.RequestCount() - before, c.requests) << c.name;
    }
}

// With the comparison chosen but its symbol empty there is nothing more to fetch, and the price
// stands alone in MAIN. It is still drawn as a close line.
TEST_F(ChartLoaderTest, ACompareWithoutSymbolFetchesOnceAndDrawsACloseLine)
{
    TChartSettingValues page = Page();
    page.MainPanelRadio = mtCompare;
    page.edtCompareSymbol.clear();
    ReloadChartConfig(*loader, page, ctDaily);
    Plot();
    EXPECT_EQ(server.RequestCount(), 1);
    ASSERT_EQ(SeriesIn("MAIN"), QStringList{"00005"});
    auto *price = dynamic_cast<THLCSeries *>(loader->StockChart().FindSeries("00005"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->Style, smCloseLine);
}

TEST_F(ChartLoaderTest, TitlesShowTheNameWithItsBlanksAndToday)
{
    ReloadChartConfig(*loader, Page(), ctDaily);
    Plot();
    // The loader holds the name as HANG$SENG, with a $ for the blank, and the title shows the
    // blank again.
    EXPECT_EQ(loader->StockChart().LeftTitle, QStringLiteral("#00005   HANG SENG"));
    EXPECT_EQ(loader->StockChart().RightTitle, QStringLiteral("Date: 2014/07/30"));
    // The first name in the current language wins; other languages are not taken.
    loader->ReceiveStockNameHandler(nullptr, "00005", "OTHER", "E");
    // Code 00006 has no name yet, so it is the language C that keeps this one out, whereas OTHER
    // above loses to the name already held.
    loader->ReceiveStockNameHandler(nullptr, "00006", "SIX", "C");
    EXPECT_EQ(loader->StockNames().at("00005"), QStringLiteral("HANG$SENG"));
    EXPECT_EQ(loader->StockNames().count("00006"), 0u);
}

TEST_F(ChartLoaderTest, TickDensityByTheLengthOfThePeriod)
{
    struct Case {
        double days;
        TTickTimeDensity density;
    } cases[] = {{30, ttdHour}, {31, ttdMonth}, {800, ttdMonth}, {801, ttdYear}, {0, ttdHour}};
    for (const Case &c : cases) {
        loader->StartDate = Day(2014, 1, 1);
        loader->EndDate = loader->StartDate + c.days;
        // Called directly, without Plot, as density and window follow from the dates alone and
        // need no data.
        loader->LoadChartConfig();
        EXPECT_EQ(loader->StockChart().TickDensity, c.density) << c.days;
        EXPECT_DOUBLE_EQ(loader->StockChart().WindowEnd, loader->EndDate);
    }
}

TEST_F(ChartLoaderTest, APlotRequestedDuringTheDownloadReturnsAtOnce)
{
    server.SetReply(QStringLiteral("/hist"),
                    {200, Reply, "text/plain", testsupport::LocalHttpServer::Reply::Normal, 150});
    ReloadChartConfig(*loader, Page(), ctDaily);
    int updates = 0;
    loader->OnDataUpdate = [&](QObject *) { ++updates; };
    bool busyInside = false;
    // Plot waits for the reply in an event loop, so this timer fires inside the outer call. The
    // inner Plot must return without a second request, and a data update that arrives meanwhile is
    // not passed on.
    QTimer::singleShot(30, [&] {
        busyInside = loader->Busy();
        loader->Plot(nullptr, 400, 600, true);
        loader->DataUpdateHandler(nullptr, "00005", ctDaily, 0);
    });
    Plot();
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(server.RequestCount(), 1);
    // Checked before the calls below, which show that the same update does count once the loader
    // is idle.
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(loader->Busy());
    loader->DataUpdateHandler(nullptr, "00005", ctDaily, 0);
    // HSI is not part of this chart, so its update is ignored and the count stays at 1.
    loader->DataUpdateHandler(nullptr, "HSI", ctDaily, 0);
    EXPECT_EQ(updates, 1);
}

TEST_F(ChartLoaderTest, ClosingTheChartDuringTheDownloadIsSafe)
{
    testsupport::LocalHttpServer::Reply hang;
    hang.mode = testsupport::LocalHttpServer::Reply::Hang;
    server.SetReply(QStringLiteral("/hist"), hang);
    // The server does not answer and the timeout is long, so the wait is ended by the destruction
    // of the loader and not by a timeout.
    loader->SetDataUrlTimeout(60000);
    ReloadChartConfig(*loader, Page(), ctDaily);
    // Destroys the loader from within the event loop of its own Plot call. Code in Plot that runs
    // after the wait must therefore not touch members before finding out whether the object still
    // exists.
    QTimer::singleShot(50, [&] { loader.reset(); });
    // The call goes through a plain pointer because the unique_ptr is emptied while it runs. Once
    // Plot returns, raw dangles, so the check looks at loader.
    TChartLoader *raw = loader.get();
    raw->Plot(nullptr, 400, 600, true);
    EXPECT_EQ(loader, nullptr);
}

TEST_F(ChartLoaderTest, AFailedLoadStillBuildsTheChartAndReportsIt)
{
    server.SetReply(QStringLiteral("/hist"), 200, "ERROR|no data|\r\n");
    int notFound = 0;
    loader->OnDataNotFound = [&](QObject *) { ++notFound; };
    ReloadChartConfig(*loader, Page(), ctDaily);
    QImage image(600, 400, QImage::Format_RGB32);
    // A real painter here, so that painting a chart without bars is exercised too. It is declared
    // after the image because it has to be destroyed first.
    QPainter painter(&image);
    loader->Plot(&painter, 400, 600, true);
    EXPECT_EQ(notFound, 1);
    EXPECT_TRUE(loader->ConfigLoaded);
    EXPECT_EQ(loader->DataManager().LoadedCount(), 0);
    // The next plot asks again.
    server.SetReply(QStringLiteral("/hist"), 200, Reply);
    Plot();
    // The failed load left nothing behind that could count as loaded, so the second plot sends a
    // request of its own.
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_EQ(SeriesIn("MAIN").size(), 4); // price and three moving averages
}

TEST_F(ChartLoaderTest, SessionsComeFromTheProductOrTheCheckedBoxesOfThePage)
{
    TChartSettingValues page = Page();
    // The first box is off, so the second and third sessions move up into slots 0 and 1 and slot 2
    // stays disabled.
    page.ckbSession = {false, true, true};
    page.dtpOpen = {0.1, 0.2, 0.875};   // the third runs across midnight
    // Times are fractions of a day: 0.875 is 21:00 and 0.0625 is 01:30, so the third session
    // closes at a smaller value than it opens.
    page.dtpClose = {0.15, 0.3, 0.0625};
    ReloadChartConfig(*loader, page, ct5Min);
    EXPECT_TRUE(loader->GetTradingSession(0).Enabled);
    EXPECT_DOUBLE_EQ(loader->GetTradingSession(0).OpenTime, 0.2);
    EXPECT_DOUBLE_EQ(loader->GetTradingSession(1).OpenTime, 0.875);
    EXPECT_FALSE(loader->GetTradingSession(2).Enabled);
    // Two sessions show as three ranges, as the one across midnight needs an evening and a morning
    // piece.
    EXPECT_EQ(loader->StockChart().DisplayTimeRanges().size(), 3u);
    EXPECT_TRUE(loader->StockChart().HasOvernightRange());

    bool asked = false;
    // A callback that returns true supplies the sessions in place of the page. It fills slot 0
    // alone, and slot 1, still set from the first call, has to be off afterwards.
    ReloadChartConfig(*loader, page, ct5Min, [&] {
        asked = true;
        loader->SetTradingSession(0, {true, 0.7, 0.9});
        return true;
    });
    EXPECT_TRUE(asked);
    EXPECT_DOUBLE_EQ(loader->GetTradingSession(0).OpenTime, 0.7);
    EXPECT_FALSE(loader->GetTradingSession(1).Enabled);
    EXPECT_TRUE(loader->StockChart().DisplayTimeRanges().empty());
}

TEST_F(ChartLoaderTest, TheDenominatorReachesEveryPanelAndOutOfRangePanelsAreIgnored)
{
    loader->SetDenominator(32);
    for (int i = 0; i < loader->StockChart().GetPanelCount(); ++i)
        EXPECT_EQ(loader->StockChart().GetPanel(i)->Denominator, 32);
    EXPECT_EQ(loader->DataManager().Denominator, 32);
    TFunctionPanelConfig c;
    // Differs from the ftNone that is read back below, so a stored value would be noticed.
    c.PanelType = ftMACD;
    loader->SetFunctionPanelConfig(3, c);
    loader->SetFunctionPanelConfig(-1, c);
    // Reading a panel number out of range gives an empty configuration and not an error.
    EXPECT_EQ(loader->GetFunctionPanelConfig(3).PanelType, ftNone);
    EXPECT_EQ(loader->StockChart().GetPanelCount(), 4);
    EXPECT_EQ(loader->StockChart().GetPanel(0)->Name, QStringLiteral("MAIN"));
    // The chart counts MAIN as panel 0, so function panel n is chart panel n + 1.
    EXPECT_EQ(loader->StockChart().GetPanel(3)->Name, QStringLiteral("FUNC2"));
}

TEST_F(ChartLoaderTest, AProxyPortCountsOnlyAfterAHostAndAPasswordOnlyAfterAUser)
{
    // Values set too early are dropped, so callers must set the host before the port and the user
    // before the password.
    loader->SetProxyPort("8080");
    loader->SetProxyPwd("secret");
    EXPECT_TRUE(loader->ProxyPort().isEmpty());
    EXPECT_TRUE(loader->ProxyPassword().isEmpty());
    loader->SetProxy("127.0.0.1");
    // Given again, because the port from before the host was not kept for later.
    loader->SetProxyPort("8080");
    loader->SetProxyUser("u");
    loader->SetProxyPwd("secret");
    EXPECT_EQ(loader->Proxy(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(loader->ProxyPort(), QStringLiteral("8080"));
    EXPECT_EQ(loader->ProxyPassword(), QStringLiteral("secret"));
}
