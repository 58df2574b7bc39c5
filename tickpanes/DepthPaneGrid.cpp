/*
 * Clears the looks that cells or columns of a string grid carry, by way of its model, and ties a
 * pop-up menu to the grid.
 */
#include "tickpanes/DepthPaneGrid.h"

#include "tickpanes/TStringAlignGrid.h"

#include <QMenu>

void ResetCellLooks(TStringAlignGrid *grid)
{
    TmultiPriceModel *m = grid->cellModel();
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->colCount(); ++c) {
            // An invalid QColor stands for no colour of its own.
            m->setCellBackground(r, c, QColor());
            m->setCellTextColor(r, c, QColor());
            m->clearCellFont(r, c);
        }
}

void ResetColumnLooks(TStringAlignGrid *grid)
{
    TmultiPriceModel *m = grid->cellModel();
    for (int c = 0; c < grid->colCount(); ++c) {
        TmultiPriceModel::Column &col = m->column(c);
        col.background = QColor();
        col.textColor = QColor();
        col.font = QFont();
        col.hasFont = false;
    }
    // The loop writes straight into the model's column records, so the model has to be told once
    // at the end.
    m->allChanged();
}

void AttachPopup(TStringAlignGrid *grid, QMenu *menu)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the menu as context object the connection ends when the menu is destroyed.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint &pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
}
