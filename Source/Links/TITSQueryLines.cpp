/*
 * Builds the text of the named one-off queries and leaves the sending to the caller. The query
 * methods pair their arguments with fixed tags and pass them to Line, which checks, encodes and
 * joins them. The overloads taking several users or accounts first run them through List and then
 * name the tags holding the result, so that Line leaves its commas and quotes alone. No state is
 * kept between calls; an empty result means there is nothing to send.
 */
#include "Source/Links/TITSQueryLines.h"

#include "Source/Core/Text/Rv7Utils.h"
#include "tolvlib/tolvLog.h"

namespace {

// Codes below 32 and code 127 count as control characters, so a tab or line break is caught while
// a space passes.
bool HoldsControlCharacter(const QString &value)
{
    for (QChar ch : value)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            return true;
    return false;
}

// A list form: no line without items.
QString ListLine(const QString &name, const QString &list, TITSQueryLines::Pairs pairs, const QStringList &listTags)
{
    // Catches the empty list before Line, which accepts empty values and would build a query
    // naming no account or user.
    return list.isEmpty() ? QString() : TITSQueryLines::Line(name, pairs, listTags);
}

} // namespace

// Account A1 passed to AccountTrades gives "ITS|customquery|457|LoadAccountTrades|10|A1|". The
// name and the tags are neither checked nor encoded, so callers must pass plain constants there;
// only the values may come from outside.
QString TITSQueryLines::Line(const QString &name, const Pairs &pairs, const QStringList &listTags)
{
    QString line = QStringLiteral("ITS|customquery|457|") + name + u'|';
    for (const auto &[tag, value] : pairs) {
        // A control character would end or break the line on the wire; "|"
        // and "," travel encoded, as everywhere in the system's lines. A list
        // was checked item by item when it was built and keeps its commas.
        if (HoldsControlCharacter(value)) {
            tolvLogMsg(QStringLiteral("Custom query %1 refused: a value holds a control character").arg(name),
                       tolvLogError);
            // One bad value discards the pairs already joined too, so a caller never gets half a
            // query.
            return QString();
        }
        // An empty value still sends its tag, as in "10||". A list tag missing from listTags would
        // have its commas encoded and reach the server as one single item.
        line += tag + u'|' + (listTags.contains(tag) ? value : TOLVHttpEncode(value)) + u'|';
    }
    return line;
}

// With quoted set, the items A1, an empty one, "A,2" and A3 give 'A1','A3'. Repeated items are
// kept, and the result is empty when no item passes.
QString TITSQueryLines::List(const QStringList &items, bool quoted)
{
    QStringList kept;
    for (const QString &item : items) {
        if (item.isEmpty())
            continue;
        if (HoldsControlCharacter(item) || item.contains(u'|') || item.contains(u',') || item.contains(u'\'')) {
            QString shown = item;
            // Only the logged copy is altered, so that a line break inside the item cannot split
            // the log entry.
            for (QChar &ch : shown)
                if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
                    ch = u'?';
            tolvLogMsg(QStringLiteral("Query list: the item \"%1\" is left out: it holds a separator, a quote or a "
                                      "control character")
                           .arg(shown),
                       tolvLogError);
            continue;
        }
        kept << (quoted ? u'\'' + item + u'\'' : item);
    }
    return kept.join(u',');
}

QString TITSQueryLines::AccountSubOrders(const QString &account)
{
    return Line(QStringLiteral("LoadAccountSubOrders"), {{"10", account}});
}

QString TITSQueryLines::AccountTrades(const QString &account)
{
    return Line(QStringLiteral("LoadAccountTrades"), {{"10", account}});
}

QString TITSQueryLines::UserAccounts(const QString &user)
{
    // Tag 10 is sent empty beside the user: "13|U1|10||".
    return Line(QStringLiteral("LoadUserAccounts"), {{"13", user}, {"10", ""}});
}

QString TITSQueryLines::UserCircleMembers(const QString &user)
{
    return Line(QStringLiteral("LoadUserCircleMembers"), {{"13", user}});
}

QString TITSQueryLines::CurrencyInfo()
{
    // Without pairs the line ends right after the name: "ITS|customquery|457|LoadCurrencyInfo|".
    return Line(QStringLiteral("LoadCurrencyInfo"), {});
}

QString TITSQueryLines::UserMembers(const QString &user)
{
    return Line(QStringLiteral("LoadUserMembers"), {{"13", user}});
}

QString TITSQueryLines::UserSubOrders(const QString &user)
{
    // The same user goes under both tags, 200 and 201; the list form below does likewise with its
    // list.
    return Line(QStringLiteral("LoadUserSubOrders"), {{"200", user}, {"201", user}});
}

QString TITSQueryLines::UserTrades(const QString &user)
{
    return Line(QStringLiteral("LoadUserTrades"), {{"200", user}, {"201", user}});
}

QString TITSQueryLines::AccountSubOrders(const QStringList &accounts)
{
    const QString list = List(accounts, true);
    return ListLine(QStringLiteral("LoadAccountSubOrders"), list, {{"10", list}}, {"10"});
}

QString TITSQueryLines::AccountTrades(const QStringList &accounts)
{
    const QString list = List(accounts, true);
    return ListLine(QStringLiteral("LoadAccountTrades"), list, {{"10", list}}, {"10"});
}

QString TITSQueryLines::UserAccounts(const QStringList &users)
{
    // Unquoted, unlike the account lists: U1 and U2 travel as U1,U2.
    const QString list = List(users, false);
    return ListLine(QStringLiteral("LoadUserAccounts"), list, {{"13", list}, {"10", ""}}, {"13"});
}

