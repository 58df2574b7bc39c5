// The multi-panel canvas: panel layout, scales and their ticks, the time
// grid, the legend strip and the canvas's pixel rules.
#include "ChartTestSupport.h"
#include "platform/Colors.h"
#include "tolvPlotvane/TMultiChart.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using charttest::AnyPixelOf;
using charttest::AnyPixelOtherThan;
using charttest::FixedSeries;
using charttest::PixelAt;
using platform::clBlack;
using platform::clGray;
using platform::clSilver;
using platform::clWhite;

namespace {

// 600 x 334: the plot rectangle runs from row 24 to row 304.
std::unique_ptr<TMultiChart> MakeChart()
{
    auto chart = std::make_unique<TMultiChart>();
    chart->SetSize(600, 334);
    return chart;
}

TEST(TMultiChart, MainAndIndicatorPanelShareOneBorderRow)
{
    auto chart = MakeChart();
    TMultiChartPanel *main = chart->AddPanel(QStringLiteral("MAIN"), 100, true);
    TMultiChartPanel *func = chart->AddPanel(QStringLiteral("FUNC"), 40, true);
    EXPECT_EQ(main->Index, 0);
    EXPECT_EQ(func->Index, 1);
    ASSERT_TRUE(chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("P", 10, 5)));
    ASSERT_TRUE(chart->AddSeries(QStringLiteral("FUNC"), std::make_unique<FixedSeries>("F", 1, 0)));
    EXPECT_FALSE(chart->AddSeries(QStringLiteral("NONE"), std::make_unique<FixedSeries>("X", 1, 0)));
    EXPECT_EQ(chart->GetSeriesCount(), 2);
    chart->Plot();

    EXPECT_EQ(chart->PlotLeft, 20);
    EXPECT_EQ(chart->PlotRight, 520);
    EXPECT_EQ(chart->PlotTop, 24);
    EXPECT_EQ(chart->PlotBottom, 304);
    EXPECT_EQ(main->Top, 24);
    EXPECT_EQ(main->ValueTop, 42);
    EXPECT_EQ(main->Bottom, 223);
    EXPECT_EQ(func->Top, 222);
    EXPECT_EQ(func->ValueTop, 240);
    EXPECT_EQ(func->Bottom, 304);
    EXPECT_FALSE(main->IsBottomPanel);
    EXPECT_TRUE(func->IsBottomPanel);
    EXPECT_EQ(main->Left, 20);
    EXPECT_EQ(main->ValueRight, 520);

    // One border row between the panels; the value area below the legend strip.
    EXPECT_EQ(PixelAt(*chart, 300, 222), clSilver);
    EXPECT_EQ(PixelAt(*chart, 300, 221), clBlack);
    EXPECT_EQ(PixelAt(*chart, 300, 223), clBlack);
    EXPECT_EQ(PixelAt(*chart, 300, main->ValueTop), clSilver);

    EXPECT_EQ(chart->GetPanel(1), func);
    EXPECT_EQ(chart->GetPanel(2), nullptr);
    EXPECT_EQ(chart->GetPanel(-1), nullptr);
    EXPECT_EQ(chart->GetPanelAt(100, 100), main);
    EXPECT_EQ(chart->GetPanelAt(100, 260), func);
    EXPECT_EQ(chart->GetPanelAt(100, 30), nullptr); // the legend strip
    EXPECT_EQ(chart->GetPanelAt(20, 100), nullptr); // the border itself
}

