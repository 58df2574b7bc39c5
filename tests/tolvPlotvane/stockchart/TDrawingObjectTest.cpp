// Drawing objects: the line geometry shared by trend lines and Gann fans, the
// "#" records, what each object draws, and the hit tests.
#include "platform/FormatSettings.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TDrawingObject.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

using platform::clBlack;
using platform::clRed;
using platform::clWhite;
using platform::clYellow;

// Failure messages print rectangles (found by argument-dependent lookup,
// hence outside the anonymous namespace).
static std::ostream &operator<<(std::ostream &os, const TChartRect &r)
{
    // Edges print as Left, Top, Right, Bottom, the order in which the tables below list them in
    // braces.
    return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

// Chart terms as pixels over ten: a bar is ten pixels wide, and the offset
// keeps the pixel inside it.
TDrawingMapping TenthMapping()
{
    // Each X and Y pair undoes the other, so a position turned into chart terms and back lands on
    // the same pixel.
    TDrawingMapping m;
    m.GetValueByX = [](TDrawingObject *, int x, double &err) {
        // Floor, not truncation, keeps the offset in 0 to 1 for negative pixels too: x = -5 gives
        // bar -1 and offset 0.5.
        const double bar = std::floor(x / 10.0);
        err = (x - bar * 10) / 10.0;
        return bar;
    };
    // The inverse of the callback above: x = 23 became bar 2 with offset 0.3, and 2 * 10 + 0.3 *
    // 10 is 23 again.
    m.GetXByValue = [](TDrawingObject *, double v, double err) { return ChartRound(v * 10 + err * 10); };
    m.GetValueByY = [](TDrawingObject *, int y, double &err) {
        err = 0;
        // Pixels grow downwards and values upwards, hence the subtraction: y = 40 stands for 960.
        return 1000.0 - y;
    };
    m.GetYByValue = [](TDrawingObject *, double v, double) { return ChartRound(1000.0 - v); };
    return m;
}

// A 400 by 400 picture with a canvas painting on it, so that tests can draw an object and then
// look for its colour at single pixels, in rows or in areas.
class Surface
{
public:
    Surface() : m_image(400, 400, QImage::Format_RGB32), m_canvas(&m_image)
    {
        // A QImage made from a size alone starts with undefined contents. Black is none of the
        // colours the objects are drawn in, so a red, yellow or white pixel found later must have
        // been painted.
        m_image.fill(Qt::black);
        m_canvas.Font = TChartCanvas::MakeFont(QStringLiteral("Arial"), 8);
        m_canvas.Brush = {clBlack, bsSolid};
    }
    TChartCanvas &Canvas() { return m_canvas; }
    platform::TColor At(int x, int y) const { return m_canvas.Pixel(x, y); }
    // The range is half open: left is looked at, right is not, and an empty range finds nothing.
    bool RowHas(int y, int left, int right, platform::TColor c) const
    {
        for (int x = left; x < right; ++x)
            if (At(x, y) == c)
                return true;
        return false;
    }
    // Half open in both directions, so an area ending at a line's own row leaves that row out.
    bool AreaHas(int left, int top, int right, int bottom, platform::TColor c) const
    {
        for (int y = top; y < bottom; ++y)
            if (RowHas(y, left, right, c))
                return true;
        return false;
    }

private:
    // Declared before m_canvas because members are built in declaration order and the canvas is
    // given this image's address.
    QImage m_image;
    TChartCanvas m_canvas;
};

// The expected rectangles below touch 10 and 110 alike, so for the line geometry both edges belong
// to the box.
const TChartRect Box{10, 10, 110, 110};

} // namespace

