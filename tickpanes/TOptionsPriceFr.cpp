/*
 * Draws an option chain as a price list with calls left of the strike column and puts from it
 * rightwards. Each side keeps its own list of subscribed symbols; a feed message goes through
 * processMessage to drawItem, which finds the side and row and has renderCells fill the cell store
 * that the model reads back through sourceCell. Grid row 0 holds the captions and grid row 1 the
 * underlying, so option index i is grid row i + 2 and model row i + 1. Column edits change the
 * shared column list and then go through setColList, which finds the strike column again and
 * redraws.
 */
#include "tickpanes/TOptionsPriceFr.h"

#include "tickpanes/PriceItemSource.h"
#include "tickpanes/PriceListAlerts.h"
#include "tickpanes/PriceListMarks.h"
#include "tickpanes/PriceListSymbols.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TAlert_Form.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QCoreApplication>

using namespace pricelist;

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("OptionsPriceFrame", text); }

const char *const kSelectRowToAdd = QT_TRANSLATE_NOOP("OptionsPriceFrame", "Please select a row with data to add column");

// Formats one attribute for a cell. An exception is logged and gives an empty text, so one bad
// attribute does not stop the rest of the row from being drawn.
QString Format(const TQuoteAttrSource &source, int attr, int denominator, int pricePrecision, int colPrecision)
{
    try {
        return attrMap(&source, attr, denominator, false, pricePrecision, colPrecision);
    } catch (const std::exception &e) {
        tolvLogMsg(source.key + QStringLiteral(" Attribute Exception: ") + QString::fromUtf8(e.what()), tolvLogWarning);
        return QString();
    }
}

} // namespace

TOptionsPriceFr::TOptionsPriceFr(QWidget *parent) : TmultiPriceFr(parent)
{
    // Both sides get the same key and handler, so a message does not say which side it belongs to;
    // drawItem works that out from the item.
    const tolvHandlerKey key = tolvHandlerKey::Of(&TOptionsPriceFr::processMessage);
    auto handler = [this](TsubItem *item) { processMessage(item); };
    m_calls = std::make_unique<TPriceListSymbols>(this, key, handler);
    m_puts = std::make_unique<TPriceListSymbols>(this, key, handler);
    model()->cellSource = [this](int row, int col, TmultiPriceModel::CellView &view) {
        return sourceCell(row, col, view);
    };
    // The list acts on the press itself; the release is not used.
    connect(grid(), &TmultiPriceGrid::cellPressed, this,
            [this](const QModelIndex &i, Qt::MouseButton button, Qt::KeyboardModifiers) {
                if (i.isValid() && button == Qt::LeftButton)
                    mouseDownOnCell(i.row() + 1, i.column(), false);
            });
    connect(grid(), &TmultiPriceGrid::cellDoubleClicked, this,
            [this](const QModelIndex &i, Qt::MouseButton button, Qt::KeyboardModifiers) {
                if (i.isValid() && button == Qt::LeftButton)
                    mouseDownOnCell(i.row() + 1, i.column(), true);
            });
    // The captions and the underlying row; option rows are added as symbols are set.
    setRowCount(2);
}

TOptionsPriceFr::~TOptionsPriceFr()
{
    // No item keeps a callback into the list, and the grid, which lives a
    // little longer, no longer asks it for cells.
    m_calls.reset();
    m_puts.reset();
    model()->cellSource = nullptr;
}

TPriceListSymbols &TOptionsPriceFr::side(bool isCall) const { return isCall ? *m_calls : *m_puts; }

// The strike column counts as the first put column. With the strike at 3 of 7 columns, calls span
// 0 to 2 and puts 3 to 6. Without a strike column (-1) the call range is empty, last being below
// first, and the puts take every column.
void TOptionsPriceFr::sideColumns(bool isCall, int &first, int &last) const
{
    const int count = getColList() ? getColList()->getCount() : 0;
    if (isCall) {
        first = 0;
        last = m_strikeColIndex - 1;
    } else {
        first = std::max(m_strikeColIndex, 0);
        last = count - 1;
    }
}

