/*
 * Connects chart settings, the history download and the stock chart. A reloading Plot clears the
 * old series, registers the needed symbols, lets the data manager load them and then builds the
 * series that read the stores. Requests and series meet through the data key made of symbol, chart
 * type and custom interval, so both sides must use the same three values. The download reports
 * back through callbacks, and because it runs other events while it waits, it can also end with
 * the loader destroyed.
 */
#include "tolvPlotvane/TChartLoader.h"

#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/indicators/TBollingersBandFunction.h"
#include "tolvPlotvane/indicators/TCommodityChannelIndexFunction.h"
#include "tolvPlotvane/indicators/TDetrendedPriceOscillatorFunction.h"
#include "tolvPlotvane/indicators/TDirectionalMovementIndexFunction.h"
#include "tolvPlotvane/indicators/TDirectionalMovementSystemFunction.h"
#include "tolvPlotvane/indicators/THistoricalCorrelationFunction.h"
#include "tolvPlotvane/indicators/THistoricalVolatilityFunction.h"
#include "tolvPlotvane/indicators/TKDJFunction.h"
#include "tolvPlotvane/indicators/TMACDFunction.h"
#include "tolvPlotvane/indicators/TMomentumFunction.h"
#include "tolvPlotvane/indicators/TMovingAverageFunction.h"
#include "tolvPlotvane/indicators/TOnBalanceVolumeFunction.h"
#include "tolvPlotvane/indicators/TParabolicSARFunction.h"
#include "tolvPlotvane/indicators/TPriceRateOfChangeFunction.h"
#include "tolvPlotvane/indicators/TRangeIndicatorFunction.h"
#include "tolvPlotvane/indicators/TRelativeStrengthFunction.h"
#include "tolvPlotvane/indicators/TStochasticFunction.h"
#include "tolvPlotvane/indicators/TWalliamsPercentRFunction.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {

const QString MainPanel = QStringLiteral("MAIN");

QString FunctionPanelName(int index)
{
    return QStringLiteral("FUNC") + QString::number(index);
}

// The download fills the stock chart's stores.
class StockChartTarget : public TChartDataTarget
{
public:
    explicit StockChartTarget(TStockChart &chart) : m_chart(chart) {}
    void AddData(const QString &key, double time, double high, double low, double open, double close, int volume,
                 int denominator) override
    {
        m_chart.AddData(key, time, high, low, open, close, volume, denominator);
    }
    void UpdateData(const QString &key, double time, double high, double low, double open, double close, int volume,
                    int denominator) override
    {
        m_chart.UpdateData(key, time, high, low, open, close, volume, denominator);
    }
    void AddTickerData(const QString &key, double time, double high, double low, double open, double close,
                       int volume, int denominator) override
    {
        m_chart.AddTickerData(key, time, high, low, open, close, volume, denominator);
    }

private:
    // Only a reference: the chart must outlive this target, and so must the target the data
    // manager that writes to it.
    TStockChart &m_chart;
};

struct IndicatorKind {
    TFuncPanelType type;
    const char *name; // nullptr: a text of the package's own
    TStockFunctionClass create;
};