TEST(TDrawingGeometry, ExtendLineToBoundsClipsAndExtends)
{
    // The drawn field is the expected return value; expected is compared only where drawn is true,
    // so rows without a line leave it empty.
    struct Case {
        const char *what;
        TChartRect line;
        bool extend;
        bool drawn;
        TChartRect expected;
    };
    // The results keep the direction of the input, so a line running upwards still ends at the
    // top. In the steep row x grows by 10 while y falls by 20: going back to y = 110 gives x = 45,
    // and going on to y = 10 gives x = 95. In the row across the sides y rises by 0.1 per pixel,
    // which makes 21 at x = 10 and 31 at x = 110.
    const Case cases[] = {
        {"horizontal, extended", {20, 50, 60, 50}, true, true, {10, 50, 110, 50}},
        {"horizontal, clipped", {20, 50, 60, 50}, false, true, {20, 50, 60, 50}},
        {"vertical downwards", {50, 20, 50, 60}, true, true, {50, 10, 50, 110}},
        {"vertical upwards", {50, 60, 50, 20}, true, true, {50, 110, 50, 10}},
        {"vertical, clipped", {50, 20, 50, 60}, false, true, {50, 20, 50, 60}},
        {"diagonal from outside, extended", {0, 0, 20, 20}, true, true, {10, 10, 110, 110}},
        {"diagonal from outside, clipped", {0, 0, 20, 20}, false, true, {10, 10, 20, 20}},
        {"runs backwards", {60, 60, 20, 20}, true, true, {110, 110, 10, 10}},
        {"steep, extended", {50, 100, 60, 80}, true, true, {45, 110, 95, 10}},
        {"steep, clipped", {50, 100, 60, 80}, false, true, {50, 100, 60, 80}},
        {"across the sides", {0, 20, 200, 40}, true, true, {10, 21, 110, 31}},
        {"through the box with both ends outside", {0, 20, 200, 40}, false, true, {10, 21, 110, 31}},
        {"segment beyond the box, extended", {120, 120, 130, 130}, true, true, {10, 10, 110, 110}},
        {"segment beyond the box", {120, 120, 130, 130}, false, false, {}},
        {"line missing the box", {0, 200, 10, 210}, true, false, {}},
        {"line missing the box, clipped", {0, 200, 10, 210}, false, false, {}},
        {"coincident points", {30, 30, 30, 30}, true, true, {30, 30, 30, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // No expected rectangle holds -1, so a call that reports a line without filling in the
        // result fails the comparison.
        TChartRect result{-1, -1, -1, -1};
        EXPECT_EQ(ExtendLineToBounds(c.line, Box, c.extend, result), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(result, c.expected);
        }
    }
    EXPECT_DOUBLE_EQ(LineDistance(0, 0, 10, 0, 5, 3), 3);
    // The point (0, 10) lies 10 / sqrt(2), about 7.07, from the diagonal, which is the square root
    // of 50.
    EXPECT_DOUBLE_EQ(LineDistance(0, 0, 10, 10, 0, 10), std::sqrt(50.0));
    // Two equal line points give no direction to measure against. The expected answer is then 5.0,
    // although (100, 100) is about 131.5 pixels away from (7, 7).
    EXPECT_DOUBLE_EQ(LineDistance(7, 7, 7, 7, 100, 100), 5.0);
}

TEST(TDrawingObject, TrendLineIsHitOnlyNearItsDrawnPart)
{
    Surface s;
    const TChartRect bounds{0, 0, 200, 200};
    TUserLine flat(QStringLiteral("00005"), ftNone, clRed, false, TenthMapping());
    // Hit tests work on what the last Draw left behind, so a line has to be drawn before it can be
    // hit.
    EXPECT_FALSE(flat.CheckCollision(40, 50, bounds)) << "nothing drawn yet";
    flat.SetPosition({20, 50, 60, 50});
    flat.Draw(s.Canvas(), bounds);
    EXPECT_EQ(flat.DrawnRect, (TChartRect{20, 50, 60, 50}));
    EXPECT_EQ(s.At(20, 50), clRed);
    EXPECT_EQ(s.At(59, 50), clRed);
    EXPECT_NE(s.At(60, 50), clRed) << "the end pixel is left out";
    // A horizontal line's bounding box has no height: only its own row.
    const struct {
        int x, y;
        bool hit;
    } flatCases[] = {{40, 50, true}, {20, 50, true}, {60, 50, true}, {40, 51, false},
                     {40, 49, false}, {61, 50, false}, {19, 50, false}};
    // The end at x = 60 still counts as a hit although its pixel is not painted; one pixel further
    // out on either side, at 19 or 61, misses.
    for (const auto &c : flatCases)
        EXPECT_EQ(flat.CheckCollision(c.x, c.y, bounds), c.hit) << c.x << "," << c.y;

    // The same two points as before, but the extended line runs on to the bounds, so x = 190 hits
    // 130 pixels past the second point.
    TUserLine extended(QStringLiteral("00005"), ftNone, clRed, true, TenthMapping());
    extended.SetPosition({20, 50, 60, 50});
    extended.Draw(s.Canvas(), bounds);
    EXPECT_TRUE(extended.CheckCollision(190, 50, bounds));

    TUserLine diagonal(QStringLiteral("00005"), ftNone, clYellow, false, TenthMapping());
    diagonal.SetPosition({0, 0, 100, 100});
    diagonal.Draw(s.Canvas(), bounds);
    // Three rows below the line is about 2.1 pixels away from it, and eight rows, in the next
    // check, about 5.7. The point (120, 120) lies exactly on the line's course, so the third check
    // fails only through the segment's end.
    EXPECT_TRUE(diagonal.CheckCollision(50, 53, bounds));
    EXPECT_FALSE(diagonal.CheckCollision(50, 58, bounds));
    EXPECT_FALSE(diagonal.CheckCollision(120, 120, bounds)) << "beyond the segment";

    // Coincident points draw nothing and are never hit.
    TUserLine point(QStringLiteral("00005"), ftNone, clWhite, true, TenthMapping());
    point.SetPosition({150, 150, 150, 150});
    point.Draw(s.Canvas(), bounds);
    // IsDrawn becomes true even though no pixel was painted, so on its own it does not mean that
    // the object can be hit.
    EXPECT_TRUE(point.IsDrawn);
    EXPECT_NE(s.At(150, 150), clWhite);
    EXPECT_FALSE(point.CheckCollision(150, 150, bounds));

    // A line that misses the value area is neither drawn nor hit.
    TUserLine away(QStringLiteral("00005"), ftNone, clWhite, true, TenthMapping());
    // This line follows y = x - 290, which stays between -290 and -90 for x from 0 to 200, so even
    // its extension never enters the bounds.
    away.SetPosition({300, 10, 310, 20});
    away.Draw(s.Canvas(), bounds);
    EXPECT_FALSE(away.CheckCollision(300, 10, bounds));
    // White is used on this surface by the coincident points and by this line alone, so one scan
    // of the whole picture covers both.
    EXPECT_FALSE(s.AreaHas(0, 0, 400, 400, clWhite));
}

TEST(TDrawingObject, PositionsFollowTheChartTermsAfterCommit)
{
    Surface s;
    const TChartRect bounds{0, 0, 300, 300};
    TUserLine line(QStringLiteral("00005"), ftNone, clRed, false, TenthMapping());
    line.SetPosition({23, 40, 87, 90});
    // Turns the pixel position into chart terms through the mapping: x = 23 becomes bar 2 with
    // offset 0.3, x = 87 bar 8 with offset 0.7, and the rows 40 and 90 become the values 960 and
    // 910.
    line.CommitPosition();
    EXPECT_EQ(line.X1, 2);
    EXPECT_DOUBLE_EQ(line.X1Offset, 0.3);
    EXPECT_EQ(line.X2, 8);
    EXPECT_DOUBLE_EQ(line.X2Offset, 0.7);
    EXPECT_EQ(line.Y1, 960);
    EXPECT_EQ(line.Y2, 910);
    EXPECT_EQ(line.Y1Offset, 0);
    // Drops the pixel position but keeps the chart terms. The Draw below has to work the pixels
    // out again from them, for example 2 * 10 + 0.3 * 10 = 23 and 1000 - 960 = 40.
    line.Invalidate();
    EXPECT_FALSE(line.HasPosition);
    line.Draw(s.Canvas(), bounds);
    EXPECT_EQ(line.DrawnRect, (TChartRect{23, 40, 87, 90}));
}

TEST(TDrawingObject, RecordsAreWrittenExactlyAndReadBack)
{
    // A comma as the user's decimal separator changes nothing in a record.
    platform::FormatSettings comma = platform::DefaultFormatSettings();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    platform::ScopedFormatSettings scoped(comma);

    TUserLine line(QStringLiteral("00005"), ftNone, 255, true, TenthMapping());
    // Ten hours into the day is a fraction without an end. The record holds ten decimals of it, so
    // reading it back is checked to within 1e-9 further down, while the values with short decimals
    // must match exactly.
    line.X1 = 41850 + 10.0 / 24;
    line.X2 = 41851.5;
    line.Y1 = 12.3;
    line.Y2 = 12.9;
    line.X2Offset = 0.5;
    // Each field is a number followed by its value, in a fixed order that puts the colour, 211,
    // before the coordinates 203 to 206. The four offsets follow as 207 to 210, and the flag for
    // an extended line comes last as 221.
    const QString expected = QStringLiteral("LINE#201#00005#202#1#211#255#203#41850.4166666667#204#41851.5#205#12.3#"
                                            "206#12.9#207#0#208#0.5#209#0#210#0#221#1#");
    EXPECT_EQ(line.GetAsString(), expected);

    // The fields that were 0 or at their first setting get distinct values here, so that two
    // swapped fields would show up after reading.
    line.X1Offset = 0.25;
    line.Y1Offset = 0.125;
    line.Y2Offset = -3.5;
    line.PanelType = ftMACD;
    line.Extended = false;
    std::unique_ptr<TDrawingObject> back = CreateDrawingObject(line.GetAsString(), TenthMapping(), nullptr);
    // Points into the object that back owns, so it must not be used after back is gone.
    auto *read = dynamic_cast<TUserLine *>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name, QStringLiteral("00005"));
    EXPECT_EQ(read->PanelType, ftMACD);
    EXPECT_EQ(read->Color, 255u);
    EXPECT_NEAR(read->X1, line.X1, 1e-9);
    EXPECT_EQ(read->X2, line.X2);
    EXPECT_EQ(read->Y1, line.Y1);
    EXPECT_EQ(read->Y2, line.Y2);
    EXPECT_EQ(read->X1Offset, 0.25);
    EXPECT_EQ(read->X2Offset, 0.5);
    EXPECT_EQ(read->Y1Offset, 0.125);
    EXPECT_EQ(read->Y2Offset, -3.5);
    EXPECT_FALSE(read->Extended);
    // Denominator and PriceData are not part of the record, so a line read back has the values it
    // is constructed with.
    EXPECT_EQ(read->Denominator, -1);
    EXPECT_EQ(read->PriceData, nullptr);
    EXPECT_TRUE(read->OnGetXByValue);

    // Each header makes its class; the other objects write no 221.
    TFibonacci fib(QStringLiteral("HSI"), ftNone, clYellow, TenthMapping());
    fib.Y1 = 20000.5;
    // The colour goes out as a plain decimal number: clYellow is 0x00FFFF, which is 65535.
    // Coordinates that were not set are written as 0.
    EXPECT_EQ(fib.GetAsString(),
              QStringLiteral("FIBONACCI#201#HSI#202#1#211#65535#203#0#204#0#205#20000.5#206#0#207#0#208#0#209#0#210#0#"));
    // An empty mapping is accepted for reading. The created object lives until the end of this
    // statement, so the cast pointer may be compared here but not kept.
    EXPECT_NE(dynamic_cast<TFibonacci *>(CreateDrawingObject(fib.GetAsString(), {}, nullptr).get()), nullptr);
    TGannAngles gann(QStringLiteral("HSI"), ftRelativeStrengthIndex, clRed, TenthMapping());
    auto gannBack = CreateDrawingObject(gann.GetAsString(), {}, nullptr);
    ASSERT_NE(dynamic_cast<TGannAngles *>(gannBack.get()), nullptr);
    EXPECT_EQ(gannBack->PanelType, ftRelativeStrengthIndex);
    TFibonacciTimeZones zones(QStringLiteral("HSI"), ftVolume, clRed, TenthMapping(), [] { return 7.0; });
    auto zonesBack = CreateDrawingObject(zones.GetAsString(), {}, [] { return 10.0; });
    auto *zonesRead = dynamic_cast<TFibonacciTimeZones *>(zonesBack.get());
    ASSERT_NE(zonesRead, nullptr);
    // The object that was written had a callback returning 7. The one read back returns 10, the
    // value of the callback handed to CreateDrawingObject, because the record does not carry
    // callbacks.
    EXPECT_EQ(zonesRead->OnGetTickWidth(), 10.0);
    // An unknown header gives null instead of an object, so callers have to check the result.
    EXPECT_EQ(CreateDrawingObject(QStringLiteral("CIRCLE#201#HSI#"), {}, nullptr), nullptr);

    // Absent or unreadable numbers read as 0, an absent symbol as empty.
    TUserLine sparse(QStringLiteral("LINE#202#x#203#12.5#221#1#"), {});
    EXPECT_TRUE(sparse.Name.isEmpty());
    // The value after 202 is no number and reads as 0, which is ftStart.
    EXPECT_EQ(sparse.PanelType, ftStart);
    EXPECT_EQ(sparse.X1, 12.5);
    EXPECT_EQ(sparse.Y1, 0);
    EXPECT_TRUE(sparse.Extended);
}

TEST(TDrawingObject, FibonacciLevelsAndLabels)
{
    // Over a height of 200 the inner lines sit 76, 100, 124 and 153 pixels down, about 38, 50, 62
    // and 76.5 percent of the way.
    const int expected[] = {100, 176, 200, 224, 253, 300};
    for (int i = 0; i < TFibonacci::LevelCount; ++i)
        EXPECT_EQ(TFibonacci::LevelY(i, 100, 300), expected[i]) << "level " << TFibonacci::Level(i);

    const TChartRect bounds{10, 10, 390, 390};
    Surface s;
    TFibonacci fib(QStringLiteral("HSI"), ftNone, clRed, TenthMapping());
    // Given from the bottom right to the top left on purpose, to show that Draw puts the corners
    // in order.
    fib.SetPosition({250, 300, 50, 100});
    fib.Draw(s.Canvas(), bounds);
    EXPECT_EQ(fib.DrawnRect, (TChartRect{50, 100, 250, 300})) << "normalised";
    for (int y : expected)
        EXPECT_TRUE(s.RowHas(y, 50, 250, clRed)) << y;
    // Row 150 lies between the lines at 100 and 176, so red here would mean a line at a wrong
    // level.
    EXPECT_FALSE(s.RowHas(150, 50, 250, clRed));
    // Draw must leave the pen solid, or whatever is drawn next on the same canvas would take over
    // another style.
    EXPECT_EQ(s.Canvas().Pen.Style, psSolid);
    // Measured from the canvas font, so the label bands below fit whichever font the system
    // supplies for Arial.
    const int h = QFontMetrics(s.Canvas().Font).height();
    // Labels in white above their lines: the level ending at Left + 35, the
    // price from Left + 40.
    EXPECT_TRUE(s.AreaHas(50, 100 - h, 85, 100, clWhite));
    EXPECT_TRUE(s.AreaHas(90, 100 - h, 200, 100, clWhite));
    // Starts two rows below the line at 100, to step over the line itself, and ends above the
    // label of the line at 176.
    EXPECT_FALSE(s.AreaHas(50, 102, 200, 102 + h, clWhite));

    // Too close under the value area's top: the labels go below the lines.
    Surface near;
    TFibonacci high(QStringLiteral("HSI"), ftNone, clRed, TenthMapping());
    // The top line at 20 leaves ten pixels under the bounds' top edge, too few for a label.
    high.SetPosition({50, 20, 250, 300});
    high.Draw(near.Canvas(), bounds);
    EXPECT_TRUE(near.AreaHas(50, 22, 200, 22 + h, clWhite));
    EXPECT_FALSE(near.AreaHas(50, 20 - h, 200, 20, clWhite));

    // Hits near the outer lines and in the middle band only.
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{150, 105, true}, {150, 150, false}, {150, 180, true},  {150, 250, true},
                 {150, 260, false}, {150, 295, true}, {150, 97, true},   {254, 180, true},
                 {256, 180, false}, {150, 306, false}};
    // Five pixels from an outer line still hits, as at y = 105 and 295, while six miss, as at y =
    // 306 or x = 256. The middle band runs from about 176 to 253, so 180 and 250 hit and 260 does
    // not.
    for (const auto &c : cases)
        EXPECT_EQ(fib.CheckCollision(c.x, c.y, bounds), c.hit) << c.x << "," << c.y;

    TFibonacci flat(QStringLiteral("HSI"), ftNone, clRed, TenthMapping());
    // With equal rows the six levels fall together on row 200.
    flat.SetPosition({50, 200, 250, 200});
    flat.Draw(s.Canvas(), bounds);
    EXPECT_FALSE(flat.CheckCollision(150, 200, bounds)) << "zero height is never hit";

    TFibonacci outside(QStringLiteral("HSI"), ftNone, clRed, TenthMapping());
    // Starts at x = 400, to the right of the bounds' edge at 390.
    outside.SetPosition({400, 50, 450, 80});
    outside.Draw(s.Canvas(), bounds);
    EXPECT_FALSE(outside.CheckCollision(392, 50, bounds));
}

