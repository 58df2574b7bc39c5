/*
 * Turns accounts and positions into the texts of monitor cells, choosing a rule for each cell by
 * its numeric column id. AttrAccountMap and AttrPositionMap pick the client or the member variant;
 * DisplayAccountInfo and DisplayPositionData first ask WritesAccountColumn or WritesPositionColumn
 * which columns the account's type may write, then collect the pairs. What a row's own object does
 * not carry is fetched through the callbacks of TMonitorSources, and a failed lookup ends as
 * nullptr, which the cell rules turn into an empty text or a zero. No result is kept between
 * calls.
 */
#include "Source/Views/Account/TMonitorCells.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubMgr.h"

#include <QCoreApplication>

#include <cmath>

namespace MonitorCells {

namespace {

// The amounts are doubles, so tests against zero or a fixed value use this tolerance instead of
// exact equality.
constexpr double kEpsilon = 1e-6;
// The risk ratio the servers send for a member without margin.
constexpr double kNoRiskRatio = 999999;

// The context is fixed, so translations of these texts must be filed under "TRv7MonitorFrame";
// without one, Qt hands back the source text.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7MonitorFrame", text);
}

// Money with a "-" in front of a positive amount: charges are shown as what
// they take away.
QString Charge(double value)
{
    // A charge of 12.5 shows as "-12.50"; zero, and whatever is not above kEpsilon, goes through
    // Money as it is.
    return value > kEpsilon ? QStringLiteral("-") + Money(value) : Money(value);
}

// Takes a fraction, not a percentage: 0.256 shows as "25.60%". Trimming keeps blanks away from the
// percent sign.
QString Ratio(double ratio)
{
    return Money(ratio * 100.0).trimmed() + QStringLiteral("%");
}

const TUserProfile *ProfileOf(const QString &userId, const TMonitorSources &s)
{
    // Calling an unset std::function throws, so the callback is tested first; an empty id never
    // reaches it. The two lookups below follow the same rule.
    return s.Profile && !userId.isEmpty() ? s.Profile(userId) : nullptr;
}

const TAccount *AccountOf(const QString &acctId, const TMonitorSources &s)
{
    return s.Account && !acctId.isEmpty() ? s.Account(acctId) : nullptr;
}

const TPositionDataClass *PositionOf(const QString &acctId, const QString &symbol, const TMonitorSources &s)
{
    return s.Position && !acctId.isEmpty() ? s.Position(acctId, symbol) : nullptr;
}

QString UserName(const QString &userId, const TMonitorSources &s)
{
    const TUserProfile *profile = ProfileOf(userId, s);
    return profile ? profile->FullName : QString();
}

// The prices a position is valued at: bid, ask and the contract multiplier
// (1 when the item has none that is a number).
struct TPrices {
    double Bid = 0;
    double Ask = 0;
    double Multiplier = 1;
};

TPrices PricesOf(const QString &symbol, const TMonitorSources &s)
{
    // Without a price item the defaults stand: both prices 0 and a multiplier of 1.
    TPrices p;
    const TAttrObject *item = s.Item ? s.Item(symbol) : nullptr;
    if (!item)
        return p;
    p.Bid = item->getDoubleValue(1);
    p.Ask = item->getDoubleValue(2);
    // Parsed into a separate variable and taken over only on success, so a failed parse cannot
    // disturb the default multiplier.
    if (const QString *m = item->findValue(504)) {
        double value = 0;
        if (platform::TryParseDouble(QStringView(*m), value))
            p.Multiplier = value;
    }
    return p;
}

// Client-side valuation: longs at the bid, shorts at the ask.
double LongPL(const TPositionDataClass &p, double price, double multiplier)
{
    // With PosValue1 100, a price of 102, 3 long and a multiplier of 10 this gives (102 - 100) * 3
    // * 10 = 60.
    return (price - p.PosValue1) * double(p.LongQty) * multiplier;
}

double ShortPL(const TPositionDataClass &p, double price, double multiplier)
{
    // The difference is turned round, as a short gains when the price falls: PosValue2 100, price
    // 102, 3 short and multiplier 10 give -60.
    return (p.PosValue2 - price) * double(p.ShortQty) * multiplier;
}

QString AccountClient(int attr, const TAccount &a, const TMonitorSources &s, const TFormatter &f)
{
    switch (attr) {
    case 10: return a.AcctId;
    case 13: return a.UserId;
    case 5016: return a.DisplayAcctName;
    case 5012: return UserName(a.UserId, s);
    case 185: case 1503: case 446: case 607: case 604: case 606: return Money(A(a, attr));
    case 5023: return Money(A(a, 607) - A(a, 446));
    case 155: return Limit(f, A(a, 155));
    case 1502: return Charge(A(a, 1502));
    case 5024: return Charge(A(a, 3310) - A(a, 1502));
    // The test is on the sum of 606 and 604, so two amounts that cancel out, such as 50 and -50,
    // also show "N/A". The member level decides this differently, by a marker value in the ratio
    // itself.
    case 5017:
        if (std::fabs(A(a, 606) + A(a, 604)) <= kEpsilon)
            return Tr("N/A");
        return Ratio(A(a, 3320));
    case 5025: return Money(A(a, 895) - A(a, 894));
    case 5026: return Money(A(a, 1503) * A(a, 3321));
    case 5041: return a.GetDeviceStatus(QStringLiteral("Internet"));
    case 5042: return a.GetDeviceStatus(QStringLiteral("Mobile"));
    case 5043: return a.GetDeviceStatus(QStringLiteral("Analysis"));
    default: return QString();
    }
}

// Works in two steps: the first switch answers the columns that do not need a trading account,
// then the types outside IsTrading leave with an empty text. A column added to the second switch
// is therefore empty for a hedge account (type 2).
QString AccountMember(int attr, const TAccount &a, const TMonitorSources &s, const TFormatter &f)
{
    switch (attr) {
    case 13: return a.UserId;
    case 5012: return UserName(a.UserId, s);
    case 5019: return a.AcctType == 2 ? Money(A(a, 607)) : QString();
    // Types 2 and 3 add the 607 value of the other account of the same member, so either one
    // yields the same total when the profile names both: 200 and 50 give 250 from both sides. A
    // partner not found counts as 0. Types 5, 6 and 8 stand alone.
    case 5020: {
        const int type = a.AcctType;
        if (type == 5 || type == 6 || type == 8)
            return Money(A(a, 607));
        if (type != 2 && type != 3)
            return QString();
        const TAccount *partner = type == 3 ? MemberHedgeAccount(a, s) : MemberTradingAccount(a, s);
        return Money(A(a, 607) + (partner ? A(*partner, 607) : 0.0));
    }
    default: break;
    }
    if (!IsTrading(a.AcctType))
        return QString();
    switch (attr) {
    case 185: case 1503: case 700: return Money(A(a, attr));
    case 155: return Limit(f, A(a, 155));
    case 5018: return Money(A(a, 607));
    case 5026: return Money(A(a, 1503) * A(a, 3321));
    // The part of 1503 that column 5026 leaves over: 1503 at 1000 and 3321 at 0.3 give 300 there
    // and 700 here.
    case 5032: return Money(A(a, 1503) - A(a, 1503) * A(a, 3321));
    case 5017:
        // Must come before Ratio, which would print the marker as "99,999,900.00%".
        if (std::fabs(A(a, 3320) - kNoRiskRatio) <= kEpsilon)
            return Tr("N/A");
        return Ratio(A(a, 3320));
    case 5025: return Money(A(a, 895) - A(a, 894));
    default: return QString();
    }
}

// A net of 0 is neither side and gives an empty text.
QString LongShort(qint64 net)
{
    return net > 0 ? Tr("Long") : net < 0 ? Tr("Short") : QString();
}

QString MaxHold(const TAttrObject *item)
{
    const QString *text = item ? item->findValue(194) : nullptr;
    double value = 0;
    // Only whole numbers are shown; "12.5" or text that is no number gives an empty cell. NaN
    // fails the comparison with its own truncation, and infinity fails the limit. The limit of
    // 9e15 lies just under 2^53, up to which a double holds every integer exactly, and keeps the
    // cast to qint64 in range.
    if (!text || !platform::TryParseDouble(QStringView(*text), value) || value != std::trunc(value) ||
        std::fabs(value) > 9e15)
        return QString();
    return Qty(qint64(value));
}

QString PositionClient(int attr, const TPositionDataClass &p, const TMonitorSources &s, const TFormatter &)
{
    const TPrices px = PricesOf(p.Symbol, s);
    const qint64 L = p.LongQty;
    const qint64 S = p.ShortQty;
    switch (attr) {
    case 0: return p.Symbol;
    case 10: return p.Account;
    case 5016: {
        const TAccount *a = AccountOf(p.Account, s);
        return a ? a->DisplayAcctName : QString();
    }
    case 21: return ProductName(s.Item ? s.Item(p.Symbol) : nullptr, s.Language);
    case 5021: return Qty(p.PosInt1);
    case 5000: return Qty(L);
    case 5001: return Money(p.PosValue1);
    case 5027: return Qty(p.PosInt3);
    // The cast makes the whole sum 64-bit before anything is added. PosInt1 10, PosInt3 4 and 6
    // long give 8.
    case 5028: return Qty(qint64(p.PosInt1) + p.PosInt3 - L);
    case 5008: return Money(LongPL(p, px.Bid, px.Multiplier));
    case 5022: return Qty(p.PosInt2);
    case 5002: return Qty(S);
    case 5003: return Money(p.PosValue2);
    case 5029: return Qty(p.PosInt4);
    case 5030: return Qty(qint64(p.PosInt2) + p.PosInt4 - S);
    case 5009: return Money(ShortPL(p, px.Ask, px.Multiplier));
    case 11: return LongShort(L - S);
    case 5013: return Qty(L - S);
    case 5010: return Money(LongPL(p, px.Bid, px.Multiplier) + ShortPL(p, px.Ask, px.Multiplier));
    case 5031: return MaxHold(s.Item ? s.Item(p.Symbol) : nullptr);
    default: return QString();
    }
}

// A member trading account's own valuation: longs at the ask, shorts at
// the bid (the member stands opposite its clients).
double MemberTradingPL(const TPositionDataClass &p, const TPrices &px)
{
    return ShortPL(p, px.Bid, px.Multiplier) + LongPL(p, px.Ask, px.Multiplier);
}

double MemberHedgePL(const TPositionDataClass &p, const TPrices &px)
{
    // A hedge account is valued like a client's, on the opposite prices to MemberTradingPL. For 2
    // long with PosValue1 100, bid 101, ask 102 and multiplier 1, it gives 2 where the trading
    // valuation gives 4.
    return ShortPL(p, px.Ask, px.Multiplier) + LongPL(p, px.Bid, px.Multiplier);
}

QString PositionMember(int attr, const TPositionDataClass &p, const TMonitorSources &s, const TFormatter &)
{
    // The position knows only its account id, so member and type come from the account. When that
    // is unknown the type is 0, and the columns tied to a trading or hedge account stay empty.
    const TAccount *account = AccountOf(p.Account, s);
    const QString member = account ? account->UserId : QString();
    const int type = account ? account->AcctType : 0;
    // Narrower than IsTrading: positions of types 5 and 6 leave these columns empty.
    const bool trading = type == 3 || type == 8;
    const bool hedge = type == 2;
    const TPrices px = PricesOf(p.Symbol, s);
    const qint64 L = p.LongQty;
    const qint64 S = p.ShortQty;
    switch (attr) {
    case 13: return member;
    case 5012: return UserName(member, s);
    case 0: return p.Symbol;
    case 21: return ProductName(s.Item ? s.Item(p.Symbol) : nullptr, s.Language);
    case 5004: return trading ? Qty(L) : QString();
    case 5000: return trading ? Qty(S) : QString();
    case 5033: return trading ? Money(p.PosValue1) : QString();
    case 5008: return trading ? Money(LongPL(p, px.Ask, px.Multiplier)) : QString();
    case 5005: return trading ? Qty(S) : QString();
    case 5002: return trading ? Qty(L) : QString();
    case 5034: return trading ? Money(p.PosValue2) : QString();
    case 5009: return trading ? Money(ShortPL(p, px.Bid, px.Multiplier)) : QString();
    case 5014: return hedge ? Qty(L) : QString();
    case 5035: return hedge ? Money(p.PosValue1) : QString();
    case 5037: return hedge ? Money(LongPL(p, px.Bid, px.Multiplier)) : QString();
    case 5015: return hedge ? Qty(S) : QString();
    case 5036: return hedge ? Money(p.PosValue2) : QString();
    case 5038: return hedge ? Money(ShortPL(p, px.Ask, px.Multiplier)) : QString();
    // Except for type 8, the total is rebuilt from the positions of both member accounts rather
    // than from p, so an update of either one writes the same figure. The two share px because
    // they are in the same symbol. A missing profile or position adds nothing, which leaves "0.00"
    // at worst.
    case 5010: {
        if (type == 8)
            return Money(MemberTradingPL(p, px));
        double total = 0;
        if (const TUserProfile *profile = ProfileOf(member, s)) {
            if (const TPositionDataClass *t = PositionOf(profile->MemberTradingAccount, p.Symbol, s))
                total += MemberTradingPL(*t, px);
            if (const TPositionDataClass *h = PositionOf(profile->MemberHedgeAccount, p.Symbol, s))
                total += MemberHedgePL(*h, px);
        }
        return Money(total);
    }
    default: break;
    }
    // Reached only by columns not answered above, so the lookups over both accounts are made just
    // for the net columns and unknown ids.
    TMemberQty q;
    const qint64 net = GetmemberNetQty(member, p.Symbol, s, q);
    switch (attr) {
    // Each member long is set against the hedge short, and the next column does the reverse. With
    // TL 10, TS 3, HL 1 and HS 4 these show 6 and 2, and their difference is the net of 4 in
    // column 5013.
    case 5039: return Qty(q.TL - q.HS);
    case 5040: return Qty(q.TS - q.HL);
    case 5013: return Qty(net);
    case 11: return LongShort(net);
    default: return QString();
    }
}

} // namespace

