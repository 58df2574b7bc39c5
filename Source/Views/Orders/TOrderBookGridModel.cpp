#include "Source/Views/Orders/TOrderBookGridModel.h"

#include "knobed/KnobTypes.h"

#include <algorithm>

static_assert(tdtString == 1, "the model's default kind is a text cell");

int TOrderBookNode::Row() const
{
    if (!Parent)
        return 0;
    const auto &siblings = Parent->Children;
    if (RowHint >= 0 && size_t(RowHint) < siblings.size() && siblings[size_t(RowHint)].get() == this)
        return RowHint;
    // A row was added or moved in front: number the siblings again at once,
    // so a burst of look-ups costs one walk.
    for (size_t i = 0; i < siblings.size(); ++i)
        siblings[i]->RowHint = int(i);
    return RowHint;
}

TOrderBookGridModel::TOrderBookGridModel(QObject *parent) : QAbstractItemModel(parent) {}

TOrderBookGridModel::~TOrderBookGridModel() = default;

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
    if (!m_root.Children.empty())
        emit dataChanged(index(0, std::min(i, j)), index(int(m_root.Children.size()) - 1, std::max(i, j)));
}

TOrderBookNode *TOrderBookGridModel::AddNode(TOrderBookNode *parent, TOrderBookNode::TKind kind, const QString &text,
                                             TPublishedRecord *record, bool last)
{
    if (!parent)
        parent = &m_root;
    auto node = std::make_unique<TOrderBookNode>();
    node->Kind = kind;
    node->Text = text;
    node->Record = record;
    node->Parent = parent;
    if (m_bulk) {
        node->Front = !last;
        TOrderBookNode *added = node.get();
        parent->Children.push_back(std::move(node));
        return added;
    }
    const int row = last ? int(parent->Children.size()) : 0;
    beginInsertRows(parent == &m_root ? QModelIndex() : IndexOf(parent), row, row);
    TOrderBookNode *added = node.get();
    parent->Children.insert(parent->Children.begin() + row, std::move(node));
    endInsertRows();
    return added;
}

void TOrderBookGridModel::MoveNode(TOrderBookNode *node, TOrderBookNode *parent, TOrderBookNode *before)
{
    if (!parent)
        parent = &m_root;
    if (!node || node == before || m_bulk)
        return;
    TOrderBookNode *from = node->Parent;
    const int source = node->Row();
    int target = before && before->Parent == parent ? before->Row() : int(parent->Children.size());
    if (from == parent && (target == source || target == source + 1))
        return;
    const QModelIndex fromIndex = from == &m_root ? QModelIndex() : IndexOf(from);
    const QModelIndex toIndex = parent == &m_root ? QModelIndex() : IndexOf(parent);
    if (!beginMoveRows(fromIndex, source, source, toIndex, target))
        return;
    std::unique_ptr<TOrderBookNode> owned = std::move(from->Children[size_t(source)]);
    from->Children.erase(from->Children.begin() + source);
    if (from == parent && target > source)
        --target;
    owned->Parent = parent;
    parent->Children.insert(parent->Children.begin() + target, std::move(owned));
    endMoveRows();
}

void TOrderBookGridModel::SortChildren(TOrderBookNode *parent,
                                       const std::function<bool(const TOrderBookNode *, const TOrderBookNode *)> &less)
{
    if (!parent)
        parent = &m_root;
    if (m_bulk) {
        m_bulkSorts.emplace_back(parent, less);
        return;
    }
    auto &children = parent->Children;
    if (children.size() < 2 ||
        std::is_sorted(children.begin(), children.end(), [&](const auto &a, const auto &b) { return less(a.get(), b.get()); }))
        return;
    const QModelIndex parentIndex = parent == &m_root ? QModelIndex() : IndexOf(parent);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)});
    QModelIndexList before = persistentIndexList();
    QVector<std::pair<TOrderBookNode *, int>> moved;
    for (const QModelIndex &index : std::as_const(before))
        moved.append({NodeOf(index), index.column()});
    std::stable_sort(children.begin(), children.end(), [&](const auto &a, const auto &b) { return less(a.get(), b.get()); });
    QModelIndexList after;
    for (const auto &[node, column] : std::as_const(moved))
        after.append(IndexOf(node, column));
    changePersistentIndexList(before, after);
    emit layoutChanged({QPersistentModelIndex(parentIndex)});
}

