// The panes' string grid: cells and their looks, sizes, selection and the
// owners' mouse callbacks, on a real widget.
#include "tests/support/EventLoop.h"
#include "tickpanes/TStringAlignGrid.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The widget is 300 by 200, while four columns of 60 and five rows of 20 take 240 by 100. That
// leaves an area to the right of and below the cells, which the mouse test clicks on purpose.
class StringGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = std::make_unique<TStringAlignGrid>();
        grid->setColCount(4);
        grid->setRowCount(5);
        grid->setFixedRows(1);
        grid->setDefaultColWidth(60);
        grid->setDefaultRowHeight(20);
        grid->resize(300, 200);
        grid->show();
    }
    // The model wants row before column, the reverse of the grid's own order, so the swap is made
    // here. The role helper goes through this one too.
    QModelIndex index(int col, int row) { return grid->cellModel()->index(row, col); }
    QVariant role(int col, int row, int role) { return grid->cellModel()->data(index(col, row), role); }
    QPoint centre(int col, int row) { return grid->cellRect(col, row).center(); }

    std::unique_ptr<TStringAlignGrid> grid;
};

TEST_F(StringGrid, CellsAreAddressedByColumnThenRow)
{
    grid->setCells(2, 3, "x");
    EXPECT_EQ(grid->cells(2, 3), "x");
    // The mirrored address must stay empty, otherwise a grid that swapped column and row would
    // pass the line above.
    EXPECT_EQ(grid->cells(3, 2), "");
    EXPECT_EQ(role(2, 3, Qt::DisplayRole).toString(), "x");
    // Outside the grid: written nowhere, read as empty.
    grid->setCells(9, 9, "lost");
    grid->setCells(-1, 0, "lost");
    EXPECT_EQ(grid->cells(9, 9), "");
    EXPECT_EQ(grid->cells(-1, 0), "");
    grid->clearCells();
    EXPECT_EQ(grid->cells(2, 3), "");
}

TEST_F(StringGrid, CellLooksOverRowOverColumnOverFixed)
{
    // Sets the background and then the text colour of fixed cells: cell 2,0 reads gray as its
    // background and blue as its text below.
    grid->setFixedColor(Qt::gray, Qt::blue);
    grid->setColColor(1, Qt::green);
    grid->setRowColor(2, Qt::yellow);
    grid->setCellColor(1, 3, Qt::red);
    grid->setCellColor(1, 0, Qt::cyan);
    struct Case {
        int col, row;
        QColor background;
    } cases[] = {
        {1, 0, Qt::cyan},   // a stored cell beats the fixed looks
        {2, 0, Qt::gray},   // fixed row
        {1, 2, Qt::yellow}, // the row over the column
        {1, 3, Qt::red},    // the cell over the column
        {1, 4, Qt::green},  // the column
        {2, 4, QColor()},   // nothing: the view's
    };
    // Each case stacks looks on one cell. Cell 1,2 has a green column and a yellow row, and yellow
    // wins. Cell 2,4 has no look of its own, so an invalid QColor comes back and the choice is
    // left to the view.
    for (const Case &c : cases)
        EXPECT_EQ(grid->cellColor(c.col, c.row), c.background) << c.col << "," << c.row;
    EXPECT_EQ(grid->cellTextColor(2, 0), QColor(Qt::blue));
    // Text colours follow the same rule as backgrounds: the one stored for the cell replaces the
    // blue of the fixed cells, and the model's foreground role must agree with the getter.
    grid->setCellTextColor(2, 0, Qt::white);
    EXPECT_EQ(grid->cellTextColor(2, 0), QColor(Qt::white));
    EXPECT_EQ(role(2, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));

    grid->setDefaultAlignment(Qt::AlignRight);
    grid->setColAlignment(3, Qt::AlignHCenter);
    grid->setCellAlignment(0, 1, Qt::AlignLeft);
    EXPECT_EQ(grid->cellAlignment(0, 1), Qt::AlignLeft);
    EXPECT_EQ(grid->cellAlignment(0, 2), Qt::AlignRight);
    EXPECT_EQ(grid->cellAlignment(3, 2), Qt::AlignHCenter);
    // The getter returns the alignment as it was stored, while the model adds vertical centring
    // for the view, so the two answers differ by AlignVCenter.
    EXPECT_EQ(role(0, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));

    QFont bold = grid->font();
    bold.setBold(true);
    grid->setCellFont(1, 1, bold);
    EXPECT_TRUE(grid->cellFont(1, 1).bold());
    EXPECT_FALSE(grid->cellFont(1, 2).bold());
    grid->setCellHint(1, 1, "the hint");
    EXPECT_EQ(role(1, 1, Qt::ToolTipRole).toString(), "the hint");
    // A cell without a hint answers with an invalid QVariant rather than an empty string.
    EXPECT_FALSE(role(1, 2, Qt::ToolTipRole).isValid());
    grid->repaint(); // paints every kind of cell once (under the sanitizers)
}

