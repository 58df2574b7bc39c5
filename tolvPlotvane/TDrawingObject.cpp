/*
 * Holds chart drawings as two points in bar time and value, turns them into pixels for painting
 * and tests the mouse against those pixels. Draw runs the points through the subclass's
 * BoundryProcess and caches the outcome in DrawnRect until SetPosition or Invalidate clears
 * IsDrawn. CheckCollision reads that cache, so it reports no hit before a draw. While an object is
 * being placed, SetPosition supplies pixels; CommitPosition converts them, and Invalidate then
 * hands control back to the chart terms. GetAsString and the record constructors mirror each
 * other, with CreateDrawingObject choosing the class by the header.
 */
#include "tolvPlotvane/TDrawingObject.h"

#include "platform/NumberFormat.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvSecureServ/TTOLVMessage.h"
#include "tolvlib/tolvPriceText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Record attribute numbers.
enum : int {
    // Stored records carry these numbers, so renumbering one would lose that field when an earlier
    // record is read back.
    AttrName = 201,
    AttrPanelType = 202,
    AttrX1 = 203,
    AttrX2 = 204,
    AttrY1 = 205,
    AttrY2 = 206,
    AttrX1Offset = 207,
    AttrX2Offset = 208,
    AttrY1Offset = 209,
    AttrY2Offset = 210,
    AttrColor = 211,
    AttrExtended = 221,
};

const QString RecordDelimiter = QStringLiteral("#");

// Hits count within this many pixels of a line.
constexpr double HitDistance = 5.0;

// Edges count as inside. TFibonacciTimeZones depends on this, since its drawn rectangle lies
// exactly on the top, right and bottom edges of bounds.
bool Inside(int x, int y, const TChartRect &bounds)
{
    return x >= bounds.Left && x <= bounds.Right && y >= bounds.Top && y <= bounds.Bottom;
}

