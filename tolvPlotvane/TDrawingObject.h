#pragma once
// The analysis objects a user draws over the chart: trend lines, Fibonacci
// retracements, Gann fans and Fibonacci time zones. Each remembers its two
// defining points in chart terms (bar time and value), so it stays on the
// prices when the chart scrolls, zooms or resizes; converts them to pixels
// through the mapping functions of the chart control that owns it; clips or
// extends itself to its panel's value area; draws itself; answers hit tests;
// and writes itself as a "#" record the chart settings keep per symbol.
#include "tolvPlotvane/TFuncPanelType.h"
#include "platform/Colors.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TChartCanvas;
class TDrawingObject;
class TStockData;

// A pixel rectangle or the two points of a line: (Left, Top) and
// (Right, Bottom), not normalised.
struct TChartRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TChartRect &) const = default;
};

// Pixel position to chart value; err receives the remainder of the position
// as a fraction of one bar width (0 on the vertical axis).
using TGetValueByPosition = std::function<double(TDrawingObject *sender, int pos, double &err)>;
// Chart value (and remainder) to pixel position.
using TGetPositionByValue = std::function<int(TDrawingObject *sender, double value, double err)>;
// The bar width in pixels.
using TGetTickWidth = std::function<double()>;

// The four mapping functions, always those of the chart control that owns
// the object (so they never outlive what they call).
struct TDrawingMapping {
    TGetValueByPosition GetValueByX;
    TGetValueByPosition GetValueByY;
    TGetPositionByValue GetXByValue;
    TGetPositionByValue GetYByValue;
};

// The line through line's two points cut at the edges of bounds, running in
// the direction from the first point to the second. Without extend only the
// segment between the two points is kept. False when nothing of it lies in
// bounds (the line is then neither drawn nor hit); two coincident points are
// returned as they are.
bool ExtendLineToBounds(const TChartRect &line, const TChartRect &bounds, bool extend, TChartRect &result);
// Distance of (px, py) from the infinite line through the two points; 5 when
// the points coincide.
double LineDistance(double x1, double y1, double x2, double y2, double px, double py);

class TDrawingObject
{
public:
    TDrawingObject(const QString &name, TFuncPanelType panelType, platform::TColor color,
                   const TDrawingMapping &mapping);
    // Rebuilds an object from its record; absent or unreadable numbers are 0.
    TDrawingObject(const QString &asString, const TDrawingMapping &mapping);
    virtual ~TDrawingObject();
    TDrawingObject(const TDrawingObject &) = delete;
    TDrawingObject &operator=(const TDrawingObject &) = delete;

    // The record's header: "LINE", "FIBONACCI", "GANNANGLE", "FIBTIMEZONE".
    virtual QString Header() const = 0;

    QString Name;
    TFuncPanelType PanelType = ftNone;
    platform::TColor Color = platform::clBlack;
    TChartRect Position;
    TChartRect DrawnRect;
    bool IsDrawn = false;
    bool HasPosition = false;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    double X1Offset = 0, X2Offset = 0, Y1Offset = 0, Y2Offset = 0;
    // Bond-price denominator of the labels; -1: none.
    int Denominator = -1;
    // The store whose display format the labels use; borrowed, may be null.
    TStockData *PriceData = nullptr;

    TGetValueByPosition OnGetValueByX;
    TGetValueByPosition OnGetValueByY;
    TGetPositionByValue OnGetXByValue;
    TGetPositionByValue OnGetYByValue;

    bool IsBondFormat() const { return Denominator != 0 && Denominator != -1; }

    // The "#" record.
    virtual QString GetAsString() const;

    // The pixel points while the object is being placed.
    void SetPosition(const TChartRect &r);
    // Turns Position into chart terms.
    void CommitPosition();
    // The next draw recomputes the pixels from the chart terms.
    void Invalidate();

    // bounds: the panel's value area shrunk by one pixel on every side.
    void Draw(TChartCanvas &canvas, const TChartRect &bounds);
    void Draw(TChartCanvas &canvas, const TChartRect &bounds, platform::TColor color);
    // False while nothing is drawn.
    virtual bool CheckCollision(int x, int y, const TChartRect &bounds) = 0;

