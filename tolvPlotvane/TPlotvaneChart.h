#pragma once
// What the chart frame needs of the on-screen chart it hosts: the widget,
// the chart loader it owns (where the frame writes what to load and show),
// the drawing tools, the user's drawing objects, and the load events. The
// on-screen chart implements it; the frame creates it through the factory
// installed with SetPlotvaneChartFactory.
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class QWheelEvent;
class TChartLoader;

class TPlotvaneChart
{
public:
    virtual ~TPlotvaneChart() = default;

    // The widget that shows the chart, parented to the frame's chart page.
    virtual QWidget *Widget() = 0;
    // The chart's loader, owned by the chart.
    virtual TChartLoader &Loader() = 0;
    // Plots, downloading what is missing.
    virtual void Plot() = 0;
    // Live redraw throttle in milliseconds.
    virtual void SetRealTimeDrawInterval(int ms) = 0;
    virtual int GetRealTimeDrawInterval() const = 0;
    // 0 none, 1 cross, 2 line drawing, 3 line copying, 4 Fibonacci, 5 Gann
    // angles, 6 line erasing, 7 Fibonacci time zones, 8 zoom.
    virtual void SetInteractionMode(int mode) = 0;
    virtual void SetExtendedLength(bool on) = 0;
    virtual void MouseWheel(QWheelEvent *event) = 0;
    // The drawing objects' records for a symbol (every object when empty).
    virtual QString GetUserLineData(const QString &symbol) const = 0;
    // Replaces every drawing object by those of the text.
    virtual void SetUserLineData(const QString &symbol, const QString &data) = 0;

    // Raised around each history download; set by the frame.
    std::function<void()> OnDataLoadStart;
    std::function<void()> OnDataLoadCompleted;
};

using TPlotvaneChartFactory = std::function<std::unique_ptr<TPlotvaneChart>(QWidget *parent)>;
// The factory every frame made afterwards uses (none: the chart control over
// a chart loader); returns the previous one.
TPlotvaneChartFactory SetPlotvaneChartFactory(TPlotvaneChartFactory factory);
TPlotvaneChartFactory PlotvaneChartFactory();
