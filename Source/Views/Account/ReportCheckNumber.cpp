/*
 * Hashes a user id and a day text into a number that is the same whenever both texts are.
 */
#include "Source/Views/Account/ReportCheckNumber.h"

QString ReportCheckDayText(const QDate &startDate)
{
    return QStringLiteral("%1%2").arg(startDate.month(), 2, 10, QLatin1Char('0')).arg(startDate.day(), 2, 10, QLatin1Char('0'));
}

qint64 ReportCheckNumber(const QString &userId, const QString &dayText)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    const QByteArray text = (userId + dayText).toUtf8();
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended.
        hash ^= static_cast<quint8>(c);
        hash *= 0x100000001b3ULL;
    }
    return static_cast<qint64>(hash);
}
