/*
 * Sums an account's filled orders into one row per symbol and serves the rows to a grid as a Qt
 * table model. Fill walks the order list, Counts picks the orders, RowOf finds or makes the
 * symbol's row and AddFill adds to one of its four sums. m_index maps a symbol to its position in
 * m_rows, so the two are cleared and extended together. Cells and headers go through m_columns,
 * whose attribute ids decide what a column shows, whatever its position.
 */
#include "Source/Views/Account/TTradeSummaryModel.h"

#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderBaseList.h"

#include <QBrush>

#include <algorithm>

namespace {

constexpr int kBuy = 0;
constexpr int kSell = 1;
constexpr int kOpen = 1;

bool IsClose(int openClose)
{
    return openClose == 2 || openClose == 3;
}

QVariant Alignment(const Tcolinfo *info)
{
    // Without column information the text goes to the right, like a right-aligned column.
    const Qt::Alignment horizontal = !info || info->alignment == taRight ? Qt::AlignRight
                                     : info->alignment == taLeft       ? Qt::AlignLeft
                                                                       : Qt::AlignHCenter;
    return QVariant::fromValue(horizontal | Qt::AlignVCenter);
}

} // namespace

TTradeSummaryModel::TTradeSummaryModel(const TFormatter &formatter, QObject *parent)
    : QAbstractTableModel(parent), m_formatter(formatter)
{
}

TTradeSummaryModel::~TTradeSummaryModel() = default;

bool TTradeSummaryModel::Counts(const TtolvOrder &order, const QString &account)
{
    // A work order's parent reads the fills of its children, which count
    // themselves: counted too, every work order would count twice.
    constexpr qint32 kWorkParent = 0x10000000;
    // The cheap tests first: most orders of a dealer's store are another
    // account's or unfilled.
    return order.FillQty >= 1 && order.Account == account && !IsSIOrder(&order) && !order.GroupMark &&
           !(order.OrderFlags2 & kWorkParent);
}

// On closing, the order's side is the opposite of the position's: a sell of 300 with open/close 2
// or 3 adds 300 to CloseLong, not to a short sum. A pair that matches no branch adds nothing.
void TTradeSummaryModel::AddFill(TDisplayData &row, const TtolvOrder &order)
{
    const qint64 filled = order.FillQty;
    if (order.Side == kBuy) {
        if (order.OpenClose == kOpen)
            row.OpenLong += filled;
        else if (IsClose(order.OpenClose))
            row.CloseShort += filled;
    } else if (order.Side == kSell) {
        if (order.OpenClose == kOpen)
            row.OpenShort += filled;
        else if (IsClose(order.OpenClose))
            row.CloseLong += filled;
    }
}

void TTradeSummaryModel::SetColumns(const TcolList &columns)
{
    // The number of columns may change, so views must drop their indexes: a reset, not
    // dataChanged.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// The reference holds until the next new symbol, as push_back may move the rows; Fill uses it at
// once.
TDisplayData &TTradeSummaryModel::RowOf(const QString &symbol)
{
    const auto found = m_index.constFind(symbol);
    if (found != m_index.constEnd())
        return m_rows[size_t(*found)];
    // Taken before push_back, the size is the index of the row about to be added.
    m_index.insert(symbol, int(m_rows.size()));
    m_rows.push_back(TDisplayData{symbol});
    return m_rows.back();
}

void TTradeSummaryModel::Fill(const TTOLVOrderBaseList &orders, const QString &account)
{
    beginResetModel();
    m_rows.clear();
    m_index.clear();
    const int count = orders.getOrderCount();
    for (int i = 0; i < count; ++i) {
        const TtolvOrder *order = orders.getOrderByIndex(i);
        if (order && Counts(*order, account))
            AddFill(RowOf(order->Symbol), *order);
    }
    endResetModel();
}

void TTradeSummaryModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_index.clear();
    endResetModel();
}

const TDisplayData *TTradeSummaryModel::Row(int row) const
{
    // Null also for the empty row shown when there is no data, which makes CellText return an
    // empty string for it.
    return row >= 0 && row < DataRowCount() ? &m_rows[size_t(row)] : nullptr;
}

QString TTradeSummaryModel::Text(const TDisplayData &row, int attr) const
{
    switch (attr) {
    case colSymbol:
        return row.Symbol;
    case colOpenLong:
        return m_formatter.IntegerFormat(row.OpenLong);
    case colCloseLong:
        return m_formatter.IntegerFormat(row.CloseLong);
    case colOpenShort:
        return m_formatter.IntegerFormat(row.OpenShort);
    case colCloseShort:
        return m_formatter.IntegerFormat(row.CloseShort);
    default:
        return {};
    }
}

QString TTradeSummaryModel::CellText(int row, int column) const
{
    const TDisplayData *data = Row(row);
    const Tcolinfo *info = column >= 0 ? m_columns.getColInfo(column) : nullptr;
    return data && info ? Text(*data, info->attr) : QString();
}

void TTradeSummaryModel::SetRowColors(platform::TColor primary, platform::TColor secondary)
{
    m_primary = primary;
    m_secondary = secondary;
    // rowCount is at least 1, so it is a model without columns that is held back here; index()
    // would give it no valid corner.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

platform::TColor TTradeSummaryModel::RowColor(int row) const
{
    // Grid rows count from 1 under the header.
    return (row + 1) % 2 == 1 ? m_secondary : m_primary;
}

void TTradeSummaryModel::SetTextColor(platform::TColor color)
{
    m_text = color;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

int TTradeSummaryModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Clear or an empty result still leaves one row, which has colours but no text.
    return std::max(1, DataRowCount());
}

int TTradeSummaryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.getCount();
}

QVariant TTradeSummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return Alignment(m_columns.getColInfo(index.column()));
    case Qt::BackgroundRole:
        return QBrush(platform::ToQColor(RowColor(index.row())));
    case Qt::ForegroundRole:
        return QBrush(platform::ToQColor(m_text));
    default:
        return {};
    }
}

QVariant TTradeSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The check keeps a negative section away from the column list; a section without column
    // information gets no header.
    const Tcolinfo *info = section >= 0 ? m_columns.getColInfo(section) : nullptr;
    if (!info)
        return {};
    if (role == Qt::DisplayRole)
        return info->showLabel;
    if (role == Qt::TextAlignmentRole)
        return Alignment(info);
    return {};
}
