// The chart control driven by the mouse over a chart filled from fixture
// stores: drawing, copying and erasing objects, drag and wheel zoom with the
// right-click undo, the tick-window wheel, the live-redraw throttle, the
// cross-hair and its value box, the messages, and the object records kept
// per symbol and per indicator panel.
#include "platform/DateTimeFormat.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/TChartControl.h"
#include "tolvPlotvane/TStockChart.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/indicators/TMomentumFunction.h"
#include "tolvPlotvane/indicators/TRelativeStrengthFunction.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using platform::TColor;

namespace {

// The tests send mouse and wheel events to a TChartControl whose loader is a FixtureLoader with
// generated bars, so no download takes place. The control asks the loader for a plot, the loader
// rebuilds the chart's series and paints them, and the control shows the result. Two images tell
// the outcomes apart: the buffer holds the plotted chart with its placed objects, the screen adds
// passing things such as a line being dragged, the cross-hair or a message. Changes to the
// loader's fields take effect at the next Plot that reloads. Tests that depend on time replace the
// package's clock.
double T(int y, int mo, int d)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, mo, d), QTime(0, 0)));
}

const QString SymA = QStringLiteral("00005");
const QString SymB = QStringLiteral("00011");
constexpr TColor LineColor = 0xFFFF00; // aqua
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Navy = 0x800000;

// One daily bar per weekday from first to last.
void AddDailyBars(TStockChart &chart, const QString &symbol, double first, double last, double base)
{
    double close = base;
    int i = 0;
    for (double d = first; d <= last; d += 1) {
        // Saturday is 6 and Sunday 7. The counter i is not advanced for them, so the price pattern
        // runs on from Friday to Monday without a gap.
        if (platform::DoubleToDateTime(d).date().dayOfWeek() >= 6)
            continue;
        const double open = close;
        // A repeatable walk: the steps for i = 0, 1, 2 are -1.5, +0.6 and -0.6. As 7 and 11 share
        // no factor, eleven bars use each step from -1.5 to +1.5 once and the close comes back to
        // the base, so prices stay in a narrow band.
        close = open + ((i * 7) % 11 - 5) * 0.3;
        // High and low lie 0.5 beyond the open and close, so no bar is flat, even where the step
        // is zero.
        chart.AddData(symbol, d, std::max(open, close) + 0.5, std::min(open, close) - 0.5, open, close,
                      1000 + (i * 37) % 900, -1);
        ++i;
    }
}

// A loader over fixture stores of two symbols: it rebuilds the price series
// and the indicator panels on each reload as the real one does, and counts
// its plots.
class FixtureLoader : public TChartLoaderInterface
{
public:
    FixtureLoader()
    {
        // MAIN becomes panel 0 and FUNC0 to FUNC2 become panels 1 to 3. A test that fills
        // panels[1] therefore finds its indicator in chart panel 2.
        chart.AddPanel(QStringLiteral("MAIN"), 100, true);
        for (int i = 0; i < 3; ++i)
            chart.AddPanel(QStringLiteral("FUNC%1").arg(i), 40, true);
        // 5 January 2026 is a Monday and 31 March a Tuesday: twelve full weeks and two days give
        // 62 bars for each symbol.
        AddDailyBars(chart, SymA, T(2026, 1, 5), T(2026, 3, 31), 100);
        AddDailyBars(chart, SymB, T(2026, 1, 5), T(2026, 3, 31), 50);
        chart.GetStockData(SymA)->SetTickWindow(200);
    }

    TStockChart chart;
    QString symbol = SymA;
    // The window in force. The control moves it through the setters when it zooms, while tests
    // write it directly and then call Plot.
    double start = T(2026, 1, 5);
    double end = T(2026, 3, 31);
    bool tickChart = false;
    int denominator = -1;
    std::array<TFuncPanelType, 3> panels{ftNone, ftNone, ftNone};
    // Makes a reloading plot report missing data, although the stores still hold their bars.
    bool notFoundOnPlot = false;
    // Counts plots with reload set; tests compare it before and after an action to see whether the
    // control asked for new series.
    int reloads = 0;
    QString dataUrl;
    // The callbacks the control hands over. Tests call them directly to play the part of a loader
    // that starts, finishes or receives live data.
    TChartLoaderEvents events;

    TStockChart &StockChart() override { return chart; }
    QString Symbol() const override { return symbol; }
    double StartDate() const override { return start; }
    void SetStartDate(double value) override { start = value; }
    double EndDate() const override { return end; }
    void SetEndDate(double value) override { end = value; }
    bool IsTickChart() const override { return tickChart; }
    TColor BackgroundColor() const override { return platform::clBlack; }
    TColor DrawLineColor() const override { return LineColor; }
    int Denominator() const override { return denominator; }
    // The index is not checked: i must be 0 to 2, and it counts indicator panels, not chart
    // panels.
    TFuncPanelType FunctionPanelType(int i) const override { return panels[size_t(i)]; }
    void SetDataURL(const QString &url) override { dataUrl = url; }
    void SetEvents(TChartLoaderEvents e) override { events = std::move(e); }