TEST_F(StringGrid, ColumnsGrowAndShrinkKeepingCellsAndWidths)
{
    grid->setCells(1, 1, "a");
    grid->setCells(3, 1, "b");
    grid->setColWidth(1, 33);
    // Columns 2 and 3 are dropped here with the text "b". Column 1 lies inside the new count and
    // keeps both its text and its width of 33.
    grid->setColCount(2);
    EXPECT_EQ(grid->colCount(), 2);
    EXPECT_EQ(grid->cells(1, 1), "a");
    EXPECT_EQ(grid->cells(3, 1), "");
    grid->setColCount(6);
    EXPECT_EQ(grid->cells(1, 1), "a");
    EXPECT_EQ(grid->cells(3, 1), ""); // a removed column comes back empty
    EXPECT_EQ(grid->colWidth(1), 33);
    // Rows 2 to 4 go and two come back. Row 1 survives with its text, and row 3 returns at the
    // default height of 20.
    grid->setRowCount(2);
    grid->setRowCount(4);
    EXPECT_EQ(grid->cells(1, 1), "a");
    EXPECT_EQ(grid->rowHeight(3), 20);
}

TEST_F(StringGrid, RowHeightsAndFullSize)
{
    QFont f = grid->font();
    f.setPixelSize(16);
    // The height is 1.75 times the font size, whether that is set in pixels or points: 16 gives 28
    // exactly, and 9 gives 15.75, which becomes 16. Setting a point size replaces the pixel size
    // in a QFont, so the second call really measures 9.
    EXPECT_EQ(TStringAlignGrid::RowHeightFor(f), 28);
    f.setPointSizeF(9);
    EXPECT_EQ(TStringAlignGrid::RowHeightFor(f), 16); // 15.75 rounded up
    grid->setRowHeight(2, 40);
    EXPECT_EQ(grid->rowHeight(2), 40);
    EXPECT_EQ(grid->rowHeight(1), 20);
    // The full size is the sum of the cells plus both frame edges and one pixel. In height that is
    // four rows of 20 and the one of 40 set above, 120 before the extra.
    const int extra = 2 * grid->frameWidth() + 1;
    EXPECT_EQ(grid->fullWidth(), 4 * 60 + extra);
    EXPECT_EQ(grid->fullHeight(), 4 * 20 + 40 + extra);
}

