/*
 * Turns comma lists of row keys into the columns of an account information panel and formats the
 * value of a row for one account. Default, stock and futures accounts have separate slots, each
 * with a full list of permitted rows and a shown list of the ones on display. SetColumn must fill
 * a slot first, because restoring a saved list keeps only rows found in the full list. CurrentList
 * then picks the slot for an account and returns a private copy with the period row expanded. The
 * attribute number ties it together: columns carry it, and AccountInfoValueText switches on it.
 */
#include "Source/Views/Account/TAccountInfoRows.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Prices/TFormatter.h"
#include "platform/NumberFormat.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Must stay equal to the context given in the QT_TRANSLATE_NOOP entries below, or the lookups miss
// and the untranslated source text appears.
const char *const kContext = "TAccountInfoRows";

QString Tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// The amount the account model stores for an attribute (the same tags its
// UpdateField keeps); 0 for an attribute without one.
double Value(const TAccount &a, int attr)
{
    // Rows that are computed from several amounts have no case here, so asking for them yields 0;
    // AccountInfoValueText does their arithmetic.
    switch (attr) {
    case 185: return a.Amount1;
    case 155: return a.Amount2;
    case 186: return a.Amount3;
    case 156: return a.Amount4;
    case 604: return a.Amount6;
    case 606: return a.Amount7;
    case 605: return a.Amount8;
    case 607: return a.Amount9;
    case 446: return a.Amount10;
    case 894: return a.Amount15;
    case 895: return a.Amount16;
    case 3310: return a.Amount17;
    case 1502: return a.Amount18;
    case 1503: return a.Amount19;
    case 3320: return a.Amount21;
    case 3321: return a.Amount22;
    case 3322: return a.Amount23;
    case 700: return a.Amount700;
    default: return 0.0;
    }
}

// "%n": thousands separators and two decimals from the platform's settings.
QString Number(double value)
{
    return platform::FormatNumber(value, 2);
}

// Charges are shown as what they take away.
QString Charge(double value)
{
    const QString text = Number(value);
    // A charge of 12.5 gets a leading minus, while zero or a tiny rounding residue up to 1e-7 does
    // not. A negative value also passes through as formatted, without a second sign.
    return value > 1e-7 ? QStringLiteral("-") + text : text;
}

// Both parts are translated separately and then joined, which without a translation gives "Online
// Status(Mobile)".
QString OnlineCaption(const char *device)
{
    return Tr("Online Status") + QStringLiteral("(") + Tr(device) + QStringLiteral(")");
}

} // namespace

