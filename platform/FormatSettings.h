#pragma once
// Number and date format settings of the process, as the class library's
// global format variables were: separators, date and time patterns and the
// month and day names. They never come from the process locale; the program
// (or a test) sets them explicitly. Patterns use the letters stored layouts
// and settings are written in:
// d, m, y for dates, h, n (minutes), s, z for times, "am/pm" and "ampm".
#include <QChar>
#include <QString>
#include <array>

namespace platform {

struct FormatSettings {
    QChar ThousandSeparator = u',';
    QChar DecimalSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dd mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    // Decimals of a currency amount (the fraction section of a currency
    // entry runs 0 .. 10^CurrencyDecimals - 1).
    int CurrencyDecimals = 2;
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    std::array<QString, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<QString, 12> LongMonthNames{"January", "February", "March", "April", "May", "June",
                                           "July", "August", "September", "October", "November", "December"};
    std::array<QString, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<QString, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Two-digit years are read within this many years around the current one
    // (0: the century of the current year).
    int TwoDigitYearCenturyWindow = 50;
};

// The fixed defaults above (English, day/month/year).
const FormatSettings &DefaultFormatSettings();

// The process-wide settings every formatting routine uses unless given its
// own. Main thread only.
FormatSettings &GlobalFormatSettings();
void SetGlobalFormatSettings(const FormatSettings &settings);

// Restores the global settings when it goes out of scope (tests).
class ScopedFormatSettings
{
public:
    explicit ScopedFormatSettings(const FormatSettings &settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings &) = delete;
    ScopedFormatSettings &operator=(const ScopedFormatSettings &) = delete;

private:
    FormatSettings m_saved;
};

} // namespace platform
