#pragma once
// What the chart control needs of its chart loader: the stock chart it
// plots, the shown symbol and period, the chart's colours and bond
// denominator, the indicator type of each function panel, the plot itself
// and the loader's events. The control owns the loader through this
// interface; the loader (and test fakes) implement it.
#include "tolvPlotvane/TFuncPanelType.h"
#include "platform/Colors.h"

#include <QImage>
#include <QString>

#include <functional>

class TStockChart;

// The loader's events, each called only when set.
struct TChartLoaderEvents {
    std::function<void()> OnStartDataLoading;
    std::function<void()> OnDataLoadCompleted;
    // The loaded history had no record for the symbol.
    std::function<void()> OnDataNotFound;
    // A live update of the shown symbol and chart type arrived.
    std::function<void()> OnDataUpdate;
    // The loader wants the chart plotted again at once.
    std::function<void()> OnForcePlot;
};

class TChartLoaderInterface
{
public:
    virtual ~TChartLoaderInterface() = default;

    // Owned by the loader; lives as long as it.
    virtual TStockChart &StockChart() = 0;

    virtual QString Symbol() const = 0;
    virtual double StartDate() const = 0;
    virtual void SetStartDate(double value) = 0;
    virtual double EndDate() const = 0;
    virtual void SetEndDate(double value) = 0;
    // The chart type is tick by tick.
    virtual bool IsTickChart() const = 0;

    virtual platform::TColor BackgroundColor() const = 0;
    virtual platform::TColor DrawLineColor() const = 0;
    // Bond-price denominator; -1: none.
    virtual int Denominator() const = 0;
    // The indicator type of function panel i (0..2): ftNone when empty.
    virtual TFuncPanelType FunctionPanelType(int i) const = 0;

    // The history address of the chart-data service.
    virtual void SetDataURL(const QString &url) = 0;

    // Reloads the data and rebuilds the series when reload is set, then
    // plots the stock chart at that size and draws it onto target at (0, 0).
    // Does nothing while a plot is running.
    virtual void Plot(QImage &target, int height, int width, bool reload) = 0;

    // Replaces every event (an empty set unbinds them).
    virtual void SetEvents(TChartLoaderEvents events) = 0;
};