// The table is built on the first call and lives until the program ends, so the row pointers
// handed out by the finders stay valid. Captions are stored untranslated, since QT_TRANSLATE_NOOP
// only marks them for extraction; CaptionOfDef translates them at the time of use. Attribute
// numbers must stay unique, because FindByAttr stops at the first match.
const std::vector<TAccountInfoRowDef> &TAccountInfoRows::Vocabulary()
{
    static const std::vector<TAccountInfoRowDef> rows = {
        {"TOLV_NAME", 21, QT_TRANSLATE_NOOP("TAccountInfoRows", "Name"), nullptr, taLeft},
        {"TOLV_USER_ID", 13, QT_TRANSLATE_NOOP("TAccountInfoRows", "UserID"), nullptr, taLeft},
        {"TOLV_TRADE_LIMIT", 155, QT_TRANSLATE_NOOP("TAccountInfoRows", "TradeLimit"),
         QT_TRANSLATE_NOOP("TAccountInfoRows", "Trading limit"), taRight},
        {"TOLV_CREDITLIMIT", 6016, QT_TRANSLATE_NOOP("TAccountInfoRows", "Credit Limit"), nullptr, taRight},
        {"TOLV_PL", 607, QT_TRANSLATE_NOOP("TAccountInfoRows", "P&L"), QT_TRANSLATE_NOOP("TAccountInfoRows", "Total PL"),
         taRight},
        {"TOLV_BOD_TRADE_LIMIT", 185, QT_TRANSLATE_NOOP("TAccountInfoRows", "BODTradeLimit"),
         QT_TRANSLATE_NOOP("TAccountInfoRows", "BOD TL"), taRight},
        {"TOLV_BOD_CASH_BALANCE", 186, QT_TRANSLATE_NOOP("TAccountInfoRows", "BODCashBal"), nullptr, taRight},
        {"TOLV_Net_Equity", 1503, QT_TRANSLATE_NOOP("TAccountInfoRows", "Net Equity"),
         QT_TRANSLATE_NOOP("TAccountInfoRows", "Net equity"), taRight},
        {"TOLV_REQUIREDMARGIN", 604, QT_TRANSLATE_NOOP("TAccountInfoRows", "I.Margin"),
         QT_TRANSLATE_NOOP("TAccountInfoRows", "Frozen margin"), taRight},
        {"TOLV_MNTMARGIN", 606, QT_TRANSLATE_NOOP("TAccountInfoRows", "M.Margin"),
         QT_TRANSLATE_NOOP("TAccountInfoRows", "Maintenance margin"), taRight},
        {"TOLV_MARGINCALL", 996, QT_TRANSLATE_NOOP("TAccountInfoRows", "Sur+/M.Call"), nullptr, taRight},
        {"TOLV_FORTH_C_LIMIT", 196, QT_TRANSLATE_NOOP("TAccountInfoRows", "FCLimit"), nullptr, taRight},
        {"TOLV_BOD_LOT_LIMIT", 195, QT_TRANSLATE_NOOP("TAccountInfoRows", "I.LotLimit"), nullptr, taRight},
        {"TOLV_LOT_LIMIT", 194, QT_TRANSLATE_NOOP("TAccountInfoRows", "U.LotLimit"), nullptr, taRight},
        {"TOLV_NETAV", 1, QT_TRANSLATE_NOOP("TAccountInfoRows", "NAV"), nullptr, taRight},
        {"TOLV_BOD_DAILY_TLIMIT", 432, QT_TRANSLATE_NOOP("TAccountInfoRows", "InitTransLimit"), nullptr, taRight},
        {"TOLV_DAILY_TLIMIT", 431, QT_TRANSLATE_NOOP("TAccountInfoRows", "AvailTransLimit"), nullptr, taRight},
        {"TOLV_CASH_BALANCE", 156, QT_TRANSLATE_NOOP("TAccountInfoRows", "CashBal"), nullptr, taRight},
        {"TOLV_DEPOSIT_WITHDRAWAL", 483, QT_TRANSLATE_NOOP("TAccountInfoRows", "Voucher"),
         QT_TRANSLATE_NOOP("TAccountInfoRows", "Cash in/out"), taRight},
        {"TOLV_TotalInHKD", 2, QT_TRANSLATE_NOOP("TAccountInfoRows", "All"), nullptr, taRight},
        {"TOLV_BOD_WEBTRADELIMIT", 467, QT_TRANSLATE_NOOP("TAccountInfoRows", "Initial Trading Limit (Internet)"), nullptr,
         taRight},
        {"TOLV_WEBTRADELIMIT", 468, QT_TRANSLATE_NOOP("TAccountInfoRows", "Trading Limit (Internet)"), nullptr, taRight},
        {"TOLV_CUTLOSS", 445, QT_TRANSLATE_NOOP("TAccountInfoRows", "CutLossValue"), nullptr, taRight},
        {"TOLV_MARGIN_LEVEL", 31, QT_TRANSLATE_NOOP("TAccountInfoRows", "Margin Level"), nullptr, taRight},
        {"TOLV_TOTAL_CHARGES", 3310, QT_TRANSLATE_NOOP("TAccountInfoRows", "Total Charges"), nullptr, taRight},
        {"TOLV_STATUS", 20, QT_TRANSLATE_NOOP("TAccountInfoRows", "Period"), nullptr, taLeft},
        {"TOLV_AGGREGATED", 1000, QT_TRANSLATE_NOOP("TAccountInfoRows", "Aggregated"), nullptr, taLeft},
        // The three online-status captions are put together from parts.
        {"TOLV_ONLINESTATUS", 5014, nullptr, nullptr, taLeft},
        {"TOLV_BODUPDATETIME", 1005, QT_TRANSLATE_NOOP("TAccountInfoRows", "Data Sync Time"), nullptr, taLeft},
        {"TOLV_MARGINCLASS", 6014, QT_TRANSLATE_NOOP("TAccountInfoRows", "Margin Class"), nullptr, taLeft},
        {"TOLV_DAYTRADEMARGIN", 6015, QT_TRANSLATE_NOOP("TAccountInfoRows", "Day Trade Margin"), nullptr, taLeft},
        {"TOLV_InTerestAccurl", 1120, QT_TRANSLATE_NOOP("TAccountInfoRows", "Interest"), nullptr, taRight},
        {"TOLV_CHARGES", 1502, QT_TRANSLATE_NOOP("TAccountInfoRows", "Charges"), nullptr, taRight},
        {"TOLV_FROZENCHARGES", 6017, QT_TRANSLATE_NOOP("TAccountInfoRows", "Frozen charges"), nullptr, taRight},
        {"TOLV_RISKRATIO", 6018, QT_TRANSLATE_NOOP("TAccountInfoRows", "Risk ratio"), nullptr, taRight},
        {"TOLV_FLOATINGPL", 446, QT_TRANSLATE_NOOP("TAccountInfoRows", "Floating PL"), nullptr, taRight},
        {"TOLV_REALIZEPL", 6019, QT_TRANSLATE_NOOP("TAccountInfoRows", "Realize PL"), nullptr, taRight},
        {"TOLV_MAXRISKVALUE", 6020, QT_TRANSLATE_NOOP("TAccountInfoRows", "Max Risk Value"), nullptr, taRight},
        {"TOLV_MOBILEONLINESTATUS", 6021, nullptr, nullptr, taLeft},
        {"TOLV_ANALYSISONLINESTATUS", 6022, nullptr, nullptr, taLeft},
        {"TOLV_WITHDRAWABLEAMOUNT", 700, QT_TRANSLATE_NOOP("TAccountInfoRows", "Withdrawable Amount"), nullptr, taRight},
    };
    return rows;
}

