#pragma once
// Margin rates of a symbol by account group, as its margin item's rate list
// gives them: a comma text of "GROUP:rate" entries ("DEFAULT:0.05,VIP:0.02").
#include <QHash>
#include <QString>

#include <optional>

class TSymbolGroupRate
{
public:
    // The rates by upper-case group name. Entries without ":" or whose rate
    // does not read as a "." decimal number are left out; a later entry of
    // a group replaces an earlier one.
    static QHash<QString, double> ParseRateList(const QString &text);
    // The group's rate, else the "DEFAULT" one, else none.
    static std::optional<double> RateOf(const QHash<QString, double> &rates, const QString &group);
};
