#include "Source/Views/Orders/TOrderBookGridModel.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/TextPrefetch.h"
#include "platform/AddressChecker.h"
#include "knobed/KnobTypes.h"

#include <algorithm>
#include <new>

static_assert(tdtString == 1, "the model's default kind is a text cell");

int TOrderBookNode::Row() const
{
    if (!Parent)
        return 0;
    const auto &siblings = Parent->Children;
    if (RowHint >= 0 && size_t(RowHint) < siblings.size() && siblings[size_t(RowHint)].get() == this)
        return RowHint;
    // A row moved across it (a placement): it stands a few places off, found
    // in the parent's list without reading any other row.
    const size_t count = siblings.size();
    const size_t hint = std::min(size_t(std::max(RowHint, 0)), count);
    constexpr size_t kNear = 32;
    for (size_t d = 1; d <= kNear; ++d) {
        if (hint + d < count && siblings[hint + d].get() == this)
            return RowHint = int(hint + d);
        if (d <= hint && hint - d < count && siblings[hint - d].get() == this)
            return RowHint = int(hint - d);
    }
    // Many rows were added or moved in front: number the siblings again at
    // once, so a burst of look-ups costs one walk.
    for (size_t i = 0; i < count; ++i)
        siblings[i]->RowHint = int(i);
    return RowHint;
}

namespace {

// Rows' memory kept for reuse, one list per thread so that no lock is
// needed (the views live on one). Under the address sanitizer every row
// goes to the heap, so a row used after it was freed is still caught.
constexpr bool kKeepRows = !platform::kAddressChecked;
// Enough for a few full loads of a large book; beyond it rows go back.
constexpr size_t kKeptRowsMax = 1 << 16;

// The kept blocks' addresses stand in one array, so taking a block reads
// the array rather than the cold block itself (a freed row's memory is
// seldom in the cache by the next load).
struct TKeptRows {
    void **Blocks = nullptr;
    size_t Count = 0;
};

// Nothing to destroy: a row freed while the program ends still finds its
// list, and the kept blocks stay reachable from it.
TKeptRows &KeptRows()
{
    thread_local TKeptRows kept;
    return kept;
}

} // namespace

