/*
 * Delivers three curves for the bars that have values, taking them from the shared directional
 * pass and scaling them to percent.
 */
#include "tolvPlotvane/indicators/TDirectionalMovementIndexFunction.h"

#include "tolvPlotvane/indicators/DirectionalMovement.h"
#include "tolvPlotvane/indicators/IndicatorSupport.h"

QString TDirectionalMovementIndexFunction::GetCurveName(int index) const
{
    static const char *const names[] = {"+DI", "-DI", "ADX"};
    // The bound comes from GetValueSetCount, which must not exceed the three names held here.
    if (index < 0 || index >= GetValueSetCount())
        return {};
    return QString::fromLatin1(names[index]);
}

void TDirectionalMovementIndexFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
    m_length = plotvane::IntItem(param);
}

void TDirectionalMovementIndexFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store || m_length <= 0)
        return;
    plotvane::EnumDirectionalMovement(
        *store, m_length, startDate, endDate, custom,
        [this](double d, int index, void *custom, const plotvane::TDirectionalMovement::Values &v) {
            // The order must match the names in GetCurveName; the values arrive as ratios, so a
            // PlusDI of 0.25 goes out as 25.
            DeliverValues(d, index, custom, {v.PlusDI * 100, v.MinusDI * 100, v.ADX * 100});
        });
}
