#include "tolvPlotvane/PlotvaneReplyText.h"

#include "platform/DateTimeFormat.h"
#include "platform/NumberParse.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace plotvanereply {

namespace {

const platform::FormatSettings &ReplyFormat()
{
    static const platform::FormatSettings fs = [] {
        platform::FormatSettings s = platform::DefaultFormatSettings();
        s.DateSeparator = u'/';
        s.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
        s.TimeSeparator = u':';
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        return s;
    }();
    return fs;
}

} // namespace

bool ReadPrice(const QString &text, double &out)
{
    return platform::TryParseDouble(QStringView(text), out) && std::isfinite(out);
}

bool ReadVolume(const QString &text, qint64 &out)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

bool ReadDate(const QString &text, QDate &out)
{
    return platform::TryStrToDate(text, out, ReplyFormat());
}

bool ReadTime(const QString &text, int &seconds)
{
    QTime t;
    if (!platform::TryStrToTime(text, t, ReplyFormat()))
        return false;
    seconds = t.msecsSinceStartOfDay() / 1000;
    return true;
}

double DayNumber(const QDate &date)
{
    static const QDate origin(1899, 12, 30);
    return double(origin.daysTo(date));
}

int ClampVolume(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

void SplitTime(double value, qint64 &day, int &seconds)
{
    const qint64 total = std::llround(value * SecondsPerDay);
    day = FloorDiv(total, SecondsPerDay);
    seconds = int(total - day * SecondsPerDay);
}

} // namespace plotvanereply