// Takes the ends in either order, because a line may run leftward or upward.
bool Between(int v, int a, int b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

struct Point {
    int x = 0, y = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Geometry

bool ExtendLineToBounds(const TChartRect &line, const TChartRect &bounds, bool extend, TChartRect &result)
{
    const int x1 = line.Left, y1 = line.Top, x2 = line.Right, y2 = line.Bottom;
    // Two equal points give no direction to extend along, so they leave before the slope is
    // computed.
    if (x1 == x2 && y1 == y2) {
        result = line;
        return true;
    }
    double k;
    // A steep finite slope stands in for a vertical line so that y = k * x + b still works. For x
    // = 100 from y = 50 to 90, b is 50 - 1e9, and the crossing with y = 0 comes to 99.999995,
    // which rounds to 100. The sign follows the drawing direction.
    if (x1 == x2) {
        k = y2 - y1 > 0 ? 1e7 : -1e7;
    } else {
        k = double(y2 - y1) / double(x2 - x1);
        // Keeps the divisions by k below defined for a horizontal line. An edge 50 pixels above or
        // below is then met about 5e8 pixels to the side, so it does not count as a crossing.
        if (k == 0)
            k = 1e-7;
    }
    const double b = y1 - x1 * k;

    // Edges are tried in the order top, bottom, left, right, and the count < 2 tests keep a third
    // hit from writing past the array.
    Point crossing[2];
    int count = 0;
    enum { None, Top, Bottom } first = None;
    auto onHorizontalEdge = [&](int x) { return x >= bounds.Left && x <= bounds.Right; };
    auto onVerticalEdge = [&](int y) { return y >= bounds.Top && y <= bounds.Bottom; };
    if (const int x = ChartRound((bounds.Top - b) / k); onHorizontalEdge(x)) {
        crossing[count++] = {x, bounds.Top};
        first = Top;
    }
    if (const int x = ChartRound((bounds.Bottom - b) / k); count < 2 && onHorizontalEdge(x)) {
        crossing[count++] = {x, bounds.Bottom};
        if (first == None)
            first = Bottom;
    }
    // A line through a corner crosses two edges there; the side edge counts
    // only when the line goes on into the rectangle from it.
    const bool leftCounts = first == None || (first == Top && k < 0) || (first == Bottom && k > 0);
    // Pixel y grows downward: from the top edge a line with k > 0 descends to the right, while
    // from the bottom edge it climbs to the left. That decides which side edge can be the second
    // crossing.
    const bool rightCounts = first == None || (first == Top && k > 0) || (first == Bottom && k < 0);
    if (const int y = ChartRound(bounds.Left * k + b); count < 2 && leftCounts && onVerticalEdge(y))
        crossing[count++] = {bounds.Left, y};
    if (const int y = ChartRound(bounds.Right * k + b); count < 2 && rightCounts && onVerticalEdge(y))
        crossing[count++] = {bounds.Right, y};
    if (count < 2)
        return false;

    // Position along the direction from the first point to the second.
    const double dx = x2 - x1, dy = y2 - y1;
    // This is a dot product, so distances come out multiplied by the length of the line: the first
    // point gives 0 and the second gives length squared. Sorting by it makes crossing[0] the entry
    // and crossing[1] the exit, an order raySegment relies on.
    auto along = [&](const Point &p) { return (p.x - x1) * dx + (p.y - y1) * dy; };
    if (along(crossing[0]) > along(crossing[1]))
        std::swap(crossing[0], crossing[1]);

    if (!extend) {
        // An end that lies inside replaces the crossing on its side, so a segment with one end
        // inside runs from that end to the edge.
        const bool firstInside = Inside(x1, y1, bounds), secondInside = Inside(x2, y2, bounds);
        if (!firstInside && !secondInside) {
            // Both ends outside: the segment reaches the rectangle only when
            // it runs from before the entry to beyond the exit.
            const double length2 = dx * dx + dy * dy, slack = std::sqrt(length2);
            // The slack equals one pixel in the scaled units of along, which absorbs the rounding
            // of the crossings. For (0,0) to (30,40), length2 is 2500 and slack is 50, so an entry
            // up to 51 pixels along the line is still accepted.
            if (along(crossing[0]) > length2 + slack || along(crossing[1]) < -slack)
                return false;
        }
        if (firstInside)
            crossing[0] = {x1, y1};
        if (secondInside)
            crossing[1] = {x2, y2};
    }
    result = {crossing[0].x, crossing[0].y, crossing[1].x, crossing[1].y};
    return true;
}

// Uses the line equation a * x + b * y + c = 0 divided by the length of (a, b). For (0,0) to
// (10,0) and the point (3,4), that is |-40| / 10 = 4.
double LineDistance(double x1, double y1, double x2, double y2, double px, double py)
{
    const double a = y2 - y1, b = x1 - x2, c = x2 * y1 - x1 * y2;
    const double norm = std::sqrt(a * a + b * b);
    // Avoids dividing by zero. Callers accept only distances strictly below HitDistance, so
    // coincident points never count as hit.
    if (norm == 0)
        return HitDistance;
    return std::fabs(a * px + b * py + c) / norm;
}

// ---------------------------------------------------------------------------
// TDrawingObject

TDrawingObject::TDrawingObject(const QString &name, TFuncPanelType panelType, platform::TColor color,
                               const TDrawingMapping &mapping)
    : Name(name), PanelType(panelType), Color(color), OnGetValueByX(mapping.GetValueByX),
      OnGetValueByY(mapping.GetValueByY), OnGetXByValue(mapping.GetXByValue), OnGetYByValue(mapping.GetYByValue)
{
}

// HasPosition stays false, so the first Draw works out the pixels from the chart terms read here.
// Denominator and PriceData are not in the record and keep their defaults until someone sets them.
TDrawingObject::TDrawingObject(const QString &asString, const TDrawingMapping &mapping)
    : OnGetValueByX(mapping.GetValueByX), OnGetValueByY(mapping.GetValueByY), OnGetXByValue(mapping.GetXByValue),
      OnGetYByValue(mapping.GetYByValue)
{
    TTOLVMessage record(RecordDelimiter);
    record.AddFromString(asString);
    record.SetHeaderLength(1);
    Name = record.GetAttribute(AttrName);
    PanelType = TFuncPanelType(record.GetAttributeAsInteger(AttrPanelType));
    Color = platform::TColor(record.GetAttributeAsInt64(AttrColor));
    X1 = record.GetAttributeAsFloat(AttrX1);
    X2 = record.GetAttributeAsFloat(AttrX2);
    Y1 = record.GetAttributeAsFloat(AttrY1);
    Y2 = record.GetAttributeAsFloat(AttrY2);
    X1Offset = record.GetAttributeAsFloat(AttrX1Offset);
    X2Offset = record.GetAttributeAsFloat(AttrX2Offset);
    Y1Offset = record.GetAttributeAsFloat(AttrY1Offset);
    Y2Offset = record.GetAttributeAsFloat(AttrY2Offset);
}

TDrawingObject::~TDrawingObject() = default;

// The virtual Header() puts the tag of the concrete class in front. TUserLine parses this text
// again to append its own attribute, so the layout here is shared with it.
QString TDrawingObject::GetAsString() const
{
    // Doubles are written with "." and 15 significant digits whatever the
    // user's settings (the message's own conversion does so).
    TTOLVMessage record(RecordDelimiter);
    record.AddHeader(Header());
    record.SetAttribute(AttrName, Name);
    record.SetAttribute(AttrPanelType, int(PanelType));
    record.SetAttribute(AttrColor, qint64(Color));
    record.SetAttribute(AttrX1, X1);
    record.SetAttribute(AttrX2, X2);
    record.SetAttribute(AttrY1, Y1);
    record.SetAttribute(AttrY2, Y2);
    record.SetAttribute(AttrX1Offset, X1Offset);
    record.SetAttribute(AttrX2Offset, X2Offset);
    record.SetAttribute(AttrY1Offset, Y1Offset);
    record.SetAttribute(AttrY2Offset, Y2Offset);
    return record.AsString();
}

// While HasPosition is set, Draw uses these pixels and ignores X1 to Y2. Clearing IsDrawn forces
// them to be clipped afresh.
void TDrawingObject::SetPosition(const TChartRect &r)
{
    Position = r;
    HasPosition = true;
    IsDrawn = false;
}

// Expects Position to have been filled by SetPosition. Each mapping call also stores the offset of
// its point, which has to stay paired with the value when mapped back. HasPosition is left set,
// and an axis without a mapping function keeps its former values.
void TDrawingObject::CommitPosition()
{
    if (OnGetValueByX) {
        X1 = OnGetValueByX(this, Position.Left, X1Offset);
        X2 = OnGetValueByX(this, Position.Right, X2Offset);
    }
    if (OnGetValueByY) {
        Y1 = OnGetValueByY(this, Position.Top, Y1Offset);
        Y2 = OnGetValueByY(this, Position.Bottom, Y2Offset);
    }
}

// Both flags must go: with HasPosition still set, the next draw would clip the old pixels again
// instead of mapping the chart terms to the new scale.
void TDrawingObject::Invalidate()
{
    IsDrawn = false;
    HasPosition = false;
}

void TDrawingObject::Draw(TChartCanvas &canvas, const TChartRect &bounds)
{
    Draw(canvas, bounds, Color);
}

void TDrawingObject::Draw(TChartCanvas &canvas, const TChartRect &bounds, platform::TColor color)
{
    // The cached geometry is not compared with bounds, so after a scroll, zoom or resize the owner
    // has to call Invalidate first. The colour is not cached and may differ from one call to the
    // next.
    if (!IsDrawn) {
        TChartRect pixels = Position;
        // A missing mapping function yields pixel 0 rather than calling an empty std::function,
        // which would throw.
        if (!HasPosition) {
            auto x = [this](double v, double err) { return OnGetXByValue ? OnGetXByValue(this, v, err) : 0; };
            auto y = [this](double v, double err) { return OnGetYByValue ? OnGetYByValue(this, v, err) : 0; };
            pixels = {x(X1, X1Offset), y(Y1, Y1Offset), x(X2, X2Offset), y(Y2, Y2Offset)};
        }
        m_visible = BoundryProcess(pixels, bounds, DrawnRect);
        // BoundryProcess may leave its output untouched or inverted when it returns false, so the
        // raw pixels are stored instead.
        if (!m_visible)
            DrawnRect = pixels;
        // Set for an object out of view too, so repaints do not repeat the mapping and clipping.
        IsDrawn = true;
    }
    canvas.Pen.Color = color;
    if (m_visible)
        DrawOnPosition(canvas, DrawnRect, bounds);
}

bool TDrawingObject::BoundryProcess(const TChartRect &position, const TChartRect &, TChartRect &drawn)
{
    drawn = position;
    return true;
}

void TDrawingObject::DrawCrossMark(TChartCanvas &canvas, int x, int y, int size)
{
    canvas.Line(x - size, y, x + size, y);
    canvas.Line(x, y - size, x, y + size);
}

// ---------------------------------------------------------------------------
// TUserLine

TUserLine::TUserLine(const QString &name, TFuncPanelType panelType, platform::TColor color, bool extended,
                     const TDrawingMapping &mapping)
    : TDrawingObject(name, panelType, color, mapping), Extended(extended)
{
}

// The base constructor keeps no parsed record, so the text is parsed a second time for the one
// attribute this class adds. Any value other than 1, including an absent one, means not extended.
TUserLine::TUserLine(const QString &asString, const TDrawingMapping &mapping) : TDrawingObject(asString, mapping)
{
    TTOLVMessage record(RecordDelimiter);
    record.AddFromString(asString);
    record.SetHeaderLength(1);
    Extended = record.GetAttributeAsInteger(AttrExtended) == 1;
}

QString TUserLine::GetAsString() const
{
    TTOLVMessage record(RecordDelimiter);
    record.AddFromString(TDrawingObject::GetAsString());
    // Tells the message that the first field is the header, as the reading constructors do, so the
    // new attribute is set among the fields after it.
    record.SetHeaderLength(1);
    record.SetAttribute(AttrExtended, Extended ? "1" : "0");
    return record.AsString();
}

bool TUserLine::BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn)
{
    return ExtendLineToBounds(position, bounds, Extended, drawn);
}

void TUserLine::DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &)
{
    canvas.Line(drawn.Left, drawn.Top, drawn.Right, drawn.Bottom);
}