TEST(TDrawingObject, TimeZonesFallOnFibonacciBarCounts)
{
    // The gaps are 1, 1, 2, 3, 5 and 8 bars, so the lines stand 1, 2, 4, 7, 12 and 20 bars after
    // the first. The next gap of 13 would lead to x = 380, past the limit of 300.
    EXPECT_EQ(TFibonacciTimeZones::ZoneLines(50, 300, 10), (std::vector<int>{50, 60, 70, 90, 120, 170, 250}));
    EXPECT_EQ(TFibonacciTimeZones::ZoneLines(50, 300, 0), (std::vector<int>{50})) << "no bar width: no zones";

    const TChartRect bounds{10, 10, 300, 300};
    Surface s;
    TFibonacciTimeZones zones(QStringLiteral("HSI"), ftNone, clRed, TenthMapping(), [] { return 10.0; });
    zones.SetPosition({80, 150, 50, 100});
    zones.Draw(s.Canvas(), bounds);
    // Only the left edge comes from the two points, here the smaller x of 50. The other three
    // edges are those of the bounds.
    EXPECT_EQ(zones.DrawnRect, (TChartRect{50, 10, 300, 300}));
    for (int x : {50, 60, 70, 90, 120, 170, 250})
        EXPECT_EQ(s.At(x, 150), clRed) << x;
    for (int x : {55, 80, 100, 200, 299})
        EXPECT_NE(s.At(x, 150), clRed) << x;
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{93, 150, true}, {95, 150, false}, {86, 20, true}, {250, 300, true}, {250, 5, false}, {45, 150, false}};
    // Four pixels beside a line still hit, as at 86 for the line at 90, but five miss, as at 95
    // and 45. The bottom edge at y = 300 belongs to the zones, while y = 5 lies above them.
    for (const auto &c : cases)
        EXPECT_EQ(zones.CheckCollision(c.x, c.y, bounds), c.hit) << c.x << "," << c.y;

    // A first point outside the value area: nothing drawn, nothing hit.
    Surface t;
    TFibonacciTimeZones away(QStringLiteral("HSI"), ftNone, clRed, TenthMapping(), [] { return 10.0; });
    // The first point at x = 5 is left of the bounds, which start at 10. The second lies inside
    // but does not bring the zones back.
    away.SetPosition({5, 150, 50, 100});
    away.Draw(t.Canvas(), bounds);
    EXPECT_FALSE(t.AreaHas(0, 0, 400, 400, clRed));
    EXPECT_FALSE(away.CheckCollision(5, 150, bounds));
}