TEST(TMultiChart, PanelWithoutSeriesIsHiddenAndTimeLabelsMoveUp)
{
    auto chart = MakeChart();
    TMultiChartPanel *main = chart->AddPanel(QStringLiteral("MAIN"), 100, true);
    TMultiChartPanel *empty = chart->AddPanel(QStringLiteral("EMPTY"), 40, true);
    TMultiChartPanel *func = chart->AddPanel(QStringLiteral("FUNC"), 40, true);
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("P", 10, 5));
    chart->AddSeries(QStringLiteral("FUNC"), std::make_unique<FixedSeries>("F", 1, 0));
    chart->Plot();
    EXPECT_FALSE(empty->Visible);
    EXPECT_EQ(main->Bottom, 223);
    EXPECT_EQ(func->Top, 222);
    EXPECT_EQ(func->Bottom, 304);
    EXPECT_TRUE(func->IsBottomPanel);

    // Only MAIN has series: it takes the whole plot and prints the captions.
    auto single = MakeChart();
    TMultiChartPanel *only = single->AddPanel(QStringLiteral("MAIN"), 100, true);
    single->AddPanel(QStringLiteral("FUNC"), 40, true);
    single->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("P", 10, 5));
    single->AddVerticalTick(2.5, QStringLiteral("Jan"), QStringLiteral("2026"));
    single->Plot();
    EXPECT_EQ(only->Top, 24);
    EXPECT_EQ(only->Bottom, 304);
    EXPECT_TRUE(only->IsBottomPanel);
    const int x = only->GetXByValue(nullptr, 2.5);
    const QFontMetrics fm(single->Font);
    const int w = fm.horizontalAdvance(QStringLiteral("Jan"));
    EXPECT_TRUE(AnyPixelOtherThan(*single, x - w / 2, 306, x + w / 2 + 1, 306 + fm.height(), clBlack));
    EXPECT_TRUE(AnyPixelOtherThan(*single, x - w / 2, 306 + fm.height(), x + w / 2 + 1, 306 + 2 * fm.height(),
                                  clBlack));
}

TEST(TMultiChart, RightHandSeriesWidensTheLeftMarginWithoutChangingRanges)
{
    auto chart = MakeChart();
    TMultiChartPanel *main = chart->AddPanel(QStringLiteral("MAIN"), 100, true);
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("P", 10, 5, 0, 5));
    chart->Plot();
    EXPECT_EQ(chart->PlotLeft, 20);

    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("R", 1000, -1000, -9, 99, smRightMinor));
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("L", 1000, -1000, -9, 99, smLeftMinor));
    chart->Plot();
    EXPECT_EQ(chart->PlotRight, 520);
    EXPECT_EQ(chart->PlotLeft, 600 - 520);
    EXPECT_EQ(main->Left, 80);
    EXPECT_TRUE(main->HasPrimaryScale);
    EXPECT_FALSE(main->HasSecondaryScale);
    EXPECT_EQ(main->Primary.TopValue, 10);
    EXPECT_EQ(main->Primary.BottomValue, 5);
    EXPECT_EQ(main->Primary.LeftValue, 0);
    EXPECT_EQ(main->Primary.RightValue, 5);
    EXPECT_EQ(main->PrimarySeries, chart->GetSeries(0));
}

TEST(TMultiChart, ScalesWidenOverTheirSeriesAndMapBothWays)
{
    auto chart = MakeChart();
    TMultiChartPanel *main = chart->AddPanel(QStringLiteral("MAIN"), 100, true);
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("A", 10, 5, 0, 5));
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("B", 12, 6, 1, 8, smLeftMajor));
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("C", 3, 1, 0, 4, smRightMajor));
    chart->Plot();
    EXPECT_EQ(main->Primary.TopValue, 12);
    EXPECT_EQ(main->Primary.BottomValue, 5);
    EXPECT_EQ(main->Primary.RightValue, 8);
    EXPECT_EQ(main->Secondary.TopValue, 3);
    EXPECT_EQ(main->SecondarySeries, chart->GetSeries(2));
    TMultiChartSeries *right = chart->GetSeries(2);

    // The value area's inner edges hold the range's ends.
    EXPECT_EQ(main->GetXByValue(nullptr, 0), main->ValueLeft + 1);
    EXPECT_EQ(main->GetXByValue(nullptr, 8), main->ValueRight - 1);
    EXPECT_EQ(main->GetYByValue(nullptr, 5), main->ValueBottom - 1);
    EXPECT_EQ(main->GetYByValue(nullptr, 12), main->ValueTop + 1);
    EXPECT_EQ(main->GetYByValue(right, 3), main->ValueTop + 1);
    EXPECT_EQ(right->YByValue(1), main->ValueBottom - 1);
    EXPECT_NEAR(main->GetValueByX(nullptr, main->GetXByValue(nullptr, 4)), 4, 0.05);
    EXPECT_NEAR(main->GetValueByY(right, main->GetYByValue(right, 2)), 2, 0.05);

    // A zero-width range maps with half a pixel per unit.
    auto flat = MakeChart();
    TMultiChartPanel *p = flat->AddPanel(QStringLiteral("MAIN"), 100, true);
    flat->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("F", 7, 7, 3, 3));
    flat->Plot();
    EXPECT_EQ(p->GetXByValue(nullptr, 7), ChartRound(4 * 0.5) + p->ValueLeft + 1);
    EXPECT_EQ(p->GetYByValue(nullptr, 9), ChartRound(2 * 0.5) + p->ValueBottom - 1);

    // Removing the panels leaves the series mapping nothing.
    chart->ClearPanels();
    EXPECT_EQ(chart->GetPanelCount(), 0);
    EXPECT_EQ(right->YByValue(1), 0);
}

