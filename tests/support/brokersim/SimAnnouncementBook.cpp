/*
 * Keeps a list of announcements and answers a query on it with ready reply lines. Answer undoes
 * the escapes in the query's subject, filters the list by subject and by two date ranges, then
 * numbers the hits and lets Pairs write each one. Texts stay Unicode in the book and become
 * GB18030 only when a line is built.
 */
#include "tests/support/brokersim/SimAnnouncementBook.h"

#include "platform/CodePage.h"

namespace brokersim {

namespace {

QByteArray Wire(const QString &text)
{
    // Escaping comes before the conversion because it must see characters, not bytes: in GB18030 a
    // two-byte character may end in 0x7C, and replacing that byte would destroy it. Only the pair
    // "\r\n" is replaced, not a lone "\n".
    QString escaped = text;
    escaped.replace(QLatin1String("|"), QLatin1String("'#20'")).replace(QLatin1String("\r\n"), QLatin1String("'#13#10'"));
    return platform::FromUnicode(escaped, 54936);
}

QByteArray Stamp(const QDate &day, const char *time)
{
    return day.toString(Qt::ISODate).toLatin1() + ' ' + time;
}

// The day of a "yyyy-MM-dd ..." text.
QDate DayOf(const QByteArray &stamp)
{
    return QDate::fromString(QString::fromLatin1(stamp.left(10)), Qt::ISODate);
}

// Compares whole days and includes both ends, so a stamp of 18:00:00 on the last day still counts.
// An empty bound leaves that side open.
bool Within(const QByteArray &stamp, const QByteArray &from, const QByteArray &to)
{
    const QDate day = DayOf(stamp);
    if (!from.isEmpty() && day < DayOf(from))
        return false;
    return to.isEmpty() || day <= DayOf(to);
}

// Queries carry the two separators as character references: "rates &#124; futures" becomes "rates
// | futures" and so finds A1002.
QString Unescaped(const QByteArray &value)
{
    return QString::fromLatin1(value).replace(QLatin1String("&#124;"), QLatin1String("|")).replace(
        QLatin1String("&#44;"), QLatin1String(","));
}

} // namespace

// Every date is an offset from the given day, so each entry keeps its state whenever the book is
// made: A1003 expired three days before, A1004 becomes active seven days after.
SimAnnouncementBook SimAnnouncementBook::Demo(const QDate &today)
{
    SimAnnouncementBook book;
    book.Announcements = {
        {"A1001", QStringLiteral("Trading hours on the holiday"),
         QStringLiteral("The market closes at 12:00 on the eve of the holiday."), Stamp(today.addDays(-1), "09:00:00"),
         Stamp(today.addDays(-1), "09:00:00"), Stamp(today.addDays(20), "18:00:00"), 1, "OPS1",
         QStringLiteral("Operations"), "ADM1", QStringLiteral("Admin One")},
        {"A1002", QStringLiteral("Margin rates | futures"),
         QStringLiteral("Withdrawn: the new rates are announced separately."), Stamp(today.addDays(-2), "10:30:00"),
         Stamp(today.addDays(-2), "10:30:00"), Stamp(today.addDays(10), "18:00:00"), -1, "RISK1",
         QStringLiteral("Risk Desk"), "ADM1", QStringLiteral("Admin One")},
        {"A1003", QStringLiteral("System upgrade last weekend"),
         QStringLiteral("The upgrade is complete."), Stamp(today.addDays(-12), "08:00:00"),
         Stamp(today.addDays(-12), "08:00:00"), Stamp(today.addDays(-3), "18:00:00"), 1, "IT1", QString(), "ADM2",
         QString()},
        {"A1004", QStringLiteral("New product: mini gold futures"),
         QStringLiteral("Trading starts next week."), Stamp(today, "08:30:00"), Stamp(today.addDays(7), "09:00:00"),
         Stamp(today.addDays(30), "18:00:00"), 1, "OPS1", QStringLiteral("Operations"), "ADM1",
         QStringLiteral("Admin One")},
        {"A1005", QStringLiteral(u"系统维护通知"),
         QStringLiteral(u"本周六 09:00 至 12:00 系统维护。\r\n维护期间暂停交易。"), Stamp(today, "07:45:00"),
         Stamp(today, "07:45:00"), Stamp(today.addDays(5), "18:00:00"), 1, "OPS2", QStringLiteral(u"营运部"), "ADM3",
         QStringLiteral(u"王小明")},
    };
    return book;
}

QByteArray SimAnnouncementBook::Pairs(const SimAnnouncement &a, const QByteArray &requestId)
{
    return "0|" + a.id + "|21|" + Wire(a.subject) + "|25|" + Wire(a.content) + "|200|" + a.createDate + "|201|" +
           a.activeDate + "|202|" + a.expireDate + "|5|" + QByteArray::number(a.status) + "|203|" + a.publisher +
           "|204|" + platform::FromUnicode(a.publisherName, 54936) + "|205|" + a.creator + "|206|" +
           platform::FromUnicode(a.creatorName, 54936) + "|74|" + requestId + '|';
}

QList<QByteArray> SimAnnouncementBook::Answer(const QHash<QByteArray, QByteArray> &pairs) const
{
    const QByteArray requestId = pairs.value("74");
    const QString subject = Unescaped(pairs.value("21"));
    // The pointers refer to the book's own entries; they hold because this const method leaves the
    // list unchanged until the lines are built.
    QList<const SimAnnouncement *> found;
    for (const SimAnnouncement &a : Announcements) {
        if (!subject.isEmpty() && !a.subject.contains(subject, Qt::CaseInsensitive))
            continue;
        // Tags differ between query and reply: here 200 and 201 bound the create date and 202 and
        // 203 the expire date, while Pairs uses 201 for the active date, 202 for the expire date
        // and 203 for the publisher.
        if (!Within(a.createDate, pairs.value("200"), pairs.value("201")))
            continue;
        if (!Within(a.expireDate, pairs.value("202"), pairs.value("203")))
            continue;
        found << &a;
    }
    if (found.isEmpty())
        return {"error|ITS|39|1|9|CUSTOMQUERY|457|LoadAnnouncement|74|" + requestId + "|25|Record not found|"};
    QList<QByteArray> lines;
    // Each line names the total, so all hits are collected before the first is written: three hits
    // give 1/3, 2/3 and 3/3.
    const qsizetype n = found.size();
    for (qsizetype i = 0; i < n; ++i)
        lines << "customquery|" + QByteArray::number(i + 1) + '/' + QByteArray::number(n) +
                     "|457|LoadAnnouncement|" + Pairs(*found[i], requestId);
    return lines;
}

} // namespace brokersim
