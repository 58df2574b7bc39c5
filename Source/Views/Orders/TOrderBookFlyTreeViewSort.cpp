// The order book view's sorting: a header click or the saved sort text
// sorts the top rows (or each account group's rows) by one column, by
// several, or by one column then the secondary one; the children of every
// row keep fixed orders of their own, all inside one grid update.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderCompare.h"
#include "Source/Views/Orders/MultiSortForm.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "tolvlib/tolvLog.h"
#include "ui_TOrderBookFlyTreeView.h"

#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <memory>

namespace {

// FieldSort looks up both the column key and the field id here, and SortOrderBookAfterReload the
// field id alone. The match is exact, including case.
const QStringList &TickBoxFields()
{
    static const QStringList fields{"XCXL", "RCCANCEL", "XINAC", "RCINVACTIVATE", "XACT",     "RCACTIVATE", "XREVS",
                                    "RCREVS", "X+1S", "RCC/R+1S", "X-1S", "RCC/R-1S", "ACKNOWLEDGE", "RACK"};
    return fields;
}

// Tests the lowest bit of OrderFlags2; the order must not be null.
bool IsWorkOrder(const TtolvOrder *order)
{
    return order->OrderFlags2 & 1;
}

// Finds the first "name=value" entry and returns its value: "MultiSortAsc=1" gives "1" for
// MultiSortAsc. The equals sign belongs to the prefix, so a longer name with the same start does
// not match. A missing entry and an empty value both give an empty string.
QString ValueOf(const QStringList &list, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &entry : list)
        if (entry.startsWith(prefix, Qt::CaseInsensitive))
            return entry.mid(prefix.size());
    return {};
}

} // namespace

bool TOrderBookFlyTreeView::IsSimpleCompare(const QString &field)
{
    return TickBoxFields().contains(field);
}

// Takes a snapshot of the sort members for the comparer. Callers set the field, direction and mode
// first, since later changes to the members do not reach a state already returned.
TOrderBookSortState TOrderBookFlyTreeView::SortState() const
{
    TOrderBookSortState state;
    state.Field = SortField;
    state.Descending = Descending;
    state.MultiFields = MultiFieldIds;
    state.MultiAscending = FMultiSortAsc;
    state.Mode = SortMode;
    state.ChildByPrice = ChildSortByPrice;
    state.ChildBySide = ChildSortByBS;
    return state;
}

void TOrderBookFlyTreeView::LogSort(const QString &what, const QString &by, bool up)
{
    tolvLogMsg(platform::FormatDateTime(QStringLiteral("hh:nn:ss"), QDateTime::currentDateTime()) + QStringLiteral("  ") +
                   what + QStringLiteral(" Order Book(") +
                   (ViewType == vTree ? QStringLiteral("Tree View") : QStringLiteral("Grid View")) +
                   QStringLiteral(") by ") + by + u' ' + (up ? QStringLiteral("Ascend") : QStringLiteral("Decend")),
               tolvLogInfo);
}

// While SortLevels has a batch open the sort is only queued; otherwise it runs at once. The
// three-way result becomes "less" only when negative, so rows that compare equal are never less
// than each other, as a sort requires. Parents with fewer than two children are skipped.
void TOrderBookFlyTreeView::SortRows(TOrderBookNode *parent,
                                     const std::function<int(const TOrderBookNode *, const TOrderBookNode *)> &compare)
{
    if (!parent || parent->Children.size() < 2)
        return;
    TOrderBookGridModel::TLess less = [compare](const TOrderBookNode *a, const TOrderBookNode *b) { return compare(a, b) < 0; };
    if (m_sortBatch)
        m_sortBatch->emplace_back(parent, std::move(less));
    else
        m_model->SortChildren(parent, less);
}