TEST(TMultiChart, ValueTickSteps)
{
    struct Case {
        double top, bottom, step;
        std::vector<double> ticks;
    } cases[] = {
        {105.3, 98.7, 2, {100, 102, 104}},
        {11, 10, 0.25, {10.25, 10.5, 10.75}},
        {1000000, 0, 250000, {250000, 500000, 750000}},
        {0, 0, 0.5, {}},
        {50, 50, 2.5, {}},
        {1, 0, 0.25, {0.25, 0.5, 0.75}},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(ValueTickStep(c.top, c.bottom), c.step) << c.top << " " << c.bottom;
        EXPECT_EQ(ValueTicks(c.top, c.bottom), c.ticks) << c.top << " " << c.bottom;
    }
    EXPECT_EQ(ValueTicks(0, 0).size(), 0u);
    EXPECT_EQ(ValueTicks(0.9, -0.9), (std::vector<double>{-0.5, 0, 0.5}));
}

TEST(TMultiChart, FormatLargeValue)
{
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {100, "100"},
        {99999, "99999"},
        {123456, "123K"},
        {250000, "250K"},
        {1500000, "1.5M"},
        {2000000, "2M"},
        {1234567, "1.2M"},
        {12345678, "12M"},
        {2500000000.0, "2.5B"},
        {3000000000.0, "3B"},
        {45000000000.0, "45B"},
        {-150000, "-150K"},
        {1e13, "10000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatLargeValue(c.value), QLatin1String(c.text)) << c.value;
}

TEST(TMultiChart, ValueAxisTicksGridAndLabels)
{
    auto chart = MakeChart();
    chart->TickLineColor = clGray;
    TMultiChartPanel *main = chart->AddPanel(QStringLiteral("MAIN"), 100, true);
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("V", 1000000, 0));
    chart->Plot();
    const QFontMetrics fm(chart->Font);
    for (double v : {250000.0, 500000.0, 750000.0}) {
        const int y = main->GetYByValue(nullptr, v);
        EXPECT_EQ(PixelAt(*chart, main->Left + 1, y), clGray) << v;       // dotted grid, first dot
        EXPECT_EQ(PixelAt(*chart, main->Right, y), clSilver) << v;        // tick mark
        EXPECT_EQ(PixelAt(*chart, main->Right + 4, y), clSilver) << v;
        EXPECT_EQ(PixelAt(*chart, main->Right + 5, y), clBlack) << v;     // its end left out
        const int w = fm.horizontalAdvance(FormatLargeValue(v));
        EXPECT_TRUE(AnyPixelOf(*chart, main->Right + 6, y - 6, main->Right + 6 + w, y - 6 + fm.height(), clWhite))
            << v;
    }
    // No tick at the range's ends.
    EXPECT_NE(PixelAt(*chart, main->Right + 1, main->GetYByValue(nullptr, 0)), clSilver);

    // Series-supplied ticks on the secondary scale: marks left of the panel.
    class Ticked : public FixedSeries
    {
    public:
        using FixedSeries::FixedSeries;
        bool GetIsTickOverride() override { return true; }
        int GetTickCount() override { return 2; }
        double GetTicks(int i) override { return i == 0 ? 30 : 70; }
    };
    chart->AddSeries(QStringLiteral("MAIN"), std::make_unique<Ticked>("T", 100, 0, 0, 5, smRightMajor));
    chart->Plot();
    EXPECT_EQ(main->SecondaryTickSeries, chart->GetSeries(1));
    for (double v : {30.0, 70.0}) {
        const int y = main->GetYByValue(chart->GetSeries(1), v);
        EXPECT_EQ(PixelAt(*chart, main->Left - 5, y), clSilver);
        EXPECT_EQ(PixelAt(*chart, main->Left - 2, y), clSilver);
        EXPECT_EQ(PixelAt(*chart, main->Left - 1, y), clBlack);
        const int w = fm.horizontalAdvance(v == 30 ? QStringLiteral("30") : QStringLiteral("70"));
        EXPECT_TRUE(AnyPixelOf(*chart, main->Left - 7 - w, y - 6, main->Left - 7, y - 6 + fm.height(), clWhite));
    }
}

