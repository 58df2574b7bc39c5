#pragma once
// What a chart shows of a symbol's history, and the name its bars are
// filed under in the chart's stores.
#include <QString>

enum TChartType { ctWeekly, ctDaily, ct5Min, ct3Min, ct1Min, ctTickbyTick, ctCustomize, ctNone };

// One trading session of the day (times of day as day fractions).
struct TTradingSession {
    bool Enabled = false;
    double OpenTime = 0;
    double CloseTime = 0;
};

// Symbol + "-" + the type's key word ("00005-DAILY"); a customised chart
// adds its interval in minutes ("HSIZ4-CUSTOMIZE-15"). ctNone has no word.
QString ChartDataKey(const QString &symbol, TChartType type, int custItv);
