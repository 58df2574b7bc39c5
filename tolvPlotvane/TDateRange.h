#pragma once
// The periods a chart shows, the names the host window stores chart types
// and periods under in its layout, the product sessions it hands the chart
// frame, and which periods each chart type offers.
#include "tolvPlotvane/TChartType.h"

#include <QLatin1String>
#include <QString>

#include <array>

enum TDateRange { dr5Year, dr3Year, dr1Year, dr6Month, dr3Month, dr1Month, dr2Week, dr1Week, dr5Day, dr3Day,
                  dr1Day, drNone };

constexpr int ChartTypeCount = 7;
constexpr int DateRangeCount = 11;

// The names a saved layout keeps, by chart type and by date range.
inline constexpr std::array<QLatin1String, ChartTypeCount> ChartTypeConst = {
    QLatin1String("Weekly"),       QLatin1String("Daily"),      QLatin1String("5MinInterval"),
    QLatin1String("3MinInterval"), QLatin1String("1MinInterval"), QLatin1String("TickbyTick"),
    QLatin1String("Customize")};
inline constexpr std::array<QLatin1String, DateRangeCount> DateRangeConst = {
    QLatin1String("5Year"),  QLatin1String("3Year"),  QLatin1String("1Year"), QLatin1String("6Month"),
    QLatin1String("3Month"), QLatin1String("1Month"), QLatin1String("2Week"), QLatin1String("1Week"),
    QLatin1String("5Day"),   QLatin1String("3Day"),   QLatin1String("1Day")};

// A session of a product traded outside the regular day; a close earlier
// than the start ends after midnight. The host owns these.
class TExtraSession
{
public:
    TExtraSession() = default;
    TExtraSession(double startTime, double closeTime) : StartTime(startTime), CloseTime(closeTime) {}
    double StartTime = 0;
    double CloseTime = 0;
};

// The date ranges a chart type offers: first..last in enum order, and the
// one chosen when the previous choice is not offered.
struct TDateRangeOffer {
    TDateRange First;
    TDateRange Last;
    TDateRange Default;
    bool Offers(TDateRange r) const { return r >= First && r <= Last; }
    int Count() const { return Last - First + 1; }
};
TDateRangeOffer DateRangeOfferOf(TChartType type);

// The display texts in the current language (the package's translations).
QString ChartTypeText(TChartType type);
QString DateRangeText(TDateRange range);
// "Min. Interval", for the customised type's caption.
QString MinIntervalText();
