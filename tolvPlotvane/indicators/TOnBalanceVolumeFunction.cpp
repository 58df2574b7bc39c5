/*
 * Keeps a running volume total in one pass over the bars, adding or subtracting by the direction
 * of the close. The total starts at 0 on each pass, so its level depends on the start date.
 */
#include "tolvPlotvane/indicators/TOnBalanceVolumeFunction.h"

#include "tolvPlotvane/TStockData.h"

void TOnBalanceVolumeFunction::SetParam(const QString &param)
{
    TStockFunction::SetParam(param);
}

void TOnBalanceVolumeFunction::EnumFunctionValue(double startDate, double endDate, void *custom)
{
    TStockData *store = StockData();
    if (!store)
        return;
    // A double holds any sum of int volumes this store can give exactly.
    double obv = 0, previous = 0;
    store->EnumRecord(
        startDate, endDate,
        [&, this](double d, double, double, double, double close, int volume, int index, void *custom) {
            // Closes of 10, 11, 11 and 10.5 with volumes 100, 50, 70 and 30 give 100, 150, 150 and
            // 120.
            if (close > previous + 1e-6)
                obv += volume;
            else if (previous > close + 1e-6)
                obv -= volume;
            previous = close;
            DeliverValue(d, obv, index, custom);
        },
        custom, 0);
}