namespace {

// The device names of the online-status rows, for the translator.
[[maybe_unused]] const char *const kDeviceTexts[] = {
    QT_TRANSLATE_NOOP("TAccountInfoRows", "Online Status"), QT_TRANSLATE_NOOP("TAccountInfoRows", "Internet"),
    QT_TRANSLATE_NOOP("TAccountInfoRows", "Mobile"), QT_TRANSLATE_NOOP("TAccountInfoRows", "Analysis")};

// The online-status rows have a null caption in the table and must be caught by the switch before
// the translation below; a new row without a caption needs its own case here.
QString CaptionOfDef(const TAccountInfoRowDef &def, bool qtx)
{
    switch (def.Attr) {
    case 5014: return OnlineCaption("Internet");
    case 6021: return OnlineCaption("Mobile");
    case 6022: return OnlineCaption("Analysis");
    default: break;
    }
    // The second caption is used only where a row has one: 607 reads "P&L" normally and "Total PL"
    // with qtx, while 21 reads "Name" both ways.
    return Tr(qtx && def.QtxCaption ? def.QtxCaption : def.Caption);
}

// The comparison is case-sensitive, so a configured key must match the table exactly, as in
// "TOLV_Net_Equity". An unknown key gives null.
const TAccountInfoRowDef *FindByKey(const QString &key)
{
    for (const TAccountInfoRowDef &def : TAccountInfoRows::Vocabulary())
        if (key == QLatin1String(def.Key))
            return &def;
    return nullptr;
}

const TAccountInfoRowDef *FindByAttr(int attr)
{
    for (const TAccountInfoRowDef &def : TAccountInfoRows::Vocabulary())
        if (def.Attr == attr)
            return &def;
    return nullptr;
}

// The column list is searched by the attribute written as decimal text; a negative index means it
// is absent.
bool Holds(const TcolList &list, int attr)
{
    return list.indexOf(QString::number(attr)) >= 0;
}

} // namespace

