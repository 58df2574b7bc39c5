/*
 * Turns dates and day counts held as text or variants into QDate and int values; an invalid QDate
 * or an empty optional stands for input that cannot be read. The functions keep no state of their
 * own. The product item and the operator code are looked up in the installed price manager and
 * session at each call, so the result follows whatever is installed then.
 */
#include "Source/WorkModes/TRiskManDates.h"

#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/IniFile.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QDateTime>
#include <QStringList>

#include <limits>

namespace TRiskManDates {

std::optional<int> ClosePosDays(const QString &parameter, const QString &operatorCode)
{
    for (const QString &pair : parameter.split(u',')) {
        const qsizetype eq = pair.indexOf(u'=');
        // With "D=2,I=3" and code "I" the first pair is skipped and 3 comes back. The code is
        // compared untrimmed and case-sensitively; a matching pair with an unreadable value ends
        // the search.
        if (eq < 0 || pair.left(eq).trimmed() != operatorCode)
            continue;
        int days = 0;
        // The models count the days back (-days): the one int without a
        // negative is no number of days.
        if (!platform::ParseDelphiInt(pair.mid(eq + 1), days) || days == std::numeric_limits<int>::min())
            return std::nullopt;
        return days;
    }
    return std::nullopt;
}

QDate ReadLastDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return QDate();
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString &part = parts.at(i);
        // Limiting length and digits first keeps toInt from overflowing or accepting a sign:
        // "2024/3/5" passes, "2024/+3/5" does not.
        if (part.isEmpty() || part.size() > (i == 0 ? 4 : 2))
            return QDate();
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return QDate();
        numbers[i] = part.toInt();
    }
    // "2024/2/30" gets this far; QDate itself makes it invalid.
    return QDate(numbers[0], numbers[1], numbers[2]);
}

QString WriteClosingDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate DateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    if (value.isNull())
        return QDate();
    const QString text = value.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    // Only a date, or a date followed by a time.
    if (!date.isValid() || (text.size() > 10 && text.at(10) != u' ' && text.at(10) != u'T'))
        return QDate();
    return date;
}

TsubItem *ProductItem(const QString &product)
{
    TsubMgr *manager = TsubMgr::last();
    return manager && !product.isEmpty() ? manager->SymbolOfStatic(product) : nullptr;
}

bool HasData(const TsubItem *item)
{
    return item && item->Count() > 0;
}

QString SessionOperatorCode()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session ? session->OperatorCode : QString();
}

} // namespace TRiskManDates
