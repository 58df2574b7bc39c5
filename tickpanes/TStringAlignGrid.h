#pragma once
// The string grid of the price panes: a table of text cells, each with its
// own alignment, background, text colour, font and hint, over the price
// list's model (TmultiPriceModel, whose item-less rows show stored cells)
// and painted by the price list's delegate.
//
// How a pane uses it:
//   auto *grid = new TStringAlignGrid(this);
//   grid->setColCount(5);
//   grid->setRowCount(11);
//   grid->setFixedRows(1);                      // row 0: captions
//   grid->setDefaultAlignment(Qt::AlignRight);  // every column
//   grid->setCells(1, 0, tr("Bid"));            // (col, row), as callers write cells
//   grid->setCellColor(1, 3, Qt::yellow);       // a cell's background
//   grid->setColWidth(2, 2);
//   grid->onMouseDown(this, [this](TGridCellEvent *e) { clicked(e->col, e->row); });
//   ...and in the pane's destructor: grid->removeCallbacks(this)
//   (a QObject owner is also watched: a destroyed owner is never called).
//
// Every position is (col, row), as the frames address cells; the model
// underneath takes (row, col) like Qt. Rows and columns count from 0 and
// include the fixed ones; the view's own headers are hidden. Writing outside
// the grid is ignored; reading outside it gives empty text. Unchanged text
// written again costs no repaint, so a pane may write every cell on every
// update. Changes reach the screen at most every model announce interval.
#include "tickpanes/TmultiPriceModel.h"
#include "tolvlib/TsubCallbacks.h"

#include <QTableView>

class TStringAlignGrid;

// A mouse event on a cell. col and row are -1 outside every cell.
struct TGridCellEvent {
    TStringAlignGrid *grid = nullptr;
    int col = -1;
    int row = -1;
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
    QPoint pos; // in the grid's viewport
};

class TStringAlignGrid : public QTableView
{
    Q_OBJECT
public:
    using CellHandler = std::function<void(TGridCellEvent *)>;

    explicit TStringAlignGrid(QWidget *parent = nullptr);
    ~TStringAlignGrid() override;

    TmultiPriceModel *cellModel() const { return m_model; }

    // Size. New columns take the default alignment; new rows the default height.
    void setColCount(int cols);
    int colCount() const { return m_model->columnCount(); }
    void setRowCount(int rows);
    int rowCount() const { return m_model->rowCount(); }
    void setFixedRows(int rows) { m_model->setFixedRows(rows); }
    int fixedRows() const { return m_model->fixedRows(); }
    void setFixedCols(int cols) { m_model->setFixedCols(cols); }
    int fixedCols() const { return m_model->fixedCols(); }

    // Cells.
    void setCells(int col, int row, const QString &text) { m_model->setCellText(row, col, text); }
    QString cells(int col, int row) const;
    void setCellAlignment(int col, int row, Qt::Alignment alignment) { m_model->setCellAlignment(row, col, alignment); }
    Qt::Alignment cellAlignment(int col, int row) const;
    void setCellColor(int col, int row, const QColor &background) { m_model->setCellBackground(row, col, background); }
    QColor cellColor(int col, int row) const;
    void setCellTextColor(int col, int row, const QColor &colour) { m_model->setCellTextColor(row, col, colour); }
    QColor cellTextColor(int col, int row) const;
    void setCellFont(int col, int row, const QFont &font) { m_model->setCellFont(row, col, font); }
    QFont cellFont(int col, int row) const; // the font the cell is drawn in
    void setCellHint(int col, int row, const QString &hint) { m_model->setCellHint(row, col, hint); }
    QString cellHint(int col, int row) const { return m_model->cellHint(row, col); }
    // Texts and looks of every cell back to empty (sizes stay).
    void clearCells() { m_model->clearAllCells(); }
    void clearRow(int row) { m_model->clearCells(row); }