    // With reload the series are built again from the fields above; without it the existing series
    // are only laid out and painted again. The chart is drawn even when missing data was reported,
    // so the control's message has a picture beneath it.
    void Plot(QImage &target, int height, int width, bool reload) override
    {
        if (reload) {
            ++reloads;
            rebuild();
            if (notFoundOnPlot && events.OnDataNotFound)
                events.OnDataNotFound();
        }
        // The parameters arrive as height, width, but SetSize takes width first.
        chart.SetSize(width, height);
        chart.Plot();
        QPainter painter(&target);
        painter.drawImage(0, 0, chart.Image());
    }

private:
    // Throws away labels and series and builds them from the current fields. The bars stay in
    // their stores and the panels keep their objects, so panel pointers held by a test remain
    // usable across plots.
    void rebuild()
    {
        chart.ClearLabels();
        chart.ClearSeries();
        chart.WindowStart = start;
        chart.WindowEnd = end;
        // The full window of 85 days gets monthly ticks; the empty May window used below, 25 days
        // long, falls through to ttdHour.
        chart.TickDensity = end - start > 800 ? ttdYear : end - start > 30 ? ttdMonth : ttdHour;
        chart.TickLineColor = platform::clGray;
        chart.LeftTitle = QStringLiteral("#") + symbol;
        // The price series is added before the indicators, which are computed from the same
        // symbol's data.
        if (tickChart)
            chart.AddTickByTickSeries(symbol, symbol, QStringLiteral("MAIN"), platform::clWhite, smSuperior);
        else
            chart.AddHLCSeries(symbol, symbol, QStringLiteral("MAIN"), smCandle,
                               {platform::clWhite, platform::clRed, platform::clLime}, false, false, smSuperior);
        for (int i = 0; i < 3; ++i) {
            const QString panel = QStringLiteral("FUNC%1").arg(i);
            // A slot set to ftNone, or to a type without a branch here, adds no series to its
            // panel.
            if (panels[size_t(i)] == ftRelativeStrengthIndex)
                chart.AddFunctionSeries(QStringLiteral("RSI"), symbol, panel,
                                        &CreateStockFunction<TRelativeStrengthFunction>, QStringLiteral("14"),
                                        {platform::clYellow}, smLeftMajor);
            else if (panels[size_t(i)] == ftMomentum)
                chart.AddFunctionSeries(QStringLiteral("MTM"), symbol, panel, &CreateStockFunction<TMomentumFunction>,
                                        QStringLiteral("10"), {platform::clLime}, smLeftMajor);
        }
    }
};

// A control already shown and plotted once, so a test can start with mouse events at once. The
// control owns the loader; the raw pointer beside it stays good for the life of this struct.
struct Chart {
    Chart()
    {
        auto owned = std::make_unique<FixtureLoader>();
        // Taken before the move, since owned is empty afterwards.
        loader = owned.get();
        control = std::make_unique<TChartControl>(std::move(owned));
        // The size is set before the first plot because value areas, and with them the points from
        // At, follow from it.
        control->resize(900, 600);
        control->show();
        control->Plot();
    }
    FixtureLoader *loader = nullptr;
    std::unique_ptr<TChartControl> control;

    TMultiChartPanel *Panel(int i) const { return loader->chart.GetPanel(i); }
    // A point of a panel's value area at fractions of its width and height.
    QPoint At(int panel, double fx, double fy) const
    {
        const TMultiChartPanel *p = Panel(panel);
        return {p->ValueLeft + int(fx * (p->ValueRight - p->ValueLeft)),
                p->ValueTop + int(fy * (p->ValueBottom - p->ValueTop))};
    }
};

// Works on a local QImage because TChartCanvas needs a pointer to one it may write to. Reading
// through the canvas gives a TColor, which can be compared with the constants above without
// swapping red and blue.
TColor ScreenPixel(const TChartControl &control, QPoint p)
{
    QImage copy = control.Screen();
    return TChartCanvas(&copy).Pixel(p.x(), p.y());
}

TColor BufferPixel(const TChartControl &control, QPoint p)
{
    QImage copy = control.Buffer();
    return TChartCanvas(&copy).Pixel(p.x(), p.y());
}

void Press(QWidget *w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(w, button, {}, p);
}

void Release(QWidget *w, QPoint p, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(w, button, {}, p);
}

// Built by hand so that the held buttons can be stated: a drag needs the left button in the button
// state, a hover needs none. The event's own button is NoButton, as Qt expects of a move. It is
// delivered before the function returns.
void Move(QWidget *w, QPoint p, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, buttons, {});
    QApplication::sendEvent(w, &event);
}

// Goes through the halfway point, so the control has to remove one preview and draw the next
// before the release.
void Drag(QWidget *w, QPoint from, QPoint to)
{
    Press(w, from);
    Move(w, (from + to) / 2, Qt::LeftButton);
    Move(w, to, Qt::LeftButton);
    Release(w, to);
}