namespace {

const QString &OrderNumberOf(const TPublishedRecord *record)
{
    return static_cast<const TtolvOrder *>(record)->TolvOrderNo;
}

// The same text, without reading the characters when both share them.
bool SameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

const QString &TOrderBookNode::Text() const
{
    if (Kind == Order && Record && OwnText.isNull())
        return OrderNumberOf(Record);
    return OwnText;
}

void *TOrderBookNode::operator new(size_t size)
{
    if (kKeepRows && size == sizeof(TOrderBookNode)) {
        TKeptRows &kept = KeptRows();
        if (kept.Count > 0) {
#if defined(__GNUC__) || defined(__clang__)
            // A load takes many blocks in a row, each long out of the cache:
            // the block a few rows on is asked for now, for writing, so the
            // new row's fields do not wait on the memory (the copy of its
            // text, an atomic count, would wait for every pending write).
            constexpr size_t kAhead = 8;
            if (kept.Count > kAhead) {
                const char *ahead = static_cast<const char *>(kept.Blocks[kept.Count - 1 - kAhead]);
                for (size_t line = 0; line < sizeof(TOrderBookNode); line += 64)
                    __builtin_prefetch(ahead + line, 1);
                __builtin_prefetch(ahead + sizeof(TOrderBookNode) - 1, 1);
            }
#endif
            return kept.Blocks[--kept.Count];
        }
    }
    return ::operator new(size, std::align_val_t(alignof(TOrderBookNode)));
}

void TOrderBookNode::operator delete(void *block, size_t size) noexcept
{
    if (!block)
        return;
    if (kKeepRows && size == sizeof(TOrderBookNode)) {
        TKeptRows &kept = KeptRows();
        if (!kept.Blocks)
            kept.Blocks = new (std::nothrow) void *[kKeptRowsMax];
        if (kept.Blocks && kept.Count < kKeptRowsMax) {
            kept.Blocks[kept.Count++] = block;
            return;
        }
    }
    ::operator delete(block, std::align_val_t(alignof(TOrderBookNode)));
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
        emit dataChanged(index(0, std::min(i, j)), index(ViewCount(&m_root) - 1, std::max(i, j)));
}

TOrderBookNode *TOrderBookGridModel::AddNode(TOrderBookNode *parent, TOrderBookNode::TKind kind, const QString &text,
                                             TPublishedRecord *record, bool last)
{
    if (!parent)
        parent = &m_root;
    auto node = std::make_unique<TOrderBookNode>();
    node->Kind = kind;
    node->Record = record;
    // An order row named by its record's number reads it from there.
    if (kind != TOrderBookNode::Order || !record || !SameText(text, OrderNumberOf(record)))
        node->OwnText = text;
    node->Parent = parent;
    TOrderBookNode *added = node.get();
    auto &children = parent->Children;
    // A group row or the top level gathers many rows: room for them at
    // once rather than a move of the list at every doubling.
    if (children.empty() && (parent == &m_root || parent->Kind == TOrderBookNode::Group))
        children.reserve(16);
    if (m_bulk) {
        if (!last) {
            added->FrontOf = m_bulkNumber;
            if (parent->FrontCount++ == 0)
                m_frontParents.push_back(parent);
        }
        children.push_back(std::move(node));
        return added;
    }
    if (!InView(parent) || m_moveBatch) {
        // The views learn of it with its parent, or with the moves.
        if (m_moveBatch && InView(parent))
            KeepOrderOf(parent);
        children.insert(last ? children.end() : children.begin(), std::move(node));
        return added;
    }
    if (m_holdInserts && !m_flushing) {
        if (parent->WaitFront + parent->WaitBack == 0)
            m_waitingParents.push_back(parent);
        added->Waiting = true;
        if (last) {
            ++parent->WaitBack;
            children.push_back(std::move(node));
        } else {
            ++parent->WaitFront;
            children.insert(children.begin(), std::move(node));
        }
        return added;
    }
    const int row = last ? ViewCount(parent) : 0;
    beginInsertRows(parent == &m_root ? QModelIndex() : MakeIndex(parent), row, row);
    children.insert(children.begin() + parent->WaitFront + row, std::move(node));
    endInsertRows();
    return added;
}

bool TOrderBookGridModel::InView(const TOrderBookNode *node) const
{
    for (; node && node != &m_root; node = node->Parent)
        if (node->Waiting)
            return false;
    return node == &m_root;
}

void TOrderBookGridModel::HoldInserts()
{
    m_holdInserts = true;
}

void TOrderBookGridModel::ReleaseInserts()
{
    m_holdInserts = false;
    CloseMoveBatch();
    FlushInserts();
}

void TOrderBookGridModel::OpenMoveBatch()
{
    if (m_moveBatch)
        return;
    // No row waits while a batch is open (its new rows go straight into the
    // tree), so a row's place among its siblings is its place for the views.
    FlushInserts();
    // Every layout change here moves rows, never columns: the hint spares
    // the column header its look at its sections each time.
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    ++m_batchNumber;
    m_batchParents.clear();
    m_moveBatch = true;
}

void TOrderBookGridModel::KeepOrderOf(TOrderBookNode *parent)
{
    if (!m_moveBatch || parent->BatchOf == m_batchNumber)
        return;
    parent->BatchOf = m_batchNumber;
    std::vector<TOrderBookNode *> children;
    children.reserve(parent->Children.size());
    for (const auto &child : parent->Children)
        children.push_back(child.get());
    m_batchParents.emplace_back(parent, std::move(children));
}

void TOrderBookGridModel::CloseMoveBatch()
{
    if (!m_moveBatch)
        return;
    m_moveBatch = false;
    // Only an index under a parent whose children the batch changed can
    // name another row now; every other one (the open rows of the rest of
    // the tree, most of the list) stays as it is and is not looked at.
    QModelIndexList before, after;
    if (!m_batchParents.empty()) {
        // The views keep an index of every open row: the changed parents
        // are told apart by address from a short sorted list, without a
        // read of each index's parent row (most of them far apart in
        // memory, a wait on the memory each).
        std::vector<std::pair<const void *, size_t>> changed;
        changed.reserve(m_batchParents.size());
        for (size_t i = 0; i < m_batchParents.size(); ++i)
            changed.emplace_back(m_batchParents[i].first, i);
        std::sort(changed.begin(), changed.end());
        const QModelIndexList kept = persistentIndexList();
        for (const QModelIndex &index : kept) {
            const void *parent = index.internalPointer();
            const auto at = std::lower_bound(changed.cbegin(), changed.cend(), parent,
                                             [](const auto &entry, const void *p) { return entry.first < p; });
            if (!parent || at == changed.cend() || at->first != parent)
                continue;
            const std::vector<TOrderBookNode *> &was = m_batchParents[at->second].second;
            const TOrderBookNode *node = index.row() >= 0 && size_t(index.row()) < was.size() ? was[size_t(index.row())] : nullptr;
            const QModelIndex now = node ? MakeIndex(node, index.column()) : QModelIndex();
            if (now != index) {
                before.append(index);
                after.append(now);
            }
        }
    }
    if (!before.isEmpty())
        changePersistentIndexList(before, after);
    // The parents whose children changed: the grid lays out only those.
    m_layoutParents.clear();
    for (const auto &changed : m_batchParents)
        m_layoutParents.push_back(changed.first);
    if (m_layoutParents.empty())
        m_layoutParents.push_back(&m_root);
    m_batchParents.clear();
    emit layoutChanged({}, VerticalSortHint);
    m_layoutParents.clear();
}

void TOrderBookGridModel::FlushInserts()
{
    if (m_waitingParents.empty() || m_flushing || m_bulk)
        return;
    m_flushing = true;
    std::vector<TOrderBookNode *> attached;
    // A parent's front rows first, then its end rows: each a block the
    // views take in one notice.
    for (TOrderBookNode *parent : m_waitingParents) {
        const QModelIndex at = parent == &m_root ? QModelIndex() : MakeIndex(parent);
        auto &children = parent->Children;
        if (const int front = parent->WaitFront; front > 0) {
            beginInsertRows(at, 0, front - 1);
            for (int i = 0; i < front; ++i) {
                children[size_t(i)]->Waiting = false;
                attached.push_back(children[size_t(i)].get());
            }
            parent->WaitFront = 0;
            endInsertRows();
        }
        if (const int back = parent->WaitBack; back > 0) {
            const int known = ViewCount(parent);
            beginInsertRows(at, known, known + back - 1);
            for (size_t i = children.size() - size_t(back); i < children.size(); ++i) {
                children[i]->Waiting = false;
                attached.push_back(children[i].get());
            }
            parent->WaitBack = 0;
            endInsertRows();
        }
    }
    m_waitingParents.clear();
    m_flushing = false;
    if (m_onAttached)
        for (TOrderBookNode *node : attached)
            m_onAttached(node);
}

void TOrderBookGridModel::ForgetWaiting()
{
    // The views read the whole tree again (a reset): every row is known.
    for (TOrderBookNode *parent : m_waitingParents) {
        for (auto &child : parent->Children)
            child->Waiting = false;
        parent->WaitFront = parent->WaitBack = 0;
    }
    m_waitingParents.clear();
}

void TOrderBookGridModel::MoveNode(TOrderBookNode *node, TOrderBookNode *parent, TOrderBookNode *before)
{
    if (!parent)
        parent = &m_root;
    if (!node || node == before || m_bulk)
        return;
    if (!InView(parent) && node->Parent == parent) {
        // Nothing of it is known to the views yet.
        auto &children = parent->Children;
        const auto at = std::find_if(children.begin(), children.end(), [&](const auto &n) { return n.get() == node; });
        if (at == children.end())
            return;
        std::unique_ptr<TOrderBookNode> owned = std::move(*at);
        children.erase(at);
        auto to = before && before->Parent == parent
                      ? std::find_if(children.begin(), children.end(), [&](const auto &n) { return n.get() == before; })
                      : children.end();
        children.insert(to, std::move(owned));
        return;
    }
    if (m_holdInserts && !m_flushing) {
        // A held grid takes every move of the hold in one layout change at
        // the release: a move told at once costs the views a walk over
        // every row they keep an index of.
        if (node->Parent == parent && !node->Waiting && (!before || !before->Waiting)) {
            const auto &siblings = parent->Children;
            const int at = node->Row();
            const int next = before && before->Parent == parent ? before->Row() : int(siblings.size());
            if (next == at + 1)
                return; // already in place
        }
        OpenMoveBatch();
        TOrderBookNode *from = node->Parent;
        KeepOrderOf(from);
        KeepOrderOf(parent);
        auto &siblings = from->Children;
        const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto &n) { return n.get() == node; });
        if (at == siblings.end())
            return;
        std::unique_ptr<TOrderBookNode> owned = std::move(*at);
        siblings.erase(at);
        auto &children = parent->Children;
        auto to = before && before->Parent == parent
                      ? std::find_if(children.begin(), children.end(), [&](const auto &n) { return n.get() == before; })
                      : children.end();
        owned->Parent = parent;
        children.insert(to, std::move(owned));
        return;
    }
    FlushInserts();
    TOrderBookNode *from = node->Parent;
    const int source = ViewRow(node);
    int target = before && before->Parent == parent ? ViewRow(before) : ViewCount(parent);
    if (from == parent && (target == source || target == source + 1))
        return;
    const QModelIndex fromIndex = from == &m_root ? QModelIndex() : MakeIndex(from);
    const QModelIndex toIndex = parent == &m_root ? QModelIndex() : MakeIndex(parent);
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
    if (!InView(parent) || m_moveBatch) {
        if (m_moveBatch && InView(parent))
            KeepOrderOf(parent);
        std::stable_sort(children.begin(), children.end(), [&](const auto &a, const auto &b) { return less(a.get(), b.get()); });
        return;
    }
    if (children.size() < 2 ||
        std::is_sorted(children.begin(), children.end(), [&](const auto &a, const auto &b) { return less(a.get(), b.get()); }))
        return;
    FlushInserts();
    const QModelIndex parentIndex = parent == &m_root ? QModelIndex() : MakeIndex(parent);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, VerticalSortHint);
    QModelIndexList before = persistentIndexList();
    QVector<std::pair<TOrderBookNode *, int>> moved;
    for (const QModelIndex &index : std::as_const(before))
        moved.append({NodeOf(index), index.column()});
    std::stable_sort(children.begin(), children.end(), [&](const auto &a, const auto &b) { return less(a.get(), b.get()); });
    QModelIndexList after;
    for (const auto &[node, column] : std::as_const(moved))
        after.append(node ? MakeIndex(node, column) : QModelIndex());
    changePersistentIndexList(before, after);
    m_layoutParents.assign(1, parent);
    emit layoutChanged({QPersistentModelIndex(parentIndex)}, VerticalSortHint);
    m_layoutParents.clear();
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
    if (m_moveBatch) {
        for (const auto *sort : due) {
            TOrderBookNode *parent = sort->first ? sort->first : &m_root;
            const TLess &less = sort->second;
            if (InView(parent))
                KeepOrderOf(parent);
            std::stable_sort(parent->Children.begin(), parent->Children.end(),
                             [&](const auto &a, const auto &b) { return less(a.get(), b.get()); });
        }
        return;
    }
    FlushInserts();
    emit layoutAboutToBeChanged({}, VerticalSortHint);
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
        after.append(node ? MakeIndex(node, column) : QModelIndex());
    changePersistentIndexList(before, after);
    m_layoutParents.clear();
    for (const auto *sort : due)
        m_layoutParents.push_back(sort->first ? sort->first : &m_root);
    emit layoutChanged({}, VerticalSortHint);
    m_layoutParents.clear();
}

