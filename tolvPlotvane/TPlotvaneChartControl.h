#pragma once
// The chart frame's on-screen chart: the chart control with its own chart
// loader.
#include "tolvPlotvane/TChartControl.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TPlotvaneChart.h"

#include <QPointer>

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
