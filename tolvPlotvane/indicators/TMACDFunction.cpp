/*
 * Runs two exponential averages over the closes and delivers their difference, its simple average
 * and the gap between those two. A pass has two phases: the opening closes are only collected to
 * seed the averages, and each later close updates them. The differences go into the function's own
 * value window, from which the signal is averaged.
 */
#include "tolvPlotvane/indicators/TMACDFunction.h"

#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <vector>

QString TMACDFunction::GetCurveName(int index) const
{
    switch (index) {
    case 0:
        return QStringLiteral("MACD1");
    case 1:
        return QStringLiteral("MACD2");
    case 2:
        return QStringLiteral("DIFF");
    default:
        return {};
    }
}

void TMACDFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    const QStringList items = SplitParam(param);
    if (items.size() != 3)
        return;
    m_fast = plotvane::IntItem(items[0]);
    m_slow = plotvane::IntItem(items[1]);
    m_signal = plotvane::IntItem(items[2]);
}

void TMACDFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || !plotvane::PositiveLengths({m_fast, m_slow, m_signal}))
        return;
    const int n1 = m_fast, n2 = m_slow;
    // Both averages start on the same bar, so the longer length decides how many closes are
    // collected.
    const size_t seedCount = size_t(std::max(n1, n2));
    SetBufferSize(plotvane::WindowSlots(m_signal, *store));
    ResetArray();
    std::vector<double> seed;
    double fast = 0, slow = 0;
    const double a1 = 2.0 / (n1 + 1.0), a2 = 2.0 / (n2 + 1.0);
    store->EnumClose(
        startDate, endDate,
        [&, this](double d, double close, int index, void *custom) {
            if (seed.size() < seedCount) {
                seed.push_back(close);
                if (seed.size() == seedCount) {
                    double s1 = 0, s2 = 0;
                    // Both means start at the oldest close. With N1 = 2 and N2 = 3, closes of 10,
                    // 12 and 14 seed fast with 11 and slow with 12; the 14 does not enter fast.
                    for (int i = 0; i < n1; ++i)
                        s1 += seed[size_t(i)];
                    for (int i = 0; i < n2; ++i)
                        s2 += seed[size_t(i)];
                    fast = s1 / n1;
                    slow = s2 / n2;
                }
                // Collected bars deliver nothing, including the one that completes the seed.
                return;
            }
            fast = close * a1 + (1 - a1) * fast;
            slow = close * a2 + (1 - a2) * slow;
            const double macd = fast - slow;
            PushValue(macd);
            // Dividing by the filled count rather than N3 keeps the signal a true mean while the
            // window is still filling.
            const double signal = plotvane::WindowSum(*this) / FilledCount();
            DeliverValues(d, index, custom, {macd, signal, macd - signal});
        },
        custom, plotvane::PreRoll(2LL * std::max(n1, n2)));
}
