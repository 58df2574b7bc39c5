#pragma once
// Date routines shared by the secure-channel library, the chart package and
// the main program.
#include <QDate>
#include <QDateTime>
#include <QString>

// Sets the process-wide short month names (platform::GlobalFormatSettings)
// to "Jan" ... "Dec", whatever language was set before.
void SetMonthName();

// The client never sets the machine's clock: that needs administrator rights
// and would shift the time stamps of every other program on the desktop. The
// request is logged and refused (false).
bool SetDateTime(const QDateTime &value);

// A date typed or stored as year/month/day, month/day/year or day/month/year
// with "/", "-", "," or blanks between the numbers; two numbers are month and
// day of the current year. A year of one or two digits is placed by the
// two-digit-year window of the process-wide format settings (never year 0-99).
// Returns a null date where there is nothing to read (fewer than two
// parts, a part that is no integer, two numbers beyond month 12 or day 31);
// throws platform::DateConvertError for more than three parts or numbers
// that make no valid date.
QDate ParseDate(const QString &text);