void TOrderBookGridModel::BeginBulk()
{
    if (m_bulk)
        return;
    CloseMoveBatch();
    beginResetModel();
    ForgetWaiting();
    m_bulk = true;
    ++m_bulkNumber;
    m_frontParents.clear();
}

void TOrderBookGridModel::EndBulk()
{
    if (!m_bulk)
        return;
    // Rows added in front stand before the appended ones, the latest
    // first. Only the parents that took rows in front are reordered, and
    // a parent whose rows all came in front is just turned round, without
    // a look at each row (a full load of a large book reads no row again).
    // Positions are numbered again when first asked for (Row()).
    for (TOrderBookNode *parent : m_frontParents) {
        auto &children = parent->Children;
        if (size_t(parent->FrontCount) == children.size()) {
            std::reverse(children.begin(), children.end());
        } else {
            std::vector<std::unique_ptr<TOrderBookNode>> ordered;
            ordered.reserve(children.size());
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if ((*it)->FrontOf == m_bulkNumber)
                    ordered.push_back(std::move(*it));
            for (auto &child : children)
                if (child)
                    ordered.push_back(std::move(child));
            children = std::move(ordered);
        }
        parent->FrontCount = 0;
    }
    m_frontParents.clear();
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
    if (node)
        ++node->Version;
    if (m_bulk)
        return;
    // Open moves repaint every row at the release.
    if (!node || node == &m_root || m_columns.isEmpty() || !InView(node) || m_moveBatch)
        return;
    emit dataChanged(IndexOf(node, 0), IndexOf(node, int(m_columns.size()) - 1));
}