TMonitorSources TMonitorSources::Installed()
{
    TMonitorSources s;
    // Each callback asks for the instance when it is called, so the sources can be made before the
    // lists exist and will follow a later instance.
    s.Profile = [](const QString &userId) -> const TUserProfile * {
        TUserProfileList *list = TUserProfileList::GetInstance();
        return list && list->GetIsExistUserProfile(userId) ? list->GetUserProfile(userId) : nullptr;
    };
    s.Account = [](const QString &acctId) -> const TAccount * {
        TAccountModel *model = TAccountModel::GetInstance();
        return model ? model->GetAccountInfo(acctId) : nullptr;
    };
    s.Position = [](const QString &acctId, const QString &symbol) -> const TPositionDataClass * {
        const TPortfolioList *list = TPortfolioList::GetInstance();
        const TPortfolioClass *portfolio = list ? list->getPortfolio(acctId) : nullptr;
        return portfolio ? portfolio->getPosData(symbol) : nullptr;
    };
    s.Item = [](const QString &symbol) -> const TAttrObject * {
        const TsubMgr *manager = TsubMgr::last();
        return manager ? manager->FindItem(symbol) : nullptr;
    };
    // Read once, unlike the callbacks: a later change of the language needs Language set again or
    // new sources. The config manager must exist by now, as its pointer is not tested.
    s.Language = TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
    return s;
}

