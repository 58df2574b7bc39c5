#include "Source/Views/Orders/TOrderBookGridModel.h"

#include "knobed/KnobTypes.h"

static_assert(tdtString == 1, "the model's default kind is a text cell");

TOrderBookGridModel::TOrderBookGridModel(QObject *parent) : QAbstractItemModel(parent) {}

void TOrderBookGridModel::SetColumns(const QVector<TOrderBookGridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void TOrderBookGridModel::SwapColumns(int i, int j)
{
    if (i == j || i < 0 || j < 0 || i >= m_columns.size() || j >= m_columns.size())
        return;
    std::swap(m_columns[i], m_columns[j]);
    emit headerDataChanged(Qt::Horizontal, std::min(i, j), std::max(i, j));
}

QModelIndex TOrderBookGridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column);
}

QModelIndex TOrderBookGridModel::parent(const QModelIndex &) const
{
    return {};
}

int TOrderBookGridModel::rowCount(const QModelIndex &) const
{
    return 0;
}

int TOrderBookGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TOrderBookGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const TOrderBookGridColumn &column = m_columns[index.column()];
    switch (role) {
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.Alignment);
    case KindRole: return int(column.Kind);
    case CaptionRole: return column.Caption;
    case ImageRole: return int(column.Image);
    case KeyRole: return column.Key;
    default: return {};
    }
}

QVariant TOrderBookGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const TOrderBookGridColumn &column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole: return column.Title;
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.Alignment);
    case KeyRole: return column.Key;
    default: return {};
    }
}