int TOptionsPriceFr::symbolColumnOf(bool isCall) const
{
    int first = 0, last = -1;
    sideColumns(isCall, first, last);
    for (int c = first; c <= last; ++c)
        if (getColList()->getColInfo(c)->attr == kSymbolAttr)
            return c;
    return -1;
}

// Returns the cell for writing and grows the store on demand up to the model's column count. A
// later call can resize the row, so don't keep the pointer across a change of columns. The row is
// not checked against the model here; callers that need that limit test it themselves.
TOptionsPriceFr::Cell *TOptionsPriceFr::cellAt(int dataRow, int col)
{
    if (dataRow < 0 || col < 0 || col >= model()->columnCount())
        return nullptr;
    if (size_t(dataRow) >= m_cells.size())
        m_cells.resize(size_t(dataRow) + 1);
    std::vector<Cell> &row = m_cells[size_t(dataRow)];
    if (row.size() < size_t(model()->columnCount()))
        row.resize(size_t(model()->columnCount()));
    return &row[size_t(col)];
}

// The reading form never grows the store: a cell that has not been drawn yet gives nullptr, which
// callers show as empty text.
const TOptionsPriceFr::Cell *TOptionsPriceFr::cellAt(int dataRow, int col) const
{
    if (dataRow < 0 || col < 0 || size_t(dataRow) >= m_cells.size())
        return nullptr;
    const std::vector<Cell> &row = m_cells[size_t(dataRow)];
    return size_t(col) < row.size() ? &row[size_t(col)] : nullptr;
}

bool TOptionsPriceFr::sourceCell(int dataRow, int col, TmultiPriceModel::CellView &view) const
{
    const Cell *cell = cellAt(dataRow, col);
    const TmultiPriceModel::Column &column = model()->column(col);
    view.text = cell ? cell->text : QString();
    view.textColor = cell && cell->colour.isValid() ? cell->colour : column.textColor;
    view.alignment = column.alignment;
    view.font = column.hasFont ? &column.font : nullptr;
    // A flash wins over the strike column's colour; for other cells the background is left as the
    // model passed it in.
    if (cell && cell->flashing)
        view.background = qc(FlashCellColor);
    else if (col == m_strikeColIndex)
        view.background = qc(MonthStrikeBGColor);
    return true;
}

QString TOptionsPriceFr::cellText(int gridRow, int col) const
{
    const Cell *cell = cellAt(gridRow - 1, col);
    return cell ? cell->text : QString();
}

QColor TOptionsPriceFr::cellColor(int gridRow, int col) const
{
    // Grid rows count the captions and model rows do not, so the last valid grid row equals
    // dataRowCount.
    if (gridRow < 1 || col < 0 || col >= model()->columnCount() || gridRow > model()->dataRowCount())
        return QColor();
    return model()->cellView(gridRow - 1, col).textColor;
}

bool TOptionsPriceFr::cellFlashing(int gridRow, int col) const
{
    const Cell *cell = cellAt(gridRow - 1, col);
    return cell && cell->flashing;
}

void TOptionsPriceFr::setCellText(int gridRow, int col, const QString &text, const QColor &colour)
{
    if (gridRow - 1 >= model()->dataRowCount())
        return;
    if (Cell *cell = cellAt(gridRow - 1, col)) {
        cell->text = text;
        cell->colour = colour;
        model()->cellsChanged(gridRow - 1);
    }
}

void TOptionsPriceFr::clearRowCells(int gridRow, int fromCol, int toCol)
{
    const int dataRow = gridRow - 1;
    // Returning early for a row without stored cells keeps the clearing from creating them through
    // cellAt.
    if (dataRow < 0 || size_t(dataRow) >= m_cells.size())
        return;
    for (int c = std::max(fromCol, 0); c <= toCol; ++c)
        if (Cell *cell = cellAt(dataRow, c))
            *cell = Cell();
    if (dataRow < model()->dataRowCount())
        model()->cellsChanged(dataRow);
}

// Only ever adds rows; clear() is what brings the count back down.
void TOptionsPriceFr::growRows(int gridRows)
{
    if (gridRows > getRowCount())
        setRowCount(gridRows);
}

int TOptionsPriceFr::getOptionsCount(bool isCall) const { return side(isCall).count(); }