// The field numbers do not follow the attribute ids, so this table is the only link between them.
// A computed column that needs another attribute must have it added here first, or it silently
// calculates with 0.
double A(const TAccount &a, int attr)
{
    switch (attr) {
    case 155: return a.Amount2;
    case 185: return a.Amount1;
    case 446: return a.Amount10;
    case 604: return a.Amount6;
    case 606: return a.Amount7;
    case 607: return a.Amount9;
    case 700: return a.Amount700;
    case 894: return a.Amount15;
    case 895: return a.Amount16;
    case 1502: return a.Amount18;
    case 1503: return a.Amount19;
    case 3310: return a.Amount17;
    case 3320: return a.Amount21;
    case 3321: return a.Amount22;
    default: return 0.0;
    }
}

bool IsTrading(int acctType)
{
    return acctType == 3 || acctType == 5 || acctType == 6 || acctType == 8;
}

QString Money(double value)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), value);
}

QString Qty(qint64 value)
{
    return platform::FormatFloat(QStringLiteral("#,##0"), double(value));
}

QString Limit(const TFormatter &formatter, double value)
{
    return formatter.RoundDownFormat(2, false, value);
}

const TAccount *MemberTradingAccount(const TAccount &account, const TMonitorSources &sources)
{
    const TUserProfile *profile = ProfileOf(account.UserId, sources);
    return profile ? AccountOf(profile->MemberTradingAccount, sources) : nullptr;
}

