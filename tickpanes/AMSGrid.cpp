/*
 * Lets callers address a QTableWidget by column and then row, and swaps the two for Qt, which
 * wants the row first. Cells come into being on demand through Cell(), which the setters use.
 * Reading an alignment or a colour also creates the cell, while reading text, hint or font does
 * not. Mouse events go on to one stored callback per kind, in addition to the table's own
 * handling.
 */
#include "tickpanes/AMSGrid.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {
// Marks a cell whose font was set on purpose; the item's font() alone cannot tell, as it returns a
// default font when none was set.
constexpr int kOwnFont = Qt::UserRole + 1;
// The cell must lie inside the table's current counts. The table owns the item, so the pointer is
// good only until the cell is reset or removed.
QTableWidgetItem *Cell(TAMSGrid *g, int c, int r)
{
    QTableWidgetItem *i = g->item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, c, i);
    }
    return i;
}
} // namespace

TAMSGrid::TAMSGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without these two lines the style's minimum would stop very low rows and columns of width 0.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(0);
}
void TAMSGrid::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->pos());
    // Runs before the table handles the press, so the current cell is still the previous one; that
    // is why the cell is taken from the mouse position. A press outside the cells is not reported.
    if (i.isValid() && pressed)
        pressed(i.column(), i.row());
    QTableWidget::mousePressEvent(e);
}
void TAMSGrid::mouseReleaseEvent(QMouseEvent *e)
{
    // The table goes first, so the callback sees the updated current cell. That cell may differ
    // from the one under the mouse, and is -1, -1 when there is none.
    QTableWidget::mouseReleaseEvent(e);
    if (released)
        released(currentColumn(), currentRow(), e->pos());
}
void TAMSGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableWidget::mouseDoubleClickEvent(e);
    if (doubleClicked && e->button() == Qt::LeftButton)
        doubleClicked(currentColumn(), currentRow(), e->pos());
}

void AMSGridSetColumnCount(TAMSGrid *g, int n) { g->setColumnCount(n); }
int AMSGridColumnCount(TAMSGrid *g) { return g->columnCount(); }
void AMSGridSetRowCount(TAMSGrid *g, int n) { g->setRowCount(n); }
int AMSGridRowCount(TAMSGrid *g) { return g->rowCount(); }
void AMSGridSetText(TAMSGrid *g, int c, int r, const QString &s) { Cell(g, c, r)->setText(s); }
QString AMSGridText(TAMSGrid *g, int c, int r) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
void AMSGridSetHint(TAMSGrid *g, int c, int r, const QString &s) { Cell(g, c, r)->setToolTip(s); }
QString AMSGridHint(TAMSGrid *g, int c, int r) { return g->item(r, c) ? g->item(r, c)->toolTip() : QString(); }
void AMSGridSetAlignment(TAMSGrid *g, int c, int r, Qt::Alignment a) { Cell(g, c, r)->setTextAlignment(a); }
Qt::Alignment AMSGridAlignment(TAMSGrid *g, int c, int r) { return Qt::Alignment(Cell(g, c, r)->textAlignment()); }
void AMSGridSetBackground(TAMSGrid *g, int c, int r, const QColor &q) { Cell(g, c, r)->setBackground(q); }
// A cell with no background of its own reads as black, the colour of a default brush.
QColor AMSGridBackground(TAMSGrid *g, int c, int r) { return Cell(g, c, r)->background().color(); }
void AMSGridSetTextColor(TAMSGrid *g, int c, int r, const QColor &q) { Cell(g, c, r)->setForeground(q); }
QColor AMSGridTextColor(TAMSGrid *g, int c, int r) { return Cell(g, c, r)->foreground().color(); }
void AMSGridSetFont(TAMSGrid *g, int c, int r, const QFont &f)
{
    Cell(g, c, r)->setFont(f);
    Cell(g, c, r)->setData(kOwnFont, true);
}
QFont AMSGridFont(TAMSGrid *g, int c, int r)
{
    return AMSGridHasFont(g, c, r) ? g->item(r, c)->font() : g->font();
}
bool AMSGridHasFont(TAMSGrid *g, int c, int r) { return g->item(r, c) && g->item(r, c)->data(kOwnFont).toBool(); }
// takeItem hands ownership over, so the item is deleted here; for an empty cell this does nothing.
// The next write starts again from the defaults in Cell().
void AMSGridResetCell(TAMSGrid *g, int c, int r) { delete g->takeItem(r, c); }
int AMSGridDefaultRowHeight(TAMSGrid *g) { return g->verticalHeader()->defaultSectionSize(); }
void AMSGridSetDefaultRowHeight(TAMSGrid *g, int h)
{
    g->verticalHeader()->setDefaultSectionSize(h);
    // The default serves rows added later; the loop also brings existing rows to this height,
    // including those that were given their own.
    for (int r = 0; r < g->rowCount(); ++r)
        g->setRowHeight(r, h);
}
void AMSGridSetRowHeight(TAMSGrid *g, int r, int h) { g->setRowHeight(r, h); }
int AMSGridRowHeight(TAMSGrid *g, int r) { return g->rowHeight(r); }
int AMSGridColumnWidth(TAMSGrid *g, int c) { return g->columnWidth(c); }
void AMSGridSetColumnWidth(TAMSGrid *g, int c, int w) { g->setColumnWidth(c, w); }
int AMSGridLineWidth(TAMSGrid *) { return 1; }
void AMSGridOnPressed(TAMSGrid *g, QObject *, std::function<void(int, int)> f) { g->pressed = std::move(f); }
void AMSGridOnReleased(TAMSGrid *g, QObject *, std::function<void(int, int, QPoint)> f) { g->released = std::move(f); }
void AMSGridOnDoubleClicked(TAMSGrid *g, QObject *, std::function<void(int, int, QPoint)> f)
{
    g->doubleClicked = std::move(f);
}
void AMSGridSetCurrentCell(TAMSGrid *g, int c, int r) { g->setCurrentCell(r, c); }
QPoint AMSGridCurrentCell(TAMSGrid *g) { return QPoint(g->currentColumn(), g->currentRow()); }
