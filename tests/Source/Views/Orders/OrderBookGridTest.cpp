// The order book's grid: where it shows each row, against a plain walk of
// the model's open and shown rows, under every change a view makes of its
// rows (rows added at once or held and added in a batch, moved, sorted,
// opened, closed, hidden, a full reload); the keys, the branch and a
// selection across parents.
#include "Source/Views/Orders/TOrderBookGrid.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

namespace {

QVector<TOrderBookGridColumn> Columns()
{
    QVector<TOrderBookGridColumn> columns;
    for (const char *key : {"ORDERNO", "SYMBOL", "PRICE"}) {
        TOrderBookGridColumn column;
        column.Key = QString::fromLatin1(key);
        column.Title = column.Key;
        columns << column;
    }
    return columns;
}

class OrderBookGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.SetColumns(Columns());
        grid.setModel(&model);
        grid.header()->resizeSection(0, 200);
        grid.resize(500, 300);
        grid.show();
        QApplication::processEvents();
    }

    TOrderBookNode *Add(TOrderBookNode *parent, TOrderBookNode::TKind kind, bool last = true)
    {
        return model.AddNode(parent, kind, QStringLiteral("R%1").arg(++made), nullptr, last);
    }

    // A tree of groups, orders, sub-orders and trades.
    void Build(int groups, int orders)
    {
        for (int g = 0; g < groups; ++g) {
            TOrderBookNode *group = Add(nullptr, TOrderBookNode::Group);
            for (int o = 0; o < orders; ++o) {
                TOrderBookNode *order = Add(group, TOrderBookNode::Order);
                for (int e = 0; e < o % 3; ++e) {
                    TOrderBookNode *exch = Add(order, TOrderBookNode::Exch);
                    for (int t = 0; t < e + 1; ++t)
                        Add(exch, TOrderBookNode::Trade);
                }
            }
        }
    }

    // The rows shown, top to bottom, by a walk of the model's open rows.
    void Walk(const QModelIndex &parent, QStringList &rows) const
    {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex index = model.index(r, 0, parent);
            if (grid.isRowHidden(r, parent))
                continue;
            rows << index.data().toString();
            if (grid.isExpanded(index))
                Walk(index, rows);
        }
    }
    QStringList Expected() const
    {
        QStringList rows;
        Walk({}, rows);
        return rows;
    }

    // The grid's rows by its own reckoning, each where the walk puts it.
    void ExpectGridShows(const QStringList &rows, const std::string &step)
    {
        SCOPED_TRACE(step);
        ASSERT_EQ(grid.ShownRowCount(), rows.size());
        const int height = grid.RowHeight();
        grid.verticalScrollBar()->setValue(0);
        QStringList below;
        for (QModelIndex at = grid.indexAt(QPoint(1, 1)); at.isValid() && below.size() <= rows.size();
             at = grid.indexBelow(at))
            below << at.siblingAtColumn(0).data().toString();
        EXPECT_EQ(below, rows);
        for (int k = 0; k < rows.size(); ++k) {
            const QModelIndex index = grid.indexAt(QPoint(1, k * height + height / 2));
            if (k * height + height >= grid.viewport()->height())
                break;
            ASSERT_TRUE(index.isValid()) << k;
            EXPECT_EQ(index.siblingAtColumn(0).data().toString(), rows[k]) << k;
            EXPECT_EQ(grid.visualRect(index).top(), k * height) << k;
        }
        // Scrolled: the row at the top is the one at the scroll bar's value.
        const int top = grid.verticalScrollBar()->maximum();
        grid.verticalScrollBar()->setValue(top);
        if (!rows.isEmpty()) {
            EXPECT_EQ(grid.indexAt(QPoint(1, 1)).siblingAtColumn(0).data().toString(), rows[top]);
            EXPECT_EQ(grid.indexAbove(grid.indexAt(QPoint(1, 1))).isValid(), top > 0);
        }
        grid.verticalScrollBar()->setValue(0);
    }

    // A random row of the tree, the waiting ones and the root left out.
    TOrderBookNode *AnyRow(std::mt19937 &rng)
    {
        std::vector<TOrderBookNode *> rows;
        const std::function<void(TOrderBookNode *)> gather = [&](TOrderBookNode *node) {
            for (size_t i = size_t(node->WaitFront); i < node->Children.size() - size_t(node->WaitBack); ++i) {
                rows.push_back(node->Children[i].get());
                gather(node->Children[i].get());
            }
        };
        gather(model.Root());
        return rows.empty() ? nullptr : rows[std::uniform_int_distribution<size_t>(0, rows.size() - 1)(rng)];
    }

    TOrderBookGridModel model;
    TOrderBookGrid grid;
    int made = 0;
};