TEST(TMultiChart, VerticalTicksStayOrderedAndCaptionsDoNotCollide)
{
    TMultiChart chart;
    TMultiChartPanel *p = chart.AddPanel(QStringLiteral("MAIN"), 100, true);
    chart.AddVerticalTick(5, QStringLiteral("first"), {});
    chart.AddVerticalTick(3, QStringLiteral("three"), {});
    chart.AddVerticalTick(5, QStringLiteral("second"), {});
    ASSERT_EQ(p->VerticalTickCount(), 3);
    EXPECT_EQ(p->VerticalTicks()[0].Caption, QStringLiteral("three"));
    EXPECT_EQ(p->VerticalTicks()[1].Caption, QStringLiteral("first"));
    EXPECT_EQ(p->VerticalTicks()[2].Caption, QStringLiteral("second"));
    p->Clear();
    EXPECT_EQ(p->VerticalTickCount(), 0);

    // Two captions closer than their half widths: the second is left out.
    auto a = MakeChart();
    TMultiChartPanel *pa = a->AddPanel(QStringLiteral("MAIN"), 100, true);
    a->AddSeries(QStringLiteral("MAIN"), std::make_unique<FixedSeries>("P", 10, 5, 0, 100));
    a->TickLineColor = clGray;
    a->AddVerticalTick(50, QStringLiteral("WWWW"), QStringLiteral("S"));
    a->AddVerticalTick(51, QStringLiteral("MMMM"), QStringLiteral("S"));
    a->Plot();
    const QFontMetrics fm(a->Font);
    const int x2 = pa->GetXByValue(nullptr, 51);
    const int w = fm.horizontalAdvance(QStringLiteral("MMMM"));
    // The first caption ends at x1 + w/2; right of it nothing of the second.
    const int x1 = pa->GetXByValue(nullptr, 50);
    EXPECT_FALSE(AnyPixelOtherThan(*a, x1 + fm.horizontalAdvance(QStringLiteral("WWWW")) / 2 + 3, pa->Bottom + 2,
                                   x2 + w, pa->Bottom + 2 + fm.height(), clBlack));
    // The repeated sub-caption is printed once, centred on the first tick.
    const int sw = fm.horizontalAdvance(QStringLiteral("S"));
    EXPECT_FALSE(AnyPixelOtherThan(*a, x1 + sw, pa->Bottom + 2 + fm.height(), x2 + sw + 2,
                                   pa->Bottom + 2 + 2 * fm.height(), clBlack));
    // The grid line of each tick inside the value area.
    EXPECT_EQ(PixelAt(*a, x1, pa->ValueTop + 1), clGray);
}

