/*
 * Serves the position grid: keeps the rows, columns, settings and colours, and works out text,
 * alignment, tooltip or background when the view asks. Display text runs from data() through
 * CellText() to PositionMonValues::CellText(), except closing dates, which come from a hash kept
 * here. New rows or columns go through a model reset, and SetRows() also drops two lookup indexes
 * that are refilled on demand. Working closes, closing dates and colours change in place and are
 * announced with dataChanged. Price items still without data call back into ItemData() until none
 * is left waiting.
 */
#include "Source/Views/Account/TPositionMonModel.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Views/Account/TPositionMonColumns.h"
#include "tolvlib/TsubItem.h"

#include <QColor>

#include <algorithm>

using namespace PositionMonColumns;

QString TPositionMonRow::Key() const
{
    return Position ? Position->Symbol + PositionMonValues::SideSuffix(Side) : QString();
}

TPositionMonModel::TPositionMonModel(QObject *parent)
    : QAbstractTableModel(parent), m_formatter(std::make_unique<TFormatter>())
{
}

// The waiting items hold a callback to this object, so it is withdrawn here; otherwise a later
// price would call a destroyed model. The items must still exist at this point.
TPositionMonModel::~TPositionMonModel()
{
    ReleaseWaitingItems();
}

int TPositionMonModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The extra row has no entry in m_rows: Row(0) gives nullptr for it, and its cells and key
    // come out empty. Use DataRowCount() to count positions.
    return m_rows.empty() ? 1 : int(m_rows.size());
}

int TPositionMonModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.getCount();
}

const TPositionMonRow *TPositionMonModel::Row(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

// The index holds row numbers, so it is valid only until SetRows() clears it. If two rows had the
// same key, the later one would be found; an unknown key gives -1.
int TPositionMonModel::RowOfKey(const QString &key) const
{
    // Built on first use: most rebuilds have no selection to restore.
    if (m_rowOfKey.isEmpty() && !m_rows.empty()) {
        m_rowOfKey.reserve(qsizetype(m_rows.size()));
        for (size_t i = 0; i < m_rows.size(); ++i)
            m_rowOfKey.insert(m_rows[i].Key(), int(i));
    }
    return m_rowOfKey.value(key, -1);
}

int TPositionMonModel::ColumnOfAttr(int attr) const
{
    return m_columns.indexOf(QString::number(attr));
}

// Compares keywords rather than attribute ids, so "CN_NAME" finds whichever Chinese-name column is
// shown. With a repeated column the leftmost one is returned.
int TPositionMonModel::ColumnOfKeyword(const QString &keyword) const
{
    for (int c = 0; c < m_columns.getCount(); ++c)
        if (KeywordOfAttr(m_columns.getColInfo(c)->attr).compare(keyword, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QStringList TPositionMonModel::Heads(const TcolList &columns)
{
    QStringList heads;
    for (int i = 0; i < columns.getCount(); ++i)
        heads << columns.getColInfo(i)->showLabel;
    return heads;
}

QString TPositionMonModel::RowKey(int row) const
{
    const TPositionMonRow *r = Row(row);
    return r ? r->Key() : QString();
}

PositionMonValues::TRowData TPositionMonModel::RowData(const TPositionMonRow &row) const
{
    PositionMonValues::TRowData data;
    data.Position = row.Position;
    data.Item = row.Item;
    data.Side = row.Side;
    data.AvailableClose = row.AvailableClose;
    return data;
}

QString TPositionMonModel::CellText(int row, int column) const
{
    const TPositionMonRow *r = Row(row);
    const Tcolinfo *c = column >= 0 ? m_columns.getColInfo(column) : nullptr;
    if (!r || !c)
        return QString();
    // The closing date belongs to the symbol and is not part of TRowData, so it is answered before
    // the general formatting; the long and short rows of a symbol show the same text.
    if (c->attr == kClosingDate)
        return r->Position ? m_closingDates.value(r->Position->Symbol) : QString();
    return PositionMonValues::CellText(c->attr, RowData(*r), m_settings, *m_formatter);
}

QString TPositionMonModel::CellText(int row, const QString &keyword) const
{
    const int column = ColumnOfKeyword(keyword);
    return column < 0 ? QString() : CellText(row, column);
}

QVariant TPositionMonModel::RowBackground(int row) const
{
    platform::TColor colour = 0;
    // Bit 1 is the value 2, so modes 2 and 3 both take the grid colour. Otherwise row 0 counts as
    // the first, odd row and takes the secondary colour, row 1 the alternate one.
    if (m_zebraMode & 2)
        colour = m_grid;
    else
        colour = (row + 1) % 2 == 1 ? m_secondary : m_alternate;
    if (!colour)
        return QVariant();
    return platform::ToQColor(colour);
}

QVariant TPositionMonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // Counted for display text only, and mutable because data() is const.
        ++m_displayCalls;
        return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Tcolinfo *c = m_columns.getColInfo(index.column());
        const Qt::Alignment horizontal = !c                      ? Qt::AlignLeft
                                         : c->alignment == taLeft ? Qt::AlignLeft
                                         : c->alignment == taCenter ? Qt::AlignHCenter
                                                                    : Qt::AlignRight;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    case Qt::ToolTipRole: {
        const Tcolinfo *c = m_columns.getColInfo(index.column());
        const TPositionMonRow *r = Row(index.row());
        if (c && c->attr == kSymbol && r && r->Position && r->Position->Symbol.startsWith(u'#'))
            return tr("It is a special symbol unkown by TOLV system");
        return QVariant();
    }
    case Qt::BackgroundRole:
        return RowBackground(index.row());
    default:
        return QVariant();
    }
}

QVariant TPositionMonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    const Tcolinfo *c = section >= 0 ? m_columns.getColInfo(section) : nullptr;
    if (!c)
        return QVariant();
    if (role == Qt::DisplayRole)
        return c->showLabel;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QVariant();
}

void TPositionMonModel::SetColumns(TcolList columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

// The rows carry borrowed pointers to positions and price items, which cells dereference at paint
// time, so the owner must replace or clear the rows before those objects go away. Both indexes
// store row numbers of the old list and have to be emptied inside the same reset.
void TPositionMonModel::SetRows(std::vector<TPositionMonRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_rowOfKey.clear();
    m_rowsOfSymbol.clear();
    endResetModel();
}

int TPositionMonModel::SetWorkingCloses(const QString &symbol, qint64 buying, qint64 selling)
{
    if (m_rows.empty())
        return 0;
    // Rows without a position are left out of the index, which is why the loop below can
    // dereference Position unchecked.
    if (m_rowsOfSymbol.isEmpty())
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].Position)
                m_rowsOfSymbol[m_rows[i].Position->Symbol].push_back(int(i));
    const auto found = m_rowsOfSymbol.constFind(symbol);
    if (found == m_rowsOfSymbol.cend())
        return 0;
    int changed = 0;
    for (int i : *found) {
        TPositionMonRow &row = m_rows[size_t(i)];
        if (row.Side == PositionMonValues::sdNet)
            continue;
        const qint64 working = row.Side == PositionMonValues::sdLong ? selling : buying;
        // Holding 10 long with 4 on working sell orders leaves 6 to close; with 12 on sell orders
        // the result is held at 0 instead of going negative.
        const qint64 available = std::max<qint64>(0, PositionMonValues::CurrentQty(*row.Position, row.Side) - working);
        if (available == row.AvailableClose)
            continue;
        row.AvailableClose = available;
        ++changed;
        // The whole row is announced, as both the available and the closing quantity derive from
        // this figure. The max keeps the column index from going below 0 when no columns are
        // shown.
        emit dataChanged(index(i, 0), index(i, std::max(0, columnCount() - 1)), {Qt::DisplayRole});
    }
    return changed;
}