TEST_F(OrderBookGrid, ShowsWhatTheWalkShowsUnderEveryChange)
{
    Build(3, 6);
    ExpectGridShows(Expected(), "closed");
    grid.expandAll();
    ExpectGridShows(Expected(), "all open");
    std::mt19937 rng(11);
    for (int step = 0; step < 400; ++step) {
        TOrderBookNode *row = AnyRow(rng);
        ASSERT_NE(row, nullptr);
        const QModelIndex index = model.IndexOf(row);
        std::string what;
        switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
        case 0:
            what = "open or close";
            grid.setExpanded(index, !grid.isExpanded(index));
            break;
        case 1:
            what = "hide or show";
            grid.setRowHidden(index.row(), index.parent(), !grid.isRowHidden(index.row(), index.parent()));
            break;
        case 2:
            what = "add at once";
            Add(row->Kind == TOrderBookNode::Trade ? row->Parent : row,
                row->Kind == TOrderBookNode::Group ? TOrderBookNode::Order : TOrderBookNode::Exch, step % 2 == 0);
            break;
        case 3: {
            what = "held, added, moved, released";
            model.HoldInserts();
            TOrderBookNode *parent = row->Kind == TOrderBookNode::Trade ? row->Parent : row;
            Add(parent, TOrderBookNode::Trade, true);
            Add(parent, TOrderBookNode::Trade, false);
            if (TOrderBookNode *other = AnyRow(rng); other && other->Parent && other->Parent->Children.size() > 1)
                model.MoveNode(other, other->Parent == model.Root() ? nullptr : other->Parent,
                               other->Parent->Children.front().get());
            model.ReleaseInserts();
            break;
        }
        case 4:
            what = "moved first among its siblings";
            if (row->Parent && !row->Parent->Children.empty())
                model.MoveNode(row, row->Parent == model.Root() ? nullptr : row->Parent, row->Parent->Children.front().get());
            break;
        case 5:
            what = "moved under another parent";
            if (TOrderBookNode *to = AnyRow(rng); to && row->Kind == TOrderBookNode::Trade && to->Kind == TOrderBookNode::Exch)
                model.MoveNode(row, to);
            break;
        case 6:
            what = "children sorted backwards";
            model.SortChildren(row, [](const TOrderBookNode *a, const TOrderBookNode *b) { return a->Text() > b->Text(); });
            break;
        case 7:
            what = "several parents sorted in one change";
            model.SortMany({{row, [](const TOrderBookNode *a, const TOrderBookNode *b) { return a->Text() < b->Text(); }},
                            {nullptr, [](const TOrderBookNode *a, const TOrderBookNode *b) { return a->Text() > b->Text(); }}});
            break;
        default:
            what = "the event loop turned";
            QApplication::processEvents();
            break;
        }
        ExpectGridShows(Expected(), "step " + std::to_string(step) + ": " + what);
        if (HasFailure())
            return;
    }
}

TEST_F(OrderBookGrid, AReloadForgetsWhatWasOpenAndHidden)
{
    Build(2, 3);
    grid.expandAll();
    grid.setRowHidden(0, model.IndexOf(model.Root()->Children[0].get()), true);
    model.BeginBulk();
    model.Clear();
    Build(2, 3);
    model.EndBulk();
    QApplication::processEvents();
    EXPECT_EQ(Expected(), QStringList({QStringLiteral("R23"), QStringLiteral("R34")}));
    ExpectGridShows(Expected(), "reloaded");
}

TEST_F(OrderBookGrid, ExpandAllOpensEveryRowThatCanHoldRowsAndNoTrade)
{
    Build(1, 3);
    grid.expandAll();
    const std::function<void(const QModelIndex &)> check = [&](const QModelIndex &parent) {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex index = model.index(r, 0, parent);
            const TOrderBookNode *node = TOrderBookGridModel::NodeOf(index);
            EXPECT_EQ(grid.isExpanded(index), node->Kind != TOrderBookNode::Trade) << index.data().toString().toStdString();
            check(index);
        }
    };
    check({});
    grid.collapseAll();
    EXPECT_EQ(grid.ShownRowCount(), 1);
}

TEST_F(OrderBookGrid, ScrollingToARowOpensTheRowsAboveIt)
{
    Build(4, 30);
    TOrderBookNode *trade = model.Root()->Children[1]->Children[8]->Children[1]->Children[1].get();
    ASSERT_EQ(trade->Kind, TOrderBookNode::Trade);
    grid.scrollTo(model.IndexOf(trade), QAbstractItemView::PositionAtTop);
    EXPECT_TRUE(grid.isExpanded(model.IndexOf(trade->Parent)));
    EXPECT_TRUE(grid.isExpanded(model.IndexOf(model.Root()->Children[1].get())));
    EXPECT_EQ(grid.indexAt(QPoint(1, 1)).siblingAtColumn(0), model.IndexOf(trade));
}

