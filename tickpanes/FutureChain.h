#pragma once
// The lists of a futures chain as the pane builds them from an underlyer's
// contract list: the sort order chosen per exchange, the split into single
// contracts and spreads, the option months, and the two column layouts.
#include "tickpanes/TOptionData.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class TcolList;

// One option month of the chain: its key ("%4.4d" year, the year-month
// separator, "%2.2d" month) and its series by symbol.
struct TFutureMonth {
    QString key;
    std::map<QString, TOptionData> options;
};
// The months in the order they first appeared in the contract list.
using TFutureMonthMap = std::vector<TFutureMonth>;

// Sorts the members in place: not at all for an exchange of noSort (which
// wins over byStr), by text for one of byStr, else by maturity.
void SortChainMembers(QStringList &members, const QString &exch, const QStringList &noSort,
                      const QStringList &byStr);

// Single contracts (without the spread separator) and spreads (with it).
void SplitChainMembers(const QStringList &members, const QString &comboSplit, QStringList &futures,
                       QStringList &spreads);

QString FutureMonthKey(int year, const QString &ymSplit, int month);

// Adds every parsable option series of the members (spreads and codes of
// year 0 left out) under its month; returns the keys of months it added.
QStringList AddOptionMonths(TFutureMonthMap &months, const QStringList &members, const QString &underlyer,
                            const QString &comboSplit, const QString &ymSplit, int currentYear = 0);

const TFutureMonth *FindFutureMonth(const TFutureMonthMap &months, const QString &key);

// The name column's attribute in the current interface language: 505
// simplified Chinese, 36 traditional Chinese, 21 otherwise.
int FutureNameAttr();

// The layouts the pane shows: the futures layout (with the tick column when
// the list shows ticks) and the option layout.
void BuildFutureLayout(TcolList &list, bool showUpDownTick);
void BuildOptionLayout(TcolList &list);
// The Greeks appended to a layout.
void AppendGreekColumns(TcolList &list);
// After a language switch: the captions and the name column's attribute of
// a layout in the new language (its columns and widths stay).
void RetranslateLayout(TcolList &list);