// Queues every sort and hands them to the model together. Without groups the root's children are
// sorted; with groups the rows inside each one are, and the groups keep their own order. The
// queued functions refer to the caller's comparer, so the batch has to run before this method
// returns.
void TOrderBookFlyTreeView::SortLevels(TOrderBookSortCompare &compare, bool multi, bool children)
{
    const auto top = [&compare, multi](const TOrderBookNode *a, const TOrderBookNode *b) {
        return multi ? compare.Multi(a, b) : compare.Grid(a, b);
    };
    ++SortRuns;
    BeginUpdate();
    std::vector<std::pair<TOrderBookNode *, TOrderBookGridModel::TLess>> batch;
    // From here on SortRows appends to this local vector, so the pointer must be cleared before
    // the vector goes out of scope.
    m_sortBatch = &batch;
    if (GroupNodeList2.isEmpty()) {
        SortRows(m_model->Root(), top);
    } else {
        for (TOrderBookNode *group : std::as_const(GroupNodeList2))
            SortRows(group, top);
    }
    // The children's orders are fixed ones: ChildOrder under a work parent, WorkExchOrder or
    // ExchOrder under other orders, and Trade under exchange orders.
    if (children) {
        const auto childOrder = [&compare](const TOrderBookNode *a, const TOrderBookNode *b) {
            return compare.ChildOrder(a, b);
        };
        for (TOrderBookNode *row : std::as_const(OrderNodeList)) {
            // An order row holds an order.
            auto *order = row->Kind == TOrderBookNode::Order ? static_cast<TtolvOrder *>(row->Record) : nullptr;
            if (!order)
                continue;
            if (TOrderBookCells::isWorkParentOrder(order))
                SortRows(row, childOrder);
            else
                SortRows(row, IsWorkOrder(order) ? &TOrderBookSortCompare::WorkExchOrder : &TOrderBookSortCompare::ExchOrder);
        }
        for (TOrderBookNode *row : std::as_const(ExchNodeList))
            SortRows(row, &TOrderBookSortCompare::Trade);
    }
    // Closes the queue before the model works through it; a SortRows call from then on sorts
    // directly.
    m_sortBatch = nullptr;
    m_model->SortMany(batch);
    EndUpdate();
}

// Tick-box columns are sorted by cell text instead of by order field. Only the top rows or the
// rows in each group move; the children stay as they are.
void TOrderBookFlyTreeView::TickBoxSort()
{
    // The cell texts at the sort column, as the grid shows them.
    const QString key = SortColumn >= 0 && SortColumn < m_currentColumns.size() ? m_currentColumns.at(SortColumn) : QString();
    const bool reversed = Descending;
    const auto compare = [this, &key, reversed](const TOrderBookNode *a, const TOrderBookNode *b) {
        // A plain text comparison, negated when Descending is set.
        const int r = CellText(a, key).compare(CellText(b, key));
        return reversed ? -r : r;
    };
    ++SortRuns;
    BeginUpdate();
    if (GroupNodeList2.isEmpty()) {
        SortRows(m_model->Root(), compare);
    } else {
        for (TOrderBookNode *group : std::as_const(GroupNodeList2))
            SortRows(group, compare);
    }
    EndUpdate();
}

void TOrderBookFlyTreeView::setNeedSort(int column)
{
    // A multi-column sort takes precedence over header clicks until it is switched off.
    if (IsMultiSort || !SortByClick)
        return;
    isNeedSort = true;
    if (SecondarySortChecked && !SecondarySortField.isEmpty()) {
        SortMode = 2;
        const QString before = SortField;
        SortColumn = column;
        const QString key = column >= 0 && column < m_currentColumns.size() ? m_currentColumns.at(column) : QString();
        SortField = getFieldID(key);
        // A second click on the same column turns the direction round, while a new column takes
        // over the present one. FieldSort does the same in the other branch, so a click turns it
        // only once.
        if (SortField == before)
            Descending = !Descending;
        // Clicking the secondary column itself gives a single key. Otherwise clicking K1 with K2
        // as secondary gives "K1,K2", so K2 decides only where K1 is equal.
        const QString keys = key.compare(SecondarySortField, Qt::CaseInsensitive) == 0
                                 ? key
                                 : key + u',' + SecondarySortField;
        MultiSortNameList = keys.split(u',');
        // The secondary sort runs the other way round from the single one.
        FMultiSortAsc = Descending;
        OrderGridMultiSort(FMultiSortAsc, keys);
    } else {
        SortMode = 1;
        FieldSort(column);
    }
    // The word follows the flag as the log has always shown it.
    LogSort(QStringLiteral("Sort"), SortField, Descending);
    // The sorted lists mirror the rows, which have just moved, so they are built anew.
    InitSortedList();
}