void TOrderBookGridModel::NodeTouched(TOrderBookNode *node)
{
    ++node->Version;
}

void TOrderBookGridModel::FreeRows(TOrderBookNode *parent)
{
    // Every row of a large book at once: each row and its text's counter
    // are asked for a few rows ahead, so freeing them does not wait on the
    // memory one row at a time.
    auto &children = parent->Children;
    const size_t count = children.size();
    for (size_t i = 0; i < count; ++i) {
#if defined(__GNUC__) || defined(__clang__)
        // The whole row (its text's address stands past the first line),
        // and the text's counter for the write that lets go of it.
        if (i + 8 < count) {
            const char *row = reinterpret_cast<const char *>(children[i + 8].get());
            for (size_t line = 0; line < sizeof(TOrderBookNode); line += 64)
                __builtin_prefetch(row + line);
            __builtin_prefetch(row + sizeof(TOrderBookNode) - 1);
        }
        if (i + 4 < count)
            if (const QString &text = children[i + 4]->OwnText; !text.isNull())
                textprefetch::Header(text, textprefetch::Use::Write);
#endif
        if (!children[i]->Children.empty())
            FreeRows(children[i].get());
        children[i].reset();
    }
    children.clear();
}

void TOrderBookGridModel::Clear()
{
    if (m_bulk) {
        FreeRows(&m_root);
        m_bulkSorts.clear();
        m_frontParents.clear();
        return;
    }
    CloseMoveBatch();
    beginResetModel();
    ForgetWaiting();
    FreeRows(&m_root);
    endResetModel();
}