QString TOptionsPriceFr::getOptionsSymbol(int index, bool isCall) const { return side(isCall).symbol(index); }

TsubItem *TOptionsPriceFr::getOptionsItem(int index, bool isCall) const { return side(isCall).item(index); }

// Puts a symbol at an index of one side, replacing what was there; an empty symbol just empties
// the entry. The old subscription is released and its half of the row wiped before the new one
// starts, so no old prices stay beside the new symbol. The other side's half of the row is not
// touched.
void TOptionsPriceFr::setOptionsSymbol(int index, bool isCall, const QString &symbolText)
{
    if (!getColList() || getColList()->getCount() == 0 || index < 0)
        return;
    const QString symbol = Convertsymbol(symbolText);
    // Index 3 sits in grid row 5, so at least 6 rows are needed.
    if (index + 2 >= getRowCount())
        growRows(index + 3);
    TPriceListSymbols &list = side(isCall);
    list.ensure(index);
    if (!list.symbol(index).isEmpty()) {
        list.release(index);
        int first = 0, last = -1;
        sideColumns(isCall, first, last);
        clearRowCells(index + 2, first, last);
        applyRowColor(index + 1);
    }
    if (symbol.isEmpty())
        return;
    TsubItem *item = list.subscribe(index, symbol);
    const int symbolCol = symbolColumnOf(isCall);
    if (symbolCol >= 0)
        setCellText(index + 2, symbolCol, symbol);
    // An item whose State is already set is drawn at once instead of waiting for its next message.
    if (item && item->State != 0)
        drawItem(item);
    // Keeps one spare row below the last entry: index 3 in a grid of 6 rows grows it to 7.
    if (autoExpand && index + 3 >= getRowCount())
        growRows(index + 4);
}

// Must run again after any change to the columns, since an insert, move or delete can shift the
// strike column and every side test depends on this index.
void TOptionsPriceFr::resetStrikeColIndex()
{
    m_strikeColIndex = getColList() ? getColList()->indexOf(QStringLiteral("2050")) : -1;
}

// Returns 1 for a call, 2 for a put and 0 when no option entry is selected, which includes the
// underlying row. With the strike at 3, model row 4 and column 1 mean call index 3, so the result
// is 1 only if there are at least 4 calls. A cell in the strike column itself counts as a put.
int TOptionsPriceFr::SelectedItemLeftOrRight() const
{
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid() || m_strikeColIndex < 0)
        return 0;
    const int strikeRow = current.row() - 1; // grid row - 2
    if (strikeRow < 0)
        return 0;
    if (current.column() < m_strikeColIndex)
        return strikeRow < m_calls->count() ? 1 : 0;
    return strikeRow < m_puts->count() ? 2 : 0;
}

// Can be nullptr even when a side is selected, because an entry may hold no item; callers have to
// check.
TsubItem *TOptionsPriceFr::selectedOptionItem() const
{
    const int s = SelectedItemLeftOrRight();
    return s == 0 ? nullptr : side(s == 1).item(grid()->currentIndex().row() - 1);
}

// Drops both sides' symbols and all cell texts, the underlying row's included, but keeps the
// columns and the strike index.
void TOptionsPriceFr::clear()
{
    m_calls->clear();
    m_puts->clear();
    m_cells.clear();
    setRowCount(2);
    applyRowColor(0);
    model()->allChanged();
}

void TOptionsPriceFr::processMessage(TsubItem *item)
{
    if (item)
        drawItem(item);
}

void TOptionsPriceFr::drawItem(TsubItem *item)
{
    const QString key = item->Key();
    const TQuoteAttrSource source = PriceItemSource(item, key);
    // The item's own attribute 28 decides the side; anything but "CALL" is looked up among the
    // puts.
    const bool isCall = Format(source, 28, PriceDenominator, PricePrecision, -1) == u"CALL";
    const int index = side(isCall).find(key, -1);
    const int dataRow = index + 1;
    TcolList *list = getColList();
    // Nothing is drawn for a symbol that is not in the list, a row the grid does not have yet, a
    // column list wider than the model, or a chain without a strike column.
    if (index < 0 || index + 2 >= getRowCount() || !list || list->getCount() > model()->columnCount() ||
        m_strikeColIndex < 0)
        return;

    int first = 0, last = -1;
    sideColumns(isCall, first, last);
    renderCells(item, source, dataRow, first, last, false);
    switch (CheckPriceListAlert(item, key)) {
    case TPriceListAlertColour::Low: model()->setRowBackground(dataRow, qc(SellColor)); break;
    case TPriceListAlertColour::High: model()->setRowBackground(dataRow, qc(BuyColor)); break;
    case TPriceListAlertColour::None: break;
    }
    model()->cellsChanged(dataRow);
}

