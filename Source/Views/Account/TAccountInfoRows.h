#pragma once
// The rows of the account information view: the fixed vocabulary of row
// keys (attribute, caption, alignment), the row lists per account type
// (default, stock, futures) that the settings name and the user trims and
// orders, the per-exchange "Period" rows, the text of every row's value
// from an account record and the margin-sufficiency test that colours the
// view. Kept apart from the view so that the margin-simulation result view
// and the tests share them. Main thread only.
#include "tickpanes/TcolList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class TAccount;
class TFormatter;

struct TAccountInfoRowDef {
    const char *Key;
    int Attr;
    const char *Caption;
    // The caption of the "QTX" edition; nullptr when it keeps the plain one.
    const char *QtxCaption;
    TMyAlign Align;
};

class TAccountInfoRows
{
public:
    enum : int { ptDefault = 0, ptStock = 1, ptFutures = 2 };
    enum : int {
        kNameAttr = 21,
        kPeriodAttr = 20,
        kOnlineStatusAttr = 5014,
        kFirstPeriodAttr = 200,
        kLastPeriodAttr = 299,
    };

    static const std::vector<TAccountInfoRowDef> &Vocabulary();
    // The row's caption in the current language; empty for an id outside
    // the vocabulary.
    static QString GetResViaAttr(int attr, bool qtx);
    // The caption the chooser shows for the period rows.
    static QString PeriodCaption();
    static QString BuiltInDefaultKeys(bool iMode);
    static bool IsPeriodRow(int attr) { return attr >= kFirstPeriodAttr && attr <= kLastPeriodAttr; }
    // Replaces the "Period" placeholder by one row per exchange, in place.
    static void SetPeriodColumns(TcolList &list, const QStringList &exchanges);
    // 1 stock ("S"), 2 futures ("F"), else 0.
    static int ProdTypeOf(const TAccount *account);

    void SetQtx(bool on) { m_qtx = on; }
    bool Qtx() const { return m_qtx; }
    void SetIMode(bool on) { m_iMode = on; }

    // An empty text takes the stored default keys, else the built-in ones.
    void setDefaultColumn(const QString &keys);
    void setStockColumn(const QString &keys);
    void setFuturesColumn(const QString &keys);
    void SetAcctInfoColList(int type, const QString &keys, bool customised);

    QString KeyText(int type) const { return m_keys[Index(type)]; }
    const TcolList &FullList(int type) const { return m_full[Index(type)]; }
    const TcolList &ShownList(int type) const { return m_shown[Index(type)]; }

    // The online-status row stands after the first place of some list.
    bool NeedUserAccounts() const;

    // The rows shown for the account (nullptr: none shown) and the type
    // whose list they come from: the stock or futures list when the account
    // is of that type and its list is not empty, else the default list.
    TcolList CurrentList(const TAccount *account, const QStringList &exchanges, int *typeOut) const;
    int TypeFor(const TAccount *account) const;

    // The chooser's two lists for the type: captions offered and chosen,
    // the period rows as one "Period".
    void ChooserLists(int type, QStringList &available, QStringList &chosen) const;
    // The chooser's chosen captions become the type's shown list; none
    // brings back the full list.
    void ApplyChooserResult(int type, const QStringList &chosen);

    // The shown list as a column string, and back: rows outside the full
    // list are dropped and captions follow the current language.
    QString ShownListString(int type) const;
    void RestoreShownList(int type, const QString &columnString);

private:
    static int Index(int type) { return type == ptStock ? 1 : type == ptFutures ? 2 : 0; }
    void SetColumn(int type, const QString &keys);
    QString MyDefaultColumnList() const;
    const TAccountInfoRowDef *FindByCaption(const QString &caption) const;

    bool m_qtx = false;
    bool m_iMode = false;
    std::array<QString, 3> m_keys;
    std::array<TcolList, 3> m_full;
    std::array<TcolList, 3> m_shown;
};

// What a value text needs beyond the record.
struct TAccountInfoValueContext {
    bool IMode = false;
    bool Qtx = false;
    bool NetEquityMargin = false;
    // The name of a user code, for the "QTX" user row; empty when unknown.
    std::function<QString(const QString &userId)> UserName;
};

// The value cell of a row; the period rows are not for this.
QString AccountInfoValueText(int attr, const TAccount &account, const TAccountInfoValueContext &context,
                             const TFormatter &formatter);

// The record's amount behind a value row (0 for a row without one), for the
// views that compare two records of one account.
double AccountInfoAmount(int attr, const TAccount &account);

// The margin-sufficiency check: mode 0 takes the initial margin as base, 1
// the maintenance margin, anything else none; short when cash + base -
// weight * base < 0.
bool AccountInfoMarginShort(double cash, double initialMargin, double maintenanceMargin, int mode, double weight);
