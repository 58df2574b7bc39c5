#pragma once
// The cell texts of the member and client monitors, apart from any grid:
// what a column of a fund monitor shows for an account (AttrAccountMap),
// what a column of a position monitor shows for a position
// (AttrPositionMap), which columns an update of a row writes
// (DisplayAccountInfo, DisplayPositionData) and a member's net quantity of
// a symbol over its trading and hedge accounts (GetmemberNetQty).
//
// Column ids below 5000 show a stored value; 5000 to 5043 are computed
// here. Money is "#,##0.00" (every figure of a column then lines up at its
// point), quantities "#,##0", trading limits cut (not rounded) at two
// decimals. A cell without a rule is empty. Main thread only.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>

class TAccount;
class TAttrObject;
class TFormatter;
class TPositionDataClass;
class TUserProfile;

namespace MonitorCells {

enum TMonitorLevel : int { mlClient = 0, mlMember = 1 };

// Where a cell finds what its row does not carry. Each may answer nullptr.
struct TMonitorSources {
    std::function<const TUserProfile *(const QString &userId)> Profile;
    std::function<const TAccount *(const QString &acctId)> Account;
    std::function<const TPositionDataClass *(const QString &acctId, const QString &symbol)> Position;
    std::function<const TAttrObject *(const QString &symbol)> Item;
    // "Preference" "Language": 3 simplified, 2 traditional Chinese names.
    int Language = 1;

    // The loaded user profiles, the installed account model and portfolio
    // list, the price items the subscription manager holds, the user's
    // language.
    static TMonitorSources Installed();
};

// The account's stored value of an attribute (0 for one it does not keep).
double A(const TAccount &account, int attr);
// Member trading, agent, register member and senior hedge accounts.
bool IsTrading(int acctType);

QString Money(double value);
QString Qty(qint64 value);
QString Limit(const TFormatter &formatter, double value);

// The member's trading and hedge accounts of the account's user; nullptr
// when the profile or the account is missing.
const TAccount *MemberTradingAccount(const TAccount &account, const TMonitorSources &sources);
const TAccount *MemberHedgeAccount(const TAccount &account, const TMonitorSources &sources);

// The product name of the price item by language (trimmed); attribute 21
// when that is empty.
QString ProductName(const TAttrObject *item, int language);

QString AttrAccountMap(int attr, int level, const TAccount &account, const TMonitorSources &sources,
                       const TFormatter &formatter);
QString AttrPositionMap(int attr, int level, const TPositionDataClass &position, const TMonitorSources &sources,
                        const TFormatter &formatter);

// Whether an update of an account (position of an account) of that type
// writes the column: at the member level hedge and member trading accounts
// write only their own columns.
bool WritesAccountColumn(int level, int acctType, int attr);
bool WritesPositionColumn(int level, int acctType, int attr);

using TCells = QList<std::pair<int, QString>>;
// The (column, text) pairs an update writes, in column order.
TCells DisplayAccountInfo(const QList<int> &columns, int level, const TAccount &account,
                          const TMonitorSources &sources, const TFormatter &formatter);
// Nothing when the position's account is unknown.
TCells DisplayPositionData(const QList<int> &columns, int level, const TPositionDataClass &position,
                           const TMonitorSources &sources, const TFormatter &formatter);

// N = (TL + HL) - (TS + HS) of the symbol, with the long and short
// quantities of the member's trading (T) and hedge (H) accounts (0 when
// missing); 0 and all zero without the member's profile.
struct TMemberQty {
    qint64 TL = 0, TS = 0, HL = 0, HS = 0;
};
qint64 GetmemberNetQty(const QString &memberId, const QString &symbol, const TMonitorSources &sources,
                       TMemberQty &parts);

} // namespace MonitorCells