QString TITSQueryLines::UserSubOrders(const QStringList &users)
{
    const QString list = List(users, true);
    // Both tags carry the list, so both must be named as list tags.
    return ListLine(QStringLiteral("LoadUserSubOrders"), list, {{"200", list}, {"201", list}}, {"200", "201"});
}

QString TITSQueryLines::UserTrades(const QStringList &users)
{
    const QString list = List(users, true);
    return ListLine(QStringLiteral("LoadUserTrades"), list, {{"200", list}, {"201", list}}, {"200", "201"});
}

QString TITSQueryLines::PosCallByAccount(const QString &account)
{
    return Line(QStringLiteral("LoadPosCallByAccount"), {{"10", account}});
}

QString TITSQueryLines::PosCallBySymbol(const QString &symbol, const QString &user)
{
    return Line(QStringLiteral("LoadPosCallBySymbol"), {{"13", user}, {"0", symbol}, {"1", symbol}});
}

QString TITSQueryLines::PosCallBySymbol(const QString &symbol, const QStringList &users)
{
    const QString list = List(users, false);
    // Users U1 and U2 become the list U1,U2 and then U1','U2, without an outer quote at either
    // end. List has left out items holding a comma or a quote, so the split finds exactly the kept
    // users. The check for emptiness uses the list as it was before the split.
    return ListLine(QStringLiteral("LoadPosCallBySymbol"), list,
                    {{"13", list.split(u',').join(QStringLiteral("','"))}, {"0", symbol}, {"1", symbol}}, {"13"});
}

QString TITSQueryLines::RiskManAttributeValue(const QString &a, const QString &b, const QString &c, const QString &d)
{
    return Line(QStringLiteral("LoadRiskManAttributeValue"), {{"200", a}, {"201", b}, {"202", c}, {"203", d}});
}

QString TITSQueryLines::AccountBankList(const QString &account)
{
    return Line(QStringLiteral("LoadAccountBankList"), {{"10", account}});
}

QString TITSQueryLines::ClosePosDate(const QString &a, const QString &b, const QString &c, const QString &d,
                                     const QString &e, const QString &f)
{
    return Line(QStringLiteral("LoadClosePosDate"),
                {{"0", a}, {"141", b}, {"200", c}, {"201", d}, {"202", e}, {"203", f}});
}

QString TITSQueryLines::ClosingDate(const QString &a, const QString &b, const QString &c, int n)
{
    // The pairs do not follow the parameter order: a goes last, under tag 0, and n is written as
    // decimal text.
    return Line(QStringLiteral("LoadClosingDate"), {{"20", b}, {"29", c}, {"4", QString::number(n)}, {"0", a}});
}

QString TITSQueryLines::Commission(const QString &account, const QString &side)
{
    return Line(QStringLiteral("LoadCommission"), {{"10", account}, {"11", side}});
}

QString TITSQueryLines::CTFAllData(const QString &a, const QString &b, const QString &c)
{
    return Line(QStringLiteral("LoadCTFAllData"), {{"15", a}, {"16", b}, {"17", c}});
}

QString TITSQueryLines::CTFAllData(const QString &status, const QStringList &exchanges, const QStringList &accounts)
{
    // Calls Line directly rather than ListLine, because an empty list is a valid request here:
    // with both empty the line ends in "16||17||".
    return Line(QStringLiteral("LoadCTFAllData"),
                {{"15", status}, {"16", List(exchanges, false)}, {"17", List(accounts, false)}}, {"16", "17"});
}

QString TITSQueryLines::Fee(const QString &account)
{
    return Line(QStringLiteral("LoadFee"), {{"10", account}});
}

QString TITSQueryLines::AcGrpFile()
{
    return Line(QStringLiteral("LoadAcGrpFile"), {});
}

QString TITSQueryLines::MargParaFile()
{
    return Line(QStringLiteral("LoadMargParaFile"), {});
}

QString TITSQueryLines::ProdGrpFile()
{
    return Line(QStringLiteral("LoadProdGrpFile"), {});
}

QString TITSQueryLines::MarginRatio(const QString &symbol)
{
    return Line(QStringLiteral("GetMarginRatio"), {{"0", symbol}});
}

QString TITSQueryLines::MarginBySymbolAcct(const QString &symbol, const QString &account)
{
    return Line(QStringLiteral("GetMarginBySymbolAcct"), {{"0", symbol}, {"10", account}});
}

QString TITSQueryLines::MoreAcctInfo(const QString &account)
{
    return Line(QStringLiteral("GetMoreAcctInfo"), {{"10", account}});
}

QString TITSQueryLines::MasterAccounts(const QString &login)
{
    return Line(QStringLiteral("LoadMasterAccounts"), {{"13", login}});
}

QString TITSQueryLines::SeedID(const QString &key)
{
    return Line(QStringLiteral("GetSeedID"), {{"485", key}});
}

QString TITSQueryLines::SystemAnnouncement(const QString &a, const QString &b, const QString &c, const QString &d,
                                           const QString &e, const QString &f, const QString &userRef, bool iMode)
{
    // f is sent last, under tag 74, after the user reference and the mode flag, so the pairs do
    // not follow the parameter order.
    return Line(QStringLiteral("LoadAnnouncement"),
                {{"21", a},
                 {"200", b},
                 {"201", c},
                 {"202", d},
                 {"203", e},
                 {"13", userRef},
                 {"11", iMode ? "1" : "0"},
                 {"74", f}});
}