// Looks up name and factory of an indicator. The table is static, so the returned pointer stays
// valid; nullptr means the type has no entry, as with ftVolume, which LoadFunctionPanel handles
// itself.
const IndicatorKind *IndicatorOf(TFuncPanelType type)
{
    static const IndicatorKind kinds[] = {
        {ftRelativeStrengthIndex, "RSI", &CreateStockFunction<TRelativeStrengthFunction>},
        {ftMomentum, "MTM", &CreateStockFunction<TMomentumFunction>},
        {ftDMI, "DMI", &CreateStockFunction<TDirectionalMovementIndexFunction>},
        {ftStochastic, nullptr, &CreateStockFunction<TStochasticFunction>},
        {ftMACD, "MACD", &CreateStockFunction<TMACDFunction>},
        {ftHistoricalVolatility, nullptr, &CreateStockFunction<THistoricalVolatilityFunction>},
        {ftHistoricalCorrelation, "COR", &CreateStockFunction<THistoricalCorrelationFunction>},
        {ftROC, "ROC", &CreateStockFunction<TPriceRateOfChangeFunction>},
        {ftOBV, "OBV", &CreateStockFunction<TOnBalanceVolumeFunction>},
        {ftWM, "Walliams %R", &CreateStockFunction<TWalliamsPercentRFunction>},
        {ftKDJ, "KDJ", &CreateStockFunction<TKDJFunction>},
        {ftDPO, "DPO", &CreateStockFunction<TDetrendedPriceOscillatorFunction>},
        {ftCCI, "CCI", &CreateStockFunction<TCommodityChannelIndexFunction>},
        {ftRI, "RI", &CreateStockFunction<TRangeIndicatorFunction>},
        {ftDMS, "DX", &CreateStockFunction<TDirectionalMovementSystemFunction>},
    };
    for (const IndicatorKind &k : kinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

// The first item of an indicator parameter text that names a second symbol.
QString FirstParamItem(const QString &param)
{
    const QStringList items = platform::FromCommaText(param);
    return items.isEmpty() ? QString() : items.first();
}

} // namespace

// Built in order of dependence: the chart, the target that refers to it, then the manager that
// writes to the target. The callbacks capture this without a guard, which works because the loader
// owns the manager.
TChartLoader::TChartLoader(QObject *parent)
    : QObject(parent), m_stockChart(std::make_unique<TStockChart>()),
      m_target(std::make_unique<StockChartTarget>(*m_stockChart)),
      m_dataManager(std::make_unique<TChartDataManager>(m_target.get()))
{
    m_dataManager->OnDataUpdate = [this](QObject *sender, const QString &symbol, TChartType type, int itv) {
        DataUpdateHandler(sender, symbol, type, itv);
    };
    m_dataManager->OnRecordNotFound = [this](QObject *sender) { RecordNotFoundHandler(sender); };
    m_dataManager->OnReceiveStockName = [this](QObject *sender, const QString &symbol, const QString &name,
                                               const QString &lang) {
        ReceiveStockNameHandler(sender, symbol, name, lang);
    };
    m_dataManager->OnDateUpdate = [this](QObject *sender) { DateUpdate(sender); };
    m_stockChart->AddPanel(MainPanel, 100, true);
    // The panels are created once and stay; a reload replaces only their labels and series.
    for (int i = 0; i < FunctionPanelCount; ++i)
        m_stockChart->AddPanel(FunctionPanelName(i), 40, true);
}

// Resetting the manager here, in the body, means it goes while the other members are still alive.
// Left to member destruction, those declared after it, such as m_stockNames, would be gone before
// it.
TChartLoader::~TChartLoader()
{
    // The download goes first: its records write into the chart's stores.
    m_dataManager.reset();
}

QString TChartLoader::VolumeText() { return QCoreApplication::translate("tolvPlotvane", "Volume"); }
QString TChartLoader::StochasticText() { return QCoreApplication::translate("tolvPlotvane", "Stochastic"); }
QString TChartLoader::VolatilityText() { return QCoreApplication::translate("tolvPlotvane", "Volatility"); }
QString TChartLoader::BollingerText() { return QCoreApplication::translate("tolvPlotvane", "Bollinger's Band"); }
QString TChartLoader::DateText() { return QCoreApplication::translate("tolvPlotvane", "Date"); }
QString TChartLoader::LanguageLetter()
{
    return QCoreApplication::translate("tolvPlotvane", "E", "letter of the language of the history server's names");
}

// An index outside 0 to 2 is ignored here, and the getter answers it with a default config. A new
// config shows only after the next reload, when the series are rebuilt.
void TChartLoader::SetFunctionPanelConfig(int index, const TFunctionPanelConfig &config)
{
    if (index >= 0 && index < FunctionPanelCount)
        m_functionPanels[size_t(index)] = config;
}

TFunctionPanelConfig TChartLoader::GetFunctionPanelConfig(int index) const
{
    if (index >= 0 && index < FunctionPanelCount)
        return m_functionPanels[size_t(index)];
    return {};
}

void TChartLoader::SetDataURL(const QString &urls)
{
    m_dataURL = urls;
    m_dataManager->SetDataURL(urls);
}

void TChartLoader::SetDataUrlTimeout(unsigned ms)
{
    m_dataUrlTimeout = ms;
    m_dataManager->Timeout = ms;
}

void TChartLoader::SetProxy(const QString &host)
{
    m_dataManager->SetProxy(host);
    // Read back from the manager, so the loader reports the value the manager holds rather than
    // the one passed in. The port, user and password setters do the same.
    m_proxy = m_dataManager->ProxyHost();
}

void TChartLoader::SetProxyPort(const QString &port)
{
    m_dataManager->SetProxyPort(port);
    m_proxyPort = m_dataManager->ProxyPort();
}

void TChartLoader::SetProxyUser(const QString &user)
{
    m_dataManager->SetProxyUser(user);
    m_proxyUser = m_dataManager->ProxyUser();
}

void TChartLoader::SetProxyPwd(const QString &password)
{
    m_dataManager->SetProxyPwd(password);
    m_proxyPassword = m_dataManager->ProxyPassword();
}

void TChartLoader::SetSubMgr(TsubMgr *mgr) { m_dataManager->SetSubMgr(mgr); }
TsubMgr *TChartLoader::GetSubMgr() const { return m_dataManager->SubMgr(); }
void TChartLoader::SetRealTimeDrawing(bool on) { m_dataManager->RealTimeDrawing = on; }
bool TChartLoader::GetRealTimeDrawing() const { return m_dataManager->RealTimeDrawing; }
void TChartLoader::SetOnDataLoadCompleted(TChartNotifyEvent event)
{
    m_dataManager->OnDataLoadCompleted = std::move(event);
}

void TChartLoader::SetOnForcePlot(TChartNotifyEvent event)
{
    m_dataManager->OnForcePlot = std::move(event);
}

void TChartLoader::SetOnStartDataLoading(TChartNotifyEvent event)
{
    m_dataManager->OnStartDataLoading = std::move(event);
}

void TChartLoader::SetPrcDisplayRatio(double ratio)
{
    m_displayRatio = ratio;
    m_dataManager->DisplayRatio = ratio;
}

void TChartLoader::SetDenominator(int denominator)
{
    m_denominator = denominator;
    m_dataManager->Denominator = denominator;
    m_stockChart->Denominator = denominator;
    // Each panel keeps its own copy, so setting the chart's value alone would leave the panels on
    // the old one.
    for (int i = 0; i < m_stockChart->GetPanelCount(); ++i)
        m_stockChart->GetPanel(i)->Denominator = denominator;
}

void TChartLoader::SetTradingSession(int index, const TTradingSession &session)
{
    m_dataManager->SetTradingSession(index, session);
}

TTradingSession TChartLoader::GetTradingSession(int index) const
{
    return m_dataManager->GetTradingSession(index);
}

// Adds only a time range shown by the chart; the manager's numbered sessions are set through
// SetTradingSession. ClearTradingSession resets both.
void TChartLoader::AddTradingSession(double openTime, double closeTime)
{
    m_stockChart->AddDisplayTimeRange(openTime, closeTime);
}

void TChartLoader::ClearTradingSession()
{
    for (int i = 0; i < TChartDataManager::SessionCount; ++i)
        m_dataManager->SetTradingSession(i, TTradingSession{});
    m_stockChart->ClearDisplayTimeRange();
}

QString TChartLoader::GetDataSymbol() const
{
    return ChartDataKey(Symbol, ChartType, CustItv);
}

// Registers the data that the series built later will read: the main symbol, the compared one and
// the second symbol of each correlation panel. It must run before LoadData, and a new kind of
// series that reads another symbol needs its own entry here.
void TChartLoader::EstimateDataSymbol()
{
    m_dataManager->AddDataRequirement(Symbol, ChartType, CustItv, StartDate, EndDate);
    if (MainPanelConfig.MainType == mtCompare && !MainPanelConfig.Compare.Symbol.isEmpty())
        m_dataManager->AddDataRequirement(MainPanelConfig.Compare.Symbol, ChartType, CustItv, StartDate, EndDate);
    for (const TFunctionPanelConfig &panel : m_functionPanels) {
        if (panel.PanelType != ftHistoricalCorrelation)
            continue;
        const QString other = FirstParamItem(panel.Param);
        if (!other.isEmpty())
            m_dataManager->AddDataRequirement(other, ChartType, CustItv, StartDate, EndDate);
    }
}

// Adds the price series first and then what is drawn over it. It removes nothing, so the caller
// must have cleared the old series.
void TChartLoader::LoadMainPanel(const QString &key)
{
    const TMainPanelConfig &c = MainPanelConfig;
    TStockChart &chart = *m_stockChart;
    const auto priceSeries = [&](THLCStyle style) {
        chart.AddHLCSeries(Symbol, key, MainPanel, style, c.Colors, c.CandleStyle, c.FillNegative, smSuperior);
    };
    switch (c.MainType) {
    case mtNone:
        priceSeries(c.HLCStyle);
        break;
    case mtMovingAverage:
        priceSeries(c.HLCStyle);
        for (const auto &ma : c.MovingAverages)
            if (ma.Enabled)
                chart.AddFunctionSeries(QStringLiteral("MA"), key, MainPanel,
                                        &CreateStockFunction<TMovingAverageFunction>, QString::number(ma.Len),
                                        {ma.Color}, smLeftMajor);
        break;
    case mtBollingersBand:
        priceSeries(c.HLCStyle);
        // Parameters travel as comma text: a length of 20 and a deviation of 2 become "20,2". The
        // band is given its colour twice.
        chart.AddFunctionSeries(BollingerText(), key, MainPanel, &CreateStockFunction<TBollingersBandFunction>,
                                QStringLiteral("%1,%2").arg(c.Bollinger.Len).arg(c.Bollinger.StdDev),
                                {c.Bollinger.Color, c.Bollinger.Color}, smLeftMajor);
        // The band's middle line is added as a moving average of the same length, always in
        // yellow.
        chart.AddFunctionSeries(QStringLiteral("MA"), key, MainPanel, &CreateStockFunction<TMovingAverageFunction>,
                                QString::number(c.Bollinger.Len), {platform::clYellow}, smLeftMajor);
        break;
    case mtParabolicSAR:
        priceSeries(c.HLCStyle);
        chart.AddFunctionSeries(QStringLiteral("SAR"), key, MainPanel, &CreateStockFunction<TParabolicSARFunction>,
                                QStringLiteral("%1,%2").arg(c.SAR.AF).arg(c.SAR.MaxAF), {c.SAR.Color, c.SAR.Color},
                                smLeftMajor);
        break;
    case mtCompare:
        // A comparison draws the price as a close line, whatever HLCStyle says.
        priceSeries(smCloseLine);
        // The second series uses the key under which EstimateDataSymbol requested that symbol,
        // with the chart's own type and interval.
        if (!c.Compare.Symbol.isEmpty())
            chart.AddCompareSeries(c.Compare.Symbol, ChartDataKey(c.Compare.Symbol, ChartType, CustItv), Symbol,
                                   MainPanel, c.Compare.Color, smRightMajor);
        break;
    case mtTickByTick:
        chart.AddTickByTickSeries(Symbol, key, MainPanel, c.Colors[0], smSuperior);
        break;
    }
}

// The index is not checked, so callers must keep it from 0 to FunctionPanelCount - 1, as the loop
// in LoadChartConfig does.
void TChartLoader::LoadFunctionPanel(int index, const QString &key)
{
    const TFunctionPanelConfig &p = m_functionPanels[size_t(index)];
    const QString panel = FunctionPanelName(index);
    if (p.PanelType == ftVolume) {
        m_stockChart->AddVolumeSeries(VolumeText(), key, panel, p.Color1, smLeftMajor);
        return;
    }
    // A type without a table entry, such as ftNone, leaves the panel without a series.
    const IndicatorKind *kind = IndicatorOf(p.PanelType);
    if (!kind)
        return;
    // This choice relies on stochastic and volatility being the only table entries without a name;
    // a third one would be labelled as volatility. Their texts are looked up at each call, so they
    // follow the translation installed at that time.
    QString name = kind->name ? QString::fromLatin1(kind->name)
                              : (p.PanelType == ftStochastic ? StochasticText() : VolatilityText());
    QString param = p.Param;
    if (p.PanelType == ftHistoricalCorrelation) {
        // The indicator reads the other symbol's store, filed under its data key.
        QStringList items = platform::FromCommaText(param);
        // Makes sure there is a first item to replace when the parameter text is empty.
        if (items.isEmpty())
            items << QString();
        // For "HSI,20" only "HSI" is turned into a data key; the 20 passes on unchanged.
        items[0] = ChartDataKey(items[0], ChartType, CustItv);
        param = items.join(u',');
    }
    m_stockChart->AddFunctionSeries(name, key, panel, kind->create, param, {p.Color1, p.Color2, p.Color3},
                                    smLeftMajor);
}

// Copies the settings to the chart and adds the series of all panels. Calling it again without
// ClearSeries would add them a second time, which is why Plot clears first.
void TChartLoader::LoadChartConfig()
{
    TStockChart &chart = *m_stockChart;
    chart.WindowStart = StartDate;
    chart.WindowEnd = EndDate;
    const double span = EndDate - StartDate;
    // Dates count in days: a span of 1000 gives year ticks, 365 gives month ticks, and 30 or less
    // gives hour ticks.
    chart.TickDensity = span > 800 ? ttdYear : span > 30 ? ttdMonth : ttdHour;
    chart.BackgroundColor = BackgroundColor;
    chart.BorderColor = BorderColor;
    chart.FontColor = FontColor;
    chart.TickLineColor = TickLineColor;

    const QString key = GetDataSymbol();
    LoadMainPanel(key);
    for (int i = 0; i < FunctionPanelCount; ++i)
        LoadFunctionPanel(i, key);

    if (!Symbol.isEmpty()) {
        // The name may not have arrived yet; the title then shows only the symbol.
        const auto name = m_stockNames.find(Symbol);
        QString shown = name != m_stockNames.end() ? name->second : QString();
        shown.replace(u'$', u' ');
        chart.LeftTitle = u'#' + Symbol + QStringLiteral("   ") + shown;
        // The slash in a date format stands for the separator set in the format settings, so it is
        // fixed here to get the same title under every locale.
        platform::FormatSettings fs = platform::DefaultFormatSettings();
        fs.DateSeparator = u'/';
        chart.RightTitle = DateText() + QStringLiteral(": ") +
                           platform::FormatDateTime(QStringLiteral("yyyy/mm/dd"), PlotvaneNow(), fs);
    }
    ConfigLoaded = true;
}

// Height comes before width here, while SetSize takes the width first. Without reload the existing
// series are drawn again, and before the first finished reload nothing is drawn at all.
void TChartLoader::Plot(QPainter *canvas, int height, int width, bool reload)
{
    // Events handled during the download can ask for another plot, which would clear the series in
    // the middle of this one.
    if (m_busy)
        return;
    m_busy = true;
    const QPointer<TChartLoader> self(this);
    // Clears the flag on every way out, including the early return and exceptions. It tests self
    // first because the loader may be gone by then; self is declared before the guard and so
    // outlives it.
    struct BusyGuard {
        const QPointer<TChartLoader> &self;
        ~BusyGuard()
        {
            if (self)
                self->m_busy = false;
        }
    } guard{self};
    if (reload) {
        m_stockChart->ClearLabels();
        m_stockChart->ClearSeries();
        EstimateDataSymbol();
        // Runs the event loop while it waits, so settings may have changed when it returns;
        // LoadChartConfig reads them afresh afterwards.
        m_dataManager->LoadData();
        // Closing the chart during the download took the loader with it.
        if (!self)
            return;
        LoadChartConfig();
    }
    if (ConfigLoaded) {
        // At least one pixel each way, so a window collapsed to zero still gives a valid size.
        m_stockChart->SetSize(std::max(1, width), std::max(1, height));
        m_stockChart->Plot();
        Refresh(canvas);
    }
}

// Copies the last finished bitmap without recalculating, which is enough when only the window
// needs repainting.
void TChartLoader::Refresh(QPainter *canvas)
{
    if (canvas)
        canvas->drawImage(0, 0, m_stockChart->Image());
}

void TChartLoader::DataUpdateHandler(QObject *, const QString &symbol, TChartType chartType, int)
{
    // Passes on only updates for the symbol and type on show; the custom interval is not compared.
    // While a plot is running the event is held back, as its listener may well start a plot, which
    // would be refused anyway.
    if (symbol == Symbol && chartType == ChartType && !m_busy && OnDataUpdate)
        OnDataUpdate(this);
}

void TChartLoader::RecordNotFoundHandler(QObject *)
{
    if (OnDataNotFound)
        OnDataNotFound(this);
}

void TChartLoader::ReceiveStockNameHandler(QObject *, const QString &symbol, const QString &name, const QString &lang)
{
    // The first name received for a symbol stays; later ones, and names in other languages, are
    // dropped.
    if (m_stockNames.count(symbol) == 0 && lang == LanguageLetter())
        m_stockNames.emplace(symbol, name);
}

void TChartLoader::DateUpdate(QObject *)
{
    // The last second of today: tomorrow's midnight less 1/86400 of a day, that is 23:59:59. The
    // chart's window end is set along with it, so the chart need not wait for the next
    // LoadChartConfig.
    EndDate = PlotvaneToday() + 1 - 1.0 / 86400;
    m_stockChart->WindowEnd = EndDate;
}
