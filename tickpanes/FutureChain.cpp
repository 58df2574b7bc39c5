/*
 * Prepares the lists a futures chain is shown from. Members are sorted and split into single
 * contracts and spreads, and option codes are parsed and grouped into months that keep the order
 * of their first appearance. The rest builds the column layouts from a shared head and tail and
 * adapts a finished layout to another interface language.
 */
#include "tickpanes/FutureChain.h"

#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TcolList.h"

#include <algorithm>
#include <numeric>

void SortChainMembers(QStringList &members, const QString &exch, const QStringList &noSort,
                      const QStringList &byStr)
{
    if (noSort.contains(exch))
        return;
    const auto compare = byStr.contains(exch) ? StringListCompareByStr : StringListCompare;
    // The comparisons work on positions of one list: sort the positions.
    std::vector<int> order(members.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps members that compare equal in the order they arrived. The list must
    // stay untouched until the sort ends, since compare reads it by position; hence the separate
    // sorted list.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(members, a, b) < 0; });
    QStringList sorted;
    sorted.reserve(members.size());
    for (int i : order)
        sorted.append(members.at(i));
    members = std::move(sorted);
}

void SplitChainMembers(const QStringList &members, const QString &comboSplit, QStringList &futures,
                       QStringList &spreads)
{
    futures.clear();
    spreads.clear();
    for (const QString &m : members) {
        // contains() is true for an empty text, so without the first test an empty separator would
        // turn every member into a spread.
        if (!comboSplit.isEmpty() && m.contains(comboSplit))
            spreads.append(m);
        else
            futures.append(m);
    }
}

// The zero padding gives keys of equal length for years of four digits: 2031, "-" and 4 make
// "2031-04".
QString FutureMonthKey(int year, const QString &ymSplit, int month)
{
    return QStringLiteral("%1%2%3").arg(year, 4, 10, QLatin1Char('0')).arg(ymSplit).arg(month, 2, 10, QLatin1Char('0'));
}

const TFutureMonth *FindFutureMonth(const TFutureMonthMap &months, const QString &key)
{
    const auto it = std::find_if(months.begin(), months.end(), [&](const TFutureMonth &m) { return m.key == key; });
    // The result points into the vector. Adding a month may move its elements, so look it up again
    // after AddOptionMonths.
    return it == months.end() ? nullptr : &*it;
}

// Works on top of what the map already holds: a further call adds to existing months and reports
// just the keys it had to create. An empty result therefore means no new month, not that no option
// was found.
QStringList AddOptionMonths(TFutureMonthMap &months, const QStringList &members, const QString &underlyer,
                            const QString &comboSplit, const QString &ymSplit, int currentYear)
{
    QStringList added;
    for (const QString &m : members) {
        if (m.isEmpty() || (!comboSplit.isEmpty() && m.contains(comboSplit)))
            continue;
        bool isCall = false;
        int year = 0, month = 0;
        double strike = 0;
        // The outputs start at zero, and a year still 0 afterwards marks a code that is not taken
        // as an option.
        ProcessGetOptionSymbol(underlyer, m, isCall, year, month, strike, currentYear);
        if (year == 0)
            continue;
        const QString key = FutureMonthKey(year, ymSplit, month);
        auto it = std::find_if(months.begin(), months.end(), [&](const TFutureMonth &x) { return x.key == key; });
        if (it == months.end()) {
            months.push_back({key, {}});
            added.append(key);
            // push_back may have moved the storage, which makes the old iterator invalid, so it is
            // taken anew from the end.
            it = months.end() - 1;
        }
        TOptionData record;
        record.symbol = m;
        record.callPut = isCall ? QStringLiteral("CALL") : QStringLiteral("PUT");
        record.year = year;
        record.month = month;
        record.strike = strike;
        // emplace leaves an existing entry alone: a symbol that occurs twice keeps its first
        // record.
        it->options.emplace(m, record);
    }
    return added;
}

// The one place that ties the name column to the interface language. AddHead and RetranslateLayout
// both ask here, so a layout built before a switch ends up with the same attribute as one built
// after it.
int FutureNameAttr()
{
    switch (CurrentLangID) {
    case 3: return 505;
    case 2: return 36;
    default: return 21;
    }
}

namespace {

// The attribute's caption in the current language.
QString Caption(int attr) { return getResourceStr(QString(), attr); }

void AddHead(TcolList &list)
{
    list.AddColumn(0, Caption(0), taLeft, 0, -1);
    list.AddColumn(FutureNameAttr(), Caption(FutureNameAttr()), taLeft, 0, -1);
    list.AddColumn(16, Caption(16), taRight, 3, -1);
    list.AddColumn(1, Caption(1), taRight, 0, -1);
    list.AddColumn(2, Caption(2), taRight, 0, -1);
    list.AddColumn(19, Caption(19), taRight, 3, -1);
    list.AddColumn(3, Caption(3), taRight, 0, -1);
}

void AddTail(TcolList &list)
{
    list.AddColumn(17, Caption(17), taRight, 0, -1);
    list.AddColumn(37, Caption(37), taRight, 0, -1);
    list.AddColumn(32, Caption(32), taRight, 0, -1);
    list.AddColumn(31, Caption(31), taRight, 0, -1);
    list.AddColumn(133, Caption(133), taRight, 0, -1);
    list.AddColumn(29, Caption(29), taLeft, 0, -1);
}

} // namespace

void BuildFutureLayout(TcolList &list, bool showUpDownTick)
{
    list.clear();
    AddHead(list);
    // The tick column has no caption and a width of 2. It sits between the head's last column (3)
    // and 48, which the option layout does not have.
    if (showUpDownTick)
        list.AddColumn(50, QString(), taRight, 2, -1);
    list.AddColumn(48, Caption(48), taRight, 0, -1);
    AddTail(list);
}

void BuildOptionLayout(TcolList &list)
{
    list.clear();
    AddHead(list);
    AddTail(list);
    list.AddColumn(171, Caption(171), taRight, 0, -1);
}

void AppendGreekColumns(TcolList &list)
{
    list.AddColumn(511, Caption(511), taRight, 0, -1);
    list.AddColumn(516, Caption(516), taRight, 0, -1);
    list.AddColumn(517, Caption(517), taRight, 0, -1);
    list.AddColumn(515, Caption(515), taRight, 0, -1);
}

void RetranslateLayout(TcolList &list)
{
    for (int i = 0; i < list.getCount(); ++i) {
        Tcolinfo *col = list.getColInfo(i);
        // The name column is recognised by any of its three language attributes, whichever one the
        // layout was built with. The switch comes before the captions are loaded, so that they are
        // looked up for the new attribute.
        if (col->attr == 21 || col->attr == 36 || col->attr == 505)
            col->attr = FutureNameAttr();
    }
    LibLoadCollist(&list);
}