void TOrderBookGridModel::SortMany(const std::vector<std::pair<TOrderBookNode *, TLess>> &sorts)
{
    if (m_bulk) {
        for (const auto &sort : sorts)
            m_bulkSorts.emplace_back(sort.first ? sort.first : &m_root, sort.second);
        return;
    }
    std::vector<const std::pair<TOrderBookNode *, TLess> *> due;
    for (const auto &sort : sorts) {
        TOrderBookNode *parent = sort.first ? sort.first : &m_root;
        const TLess &less = sort.second;
        auto &children = parent->Children;
        if (children.size() >= 2 &&
            !std::is_sorted(children.begin(), children.end(), [&](const auto &a, const auto &b) { return less(a.get(), b.get()); }))
            due.push_back(&sort);
    }
    if (due.empty())
        return;
    emit layoutAboutToBeChanged();
    QModelIndexList before = persistentIndexList();
    QVector<std::pair<TOrderBookNode *, int>> moved;
    for (const QModelIndex &index : std::as_const(before))
        moved.append({NodeOf(index), index.column()});
    for (const auto *sort : due) {
        TOrderBookNode *parent = sort->first ? sort->first : &m_root;
        const TLess &less = sort->second;
        std::stable_sort(parent->Children.begin(), parent->Children.end(),
                         [&](const auto &a, const auto &b) { return less(a.get(), b.get()); });
    }
    QModelIndexList after;
    for (const auto &[node, column] : std::as_const(moved))
        after.append(IndexOf(node, column));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void TOrderBookGridModel::BeginBulk()
{
    if (m_bulk)
        return;
    beginResetModel();
    m_bulk = true;
}

void TOrderBookGridModel::EndBulk()
{
    if (!m_bulk)
        return;
    // Rows added in front stand before the appended ones, the latest first.
    std::function<void(TOrderBookNode *)> settle = [&](TOrderBookNode *parent) {
        auto &children = parent->Children;
        if (std::any_of(children.begin(), children.end(), [](const auto &n) { return n->Front; })) {
            std::vector<std::unique_ptr<TOrderBookNode>> ordered;
            ordered.reserve(children.size());
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if ((*it)->Front)
                    ordered.push_back(std::move(*it));
            for (auto &child : children)
                if (child)
                    ordered.push_back(std::move(child));
            children = std::move(ordered);
        }
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->Front = false;
            children[i]->RowHint = int(i);
            if (!children[i]->Children.empty())
                settle(children[i].get());
        }
    };
    settle(&m_root);
    for (const auto &bulkSort : m_bulkSorts) {
        // A lambda may not capture a structured binding in every compiler
        // the project builds with.
        const auto &parent = bulkSort.first;
        const auto &less = bulkSort.second;
        std::stable_sort(parent->Children.begin(), parent->Children.end(),
                         [&](const auto &a, const auto &b) { return less(a.get(), b.get()); });
        for (size_t i = 0; i < parent->Children.size(); ++i)
            parent->Children[i]->RowHint = int(i);
    }
    m_bulkSorts.clear();
    m_bulk = false;
    endResetModel();
}

void TOrderBookGridModel::NodeChanged(TOrderBookNode *node)
{
    if (m_bulk)
        return;
    if (!node || node == &m_root || m_columns.isEmpty())
        return;
    emit dataChanged(IndexOf(node, 0), IndexOf(node, int(m_columns.size()) - 1));
}

void TOrderBookGridModel::Clear()
{
    if (m_bulk) {
        m_root.Children.clear();
        m_bulkSorts.clear();
        return;
    }
    beginResetModel();
    m_root.Children.clear();
    endResetModel();
}

QModelIndex TOrderBookGridModel::IndexOf(const TOrderBookNode *node, int column) const
{
    if (!node || node == &m_root)
        return {};
    return createIndex(node->Row(), column, const_cast<TOrderBookNode *>(node->Parent));
}

TOrderBookNode *TOrderBookGridModel::NodeOf(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    auto *parent = static_cast<TOrderBookNode *>(index.internalPointer());
    if (!parent || index.row() < 0 || size_t(index.row()) >= parent->Children.size())
        return nullptr;
    return parent->Children[size_t(index.row())].get();
}

TOrderBookNode *TOrderBookGridModel::Owner(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return const_cast<TOrderBookNode *>(&m_root);
    return NodeOf(parent);
}

QModelIndex TOrderBookGridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, Owner(parent));
}

QModelIndex TOrderBookGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    auto *parent = static_cast<TOrderBookNode *>(child.internalPointer());
    if (!parent || parent == &m_root)
        return {};
    return IndexOf(parent);
}

int TOrderBookGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const TOrderBookNode *owner = Owner(parent);
    return owner ? int(owner->Children.size()) : 0;
}

int TOrderBookGridModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

QVariant TOrderBookGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const TOrderBookGridColumn &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const TOrderBookNode *node = NodeOf(index);
        if (!node)
            return {};
        if (index.column() == 0)
            return node->Text;
        if (const auto cell = node->Cells.constFind(column.Key); cell != node->Cells.cend())
            return *cell;
        if (!node->Record || !m_cellText || column.Kind != tdtString)
            return {};
        ++m_cellRequests;
        return m_cellText(node, column.Key);
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.Alignment);
    case Qt::BackgroundRole: {
        const TOrderBookNode *node = m_rowColor ? NodeOf(index) : nullptr;
        const QColor color = node && node->Record ? m_rowColor(node) : QColor();
        return color.isValid() ? QVariant(color) : QVariant();
    }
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