// An unknown attribute gives an empty string, which RestoreShownList takes as the sign to keep the
// caption it has read.
QString TAccountInfoRows::GetResViaAttr(int attr, bool qtx)
{
    const TAccountInfoRowDef *def = FindByAttr(attr);
    return def ? CaptionOfDef(*def, qtx) : QString();
}

// Has to be the same text as the caption of the TOLV_STATUS row, because the chooser offers this
// word and FindByCaption must find the row again from it.
QString TAccountInfoRows::PeriodCaption()
{
    return Tr("Period");
}

// Both variants name the same rows; they differ only in the place of TOLV_USER_ID, which comes
// second normally and next to last in iMode.
QString TAccountInfoRows::BuiltInDefaultKeys(bool iMode)
{
    if (iMode)
        return QStringLiteral(
            "TOLV_NAME,TOLV_TRADE_LIMIT,TOLV_PL,TOLV_BOD_TRADE_LIMIT,TOLV_DEPOSIT_WITHDRAWAL,TOLV_CASH_BALANCE,"
            "TOLV_BOD_CASH_BALANCE,TOLV_REQUIREDMARGIN,TOLV_MNTMARGIN,TOLV_MARGINCALL,TOLV_FORTH_C_LIMIT,"
            "TOLV_BOD_LOT_LIMIT,TOLV_LOT_LIMIT,TOLV_NETAV,TOLV_BOD_DAILY_TLIMIT,TOLV_DAILY_TLIMIT,TOLV_TotalInHKD,"
            "TOLV_USER_ID,TOLV_STATUS");
    return QStringLiteral(
        "TOLV_NAME,TOLV_USER_ID,TOLV_TRADE_LIMIT,TOLV_PL,TOLV_BOD_TRADE_LIMIT,TOLV_DEPOSIT_WITHDRAWAL,TOLV_CASH_BALANCE,"
        "TOLV_BOD_CASH_BALANCE,TOLV_REQUIREDMARGIN,TOLV_MNTMARGIN,TOLV_MARGINCALL,TOLV_FORTH_C_LIMIT,"
        "TOLV_BOD_LOT_LIMIT,TOLV_LOT_LIMIT,TOLV_NETAV,TOLV_BOD_DAILY_TLIMIT,TOLV_DAILY_TLIMIT,TOLV_TotalInHKD,"
        "TOLV_STATUS");
}

// Replaces the single period column with one column per exchange, starting at the same position.
// With the period row at index 3 and exchanges A and B, "Period(A)" lands at 3 and "Period(B)" at
// 4. An empty exchange list just removes the row, and a list without the row is left alone.
void TAccountInfoRows::SetPeriodColumns(TcolList &list, const QStringList &exchanges)
{
    const int at = list.indexOf(QString::number(kPeriodAttr));
    if (at < 0)
        return;
    list.Delete(at);
    int position = at;
    // The attribute encodes the exchange's position in the list, so whoever reads the columns must
    // use the same exchange order. Exchanges beyond the reserved attribute range get no column.
    for (int i = 0; i < exchanges.size() && kFirstPeriodAttr + i <= kLastPeriodAttr; ++i) {
        auto column = std::make_shared<Tcolinfo>();
        column->attr = kFirstPeriodAttr + i;
        column->showLabel = PeriodCaption() + QStringLiteral("(") + exchanges[i] + QStringLiteral(")");
        column->alignment = taLeft;
        list.Insert(position++, column);
    }
}

// Only the exact texts "S" and "F" select a product type; a null account or other text counts as
// default.
int TAccountInfoRows::ProdTypeOf(const TAccount *account)
{
    if (!account)
        return ptDefault;
    if (account->Text5 == QLatin1String("S"))
        return ptStock;
    if (account->Text5 == QLatin1String("F"))
        return ptFutures;
    return ptDefault;
}

