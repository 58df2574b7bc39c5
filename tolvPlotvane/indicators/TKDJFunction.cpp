/*
 * Turns each bar into a raw stochastic value and smooths it twice to get three curves. The
 * high-low window supplies the range, K follows the raw value, D follows K, and J is derived from
 * both. The window and both averages are local to a pass, so every pass starts afresh.
 */
#include "tolvPlotvane/indicators/TKDJFunction.h"

#include "tolvPlotvane/indicators/HighLowWindow.h"
#include "tolvPlotvane/indicators/IndicatorSupport.h"

QString TKDJFunction::GetCurveName(int index) const
{
    static const char *const names[] = {"K", "D", "J"};
    // Keeps the index inside the name table, which needs one entry per value set.
    if (index < 0 || index >= GetValueSetCount())
        return {};
    return QString::fromLatin1(names[index]);
}

void TKDJFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    const QStringList items = SplitParam(param);
    // Any count other than one or three leaves all three lengths as they were.
    if (items.size() == 1) {
        m_length = plotvane::IntItem(items[0]);
        m_m1 = m_m2 = 3;
    } else if (items.size() == 3) {
        m_length = plotvane::IntItem(items[0]);
        m_m1 = plotvane::IntItem(items[1]);
        m_m2 = plotvane::IntItem(items[2]);
    }
}

void TKDJFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || !plotvane::PositiveLengths({m_length, m_m1, m_m2}))
        return;
    plotvane::THighLowWindow window;
    window.Reset(plotvane::WindowSlots(m_length, *store));
    const int m1 = m_m1, m2 = m_m2;
    double k = 50, dline = 50;
    store->EnumRecord(
        startDate, endDate,
        [&, this](double d, double high, double low, double, double close, int, int index, void *custom) {
            double ll = 0, hh = 0;
            window.Add(high, low, ll, hh);
            // With no range to divide by, the bar counts as the neutral 50.
            const double rsv = hh == ll ? 50.0 : (close - ll) / (hh - ll) * 100;
            // The product has to come before the division: (m1 - 1) / m1 on its own would be an
            // integer division giving 0. With M1 = M2 = 3 and both averages at 50, a raw value of
            // 80 gives K = 60, D = 53.33 and J = 160 - 120 = 40. D uses the K just updated, so the
            // order matters.
            k = rsv / m1 + k * (m1 - 1) / m1;
            dline = k / m2 + dline * (m2 - 1) / m2;
            DeliverValues(d, index, custom, {k, dline, 3 * dline - 2 * k});
        },
        custom, plotvane::PreRoll(m_length));
}
