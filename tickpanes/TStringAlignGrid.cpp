#include "tickpanes/TStringAlignGrid.h"

#include "tickpanes/TmultiPriceDelegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

TStringAlignGrid::TStringAlignGrid(QWidget *parent) : QTableView(parent), m_model(new TmultiPriceModel(this))
{
    setModel(m_model);
    setItemDelegate(new TmultiPriceDelegate(m_model, this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    m_model->setStoresEdits(true);
    setDefaultRowHeight(RowHeightFor(font()));
}

TStringAlignGrid::~TStringAlignGrid() = default;

void TStringAlignGrid::setColCount(int cols)
{
    const int now = m_model->columnCount();
    m_model->setColumnCount(cols);
    for (int c = now; c < m_model->columnCount(); ++c) {
        m_model->column(c).alignment = m_defaultAlignment;
        m_model->column(c).editable = m_editable;
    }
}

void TStringAlignGrid::setRowCount(int rows)
{
    const int now = m_model->rowCount();
    m_model->setDataRowCount(rows);
    for (int r = now; r < m_model->rowCount(); ++r)
        QTableView::setRowHeight(r, m_defaultRowHeight);
}

QString TStringAlignGrid::cells(int col, int row) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount())
        return QString();
    return m_model->cellText(row, col);
}

Qt::Alignment TStringAlignGrid::cellAlignment(int col, int row) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount())
        return m_defaultAlignment;
    return m_model->cellView(row, col).alignment;
}

QColor TStringAlignGrid::cellColor(int col, int row) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount())
        return QColor();
    return m_model->cellView(row, col).background;
}

QColor TStringAlignGrid::cellTextColor(int col, int row) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount())
        return QColor();
    return m_model->cellView(row, col).textColor;
}

QFont TStringAlignGrid::cellFont(int col, int row) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount())
        return font();
    const TmultiPriceModel::CellView v = m_model->cellView(row, col);
    return v.font ? *v.font : font();
}

void TStringAlignGrid::setDefaultAlignment(Qt::Alignment alignment)
{
    m_defaultAlignment = alignment;
    for (int c = 0; c < colCount(); ++c)
        m_model->column(c).alignment = alignment;
    m_model->allChanged();
}

void TStringAlignGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= colCount())
        return;
    m_model->column(col).alignment = alignment;
    m_model->allChanged();
}

void TStringAlignGrid::setColFont(int col, const QFont &font)
{
    if (col < 0 || col >= colCount())
        return;
    m_model->column(col).font = font;
    m_model->column(col).hasFont = true;
    m_model->allChanged();
}

void TStringAlignGrid::setColTextColor(int col, const QColor &colour)
{
    if (col < 0 || col >= colCount())
        return;
    m_model->column(col).textColor = colour;
    m_model->allChanged();
}

void TStringAlignGrid::setColColor(int col, const QColor &background)
{
    if (col < 0 || col >= colCount())
        return;
    m_model->column(col).background = background;
    m_model->allChanged();
}

void TStringAlignGrid::setRowColor(int row, const QColor &background)
{
    if (row >= 0 && row < rowCount())
        m_model->setRowBackground(row, background);
}

void TStringAlignGrid::setFixedColor(const QColor &background, const QColor &textColor)
{
    m_model->setFixedLooks(background, textColor);
}

void TStringAlignGrid::setDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(std::max(width, 1));
    for (int c = 0; c < colCount(); ++c)
        setColumnWidth(c, std::max(width, 1));
}

void TStringAlignGrid::setDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 1);
    verticalHeader()->setDefaultSectionSize(m_defaultRowHeight);
    for (int r = 0; r < rowCount(); ++r)
        QTableView::setRowHeight(r, m_defaultRowHeight);
}

void TStringAlignGrid::setRowHeight(int row, int height)
{
    if (row >= 0 && row < rowCount())
        QTableView::setRowHeight(row, std::max(height, 0));
}

int TStringAlignGrid::RowHeightFor(const QFont &font)
{
    // The size in points when the font was given in points, else in pixels.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize());
    return std::max(1, int(std::ceil(std::abs(size) * 1.75)));
}

int TStringAlignGrid::fullWidth() const
{
    int w = 2 * frameWidth();
    for (int c = 0; c < colCount(); ++c)
        w += columnWidth(c);
    if (showGrid())
        w += 1;
    return w;
}

int TStringAlignGrid::fullHeight() const
{
    int h = 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r)
        h += rowHeight(r);
    if (showGrid())
        h += 1;
    return h;
}

void TStringAlignGrid::setEditable(bool on)
{
    m_editable = on;
    for (int c = 0; c < colCount(); ++c)
        m_model->column(c).editable = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void TStringAlignGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TStringAlignGrid::setSelectedColors(const QColor &background, const QColor &textColor)
{
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        if (background.isValid())
            p.setColor(g, QPalette::Highlight, background);
        if (textColor.isValid())
            p.setColor(g, QPalette::HighlightedText, textColor);
    }
    setPalette(p);
}

void TStringAlignGrid::setSelectedCell(int col, int row)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount() || m_model->isFixed(row, col)) {
        selectionModel()->clear();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(m_model->index(row, col));
}

int TStringAlignGrid::selectedCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

int TStringAlignGrid::selectedRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool TStringAlignGrid::mouseToCell(const QPoint &pos, int *col, int *row) const
{
    const QModelIndex i = indexAt(pos);
    if (col)
        *col = i.isValid() ? i.column() : -1;
    if (row)
        *row = i.isValid() ? i.row() : -1;
    return i.isValid();
}

void TStringAlignGrid::removeCallbacks(const void *owner)
{
    m_mouseDown.DeleteOwner(owner);
    m_mouseUp.DeleteOwner(owner);
    m_doubleClick.DeleteOwner(owner);
    m_selectCell.DeleteOwner(owner);
}

int TStringAlignGrid::callbackCount() const
{
    return m_mouseDown.Count() + m_mouseUp.Count() + m_doubleClick.Count() + m_selectCell.Count();
}

bool TStringAlignGrid::fire(TsubCallbackList<TGridCellEvent> &list, QMouseEvent *event, const QModelIndex &index)
{
    TGridCellEvent e;
    e.grid = this;
    e.col = index.isValid() ? index.column() : -1;
    e.row = index.isValid() ? index.row() : -1;
    if (event) {
        e.button = event->button();
        e.modifiers = event->modifiers();
        e.pos = event->position().toPoint();
    }
    return list.Dispatch(&e, QByteArray(), false);
}

void TStringAlignGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QPointer<TStringAlignGrid> self(this);
    QTableView::mousePressEvent(event);
    if (self)
        fire(m_mouseDown, event, index);
}

void TStringAlignGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QPointer<TStringAlignGrid> self(this);
    QTableView::mouseReleaseEvent(event);
    if (self)
        fire(m_mouseUp, event, index);
}

void TStringAlignGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QPointer<TStringAlignGrid> self(this);
    QTableView::mouseDoubleClickEvent(event);
    if (self)
        fire(m_doubleClick, event, index);
}

bool TStringAlignGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !m_showHints) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void TStringAlignGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current != previous)
        fire(m_selectCell, nullptr, current);
}