bool TUserLine::CheckCollision(int x, int y, const TChartRect &)
{
    if (!IsVisible())
        return false;
    const TChartRect &r = DrawnRect;
    return LineDistance(r.Left, r.Top, r.Right, r.Bottom, x, y) < HitDistance && Between(x, r.Left, r.Right) &&
           Between(y, r.Top, r.Bottom);
}

// ---------------------------------------------------------------------------
// TFibonacci

namespace {
constexpr double Golden = 0.618034;
// Ordered from the top line down. DrawOnPosition pairs entry i with row LevelY(i), so the two must
// change together.
constexpr double Levels[TFibonacci::LevelCount] = {1.0, 0.618034, 0.5, 0.382, 0.236, 0.0};
} // namespace

double TFibonacci::Level(int i)
{
    return i >= 0 && i < LevelCount ? Levels[i] : 0.0;
}

// Level 1.0 falls on top and 0.0 on bottom. For top = 100 and bottom = 200 the rows are 100, 138,
// 150, 162, 176 and 200. The fourth needs no factor of its own, as 0.618 down from the top is
// 0.382 up from the bottom; the fifth uses 0.381966 * 0.618034, about 0.236.
int TFibonacci::LevelY(int i, int top, int bottom)
{
    const int h = bottom - top;
    switch (i) {
    case 0: return top;
    case 1: return bottom - ChartRound(Golden * h);
    case 2: return top + ChartRound(0.5 * h);
    case 3: return top + ChartRound(Golden * h);
    case 4: return bottom - ChartRound(0.381966 * Golden * h);
    default: return bottom;
    }
}

