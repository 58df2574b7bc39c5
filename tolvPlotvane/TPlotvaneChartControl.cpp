/*
 * Puts the frame's chart interface over one chart control, handing calls down and load events up.
 * The control is created as a child of the given page, which may delete it first. The calls here
 * therefore test the watched pointer, and afterwards do nothing or return 0 or an empty string.
 */
#include "tolvPlotvane/TPlotvaneChartControl.h"

#include <QWheelEvent>

TPlotvaneChartControl::TPlotvaneChartControl(QWidget *parent)
{
    m_control = new TChartControl(parent);
    m_loader = m_control->ChartLoader();
    // The callback is looked up at each event, so the frame can set or replace it after
    // construction.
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
    // A mode outside imNone to imZoom is dropped before the cast, leaving the current tool.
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
    // Only the vertical turn is forwarded.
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