// The amount goes into the angle delta, 120 for one notch; positive turns the wheel away from the
// user, which the tests call up.
void Wheel(QWidget *w, QPoint p, int delta)
{
    QWheelEvent event(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Compares the four edges one by one. One pixel of slack allows for the rounding when a point is
// turned into a time and a price and back again.
bool Near(const TChartRect &a, const TChartRect &b, int tolerance = 1)
{
    return std::abs(a.Left - b.Left) <= tolerance && std::abs(a.Top - b.Top) <= tolerance &&
           std::abs(a.Right - b.Right) <= tolerance && std::abs(a.Bottom - b.Bottom) <= tolerance;
}

// Sets the package's clock for one test.
struct ClockGuard {
    QDateTime now = QDateTime(QDate(2026, 3, 31), QTime(12, 0));
    ClockGuard() { SetPlotvaneClock([this] { return now; }); }
    ~ClockGuard() { SetPlotvaneClock({}); }
    void Advance(int ms) { now = now.addMSecs(ms); }
};

} // namespace

TEST(TChartControl, CreationSetsTheDefaults)
{
    Chart c;
    EXPECT_EQ(c.control->InteractionMode(), imNone);
    EXPECT_TRUE(c.control->ExtendedLength);
    EXPECT_EQ(c.control->RealTimeDrawInterval, 0);
    EXPECT_EQ(c.loader->dataUrl, TChartControl::DefaultDataURL());
    // The saved window is taken over from the loader by the plot in Chart's constructor, not set
    // by the test. Undoing a zoom goes back to it.
    EXPECT_EQ(c.control->SavedStartDate(), T(2026, 1, 5));
    EXPECT_EQ(c.control->SavedEndDate(), T(2026, 3, 31));
    // The screen shows the plotted chart.
    EXPECT_EQ(c.control->Screen(), c.control->Buffer());
}

TEST(TChartControl, EachModeShowsItsCursor)
{
    Chart c;
    // Covers modes with a stock Qt shape and those with a picture. Qt reports BitmapCursor for a
    // cursor made from a pixmap, so the shape alone cannot tell the last four apart.
    const struct {
        TInteractionMode mode;
        Qt::CursorShape shape;
    } cases[] = {{imNone, Qt::ArrowCursor},         {imCross, Qt::ArrowCursor},
                 {imLineCopying, Qt::ArrowCursor},  {imLineDrawing, Qt::CrossCursor},
                 {imZoom, Qt::DragMoveCursor},      {imFibonacci, Qt::BitmapCursor},
                 {imGannAngles, Qt::BitmapCursor},  {imLineErasing, Qt::BitmapCursor},
                 {imFibTimeZone, Qt::BitmapCursor}};
    for (const auto &tc : cases) {
        c.control->SetInteractionMode(tc.mode);
        EXPECT_EQ(c.control->cursor().shape(), tc.shape) << tc.mode;
    }
    // The four tool cursors are the package's own, and differ.
    const QImage eraser = TChartControl::CursorFor(imLineErasing).pixmap().toImage();
    // The pictures are compared in two pairs: eraser with Fibonacci, then Gann with time zones.
    EXPECT_FALSE(eraser.isNull());
    EXPECT_NE(eraser, TChartControl::CursorFor(imFibonacci).pixmap().toImage());
    EXPECT_NE(TChartControl::CursorFor(imGannAngles).pixmap().toImage(),
              TChartControl::CursorFor(imFibTimeZone).pixmap().toImage());
}

TEST(TChartControl, DrawingALineGivesOneLineRecordThatFollowsThePrices)
{
    Chart c;
    // Without the extension the line ends where the mouse was pressed and released, so its
    // rectangle can be compared with those two points.
    c.control->ExtendedLength = false;
    c.control->SetInteractionMode(imLineDrawing);
    const QPoint p1 = c.At(0, 0.3, 0.3), p2 = c.At(0, 0.6, 0.7);
    Press(c.control.get(), p1);
    Move(c.control.get(), p2, Qt::LeftButton);
    // While placing, the line and the cross mark at the press show on the
    // screen only.
    EXPECT_EQ(ScreenPixel(*c.control, p1 + QPoint(4, 0)), LineColor);
    EXPECT_NE(BufferPixel(*c.control, p1 + QPoint(4, 0)), LineColor);
    // The object enters the list at the release, not at the press.
    EXPECT_TRUE(c.control->Objects().empty());
    Release(c.control.get(), p2);

    ASSERT_EQ(c.control->Objects().size(), 1u);
    const QString data = c.control->GetUserLineData(SymA);
    // The colour is written in decimal: 16776960 is 0xFFFF00, the loader's drawing colour.
    EXPECT_TRUE(data.startsWith(QStringLiteral("LINE#201#00005#202#1#211#16776960#"))) << data.toStdString();
    // Records are joined by commas, so no comma means exactly one record.
    EXPECT_FALSE(data.contains(QLatin1Char(',')));
    EXPECT_TRUE(data.endsWith(QStringLiteral("#221#0#")));
    EXPECT_EQ(c.control->GetUserLineData(SymB), QString());

    // Replotted, it is drawn again where it was placed, in the buffer.
    c.control->Plot();
    ASSERT_EQ(c.control->VisibleObjects().size(), 1u);
    const TDrawingObject *line = c.control->VisibleObjects()[0];
    // After the plot the rectangle has been worked out afresh from the stored times and values, so
    // this checks the way there and back between pixels and prices.
    EXPECT_TRUE(Near(line->DrawnRect, {p1.x(), p1.y(), p2.x(), p2.y()})) << line->DrawnRect.Left << ","
                                                                          << line->DrawnRect.Top;
    const QPoint mid = (p1 + p2) / 2;
    bool drawn = false;
    // Looks at five rows around the midpoint, as rounding may put the line a pixel or two off the
    // computed centre.
    for (int dy = -2; dy <= 2; ++dy)
        drawn = drawn || BufferPixel(*c.control, mid + QPoint(0, dy)) == LineColor;
    EXPECT_TRUE(drawn);

    // A press outside every panel creates nothing.
    Drag(c.control.get(), QPoint(2, 2), QPoint(5, 5));
    EXPECT_EQ(c.control->Objects().size(), 1u);
}

TEST(TChartControl, EachDrawingToolAddsItsKindOfObject)
{
    Chart c;
    const struct {
        TInteractionMode mode;
        const char *header;
    } cases[] = {{imFibonacci, "FIBONACCI#"}, {imGannAngles, "GANNANGLE#"}, {imFibTimeZone, "FIBTIMEZONE#"}};
    for (const auto &tc : cases) {
        // Empties the list, so each pass can expect exactly one object.
        c.control->SetUserLineData(QString(), QString());
        c.control->SetInteractionMode(tc.mode);
        Drag(c.control.get(), c.At(0, 0.2, 0.3), c.At(0, 0.4, 0.6));
        ASSERT_EQ(c.control->Objects().size(), 1u) << tc.header;
        // An empty symbol asks for the records of every symbol.
        EXPECT_TRUE(c.control->GetUserLineData(QString()).startsWith(QLatin1String(tc.header)));
        EXPECT_EQ(c.control->VisibleObjects().size(), 1u);
    }
    // The loop leaves the object of its last case behind, the time zones. They space their lines
    // by the chart's tick width, which they ask for through a callback, so a later zoom cannot
    // leave them with an old value.
    auto *fibonacci = dynamic_cast<TFibonacciTimeZones *>(c.control->Objects()[0].get());
    ASSERT_NE(fibonacci, nullptr);
    EXPECT_EQ(fibonacci->OnGetTickWidth(), double(c.loader->chart.GetTickWidth()));
}

TEST(TChartControl, CopyingALineMovesTheCopyAndErasingRemovesIt)
{
    Chart c;
    c.control->ExtendedLength = false;
    c.control->SetInteractionMode(imLineDrawing);
    Drag(c.control.get(), c.At(0, 0.3, 0.3), c.At(0, 0.6, 0.5));
    ASSERT_EQ(c.control->Objects().size(), 1u);
    // Copied by value, because the rectangle in the object is written again when it is drawn and
    // the object list changes below.
    const TChartRect original = c.control->Objects()[0]->DrawnRect;
    // The centre of the rectangle of a slanting line lies on the line, so it serves as the point
    // to grab.
    const QPoint mid((original.Left + original.Right) / 2, (original.Top + original.Bottom) / 2);

    // Hovering over the line in copying mode shows it in yellow, on the
    // screen only.
    c.control->SetInteractionMode(imLineCopying);
    Move(c.control.get(), mid);
    bool yellow = false;
    for (int dy = -2; dy <= 2; ++dy)
        yellow = yellow || ScreenPixel(*c.control, mid + QPoint(0, dy)) == Yellow;
    EXPECT_TRUE(yellow);

    // Moves straight down, so the copy must keep its left and right edges and shift the other two
    // by 40.
    Drag(c.control.get(), mid, mid + QPoint(0, 40));
    ASSERT_EQ(c.control->Objects().size(), 2u);
    EXPECT_EQ(c.control->cursor().shape(), Qt::ArrowCursor);
    const TDrawingObject &copy = *c.control->Objects()[1];
    EXPECT_EQ(copy.Name, SymA);
    EXPECT_EQ(copy.PanelType, ftNone);
    // The copy takes the drawing colour, not the yellow that marks the line under the mouse.
    EXPECT_EQ(copy.Color, LineColor);
    EXPECT_TRUE(Near(copy.DrawnRect, {original.Left, original.Top + 40, original.Right, original.Bottom + 40}));
    // One comma: the copy is a second record of the same symbol.
    EXPECT_EQ(c.control->GetUserLineData(SymA).count(QLatin1Char(',')), 1);

    // A press away from every line copies nothing.
    Drag(c.control.get(), c.At(0, 0.9, 0.9), c.At(0, 0.9, 0.95));
    EXPECT_EQ(c.control->Objects().size(), 2u);

    c.control->SetInteractionMode(imLineErasing);
    // 40 pixels below the original's centre, so that the hit test has to choose the copy and leave
    // the first line alone.
    const QPoint copyMid = mid + QPoint(0, 40);
    Press(c.control.get(), copyMid);
    Release(c.control.get(), copyMid);
    ASSERT_EQ(c.control->Objects().size(), 1u);
    // A count of one would also be right if the wrong line had gone; the rectangle shows which one
    // is left.
    EXPECT_TRUE(Near(c.control->Objects()[0]->DrawnRect, original));
    EXPECT_EQ(c.control->VisibleObjects().size(), 1u);
    // Erasing where nothing is leaves the line.
    Press(c.control.get(), c.At(0, 0.9, 0.9));
    Release(c.control.get(), c.At(0, 0.9, 0.9));
    EXPECT_EQ(c.control->Objects().size(), 1u);
}

namespace {

// The loader's window after one drag in zoom mode on a fresh chart.
std::pair<double, double> WindowAfterDrag(int fromX, int toX, bool *pending = nullptr)
{
    Chart c;
    c.control->SetInteractionMode(imZoom);
    // The height does not affect the window; half way down keeps the press inside the main panel.
    const int y = c.At(0, 0, 0.5).y();
    Drag(c.control.get(), QPoint(fromX, y), QPoint(toX, y));
    if (pending)
        *pending = c.control->ZoomPending();
    return {c.loader->start, c.loader->end};
}

} // namespace

TEST(TChartControl, DragZoomIsTheSameBothWaysClampedAndIgnoresTimeZero)
{
    Chart c;
    const TMultiChartPanel *main = c.Panel(0);
    // The chart c stays unzoomed through the comparisons below, so its GetTimeByX still maps these
    // columns over the full window.
    const int xa = c.At(0, 0.25, 0).x(), xb = c.At(0, 0.6, 0).x();
    TStockChart &chart = c.loader->chart;

    bool pending = false;
    const auto leftToRight = WindowAfterDrag(xa, xb, &pending);
    EXPECT_TRUE(pending);
    EXPECT_EQ(leftToRight.first, chart.GetTimeByX(xa));
    EXPECT_EQ(leftToRight.second, chart.GetTimeByX(xb));
    EXPECT_LT(leftToRight.first, leftToRight.second);
    // Starting at xb and going back to xa must swap the ends, or the window would start after its
    // end.
    EXPECT_EQ(WindowAfterDrag(xb, xa), leftToRight);

    // Released beyond the value area: as if released on its edge.
    EXPECT_EQ(WindowAfterDrag(xa, main->ValueRight + 60), WindowAfterDrag(xa, main->ValueRight));
    EXPECT_EQ(WindowAfterDrag(xb, 3), WindowAfterDrag(xb, main->ValueLeft));

    // A window without bars has no times: a drag over it does nothing.
    c.loader->start = T(2026, 5, 4);
    c.loader->end = T(2026, 5, 29);
    c.control->Plot();
    // Zero is the answer for a column without a bar. Taken as a date it would open the window
    // towards the beginning of time, so the control has to drop such a drag. The assertion makes
    // sure the test really meets that case.
    ASSERT_EQ(chart.GetTimeByX(xa), 0.0);
    const int reloads = c.loader->reloads;
    c.control->SetInteractionMode(imZoom);
    Drag(c.control.get(), QPoint(xa, main->ValueTop + 20), QPoint(xb, main->ValueTop + 20));
    EXPECT_FALSE(c.control->ZoomPending());
    // An ignored drag must not reload either, besides leaving the window as it was.
    EXPECT_EQ(c.loader->reloads, reloads);
    EXPECT_EQ(c.loader->start, T(2026, 5, 4));
    EXPECT_EQ(c.loader->end, T(2026, 5, 29));
}

TEST(TChartControl, DragZoomReachingTheNewestBarKeepsTheSavedEnd)
{
    Chart c;
    // 3 April lies beyond the newest bar of 31 March, which leaves room for bars still to come.
    c.loader->end = T(2026, 4, 3); // after the last bar
    c.control->Plot();
    c.control->SetInteractionMode(imZoom);
    TStockChart &chart = c.loader->chart;
    const int lastX = chart.GetXByTime(chart.GetStockData()->LastDate());
    // Checks that the column maps back to the newest bar, so the drag really ends on it and not on
    // a neighbour.
    ASSERT_EQ(chart.GetTimeByX(lastX), T(2026, 3, 31));
    const int y = c.At(0, 0, 0.5).y();
    Drag(c.control.get(), QPoint(c.At(0, 0.3, 0).x(), y), QPoint(lastX, y));
    EXPECT_TRUE(c.control->ZoomPending());
    // Taken from the column, the end would shrink to 31 March and bars arriving later would fall
    // outside the window. Reaching the newest bar therefore keeps 3 April, while the start moves
    // as usual.
    EXPECT_EQ(c.loader->end, T(2026, 4, 3));
    EXPECT_GT(c.loader->start, T(2026, 1, 5));
}

TEST(TChartControl, RightClickAfterTwoZoomsRestoresTheFirstWindow)
{
    Chart c;
    c.control->SetInteractionMode(imZoom);
    const int y = c.At(0, 0, 0.5).y();
    // From a tenth to eight tenths of the full window. The second drag uses fractions of the
    // window this one leaves, so it lies inside it and narrows it further.
    Drag(c.control.get(), QPoint(c.At(0, 0.1, 0).x(), y), QPoint(c.At(0, 0.8, 0).x(), y));
    const double firstStart = c.loader->start;
    ASSERT_GT(firstStart, T(2026, 1, 5));
    Drag(c.control.get(), QPoint(c.At(0, 0.3, 0).x(), y), QPoint(c.At(0, 0.6, 0).x(), y));
    ASSERT_GT(c.loader->start, firstStart);
    EXPECT_TRUE(c.control->ZoomPending());

    // The right button does nothing in other modes, nor the left button here.
    Press(c.control.get(), QPoint(c.At(0, 0.5, 0).x(), y), Qt::RightButton);
    // One click goes back past both zooms. The second zoom must not store the window it started
    // from, or the click would stop at firstStart.
    EXPECT_EQ(c.loader->start, T(2026, 1, 5));
    EXPECT_EQ(c.loader->end, T(2026, 3, 31));
    EXPECT_FALSE(c.control->ZoomPending());
    // Without a zoom in effect, another right click keeps the window.
    const int reloads = c.loader->reloads;
    Press(c.control.get(), QPoint(c.At(0, 0.5, 0).x(), y), Qt::RightButton);
    // A reload here would mean that the undo ran again with nothing to undo.
    EXPECT_EQ(c.loader->reloads, reloads);
}

TEST(TChartControl, ZoomDragShowsAFocusRectangleInEveryVisiblePanel)
{
    Chart c;
    // Slot 0 is chart panel 1, so the visible panels are 0 and 1, the two the loop goes through.
    c.loader->panels = {ftRelativeStrengthIndex, ftNone, ftNone};
    c.control->Plot();
    c.control->SetInteractionMode(imZoom);
    const QPoint from = c.At(0, 0.2, 0.5), to = c.At(0, 0.5, 0.5);
    Press(c.control.get(), from);
    Move(c.control.get(), to, Qt::LeftButton);
    int changedRows = 0;
    for (int panel = 0; panel < 2; ++panel) {
        // Two rows below the panel's top edge, far from the mouse at half height: a difference
        // here shows that the rectangle fills the panel's height instead of following the cursor.
        const int top = c.Panel(panel)->ValueTop + 2;
        int changed = 0;
        for (int x = from.x(); x < to.x(); ++x)
            changed += ScreenPixel(*c.control, QPoint(x, top)) != BufferPixel(*c.control, QPoint(x, top));
        // Adds one for a panel with any difference in that row. The number of changed pixels does
        // not matter, so the test holds for a dotted border as well as for a fill.
        changedRows += changed > 0;
    }
    EXPECT_EQ(changedRows, 2);
    Release(c.control.get(), to);
}

TEST(TChartControl, TickWheelNarrowsAndWidensTheTickWindowWithinItsLimits)
{
    // One notch changes the window by 20. The limit is checked before the step, not after it: 70
    // no longer narrows but 71 still does, to 51, and 480 no longer widens but 479 still does, to
    // 499.
    const struct {
        int window;
        int delta;
        int expected;
    } cases[] = {{70, 120, 70}, {71, 120, 51}, {200, 120, 180}, {480, -120, 480}, {479, -120, 499}, {200, -120, 220}};
    for (const auto &tc : cases) {
        Chart c;
        c.loader->tickChart = true;
        // The flag counts only once the series have been rebuilt as a tick series.
        c.control->Plot();
        TStockData *store = c.loader->chart.GetStockData();
        ASSERT_NE(store, nullptr);
        // Set after the plot, so the case starts from its own number instead of the 200 given by
        // the fixture.
        store->SetTickWindow(tc.window);
        Wheel(c.control.get(), c.At(0, 0.5, 0.5), tc.delta);
        EXPECT_EQ(store->TickWindow(), tc.expected) << tc.window << " " << tc.delta;
    }
}

TEST(TChartControl, WheelZoomsOnlyWithoutATool)
{
    Chart c;
    TStockData *store = c.loader->chart.GetStockData();
    const double s = c.loader->start, e = c.loader->end;
    // The position of the window's last bar, counted within the window from s to e. Taken before
    // any zoom, as the expected start below is computed from it.
    const int n = store->IndexByDate(s, e, e);

    c.control->SetInteractionMode(imCross);
    Wheel(c.control.get(), c.At(0, 0.5, 0.5), 120);
    EXPECT_EQ(c.loader->start, s);
    c.control->SetInteractionMode(imNone);

    // Up: the window keeps its later half.
    Wheel(c.control.get(), c.At(0, 0.5, 0.5), 120);
    EXPECT_TRUE(c.control->ZoomPending());
    // The start moves to the bar after the middle: an n of 61, for instance, gives 61 / 2 + 1 =
    // 31. The end does not move, so the newest bars stay in view.
    EXPECT_EQ(c.loader->start, store->DateByIndex(s, e, n / 2 + 1));
    EXPECT_EQ(c.loader->end, e);

    // Down: widens again, never before the saved start.
    const double zoomed = c.loader->start;
    Wheel(c.control.get(), c.At(0, 0.5, 0.5), -120);
    // One notch down has to widen the window at least a little; how far is left open.
    EXPECT_LT(c.loader->start, zoomed);
    EXPECT_GE(c.loader->start, s);
    for (int i = 0; i < 5; ++i)
        Wheel(c.control.get(), c.At(0, 0.5, 0.5), -120);
    // More notches than are needed: the start has to stop exactly on the saved one and stay there.
    EXPECT_EQ(c.loader->start, s);

    // A window without bars keeps its start rather than opening up to the
    // whole history.
    c.loader->start = T(2026, 5, 4);
    c.loader->end = T(2026, 5, 29);
    c.control->Plot();
    Wheel(c.control.get(), c.At(0, 0.5, 0.5), 120);
    EXPECT_EQ(c.loader->start, T(2026, 5, 4));
}

TEST(TChartControl, LiveUpdatesReplotOnlyAfterTheRedrawInterval)
{
    // Declared before the chart, whose constructor already plots and reads the clock. It is also
    // destroyed after it.
    ClockGuard clock;
    Chart c;
    auto update = [&c] { c.loader->events.OnDataUpdate(); };
    const struct {
        int interval;
        // An update replots only when more than the interval has passed since the last plot. With
        // 1000, the steps 500 and 500 reach exactly 1000 and are still held back; one more
        // millisecond is enough. With 0, a second update at the same moment is held back too. An
        // update that was skipped does not restart the wait.
        std::vector<std::pair<int, bool>> steps; // clock step in ms, replotted
    } cases[] = {
        {0, {{0, true}, {0, false}, {1, true}, {0, false}, {5, true}}},
        {1000, {{0, true}, {500, false}, {500, false}, {1, true}, {999, false}, {1, false}, {1, true}}},
    };
    for (const auto &tc : cases) {
        c.control->RealTimeDrawInterval = tc.interval;
        // Far more than either interval, so the first step of a case is due whatever the case
        // before left behind.
        clock.Advance(100000);
        for (size_t i = 0; i < tc.steps.size(); ++i) {
            clock.Advance(tc.steps[i].first);
            const int before = c.loader->reloads;
            update();
            EXPECT_EQ(c.loader->reloads - before, tc.steps[i].second ? 1 : 0)
                << "interval " << tc.interval << " step " << i;
        }
    }
    // The last step replotted and the clock has not moved since, so the two times must be equal.
    EXPECT_EQ(c.control->LastPlotTime(), platform::DateTimeToDouble(clock.now));
}

TEST(TChartControl, ObjectsOfAnotherSymbolAreKeptButNotShown)
{
    Chart c;
    // Field 201 carries the symbol; 203 and 204 take two dates within the plotted window, so the
    // line can be seen when its symbol is shown.
    const QString lineA = QStringLiteral("LINE#201#00005#202#1#211#255#203#%1#204#%2#205#101#206#102#207#0#208#0.5#"
                                         "209#0#210#0#221#1#")
                              .arg(T(2026, 2, 2))
                              .arg(T(2026, 3, 2));
    const QString fibB = QStringLiteral("FIBONACCI#201#00011#202#1#211#65280#203#%1#204#%2#205#50#206#52#207#0#208#0#"
                                        "209#0#210#0#")
                             .arg(T(2026, 2, 3))
                             .arg(T(2026, 3, 3));
    // The three records are separated by commas. The middle one has an unknown kind and is dropped
    // without stopping the one after it. The argument names SymB, yet the line keeps the symbol
    // from its own record, as the checks below show.
    c.control->SetUserLineData(SymB, lineA + QStringLiteral(",UNKNOWN#201#00005#,") + fibB);
    ASSERT_EQ(c.control->Objects().size(), 2u);
    auto *fibonacci = dynamic_cast<TFibonacci *>(c.control->Objects()[1].get());
    ASSERT_NE(fibonacci, nullptr);
    // A Fibonacci object needs a price store to work with, and it has to be connected when the
    // object is read from text, not only when it is drawn with the mouse.
    EXPECT_EQ(fibonacci->PriceData, c.loader->chart.GetStockData());

    c.control->Plot();
    ASSERT_EQ(c.control->VisibleObjects().size(), 1u);
    EXPECT_EQ(c.control->VisibleObjects()[0]->Name, SymA);
    c.loader->symbol = SymB;
    // Changing the loader's symbol has no effect on the visible objects until this plot.
    c.control->Plot();
    ASSERT_EQ(c.control->VisibleObjects().size(), 1u);
    EXPECT_EQ(c.control->VisibleObjects()[0]->Name, SymB);
    // Not hit while B is shown.
    c.control->SetInteractionMode(imLineErasing);
    // The rectangle is left over from the plot that showed SymA. It still covers real pixels, so
    // the hit test has to go by the visible objects and not by old rectangles alone.
    const TChartRect r = c.control->Objects()[0]->DrawnRect;
    EXPECT_EQ(c.control->GetUserObjectAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), nullptr);

    // Comes back character for character and in the order read, with the unknown record gone.
    // Saved texts therefore survive loading and saving unchanged.
    EXPECT_EQ(c.control->GetUserLineData(QString()), lineA + QLatin1Char(',') + fibB);
    EXPECT_EQ(c.control->GetUserLineData(SymA), lineA);
    EXPECT_EQ(c.control->GetUserLineData(SymB), fibB);
    EXPECT_EQ(c.control->GetUserLineData(QStringLiteral("00001")), QString());
}