// Sorts by one column, turning the direction round when its field is already the sort field.
// SortField and Descending must be settled before the comparer takes its snapshot through
// SortState.
void TOrderBookFlyTreeView::FieldSort(int column)
{
    const QString before = SortField;
    const QString key = column >= 0 && column < m_currentColumns.size() ? m_currentColumns.at(column) : QString();
    SortField = getFieldID(key);
    SortColumn = column;
    if (SortField == before)
        Descending = !Descending;
    // Either the column key or its field id may mark a tick-box column.
    if (IsSimpleCompare(key) || IsSimpleCompare(SortField)) {
        TickBoxSort();
    } else {
        TOrderBookSortCompare compare(m_cells.get(), SortState(), [this](TtolvOrder *order, const QString &field) {
            return getDebitOrCreditData(order, field);
        });
        SortLevels(compare, false, true);
    }
    // Sorting moves the rows, so the selection is settled again as SelectionMode asks.
    SetSelectRow();
}

// Turns column keys into field ids in the same order, the first being the most significant. Empty
// entries are dropped and blanks around a key are trimmed.
void TOrderBookFlyTreeView::setMultiSortIDList(const QString &keys)
{
    MultiFieldIds.clear();
    for (const QString &key : keys.split(u',', Qt::SkipEmptyParts))
        MultiFieldIds << getFieldID(key.trimmed());
}

// Direction and field ids are stored before the comparer is built, because it reads them through
// SortState. SortMode is not set here: setNeedSort and ShowMultiSortForm set it to 2 before they
// call.
void TOrderBookFlyTreeView::OrderGridMultiSort(bool ascending, const QString &keys)
{
    FMultiSortAsc = ascending;
    setMultiSortIDList(keys);
    TOrderBookSortCompare compare(m_cells.get(), SortState(), [this](TtolvOrder *order, const QString &field) {
        return getDebitOrCreditData(order, field);
    });
    SortLevels(compare, true, true);
    SetSelectRow();
}

// Applies ChildOrder to the children of every order row, whatever kind of order it is. No batch is
// open here, so each parent is sorted at once within the one grid update.
void TOrderBookFlyTreeView::SortWorkChildOrder()
{
    TOrderBookSortCompare compare(m_cells.get(), SortState(), [this](TtolvOrder *order, const QString &field) {
        return getDebitOrCreditData(order, field);
    });
    BeginUpdate();
    for (TOrderBookNode *row : std::as_const(OrderNodeList))
        SortRows(row, [&compare](const TOrderBookNode *a, const TOrderBookNode *b) { return compare.ChildOrder(a, b); });
    EndUpdate();
}

// Applies the sort in force to the rows as they now stand, without turning the direction round.
// Children are left out; setColSortOrder sorts them itself after calling this. Nothing happens
// before the view is initialised.
void TOrderBookFlyTreeView::SortOrderBookAfterReload()
{
    if (!m_initialised)
        return;
    TOrderBookSortCompare::TAmount amount = [this](TtolvOrder *order, const QString &field) {
        return getDebitOrCreditData(order, field);
    };
    const bool secondary = isNeedSort && SecondarySortChecked && !SecondarySortField.isEmpty();
    if (IsMultiSort || secondary) {
        if (secondary && !IsMultiSort) {
            SortMode = 2;
            // The keys are worked out again from SortColumn, as setNeedSort does, so they match
            // the present columns.
            const QString key = SortColumn >= 0 && SortColumn < m_currentColumns.size() ? m_currentColumns.at(SortColumn)
                                                                                        : QString();
            const QString keys = key.compare(SecondarySortField, Qt::CaseInsensitive) == 0
                                     ? key
                                     : key + u',' + SecondarySortField;
            MultiSortNameList = keys.split(u',');
            FMultiSortAsc = Descending;
            setMultiSortIDList(keys);
        }
        TOrderBookSortCompare compare(m_cells.get(), SortState(), amount);
        SortLevels(compare, true, false);
    } else if (isNeedSort) {
        if (IsSimpleCompare(SortField)) {
            TickBoxSort();
        } else {
            TOrderBookSortCompare compare(m_cells.get(), SortState(), amount);
            SortLevels(compare, false, false);
        }
    }
    // The order of the rows has changed, so the lists that mirror them are rebuilt.
    if (isNeedSort || IsMultiSort)
        InitSortedList();
}

