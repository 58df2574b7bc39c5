/*
 * Builds the store key from symbol, type and interval.
 */
#include "tolvPlotvane/TChartType.h"

QString ChartDataKey(const QString &symbol, TChartType type, int custItv)
{
    // Indexed by the TChartType number, so the order follows the enum.
    static const char *const words[] = {"WEEKLY", "DAILY", "5MIN", "3MIN", "1MIN", "TICK", "CUSTOMIZE"};
    QString key = symbol + u'-';
    if (type >= ctWeekly && type < ctNone)
        key += QLatin1String(words[type]);
    if (type == ctCustomize)
        key += u'-' + QString::number(custItv);
    return key;
}
