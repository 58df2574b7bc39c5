#pragma once
// The grid of an option chain: one row per strike, the call series of the
// strike on the left, the put series on the right and the strike column
// between them (drawn from the put). Grid row 0 is the caption row, row 1
// the underlying contract, strike row n is grid row n + 2. The price list
// it derives from keeps its grid, colours, flashing, menu and properties;
// this class places two symbols per row and keeps both sides' columns alike
// when the user adds, changes, removes or moves one.
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TmultiPriceModel.h"

#include <QColor>
#include <vector>

class TPriceListSymbols;

using TOrderSwitchEvent = tolvEvent<bool>;        // (show order)
using TOptionsNotifyEvent = tolvEvent<QObject *>; // (Sender)

class TOptionsPriceFr : public TmultiPriceFr
{
    Q_OBJECT
public:
    explicit TOptionsPriceFr(QWidget *parent = nullptr);
    ~TOptionsPriceFr() override;

    // Puts an option symbol on strike row index of one side (empty: clears
    // the side's cells of the row).
    void setOptionsSymbol(int index, bool isCall, const QString &symbol);
    QString getOptionsSymbol(int index, bool isCall) const;
    // The entry's item; nullptr out of range or without one.
    TsubItem *getOptionsItem(int index, bool isCall) const;
    int getOptionsCount(bool isCall) const;
    int getStrikeColIndex() const { return m_strikeColIndex; }
    void resetStrikeColIndex();
    // 1: the selected cell is on the call side of a strike row with an
    // entry, 2: on the put side, 0: neither.
    int SelectedItemLeftOrRight() const;
    // The selected side's entry item (nullptr when none).
    TsubItem *selectedOptionItem() const;

    void clear() override;
    void processMessage(TsubItem *item) override;
    void refreshAll() override;
    void setColList(TcolList *list) override;
    void preparePopup() override;
    void runMenu(MenuItem item) override;
    void setEditMode(bool on) override;
    void moveColumn(int from, int to) override;
    void cellClicked(int, int, Qt::KeyboardModifiers) override {}
    void cellDoubleClicked(int, int) override {}

    // A press of the left button on a cell (grid row, as the grid counts
    // them: row 1 is the underlying row), double or not.
    void mouseDownOnCell(int gridRow, int col, bool doubleClick);

    // Cells as the host draws them (the underlying row): grid rows.
    QString cellText(int gridRow, int col) const;
    QColor cellColor(int gridRow, int col) const;
    bool cellFlashing(int gridRow, int col) const;
    void setCellText(int gridRow, int col, const QString &text, const QColor &colour = QColor());
    // Row 1 anew from the underlying contract: the strike column shows its
    // symbol, the other columns its values, ticked and coloured as the
    // option rows.
    void drawUnderlyingRow(TsubItem *item);
    void clearRowCells(int gridRow, int fromCol, int toCol);

    TsubItem *underlyingItem = nullptr;
    bool sequenceCol = false;
    TOrderSwitchEvent OnOrderSwitch;
    TOptionsNotifyEvent OnRefreshUnderlying;
    TOptionsNotifyEvent OnColumnsChanged;
    // After a column was removed, for the host's column widths.
    TOptionsNotifyEvent OnColWidthChanged;

protected:
    bool clearFlashes() override;

private:
    struct Cell {
        QString text;
        QColor colour; // invalid: the column's
        bool flashing = false;
    };
    Cell *cellAt(int dataRow, int col);
    const Cell *cellAt(int dataRow, int col) const;
    bool sourceCell(int dataRow, int col, TmultiPriceModel::CellView &view) const;
    TPriceListSymbols &side(bool isCall) const;
    // The columns of a side: [first, last].
    void sideColumns(bool isCall, int &first, int &last) const;
    int symbolColumnOf(bool isCall) const;
    void growRows(int gridRows);
    void drawItem(TsubItem *item);
    void renderCells(TsubItem *item, const TQuoteAttrSource &source, int dataRow, int first, int last,
                     bool underlying);
    int twinOf(int col) const;
    bool requireSide(int &sideCode);
    void addColumn();
    void changeColumn();
    void removeColumn();
    void editPriceAlert();
    void showSelected(TShowEvent &event);
    void applyColumns();
    void message(const QString &text);

    std::unique_ptr<TPriceListSymbols> m_calls;
    std::unique_ptr<TPriceListSymbols> m_puts;
    int m_strikeColIndex = -1;
    std::vector<std::vector<Cell>> m_cells; // by data row, then column
};