// Writes the text that setColSortOrder reads back: "name=value" entries for a multi-column sort,
// or one "field;ASC" or "field;DES" entry for a single column.
QStringList TOrderBookFlyTreeView::getSortedField()
{
    if (IsMultiSort) {
        QStringList list{QStringLiteral("MultiSortCase=1")};
        // Written only when set; the reader tests for "1", so a missing entry is the other case.
        if (FMultiSortAsc)
            list << QStringLiteral("MultiSortAsc=1");
        list << QStringLiteral("MultiShowNameList=") + MultiShowNameList.join(u',')
             << QStringLiteral("MultiSortNameList=") + MultiSortNameList.join(u',');
        return list;
    }
    // Stored layouts write ";ASC" for reversed rows; the text stays so.
    return {SortField + (Descending ? QStringLiteral(";ASC") : QStringLiteral(";DES"))};
}

void TOrderBookFlyTreeView::setColSortOrder(const QStringList &sortOrder)
{
    // An empty list leaves the present sort alone.
    if (sortOrder.isEmpty())
        return;
    if (ValueOf(sortOrder, QStringLiteral("MultiSortCase")) != QLatin1String("1")) {
        const QString &first = sortOrder.first();
        const qsizetype semi = first.indexOf(u';');
        // "F1;ASC" gives the field F1 with Descending true, matching the way getSortedField writes
        // it. Text without a semicolon gives an empty field and Descending false.
        SortField = semi < 0 ? QString() : first.left(semi);
        Descending = semi >= 0 && first.mid(semi + 1) == QLatin1String("ASC");
        SortMode = 1;
        SortColumn = getIndexByID(SortField);
        if (isNeedSort)
            LogSort(QStringLiteral("(Loaddesktop)Sort"), SortField, Descending);
    } else {
        IsMultiSort = true;
        if (ValueOf(sortOrder, QStringLiteral("MultiSortAsc")) == QLatin1String("1"))
            FMultiSortAsc = true;
        SortMode = 2;
        // The names on offer come from the present columns, not from the stored entry of that
        // name.
        MultiShowNameList = m_currentColumns;
        MultiSortNameList = ValueOf(sortOrder, QStringLiteral("MultiSortNameList")).split(u',', Qt::SkipEmptyParts);
        setMultiSortIDList(MultiSortNameList.join(u','));
        LogSort(QStringLiteral("(Loaddesktop)Multi-Sort"), MultiSortNameList.join(u','), FMultiSortAsc);
    }
    // Sorts the top rows or the rows in the groups only, so the children of the orders follow in
    // the loop below.
    SortOrderBookAfterReload();
    TOrderBookSortCompare compare(m_cells.get(), SortState(), [this](TtolvOrder *order, const QString &field) {
        return getDebitOrCreditData(order, field);
    });
    BeginUpdate();
    for (TOrderBookNode *row : std::as_const(OrderNodeList)) {
        auto *order = dynamic_cast<TtolvOrder *>(row->Record);
        if (!order)
            continue;
        if (TOrderBookCells::isWorkParentOrder(order))
            SortRows(row, [&compare](const TOrderBookNode *a, const TOrderBookNode *b) { return compare.ChildOrder(a, b); });
        else
            SortRows(row, IsWorkOrder(order) ? &TOrderBookSortCompare::WorkExchOrder : &TOrderBookSortCompare::ExchOrder);
    }
    EndUpdate();
}

void TOrderBookFlyTreeView::SetSelectRow()
{
    const QString mode = SelectionMode.toUpper();
    // Modes other than FIRST and NONE keep a selected row through the sort: the first one in the
    // selection becomes the current row and is reported again. With nothing visible selected the
    // actions are turned off.
    if (mode != QLatin1String("FIRST") && mode != QLatin1String("NONE")) {
        GetOrderGridSelectedNodeList();
        TOrderBookNode *keep = SelectedNodeList.isEmpty() ? nullptr : SelectedRows().value(0);
        if (!keep) {
            setbutton(QString(), {});
            return;
        }
        SelectedNodeList.clear();
        OrderSelect(nullptr, keep);
        ui->OrderGrid->selectionModel()->setCurrentIndex(m_model->IndexOf(keep), QItemSelectionModel::NoUpdate);
        return;
    }
    // FIRST and NONE both drop the old selection. NONE then scrolls to the top, and FIRST goes on
    // to pick a row.
    SelectedNodeList.clear();
    DeselectAll();
    TOrderBookNode *root = m_model->Root();
    if (root->Children.empty())
        return;
    if (mode == QLatin1String("NONE")) {
        ui->OrderGrid->scrollToTop();
        return;
    }
    // The first data row: in a tree, the first row holding an order.
    TOrderBookNode *first = nullptr;
    if (GroupNodeList2.isEmpty()) {
        first = root->Children.front().get();
    } else {
        // Searches depth first, so the result is the uppermost order row that is not itself marked
        // Hidden. The lambda captures itself by reference, which is why it needs a named
        // std::function.
        const std::function<TOrderBookNode *(TOrderBookNode *)> find = [&find](TOrderBookNode *node) -> TOrderBookNode * {
            for (const auto &child : node->Children) {
                if (child->Kind == TOrderBookNode::Order && !child->Hidden)
                    return child.get();
                if (TOrderBookNode *below = find(child.get()))
                    return below;
            }
            return nullptr;
        };
        first = find(root);
    }
    if (!first)
        return;
    ui->OrderGrid->scrollTo(m_model->IndexOf(first), QAbstractItemView::PositionAtTop);
    OrderSelect(nullptr, first);
}