// Sorting the corners makes the upper row the 100% line whichever way the object was dragged. A
// rectangle outside bounds comes out inverted and so returns false: x from 10 to 20 against a left
// edge of 50 gives Left = 50 and Right = 20.
bool TFibonacci::BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn)
{
    drawn.Left = std::max(std::min(position.Left, position.Right), bounds.Left);
    drawn.Right = std::min(std::max(position.Left, position.Right), bounds.Right);
    drawn.Top = std::max(std::min(position.Top, position.Bottom), bounds.Top);
    drawn.Bottom = std::min(std::max(position.Top, position.Bottom), bounds.Bottom);
    return drawn.Left <= drawn.Right && drawn.Top <= drawn.Bottom;
}

void TFibonacci::DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds)
{
    // Labels sit above their lines, unless the top line is too close to the
    // legend strip for that.
    const int labelOffset = drawn.Top - bounds.Top < 15 ? canvas.TextHeight(QStringLiteral("1")) + 2 : 0;
    for (int i = 0; i < LevelCount; ++i) {
        const bool solid = i == 0 || i == LevelCount - 1;
        canvas.Pen.Style = solid ? psSolid : psDot;
        drawFibonacciLine(canvas, drawn, LevelY(i, drawn.Top, drawn.Bottom), Levels[i], labelOffset);
    }
    canvas.Pen.Style = psSolid;
}