TEST(TDrawingObject, GannFanRaysAndHits)
{
    // Top is larger than Bottom because the fan opens upwards from its origin at (50, 200). The
    // corners must stay in this order, since they give the direction of the rays.
    const TChartRect fan{50, 200, 150, 100};
    // Ray 0 runs to the corner. Rays 1 to 4 end on the upper edge after 1/2, 1/3, 1/4 and 1/8 of
    // the width, rays 5 to 8 on the right edge after the same parts of the height. The halves go
    // to the even neighbour: 62.5 becomes 62 and 187.5 becomes 188.
    const std::pair<int, int> points[] = {{150, 100}, {100, 100}, {83, 100},  {75, 100}, {62, 100},
                                          {150, 150}, {150, 167}, {150, 175}, {150, 188}};
    for (int i = 0; i < TGannAngles::RayCount; ++i) {
        int x = 0, y = 0;
        TGannAngles::RayPoint(i, fan, x, y);
        EXPECT_EQ(std::make_pair(x, y), points[i]) << "ray " << i;
    }

    const TChartRect bounds{10, 10, 300, 300};
    Surface s;
    TGannAngles gann(QStringLiteral("HSI"), ftNone, clRed, TenthMapping());
    gann.SetPosition(fan);
    gann.Draw(s.Canvas(), bounds);
    EXPECT_EQ(gann.DrawnRect, fan);
    EXPECT_EQ(s.At(100, 150), clRed) << "main ray";
    EXPECT_EQ(s.At(239, 11), clRed) << "main ray reaches the top edge";
    // The flattest ray passes through its rounded end (150, 188), so it climbs 12 pixels per 100:
    // at x = 250 it is at 200 - 24 = 176, and at x = 299 at about 170.
    EXPECT_EQ(s.At(250, 176), clRed) << "the flattest ray, towards the right edge";
    EXPECT_EQ(s.At(299, 170), clRed);
    EXPECT_NE(s.At(25, 225), clRed) << "nothing behind the origin";
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{100, 150, true}, {75, 150, true}, {25, 225, false}, {200, 80, false}, {280, 172, true}};
    // (75, 150) lies on the ray to (100, 100). (200, 80) falls in the gap between the main ray, at
    // y = 50 there, and the next flatter one, at y = 125.
    for (const auto &c : cases)
        EXPECT_EQ(gann.CheckCollision(c.x, c.y, bounds), c.hit) << c.x << "," << c.y;

    // A fan whose origin scrolled out shows only what lies inside.
    Surface t;
    TGannAngles scrolled(QStringLiteral("HSI"), ftNone, clRed, TenthMapping());
    // The origin at x = 0 is left of the bounds, but the rays enter them from x = 10 on.
    scrolled.SetPosition({0, 250, 100, 150});
    scrolled.Draw(t.Canvas(), bounds);
    EXPECT_FALSE(t.AreaHas(0, 0, 10, 400, clRed));
    EXPECT_TRUE(t.AreaHas(10, 10, 300, 300, clRed));
}

TEST(TDrawingObject, CrossMarkIsAPlusSign)
{
    Surface s;
    // The mark is drawn with the pen the canvas already has, so the colour is set before the call.
    s.Canvas().Pen = {clRed, psSolid};
    TDrawingObject::DrawCrossMark(s.Canvas(), 50, 50, 5);
    EXPECT_EQ(s.At(45, 50), clRed);
    EXPECT_EQ(s.At(50, 45), clRed);
    EXPECT_EQ(s.At(50, 50), clRed);
    // A diagonal neighbour of the centre stays unpainted, which tells a plus sign from a cross or
    // a filled square.
    EXPECT_NE(s.At(51, 51), clRed);
}