// --- the "Sort" dialog

void TOrderBookFlyTreeView::setOrdGridMultiSortCase(bool value, bool isAsc, const QString &sortNameList,
                                                   const QString &showNameList)
{
    // Takes over what the dialog reports without sorting; ShowMultiSortForm sorts once the dialog
    // is confirmed.
    IsMultiSort = value;
    FMultiSortAsc = isAsc;
    // The dialog works with display names, so these are turned back into the standard heads that
    // MultiSortNameList and MultiShowNameList hold.
    MultiSortNameList = platform::FromCommaText(GetStandardHeadName(sortNameList));
    MultiShowNameList = platform::FromCommaText(GetStandardHeadName(showNameList));
    if (value)
        tolvLogMsg(platform::FormatDateTime(QStringLiteral("hh:nn:ss"), QDateTime::currentDateTime()) +
                       QStringLiteral("  Multi-Sort Order Book(") +
                       (ViewType == vTree ? QStringLiteral("Tree View") : QStringLiteral("Grid View")) +
                       QStringLiteral(") by ") + MultiSortNameList.join(u',') + u' ' +
                       (isAsc ? QStringLiteral("Ascend") : QStringLiteral("Descend")),
                   tolvLogInfo);
}

void TOrderBookFlyTreeView::ShowMultiSortForm()
{
    ShowMultiSortForm(this);
}

void TOrderBookFlyTreeView::ShowMultiSortForm(QWidget *owner)
{
    auto form = std::make_unique<TMultiSortView>(owner);
    form->OnSortCase.Set(this, [this](bool value, bool isAsc, const QString &sortNames, const QString &showNames) {
        setOrdGridMultiSortCase(value, isAsc, sortNames, showNames);
    });
    // Columns already in the sort list are taken out of those on offer, so a column stands on one
    // side of the dialog only.
    QStringList offered = MultiShowNameList.isEmpty() ? m_currentColumns : MultiShowNameList;
    for (const QString &key : std::as_const(MultiSortNameList))
        if (!key.isEmpty())
            offered.removeAll(key);
    form->ShowCustomForm(IsMultiSort, FMultiSortAsc, GetResHeadName(offered.join(u',')),
                         GetResHeadName(MultiSortNameList.join(u',')));
    // IsMultiSort is read after the callback above may have changed it. Confirming with the
    // multi-column sort switched off does not sort here.
    if (form->Confirmed() && IsMultiSort) {
        SortMode = 2;
        OrderGridMultiSort(FMultiSortAsc, MultiSortNameList.join(u','));
    }
    // The form goes before the lists are rebuilt, which happens whether or not it was confirmed.
    form.reset();
    InitSortedList();
}

// --- real-time placement

namespace {

// A field id's rule depends on the id alone, and real-time placement asks
// for it at every report: each id's rule is worked out once (the views
// live on one thread).
TOrderCompare::TRule KnownRuleOf(const QString &field)
{
    // Searched one by one. The rule is returned by value, because a later push_back may move the
    // vector's contents and leave a reference dangling.
    static std::vector<TOrderCompare::TRule> known;
    for (const TOrderCompare::TRule &rule : known)
        if (rule.FieldId == field)
            return rule;
    known.push_back(TOrderCompare::RuleOf(field));
    return known.back();
}

} // namespace

// Null when no list exists for the pair. The pointer leads into a list that ClearSortedLists
// destroys, so it must not be kept across a rebuild.
const std::vector<TtolvOrder *> *TOrderBookFlyTreeView::SortedList(const QString &user, const QString &account) const
{
    const TSortedOrders *list = m_sortedIndex.Find(user, account);
    return list ? &list->Orders : nullptr;
}

