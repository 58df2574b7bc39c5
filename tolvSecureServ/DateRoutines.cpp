#include "tolvSecureServ/DateRoutines.h"

#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "tolvlib/tolvLog.h"

#include <QStringList>

namespace {

struct Field {
    int value = 0;
    bool shortYear = false; // written with one or two digits
};

bool readField(const QString &text, Field &field)
{
    bool ok = false;
    field.value = text.toInt(&ok);
    field.shortYear = ok && text.size() <= 2 && field.value >= 0;
    return ok;
}

int yearOf(const Field &f)
{
    return f.shortYear ? platform::ExpandTwoDigitYear(f.value, platform::GlobalFormatSettings()) : f.value;
}

} // namespace

void SetMonthName()
{
    platform::GlobalFormatSettings().ShortMonthNames = platform::DefaultFormatSettings().ShortMonthNames;
}

bool SetDateTime(const QDateTime &value)
{
    tolvLogMsg(QStringLiteral("SetDateTime(%1) refused: the client does not set the system clock")
                   .arg(platform::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value,
                                                 platform::DefaultFormatSettings())),
               tolvLogWarning);
    return false;
}

QDate ParseDate(const QString &text)
{
    QString t = text;
    t.replace(u'/', u',').replace(u'-', u',');
    const QStringList parts = platform::FromCommaText(t);
    if (parts.size() <= 1)
        return {};
    if (parts.size() > 3)
        throw platform::DateConvertError("Invalid argument to date encode");
    if (parts.size() == 2) {
        Field month, day;
        if (!readField(parts[0], month) || !readField(parts[1], day) || month.value > 12 || day.value >= 32)
            return {};
        return platform::EncodeDate(QDate::currentDate().year(), month.value, day.value);
    }
    Field f1, f2, f3;
    if (!readField(parts[0], f1) || !readField(parts[1], f2) || !readField(parts[2], f3))
        return {};
    const bool implausible = (f1.value >= 100 && f1.value <= 1000) || f2.value > 12 || f3.value >= 32;
    const bool yearLast = f3.value > 1000 || f3.value < 100;
    if (implausible && yearLast) {
        if (f1.value <= 12 && f2.value < 32)
            return platform::EncodeDate(yearOf(f3), f1.value, f2.value);
        if (f2.value <= 12 && f1.value < 32)
            return platform::EncodeDate(yearOf(f3), f2.value, f1.value);
    }
    return platform::EncodeDate(yearOf(f1), f2.value, f3.value);
}
