#pragma once
// The months of an option chain and the rows of the month shown. The
// members of the underlyer's option list are parsed into records grouped
// by month, in the order the months arrive; the shown month's rows are its
// distinct strikes in ascending order, the call and put of a strike sharing
// a row.
#include "tickpanes/TOptionData.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

// A month of the chain: its option records by symbol.
using TOptionMonthRecords = std::map<QString, TOptionData>;

class TOptionChainMonths
{
public:
    // Month key -> records, in the order the months arrived.
    using Months = std::vector<std::pair<QString, TOptionMonthRecords>>;

    // Takes one member of the underlyer's option list and returns the key of
    // its month ("yyyy" ymSplit "MM"), or an empty text for a member that is
    // no option series (a combination, or a symbol without a year).
    QString add(const QString &underlyer, const QString &member, const QString &comboSplit,
                const QString &ymSplit);
    // Drops the months and what was shown.
    void clear();
    void clearMonths() { m_months.clear(); }
    const Months &months() const { return m_months; }
    TOptionMonthRecords *monthOf(const QString &key);
    const TOptionMonthRecords *monthOf(const QString &key) const;

    // Shows a month (empty: none) and returns its records, nullptr when the
    // chain has none of it; the rows are then its strikes.
    const TOptionMonthRecords *show(const QString &month);
    const QString &shownMonth() const { return m_shown; }
    const TOptionMonthRecords *shownRecords() const { return monthOf(m_shown); }
    const QStringList &rowKeys() const { return m_rowKeys; }
    // The row of a record of the shown month.
    int rowOf(const TOptionData &record) const { return int(m_rowKeys.indexOf(StrikeKey(record))); }

    // Fixed widths, so that text order is year, month, then ascending strike.
    static QString StrikeKey(const TOptionData &record);
    static QString MonthKey(int year, int month, const QString &ymSplit);

private:
    Months m_months;
    QString m_shown;
    QStringList m_rowKeys;
};