// The index points into the lists and is cleared before them. Raising the epoch lets PlaceInList
// notice that its list is gone. Rows may keep an old SortedList number, which is why RealtimeSort
// checks that number before using it.
void TOrderBookFlyTreeView::ClearSortedLists()
{
    m_sortedIndex.clear();
    m_sortedLists.clear();
    ++m_sortedListsEpoch;
}

// Finds the list for a user and account or creates an empty one, working out the hash once for
// both steps. Each list is allocated on its own, so references stay good while the vector grows.
TOrderBookFlyTreeView::TSortedOrders &TOrderBookFlyTreeView::SortedListOf(QStringView user, QStringView account)
{
    const uint32_t hash = TOrderGroupTable::HashOf(user, account);
    if (TSortedOrders *list = m_sortedIndex.Find(user, account, hash))
        return *list;
    TSortedOrders *list = m_sortedLists.emplace_back(std::make_unique<TSortedOrders>()).get();
    // The position in m_sortedLists: the first list gets 0, the next 1. TieSortedList copies it to
    // the group row.
    list->Index = m_sortedLists.size() - 1;
    m_sortedIndex.Insert(user, account, hash, list);
    return *list;
}

// Links both ways: the list knows its row, and the row knows the list's number. RealtimeSort uses
// the number only if the list points back to the same row.
void TOrderBookFlyTreeView::TieSortedList(TSortedOrders &list, TOrderBookNode *group)
{
    list.Group = group;
    group->SortedList = int(list.Index);
}

// Rebuilds all lists from the rows as they stand, so it has to run after a sort. With no groups
// there is one list under an empty user and account; otherwise each group that holds a listed
// order fills one.
void TOrderBookFlyTreeView::InitSortedList()
{
    ClearSortedLists();
    m_sortedListsStale = false;
    const auto add = [](TSortedOrders &list, TOrderBookNode *parent) {
        TtolvOrder *last = nullptr;
        list.Orders.reserve(parent->Children.size());
        list.Rows.reserve(parent->Children.size());
        // Work child orders are left out even when they stand directly under the parent. Orders
        // and Rows grow together, so the same position in both means the same order.
        for (const auto &child : parent->Children)
            if (auto *order = child->Kind == TOrderBookNode::Order ? static_cast<TtolvOrder *>(child->Record) : nullptr;
                order && !TOrderBookCells::isWorkChildOrder(order)) {
                list.Orders.push_back(order);
                list.Rows.push_back(child.get());
                last = order;
            }
        return last;
    };
    if (GroupNodeList2.isEmpty()) {
        TSortedOrders &list = SortedListOf({}, {});
        add(list, m_model->Root());
        if (ViewType == vGrid)
            TieSortedList(list, m_model->Root());
        return;
    }
    for (TOrderBookNode *group : std::as_const(GroupNodeList2)) {
        TSortedOrders list;
        // A group is listed under the user and account of its last order.
        if (TtolvOrder *last = add(list, group)) {
            TSortedOrders &listed = SortedListOf(last->User, last->Account);
            listed.Orders = std::move(list.Orders);
            listed.Rows = std::move(list.Rows);
            // Keys match Orders by position, so old ones cannot stay. With KeyField empty,
            // PlaceInList fills them again at the next sort by a number.
            listed.Keys.clear();
            listed.KeyField.clear();
            TieSortedList(listed, group);
        }
    }
}

// Puts one order in its place after a change, without sorting the whole book. The list is found
// through the order's row where possible, and by user and account otherwise.
void TOrderBookFlyTreeView::RealtimeSort(TtolvOrder *order)
{
    if (!order)
        return;
    // Lists marked stale no longer mirror the rows and must be rebuilt before an order is placed
    // in them.
    if (m_sortedListsStale)
        InitSortedList();
    // The list of the order's group row, found from the row the order noted.
    const TOrderBookNode *row = NotedRow(order, TOrderBookNode::Order);
    // The number on the group row may date from earlier lists. It counts only if it is in range
    // and the list there is tied to this very row.
    if (const TOrderBookNode *group = row ? row->Parent : nullptr;
        group && group->SortedList >= 0 && size_t(group->SortedList) < m_sortedLists.size())
        if (TSortedOrders &list = *m_sortedLists[size_t(group->SortedList)]; list.Group == group) {
            PlaceInList(order, list, row);
            return;
        }
    if (GroupNodeList2.isEmpty() && ViewType == vGrid)
        PlaceInList(order, SortedListOf({}, {}), row);
    else
        PlaceInList(order, SortedListOf(order->User, order->Account), row);
}

