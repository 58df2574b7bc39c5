#pragma once
// An on-screen chart for the frame tests: a real chart loader that is never
// asked to download, a plain widget, and a record of what each plot was
// asked to show.
#include "jyxComponent/TColorCombobox.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TPlotvane.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <vector>

class FakePlotvaneChart : public TPlotvaneChart
{
public:
    explicit FakePlotvaneChart(QWidget *parent) : m_widget(new QWidget(parent)) { m_widget->setMinimumSize(200, 120); }

    QWidget *Widget() override { return m_widget; }
    TChartLoader &Loader() override { return loader; }
    void Plot() override
    {
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        ++plots;
        plottedSymbols << loader.Symbol;
    }
    void SetRealTimeDrawInterval(int ms) override { drawInterval = ms; }
    int GetRealTimeDrawInterval() const override { return drawInterval; }
    void SetInteractionMode(int m) override { mode = m; }
    void SetExtendedLength(bool on) override { extended = on; }
    void MouseWheel(QWheelEvent *) override { ++wheels; }
    QString GetUserLineData(const QString &) const override { return lines; }
    void SetUserLineData(const QString &, const QString &data) override { lines = data; }

    // The loader's enabled session slots, in order.
    std::vector<TTradingSession> Sessions() const
    {
        std::vector<TTradingSession> out;
        for (int i = 0; i < 5; ++i)
            if (loader.GetTradingSession(i).Enabled)
                out.push_back(loader.GetTradingSession(i));
        return out;
    }

    QWidget *m_widget;
    TChartLoader loader;
    QString lines;
    // A plot fails with this text when set.
    QString failure;
    bool extended = true;
    int drawInterval = 0, mode = 0, plots = 0, wheels = 0;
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