TEST(TChartControl, ObjectsOfAnIndicatorPanelFollowTheirIndicator)
{
    Chart c;
    c.loader->panels = {ftRelativeStrengthIndex, ftMomentum, ftNone};
    c.control->Plot();
    ASSERT_TRUE(c.Panel(2)->Visible);
    c.control->SetInteractionMode(imLineDrawing);
    // Panel 2 is FUNC1, which shows the momentum set in slot 1.
    Drag(c.control.get(), c.At(2, 0.2, 0.3), c.At(2, 0.7, 0.6));
    ASSERT_EQ(c.control->Objects().size(), 1u);
    // A reference to the object itself, which stays in the list across the plots below, so its
    // fields can be read again after each of them.
    const TDrawingObject &line = *c.control->Objects()[0];
    EXPECT_EQ(line.PanelType, ftMomentum);
    // Field 202 is 4 here and 1 for a line in the main panel: the record names the indicator, not
    // the panel's position, which is what lets the line follow it.
    EXPECT_TRUE(c.control->GetUserLineData(SymA).contains(QStringLiteral("#202#4#")));
    const double y1 = line.Y1;

    // Rearranged: the momentum panel is now the first one.
    c.loader->panels = {ftMomentum, ftRelativeStrengthIndex, ftNone};
    c.control->Plot();
    // The panel is looked up by indicator at the time of asking, so the same line now belongs to
    // panel 1.
    EXPECT_EQ(c.control->PanelOf(line), c.Panel(1));
    ASSERT_EQ(c.control->VisibleObjects().size(), 1u);
    const TChartRect drawn = line.DrawnRect;
    const TMultiChartPanel *panel = c.Panel(1);
    // The line was drawn from 0.3 to 0.6 of the height. The same values over the same bars must
    // again land inside the panel, now at its new place.
    EXPECT_GT(drawn.Top, panel->ValueTop);
    EXPECT_LT(drawn.Bottom, panel->ValueBottom);
    // Y1 is a value on the indicator's scale; only the pixels may change when the panel moves.
    EXPECT_EQ(line.Y1, y1);

    // No panel shows momentum: the line is kept but not drawn.
    c.loader->panels = {ftRelativeStrengthIndex, ftNone, ftNone};
    c.control->Plot();
    EXPECT_EQ(c.control->PanelOf(line), nullptr);
    EXPECT_TRUE(c.control->VisibleObjects().empty());
    // The object waits in the list and would be shown again once a panel has momentum.
    EXPECT_EQ(c.control->Objects().size(), 1u);
}