// Compares the cell texts of two orders and returns -1, 0 or 1. If either row is not found or the
// column is out of range, the two count as equal.
int TOrderBookFlyTreeView::CellCompare(TtolvOrder *a, TtolvOrder *b, int column)
{
    TOrderBookNode *rowA = FindOrderNode(a->TolvOrderNo);
    TOrderBookNode *rowB = FindOrderNode(b->TolvOrderNo);
    if (!rowA || !rowB || column < 0 || column >= m_currentColumns.size())
        return 0;
    const QString &key = m_currentColumns.at(column);
    const int r = CellText(rowA, key).compare(CellText(rowB, key));
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}

// A positive result puts a before b. PlaceInList carries the same rules in its own search, so a
// change to the signs or the choice of fields here has to be made there too.
int TOrderBookFlyTreeView::sortOrder(TtolvOrder *a, TtolvOrder *b, bool simple)
{
    TOrderCompare &compare = TOrderCompare::Instance();
    const bool secondary = SortMode == 2 && SecondarySortChecked && !SecondarySortField.isEmpty();
    if (IsMultiSort || secondary) {
        int r = 0;
        // The first field that differs decides; later ones only break ties.
        for (const QString &field : std::as_const(MultiFieldIds)) {
            r = IsSimpleCompare(field) ? CellCompare(a, b, getIndexByID(field)) : compare.OrderCompare(a, b, field);
            if (r != 0)
                break;
        }
        return FMultiSortAsc ? -r : r;
    }
    const int r = simple ? CellCompare(a, b, SortColumn >= 0 ? SortColumn : getIndexByID(SortField))
                         : compare.OrderCompare(a, b, SortField);
    return Descending ? r : -r;
}

void TOrderBookFlyTreeView::SortList(TtolvOrder *order, TSortedOrders &sorted)
{
    PlaceInList(order, sorted, NotedRow(order, TOrderBookNode::Order));
}

