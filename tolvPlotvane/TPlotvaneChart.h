#pragma once
// What the chart frame drives of the on-screen chart it hosts and of that
// chart's loader and history download: where to download from, what to show
// and over which period and sessions, the drawing tools and the user's
// drawing objects. The on-screen chart implements it; the frame creates it
// through the factory installed with SetPlotvaneChartFactory.
#include "tolvPlotvane/TChartTypes.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class QWheelEvent;
class TCustomStockChart;
class TPlotvane;
class TsubMgr;

class TPlotvaneChart
{
public:
    virtual ~TPlotvaneChart() = default;

    // The widget that shows the chart; owned by the implementation's owner
    // chain (parented to the frame's chart page).
    virtual QWidget *Widget() = 0;

    // History download ------------------------------------------------------
    virtual void SetDataURL(const QString &urls) = 0;
    virtual QString DataURL() const = 0;
    virtual void SetDataUrlTimeout(unsigned ms) = 0;
    virtual unsigned DataUrlTimeout() const = 0;
    virtual void SetProxy(const QString &host) = 0;
    virtual void SetProxyPort(const QString &port) = 0;
    virtual void SetProxyUser(const QString &user) = 0;
    virtual void SetProxyPwd(const QString &password) = 0;
    virtual QString Proxy() const = 0;
    virtual QString ProxyPort() const = 0;
    virtual QString ProxyUser() const = 0;
    virtual QString ProxyPassword() const = 0;
    virtual void SetSubMgr(TsubMgr *mgr) = 0;
    virtual TsubMgr *GetSubMgr() const = 0;
    virtual void SetRealTimeDrawing(bool on) = 0;
    virtual bool GetRealTimeDrawing() const = 0;
    virtual void SetRealTimeDrawInterval(int ms) = 0;
    virtual int GetRealTimeDrawInterval() const = 0;

    // What to show ------------------------------------------------------------
    virtual void SetPrcDisplayRatio(double ratio) = 0;
    virtual void SetDenominator(int denominator) = 0;
    virtual void SetSymbol(const QString &symbol) = 0;
    virtual QString Symbol() const = 0;
    virtual void SetChartType(TChartType type) = 0;
    virtual void SetCustItv(int minutes) = 0;
    virtual double StartDate() const = 0;
    virtual void SetStartDate(double date) = 0;
    virtual double EndDate() const = 0;
    virtual void SetEndDate(double date) = 0;
    // The loader's session slots and the chart's displayed session ranges.
    virtual void ClearTradingSession() = 0;
    virtual void SetTradingSession(int index, const TTradingSession &session) = 0;
    virtual void AddTradingSession(double openTime, double closeTime) = 0;
    // Reads the frame's settings page into the loader.
    virtual void ReloadChartConfig(TPlotvane &frame) = 0;
    // The main panel overlay in use (0 none, 1 moving average, 2 Bollinger,
    // 3 parabolic SAR, 4 comparison, 5 tick by tick).
    virtual int MainType() const = 0;
    // The price chart drawn; null when there is none.
    virtual TCustomStockChart *StockChart() = 0;
    // Plots, downloading what is missing.
    virtual void Plot() = 0;

    // Interaction -------------------------------------------------------------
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
// The factory every frame made afterwards uses; returns the previous one.
// Without one a frame has no chart (its selections and settings still work).
TPlotvaneChartFactory SetPlotvaneChartFactory(TPlotvaneChartFactory factory);
TPlotvaneChartFactory PlotvaneChartFactory();