void TFibonacci::drawFibonacciLine(TChartCanvas &canvas, const TChartRect &drawn, int y, double level,
                                   int labelOffset)
{
    canvas.Line(drawn.Left, y, drawn.Right, y);
    const QString levelText = platform::FormatFloat(QStringLiteral("0.##%"), level * 100) + u':';
    const QString price = priceText(y);
    // With a text height of 12 and a line at y = 100, the text starts at 88 and ends on the line.
    // With the offset of 14 it starts at 102, just below it.
    const int textY = y - canvas.TextHeight(levelText) + labelOffset;
    const platform::TColor savedFont = canvas.FontColor;
    canvas.FontColor = platform::clWhite;
    // The level text is right-aligned to end at Left + 35 and the price starts at Left + 40, so
    // the prices line up whatever the width of the percentage.
    canvas.TextOut(drawn.Left + 35 - canvas.TextWidth(levelText), textY, levelText);
    canvas.TextOut(drawn.Left + 40, textY, price);
    canvas.FontColor = savedFont;
}

// The price is read back from the pixel row, not computed from the level, so the label matches the
// line as drawn, rounding included. Bond format takes precedence over the data's own format, and
// two decimals are the fallback without PriceData.
QString TFibonacci::priceText(int y)
{
    double err = 0;
    const double value = OnGetValueByY ? OnGetValueByY(this, y, err) : 0;
    if (IsBondFormat())
        return BondFormatPrice(value, Denominator, true);
    return platform::FormatFloat(PriceData ? PriceData->DataFormat() : QStringLiteral("0.00"), value);
}

bool TFibonacci::CheckCollision(int x, int y, const TChartRect &)
{
    if (!IsVisible())
        return false;
    const TChartRect &r = DrawnRect;
    if (x < r.Left - 5 || x > r.Right + 5 || y < r.Top - 5 || y > r.Bottom + 5)
        return false;
    const int height = r.Bottom - r.Top;
    // Guards the division below.
    if (height == 0)
        return false;
    // Near the outer lines, or within the band of the middle three.
    const double f = double(y - r.Top) / height;
    // For rows 100 to 200 the hits are 95 to 104, 135 to 177 and 196 to 205. The middle band takes
    // in the inner lines at 138, 150, 162 and 176; the five pixels beyond each outer line come
    // from the margin tested above.
    return f < 0.05 || f > 0.95 || (f >= 0.35 && f <= 0.77);
}

// ---------------------------------------------------------------------------
// TGannAngles