TEST_F(StringGrid, UnchangedTextIsNotAnnounced)
{
    // The count is read below without running the event loop, so the change has to be announced at
    // once.
    grid->cellModel()->setAnnounceInterval(0);
    QSignalSpy changed(grid->cellModel(), &QAbstractItemModel::dataChanged);
    grid->setCells(1, 1, "7");
    grid->setCells(1, 1, "7");
    // An untouched cell already reads as empty, so writing an empty text to it is no change.
    // Neither is the second "7", which leaves one signal for three writes.
    grid->setCells(2, 2, "");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(StringGrid, FixedCellsAreNeverSelected)
{
    // Column 0 now joins row 0 as fixed. The two attempts that follow each break one of the
    // limits, and the selection stays at -1.
    grid->setFixedCols(1);
    grid->setSelectedCell(0, 2);
    EXPECT_EQ(grid->selectedCol(), -1);
    grid->setSelectedCell(2, 0);
    EXPECT_EQ(grid->selectedRow(), -1);
    grid->setSelectedCell(2, 3);
    EXPECT_EQ(grid->selectedCol(), 2);
    EXPECT_EQ(grid->selectedRow(), 3);
    // The earlier selection of 2,3 must survive this click: a fixed cell neither takes the
    // selection nor clears it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(0, 1));
    EXPECT_EQ(grid->selectedCol(), 2); // a click on a fixed cell selects nothing
}

TEST_F(StringGrid, MouseCallbacksCarryTheCellUntilTheOwnerLeaves)
{
    QObject owner;
    std::vector<std::string> seen;
    // Makes one handler per kind of event. Each writes an entry such as "down 2,3", with " right"
    // added for the right button, into the shared list, so the order of calls can be compared as
    // text.
    auto note = [&](const char *what) {
        return [&seen, what](TGridCellEvent *e) {
            seen.push_back(std::string(what) + " " + std::to_string(e->col) + "," + std::to_string(e->row) +
                           (e->button == Qt::RightButton ? " right" : ""));
        };
    };
    grid->onMouseDown(&owner, note("down"));
    grid->onMouseUp(&owner, note("up"));
    grid->onDoubleClick(&owner, note("double"));
    grid->onSelectCell(&owner, note("select"));
    // Reading the transcript also empties it, so each comparison covers just the events since the
    // last one.
    auto transcript = [&] {
        std::string all;
        for (const std::string &s : seen)
            all += s + ";";
        seen.clear();
        return all;
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 3));
    // The selection is reported before the press that caused it.
    EXPECT_EQ(transcript(), "select 2,3;down 2,3;up 2,3;");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(1, 2));
    // A simulated double click brings presses and releases of its own, so the entry is searched
    // for instead of comparing the whole text.
    EXPECT_NE(transcript().find("double 1,2;"), std::string::npos);
    // The point is inside the widget but beyond the 240 by 100 of cells. The owner still hears of
    // the button, with -1,-1 as the cell, and no selection is reported.
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, QPoint(290, 190)); // below the cells
    EXPECT_EQ(transcript(), "down -1,-1 right;");
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, QPoint(290, 190));
    EXPECT_EQ(transcript(), "up -1,-1 right;");

    EXPECT_EQ(grid->callbackCount(), 4);
    // One call takes back all four callbacks of this owner, whatever event they were registered
    // for.
    grid->removeCallbacks(&owner);
    EXPECT_EQ(grid->callbackCount(), 0);
    seen.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2, 2));
    EXPECT_TRUE(seen.empty());

    // An owner destroyed without taking its callbacks back is never called.
    {
        // The owner dies at the end of this block with its callback still registered. A call after
        // that would leave "gone 1,1" in the list.
        QObject gone;
        grid->onMouseDown(&gone, note("gone"));
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(1, 1));
    EXPECT_TRUE(seen.empty());
}

TEST_F(StringGrid, AHandlerMayDestroyTheGrid)
{
    int after = 0;
    // The grid is deleted while it is still going through its handlers for this press. It must
    // notice that and stop, so the second handler never runs and the counter stays 0.
    grid->onMouseDown(this, [&](TGridCellEvent *) { grid.reset(); });
    grid->onMouseDown(this, [&](TGridCellEvent *) { ++after; });
    QWidget *viewport = grid->viewport();
    // The press is built by hand because QTest::mouseClick would go on to send the release to a
    // viewport that no longer exists. Positions are worked out here, before the handler resets the
    // grid.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre(1, 1)), viewport->mapToGlobal(QPointF(centre(1, 1))),
                      Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &press);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(after, 0);
}

TEST_F(StringGrid, EditableCellsStoreTypedText)
{
    grid->setEditable(true);
    EXPECT_TRUE(grid->cellModel()->setData(index(1, 2), "typed", Qt::EditRole));
    EXPECT_EQ(grid->cells(1, 2), "typed");
    // Row 0 is fixed, so it refuses typed text even while the grid is editable.
    EXPECT_FALSE(grid->cellModel()->setData(index(1, 0), "fixed", Qt::EditRole));
    grid->setColCount(5); // a column added later is editable too
    EXPECT_TRUE(grid->cellModel()->setData(index(4, 2), "new", Qt::EditRole));
    EXPECT_EQ(grid->cells(4, 2), "new");
    grid->setEditable(false);
    EXPECT_FALSE(grid->cellModel()->setData(index(1, 2), "again", Qt::EditRole));
}

} // namespace