void TOptionsPriceFr::drawUnderlyingRow(TsubItem *item)
{
    TcolList *list = getColList();
    if (!item || !list || list->getCount() > model()->columnCount() || getRowCount() < 2)
        return;
    // The row is wiped first so that no value of an earlier contract remains in columns that
    // renderCells skips.
    clearRowCells(1, 0, list->getCount() - 1);
    const TQuoteAttrSource source = PriceItemSource(item, item->Key());
    renderCells(item, source, 0, 0, list->getCount() - 1, true);
    model()->cellsChanged(0);
}

// Fills the columns first to last of one row in the cell store, for an option's half or the whole
// underlying row. It does not notify the model; the callers do that once after the row is
// complete.
void TOptionsPriceFr::renderCells(TsubItem *item, const TQuoteAttrSource &source, int dataRow, int first, int last,
                                  bool underlying)
{
    TcolList *list = getColList();
    // The tick has to be updated before it is read, since the colours and arrows below depend on
    // it.
    UpdateTick(item);
    const QString tick = item->getValue(kTickAttr);
    // Coloured against the previous close, or the open without one.
    const QString close = item->getValue(31);
    const double reference =
        close.isEmpty() ? item->getDoubleValue(133) : platform::ParseDouble(QStringView(close), 0.0);
    const bool flash = getNeedFlashCell() && !underlying;
    for (int c = first; c <= last; ++c) {
        const Tcolinfo *col = list->getColInfo(c);
        const int attr = col->attr;
        // Symbol cells are written by setOptionsSymbol and refreshAll, so drawing a price must not
        // overwrite them.
        if (attr == kSymbolAttr || attr == kPlaceholderAttr)
            continue;
        QColor colour;
        if (attr == 3 || attr == kTickAttr) {
            if (tick == u"1")
                colour = qc(UpColor);
            else if (tick == u"2")
                colour = qc(DownColor);
        }
        // In this style the comparison with the reference replaces the tick colour on price
        // columns: against 100, a price of 101 gets UpColor and 99 DownColor, while a difference
        // within kEpsilon gets EqualColor.
        if (getColorStyle() == 1 && IsPriceAttr(attr)) {
            const double v = item->getDoubleValue(attr);
            colour = qc(v - reference > kEpsilon ? UpColor : reference - v > kEpsilon ? DownColor : EqualColor);
        }
        QString text;
        // The underlying has no strike, so its symbol takes that cell.
        if (underlying && c == m_strikeColIndex) {
            text = item->Key();
        } else if (attr == 1 || attr == 2) {
            text = Format(source, attr, PriceDenominator, PricePrecision, col->precision);
            // Attributes 173 and 174 are appended to 1 and 2 as a percentage: "1.25" with "18.5"
            // becomes "1.25 (18.5%)". An empty value or "-" adds nothing.
            const QString vol = item->getValue(attr == 1 ? 173 : 174);
            if (!vol.isEmpty() && vol != u"-")
                text = QStringLiteral("%1 (%2%)").arg(text, vol);
        } else if (attr == kTickAttr) {
            text = tick == u"1" ? kTickUp : tick == u"2" ? kTickDown : QString();
        } else {
            text = Format(source, attr, PriceDenominator, PricePrecision, col->precision);
        }
        Cell *cell = cellAt(dataRow, c);
        if (!cell)
            continue;
        cell->colour = colour;
        if (cell->text.compare(text, Qt::CaseInsensitive) != 0) {
            // Only a changed text flashes, and not when the cell was empty, so the first drawing
            // of a row stays calm. The mark remains until clearFlashes removes it.
            if (!cell->text.isEmpty() && flash) {
                cell->flashing = true;
                armFlash();
            }
            cell->text = text;
        }
    }
}