void TGannAngles::RayPoint(int i, const TChartRect &p, int &x, int &y)
{
    const int dx = p.Right - p.Left, dy = p.Bottom - p.Top;
    static constexpr double Divisors[4] = {2, 3, 4, 8};
    if (i <= 0) {
        x = p.Right;
        y = p.Bottom;
    } else if (i <= 4) {
        x = p.Left + ChartRound(dx / Divisors[i - 1]);
        y = p.Bottom;
    } else {
        x = p.Right;
        y = p.Top + ChartRound(dy / Divisors[std::min(i, 8) - 5]);
    }
}

// The two points stay unclipped because RayPoint derives the slope of every ray from them;
// raySegment does the clipping ray by ray.
bool TGannAngles::BoundryProcess(const TChartRect &position, const TChartRect &, TChartRect &drawn)
{
    drawn = position;
    return true;
}

bool TGannAngles::raySegment(const TChartRect &drawn, int px, int py, const TChartRect &bounds,
                             TChartRect &segment)
{
    const int x1 = drawn.Left, y1 = drawn.Top;
    // In a very small fan, rounding can put the ray's point on the origin, which leaves no
    // direction to draw in.
    if (px == x1 && py == y1)
        return false;
    TChartRect crossings;
    if (!ExtendLineToBounds({x1, y1, px, py}, bounds, true, crossings))
        return false;
    const double dx = px - x1, dy = py - y1;
    auto along = [&](int x, int y) { return (x - x1) * dx + (y - y1) * dy; };
    // The crossings belong to the endless line, but a ray goes one way, so from an origin inside
    // bounds only the exit is used.
    if (Inside(x1, y1, bounds)) {
        segment = {x1, y1, crossings.Right, crossings.Bottom};
        return true;
    }
    // A fan whose origin has scrolled out of the value area shows only the
    // part of each ray inside it.
    if (along(crossings.Right, crossings.Bottom) < 0)
        return false;
    // With the origin outside, entry and exit lie on the same side of it, so testing the exit
    // above was enough to discard a line that meets bounds only behind the origin.
    segment = crossings;
    return true;
}

void TGannAngles::DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds)
{
    for (int i = 0; i < RayCount; ++i) {
        int px = 0, py = 0;
        RayPoint(i, drawn, px, py);
        TChartRect segment;
        if (raySegment(drawn, px, py, bounds, segment))
            canvas.Line(segment.Left, segment.Top, segment.Right, segment.Bottom);
    }
}

bool TGannAngles::checkLineCollision(const TChartRect &drawn, int px, int py, const TChartRect &bounds, int x,
                                     int y)
{
    const int x1 = drawn.Left, y1 = drawn.Top;
    if (LineDistance(x1, y1, px, py, x, y) >= HitDistance)
        return false;
    // LineDistance measures to the endless line, so these ranges drop the half behind the origin.
    // A vertical or horizontal ray sets no limit on its fixed axis, where the distance test
    // already holds the point close.
    const bool inX = px > x1 ? (x >= x1 && x <= bounds.Right) : px < x1 ? (x >= bounds.Left && x <= x1) : true;
    const bool inY = py > y1 ? (y >= y1 && y <= bounds.Bottom) : py < y1 ? (y >= bounds.Top && y <= y1) : true;
    return inX && inY;
}

