#pragma once
// The chart frame's on-screen chart: the chart control over the chart
// loader. The loader is handed to the control, which owns it.
#include "tolvPlotvane/TChartControl.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TChartLoaderInterface.h"
#include "tolvPlotvane/TPlotvaneChart.h"

#include <QPointer>

#include <memory>

// The chart loader as the chart control sees it.
class TChartLoaderBinding : public TChartLoaderInterface
{
public:
    explicit TChartLoaderBinding(std::unique_ptr<TChartLoader> loader);
    ~TChartLoaderBinding() override;

    TChartLoader &Loader() { return *m_loader; }

    TStockChart &StockChart() override { return m_loader->StockChart(); }
    QString Symbol() const override { return m_loader->Symbol; }
    double StartDate() const override { return m_loader->StartDate; }
    void SetStartDate(double value) override { m_loader->StartDate = value; }
    double EndDate() const override { return m_loader->EndDate; }
    void SetEndDate(double value) override { m_loader->EndDate = value; }
    bool IsTickChart() const override { return m_loader->ChartType == ctTickbyTick; }
    platform::TColor BackgroundColor() const override { return m_loader->BackgroundColor; }
    platform::TColor DrawLineColor() const override { return m_loader->DrawLineColor; }
    int Denominator() const override { return m_loader->Denominator(); }
    TFuncPanelType FunctionPanelType(int i) const override { return m_loader->GetFunctionPanelConfig(i).PanelType; }
    void SetDataURL(const QString &url) override { m_loader->SetDataURL(url); }
    void Plot(QImage &target, int height, int width, bool reload) override;
    void SetEvents(TChartLoaderEvents events) override;

private:
    std::unique_ptr<TChartLoader> m_loader;
};

class TPlotvaneChartControl : public TPlotvaneChart
{
public:
    explicit TPlotvaneChartControl(QWidget *parent);
    ~TPlotvaneChartControl() override;

    TChartControl *Control() const { return m_control; }

    QWidget *Widget() override { return m_control; }
    TChartLoader &Loader() override { return *m_loader; }
    void Plot() override;
    void SetRealTimeDrawInterval(int ms) override;
    int GetRealTimeDrawInterval() const override;
    void SetInteractionMode(int mode) override;
    void SetExtendedLength(bool on) override;
    void MouseWheel(QWheelEvent *event) override;
    QString GetUserLineData(const QString &symbol) const override;
    void SetUserLineData(const QString &symbol, const QString &data) override;

private:
    // Owned by the frame's chart page; watched, since the page may go first.
    QPointer<TChartControl> m_control;
    // Owned by the control.
    TChartLoader *m_loader = nullptr;
};