TEST(TChartControl, CrossHairShowsLinesAndAValueBoxUntilTheMouseLeaves)
{
    Chart c;
    int leaves = 0;
    c.control->OnChartMouseLeave = [&leaves] { ++leaves; };
    c.control->SetInteractionMode(imCross);
    const QPoint p = c.At(0, 0.4, 0.5);
    Move(c.control.get(), p);
    // Vertical line in every visible panel, horizontal in the one under the
    // cursor, box below right of it.
    EXPECT_EQ(ScreenPixel(*c.control, QPoint(p.x(), c.Panel(0)->ValueTop + 3)), LineColor);
    EXPECT_EQ(ScreenPixel(*c.control, QPoint(c.Panel(0)->ValueLeft + 3, p.y())), LineColor);
    EXPECT_NE(BufferPixel(*c.control, QPoint(c.Panel(0)->ValueLeft + 3, p.y())), LineColor);
    // The box starts 15 right of the cursor and 10 below it. Its corner has the line colour; two
    // pixels further in and one down is the navy filling.
    EXPECT_EQ(ScreenPixel(*c.control, p + QPoint(15, 10)), LineColor);
    EXPECT_EQ(ScreenPixel(*c.control, p + QPoint(17, 11)), Navy);

    // Near the right edge the box goes to the left of the cursor.
    const QPoint right(c.Panel(0)->ValueRight - 10, p.y());
    Move(c.control.get(), right);
    EXPECT_EQ(ScreenPixel(*c.control, right + QPoint(-21, 11)), Navy);
    // The old box has to be gone from the right side as well, not only a new one drawn on the
    // left.
    EXPECT_NE(ScreenPixel(*c.control, right + QPoint(16, 11)), Navy);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(c.control.get(), &leave);
    EXPECT_EQ(leaves, 1);
    // Lines and box are wiped by showing the buffer again, without a new plot.
    EXPECT_EQ(c.control->Screen(), c.control->Buffer());
}

