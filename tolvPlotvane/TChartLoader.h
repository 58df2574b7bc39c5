#pragma once
// Turns the chart's configuration into a drawn chart: states which data the
// chart needs, lets the history download fetch what is missing, and
// rebuilds the series of the price panel "MAIN" and of the three indicator
// panels "FUNC0" to "FUNC2". Owns the stock chart and the download.
#include "tolvPlotvane/TChartDataManager.h"
#include "tolvPlotvane/TChartType.h"
#include "tolvPlotvane/TFuncPanelType.h"
#include "tolvPlotvane/TStockChart.h"
#include "tolvPlotvane/TStockSeries.h"

#include "platform/Colors.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QPainter;

enum TMainPanelType { mtNone, mtMovingAverage, mtBollingersBand, mtParabolicSAR, mtCompare, mtTickByTick };

struct TMainPanelConfig {
    TMainPanelType MainType = mtNone;
    THLCStyle HLCStyle = smCandle;
    // Close line or stick, positive candle, negative candle.
    std::array<platform::TColor, 3> Colors{};
    struct MovingAverage {
        bool Enabled = false;
        int Len = 0;
        platform::TColor Color = 0;
    };
    std::array<MovingAverage, 3> MovingAverages{};
    struct {
        bool Enabled = false;
        int Len = 0;
        int StdDev = 0;
        platform::TColor Color = 0;
    } Bollinger;
    struct {
        QString Symbol;
        platform::TColor Color = 0;
    } Compare;
    // AF and MaxAF in hundredths.
    struct {
        bool Enabled = false;
        int AF = 0;
        int MaxAF = 0;
        platform::TColor Color = 0;
    } SAR;
    bool CandleStyle = false;
    bool FillNegative = false;
};

struct TFunctionPanelConfig {
    TFuncPanelType PanelType = ftNone;
    // The indicator's parameters as text ("14", "12,26,9", "HSI,20").
    QString Param;
    platform::TColor Color1 = 0;
    platform::TColor Color2 = 0;
    platform::TColor Color3 = 0;
};

using TChartLoaderEvent = std::function<void(QObject *sender)>;

class TChartLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int FunctionPanelCount = 3;

    explicit TChartLoader(QObject *parent = nullptr);
    ~TChartLoader() override;

    // What to show (the frame writes these before a plot).
    QString Symbol;
    TChartType ChartType = ctDaily;
    int CustItv = 1;
    double StartDate = 0;
    double EndDate = 0;

    bool ConfigLoaded = false;
    bool Busy() const { return m_busy; }
    // symbol -> name, from the names the history replies carry.
    const std::map<QString, QString> &StockNames() const { return m_stockNames; }

    platform::TColor BackgroundColor = 0;
    platform::TColor BorderColor = 0x40FF40;
    platform::TColor FontColor = 0xFFFFFF;
    platform::TColor TickLineColor = 0x4000;
    platform::TColor DrawLineColor = 0;

    TMainPanelConfig MainPanelConfig;
    void SetFunctionPanelConfig(int index, const TFunctionPanelConfig &config);
    TFunctionPanelConfig GetFunctionPanelConfig(int index) const;

    // Forwarded to the download; the loader keeps what it accepted.
    void SetDataURL(const QString &urls);
    const QString &DataURL() const { return m_dataURL; }
    void SetDataUrlTimeout(unsigned ms);
    unsigned DataUrlTimeout() const { return m_dataUrlTimeout; }
    void SetProxy(const QString &host);
    void SetProxyPort(const QString &port);
    void SetProxyUser(const QString &user);
    void SetProxyPwd(const QString &password);
    const QString &Proxy() const { return m_proxy; }
    const QString &ProxyPort() const { return m_proxyPort; }
    const QString &ProxyUser() const { return m_proxyUser; }
    const QString &ProxyPassword() const { return m_proxyPassword; }
    void SetSubMgr(TsubMgr *mgr);
    TsubMgr *GetSubMgr() const;
    void SetRealTimeDrawing(bool on);
    bool GetRealTimeDrawing() const;
    void SetOnDataLoadCompleted(TChartNotifyEvent event);
    void SetOnForcePlot(TChartNotifyEvent event);
    void SetOnStartDataLoading(TChartNotifyEvent event);

    double DisplayRatio() const { return m_displayRatio; }
    int Denominator() const { return m_denominator; }
    void SetPrcDisplayRatio(double ratio);
    void SetDenominator(int denominator);

    void SetTradingSession(int index, const TTradingSession &session);
    TTradingSession GetTradingSession(int index) const;
    // A session shown on intraday charts (times of day).
    void AddTradingSession(double openTime, double closeTime);
    void ClearTradingSession();

    // The data key of Symbol, ChartType and CustItv.
    QString GetDataSymbol() const;
    void EstimateDataSymbol();
    void LoadChartConfig();
    // Rebuilds (with reload: after fetching what is missing) and draws the
    // chart at the given size onto canvas at (0, 0) (no canvas: only the
    // chart's bitmap). Returns at once while a plot runs. The loader may be
    // destroyed by what runs during the download; nothing is drawn then.
    void Plot(QPainter *canvas, int height, int width, bool reload);
    // Draws the current bitmap only.
    void Refresh(QPainter *canvas);

    // The download's events.
    void DataUpdateHandler(QObject *sender, const QString &symbol, TChartType chartType, int custItv);
    void RecordNotFoundHandler(QObject *sender);
    void ReceiveStockNameHandler(QObject *sender, const QString &symbol, const QString &name, const QString &lang);
    void DateUpdate(QObject *sender);

    TChartLoaderEvent OnDataNotFound;
    TChartLoaderEvent OnDataUpdate;

    TStockChart &StockChart() { return *m_stockChart; }
    TChartDataManager &DataManager() { return *m_dataManager; }

    // The package's texts the loader shows.
    static QString VolumeText();
    static QString StochasticText();
    static QString VolatilityText();
    static QString BollingerText();
    static QString DateText();
    // The letter of the names the loader takes ("E" in English).
    static QString LanguageLetter();

private:
    void LoadMainPanel(const QString &key);
    void LoadFunctionPanel(int index, const QString &key);

    std::unique_ptr<TStockChart> m_stockChart;
    std::unique_ptr<TChartDataTarget> m_target;
    std::unique_ptr<TChartDataManager> m_dataManager;
    std::map<QString, QString> m_stockNames;
    std::array<TFunctionPanelConfig, FunctionPanelCount> m_functionPanels{};
    bool m_busy = false;
    QString m_dataURL;
    unsigned m_dataUrlTimeout = 10000;
    QString m_proxy, m_proxyPort, m_proxyUser, m_proxyPassword;
    double m_displayRatio = 1.0;
    int m_denominator = -1;
};