    // A plus sign of half-width size centred at (x, y).
    static void DrawCrossMark(TChartCanvas &canvas, int x, int y, int size);

protected:
    // The pixel geometry of the object within bounds; false when nothing of
    // it lies there.
    virtual bool BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn);
    virtual void DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds) = 0;
    // DrawnRect is valid and something of the object is in its bounds.
    bool IsVisible() const { return IsDrawn && m_visible; }

private:
    bool m_visible = false;
};

class TUserLine : public TDrawingObject
{
public:
    TUserLine(const QString &name, TFuncPanelType panelType, platform::TColor color, bool extended,
              const TDrawingMapping &mapping);
    TUserLine(const QString &asString, const TDrawingMapping &mapping);

    // Drawn across the whole value area rather than between its points.
    bool Extended = false;

    QString Header() const override { return QStringLiteral("LINE"); }
    QString GetAsString() const override;
    bool CheckCollision(int x, int y, const TChartRect &bounds) override;

protected:
    bool BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn) override;
    void DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds) override;
};

class TFibonacci : public TDrawingObject
{
public:
    using TDrawingObject::TDrawingObject;

    // The retracement levels in drawing order, and the rows they fall on in
    // a rectangle of that top and bottom.
    static constexpr int LevelCount = 6;
    static double Level(int i);
    static int LevelY(int i, int top, int bottom);

    QString Header() const override { return QStringLiteral("FIBONACCI"); }
    bool CheckCollision(int x, int y, const TChartRect &bounds) override;

protected:
    bool BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn) override;
    void DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds) override;

private:
    void drawFibonacciLine(TChartCanvas &canvas, const TChartRect &drawn, int y, double level, int labelOffset);
    QString priceText(int y);
};

class TGannAngles : public TDrawingObject
{
public:
    using TDrawingObject::TDrawingObject;

    static constexpr int RayCount = 9;
    // The point ray i passes through, for a fan from (x1, y1) to (x2, y2).
    static void RayPoint(int i, const TChartRect &position, int &x, int &y);

    QString Header() const override { return QStringLiteral("GANNANGLE"); }
    bool CheckCollision(int x, int y, const TChartRect &bounds) override;

protected:
    bool BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn) override;
    void DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds) override;

private:
    // The visible part of one ray, from its start (or where it enters the
    // value area) to where it leaves it; false when it misses.
    static bool raySegment(const TChartRect &drawn, int px, int py, const TChartRect &bounds, TChartRect &segment);
    static bool checkLineCollision(const TChartRect &drawn, int px, int py, const TChartRect &bounds, int x, int y);
};

class TFibonacciTimeZones : public TDrawingObject
{
public:
    TFibonacciTimeZones(const QString &name, TFuncPanelType panelType, platform::TColor color,
                        const TDrawingMapping &mapping, TGetTickWidth onGetTickWidth);
    TFibonacciTimeZones(const QString &asString, const TDrawingMapping &mapping, TGetTickWidth onGetTickWidth);

    TGetTickWidth OnGetTickWidth;

    // The x of every zone line from left while below right.
    static std::vector<int> ZoneLines(int left, int right, double tickWidth);

    QString Header() const override { return QStringLiteral("FIBTIMEZONE"); }
    bool CheckCollision(int x, int y, const TChartRect &bounds) override;

protected:
    bool BoundryProcess(const TChartRect &position, const TChartRect &bounds, TChartRect &drawn) override;
    void DrawOnPosition(TChartCanvas &canvas, const TChartRect &drawn, const TChartRect &bounds) override;

private:
    double tickWidth() const;
};

// The object a record describes, by its header; null for another header.
// Fibonacci labels and time zones need PriceData and the tick width set
// by the caller (the latter is passed here).
std::unique_ptr<TDrawingObject> CreateDrawingObject(const QString &asString, const TDrawingMapping &mapping,
                                                    TGetTickWidth onGetTickWidth);
