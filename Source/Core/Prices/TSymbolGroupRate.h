#pragma once
// Margin rates of one symbol by account group, as the symbol's margin item
// gives them: the symbol's price item names the margin item (attribute
// 3323), whose attribute 25 holds a comma text of "GROUP:rate" entries
// ("DEFAULT:0.05,VIP:0.02"). A rate record follows both items while it
// lives and calls OnUpdate after each list it reads.
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class TsubItem;
class TsubMgr;

class TSymbolGroupRateData
{
public:
    QString GroupName; // upper case
    double Rate = 0;
};

class TSymbolGroupRate
{
public:
    // Follows the symbol's item of the manager (none: nothing to follow).
    // When the items already hold their images the rates are read here,
    // without a call of OnUpdate (it is not bound yet).
    TSymbolGroupRate(const QString &symbol, TsubMgr *manager);
    ~TSymbolGroupRate();
    TSymbolGroupRate(const TSymbolGroupRate &) = delete;
    TSymbolGroupRate &operator=(const TSymbolGroupRate &) = delete;

    const QString &Symbol() const { return m_symbol; }
    // The manager followed; none once it is gone.
    TsubMgr *Manager() const;
    // The group's record (upper-cased), else the "DEFAULT" one, else none.
    const TSymbolGroupRateData *RateOf(const QString &group) const;
    const QHash<QString, TSymbolGroupRateData> &Rates() const { return m_rates; }

    // Called with this record after every list read from the margin item.
    std::function<void(TSymbolGroupRate *)> OnUpdate;

    // The symbol's item has its image: find and follow its margin item (runs once).
    void SymbolUpdate(TsubItem *item);
    // The margin item brought a list: read it.
    void UpdateMarginRate(TsubItem *item);

    // The rates of a list by upper-case group name. Entries without ":" or
    // whose rate does not read as a "." decimal number are left out; a
    // later entry of a group replaces an earlier one.
    static QHash<QString, double> ParseRateList(const QString &text);
    // The group's rate, else the "DEFAULT" one, else none.
    static std::optional<double> RateOf(const QHash<QString, double> &rates, const QString &group);

private:
    TsubItem *FindItem(const QString &name) const;

    QString m_symbol;
    QString m_marginSymbol;
    QPointer<TsubMgr> m_manager;
    QHash<QString, TSymbolGroupRateData> m_rates;
    bool m_followingSymbol = false;
};
