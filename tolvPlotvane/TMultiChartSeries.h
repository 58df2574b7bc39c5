#pragma once
// The abstract series of the multi-panel chart: its name, scale mode and
// colour, the four mapping functions the panel that receives it binds, and
// the operations the panel calls to scale, draw and label it.
#include "platform/Colors.h"

#include <QString>

#include <functional>
#include <vector>

class TChartCanvas;
class TMultiChartPanel;
class TMultiChartSeries;

enum TMultiChartAxis { mcaX, mcaY };
// smSuperior and smLeftMajor series define the primary scale, smRightMajor
// the secondary one; the minor modes are mapped with the primary or the
// secondary range without contributing to it.
enum TScaleMode { smSuperior, smLeftMajor, smLeftMinor, smRightMajor, smRightMinor };

using TPositionByValueFunc = std::function<int(TMultiChartSeries *sender, double value)>;
using TValueByPositionFunc = std::function<double(TMultiChartSeries *sender, int position)>;
// The distance from value1 to value2 on an axis, and the value offset reached
// from value1 after a distance value2 (linear axes: value2 - value1, value2).
using TGetValueWidthFunc =
    std::function<double(TMultiChartPanel *sender, TMultiChartAxis axis, double value1, double value2)>;
using TGetValueLengthFunc =
    std::function<double(TMultiChartPanel *sender, TMultiChartAxis axis, double value1, double value2)>;
using TLegendLabelCallback =
    std::function<void(TMultiChartSeries *sender, const QString &name, const QString &latestValueString,
                       const std::vector<platform::TColor> &colors, bool isShowColor, void *custom)>;

class TMultiChartSeries
{
public:
    TMultiChartSeries();
    virtual ~TMultiChartSeries();
    TMultiChartSeries(const TMultiChartSeries &) = delete;
    TMultiChartSeries &operator=(const TMultiChartSeries &) = delete;

    QString Name;
    TScaleMode ScaleMode = smSuperior;
    platform::TColor Color = platform::clWhite;

    // Bound by the panel the series is added to; cleared when that panel
    // goes away, so a series never maps through a destroyed panel.
    TPositionByValueFunc OnGetXByValue;
    TPositionByValueFunc OnGetYByValue;
    TValueByPositionFunc OnGetValueByX;
    TValueByPositionFunc OnGetValueByY;

    // Top and bottom: the largest and smallest vertical values; left and
    // right: the smallest and largest horizontal ones.
    virtual double GetTopValue() = 0;
    virtual double GetLeftValue() = 0;
    virtual double GetBottomValue() = 0;
    virtual double GetRightValue() = 0;
    virtual bool GetIsTickOverride();
    virtual bool GetIsLabelFormatOverride();
    virtual int GetTickCount();
    virtual double GetTicks(int index);
    virtual QString GetValueStringAtX(int x);
    virtual void SetTopValue(double value);
    virtual void SetLeftValue(double value);
    virtual void SetBottomValue(double value);
    virtual void SetRightValue(double value);
    virtual void Draw(TChartCanvas &canvas) = 0;
    // One legend entry: the name, the value at x and the series' colour.
    virtual void EnumLegendLabels(int x, const TLegendLabelCallback &callback, void *custom);
    virtual QString FormatValue(double value);

    // The mappings, 0 while the series is in no panel.
    int XByValue(double value);
    int YByValue(double value);
    double ValueByX(int x);
    double ValueByY(int y);
    void UnbindPanel();
};