QString TAccountInfoRows::MyDefaultColumnList() const
{
    return m_keys[0].isEmpty() ? BuiltInDefaultKeys(m_iMode) : m_keys[0];
}

// Resets a slot: the full and shown lists are both rebuilt from the keys, so an earlier user
// choice for this type is lost and has to be restored afterwards.
void TAccountInfoRows::SetColumn(int type, const QString &keys)
{
    // Blank keys fall back to those in the first slot, or to the built-in ones if that is empty.
    // The resolved text is stored as this type's own, so a later change of the first slot does not
    // reach it.
    const QString text = keys.trimmed().isEmpty() ? MyDefaultColumnList() : keys;
    const int i = Index(type);
    m_keys[i] = text;
    m_full[i].clear();
    m_shown[i].clear();
    SetAcctInfoColList(type, text, false);
}

void TAccountInfoRows::setDefaultColumn(const QString &keys)
{
    SetColumn(ptDefault, keys);
}

void TAccountInfoRows::setStockColumn(const QString &keys)
{
    SetColumn(ptStock, keys);
}

void TAccountInfoRows::setFuturesColumn(const QString &keys)
{
    SetColumn(ptFutures, keys);
}

// Unknown keys are skipped. With customised false the parsed list becomes the new full list; with
// true the full list stays and limits what may be shown.
void TAccountInfoRows::SetAcctInfoColList(int type, const QString &keys, bool customised)
{
    TcolList temporary;
    for (const QString &key : keys.split(u',')) {
        if (const TAccountInfoRowDef *def = FindByKey(key.trimmed()))
            temporary.AddColumn(def->Attr, CaptionOfDef(*def, m_qtx), def->Align, 0, -1);
    }
    const int i = Index(type);
    if (!customised)
        m_full[i] = temporary;
    // The shown rows follow the order of the keys, not that of the full list. When the full list
    // was just replaced, the filter lets everything through.
    TcolList shown;
    for (int r = 0; r < temporary.getCount(); ++r) {
        TcolinfoPtr column = temporary.getColInfoPtr(r);
        if (Holds(m_full[i], column->attr))
            shown.setColInfo(shown.getCount(), column);
    }
    m_shown[i] = shown;
}

bool TAccountInfoRows::NeedUserAccounts() const
{
    // Looks at the full lists rather than the shown ones, so hiding the row in the chooser does
    // not change the answer.
    for (const TcolList &list : m_full) {
        const int at = list.indexOf(QString::number(kOnlineStatusAttr));
        if (at > 0)
            return true;
    }
    return false;
}

// A stock or futures account uses its own slot only while that slot shows at least one row;
// otherwise it falls back to the default one. Callers should therefore index by this result and
// not by ProdTypeOf.
int TAccountInfoRows::TypeFor(const TAccount *account) const
{
    if (!account)
        return ptDefault;
    const int type = ProdTypeOf(account);
    if (type == ptStock && m_shown[1].getCount() > 0)
        return ptStock;
    if (type == ptFutures && m_shown[2].getCount() > 0)
        return ptFutures;
    return ptDefault;
}

// typeOut, when given, receives the slot really used, which can be the default one even for a
// stock or futures account.
TcolList TAccountInfoRows::CurrentList(const TAccount *account, const QStringList &exchanges, int *typeOut) const
{
    const int type = TypeFor(account);
    if (typeOut)
        *typeOut = type;
    // A copy of its own: the expansion below must not touch the shown list.
    TcolList list;
    const TcolList &source = m_shown[Index(type)];
    for (int r = 0; r < source.getCount(); ++r) {
        auto column = std::make_shared<Tcolinfo>();
        column->Assign(*source.getColInfo(r));
        list.setColInfo(list.getCount(), column);
    }
    // Without an account, or with one that has no display name, the name row would be blank, so it
    // is taken out of the copy.
    const bool named = account && !account->DisplayAcctName.isEmpty();
    if (!named) {
        const int at = list.indexOf(QString::number(kNameAttr));
        if (at >= 0)
            list.Delete(at);
    }
    SetPeriodColumns(list, exchanges);
    return list;
}