void TPositionMonModel::Clear()
{
    SetRows({});
}

void TPositionMonModel::SetClosingDate(const QString &symbol, const QString &value)
{
    // The contains() test tells a symbol never set from one stored with an empty value, since
    // value() gives an empty string for both.
    if (m_closingDates.value(symbol) == value && m_closingDates.contains(symbol))
        return;
    m_closingDates.insert(symbol, value);
    // The date is already stored by now, so a column that is hidden today shows it once it is
    // added.
    const int column = ColumnOfAttr(kClosingDate);
    if (column < 0)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Position && m_rows[i].Position->Symbol.trimmed() == symbol) {
            const QModelIndex at = index(int(i), column);
            emit dataChanged(at, at, {Qt::DisplayRole});
        }
}

void TPositionMonModel::SetRowColors(int zebraMode, platform::TColor alternate, platform::TColor secondary,
                                     platform::TColor grid)
{
    m_zebraMode = zebraMode;
    m_alternate = alternate;
    m_secondary = secondary;
    m_grid = grid;
    // rowCount() is at least 1, so the placeholder row is repainted too.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// The first item given for a symbol is kept and later calls for it are ignored until it arrives or
// is released, so the callback is not registered twice for one symbol.
void TPositionMonModel::WaitForData(const QString &symbol, TsubItem *item)
{
    if (!item || m_waitingItems.contains(symbol))
        return;
    m_waitingItems.insert(symbol, item);
    item->AddOnData(this, &TPositionMonModel::ItemData);
}

void TPositionMonModel::ReleaseWaitingItems()
{
    for (TsubItem *item : std::as_const(m_waitingItems))
        item->DeleteOnData(this, &TPositionMonModel::ItemData);
    m_waitingItems.clear();
}

// Unhooks itself first, so later ticks of this item no longer come here. The map is keyed by
// symbol, so the item is looked up by value and each symbol waiting on it is removed. The signal
// comes last, when the map is already empty and a slot may start waiting for new items.
void TPositionMonModel::ItemData(TsubItem *item)
{
    item->DeleteOnData(this, &TPositionMonModel::ItemData);
    for (auto it = m_waitingItems.begin(); it != m_waitingItems.end();) {
        if (it.value() == item)
            it = m_waitingItems.erase(it);
        else
            ++it;
    }
    if (m_waitingItems.isEmpty())
        emit WaitingItemsArrived();
}
