#include "tickpanes/TmultiPriceGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QMouseEvent>

TmultiPriceModel::TmultiPriceModel(QObject *parent) : QAbstractTableModel(parent), m_announceTimer(new QTimer(this))
{
    m_announceTimer->setSingleShot(true);
    connect(m_announceTimer, &QTimer::timeout, this, &TmultiPriceModel::announce);
    // Row and column changes renumber cells: what was gathered is announced
    // first, against the numbering it was gathered in.
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsAboutToBeInserted})
        connect(this, signal, this, &TmultiPriceModel::announce);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &TmultiPriceModel::announce);
}

void TmultiPriceModel::setAnnounceInterval(int ms)
{
    m_announceMs = std::max(ms, 0);
    if (m_announceMs == 0)
        announce();
}

void TmultiPriceModel::announce()
{
    m_announceTimer->stop();
    if (m_dirtyTop > m_dirtyBottom)
        return;
    const int bottom = std::min(m_dirtyBottom, int(m_rows.size()) - 1);
    const int right = std::min(m_dirtyRight, int(m_columns.size()) - 1);
    const int top = m_dirtyTop, left = m_dirtyLeft;
    m_dirtyTop = m_dirtyLeft = INT_MAX;
    m_dirtyBottom = m_dirtyRight = -1;
    if (top <= bottom && left <= right)
        emit dataChanged(index(top, left), index(bottom, right));
}

int TmultiPriceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TmultiPriceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TmultiPriceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size()))
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    const TPriceCell &c = row.cells[size_t(index.column())];
    const Column &col = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::BackgroundRole:
        if (c.background.isValid())
            return c.background;
        return row.background.isValid() ? QVariant(row.background) : QVariant();
    case Qt::ForegroundRole:
        if (c.textColor.isValid())
            return c.textColor;
        return col.textColor.isValid() ? QVariant(col.textColor) : QVariant();
    case Qt::FontRole:
        return col.hasFont ? QVariant(col.font) : QVariant();
    case Qt::TextAlignmentRole:
        return int(col.alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TmultiPriceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QVariant();
    const Column &col = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return col.caption;
    case Qt::FontRole:
        return headerFont;
    case Qt::BackgroundRole:
        return headerBackground.isValid() ? QVariant(headerBackground) : QVariant();
    case Qt::ForegroundRole:
        return headerTextColor.isValid() ? QVariant(headerTextColor) : QVariant();
    case Qt::TextAlignmentRole:
        return int(col.alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

Qt::ItemFlags TmultiPriceModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < int(m_columns.size()) && m_columns[size_t(index.column())].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TmultiPriceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (onEdited)
        onEdited(index.row(), index.column(), value.toString());
    return true;
}

void TmultiPriceModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    for (Row &r : m_rows)
        r.cells.assign(m_columns.size(), TPriceCell());
    endResetModel();
}

void TmultiPriceModel::setDataRowCount(int rows)
{
    rows = std::max(rows, 0);
    const int now = int(m_rows.size());
    if (rows > now) {
        beginInsertRows(QModelIndex(), now, rows - 1);
        m_rows.resize(size_t(rows));
        for (int i = now; i < rows; ++i)
            m_rows[size_t(i)].cells.assign(m_columns.size(), TPriceCell());
        endInsertRows();
    } else if (rows < now) {
        beginRemoveRows(QModelIndex(), rows, now - 1);
        m_rows.resize(size_t(rows));
        endRemoveRows();
    }
}

void TmultiPriceModel::removeDataRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void TmultiPriceModel::columnsChanged()
{
    if (!m_columns.empty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    allChanged();
}

void TmultiPriceModel::cellsChanged(int row, int firstCol, int lastCol)
{
    if (firstCol > lastCol)
        return;
    if (m_announceMs == 0) {
        emit dataChanged(index(row, firstCol), index(row, lastCol));
        return;
    }
    m_dirtyTop = std::min(m_dirtyTop, row);
    m_dirtyBottom = std::max(m_dirtyBottom, row);
    m_dirtyLeft = std::min(m_dirtyLeft, firstCol);
    m_dirtyRight = std::max(m_dirtyRight, lastCol);
    if (!m_announceTimer->isActive())
        m_announceTimer->start(m_announceMs);
}

void TmultiPriceModel::setText(int row, int col, const QString &text)
{
    TPriceCell &c = cell(row, col);
    if (c.text == text)
        return;
    c.text = text;
    cellsChanged(row, col, col);
}

void TmultiPriceModel::clearRow(int row)
{
    for (TPriceCell &c : m_rows[size_t(row)].cells)
        c = TPriceCell();
    if (!m_columns.empty())
        cellsChanged(row, 0, int(m_columns.size()) - 1);
}

void TmultiPriceModel::setRowBackground(int row, const QColor &colour)
{
    Row &r = m_rows[size_t(row)];
    if (r.background == colour)
        return;
    r.background = colour;
    if (!m_columns.empty())
        cellsChanged(row, 0, int(m_columns.size()) - 1);
}

void TmultiPriceModel::clearCellBackgrounds()
{
    for (Row &r : m_rows)
        for (TPriceCell &c : r.cells)
            c.background = QColor();
    allChanged();
}

void TmultiPriceModel::clearCellTextColors()
{
    for (Row &r : m_rows)
        for (TPriceCell &c : r.cells)
            c.textColor = QColor();
    allChanged();
}

void TmultiPriceModel::allChanged()
{
    if (!m_rows.empty() && !m_columns.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

namespace {

// Cells are painted straight from the model's store: a busy list repaints
// every visible cell many times a second, and the style's generic item
// painting (a dozen role look-ups and a styled panel per cell) would cost
// several times more. Editors stay the standard ones.
class TmultiPriceDelegate : public QStyledItemDelegate
{
public:
    TmultiPriceDelegate(TmultiPriceModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.model() != m_model || index.row() >= m_model->dataRowCount() ||
            index.column() >= m_model->columnCount()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const TPriceCell &cell = m_model->cell(index.row(), index.column());
        const TmultiPriceModel::Column &col = m_model->column(index.column());
        const bool selected = option.state & QStyle::State_Selected;
        QColor back = cell.background.isValid() ? cell.background : m_model->rowBackground(index.row());
        QColor text = cell.textColor.isValid() ? cell.textColor : col.textColor;
        if (selected) {
            back = option.palette.color(QPalette::Highlight);
            text = option.palette.color(QPalette::HighlightedText);
        }
        if (back.isValid())
            painter->fillRect(option.rect, back);
        if (cell.text.isEmpty())
            return;
        painter->save();
        if (col.hasFont)
            painter->setFont(col.font);
        painter->setPen(text.isValid() ? text : option.palette.color(QPalette::Text));
        const QRect r = option.rect.adjusted(3, 0, -3, 0);
        painter->setClipRect(option.rect);
        painter->drawText(r, int(col.alignment | Qt::AlignVCenter) | Qt::TextSingleLine, cell.text);
        painter->restore();
    }

private:
    TmultiPriceModel *m_model;
};

} // namespace

TmultiPriceGrid::TmultiPriceGrid(QWidget *parent) : QTableView(parent), m_model(new TmultiPriceModel(this))
{
    setModel(m_model);
    setItemDelegate(new TmultiPriceDelegate(m_model, this));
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