// Splits the full list into rows not shown and rows shown, as captions. ApplyChooserResult takes
// the chosen captions back.
void TAccountInfoRows::ChooserLists(int type, QStringList &available, QStringList &chosen) const
{
    available.clear();
    chosen.clear();
    const int i = Index(type);
    const TcolList &shown = m_shown[i];
    const TcolList &full = m_full[i];
    for (int r = 0; r < full.getCount(); ++r) {
        const Tcolinfo *column = full.getColInfo(r);
        if (!Holds(shown, column->attr))
            available << column->showLabel;
    }
    // Several period rows collapse into one plain "Period" at the place of the first. A caption
    // such as "Period(A)" matches no table row and would be dropped when the choice is applied.
    bool periodGiven = false;
    for (int r = 0; r < shown.getCount(); ++r) {
        const Tcolinfo *column = shown.getColInfo(r);
        if (IsPeriodRow(column->attr) || column->attr == kPeriodAttr) {
            if (!periodGiven)
                chosen << PeriodCaption();
            periodGiven = true;
            continue;
        }
        chosen << column->showLabel;
    }
}

// Tries both caption variants, so text from either mode is recognised. It compares translated
// text, which means the language must not change between filling the chooser and applying its
// result, and captions must stay distinct in a translation because the first match wins.
const TAccountInfoRowDef *TAccountInfoRows::FindByCaption(const QString &caption) const
{
    for (const TAccountInfoRowDef &def : Vocabulary()) {
        if (caption == CaptionOfDef(def, false) || caption == CaptionOfDef(def, true))
            return &def;
    }
    return nullptr;
}

void TAccountInfoRows::ApplyChooserResult(int type, const QStringList &chosen)
{
    const int i = Index(type);
    m_shown[i].clear();
    // Choosing nothing brings back the full list instead of leaving the panel without rows.
    if (chosen.isEmpty()) {
        m_shown[i] = m_full[i];
        return;
    }
    for (const QString &caption : chosen) {
        const TAccountInfoRowDef *def = FindByCaption(caption.trimmed());
        // Captions that match no row are ignored, and a repeated one keeps only its first place.
        if (!def || m_shown[i].indexOf(QString::number(def->Attr)) >= 0)
            continue;
        m_shown[i].AddColumn(def->Attr, CaptionOfDef(*def, m_qtx), def->Align, 0, -1);
    }
}

QString TAccountInfoRows::ShownListString(int type) const
{
    return m_shown[Index(type)].WriteObjectsToString();
}

// Reads what ShownListString wrote, keeping the saved order. Rows no longer in the full list and
// duplicates are dropped, so the slot must have been filled by SetColumn before; against an empty
// full list nothing would survive.
void TAccountInfoRows::RestoreShownList(int type, const QString &columnString)
{
    TcolList read;
    read.ReadObjectsFromString(columnString);
    const int i = Index(type);
    TcolList shown;
    for (int r = 0; r < read.getCount(); ++r) {
        TcolinfoPtr column = read.getColInfoPtr(r);
        if (!Holds(m_full[i], column->attr) || shown.indexOf(QString::number(column->attr)) >= 0)
            continue;
        // The saved caption may come from another language or mode, so it is replaced by the
        // current one where the table knows the attribute.
        if (const QString caption = GetResViaAttr(column->attr, m_qtx); !caption.isEmpty())
            column->showLabel = caption;
        shown.setColInfo(shown.getCount(), column);
    }
    m_shown[i] = shown;
}

