#pragma once
// How the history server and the price feed write the values a chart bar
// is made of: reply dates "yyyy/mm/dd" and times "hh:nn:ss" (read without
// touching the process-wide settings), prices that must come out finite,
// integer volumes, and day numbers split into a day and its seconds.
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace plotvanereply {

constexpr int SecondsPerDay = 86400;

bool ReadPrice(const QString &text, double &out);
bool ReadVolume(const QString &text, qint64 &out);
bool ReadDate(const QString &text, QDate &out);
// Seconds of the day.
bool ReadTime(const QString &text, int &seconds);

// The day number of a date (0 = 1899/12/30, as the charts count).
double DayNumber(const QDate &date);
// A cumulative volume as the bar stores keep it.
int ClampVolume(qint64 v);
// Division rounding towards minus infinity.
qint64 FloorDiv(qint64 a, qint64 b);
// Day number and seconds of the day of a date-time value, rounded to the second.
void SplitTime(double value, qint64 &day, int &seconds);

} // namespace plotvanereply
