#pragma once
// The address of one report page: the report server's base address, "?"
// and the query the report view sends. Pure: the view decides the party,
// the dates and the scope; this writes them in the server's order.
//
// The query has three parts, in this order:
//   "ReportType", then either "FromDate", "ToDate" and the party
//   ("MemberCode" and "MemberName", "MemberCode", "Branch" or none), or
//   "TopNo" for the cash ranking report;
//   "Culture", "UserID", "Password";
//   "MemberType", "Mode".
// Dates are year/month/day without leading zeros (2009/1/5). Values are
// percent-encoded where they hold characters that would change the query
// ("&", "=", "#", "%", "+", spaces, non-ASCII); letters, digits, "-", ".",
// "_", "~" and "/" travel unchanged.
#include <QDate>
#include <QString>

class QRandomGenerator;

struct TReportQuery
{
    enum class Party { None, Member, MemberWithName, Branch, Ranking };

    QString ReportType;
    QDate FromDate;
    QDate ToDate;
    Party PartyKind = Party::None;
    QString MemberCode;
    QString MemberName;
    QString Branch;
    QString TopNo;
    QString Culture;
    QString UserID;
    qint64 Password = 0;
    QString MemberType;
    QString Mode;
};

// "2009/1/5".
QString ReportDateText(const QDate &date);
// "Culture" by the "Preference" / "Language" number: 1 "en-US", 2
// "zh-CHT", 3 "zh-CHS", anything else "en-US".
QString ReportCulture(int language);
// Eight characters, each uniformly one of the 62 ASCII letters and digits.
QString ReportUserID(QRandomGenerator &generator);
// "MemberType": "I" in i-Mode; else "SHC" for a senior member or the
// exchange, "A" for an agent, "HC" otherwise.
QString ReportMemberType(bool iMode, bool seniorMemberOrExchange, bool agent);
// "Mode": "0" in i-Mode or when the request names an account; else by the
// scope box (0 "Myself" "1", 1 "Clients" "2", anything else "3").
QString ReportMode(bool iMode, const QString &account, int scopeIndex);

// The query text alone.
QString ReportQueryText(const TReportQuery &query);
// baseUrl + "?" + the query.
QString ReportAddress(const QString &baseUrl, const TReportQuery &query);
