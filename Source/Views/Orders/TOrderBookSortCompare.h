#pragma once
// The comparisons an order book view sorts its rows with. Each sort run
// makes one comparer holding a copy of the view's sort state, so two views
// never share a field, a direction or a time format, and the view's
// settings are read once per run rather than at every comparison.
//
// Every comparison answers as a three-way compare: negative when the first
// row is to stand before the second, 0 when equal, positive after.
#include "platform/FormatSettings.h"

#include <QHash>
#include <functional>
#include <QPair>
#include <QString>
#include <QStringList>

class TOrderBookCells;
class TtolvOrder;
#include "Source/Views/Orders/TOrderBookGridModel.h"
using TOrderBookNodeSortKey = TOrderBookNode::TSortKey;

// What a sort run needs of its view.
struct TOrderBookSortState {
    // The field id of the single sort column, such as "RPrice".
    QString Field;
    // The single sort runs with the rows reversed.
    bool Descending = false;
    // The multi-column sort's field ids, first key first.
    QStringList MultiFields;
    bool MultiAscending = true;
    // 1 single column, 2 several columns (the secondary sort included).
    int Mode = 0;
    // Child orders of a work parent by price, and buys apart from sells.
    bool ChildByPrice = false;
    bool ChildBySide = false;
};

class TOrderBookSortCompare
{
public:
    // cells: the view's cell rules; debitOrCredit: the view's amount of a
    // debit or credit column (may be empty).
    using TAmount = std::function<double(TtolvOrder *, const QString &)>;
    TOrderBookSortCompare(TOrderBookCells *cells, TOrderBookSortState state, TAmount debitOrCredit = {});

    const TOrderBookSortState &State() const { return m_state; }

    // Two orders by one field's edition cell text; a field without such a
    // text compares the records themselves.
    int Orders(const TOrderBookNode *a, const TOrderBookNode *b, const QString &field);
    // Top rows (or the rows of an account group) by the single sort.
    int Grid(const TOrderBookNode *a, const TOrderBookNode *b);
    // Top rows by the multi-column sort.
    int Multi(const TOrderBookNode *a, const TOrderBookNode *b);
    // Child orders under a work parent.
    int ChildOrder(const TOrderBookNode *a, const TOrderBookNode *b);
    // Exchange orders of an order: by exchange time, then number; of a
    // work order: by price, then exchange time.
    static int ExchOrder(const TOrderBookNode *a, const TOrderBookNode *b);
    static int WorkExchOrder(const TOrderBookNode *a, const TOrderBookNode *b);
    // Trades under an exchange order, by execution time.
    static int Trade(const TOrderBookNode *a, const TOrderBookNode *b);

    // The time format the time columns are read with.
    static platform::FormatSettings TimeFormat();
    // A number cell's text as the sort reads it, thousands commas left
    // out: what QString's toDouble and toLongLong read, with ok false and 0
    // where they read nothing. Plain digits are read without them (a first
    // sort reads every row's cell).
    static double ReadReal(const QString &text, bool &ok);
    static qlonglong ReadWhole(const QString &text, bool &ok);

private:
    enum TRule { rText, rWhole, rReal, rTime };
    static TRule RuleOf(const QString &field);
    // The rule of a field, looked up once per field and run.
    TRule CachedRuleOf(const QString &field);
    // The row's key for the field: kept in the row until its cells change.
    const TOrderBookNodeSortKey &KeyOf(const TOrderBookNode *node, TtolvOrder *order, const QString &field, TRule rule);

    TOrderBookCells *m_cells;
    TOrderBookSortState m_state;
    TAmount m_debitOrCredit;
    platform::FormatSettings m_timeFormat;
    std::vector<std::pair<QString, TRule>> m_rules;
    // The key of a null field, which a row does not keep.
    TOrderBookNodeSortKey m_unkept;
};
