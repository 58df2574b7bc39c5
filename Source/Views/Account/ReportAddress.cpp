/*
 * Writes a report query as name and value pairs in a fixed order and puts it behind the base
 * address. The small functions turn dates, language, role and scope into the texts the query
 * carries; the caller stores them in the TReportQuery, and ReportQueryText only arranges and
 * encodes them.
 */
#include "Source/Views/Account/ReportAddress.h"

#include <QRandomGenerator>
#include <QUrl>

namespace {

// "A&B 1/2" becomes "A%26B%201/2". The encoded bytes are plain ASCII, so reading them as Latin-1
// loses nothing.
QString Value(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("/")));
}

// An empty value still writes its name and "=". Names go in unencoded, so they must be plain ASCII
// words.
void Add(QString &query, const char *name, const QString &value)
{
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QLatin1String(name) + QLatin1Char('=') + Value(value);
}

} // namespace

QString ReportDateText(const QDate &date)
{
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString ReportCulture(int language)
{
    switch (language) {
    case 2: return QStringLiteral("zh-CHT");
    case 3: return QStringLiteral("zh-CHS");
    default: return QStringLiteral("en-US");
    }
}

QString ReportUserID(QRandomGenerator &generator)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    // bounded(62) gives 0 to 61, so the array's closing zero byte is never picked.
    for (int i = 0; i < 8; ++i)
        id += QLatin1Char(letters[generator.bounded(62)]);
    return id;
}

QString ReportMemberType(bool iMode, bool seniorMemberOrExchange, bool agent)
{
    // The order of the tests is the precedence: i-Mode wins over the member role, and that over
    // the agent.
    if (iMode)
        return QStringLiteral("I");
    if (seniorMemberOrExchange)
        return QStringLiteral("SHC");
    return agent ? QStringLiteral("A") : QStringLiteral("HC");
}

QString ReportMode(bool iMode, const QString &account, int scopeIndex)
{
    // A named account overrides the scope box: an account with scope 1 gives "0", not "2".
    if (iMode || !account.isEmpty())
        return QStringLiteral("0");
    switch (scopeIndex) {
    case 0: return QStringLiteral("1");
    case 1: return QStringLiteral("2");
    default: return QStringLiteral("3");
    }
}

QString ReportQueryText(const TReportQuery &q)
{
    using Party = TReportQuery::Party;
    QString text;
    Add(text, "ReportType", q.ReportType);
    if (q.PartyKind == Party::Ranking) {
        Add(text, "TopNo", q.TopNo);
    } else {
        Add(text, "FromDate", ReportDateText(q.FromDate));
        Add(text, "ToDate", ReportDateText(q.ToDate));
        switch (q.PartyKind) {
        case Party::MemberWithName:
            Add(text, "MemberCode", q.MemberCode);
            Add(text, "MemberName", q.MemberName);
            break;
        case Party::Member: Add(text, "MemberCode", q.MemberCode); break;
        case Party::Branch: Add(text, "Branch", q.Branch); break;
        case Party::None:
        // Ranking was handled above; it is listed so that the switch names every enumerator.
        case Party::Ranking: break;
        }
    }
    Add(text, "Culture", q.Culture);
    Add(text, "UserID", q.UserID);
    Add(text, "Password", QString::number(q.Password));
    Add(text, "MemberType", q.MemberType);
    Add(text, "Mode", q.Mode);
    return text;
}

QString ReportAddress(const QString &baseUrl, const TReportQuery &query)
{
    return baseUrl + QLatin1Char('?') + ReportQueryText(query);
}
