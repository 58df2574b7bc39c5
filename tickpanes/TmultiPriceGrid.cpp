#include "tickpanes/TmultiPriceGrid.h"

#include "tickpanes/TDragSource.h"
#include "tickpanes/TmultiPriceDelegate.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <climits>

TmultiPriceGrid::TmultiPriceGrid(QWidget *parent) : QTableView(parent), m_model(new TmultiPriceModel(this))
{
    setModel(m_model);
    auto *delegate = new TmultiPriceDelegate(m_model, this);
    // Every cell paints its own background: clearing the viewport first
    // would paint each changed row twice, many times a second.
    delegate->setFillsEveryCell(true);
    setItemDelegate(delegate);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The view still lays its cells out around grid lines, but its own
    // lines are drawn with a pen of no style: paintEvent fills them in
    // instead. The view strokes each line pixel by pixel, which cost nearly
    // a third of a busy list's painting; a filled one-pixel rectangle costs
    // a fraction of that and covers the same pixels.
    setGridStyle(Qt::NoPen);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drops go to the host's handlers, never into the model.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int logical) {
        if (m_headerEditable)
            editHeader(logical);
    });
}

TmultiPriceGrid::~TmultiPriceGrid() = default;

void TmultiPriceGrid::setHeaderEditable(bool on)
{
    m_headerEditable = on;
    if (!on && m_headerEditor)
        m_headerEditor->deleteLater();
}

void TmultiPriceGrid::editHeader(int col)
{
    if (!m_headerEditable || col < 0 || col >= m_model->columnCount())
        return;
    if (m_headerEditor)
        delete m_headerEditor.data();
    QHeaderView *h = horizontalHeader();
    auto *editor = new QLineEdit(h->viewport());
    m_headerEditor = editor;
    editor->setFrame(false);
    editor->setText(m_model->column(col).caption);
    editor->setGeometry(h->sectionViewportPosition(col), 0, h->sectionSize(col), h->height());
    connect(editor, &QLineEdit::returnPressed, this, [this, editor, col] {
        const QString text = editor->text();
        editor->deleteLater();
        emit headerTextEntered(col, text);
    });
    connect(editor, &QLineEdit::editingFinished, editor, &QObject::deleteLater);
    editor->show();
    editor->setFocus();
}

void TmultiPriceGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // The view's own handling repaints its whole viewport for any range; a
    // busy list announces ranges of changed rows many times a second: only
    // the part of the range on screen is repainted.
    const int top = topLeft.row(), bottom = bottomRight.row();
    if (!topLeft.isValid() || state() == QAbstractItemView::EditingState || isRowHidden(top) ||
        isRowHidden(bottom)) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // Rows scrolled out of view cost two position checks.
    const int y = rowViewportPosition(top);
    const int yEnd = rowViewportPosition(bottom) + rowHeight(bottom);
    if (yEnd <= 0 || y >= viewport()->height())
        return;
    // Hidden columns have no place: the span runs over the shown ones.
    int x = INT_MAX, xEnd = INT_MIN;
    for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int left = columnViewportPosition(c);
        x = std::min(x, left);
        xEnd = std::max(xEnd, left + columnWidth(c));
    }
    if (x >= xEnd)
        return;
    const QRect rect = QRect(QPoint(x, y), QPoint(xEnd - 1, yEnd - 1)).intersected(viewport()->rect());
    if (!rect.isEmpty())
        viewport()->update(rect);
}

void TmultiPriceGrid::paintEvent(QPaintEvent *event)
{
    // The viewport is not cleared before painting (the cells fill
    // themselves): what lies beyond the last row and column is filled here.
    const int width = horizontalHeader()->length() - horizontalHeader()->offset();
    const QRect cells(isRightToLeft() ? viewport()->width() - width : 0, 0, width,
                      verticalHeader()->length() - verticalHeader()->offset());
    const QRegion rest = event->region() - cells;
    if (!rest.isEmpty()) {
        QPainter painter(viewport());
        const QBrush brush = viewport()->palette().brush(viewport()->backgroundRole());
        for (const QRect &r : rest)
            painter.fillRect(r, brush);
    }
    QTableView::paintEvent(event);
    if (showGrid())
        paintGridLines(event->region());
}

void TmultiPriceGrid::paintGridLines(const QRegion &region)
{
    // The lines the view would stroke: below every shown row and beside
    // every shown column (to the right of it, to its left when laid out
    // right to left), over the part of each dirty rectangle that holds cells.
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *cols = horizontalHeader();
    if (rows->count() == 0 || cols->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    const int cellsBottom = rows->length() - rows->offset() - 1;
    const int cellsRight = cols->length() - cols->offset() - 1;
    QPainter painter(viewport());
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), cellsBottom));
        if (rightToLeft)
            area.setLeft(std::max(area.left(), viewport()->width() - cellsRight - 1));
        else
            area.setRight(std::min(area.right(), cellsRight));
        if (area.isEmpty())
            continue;
        const int top = rows->visualIndexAt(area.top());
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom < 0)
            bottom = rows->count() - 1;
        if (top < 0 || top > bottom)
            continue;
        int left = cols->visualIndexAt(rightToLeft ? area.right() : area.left());
        int right = cols->visualIndexAt(rightToLeft ? area.left() : area.right());
        if (left < 0)
            left = 0;
        if (right < 0)
            right = cols->count() - 1;
        for (int v = top; v <= bottom; ++v) {
            const int row = rows->logicalIndex(v);
            if (rows->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(area.left(), y, area.width(), 1), colour);
        }
        for (int h = left; h <= right; ++h) {
            const int col = cols->logicalIndex(h);
            if (cols->isSectionHidden(col))
                continue;
            const int x = columnViewportPosition(col) + (rightToLeft ? 0 : columnWidth(col) - 1);
            painter.fillRect(QRect(x, area.top(), 1, area.height()), colour);
        }
    }
}

void TmultiPriceGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    emit cellPressed(indexAt(event->position().toPoint()), event->button(), event->modifiers());
}

void TmultiPriceGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    emit cellReleased(indexAt(event->position().toPoint()), event->button(), event->modifiers());
}

void TmultiPriceGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    emit cellDoubleClicked(index, event->button(), event->modifiers());
}

bool TmultiPriceGrid::acceptsDrag(QDropEvent *event)
{
    bool accept = false;
    const QPoint at = event->position().toPoint();
    OnDragOver(this, TDragSource::Of(*event), at.x(), at.y(), accept);
    return accept;
}

void TmultiPriceGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TmultiPriceGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TmultiPriceGrid::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void TmultiPriceGrid::dropEvent(QDropEvent *event)
{
    // A drop the handler would not take over the grid is refused here too.
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPoint at = event->position().toPoint();
    OnDragDrop(this, TDragSource::Of(*event), at.x(), at.y());
}