TEST(TMultiChart, LegendWrapsToASecondLine)
{
    auto chart = MakeChart();
    TMultiChartPanel *main = chart->AddPanel(QStringLiteral("MAIN"), 100, true);
    const QStringList names = {QStringLiteral("A legend entry with quite a long name"),
                               QStringLiteral("Another legend entry, also long"),
                               QStringLiteral("A third one that no longer fits")};
    const platform::TColor colours[] = {platform::clRed, platform::clLime, platform::clYellow};
    for (int i = 0; i < names.size(); ++i) {
        auto s = std::make_unique<FixedSeries>(names[i], 10, 5);
        s->Color = colours[i];
        chart->AddSeries(QStringLiteral("MAIN"), std::move(s));
    }
    chart->Plot();
    // Where each entry should start, from measured widths.
    const QFontMetrics fm(chart->Font);
    int x = main->Left, y = main->Top, lines = 1;
    std::vector<QPoint> starts;
    for (const QString &n : names) {
        const int w = fm.horizontalAdvance(n) + 32;
        if (x + w > main->Right) {
            x = main->Left;
            y += 18;
            ++lines;
        }
        starts.push_back(QPoint(x, y));
        x += w;
    }
    ASSERT_EQ(lines, 2) << "the names must need exactly two lines at this width";
    EXPECT_EQ(main->ValueTop, main->Top + 36);
    EXPECT_EQ(main->LegendX, x);
    EXPECT_EQ(main->LegendY, main->Top + 18);
    // The frame is redrawn around both lines.
    EXPECT_EQ(PixelAt(*chart, 300, main->ValueTop - 1), clSilver);
    for (int i = 0; i < names.size(); ++i) {
        const QPoint s = starts[size_t(i)];
        EXPECT_EQ(PixelAt(*chart, s.x() + 10, s.y() + 3), clWhite) << i;       // swatch frame
        EXPECT_EQ(PixelAt(*chart, s.x() + 15, s.y() + 8), colours[i]) << i;    // swatch
        EXPECT_TRUE(AnyPixelOf(*chart, s.x() + 27, s.y() + 3, s.x() + 27 + fm.horizontalAdvance(names[i]),
                               s.y() + 3 + fm.height(), clWhite))
            << i;
    }
}

TEST(TChartCanvas, PixelRules)
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::black);
    TChartCanvas c(&img);
    c.Pen = {clWhite, psSolid};
    c.Line(2, 2, 10, 2);
    EXPECT_EQ(c.Pixel(2, 2), clWhite);
    EXPECT_EQ(c.Pixel(9, 2), clWhite);
    EXPECT_EQ(c.Pixel(10, 2), clBlack); // the end pixel is left out
    c.Line(5, 5, 5, 5);
    EXPECT_EQ(c.Pixel(5, 5), clBlack);

    c.Pen = {platform::clRed, psSolid};
    c.Brush = {platform::clLime, bsSolid};
    c.Rectangle(10, 10, 20, 16);
    EXPECT_EQ(c.Pixel(10, 10), platform::clRed);
    EXPECT_EQ(c.Pixel(19, 15), platform::clRed);
    EXPECT_EQ(c.Pixel(20, 15), clBlack);
    EXPECT_EQ(c.Pixel(19, 16), clBlack);
    EXPECT_EQ(c.Pixel(15, 12), platform::clLime);
    c.Brush = {platform::clYellow, bsSolid};
    c.FrameRect(22, 22, 26, 26);
    EXPECT_EQ(c.Pixel(22, 22), platform::clYellow);
    EXPECT_EQ(c.Pixel(24, 24), clBlack);
    EXPECT_EQ(c.Pixel(26, 22), clBlack);

    c.Pen = {clWhite, psDot};
    c.Line(0, 30, 12, 30);
    const platform::TColor expected[] = {clWhite, clWhite, clWhite, clBlack, clBlack, clBlack, clWhite};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c.Pixel(i, 30), expected[i]) << i;

    EXPECT_EQ(ChartRound(2.5), 2);
    EXPECT_EQ(ChartRound(3.5), 4);
    EXPECT_EQ(ChartRound(-2.5), -2);
    EXPECT_EQ(ChartRound(1e300), 100000000);

    // "Arial" is drawn with a face of the same metrics.
    const QFont f = TChartCanvas::MakeFont(QStringLiteral("Arial"), 8);
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
}

} // namespace