void TOptionsPriceFr::refreshAll()
{
    // The symbol texts are restored separately because drawing the items skips that column; this
    // also covers entries whose item is missing.
    for (bool isCall : {true, false}) {
        const int symbolCol = symbolColumnOf(isCall);
        for (int i = 0; symbolCol >= 0 && i < side(isCall).count() && i + 2 < getRowCount(); ++i)
            setCellText(i + 2, symbolCol, side(isCall).symbol(i));
    }
    for (bool isCall : {true, false})
        for (int i = 0; i < side(isCall).count(); ++i)
            if (TsubItem *item = side(isCall).item(i))
                processMessage(item);
    // The list does not draw the underlying row itself here; the handler of this event has to do
    // it.
    OnRefreshUnderlying(this);
    model()->allChanged();
}

// The order matters: the strike index must be found before refreshAll, which needs it to place the
// sides, and the widths are set once the cells have their new texts.
void TOptionsPriceFr::setColList(TcolList *list)
{
    // Cells belong to the columns they were drawn for.
    m_cells.clear();
    TmultiPriceFr::setColList(list);
    resetStrikeColIndex();
    refreshAll();
    resizeColumns();
    OnColumnsChanged(this);
}

// Runs the whole column change for a list that was edited in place; the column actions below end
// with it.
void TOptionsPriceFr::applyColumns() { setColList(getColList()); }

// Ends the flashes of the base list and of this list's own cells, notifies only rows that changed,
// and tells whether there were any.
bool TOptionsPriceFr::clearFlashes()
{
    bool any = TmultiPriceFr::clearFlashes();
    for (size_t r = 0; r < m_cells.size(); ++r) {
        bool row = false;
        for (Cell &cell : m_cells[r])
            if (cell.flashing) {
                cell.flashing = false;
                row = true;
            }
        if (row && int(r) < model()->dataRowCount())
            model()->cellsChanged(int(r));
        any = any || row;
    }
    return any;
}

// --- column actions

int TOptionsPriceFr::twinOf(int col) const
{
    const TcolList *list = getColList();
    if (!list || col < 0 || col >= list->getCount())
        return -1;
    const Tcolinfo *self = list->getColInfo(col);
    // A call column's twin is on the put side (the strike column included).
    const int from = col < m_strikeColIndex ? m_strikeColIndex : 0;
    for (int c = from; c < list->getCount(); ++c) {
        const Tcolinfo *other = list->getColInfo(c);
        if (c != col && other->attr == self->attr && other->showLabel == self->showLabel)
            return c;
    }
    return -1;
}

void TOptionsPriceFr::message(const QString &text)
{
    RV7MessageDlg(text, TMsgDlgType::Information, platform::mbOK, 0);
}

// Stores the selected side and returns true, or shows the hint and returns false, in which case
// the caller just stops.
bool TOptionsPriceFr::requireSide(int &sideCode)
{
    sideCode = SelectedItemLeftOrRight();
    if (sideCode == 0)
        message(Tr(kSelectRowToAdd));
    return sideCode != 0;
}

void TOptionsPriceFr::addColumn()
{
    int sideCode = 0;
    if (!requireSide(sideCode))
        return;
    TsubItem *item = selectedOptionItem();
    if (!item) {
        message(Tr(kSelectRowToAdd));
        return;
    }
    TcolList *list = getColList();
    const int c = grid()->currentIndex().column();
    const int strike = m_strikeColIndex;
    int offset = 0;
    // On the strike column the offset stays 0, so the new column becomes the first of each side,
    // if AddtoFirstCol allows it.
    if (c == strike) {
        if (!AddtoFirstCol)
            return;
    } else {
        offset = c < strike ? c : c - strike - 1;
    }
    const TQuoteAttrSource sample = PriceItemSample(item, item->Key());
    Tcolinfo column;
    if (!editColumn(column, &sample, true, menuAction(miAddColumn)->text()))
        return;
    column.CustomColumn = true;
    // Two equal descriptions, one per side, each at the same offset from
    // the start of its side.
    list->Insert(std::min(offset, strike), std::make_shared<Tcolinfo>(column));
    // The call insert has already pushed the strike one to the right, hence + 2. With the strike
    // at 3 and offset 1, the columns go in at 1 and then at 6, where 5 is the first put column
    // after the strike. Offsets beyond a side's end are capped to its end.
    const int putStart = strike + 2;
    list->Insert(std::min(putStart + offset, list->getCount()), std::make_shared<Tcolinfo>(column));
    applyColumns();
}