    // Rows, columns and the grid as a whole.
    void setDefaultAlignment(Qt::Alignment alignment); // every column, now and added later
    Qt::Alignment defaultAlignment() const { return m_defaultAlignment; }
    void setColAlignment(int col, Qt::Alignment alignment);
    void setColFont(int col, const QFont &font);
    void setColTextColor(int col, const QColor &colour);
    void setColColor(int col, const QColor &background);
    void setRowColor(int row, const QColor &background);
    void setFixedColor(const QColor &background, const QColor &textColor = QColor());
    void setFixedFont(const QFont &font) { m_model->setFixedFont(font); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    int colWidth(int col) const { return columnWidth(col); }
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height); // every row, now and added later
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setRowHeight(int row, int height);
    // ceil(1.75 x the font's size) in pixels (size taken as a magnitude).
    static int RowHeightFor(const QFont &font);
    // The default row height from the grid's font.
    void fitRowHeightToFont() { setDefaultRowHeight(RowHeightFor(font())); }
    // Width and height of all columns and rows with the frame: the size that
    // shows the whole grid without scroll bars.
    int fullWidth() const;
    int fullHeight() const;
    void setShowHints(bool on) { m_showHints = on; }
    bool showHints() const { return m_showHints; }
    void setEditable(bool on); // typed text is stored into the cell
    bool editable() const { return m_editable; }
    void setRowSelect(bool on); // whole rows are selected
    void setSelectedColors(const QColor &background, const QColor &textColor);

    // Selection: the current cell, (-1, -1) for none. Fixed cells are never selected.
    void setSelectedCell(int col, int row);
    int selectedCol() const;
    int selectedRow() const;
    // The cell under a viewport point; false (and -1, -1) outside every cell.
    bool mouseToCell(const QPoint &pos, int *col, int *row) const;
    QRect cellRect(int col, int row) const { return visualRect(m_model->index(row, col)); }

    // Callbacks, called in registration order; the owner takes them back
    // with removeCallbacks. A QObject owner is watched.
    void onMouseDown(QObject *owner, CellHandler handler) { m_mouseDown.Add(owner, true, std::move(handler), {}); }
    void onMouseDown(const void *owner, CellHandler handler) { m_mouseDown.Add(owner, false, std::move(handler), {}); }
    void onMouseUp(QObject *owner, CellHandler handler) { m_mouseUp.Add(owner, true, std::move(handler), {}); }
    void onMouseUp(const void *owner, CellHandler handler) { m_mouseUp.Add(owner, false, std::move(handler), {}); }
    void onDoubleClick(QObject *owner, CellHandler handler) { m_doubleClick.Add(owner, true, std::move(handler), {}); }
    void onDoubleClick(const void *owner, CellHandler handler) { m_doubleClick.Add(owner, false, std::move(handler), {}); }
    // The current cell changed (by mouse, keys or setSelectedCell); button is NoButton.
    void onSelectCell(QObject *owner, CellHandler handler) { m_selectCell.Add(owner, true, std::move(handler), {}); }
    void onSelectCell(const void *owner, CellHandler handler) { m_selectCell.Add(owner, false, std::move(handler), {}); }
    void removeCallbacks(const void *owner);
    void removeCallbacks(QObject *owner) { removeCallbacks(static_cast<const void *>(owner)); }
    int callbackCount() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // False when the grid went away inside a handler.
    bool fire(TsubCallbackList<TGridCellEvent> &list, QMouseEvent *event, const QModelIndex &index);

    TmultiPriceModel *m_model;
    Qt::Alignment m_defaultAlignment = Qt::AlignLeft;
    int m_defaultRowHeight = 0;
    bool m_showHints = true;
    bool m_editable = false;
    TsubCallbackList<TGridCellEvent> m_mouseDown;
    TsubCallbackList<TGridCellEvent> m_mouseUp;
    TsubCallbackList<TGridCellEvent> m_doubleClick;
    TsubCallbackList<TGridCellEvent> m_selectCell;
};
