#pragma once
// A chart for the frame tests: keeps what the frame hands it and counts the
// plots, without downloading or drawing.
#include "jyxComponent/TColorCombobox.h"
#include "tolvPlotvane/TPlotvane.h"
#include "tolvPlotvane/TStockChart.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class FakePlotvaneChart : public TPlotvaneChart
{
public:
    explicit FakePlotvaneChart(QWidget *parent) : m_widget(new QWidget(parent)) { m_widget->setMinimumSize(200, 120); }

    QWidget *Widget() override { return m_widget; }
    void SetDataURL(const QString &u) override { url = u; }
    QString DataURL() const override { return url; }
    void SetDataUrlTimeout(unsigned ms) override { timeout = ms; }
    unsigned DataUrlTimeout() const override { return timeout; }
    void SetProxy(const QString &v) override { proxy = v; }
    void SetProxyPort(const QString &v) override { if (!proxy.isEmpty()) proxyPort = v; }
    void SetProxyUser(const QString &v) override { proxyUser = v; }
    void SetProxyPwd(const QString &v) override { if (!proxyUser.isEmpty()) proxyPwd = v; }
    QString Proxy() const override { return proxy; }
    QString ProxyPort() const override { return proxyPort; }
    QString ProxyUser() const override { return proxyUser; }
    QString ProxyPassword() const override { return proxyPwd; }
    void SetSubMgr(TsubMgr *m) override { mgr = m; }
    TsubMgr *GetSubMgr() const override { return mgr; }
    void SetRealTimeDrawing(bool on) override { realTime = on; }
    bool GetRealTimeDrawing() const override { return realTime; }
    void SetRealTimeDrawInterval(int ms) override { drawInterval = ms; }
    int GetRealTimeDrawInterval() const override { return drawInterval; }
    void SetPrcDisplayRatio(double r) override { ratio = r; }
    void SetDenominator(int d) override { denominator = d; }
    void SetSymbol(const QString &s) override { symbol = s; }
    QString Symbol() const override { return symbol; }
    void SetChartType(TChartType t) override { type = t; }
    void SetCustItv(int m) override { custItv = m; }
    double StartDate() const override { return start; }
    void SetStartDate(double d) override { start = d; }
    double EndDate() const override { return end; }
    void SetEndDate(double d) override { end = d; }
    void ClearTradingSession() override
    {
        sessions.clear();
        ranges.clear();
        stock.ClearDisplayTimeRange();
    }
    void SetTradingSession(int index, const TTradingSession &s) override
    {
        if (int(sessions.size()) <= index)
            sessions.resize(index + 1);
        sessions[index] = s;
    }
    void AddTradingSession(double open, double close) override
    {
        ranges.push_back({true, open, close});
        stock.AddDisplayTimeRange(open, close);
    }
    void ReloadChartConfig(TPlotvane &frame) override
    {
        ++configReads;
        double s = 0, e = 0;
        frame.GetTradingRange(frame.cbSymbol->currentText(), s, e, true);
    }
    int MainType() const override { return mainType; }
    TCustomStockChart *StockChart() override { return &stock; }
    void Plot() override
    {
        ++plots;
        plottedSymbols << symbol;
    }
    void SetInteractionMode(int m) override { mode = m; }
    void SetExtendedLength(bool on) override { extended = on; }
    void MouseWheel(QWheelEvent *) override { ++wheels; }
    QString GetUserLineData(const QString &) const override { return lines; }
    void SetUserLineData(const QString &, const QString &data) override { lines = data; }

    QWidget *m_widget;
    TStockChart stock;
    QString url, proxy, proxyPort, proxyUser, proxyPwd, symbol, lines;
    unsigned timeout = 0;
    TsubMgr *mgr = nullptr;
    bool realTime = false, extended = true;
    int drawInterval = 0, denominator = -1, custItv = 0, mode = 0, mainType = 1, plots = 0, wheels = 0,
        configReads = 0;
    double ratio = 1.0, start = 0, end = 0;
    TChartType type = ctNone;
    std::vector<TTradingSession> sessions;
    std::vector<TTradingSession> ranges;
    QStringList plottedSymbols;
};

// Installs the fake for the frames a test makes and finds it again.
class FakeChartFactory
{
public:
    FakeChartFactory()
    {
        m_previous = SetPlotvaneChartFactory([this](QWidget *parent) {
            auto chart = std::make_unique<FakePlotvaneChart>(parent);
            last = chart.get();
            return std::unique_ptr<TPlotvaneChart>(std::move(chart));
        });
    }
    ~FakeChartFactory() { SetPlotvaneChartFactory(std::move(m_previous)); }
    FakePlotvaneChart *last = nullptr;

private:
    TPlotvaneChartFactory m_previous;
};
