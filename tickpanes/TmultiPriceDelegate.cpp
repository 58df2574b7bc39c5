#include "tickpanes/TmultiPriceDelegate.h"

#include "tickpanes/TmultiPriceModel.h"

#include <QPainter>

TmultiPriceDelegate::TmultiPriceDelegate(TmultiPriceModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void TmultiPriceDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.model() != m_model || index.row() >= m_model->dataRowCount() || index.column() >= m_model->columnCount()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TmultiPriceModel::CellView cell = m_model->cellView(index.row(), index.column());
    const TmultiPriceModel::Column &col = m_model->column(index.column());
    QColor back = cell.background;
    QColor text = cell.textColor;
    if (option.state & QStyle::State_Selected) {
        back = option.palette.color(QPalette::Highlight);
        text = option.palette.color(QPalette::HighlightedText);
    }
    if (back.isValid())
        painter->fillRect(option.rect, back);
    if (cell.text.isEmpty())
        return;
    // Pen and font are set as needed and left for the next cell (the view
    // sets its own for what it draws itself); drawing within the rectangle
    // clips the text to it.
    const QFont &font = col.hasFont ? col.font : option.font;
    if (!(painter->font() == font))
        painter->setFont(font);
    painter->setPen(text.isValid() ? text : option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(3, 0, -3, 0), int(col.alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                      cell.text);
}
