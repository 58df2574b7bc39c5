#include "tickpanes/TmultiPriceGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

TmultiPriceModel::TmultiPriceModel(QObject *parent) : QAbstractTableModel(parent) {}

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
    emit dataChanged(index(row, firstCol), index(row, lastCol));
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

TmultiPriceGrid::TmultiPriceGrid(QWidget *parent) : QTableView(parent), m_model(new TmultiPriceModel(this))
{
    setModel(m_model);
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