const TAccount *MemberHedgeAccount(const TAccount &account, const TMonitorSources &sources)
{
    const TUserProfile *profile = ProfileOf(account.UserId, sources);
    return profile ? AccountOf(profile->MemberHedgeAccount, sources) : nullptr;
}

QString ProductName(const TAttrObject *item, int language)
{
    if (!item)
        return QString();
    QString name;
    // The Chinese names are decoded from bytes, 936 being the simplified and 950 the traditional
    // code page, so FromUnicode has to run before DeCodeChinese. Any other language value takes
    // attribute 21.
    switch (language) {
    case 3: name = DeCodeChinese(platform::FromUnicode(item->getValue(505)), 936).trimmed(); break;
    case 2: name = DeCodeChinese(platform::FromUnicode(item->getValue(36)), 950).trimmed(); break;
    default: name = item->getValue(21).trimmed(); break;
    }
    // Tested after trimming, so a name made only of blanks also falls back to attribute 21.
    return name.isEmpty() ? item->getValue(21) : name;
}

QString AttrAccountMap(int attr, int level, const TAccount &account, const TMonitorSources &sources,
                       const TFormatter &formatter)
{
    return level == mlMember ? AccountMember(attr, account, sources, formatter)
                             : AccountClient(attr, account, sources, formatter);
}