void TOrderBookFlyTreeView::PlaceInList(TtolvOrder *order, TSortedOrders &sorted, const TOrderBookNode *noted)
{
    // Takes the order out of its list, finds its new place by binary search, puts it back and has
    // PlaceRow set the grid row to match. Orders, Rows and, in a sort by a number, Keys must stay
    // the same length and in step.
    std::vector<TtolvOrder *> &list = sorted.Orders;
    const bool simple = IsSimpleCompare(SortField);
    // sortOrder, with what it reads from the sort state (the rule of each
    // field id, the columns of tick-box fields) found once for the search
    // rather than at each of its steps.
    TOrderCompare &compare = TOrderCompare::Instance();
    const bool multi = IsMultiSort || (SortMode == 2 && SecondarySortChecked && !SecondarySortField.isEmpty());
    const bool byCell = !multi && simple;
    const TOrderCompare::TRule single = multi || simple ? TOrderCompare::TRule() : KnownRuleOf(SortField);
    // A sort by a number compares the numbers the list keeps.
    const bool byNumber = !multi && !simple && TOrderCompare::ComparesNumber(single);
    std::vector<long double> &keys = sorted.Keys;
    if (!byNumber) {
        keys.clear();
        sorted.KeyField.clear();
    } else if (sorted.KeyField != single.FieldId || keys.size() != list.size()) {
        // All keys are read again only when the field changed or the lengths differ. Otherwise
        // just the placed order's key is replaced, which spares reading every listed order on each
        // report.
        keys.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            keys[i] = TOrderCompare::NumberOf(list[i], single);
        sorted.KeyField = single.FieldId;
    }
    // A listed order stands where its row stands among its siblings (the
    // list mirrors its parent's order rows); otherwise it is found by its
    // address, and by number only when it is not there (an order new to
    // the list; the store keeps one record per number).
    auto known = list.end();
    // The noted position is only a guess and counts only if the same order is really listed there.
    if (noted)
        if (const size_t at = size_t(noted->Row()); at < list.size() && list[at] == order)
            known = list.begin() + ptrdiff_t(at);
    if (known == list.end())
        known = std::find(list.begin(), list.end(), order);
    if (known == list.end())
        known = std::find_if(list.begin(), list.end(),
                             [order](const TtolvOrder *entry) { return entry->TolvOrderNo == order->TolvOrderNo; });
    // Stays null for an order new to the list, which tells PlaceRow that no row is known yet.
    TOrderBookNode *row = nullptr;
    if (known != list.end()) {
        const auto at = known - list.begin();
        // An entry found by number may be another record of the same order; its row is kept for
        // the new one. The row and key go before list.erase, which makes the iterator known
        // invalid.
        row = sorted.Rows[size_t(at)];
        sorted.Rows.erase(sorted.Rows.begin() + at);
        if (byNumber)
            keys.erase(keys.begin() + at);
        list.erase(known);
    }
    // How one field of a multi-column sort is compared: by cell text in Column for a tick box, by
    // Rule for anything else.
    struct TField {
        bool TickBox = false;
        int Column = -1;
        TOrderCompare::TRule Rule;
    };
    std::vector<TField> fields;
    if (multi) {
        fields.reserve(size_t(MultiFieldIds.size()));
        for (const QString &field : std::as_const(MultiFieldIds)) {
            TField &f = fields.emplace_back();
            f.TickBox = IsSimpleCompare(field);
            if (f.TickBox)
                f.Column = getIndexByID(field);
            else
                f.Rule = KnownRuleOf(field);
        }
    }
    const int cellColumn = SortColumn >= 0 ? SortColumn : getIndexByID(SortField);
    const long double key = byNumber ? TOrderCompare::NumberOf(order, single) : 0;
    // Positive when the order is to stand before the listed one at `at`.
    const auto place = [&](size_t at) {
        if (multi) {
            int r = 0;
            for (const TField &f : fields) {
                r = f.TickBox ? CellCompare(order, list[at], f.Column) : compare.OrderCompare(order, list[at], f.Rule);
                if (r != 0)
                    break;
            }
            return FMultiSortAsc ? -r : r;
        }
        // With the order's key at 5 and the listed one at 7, r is -1. Descending false turns that
        // into 1, so the 5 goes first; Descending true leaves -1, and it goes after.
        const int r = byNumber ? (key < keys[at] ? -1 : keys[at] < key ? 1 : 0)
                      : byCell ? CellCompare(order, list[at], cellColumn)
                               : compare.OrderCompare(order, list[at], single);
        return Descending ? r : -r;
    };
    // Say the keys are 10, 20, 30, 40 with Descending false, and 25 is to be placed. Position 1
    // moves lo to 1, position 2 moves hi to 2, position 1 again steps lo to 2, and there the 25
    // goes before the 30, at position 2.
    int lo = 0;
    int hi = int(list.size()) - 1;
    int position = -1;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        const int c = place(size_t(mid));
        // The range has shrunk to one entry, so the order goes directly before or after it; an
        // equal one goes after.
        if (mid == hi) {
            position = c > 0 ? mid : mid + 1;
            break;
        }
        // With two neighbours left, mid equals lo, and setting lo to mid again would loop for
        // ever. The range is shortened by one instead.
        if (mid == lo && c != 0) {
            if (c > 0)
                --hi;
            else
                ++lo;
        } else if (c < 0) {
            lo = mid;
        } else if (c > 0) {
            hi = mid;
        } else {
            // An equal entry met earlier in the search ends it, and the order goes before that
            // entry.
            position = mid;
            break;
        }
    }
    // Only an empty list gets here, as the loop never runs for it; the order then goes in at 0.
    if (position < 0)
        position = int(list.size());
    // All three vectors take the new entry at the same position, which keeps them in step.
    list.insert(list.begin() + position, order);
    sorted.Rows.insert(sorted.Rows.begin() + position, row);
    if (byNumber)
        keys.insert(keys.begin() + position, key);
    TOrderBookNode *before = nullptr;
    // The grid row goes before the row of the next listed order; before stays null when the order
    // is last. A listed order whose row was not known at the time is looked up now.
    if (const size_t next = size_t(position + 1); next < list.size()) {
        before = sorted.Rows[next];
        if (!before)
            before = FindOrderNode(list[next]);
    }
    // Should the row's own work build the lists again, this one is gone.
    const quint64 epoch = m_sortedListsEpoch;
    TOrderBookNode *placed = PlaceRow(order, row, before);
    // The epoch is tested before list is touched, since after a rebuild list and sorted refer to a
    // destroyed object. Otherwise the row that PlaceRow returned is noted for the next placement.
    if (placed != row && epoch == m_sortedListsEpoch && list[size_t(position)] == order)
        sorted.Rows[size_t(position)] = placed;
}
