#include "tolvPlotvane/TPlotvaneChartControl.h"

#include <QPainter>
#include <QWheelEvent>

TChartLoaderBinding::TChartLoaderBinding(std::unique_ptr<TChartLoader> loader) : m_loader(std::move(loader)) {}

TChartLoaderBinding::~TChartLoaderBinding() = default;

void TChartLoaderBinding::Plot(QImage &target, int height, int width, bool reload)
{
    // The download runs the event loop, which may close the window and take
    // this binding, the loader and the target with it: only locals are read
    // afterwards until the loader is known to be alive.
    const QPointer<TChartLoader> loader(m_loader.get());
    loader->Plot(nullptr, height, width, reload);
    if (!loader || !loader->ConfigLoaded || target.isNull())
        return;
    QPainter painter(&target);
    loader->Refresh(&painter);
}

void TChartLoaderBinding::SetEvents(TChartLoaderEvents events)
{
    const auto wrap = [](std::function<void()> f) -> TChartNotifyEvent {
        if (!f)
            return {};
        return [f = std::move(f)](QObject *) { f(); };
    };
    m_loader->SetOnStartDataLoading(wrap(events.OnStartDataLoading));
    m_loader->SetOnDataLoadCompleted(wrap(events.OnDataLoadCompleted));
    m_loader->SetOnForcePlot(wrap(events.OnForcePlot));
    m_loader->OnDataNotFound = wrap(events.OnDataNotFound);
    m_loader->OnDataUpdate = wrap(events.OnDataUpdate);
}

TPlotvaneChartControl::TPlotvaneChartControl(QWidget *parent)
{
    auto loader = std::make_unique<TChartLoader>();
    m_loader = loader.get();
    m_control = new TChartControl(std::make_unique<TChartLoaderBinding>(std::move(loader)), parent);
    m_control->OnDataLoadStart = [this] {
        if (OnDataLoadStart)
            OnDataLoadStart();
    };
    m_control->OnDataLoadCompleted = [this] {
        if (OnDataLoadCompleted)
            OnDataLoadCompleted();
    };
}

TPlotvaneChartControl::~TPlotvaneChartControl()
{
    // The control (and with it the loader) goes with this chart.
    delete m_control.data();
}

void TPlotvaneChartControl::Plot()
{
    if (m_control)
        m_control->Plot();
}

void TPlotvaneChartControl::SetRealTimeDrawInterval(int ms)
{
    if (m_control)
        m_control->RealTimeDrawInterval = ms;
}

int TPlotvaneChartControl::GetRealTimeDrawInterval() const
{
    return m_control ? m_control->RealTimeDrawInterval : 0;
}

void TPlotvaneChartControl::SetInteractionMode(int mode)
{
    if (m_control && mode >= imNone && mode <= imZoom)
        m_control->SetInteractionMode(TInteractionMode(mode));
}

void TPlotvaneChartControl::SetExtendedLength(bool on)
{
    if (m_control)
        m_control->ExtendedLength = on;
}

void TPlotvaneChartControl::MouseWheel(QWheelEvent *event)
{
    if (m_control && event)
        m_control->MouseWheel(event->angleDelta().y());
}

QString TPlotvaneChartControl::GetUserLineData(const QString &symbol) const
{
    return m_control ? m_control->GetUserLineData(symbol) : QString();
}

void TPlotvaneChartControl::SetUserLineData(const QString &symbol, const QString &data)
{
    if (m_control)
        m_control->SetUserLineData(symbol, data);
}