QModelIndex TOrderBookGridModel::IndexOf(const TOrderBookNode *node, int column) const
{
    if (!node || node == &m_root)
        return {};
    // Asked from outside while moves wait: the views learn of them first.
    if (m_moveBatch)
        const_cast<TOrderBookGridModel *>(this)->CloseMoveBatch();
    if (!InView(node)) {
        // Asked for a waiting row: the views learn of every waiting row
        // first, so the index is one they know.
        const_cast<TOrderBookGridModel *>(this)->FlushInserts();
        if (!InView(node))
            return {};
    }
    return MakeIndex(node, column);
}

QModelIndex TOrderBookGridModel::MakeIndex(const TOrderBookNode *node, int column) const
{
    if (!node || node == &m_root)
        return {};
    return createIndex(ViewRow(node), column, const_cast<TOrderBookNode *>(node->Parent));
}

TOrderBookNode *TOrderBookGridModel::NodeOf(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    auto *parent = static_cast<TOrderBookNode *>(index.internalPointer());
    if (!parent || index.row() < 0 || index.row() >= ViewCount(parent))
        return nullptr;
    return parent->Children[size_t(index.row() + parent->WaitFront)].get();
}

TOrderBookNode *TOrderBookGridModel::Owner(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return const_cast<TOrderBookNode *>(&m_root);
    return NodeOf(parent);
}

