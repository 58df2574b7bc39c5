#include "tolvPlotvane/TChartControlLoader.h"

#include <QPainter>
#include <QPointer>

TChartControlLoader::TChartControlLoader() : m_loader(std::make_unique<TChartLoader>())
{
}

TChartControlLoader::~TChartControlLoader()
{
    SetEvents({});
}

void TChartControlLoader::Plot(QImage &target, int height, int width, bool reload)
{
    // The download processes window messages while it waits; what runs then
    // may close the chart, and the target with it. The chart is drawn onto
    // the target only when the loader is still there.
    const QPointer<TChartLoader> alive(m_loader.get());
    m_loader->Plot(nullptr, height, width, reload);
    if (!alive || !m_loader->ConfigLoaded)
        return;
    QPainter painter(&target);
    painter.drawImage(0, 0, m_loader->StockChart().Image());
}

void TChartControlLoader::SetEvents(TChartLoaderEvents events)
{
    auto plain = [](std::function<void()> f) -> TChartNotifyEvent {
        if (!f)
            return {};
        return [f = std::move(f)](QObject *) { f(); };
    };
    m_loader->SetOnStartDataLoading(plain(events.OnStartDataLoading));
    m_loader->SetOnDataLoadCompleted(plain(events.OnDataLoadCompleted));
    m_loader->SetOnForcePlot(plain(events.OnForcePlot));
    m_loader->OnDataNotFound = plain(events.OnDataNotFound);
    m_loader->OnDataUpdate = plain(events.OnDataUpdate);
}