void TOptionsPriceFr::changeColumn()
{
    int sideCode = 0;
    if (!requireSide(sideCode))
        return;
    TsubItem *item = selectedOptionItem();
    if (!item) {
        message(Tr("Please select a row with data to change column"));
        return;
    }
    TcolList *list = getColList();
    const int c = grid()->currentIndex().column();
    Tcolinfo *original = list->getColInfo(c);
    if (!original)
        return;
    // The dialog works on a copy, so cancelling leaves the column in use untouched.
    Tcolinfo copy = *original;
    const TQuoteAttrSource sample = PriceItemSample(item, item->Key());
    if (!editColumn(copy, &sample, original->attr != kSymbolAttr, menuAction(miChangeColumn)->text()))
        return;
    if (copy.showLabel != original->showLabel || copy.attr != original->attr)
        copy.CustomColumn = true;
    // The twin has to be found before Assign, because it is matched by the attribute and caption
    // that the edit may change.
    const int twin = twinOf(c);
    original->Assign(copy);
    if (twin >= 0 && c != m_strikeColIndex)
        list->getColInfo(twin)->Assign(copy);
    applyColumns();
}

void TOptionsPriceFr::removeColumn()
{
    TcolList *list = getColList();
    const int c = grid()->currentIndex().column();
    if (!list || c < 0 || c >= list->getCount())
        return;
    const int strike = m_strikeColIndex;
    // Refuses the strike and symbol columns, and the columns next to the strike when there is only
    // one call column, so the call side cannot become empty.
    if (c == strike || list->getColInfo(c)->attr == kSymbolAttr || (strike == 1 && (c == 0 || c == 2))) {
        message(Tr("Cannot delete column"));
        return;
    }
    const int twin = twinOf(c);
    // The higher index goes first; deleting the lower one first would shift the other. Without a
    // twin, -1 loses the comparison and only c is deleted.
    list->Delete(std::max(c, twin));
    if (twin >= 0)
        list->Delete(std::min(c, twin));
    applyColumns();
    OnColWidthChanged(this);
}

// Moves a column within its side and, with sequenceCol, its counterpart the same way. A move
// across the strike changes nothing, but the columns are still applied again and OnColMoved still
// fires.
void TOptionsPriceFr::moveColumn(int from, int to)
{
    TcolList *list = getColList();
    if (!list || from < 0 || to < 0 || from >= list->getCount() || to >= list->getCount())
        return;
    const int strike = m_strikeColIndex;
    // Here the strike column stays put, and a drop on it counts as a drop on the first put column.
    if (MoveFirstCol && strike >= 0) {
        if (from == strike)
            to = strike;
        else if (to == strike)
            to = std::min(strike + 1, list->getCount() - 1);
    }
    const bool fromCall = from < strike;
    const bool toCall = to < strike;
    if (from != to && fromCall == toCall) {
        list->Move(from, to);
        if (sequenceCol && strike >= 0) {
            // Call offset k is put index strike + k + 1.
            const int twinFrom = fromCall ? strike + from + 1 : from - strike - 1;
            const int twinTo = fromCall ? strike + to + 1 : to - strike - 1;
            const int lo = fromCall ? strike + 1 : 0;
            const int hi = fromCall ? list->getCount() - 1 : strike - 1;
            if (twinFrom >= lo && twinFrom <= hi && twinTo >= lo && twinTo <= hi)
                list->Move(twinFrom, twinTo);
        }
    }
    applyColumns();
    OnColMoved(this);
}

void TOptionsPriceFr::setEditMode(bool on)
{
    // Read before the base call and put back after it, so switching the mode keeps the horizontal
    // scroll position.
    const int left = getLeftCol();
    TmultiPriceFr::setEditMode(on);
    for (MenuItem m : {miAddColumn, miChangeColumn, miRemoveColumn})
        menuAction(m)->setEnabled(on);
    if (left >= 0)
        setLeftCol(left);
}