TEST(TChartControl, LeavingCrossModeRestoresTheLegends)
{
    Chart c;
    // Holds the pixels as they are now; later drawing into the control's buffer does not change
    // this image.
    const QImage latest = c.control->Buffer();
    c.control->SetInteractionMode(imCross);
    Move(c.control.get(), c.At(0, 0.1, 0.5));
    // The legends show the values under the cursor.
    EXPECT_NE(c.control->Buffer(), latest);
    // Switching the mode must redraw the legends by itself, as no Plot follows. In cross mode they
    // are written into the buffer, so copying the buffer to the screen would not bring the latest
    // values back.
    c.control->SetInteractionMode(imNone);
    EXPECT_EQ(c.control->Buffer(), latest);
    EXPECT_EQ(c.control->Screen(), latest);
}

TEST(TChartControl, MessagesShowOverTheChartAndLoadingStopsTheMouse)
{
    Chart c;
    int starts = 0, completions = 0;
    c.control->OnDataLoadStart = [&starts] { ++starts; };
    c.control->OnDataLoadCompleted = [&completions] { ++completions; };
    // A small image that serves only to measure text. The font has to equal the one used for the
    // messages, or the box computed below would miss the real one.
    QImage probe(10, 10, QImage::Format_RGB32);
    TChartCanvas canvas(&probe);
    QFont font = TChartCanvas::MakeFont(QStringLiteral("Arial"), 12);
    font.setBold(true);
    canvas.Font = font;
    // Gives a point in the margin of a centred message box: 8 pixels from its left edge at half
    // its height. A text 100 wide makes a box of 140, which in a control 900 wide starts at 380;
    // the point is at 388 and centred text at 400, so it meets the white background and not a
    // letter.
    auto boxInside = [&](const QString &text) {
        const int w = canvas.TextWidth(text) + 40;
        const int h = canvas.TextHeight(text) + 20;
        return QPoint((c.control->width() - w) / 2 + 8, (c.control->height() - h) / 2 + h / 2);
    };

    c.loader->events.OnStartDataLoading();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(c.control->IsLoading());
    EXPECT_EQ(ScreenPixel(*c.control, boxInside(TChartControl::LoadingMessage())), platform::clWhite);
    // Kept to show that neither the change of mode nor the mouse paints a cross-hair over the
    // loading message.
    const QImage shown = c.control->Screen();
    c.control->SetInteractionMode(imCross);
    Move(c.control.get(), c.At(0, 0.5, 0.5));
    EXPECT_EQ(c.control->Screen(), shown);

    c.loader->events.OnDataLoadCompleted();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(c.control->IsLoading());
    // Loading has ended but nothing has been plotted yet, so a second message takes the place of
    // the first.
    EXPECT_EQ(ScreenPixel(*c.control, boxInside(TChartControl::ComputingMessage())), platform::clWhite);

    c.control->SetInteractionMode(imNone);
    c.loader->notFoundOnPlot = true;
    // The loader reports the missing data in the middle of this plot and then still paints the
    // chart. The message has to end up on top of that picture.
    c.control->Plot();
    EXPECT_TRUE(c.control->RecordNotFound());
    EXPECT_EQ(ScreenPixel(*c.control, boxInside(TChartControl::RecordNotFoundMessage())), platform::clWhite);
    c.loader->notFoundOnPlot = false;
    c.control->Plot();
    // The state is not lasting: a plot without a report clears the flag and the message.
    EXPECT_FALSE(c.control->RecordNotFound());
    EXPECT_EQ(c.control->Screen(), c.control->Buffer());
}