// Some rows print a stored amount, others are computed from several amounts, and some have a fixed
// text. Attributes without a case, such as 996 or 194, give an empty string.
QString AccountInfoValueText(int attr, const TAccount &a, const TAccountInfoValueContext &context,
                             const TFormatter &formatter)
{
    switch (attr) {
    case 21:
        return a.DisplayAcctName;
    case 13: {
        const QString user = context.IMode ? a.SecondUserId() : a.UserId;
        // The name is added only in Qtx mode and when a lookup function was supplied, giving for
        // example "7001(Desk)"; an empty name leaves the bare id.
        if (!context.Qtx || !context.UserName)
            return user;
        const QString name = context.UserName(user);
        return name.isEmpty() ? user : user + QStringLiteral("(") + name + QStringLiteral(")");
    }
    case 155:
        // Cuts to two decimals toward zero instead of rounding, so that a positive limit is never
        // shown higher than it is: 1234.567 becomes 123456.7, then 123456, then 1234.56.
        return formatter.RoundDownFormat(2, false, std::trunc(Value(a, 155) * 100.0) / 100.0);
    // An attribute added to this group also needs a case in Value, or it will print as zero.
    case 607: case 185: case 186: case 1503: case 604: case 606: case 156: case 446: case 700:
        return Number(Value(a, attr));
    case 1:
        return Number(Value(a, 607) + Value(a, 186));
    // The net of two amounts: 500 in 895 and 200 in 894 show 300, and the result turns negative
    // when 894 is larger.
    case 483:
        return Number(Value(a, 895) - Value(a, 894));
    case 3310: case 1502:
        return Charge(Value(a, attr));
    // The part of the total charges not covered by 1502: 30 in 3310 and 12 in 1502 leave 18, shown
    // with a leading minus.
    case 6017:
        return Charge(Value(a, 3310) - Value(a, 1502));
    case 6018:
        // The ratio is shown only when the two margins do not add up to practically zero. It is
        // stored as a fraction, so 0.25 prints as 25 percent.
        if (std::fabs(Value(a, 606) + Value(a, 604)) >= 1e-6)
            return Number(Value(a, 3320) * 100.0) + QStringLiteral("%");
        return QStringLiteral("N/A");
    case 6019:
        return Number(Value(a, 607) - Value(a, 446));
    case 6020:
        return Number(Value(a, 1503) * Value(a, 3321));
    // Equity as a percentage of the initial margin. With 604 at 2000, 607 at 500 and 186 at 4500,
    // equity is 5000 and the level 250 percent; with NetEquityMargin set, 1503 is the equity
    // instead. A zero margin skips the division and shows a level of zero.
    case 31: {
        double ratio = 0;
        if (const double im = Value(a, 604); im != 0) {
            const double equity = context.NetEquityMargin ? Value(a, 1503) : Value(a, 607) + Value(a, 186);
            ratio = equity / im * 100.0;
        }
        return Number(ratio) + QStringLiteral("%");
    }
    // The device names passed here are the untranslated words, unlike those in the captions.
    case 5014: return a.GetDeviceStatus(QStringLiteral("Internet"));
    case 6021: return a.GetDeviceStatus(QStringLiteral("Mobile"));
    case 6022: return a.GetDeviceStatus(QStringLiteral("Analysis"));
    case 6014: case 6015: case 1000: case 1005: case 431: case 432: case 445:
        return QStringLiteral("N/A");
    default:
        return QString();
    }
}

// Gives the stored amount only. For computed rows such as 1 or 6019 it returns 0 although
// AccountInfoValueText prints a figure.
double AccountInfoAmount(int attr, const TAccount &account)
{
    return Value(account, attr);
}

// Mode 0 tests against the initial margin and mode 1 against the maintenance margin; any other
// mode has a base of zero and only asks whether cash is negative. With cash 300, an initial margin
// of 1000 and weight 1.5, the sum is 300 + 1000 - 1500 = -200, so the account is short. At cash
// 500 it is exactly zero, which does not count as short.
bool AccountInfoMarginShort(double cash, double initialMargin, double maintenanceMargin, int mode, double weight)
{
    const double base = mode == 0 ? initialMargin : mode == 1 ? maintenanceMargin : 0.0;
    return cash + base - weight * base < 0;
}
