/*
 * Correlates two symbols in three steps that must run in this order. The first pass turns this
 * symbol's closes into records, the second merges the other symbol's closes into them by date, and
 * the last loop slides a window over the finished records and delivers one value per bar. The
 * records live in a member, so they stay readable after the pass and are rebuilt by the next.
 */
#include "tolvPlotvane/indicators/THistoricalCorrelationFunction.h"

#include "platform/NumberFormat.h"
#include "tolvPlotvane/indicators/IndicatorSupport.h"

#include <cmath>

QString THistoricalCorrelationFunction::FormatValue(double value) const
{
    const TStockData *store = StockData();
    return platform::FormatFloat(store ? store->DataFormat() : QStringLiteral("0.00"), value);
}

void THistoricalCorrelationFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    const QStringList items = SplitParam(param);
    // With fewer than two items the earlier symbol and length stay in force.
    if (items.size() < 2)
        return;
    m_symbol = items[0];
    m_length = plotvane::IntItem(items[1]);
}

void THistoricalCorrelationFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    // Cleared ahead of the checks, so a pass that stops early leaves no records of an older one.
    m_records.clear();
    TStockData *store = StockData();
    if (!store || m_length <= 0 || !OnDataRequire)
        return;
    TStockData *other = OnDataRequire(*this, m_symbol);
    if (!other)
        return;
    // The long long literal keeps the sum from overflowing at the largest int length.
    const int preRoll = plotvane::PreRoll(m_length + 1LL);

    store->EnumClose(
        startDate, endDate,
        [this](double d, double close, int index, void *) {
            TDualPriceRecord r;
            r.Date = d;
            r.Index = index;
            r.Close1 = close;
            // The return is the earlier close over the later one, less 1: a rise from 100 to 110
            // gives 100 / 110 - 1, about -0.09. Return2 has the same form, so the sign of the
            // correlation is not affected.
            if (!m_records.empty() && m_records.back().Close1 != 0 && close != 0)
                r.Return1 = m_records.back().Close1 / close - 1;
            m_records.push_back(r);
        },
        nullptr, preRoll);

    // Close2 follows the other symbol's last close at or before each record;
    // Return2 only on dates both traded.
    size_t p = 0;
    other->EnumClose(
        startDate, endDate,
        [&, this](double d, double close, int, void *) {
            while (p < m_records.size()) {
                TDualPriceRecord &r = m_records[p];
                // Both passes have to run in ascending date order, since p only moves forward. A
                // later date moves on to the next record, while an earlier one is noted and the
                // record kept open, so a newer close can still replace it.
                if (d > r.Date) {
                    ++p;
                } else if (d == r.Date) {
                    r.Close2 = close;
                    if (p > 0 && m_records[p - 1].Close2 != 0)
                        r.Return2 = m_records[p - 1].Close2 / close - 1;
                    ++p;
                    return;
                } else {
                    r.Close2 = close;
                    return;
                }
            }
        },
        nullptr, preRoll);

    double last = 0;
    for (size_t i = 0; i < m_records.size(); ++i) {
        const TDualPriceRecord &r = m_records[i];
        // Warm-up records get no value of their own but still count in the windows of later bars.
        if (r.Index <= 0)
            continue;
        const size_t first = i >= size_t(m_length) ? i - size_t(m_length) : 0;
        const int m = int(i - first + 1);
        // A single record would make the divisor m - 1 zero.
        if (m == 1)
            continue;
        double mx = 0, my = 0;
        for (size_t j = first; j <= i; ++j) {
            mx += m_records[j].Return1;
            my += m_records[j].Return2;
        }
        mx /= m;
        my /= m;
        double sxx = 0, syy = 0, sxy = 0;
        for (size_t j = first; j <= i; ++j) {
            const double x = m_records[j].Return1 - mx, y = m_records[j].Return2 - my;
            sxx += x * x;
            syy += y * y;
            sxy += x * y;
        }
        const double sx = std::sqrt(sxx / (m - 1)), sy = std::sqrt(syy / (m - 1));
        // When either series is flat the coefficient is undefined, so the last delivered value is
        // repeated, or 0 if there was none.
        const double value = sx * sy == 0 ? last : (sxy / (m - 1)) / (sx * sy) * 100;
        if (DeliverValue(r.Date, value, r.Index, custom))
            last = value;
    }
}