TEST(TChartControl, ResizeReplotsAtTheNewSizeOnTheNextPaint)
{
    Chart c;
    int paints = 0;
    c.control->OnChartPaint = [&paints] { ++paints; };
    // The images are not asked for here; they get their new size when the control is next painted.
    c.control->resize(700, 450);
    // Paints the widget at once, without waiting for the event loop, and so sets off the delayed
    // plot.
    const QImage painted = c.control->grab().toImage();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(painted.size(), QSize(700, 450));
    EXPECT_EQ(c.control->Buffer().size(), QSize(700, 450));
    EXPECT_EQ(c.control->Screen().size(), QSize(700, 450));
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
TEST(ChartControlScreens, CrossHairWithItsValueBox)
{
    Chart c;
    c.loader->panels = {ftRelativeStrengthIndex, ftNone, ftNone};
    c.control->Plot();
    c.control->SetInteractionMode(imLineDrawing);
    // The objects are drawn before the cross-hair is moved, so that the value box lies over them
    // in the picture.
    Drag(c.control.get(), c.At(0, 0.1, 0.7), c.At(0, 0.5, 0.3));
    c.control->SetInteractionMode(imFibonacci);
    Drag(c.control.get(), c.At(0, 0.55, 0.2), c.At(0, 0.8, 0.8));
    c.control->SetInteractionMode(imCross);
    Move(c.control.get(), c.At(0, 0.45, 0.55));
    // A string literal supplied by the build as a macro.
    const QString folder = QStringLiteral(ZORVAL_SCREENS_DIR);
    // Creates missing parent folders too and does nothing if the folder exists; without it, saving
    // would fail on a fresh tree.
    QDir().mkpath(folder);
    EXPECT_TRUE(c.control->Screen().save(folder + QStringLiteral("/TChartControl.png")));
}