// --- clicks and menus

void TOptionsPriceFr::mouseDownOnCell(int gridRow, int col, bool doubleClick)
{
    TcolList *list = getColList();
    if (gridRow < 1 || col < 0 || !list || col >= list->getCount())
        return;
    int attr = list->getColInfo(col)->attr;
    // A click on the symbol column is reported as attribute 0.
    if (attr == kSymbolAttr)
        attr = 0;
    TsubItem *item = nullptr;
    if (gridRow == 1)
        item = underlyingItem;
    else if (m_strikeColIndex >= 0)
        item = side(col < m_strikeColIndex).item(gridRow - 2);
    OnSelect(item, attr, false);
    if (!item)
        return;
    // In copy mode a single click does not reach the default selection; a double click does.
    if (!GetVelmoraCopy() || doubleClick)
        defaultSelection().DispatchSelect(item, attr, false);
    // A double click on one of these columns turns the order switch on first and then dispatches a
    // second time with the last argument true.
    if (doubleClick && (attr == 1 || attr == 2 || attr == 16 || attr == 19)) {
        OnOrderSwitch(true);
        defaultSelection().DispatchSelect(item, attr, true);
    }
}

void TOptionsPriceFr::preparePopup()
{
    auto show = [this](MenuItem m, bool on) { menuAction(m)->setVisible(on); };
    const int sideCode = SelectedItemLeftOrRight();
    if (sideCode == 0) {
        for (MenuItem m : {miPriceDepth, miTick, miOrderDepth, miOptionCalculator})
            show(m, false);
        return;
    }
    // An empty entry is a product of unknown type.
    TsubItem *item = selectedOptionItem();
    const QString type = item ? item->getValue(22) : QString();
    show(miPriceDepth, OnMenuShowPriceDepth.Assigned() && menuSwitch(miPriceDepth));
    // A missing item has an empty type and leaves here, after price depth was offered, so the item
    // is not null further down.
    if (type != u"2" && type != u"3") {
        for (MenuItem m : {miTick, miOrderDepth, miOptionCalculator})
            show(m, false);
        return;
    }
    show(miOrderDepth, OnMenuShowOrderDepth.Assigned() && menuSwitch(miOrderDepth));
    show(miTick, OnMenuShowTick.Assigned() && menuSwitch(miTick));
    show(miOptionCalculator, type == u"2" && !item->getValue(0).contains(u'/') &&
                                 menuSwitch(miOptionCalculator) && OnMenuShowOptCalculator.Assigned());
}

void TOptionsPriceFr::showSelected(TShowEvent &event)
{
    int sideCode = 0;
    if (!requireSide(sideCode))
        return;
    // Passes the stored symbol rather than the item, so the event does not depend on an item being
    // there.
    event(this, side(sideCode == 1).symbol(grid()->currentIndex().row() - 1));
}

void TOptionsPriceFr::editPriceAlert()
{
    int sideCode = 0;
    if (!requireSide(sideCode))
        return;
    const QString symbol = side(sideCode == 1).symbol(grid()->currentIndex().row() - 1);
    if (IsNewPriceAlertModel)
        OnMenuShowPriceAlert(this, symbol);
    else if (TAlert_Form *form = Alert_Form())
        form->editSymbol(symbol);
}

void TOptionsPriceFr::runMenu(MenuItem item)
{
    switch (item) {
    case miPriceDepth: showSelected(OnMenuShowPriceDepth); break;
    case miTick: showSelected(OnMenuShowTick); break;
    case miOrderDepth: showSelected(OnMenuShowOrderDepth); break;
    case miPlotvane: showSelected(OnMenuShowPlotvane); break;
    case miPriceAlert: editPriceAlert(); break;
    case miAddColumn: addColumn(); break;
    case miChangeColumn: changeColumn(); break;
    case miRemoveColumn: removeColumn(); break;
    // Entries this list does not handle itself go to the base class.
    default: TmultiPriceFr::runMenu(item); break;
    }
}