QModelIndex TOrderBookGridModel::index(int row, int column, const QModelIndex &parent) const
{
    // As hasIndex, with the parent's row looked up once: the grid asks for
    // every row it paints or selects.
    if (row < 0 || column < 0 || column >= m_columns.size() || (parent.isValid() && parent.column() != 0))
        return {};
    TOrderBookNode *owner = Owner(parent);
    if (!owner || row >= ViewCount(owner))
        return {};
    return createIndex(row, column, owner);
}

bool TOrderBookGridModel::hasChildren(const QModelIndex &parent) const
{
    if (m_columns.isEmpty() || (parent.isValid() && parent.column() != 0))
        return false;
    const TOrderBookNode *owner = Owner(parent);
    return owner && ViewCount(owner) > 0;
}

Qt::ItemFlags TOrderBookGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return QAbstractItemModel::flags(index);
    // Told from the parent row, which the index names, without a read of
    // the row itself: only trade rows stand under a sub-order row.
    const auto *parent = static_cast<const TOrderBookNode *>(index.internalPointer());
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return parent && parent != &m_root && parent->Kind == TOrderBookNode::Exch ? flags | Qt::ItemNeverHasChildren : flags;
}

QModelIndex TOrderBookGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    auto *parent = static_cast<TOrderBookNode *>(child.internalPointer());
    if (!parent || parent == &m_root)
        return {};
    return MakeIndex(parent);
}

int TOrderBookGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const TOrderBookNode *owner = Owner(parent);
    return owner ? ViewCount(owner) : 0;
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
            return node->Text();
        if (const auto cell = node->Cells.constFind(column.Key); cell != node->Cells.cend())
            return *cell;
        if (!node->Record || !m_cellText || column.Kind != tdtString)
            return {};
        ++m_cellRequests;
        return m_cellText(node, column.Key);
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.Alignment);
    case Qt::BackgroundRole: {
        const QColor color = RowBackground(NodeOf(index));
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case KindRole: return int(column.Kind);
    case CaptionRole: return column.Caption;
    case ImageRole: return int(column.Image);
    case KeyRole: return column.Key;
    default: return {};
    }
}

QString TOrderBookGridModel::DisplayText(const QModelIndex &index) const
{
    const TOrderBookNode *node = NodeOf(index);
    if (!node || index.column() >= m_columns.size())
        return {};
    if (index.column() == 0)
        return node->Text();
    const TOrderBookGridColumn &column = m_columns[index.column()];
    if (const auto cell = node->Cells.constFind(column.Key); cell != node->Cells.cend())
        return *cell;
    if (!node->Record || !m_cellText || column.Kind != tdtString)
        return {};
    ++m_cellRequests;
    return m_cellText(node, column.Key);
}

QColor TOrderBookGridModel::RowBackground(const TOrderBookNode *node) const
{
    return m_rowColor && node && node->Record ? m_rowColor(node) : QColor();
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