bool TGannAngles::CheckCollision(int x, int y, const TChartRect &bounds)
{
    if (!IsVisible())
        return false;
    for (int i = 0; i < RayCount; ++i) {
        int px = 0, py = 0;
        RayPoint(i, DrawnRect, px, py);
        if (checkLineCollision(DrawnRect, px, py, bounds, x, y))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// TFibonacciTimeZones

TFibonacciTimeZones::TFibonacciTimeZones(const QString &name, TFuncPanelType panelType, platform::TColor color,
                                         const TDrawingMapping &mapping, TGetTickWidth onGetTickWidth)
    : TDrawingObject(name, panelType, color, mapping), OnGetTickWidth(std::move(onGetTickWidth))
{
}

TFibonacciTimeZones::TFibonacciTimeZones(const QString &asString, const TDrawingMapping &mapping,
                                         TGetTickWidth onGetTickWidth)
    : TDrawingObject(asString, mapping), OnGetTickWidth(std::move(onGetTickWidth))
{
}

// Without a callback the width is 0, which ZoneLines answers with the starting line alone.
double TFibonacciTimeZones::tickWidth() const
{
    return OnGetTickWidth ? OnGetTickWidth() : 0;
}

// After a first step of one bar, the gaps grow as 1, 2, 3, 5 bars and so on. For left = 100, right
// = 200 and w = 10 the lines are 100, 110, 120, 140 and 170; the next, 220, is past the end. The
// line at left is returned even when it is not below right.
std::vector<int> TFibonacciTimeZones::ZoneLines(int left, int right, double w)
{
    std::vector<int> lines{left};
    // Without a positive bar width the zones would never advance.
    if (!(w > 0) || !std::isfinite(w))
        return lines;
    int x = ChartRound(left + w);
    double p = 0, c = 1;
    while (x < right && lines.size() < 10000) {
        lines.push_back(x);
        const double n = p + c;
        // Stops before an infinite position could be rounded to an integer.
        if (!std::isfinite(x + w * n))
            break;
        x = ChartRound(x + w * n);
        p = c;
        c = n;
    }
    return lines;
}

bool TFibonacciTimeZones::BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn)
{
    // With both points in view, the zones run from the leftmost point to the right edge over the
    // full height. Otherwise the raw points are kept, and the Inside tests in DrawOnPosition and
    // CheckCollision then reject the object although this returns true.
    if (Inside(position.Left, position.Top, bounds) && Inside(position.Right, position.Bottom, bounds))
        drawn = {std::min(position.Left, position.Right), bounds.Top, bounds.Right, bounds.Bottom};
    else
        drawn = position;
    return true;
}

void TFibonacciTimeZones::DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds)
{
    if (!Inside(drawn.Left, drawn.Top, bounds) || !Inside(drawn.Right, drawn.Bottom, bounds))
        return;
    for (int x : ZoneLines(drawn.Left, drawn.Right, tickWidth()))
        canvas.Line(x, drawn.Top, x, drawn.Bottom);
}

bool TFibonacciTimeZones::CheckCollision(int x, int y, const TChartRect &bounds)
{
    if (!IsVisible() || !Inside(DrawnRect.Left, DrawnRect.Top, bounds) ||
        !Inside(DrawnRect.Right, DrawnRect.Bottom, bounds))
        return false;
    if (y < bounds.Top || y > bounds.Bottom)
        return false;
    // The lines are computed anew, not remembered from drawing, so they match the screen as long
    // as the tick width has not changed since. A hit reaches four pixels to either side.
    for (int line : ZoneLines(DrawnRect.Left, bounds.Right, tickWidth()))
        if (std::abs(x - line) < HitDistance)
            return true;
    return false;
}

// ---------------------------------------------------------------------------

std::unique_ptr<TDrawingObject> CreateDrawingObject(const QString &asString, const TDrawingMapping &mapping,
                                                    TGetTickWidth onGetTickWidth)
{
    // Only the header is read here; the chosen constructor parses the whole text again. The
    // strings below must equal what each class returns from Header(), and a new class needs its
    // own branch or its saved records come back as null.
    TFieldMessage fields(RecordDelimiter);
    fields.AddFromString(asString);
    const QString header = fields.GetField(0);
    if (header == QLatin1String("LINE"))
        return std::make_unique<TUserLine>(asString, mapping);
    if (header == QLatin1String("FIBONACCI"))
        return std::make_unique<TFibonacci>(asString, mapping);
    if (header == QLatin1String("GANNANGLE"))
        return std::make_unique<TGannAngles>(asString, mapping);
    if (header == QLatin1String("FIBTIMEZONE"))
        return std::make_unique<TFibonacciTimeZones>(asString, mapping, std::move(onGetTickWidth));
    return nullptr;
}
