/*
 * Gives a chart series its do-nothing defaults and sends its value and pixel conversions through
 * four functions bound by the panel it is added to, so a concrete series overrides just what it
 * needs.
 */
#include "tolvPlotvane/TMultiChartSeries.h"

TMultiChartSeries::TMultiChartSeries() = default;
TMultiChartSeries::~TMultiChartSeries() = default;

bool TMultiChartSeries::GetIsTickOverride()
{
    return false;
}

bool TMultiChartSeries::GetIsLabelFormatOverride()
{
    return false;
}

int TMultiChartSeries::GetTickCount()
{
    return 0;
}

double TMultiChartSeries::GetTicks(int)
{
    return 0.0;
}

QString TMultiChartSeries::GetValueStringAtX(int)
{
    return {};
}

void TMultiChartSeries::SetTopValue(double) {}
void TMultiChartSeries::SetLeftValue(double) {}
void TMultiChartSeries::SetBottomValue(double) {}
void TMultiChartSeries::SetRightValue(double) {}

// A subclass that overrides only GetValueStringAtX still gets a full entry here; an empty callback
// is ignored.
void TMultiChartSeries::EnumLegendLabels(int x, const TLegendLabelCallback &callback, void *custom)
{
    if (callback)
        callback(this, Name, GetValueStringAtX(x), {Color}, true, custom);
}

QString TMultiChartSeries::FormatValue(double)
{
    return {};
}

int TMultiChartSeries::XByValue(double value)
{
    return OnGetXByValue ? OnGetXByValue(this, value) : 0;
}

int TMultiChartSeries::YByValue(double value)
{
    return OnGetYByValue ? OnGetYByValue(this, value) : 0;
}

double TMultiChartSeries::ValueByX(int x)
{
    return OnGetValueByX ? OnGetValueByX(this, x) : 0.0;
}

double TMultiChartSeries::ValueByY(int y)
{
    return OnGetValueByY ? OnGetValueByY(this, y) : 0.0;
}

// Has to run before the panel is destroyed, since the bound functions lead into it; afterwards the
// conversions give 0 again.
void TMultiChartSeries::UnbindPanel()
{
    OnGetXByValue = nullptr;
    OnGetYByValue = nullptr;
    OnGetValueByX = nullptr;
    OnGetValueByY = nullptr;
}