TEST_F(OrderBookGrid, KeysMoveTheCurrentRowAndOpenAndCloseIt)
{
    Build(2, 3);
    grid.setFocus();
    grid.setCurrentIndex(model.IndexOf(model.Root()->Children[0].get()));
    struct Case {
        Qt::Key key;
        const char *current;
        bool open;
    };
    // R1 (group) > R2, R3 > R4 (exch) > R5, R6 ...; R12 the second group:
    // right opens, right again goes down into it, left goes back up, left
    // again closes.
    const Case cases[] = {
        {Qt::Key_Right, "R1", true}, {Qt::Key_Right, "R2", false}, {Qt::Key_Down, "R3", false},
        {Qt::Key_Left, "R1", true},  {Qt::Key_Left, "R1", false},  {Qt::Key_Down, "R12", false},
        {Qt::Key_Up, "R1", false},   {Qt::Key_End, "R12", false},  {Qt::Key_Home, "R1", false},
    };
    for (const Case &c : cases) {
        QTest::keyClick(&grid, c.key);
        const QModelIndex current = grid.currentIndex().siblingAtColumn(0);
        EXPECT_EQ(current.data().toString(), QString::fromLatin1(c.current)) << c.key;
        EXPECT_EQ(grid.isExpanded(current), c.open) << c.key;
    }
}

TEST_F(OrderBookGrid, TheBranchOpensItsRowAndSelectionsRunAcrossParents)
{
    Build(2, 2);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QModelIndex first = model.IndexOf(model.Root()->Children[0].get());
    const QRect row = grid.visualRect(first);
    // The branch stands left of the cell.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(row.left() - grid.indentation() / 2, row.center().y()));
    EXPECT_TRUE(grid.isExpanded(first));
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
    // R1, R2, R3 (its sub-order row closed), then the second group R6.
    const int height = grid.RowHeight();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(250, height / 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(250, 3 * height + height / 2));
    QStringList selected;
    for (const QModelIndex &index : grid.selectionModel()->selectedRows())
        selected << index.data().toString();
    selected.sort();
    EXPECT_EQ(selected, QStringList({"R1", "R2", "R3", "R6"}));
    // Select all takes the rows on screen order, at every level.
    grid.expand(model.IndexOf(model.Root()->Children[0]->Children[1].get()));
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    selected.clear();
    for (const QModelIndex &index : grid.selectionModel()->selectedRows())
        selected << index.data().toString();
    selected.sort();
    EXPECT_EQ(selected, QStringList({"R1", "R2", "R3", "R4", "R6"}));
    const QImage picture = grid.grab().toImage();
    EXPECT_FALSE(picture.isNull());
}

} // namespace

// A row's place among its siblings after moves of others across it: a few
// places off (one placement), far off (many rows moved in front) and none.
TEST_F(OrderBookGrid, ARowKnowsItsPlaceAfterMovesNearAndFar)
{
    TOrderBookNode *group = Add(nullptr, TOrderBookNode::Group);
    for (int i = 0; i < 120; ++i)
        Add(group, TOrderBookNode::Order);
    const auto expectPlaces = [&](const std::string &step) {
        SCOPED_TRACE(step);
        for (size_t i = 0; i < group->Children.size(); ++i)
            ASSERT_EQ(group->Children[i]->Row(), int(i));
    };
    expectPlaces("added");
    std::mt19937 rng(3);
    std::uniform_int_distribution<size_t> any(0, group->Children.size() - 1);
    for (int step = 0; step < 60; ++step) {
        // Between look-ups: one move, several, or a burst of rows sent to the front.
        const int moves = step % 3 == 0 ? 1 : step % 3 == 1 ? 5 : 70;
        for (int m = 0; m < moves; ++m) {
            TOrderBookNode *row = group->Children[any(rng)].get();
            TOrderBookNode *before = step % 3 == 2 ? group->Children.front().get() : group->Children[any(rng)].get();
            if (before != row)
                model.MoveNode(row, group, before);
        }
        expectPlaces("step " + std::to_string(step));
    }
}

// The scroll bar comes when the rows outgrow the page and goes when they
// fit again: the area lays its bars out only at those moments, not at
// every change of range.
TEST_F(OrderBookGrid, TheScrollBarComesAndGoesWithTheRows)
{
    // A layout asked for while the loop runs is laid at its next turn.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    TOrderBookNode *group = Add(nullptr, TOrderBookNode::Group);
    settle();
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    std::vector<TOrderBookNode *> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back(Add(group, TOrderBookNode::Order));
    grid.expandAll();
    settle();
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    const int maximum = grid.verticalScrollBar()->maximum();
    EXPECT_GT(maximum, 0);
    for (int i = 0; i < 5; ++i) {
        model.HoldInserts();
        model.MoveNode(rows[size_t(i)], group, group->Children.front().get());
        Add(group, TOrderBookNode::Order);
        model.ReleaseInserts();
        settle();
    }
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), maximum + 5);
    ExpectGridShows(Expected(), "rows moved and added");
    grid.collapseAll();
    settle();
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    grid.expandAll();
    settle();
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    model.Clear();
    settle();
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
}
