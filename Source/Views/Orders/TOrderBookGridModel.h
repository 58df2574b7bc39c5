#pragma once
// The model behind an order book view's grid: the grid's columns (title,
// alignment, kind of cell) in display order, and the rows as a tree of
// nodes: group rows (user, then account), order rows (work children under
// their parent), "EXCH - " rows under their order and "TRADE - " rows under
// their exchange order. A node borrows the record it shows from the order
// store and never owns it; the view builds and moves the nodes. Cell texts
// are formatted in data(), so only what is on screen is formatted.
#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TPublishedRecord;

struct TOrderBookGridColumn {
    QString Key;
    QString Title;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The sectioned edit's kind (TIsDataType): tdtString, tdtCheck (a tick
    // box) or tdtButton (a push button); kept as its ordinal so that this
    // header stays clear of the edit's names.
    int Kind = 1;
    QString Caption;
    // TTolvPlugImageType of a button.
    int Image = 0;
};

// One row of the grid, on two cache lines of its own.
struct alignas(64) TOrderBookNode {
    enum TKind : uint8_t { Group, Order, Exch, Trade };
    // The first cache line holds what a report reads and writes of its row
    // (the record, the change count, the view's own cells, whether it is
    // hidden, the parent) and what the grid reads of every row it counts,
    // so a report waits on the memory for one line of its row, not two.
    TOrderBookNode *Parent = nullptr;
    std::vector<std::unique_ptr<TOrderBookNode>> Children;
    // Borrowed from the order store; nullptr for group rows.
    TPublishedRecord *Record = nullptr;
    // Cells the view writes itself (the acknowledge cell), by column key.
    QHash<QString, QString> Cells;
    // Counts the changes of the row's cells: a held grid repaints at its
    // release a row on screen whose count moved since its last paint, and a
    // sort key read at another count is out of date.
    unsigned Version = 0;
    TKind Kind = Group;
    bool Hidden = false;
    // Added while the grid was held: the views learn of it at the release.
    bool Waiting = false;
    // The grid's state of the row (TOrderBookGrid): open, hidden, and
    // whether its counts must be worked out again. A row whose reset mark
    // is not the grid's holds an earlier tree's state.
    bool GridOpen = false;
    bool GridHidden = false;
    bool GridStale = true;
    uint16_t GridReset = 0;
    // How many rows it takes on screen with its open rows.
    int GridRows = 0;

    // Where the row last stood among its siblings; checked before use.
    mutable int RowHint = 0;
    // How many rows its earlier siblings take on the grid.
    int GridBefore = 0;
    // How many of the children at the front and at the end are waiting.
    int WaitFront = 0;
    int WaitBack = 0;
    // Added in front during the bulk load of this number; put in place
    // when the load ends.
    unsigned FrontOf = 0;
    // How many of the children were added in front during a bulk load.
    int FrontCount = 0;
    // The move batch that last reordered the children.
    unsigned BatchOf = 0;
    // A group row's sorted list for real-time placement, by its place among
    // its view's lists (-1: none); the list names its group, checked before
    // use.
    int SortedList = -1;
    // The row's text: the order number, "EXCH - " / "TRADE - " + number, or
    // the group text. An order row reads its number from the record it
    // borrows, so a load of 10,000 rows neither copies nor later lets go of
    // 10,000 shared texts held by records long out of the cache.
    const QString &Text() const;
    // The text of a row that is not a stored order's (null for one that is).
    QString OwnText;
    // The sort keys read from the row's cells by the sorts so far, by field
    // id, each at the change count it was read at: a sort formats a cell
    // only once per change of the row, and a report need not touch them.
    // Made by the first sort that reads a key of the row; the last key's
    // field is null.
    struct TSortKey {
        QString Field;
        QString Text;
        double Number = 0;
        unsigned Version = 0;
    };
    mutable std::unique_ptr<TSortKey[]> SortKeys;

    // The position among all its siblings, waiting ones included.
    int Row() const;

    // Every full load frees its rows and makes them again: the freed
    // rows' memory is kept for the next load rather than going back to
    // the heap each time.
    static void *operator new(size_t size);
    static void operator delete(void *block, size_t size) noexcept;
};
// Two cache lines: the first holds what a report and the grid's counts read.
static_assert(sizeof(TOrderBookNode) <= 128, "a row takes two cache lines");

class TOrderBookGridModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // The column's kind, caption and image for the cell delegate.
    enum Role { KindRole = Qt::UserRole + 1, CaptionRole, ImageRole, KeyRole };
    // The text of a record's cell: (node, column key).
    using TCellText = std::function<QString(const TOrderBookNode *, const QString &)>;

    explicit TOrderBookGridModel(QObject *parent = nullptr);
    ~TOrderBookGridModel() override;

    void SetColumns(const QVector<TOrderBookGridColumn> &columns);
    const QVector<TOrderBookGridColumn> &Columns() const { return m_columns; }
    // Exchanges two columns.
    void SwapColumns(int i, int j);
    void SetCellText(TCellText cellText) { m_cellText = std::move(cellText); }
    // The background of a row (an invalid colour: the grid's own).
    using TRowColor = std::function<QColor(const TOrderBookNode *)>;
    void SetRowColor(TRowColor rowColor) { m_rowColor = std::move(rowColor); }

    // --- rows
    TOrderBookNode *Root() { return &m_root; }
    // A new row under parent (nullptr: top level), first or last.
    TOrderBookNode *AddNode(TOrderBookNode *parent, TOrderBookNode::TKind kind, const QString &text,
                            TPublishedRecord *record, bool last);
    // Moves a row under another parent, before `before` (nullptr: last).
    void MoveNode(TOrderBookNode *node, TOrderBookNode *parent, TOrderBookNode *before = nullptr);
    // Reorders a parent's children by the comparison (less than).
    void SortChildren(TOrderBookNode *parent, const std::function<bool(const TOrderBookNode *, const TOrderBookNode *)> &less);
    // Several parents' children reordered in one layout change, so that a
    // sort of every level remaps the open rows and the selection once.
    using TLess = std::function<bool(const TOrderBookNode *, const TOrderBookNode *)>;
    void SortMany(const std::vector<std::pair<TOrderBookNode *, TLess>> &sorts);
    // The row's cells changed.
    void NodeChanged(TOrderBookNode *node);
    // The same without telling the views: a held grid's release repaints
    // the rows on screen that changed.
    static void NodeTouched(TOrderBookNode *node);
    // A full load: rows are added without a notice each, and the views
    // are told once at the end.
    void BeginBulk();
    void EndBulk();
    // While the grid is held, new rows wait in the tree (every walk of the
    // nodes sees them) and the views are told of them in one batch per
    // parent at the release: the grid lays out and repaints once per
    // release rather than once per row.
    void HoldInserts();
    void ReleaseInserts();
    bool InsertsHeld() const { return m_holdInserts; }
    // Tells the views of every waiting row now (also done by IndexOf when
    // it is asked for a waiting row, so a row is never handed out unknown).
    void FlushInserts();
    // False while the row or a row above it waits.
    bool InView(const TOrderBookNode *node) const;
    // Called for each row the views have just been told of.
    using TAttached = std::function<void(TOrderBookNode *)>;
    void SetOnAttached(TAttached onAttached) { m_onAttached = std::move(onAttached); }
    void Clear();
    QModelIndex IndexOf(const TOrderBookNode *node, int column = 0) const;
    static TOrderBookNode *NodeOf(const QModelIndex &index);
    // How many times data() formatted a record's cell (for the speed checks).
    qint64 CellRequests() const { return m_cellRequests; }
    // What data() answers for the display and background roles, without
    // the variant: the delegate asks them for every cell it paints.
    QString DisplayText(const QModelIndex &index) const;
    QColor RowBackground(const TOrderBookNode *node) const;
    // The column's kind of cell (TIsDataType), tdtString when out of range.
    int ColumnKind(int column) const { return column >= 0 && column < m_columns.size() ? m_columns[column].Kind : 1; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    // A trade row (the child of a sub-order row) never has rows under it,
    // and says so: it can never be opened.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The grid reads the rows as the views know them, without the model's
    // hand-out of an index telling the views of waiting rows first.
    friend class TOrderBookGrid;
    TOrderBookNode *Owner(const QModelIndex &parent) const;
    // The row among the siblings the views know.
    static int ViewRow(const TOrderBookNode *node) { return node->Row() - node->Parent->WaitFront; }
    static int ViewCount(const TOrderBookNode *parent)
    {
        return int(parent->Children.size()) - parent->WaitFront - parent->WaitBack;
    }
    void ForgetWaiting();
    // Frees every row below the parent.
    static void FreeRows(TOrderBookNode *parent);
    // The index of a row the views know, without telling them of anything.
    QModelIndex MakeIndex(const TOrderBookNode *node, int column = 0) const;
    // Moves of a held grid: one layout change from the first move to the
    // release (or to the first index handed out meanwhile).
    void OpenMoveBatch();
    void CloseMoveBatch();
    // Keeps the parent's children as the views know them, once per batch,
    // before the batch first changes them.
    void KeepOrderOf(TOrderBookNode *parent);

    QVector<TOrderBookGridColumn> m_columns;
    TOrderBookNode m_root;
    TCellText m_cellText;
    TRowColor m_rowColor;
    bool m_bulk = false;
    // The bulk loads so far, and the parents the current one added rows
    // in front of: only those are put in order at its end.
    unsigned m_bulkNumber = 0;
    std::vector<TOrderBookNode *> m_frontParents;
    std::vector<std::pair<TOrderBookNode *, std::function<bool(const TOrderBookNode *, const TOrderBookNode *)>>> m_bulkSorts;
    mutable qint64 m_cellRequests = 0;
    bool m_holdInserts = false;
    bool m_moveBatch = false;
    unsigned m_batchNumber = 0;
    // The parents the open batch changed, each with its children as they
    // stood before: only indexes under these need to follow their rows.
    std::vector<std::pair<TOrderBookNode *, std::vector<TOrderBookNode *>>> m_batchParents;
    // While a layout change is told: the parents whose children it changed
    // (none: any row may have moved).
    std::vector<TOrderBookNode *> m_layoutParents;
    bool m_flushing = false;
    // Parents (known to the views) with waiting children, in order.
    std::vector<TOrderBookNode *> m_waitingParents;
    TAttached m_onAttached;
};