QString AttrPositionMap(int attr, int level, const TPositionDataClass &position, const TMonitorSources &sources,
                        const TFormatter &formatter)
{
    return level == mlMember ? PositionMember(attr, position, sources, formatter)
                             : PositionClient(attr, position, sources, formatter);
}

// At the member level several accounts share one row. Without this filter a hedge account's update
// would write the empty text AccountMember gives it for, say, column 185 over the trading
// account's figure.
bool WritesAccountColumn(int level, int acctType, int attr)
{
    if (level != mlMember)
        return true;
    if (acctType == 2)
        return attr == 13 || attr == 5012 || attr == 5019 || attr == 5020;
    if (acctType == 3)
        return attr != 5019;
    return true;
}

// The same filter for positions. Columns in both lists, such as 5010, 5013 and 5039, come out
// alike from either account; the others belong to one side. A new member column must be entered in
// the list of each type that fills it, or those types never write it.
bool WritesPositionColumn(int level, int acctType, int attr)
{
    if (level != mlMember)
        return true;
    switch (acctType) {
    case 2:
        switch (attr) {
        case 0: case 11: case 13: case 21: case 5010: case 5012: case 5013: case 5014: case 5015:
        case 5035: case 5036: case 5037: case 5038: case 5039: case 5040:
            return true;
        default:
            return false;
        }
    case 3:
        switch (attr) {
        case 0: case 11: case 13: case 21: case 5000: case 5002: case 5004: case 5005: case 5008: case 5009:
        case 5010: case 5012: case 5013: case 5033: case 5034: case 5039: case 5040:
            return true;
        default:
            return false;
        }
    default:
        return true;
    }
}

// A column the account may not write is left out rather than returned empty, so the caller can
// tell "leave as it is" from "now blank".
TCells DisplayAccountInfo(const QList<int> &columns, int level, const TAccount &account,
                          const TMonitorSources &sources, const TFormatter &formatter)
{
    TCells cells;
    for (int attr : columns)
        if (WritesAccountColumn(level, account.AcctType, attr))
            cells.append({attr, AttrAccountMap(attr, level, account, sources, formatter)});
    return cells;
}

TCells DisplayPositionData(const QList<int> &columns, int level, const TPositionDataClass &position,
                           const TMonitorSources &sources, const TFormatter &formatter)
{
    TCells cells;
    // The account is needed for its type, and its absence ends the call at the client level too,
    // before any column is looked at.
    const TAccount *account = AccountOf(position.Account, sources);
    if (!account)
        return cells;
    for (int attr : columns)
        if (WritesPositionColumn(level, account->AcctType, attr))
            cells.append({attr, AttrPositionMap(attr, level, position, sources, formatter)});
    return cells;
}

qint64 GetmemberNetQty(const QString &memberId, const QString &symbol, const TMonitorSources &sources,
                       TMemberQty &parts)
{
    // Cleared before the first return, so quantities from an earlier call never survive when the
    // profile is missing.
    parts = {};
    const TUserProfile *profile = ProfileOf(memberId, sources);
    if (!profile)
        return 0;
    if (const TPositionDataClass *t = PositionOf(profile->MemberTradingAccount, symbol, sources)) {
        parts.TL = t->LongQty;
        parts.TS = t->ShortQty;
    }
    if (const TPositionDataClass *h = PositionOf(profile->MemberHedgeAccount, symbol, sources)) {
        parts.HL = h->LongQty;
        parts.HS = h->ShortQty;
    }
    return (parts.TL + parts.HL) - (parts.TS + parts.HS);
}

} // namespace MonitorCells
