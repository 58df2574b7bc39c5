/*
 * Adapts a TChartLoader to the interface the chart control works with. Property calls go straight
 * through to the owned loader, while Plot and SetEvents convert an image target and argument-free
 * handlers to the loader's own forms.
 */
#pragma once
// The chart loader as the chart control uses it: the control's own loader
// (the chart frame configures it through Loader()).
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TChartLoaderInterface.h"

#include <memory>

class TChartControlLoader : public TChartLoaderInterface
{
public:
    TChartControlLoader();
    // Clears the loader's events first, so no handler of the control is left on it while it is
    // destroyed.
    ~TChartControlLoader() override;

    TChartLoader &Loader() const { return *m_loader; }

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
    // Height comes before width. The loader plots without a target, and its finished image is then
    // painted at (0, 0) of target, which stays untouched while no configuration is loaded.
    void Plot(QImage &target, int height, int width, bool reload) override;
    void SetEvents(TChartLoaderEvents events) override;

private:
    std::unique_ptr<TChartLoader> m_loader;
};
