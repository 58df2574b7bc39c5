/*
 * Shows a list of symbols as a grid of live quotes, one symbol to a data row, with the columns
 * described by a column list. Symbols enter, move and leave through setSymbol, which subscribes
 * them and hands their items to the grid's model. Updates arrive in processMessage and pass
 * through drawRow to the model, while the flasher later calls clearFlashes to end the highlights.
 * Column changes are made in the column list first, and setColList then rebuilds the model from
 * it. Symbol and model calls count data rows from 0; getRowCount, setRowCount and the top row
 * count the header as row 0.
 */
#include "tickpanes/MultiPriceFrame.h"

#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "tickpanes/PriceItemSource.h"
#include "tickpanes/PriceListAlerts.h"
#include "tickpanes/PriceListColorScheme.h"
#include "tickpanes/PriceListFlasher.h"
#include "tickpanes/PriceListFormData.h"
#include "tickpanes/PriceListMarks.h"
#include "tickpanes/PriceListSymbols.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/QuoteLookups.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TAlert_Form.h"
#include "tickpanes/TColumnDlg.h"
#include "tickpanes/TColumnFr.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

// Read for the ShowUpDownTick of each new frame, but just once for the shared default column list,
// when that is first made. Set it before the first frame if the list is to have the tick column.
bool TmultiPriceFr::DefaultShowUpDownTick = false;

using namespace pricelist;

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceFrame", text); }

// QFontInfo gives a pixel size for fonts set in points too, where QFont::pixelSize() would return
// -1.
int PixelHeight(const QFont &font) { return QFontInfo(font).pixelSize(); }

// These four groups decide the text colour of a column in setColumnColor; an attribute in none of
// them gets the general grid colour.
bool IsBidAttr(int a) { return a == 1 || (a >= 81 && a <= 84); }
bool IsAskAttr(int a) { return a == 2 || (a >= 91 && a <= 94); }
bool IsBidSizeAttr(int a) { return a == 16 || (a >= 51 && a <= 54); }
bool IsAskSizeAttr(int a) { return a == 19 || (a >= 61 && a <= 64); }

Qt::Alignment AlignmentOf(TMyAlign a)
{
    switch (a) {
    case taLeft: return Qt::AlignLeft;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignRight;
    }
}

// A Yes/No question with its own caption; true for Yes.
bool Confirm(const QString &caption, const QString &text)
{
    platform::MessageRequest r;
    r.caption = caption;
    r.text = text;
    r.type = platform::MsgDlgType::Confirmation;
    r.buttons = platform::mbYes | platform::mbNo;
    return RV7DoMessageDlgPosHelp(r, 0, -1, -1, QString()) == platform::mrYes;
}

// Holds the function that edits a column, by default a modal dialog. It returns true when the edit
// was accepted, and SetColumnEditor can put another function in its place for all frames.
TColumnEditor &ColumnEditor()
{
    static TColumnEditor editor = [](Tcolinfo &column, const TQuoteAttrSource *sample, bool attrEnabled,
                                     const QString &caption, QWidget *parent) {
        TColumnDlg dlg(parent);
        dlg.setWindowTitle(caption);
        if (sample)
            dlg.Column()->setData(*sample);
        dlg.Column()->setColinfo(&column);
        dlg.Column()->setEnabled(true);
        // The combo box is found by its object name, so that name in the column form and the text
        // here have to stay the same.
        dlg.Column()->findChild<QComboBox *>(QStringLiteral("attrBox"))->setEnabled(attrEnabled);
        const bool ok = dlg.exec() == QDialog::Accepted;
        // The dialog works on a column that belongs to the caller, so the pointer is taken back
        // before the dialog is destroyed.
        dlg.Column()->setColinfo(nullptr);
        return ok;
    };
    return editor;
}

} // namespace

TcolList *TmultiPriceFr::DefaultColList()
{
    // One list serves every frame that was given none. Moving, adding or editing a column in such
    // a frame changes it for the others too, which show the change when their columns are next
    // rebuilt. Its captions are those of the language at the first call.
    static std::unique_ptr<TcolList> list;
    if (!list) {
        list = std::make_unique<TcolList>();
        // Captions are the attributes' own in the current language.
        auto add = [&](int attr, TMyAlign align, int width) {
            list->AddColumn(attr, attr == kTickAttr ? QString() : getResourceStr(QString(), attr), align, width, -1);
        };
        add(kSymbolAttr, taLeft, 0);
        add(NameColumnAttr(), taLeft, 0);
        for (int attr : {16, 1, 2, 19, 3})
            add(attr, taRight, 0);
        if (DefaultShowUpDownTick)
            add(kTickAttr, taRight, 2);
        for (int attr : {48, 17, 38})
            add(attr, taRight, 0);
    }
    return list.get();
}

TColumnEditor TmultiPriceFr::SetColumnEditor(TColumnEditor editor)
{
    // The previous editor is returned so that the caller can put it back later.
    TColumnEditor old = ColumnEditor();
    ColumnEditor() = std::move(editor);
    return old;
}

QString TmultiPriceFr::ConvertedSymbol(const QString &symbol)
{
    // Two conversions in a fixed order: the general one first, then the symbol map, if there is
    // one, applied to its result. setSymbol compares and stores symbols in this final form.
    QString s = Convertsymbol(symbol);
    if (TConvertSymbolMgr *mgr = TConvertSymbolMgr::SymbolMapCtrl())
        s = mgr->GetSymbol(s);
    return s;
}

TmultiPriceFr::TmultiPriceFr(QWidget *parent)
    : QFrame(parent), m_grid(new TmultiPriceGrid(this)),
      m_menu(new TmultiPriceMenu(this, [this](MenuItem item) { runMenu(item); })),
      m_flasher(new TPriceListFlasher([this] { clearFlashes(); }, this)),
      m_symbols(std::make_unique<TPriceListSymbols>(this, tolvHandlerKey::Of(&TmultiPriceFr::processMessage),
                                                    [this](TsubItem *s) { processMessage(s); }))
{
    InstallQuoteLookups();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    ShowUpDownTick = DefaultShowUpDownTick;
    // The text font is taken over before setColList below, which gives it to every column and
    // measures the widths with it.
    m_textFont = m_grid->font();
    model()->headerFont = m_grid->horizontalHeader()->font();
    m_labelColor = platform::clBtnFace;

    model()->onEdited = [this](int row, int col, const QString &text) { cellTextEntered(row, col, text); };
    // A click selects when the button is released. With m_velmoraCopy set this is turned off, and
    // the left double click below selects instead, before it is reported as a double click.
    connect(m_grid, &TmultiPriceGrid::cellReleased, this,
            [this](const QModelIndex &i, Qt::MouseButton, Qt::KeyboardModifiers mods) {
                m_lastMouseOnHeader = false;
                if (!m_velmoraCopy && i.isValid())
                    cellClicked(i.row(), i.column(), mods);
            });
    connect(m_grid, &TmultiPriceGrid::cellDoubleClicked, this,
            [this](const QModelIndex &i, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
                if (!i.isValid())
                    return;
                if (m_velmoraCopy && button == Qt::LeftButton)
                    cellClicked(i.row(), i.column(), mods);
                cellDoubleClicked(i.row(), i.column());
            });
    connect(m_grid, &TmultiPriceGrid::headerTextEntered, this, &TmultiPriceFr::headerTextEntered);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showGridMenu(m_grid->viewport()->mapToGlobal(pos), false); });
    connect(m_grid->horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        showGridMenu(m_grid->horizontalHeader()->mapToGlobal(pos), true);
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this, &TmultiPriceFr::columnDragged);
    connect(m_menu->menu(), &QMenu::aboutToShow, this, &TmultiPriceFr::preparePopup);

    m_grid->setRowHeight(0, m_grid->verticalHeader()->defaultSectionSize());
    // One blank data row is kept so that there is a row to type into. The looks are applied before
    // the columns are built, and the row colours after the row exists.
    model()->setDataRowCount(1);
    applyLooks();
    setColList(nullptr);
    applyRowColors();
    setLabelColor(m_labelColor);
}

TmultiPriceFr::~TmultiPriceFr()
{
    // The registrations go before the grid and the model they draw into.
    m_symbols.reset();
}

TmultiPriceModel *TmultiPriceFr::model() const { return m_grid->priceModel(); }

QColor TmultiPriceFr::qc(TColor colour) const { return platform::ToQColor(colour, palette()); }

void TmultiPriceFr::applyLooks()
{
    const AppliedLooks now{UpColor,          DownColor,      EqualColor,     FlashCellColor,
                           FLashCellFontColor, NeedFlashFontColor, PricePrecision, PriceDenominator,
                           m_colorStyle};
    // Called for each update, so this comparison keeps the usual case cheap. It also means that a
    // colour or precision assigned directly to a member takes effect with the next update or
    // refresh, without a setter.
    if (m_looksApplied && now == m_looks)
        return;
    // Changes made under the old looks flash as their texts then were.
    model()->settleFlashes();
    m_looks = now;
    m_looksApplied = true;
    TmultiPriceModel::Looks &l = model()->looks();
    l.up = qc(now.up);
    l.down = qc(now.down);
    l.equal = qc(now.equal);
    l.flash = qc(now.flash);
    l.flashText = qc(now.flashText);
    l.flashTextToo = now.flashTextToo;
    l.pricePrecision = now.pricePrecision;
    l.priceDenominator = now.denominator;
    l.colorStyle = now.colorStyle;
    model()->looksChanged();
}

// --- rows and symbols

int TmultiPriceFr::getCount() const { return m_symbols->count(); }

int TmultiPriceFr::getRowCount() const { return model()->dataRowCount() + 1; }

void TmultiPriceFr::setRowCount(int rows)
{
    const int before = model()->dataRowCount();
    // The count includes the header and is held at 2 or more, so one data row remains:
    // setRowCount(6) gives five data rows, setRowCount(0) gives one. Rows added here still need
    // their background.
    model()->setDataRowCount(std::max(rows, 2) - 1);
    for (int r = before; r < model()->dataRowCount(); ++r)
        applyRowColor(r);
}

QString TmultiPriceFr::getSymbol(int index) const { return m_symbols->symbol(index); }

TsubItem *TmultiPriceFr::itemAt(int index) const { return m_symbols->item(index); }

QString TmultiPriceFr::GetSelectedSymbol() const
{
    const int row = m_grid->currentIndex().row();
    return itemAt(row) ? getSymbol(row) : QString();
}

QString TmultiPriceFr::DuplicateSymbolText(const QString &symbols)
{
    return Tr("Duplicate symbol %1").arg(symbols);
}

void TmultiPriceFr::setCommaSymbols(const QString &text)
{
    // Fills from row 0 on. Rows beyond the end of the text are not cleared, although a symbol of
    // theirs may be moved up when duplicates are not refused.
    const QStringList symbols = platform::FromCommaText(text);
    for (int i = 0; i < symbols.size(); ++i)
        setSymbol(i, symbols[i]);
}

QString TmultiPriceFr::getCommaSymbols() const { return platform::ToCommaText(m_symbols->symbols()); }

void TmultiPriceFr::clear()
{
    m_symbols->clear();
    // Going down to no rows first drops the contents of every row, the first included; the second
    // call brings back a blank one.
    model()->setDataRowCount(0);
    model()->setDataRowCount(1);
    applyRowColors();
}

void TmultiPriceFr::setTopRow(int row)
{
    // Grid row 1 is the first data row, so row 5 sets the scroll bar to 4. getTopRow makes the
    // opposite step and returns 0 when no row is under the top edge.
    m_grid->verticalScrollBar()->setValue(std::max(row - 1, 0));
}

int TmultiPriceFr::getTopRow() const { return m_grid->rowAt(0) + 1; }

void TmultiPriceFr::setLeftCol(int col) { m_grid->scrollTo(model()->index(m_grid->rowAt(0), col)); }

int TmultiPriceFr::getLeftCol() const { return m_grid->columnAt(0); }

int TmultiPriceFr::symbolColumn() const
{
    for (int c = 0; m_colList && c < m_colList->getCount(); ++c)
        if (m_colList->getColInfo(c)->attr == kSymbolAttr)
            return c;
    return -1;
}

void TmultiPriceFr::setSymbolCell(int index, const QString &text)
{
    // The symbol list can be longer than the model's rows, so the index is checked here for all
    // callers.
    if (index < model()->dataRowCount())
        model()->setSymbolText(index, text);
}

void TmultiPriceFr::restoreSymbolCell(int index) { setSymbolCell(index, getSymbol(index)); }

void TmultiPriceFr::deleteRow(int index)
{
    // The symbol list and the model have to lose the same row together, since an index means the
    // same row in both.
    m_symbols->erase(index);
    model()->removeDataRow(index);
    const int col = std::max(symbolColumn(), 0);
    // After the last row was deleted the selection moves up to the new last one. All colours are
    // set again because the rows below have changed between odd and even.
    m_grid->setCurrentIndex(model()->index(std::min(index, model()->dataRowCount() - 1), col));
    applyRowColors();
}

// The single way for a symbol to enter, leave or move between rows. Everything that can refuse the
// change (same symbol, duplicate, count limit) is checked before the old subscription is released,
// so a refused entry leaves the row's item as it was.
void TmultiPriceFr::setSymbol(int index, const QString &symbolText)
{
    if (!m_colList || m_colList->getCount() == 0 || index < 0)
        return;
    const QString symbol = ConvertedSymbol(symbolText);
    const QString current = getSymbol(index);
    // The first test matters for an empty symbol beyond the end of the list: it equals the empty
    // current text, yet the row still has to be created below.
    if (index < getCount() && current == symbol)
        return;
    if (CheckDuplicateSymbol) {
        // With the check on, a symbol already held by another row is refused and the typed text is
        // replaced by the row's old symbol. With the check off the symbol moves here, see below.
        if (!symbol.isEmpty() && m_symbols->find(symbol, index) >= 0) {
            restoreSymbolCell(index);
            return;
        }
        // Emptying a row removes it, except for the last one, which stays blank for the next
        // entry.
        if (symbol.isEmpty() && index + 1 < model()->dataRowCount()) {
            deleteRow(index);
            return;
        }
    }
    // The limit is on the number of symbols shown: only a symbol put into
    // an empty row can exceed it, never one that replaces or moves another.
    const bool adding = !symbol.isEmpty() && current.isEmpty() && m_symbols->find(symbol, index) < 0;
    // A MaxSymbolCount of 0 or less means no limit. With a limit of 10 and ten symbols shown, an
    // eleventh in a blank row is wiped again, while replacing one of the ten passes.
    if (adding && MaxSymbolCount > 0 && m_symbols->countSymbols() >= MaxSymbolCount) {
        setSymbolCell(index, QString());
        if (PopUpMaxCountWarning)
            RV7MessageDlg(Tr("Exceed the max allowed symbol count %1!").arg(MaxSymbolCount), TMsgDlgType::Warning,
                          platform::mbOK, 0);
        return;
    }

    // setRowCount counts the header, so index + 2 is just enough: index 4 asks for 6 grid rows,
    // which are data rows 0 to 4.
    if (model()->dataRowCount() < index + 1)
        setRowCount(index + 2);
    m_symbols->ensure(index);
    // Reached with equal texts when an empty symbol was set on a row that ensure has just created:
    // nothing is left to release or subscribe.
    if (getSymbol(index) == symbol) {
        restoreSymbolCell(index);
        return;
    }
    // The old item is let go before the row is cleared, so that no update of it can be drawn into
    // the new row. The background is set again because a price alert may have coloured it.
    m_symbols->release(index);
    model()->clearRow(index);
    applyRowColor(index);
    if (symbol.isEmpty())
        return;
    const int other = m_symbols->find(symbol, index);
    // This happens just when duplicates are not refused, since that check would have returned
    // above. For the same reason the inner call blanks the other row and does not delete it, and
    // index still names the same row afterwards.
    if (other >= 0)
        setSymbol(other, QString());
    TsubItem *item = m_symbols->subscribe(index, symbol);
    model()->setRowItem(index, item, m_symbols->manager(index), symbol);
    restoreSymbolCell(index);
    // An item that already has a state brings values with it, which are drawn at once and without
    // a flash, as nothing has changed on screen. Otherwise the row waits for processMessage.
    if (item && item->State != 0)
        drawRow(index, item, false);
    fitNamesOfRow(index);
    // Once the last row is filled another blank one follows, so the user can go on typing.
    if (autoExpand && index == model()->dataRowCount() - 1)
        setRowCount(getRowCount() + 1);
}

void TmultiPriceFr::refreshAll()
{
    applyLooks();
    for (int i = 0; i < getCount() && i < model()->dataRowCount(); ++i)
        if (TsubItem *item = itemAt(i)) {
            UpdateTick(item);
            // A true result means that the row has changes to flash, and the flasher then has to
            // be told, or the highlight would not be timed.
            if (model()->noteUpdate(i, m_flasher->enabled()))
                m_flasher->notePending();
        }
    // A full redraw follows a change of looks or settings: everything is
    // formatted anew when shown.
    model()->looksChanged();
}

void TmultiPriceFr::setEnterSymbol(bool on)
{
    // The editable flag lives in the model's columns and is lost when they are rebuilt, so
    // setColList calls this again with the stored value. Just the symbol column can be edited.
    m_enterSymbol = on;
    for (int c = 0; c < model()->columnCount(); ++c)
        model()->column(c).editable = on && m_colList && m_colList->getColInfo(c)->attr == kSymbolAttr;
    m_grid->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers);
}

void TmultiPriceFr::refreshEnterSymbolCol()
{
    for (int i = 0; i < getCount() && i < model()->dataRowCount(); ++i)
        restoreSymbolCell(i);
}

void TmultiPriceFr::processMessage(TsubItem *item)
{
    // The item runs its callbacks: it and its manager are alive.
    const int index = m_symbols->rowOf(item);
    // An update is dropped when its item has no row, when the row lies beyond those the model has,
    // or when that row no longer holds this very item.
    if (index < 0 || index >= model()->dataRowCount() || !m_symbols->holds(index, item))
        return;
    applyLooks();
    drawRow(index, item, m_flasher->enabled());
    // Names come with a row's image, after the columns were fitted.
    if (const QByteArray *line = item->DispatchedLine(); line && line->startsWith("image|"))
        fitNamesOfRow(index);
    // Prices can grow by a digit at any update, so this runs each time, while the names are fitted
    // when an image arrives.
    fitPricesOfRow(index);
}

void TmultiPriceFr::fitPricesOfRow(int row)
{
    if (!m_colList)
        return;
    const TmultiPriceModel &m = *model();
    for (int c = 0; c < m.columnCount() && c < m_colList->getCount(); ++c) {
        const Tcolinfo *col = m_colList->getColInfo(c);
        // Just the best bid and ask columns are widened, and they are never narrowed here. Unlike
        // the names, this also happens while LoadColWidth is set.
        if (!col->IsVisible || (col->attr != 1 && col->attr != 2))
            continue;
        const QString text = m.cellText(row, c);
        if (text.isEmpty())
            continue;
        // Measured in the font the cell is drawn with, with the margins the
        // cell keeps.
        const int width = QFontMetrics(m_textFont).horizontalAdvance(text) + 2 + cellMargins();
        if (width > m_grid->columnWidth(c)) {
            // A width remembered for this column would make getFormData save the narrower one;
            // without it the new width is what gets saved.
            m_nameWidths.remove(c);
            m_grid->setColumnWidth(c, width);
        }
    }
}

void TmultiPriceFr::fitNamesOfRow(int row)
{
    // While saved widths are still awaited the columns are left alone.
    if (LoadColWidth || !m_colList)
        return;
    const TmultiPriceModel &m = *model();
    const QFontMetrics fm(fittingFont());
    const int margins = cellMargins();
    for (int c = 0; c < m.columnCount() && c < m_colList->getCount(); ++c) {
        const Tcolinfo *col = m_colList->getColInfo(c);
        // The symbol columns too: a long series code ("HSI19600A7") is
        // wider than the columns' fitted minimum.
        if (!col->IsVisible || (col->attr != 21 && col->attr != 36 && col->attr != 505 && col->attr != 10 &&
                                col->attr != kSymbolAttr && col->attr != 0))
            continue;
        // Just the first 15 characters count, as in resizeColumns, so one long name cannot take
        // over the grid.
        const int width = fm.horizontalAdvance(m.cellText(row, c).left(15)) + 2 + margins;
        const int current = m_grid->columnWidth(c);
        if (width <= current)
            continue;
        // Only the shown width grows: the layout keeps the fitted one, so
        // that a saved page reads back to the same text whenever its names came.
        const auto widened = m_nameWidths.constFind(c);
        // Suppose a fitted width of 60 grows to 90 and later to 120. The second time the current
        // 90 equals the remembered shown width, so 60 is still kept. Had the user dragged the
        // column to 100 in between, 100 would be kept instead.
        const int kept = widened != m_nameWidths.constEnd() && widened->shown == current ? widened->kept : current;
        m_nameWidths.insert(c, NameWidth{width, kept});
        m_grid->setColumnWidth(c, width);
    }
}

QFont TmultiPriceFr::fittingFont() const
{
    // The header and the cells share a column's width, so the larger font is measured; on a tie it
    // is the text font.
    return PixelHeight(model()->headerFont) > PixelHeight(m_textFont) ? model()->headerFont : m_textFont;
}

int TmultiPriceFr::cellMargins() const
{
    // The view keeps a text margin on each side of a cell: a width fitted
    // to the text adds it.
    return 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
}

void TmultiPriceFr::drawRow(int index, TsubItem *item, bool flash)
{
    // An update without a last price cannot move the tick; nor change the
    // columns made of values it does not carry.
    bool carriesLast = true;
    // The ids the item kept while applying the line spare cutting it again.
    const int *ids = nullptr;
    int count = 0;
    // The item also tells which of them the line changed: the columns made
    // of the others stay, and those given changed.
    bool exact = false;
    // The result names the columns this update can touch. Item ids are preferred; without them the
    // dispatched line is read instead, and exact then stays false, so the model is not told that
    // the columns are certain to have changed.
    const std::uint64_t columns =
        item->DispatchedIds(ids, count)
            ? model()->columnsOfIds(ids, count, &carriesLast, item->LastUpdateChanged(), &exact)
            : model()->columnsOf(item->DispatchedLine(), &carriesLast);
    if (carriesLast)
        UpdateTick(item);
    // Called after UpdateTick, so that the tick noted for the row already reflects this update.
    if (model()->noteUpdate(index, flash, columns, exact, item))
        m_flasher->notePending();
    // Without an alert window nothing is checked: the symbol is not even fetched.
    if (!Alert_Form())
        return;
    // The alert colour replaces the striped background and the None case leaves it in place: it
    // stays until the row colour is set again, for instance when the symbol changes.
    switch (CheckPriceListAlert(item, getSymbol(index))) {
    case TPriceListAlertColour::Low: model()->setRowBackground(index, qc(SellColor)); break;
    case TPriceListAlertColour::High: model()->setRowBackground(index, qc(BuyColor)); break;
    case TPriceListAlertColour::None: break;
    }
}

bool TmultiPriceFr::clearFlashes()
{
    // The rows on screen; a list not shown has all of its cells made, so
    // that whatever reads them meanwhile sees each one's own flash.
    if (!m_grid->isVisible())
        return model()->clearFlashes();
    const int first = m_grid->rowAt(0);
    const int last = m_grid->rowAt(m_grid->viewport()->height() - 1);
    // No row lies under the top edge, so an empty range is passed.
    if (first < 0)
        return model()->clearFlashes(0, -1);
    // rowAt gives -1 when the rows end above the bottom of the view; every row from the first
    // visible one on is then taken.
    return model()->clearFlashes(first, last < 0 ? model()->dataRowCount() - 1 : last);
}

void TmultiPriceFr::armFlash() { m_flasher->notePending(); }

bool TmultiPriceFr::menuSwitch(MenuItem item) const { return m_menu->switchedOn(item); }

bool TmultiPriceFr::editColumn(Tcolinfo &column, const TQuoteAttrSource *sample, bool attrEnabled,
                               const QString &caption)
{
    return ColumnEditor()(column, sample, attrEnabled, caption, this);
}

void TmultiPriceFr::SetNeedFlashCell(bool on)
{
    m_flasher->setEnabled(on);
    // Flashing compares a new text with the one shown before, so the model keeps the shown texts
    // for as long as the flasher is on. The two have to be switched together.
    model()->setKeepsShownTexts(on);
}

bool TmultiPriceFr::getNeedFlashCell() const { return m_flasher->enabled(); }

void TmultiPriceFr::SetFlashCellInterval(int ms) { m_flasher->setInterval(ms); }

int TmultiPriceFr::getFlashCellInterval() const { return m_flasher->interval(); }

void TmultiPriceFr::SetIniPrecision(int precision)
{
    // The precision goes into the column list, while the model works with a copy made in
    // setColList, so the columns show it after the next rebuild.
    m_iniPrecision = precision;
    for (int c = 0; m_colList && c < m_colList->getCount(); ++c)
        m_colList->getColInfo(c)->precision = precision;
}

// --- columns and looks

void TmultiPriceFr::setColList(TcolList *list)
{
    // The list is held by plain pointer and not copied: it must outlive this frame or be replaced
    // first. Without a list the shared default one is used.
    m_colList = list ? list : DefaultColList();
    std::vector<TmultiPriceModel::Column> columns;
    for (int c = 0; c < m_colList->getCount(); ++c) {
        const Tcolinfo *col = m_colList->getColInfo(c);
        TmultiPriceModel::Column mc;
        mc.alignment = AlignmentOf(col->alignment);
        mc.caption = col->IsVisible ? col->showLabel : QString();
        mc.attr = col->attr;
        mc.precision = col->precision;
        columns.push_back(mc);
    }
    // Replacing the columns can make the header report section moves; the flag keeps columnDragged
    // from taking them for a drag by the user.
    m_columnsMoving = true;
    model()->setColumns(std::move(columns));
    m_columnsMoving = false;
    for (int c = 0; c < m_colList->getCount(); ++c)
        m_grid->setColumnHidden(c, !m_colList->getColInfo(c)->IsVisible);
    // The new columns start without edit flag, font and colour. Those come back first, and then
    // the widths are measured against the new captions and texts.
    setEnterSymbol(m_enterSymbol);
    setColumnColor();
    resizeColumns();
    if (getCount() > 0) {
        refreshEnterSymbolCol();
        refreshAll();
    }
}

void TmultiPriceFr::loadColList(TcolList *list)
{
    TcolList *target = list ? list : m_colList;
    if (!target)
        target = DefaultColList();
    for (int c = 0; c < target->getCount(); ++c) {
        Tcolinfo *col = target->getColInfo(c);
        // A column the user has added or changed keeps its attribute and caption through a
        // language switch. All others get the caption of the current language, and the name column
        // also its attribute.
        if (col->CustomColumn)
            continue;
        if (col->attr == 21 || col->attr == 36 || col->attr == 505)
            col->attr = CurrentLangID == 3 ? 505 : CurrentLangID == 2 ? 36 : 21;
        col->showLabel = getResourceStr(col->showLabel, col->attr);
    }
    setColList(target);
}

void TmultiPriceFr::setColumnColor()
{
    TmultiPriceModel &m = *model();
    for (int c = 0; m_colList && c < m.columnCount() && c < m_colList->getCount(); ++c) {
        const int attr = m_colList->getColInfo(c)->attr;
        TmultiPriceModel::Column &col = m.column(c);
        col.font = m_textFont;
        col.hasFont = true;
        // The general colour is the starting point, and the attribute's group then overrides it.
        TColor colour = m_gridFontColor;
        if (IsBidAttr(attr))
            colour = m_bidColumnColor;
        else if (IsAskAttr(attr))
            colour = m_askColumnColor;
        else if (IsBidSizeAttr(attr))
            colour = m_bidSizeColumnColor;
        else if (IsAskSizeAttr(attr))
            colour = m_askSizeColumnColor;
        else if (attr == 2050)
            colour = m_monthStrikeFGColor;
        col.textColor = qc(colour);
    }
    m.columnsChanged();
}

void TmultiPriceFr::setMonthStrikeFGColor(TColor colour)
{
    m_monthStrikeFGColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setBidColumnColor(TColor colour)
{
    m_bidColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setAskColumnColor(TColor colour)
{
    m_askColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setBidSizeColumnColor(TColor colour)
{
    m_bidSizeColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::setAskSizeColumnColor(TColor colour)
{
    m_askSizeColumnColor = colour;
    setColumnColor();
}

void TmultiPriceFr::SetColorStyle(int style)
{
    if (style == m_colorStyle)
        return;
    m_colorStyle = style;
    // refreshAll sees the new style through applyLooks, as it is one of the compared values. Style
    // 0 also needs the column colours set again.
    if (style == 0)
        setColumnColor();
    refreshAll();
}

QFont TmultiPriceFr::getTextFont() const { return m_textFont; }

QFont TmultiPriceFr::getFixedFont() const
{
    // While the captions are being edited the header row is an ordinary row.
    return isEditMode() ? m_textFont : model()->headerFont;
}

void TmultiPriceFr::applyHeaderHeight()
{
    const QFont &f = model()->headerFont;
    // A font set in pixels reports a point size of -1, and its pixel size is used then.
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
    // The greater of 1.75 times the size and the line height plus 2: a 12 point font asks for 21
    // pixels, more if its lines are taller than 19.
    const int height = std::max(int(std::ceil(std::fabs(size) * 1.75)), QFontMetrics(f).height() + 2);
    m_grid->horizontalHeader()->setFixedHeight(height);
}

void TmultiPriceFr::setTextFont(const QFont &font)
{
    // The member is set first, because the column fonts and widths worked out below are taken from
    // it.
    m_textFont = font;
    m_grid->setFont(font);
    QHeaderView *rows = m_grid->verticalHeader();
    // Lowers the style's own minimum height, which would otherwise override the row height
    // computed for a small font.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(std::max(PixelHeight(font) + 4, QFontMetrics(font).height() + 2));
    applyHeaderHeight();
    setColumnColor();
    resizeColumns();
    refreshAll();
}

void TmultiPriceFr::setFixedFont(const QFont &font)
{
    model()->headerFont = font;
    m_grid->horizontalHeader()->setFont(font);
    applyHeaderHeight();
    // The model holds the header font as well as the header view; both must agree, since the
    // fitted widths are measured with the model's.
    model()->columnsChanged();
    resizeColumns();
}

void TmultiPriceFr::resizeColumns()
{
    // While LoadColWidth is set the widths are expected from setFormData, and fitting would
    // overwrite them.
    if (LoadColWidth || !m_colList)
        return;
    // Every visible width is fitted afresh here, so the widths remembered before the names widened
    // a column no longer apply.
    m_nameWidths.clear();
    const QFontMetrics fm(fittingFont());
    const int margins = cellMargins();
    const TmultiPriceModel &m = *model();
    for (int c = 0; c < m.columnCount() && c < m_colList->getCount(); ++c) {
        const Tcolinfo *col = m_colList->getColInfo(c);
        if (!col->IsVisible)
            continue;
        // A positive width in the column list is a minimum in letters M: the tick column asks for
        // 2, a column with 0 gets 7. Captions and cell texts, cut to 15 characters, can widen it
        // further.
        int width = fm.horizontalAdvance(QString(col->width > 0 ? col->width : 7, u'M'));
        width = std::max(width, fm.horizontalAdvance(m.column(c).caption.left(15)));
        for (int r = 0; r < m.dataRowCount(); ++r)
            width = std::max(width, fm.horizontalAdvance(m.cellText(r, c).left(15)));
        m_grid->setColumnWidth(c, width + 2 + margins);
    }
}

void TmultiPriceFr::setDefColWidth(int width) { m_grid->horizontalHeader()->setDefaultSectionSize(width); }

int TmultiPriceFr::getDefColWidth() const { return m_grid->horizontalHeader()->defaultSectionSize(); }

void TmultiPriceFr::applyRowColor(int row)
{
    // Grid rows count from the header: data row 0 is grid row 1, an odd one.
    model()->setRowBackground(row, qc(row % 2 == 0 ? m_secondaryColor : m_alternateColor));
}

void TmultiPriceFr::applyRowColors()
{
    for (int r = 0; r < model()->dataRowCount(); ++r)
        applyRowColor(r);
}

void TmultiPriceFr::setAlternateColor(TColor colour)
{
    m_alternateColor = colour;
    // Alternate rows are the odd data rows, so every second row starting at 1 is enough;
    // setSecondaryColor covers the even ones from 0.
    for (int r = 1; r < model()->dataRowCount(); r += 2)
        applyRowColor(r);
}

void TmultiPriceFr::setSecondaryColor(TColor colour)
{
    m_secondaryColor = colour;
    for (int r = 0; r < model()->dataRowCount(); r += 2)
        applyRowColor(r);
}

void TmultiPriceFr::setLabelColor(TColor colour)
{
    m_labelColor = colour;
    model()->headerBackground = qc(colour);
    model()->columnsChanged();
}

void TmultiPriceFr::setColorScheme(const QString &name)
{
    const std::optional<TPriceListColorScheme> s = ReadPriceListColorScheme(name);
    // An unknown scheme changes nothing. In a known one, most colours it does not name keep their
    // present value, while the label, size column and flash colours fall back to a default.
    if (!s)
        return;
    m_colorScheme = s->section;
    const TColor label = s->labelBground.value_or(platform::clWindow);
    m_alternateColor = label;
    setLabelColor(label);
    setAlternateColor(label);
    if (s->monthStrikeBG)
        MonthStrikeBGColor = *s->monthStrikeBG;
    if (s->buyBground)
        BuyColor = *s->buyBground;
    if (s->sellBground)
        SellColor = *s->sellBground;
    if (s->buyFground)
        m_bidColumnColor = *s->buyFground;
    // Read after the bid colour was updated, so a scheme without a size colour gets the new price
    // colour and not the old one. The ask side works the same way.
    m_bidSizeColumnColor = s->bidSizeFont.value_or(m_bidColumnColor);
    if (s->sellFground)
        m_askColumnColor = *s->sellFground;
    m_askSizeColumnColor = s->askSizeFont.value_or(m_askColumnColor);
    if (s->background) {
        QPalette p = palette();
        p.setColor(QPalette::Window, qc(*s->background));
        p.setColor(QPalette::Base, qc(*s->background));
        setPalette(p);
        m_grid->setPalette(p);
    }
    if (s->foreground) {
        m_gridFontColor = *s->foreground;
        // palette() already contains the background set just above, so adding the text colours to
        // this copy keeps it.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, qc(*s->foreground));
        p.setColor(QPalette::Text, qc(*s->foreground));
        setPalette(p);
        model()->headerTextColor = qc(*s->foreground);
    }
    FlashCellColor = s->flashCell.value_or(TColor(0x00DB8E00));
    // Both calls come after every colour has been assigned: the first hands the column colours to
    // the model, the second the flash colour, which is part of the compared looks.
    setColumnColor();
    applyLooks();
}

QString TmultiPriceFr::getFormData() const
{
    TPriceListFormColors colours;
    colours.secondary = m_secondaryColor;
    colours.selectedCell = m_selectedCellColor;
    colours.alternate = m_alternateColor;
    colours.bidColumn = m_bidColumnColor;
    colours.askColumn = m_askColumnColor;
    QHash<int, int> kept;
    // A column widened for a name is saved with its earlier width, provided it still has the width
    // it was given then. If the user has dragged it since, the dragged width is saved.
    for (auto it = m_nameWidths.constBegin(); it != m_nameWidths.constEnd(); ++it)
        if (m_grid->columnWidth(it.key()) == it->shown)
            kept.insert(it.key(), it->kept);
    return MakePriceListFormData(colours, *m_grid, kept);
}

void TmultiPriceFr::setFormData(const QString &text)
{
    // Saved widths are taken over once: the flag is cleared at once, even if the text holds none,
    // and from then on resizeColumns and the name fitting work again.
    if (!LoadColWidth)
        return;
    LoadColWidth = false;
    const std::optional<QString> widths = PriceListFormWidths(text);
    if (!widths)
        return;
    m_nameWidths.clear();
    QString countsDiffer;
    // Widths that cannot be applied to this header are replaced by fitted ones.
    if (!LibColWidthFromString(*m_grid->horizontalHeader(), *widths, countsDiffer))
        resizeColumns();
}

// --- typing, clicks and column moves

void TmultiPriceFr::cellTextEntered(int row, int col, const QString &text)
{
    if (!m_enterSymbol || !m_colList || col >= m_colList->getCount() ||
        m_colList->getColInfo(col)->attr != kSymbolAttr)
        return;
    const QString typed = text.toUpper();
    const QString converted = ConvertedSymbol(typed);
    // Listeners hear of the new symbol before the row changes, and also when setSymbol then
    // refuses it.
    if (getSymbol(row) != converted)
        OnSymbolChanged(this, converted);
    // setSymbol removes an emptied row by itself when duplicates are refused. The row count tells
    // whether that has happened; if not, the blank row is removed here, except for the last one.
    const int rowsBefore = model()->dataRowCount();
    setSymbol(row, typed);
    if (typed.isEmpty() && model()->dataRowCount() == rowsBefore && row + 1 < model()->dataRowCount() &&
        getSymbol(row).isEmpty())
        deleteRow(row);
}

void TmultiPriceFr::headerTextEntered(int col, const QString &text)
{
    if (!isEditMode() || !m_colList || col < 0 || col >= m_colList->getCount())
        return;
    // The caption goes into the list, where a rebuild reads it from, and into the model, which
    // shows it at once.
    m_colList->getColInfo(col)->showLabel = text;
    model()->column(col).caption = text;
    model()->columnsChanged();
}

void TmultiPriceFr::cellClicked(int row, int col, Qt::KeyboardModifiers modifiers)
{
    if (row < 0 || col < 0 || !m_colList || col >= m_colList->getCount())
        return;
    TsubItem *item = itemAt(row);
    if (!item)
        return;
    int attr = m_colList->getColInfo(col)->attr;
    // Listeners know the symbol column as attribute 0.
    if (attr == kSymbolAttr)
        attr = 0;
    // A click on the symbol with Ctrl held, or with DisableSymbolSelect set, does not select; the
    // other columns do so in either case.
    if (attr == 0 && ((modifiers & Qt::ControlModifier) || DisableSymbolSelect))
        return;
    // The frame's own listeners come first, then the selection shared by the panes.
    OnSelect(item, attr, false);
    defaultSelection().DispatchSelect(item, attr, false);
}

void TmultiPriceFr::cellDoubleClicked(int row, int col)
{
    if (row < 0 || col < 0 || !m_colList || col >= m_colList->getCount())
        return;
    const int attr = m_colList->getColInfo(col)->attr;
    // Unlike a click, this is also reported for a row without an item.
    OnDblClickGridEvent(this, getSymbol(row), attr == kSymbolAttr ? 0 : attr);
}

void TmultiPriceFr::columnDragged(int, int oldVisual, int newVisual)
{
    // Moves caused by setColList, or by taking the drag back below, are not the user's and must
    // not start another one.
    if (m_columnsMoving)
        return;
    // The list holds the order, so the header's own move is taken back and
    // the grid rebuilt from the moved list.
    m_columnsMoving = true;
    m_grid->horizontalHeader()->moveSection(newVisual, oldVisual);
    m_columnsMoving = false;
    moveColumn(oldVisual, newVisual);
}

void TmultiPriceFr::moveColumn(int from, int to)
{
    if (!m_colList || from < 0 || to < 0 || from >= m_colList->getCount() || to >= m_colList->getCount())
        return;
    // With MoveFirstCol set, column 0 stays where it is: dragging it does nothing, and a column
    // dropped on 0, say from 3, lands at 1.
    if (MoveFirstCol) {
        if (from == 0)
            to = 0;
        else if (to == 0)
            to = 1;
    }
    if (from != to)
        m_colList->Move(from, to);
    // The rebuild and the report follow even when the move came to nothing.
    setColList(m_colList);
    OnColMoved(this);
}

// --- column editing

void TmultiPriceFr::addColumn()
{
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.row();
    TsubItem *item = itemAt(row);
    if (!item) {
        RV7MessageDlg(Tr("Please select a row with data to add column"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    // The sample takes the values of the selected row, so the editor can show what the new column
    // would look like; this is why a row with data is required.
    const TQuoteAttrSource sample = PriceItemSample(item, getSymbol(row));
    auto column = std::make_shared<Tcolinfo>();
    if (!ColumnEditor()(*column, &sample, true, menuAction(miAddColumn)->text(), this))
        return;
    // Marks the column as the user's own, so that loadColList leaves its attribute and caption
    // alone.
    column->CustomColumn = true;
    // Without a current cell the column is -1, which becomes 0. With AddtoFirstCol set the new
    // column goes to 1 instead, and the first one keeps its place.
    int at = std::clamp(current.column(), 0, m_colList->getCount());
    if (AddtoFirstCol && at == 0)
        at = std::min(1, m_colList->getCount());
    m_colList->Insert(at, column);
    setColList(m_colList);
}

void TmultiPriceFr::changeColumn()
{
    const QModelIndex current = m_grid->currentIndex();
    const int c = current.column();
    if (!m_colList || c < 0 || c >= m_colList->getCount())
        return;
    Tcolinfo *original = m_colList->getColInfo(c);
    // The editor gets a copy, so a cancelled edit leaves the list as it was.
    Tcolinfo copy = *original;
    TsubItem *item = itemAt(current.row());
    std::optional<TQuoteAttrSource> sample;
    if (item)
        sample = PriceItemSample(item, getSymbol(current.row()));
    // The attribute of the symbol column cannot be changed, since setSymbol's texts, typing and
    // clicks depend on finding it. Other rows without an item are edited without a sample.
    if (!ColumnEditor()(copy, sample ? &*sample : nullptr, original->attr != kSymbolAttr,
                        menuAction(miChangeColumn)->text(), this))
        return;
    if (copy.showLabel != original->showLabel || copy.attr != original->attr)
        copy.CustomColumn = true;
    original->Assign(copy);
    setColList(m_colList);
}

void TmultiPriceFr::removeColumn()
{
    const int c = m_grid->currentIndex().column();
    if (!m_colList || c < 0 || c >= m_colList->getCount())
        return;
    // The symbol column and the last remaining column cannot be removed.
    if (m_colList->getColInfo(c)->attr == kSymbolAttr || m_colList->getCount() == 1) {
        RV7MessageDlg(Tr("Cannot delete column"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    m_colList->Delete(c);
    setColList(m_colList);
}

// --- pop-up menu

QMenu *TmultiPriceFr::popupMenu() const { return m_menu->menu(); }

QAction *TmultiPriceFr::menuAction(MenuItem item) const { return m_menu->action(item); }

void TmultiPriceFr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_menu->retranslate();
    QFrame::changeEvent(event);
}

void TmultiPriceFr::showGridMenu(const QPoint &globalPos, bool overHeader)
{
    // Remembered because chooseFont has to know later whether the menu was opened over the header
    // or over the cells.
    m_lastMouseOnHeader = overHeader;
    m_menu->menu()->popup(globalPos);
}

void TmultiPriceFr::SetAddPriceMenu(bool on) { m_menu->setSwitch(miAddPrice, on); }
void TmultiPriceFr::SetRemovePriceMenu(bool on) { m_menu->setSwitch(miRemovePrice, on); }
void TmultiPriceFr::SetClearPriceMenu(bool on) { m_menu->setSwitch(miClearPrice, on); }
void TmultiPriceFr::SetRenamePriceListMenu(bool on) { m_menu->setSwitch(miRenamePriceList, on); }
void TmultiPriceFr::SetAddPageMenu(bool on) { m_menu->setSwitch(miAddPage, on); }
void TmultiPriceFr::SetDelPageMenu(bool on) { m_menu->setSwitch(miDelPage, on); }
void TmultiPriceFr::SetEnterFutureMenu(bool on) { m_menu->setSwitch(miEnterFuture, on); }
void TmultiPriceFr::SetClickNTradeMenu(bool on) { m_menu->setSwitch(miClickNTrade, on); }
void TmultiPriceFr::SetPriceDepthMenu(bool on) { m_menu->setSwitch(miPriceDepth, on); }
void TmultiPriceFr::SetOrderDepthMenu(bool on) { m_menu->setSwitch(miOrderDepth, on); }
void TmultiPriceFr::SetTickMenu(bool on) { m_menu->setSwitch(miTick, on); }
void TmultiPriceFr::SetQuoteRequestMenu(bool on) { m_menu->setSwitch(miQuoteRequest, on); }
void TmultiPriceFr::SetOptionsMenu(bool on) { m_menu->setSwitch(miOptions, on); }
void TmultiPriceFr::SetPlotvaneMenu(bool on) { m_menu->setSwitch(miPlotvane, on); }
void TmultiPriceFr::SetPriceAlertMenu(bool on) { m_menu->setSwitch(miPriceAlert, on); }
void TmultiPriceFr::SetProductInfoMenu(bool on) { m_menu->setSwitch(miProductInfo, on); }
void TmultiPriceFr::SetOptionCalculatorMenu(bool on) { m_menu->setSwitch(miOptionCalculator, on); }

void TmultiPriceFr::preparePopup()
{
    const int row = m_grid->currentIndex().row();
    TmultiPriceMenu::Offers offers;
    // A menu entry counts as offered when someone listens to its event. This is asked each time
    // the menu opens, so listeners set later are noticed.
    offers.priceDepth = OnMenuShowPriceDepth.Assigned();
    offers.orderDepth = OnMenuShowOrderDepth.Assigned();
    offers.tick = OnMenuShowTick.Assigned();
    offers.quoteRequest = OnMenuShowQuoteRequest.Assigned();
    offers.options = OnMenuShowOptions.Assigned();
    offers.optionCalculator = OnMenuShowOptCalculator.Assigned();
    m_menu->prepare(itemAt(row), getSymbol(row), offers);
}

bool TmultiPriceFr::isEditMode() const { return m_menu->isEditMode(); }

void TmultiPriceFr::setEditMode(bool on)
{
    m_menu->setEditMode(on);
    m_grid->setHeaderEditable(on);
    // The captions may have changed while editing; setting the header font again fits the header
    // height and the column widths to them.
    if (!on)
        setFixedFont(model()->headerFont);
    OnEditModeChange(this, on);
}

void TmultiPriceFr::runMenu(MenuItem item)
{
    // Read before the switch, so the entries that open another pane all get the symbol that was
    // selected when the entry was chosen.
    const QString selected = GetSelectedSymbol();
    switch (item) {
    case miAddPrice: {
        QString text;
        if (RV7InputQuery(Tr("Input Product"), Tr("Symbol"), text) && !text.isEmpty()) {
            text = text.toUpper();
            // getRowCount counts the header, so minus 2 is the index of the last data row: 5 grid
            // rows give index 3. With autoExpand that row is normally blank.
            setSymbol(getRowCount() - 2, text);
            OnSymbolChanged(this, text);
        }
        break;
    }
    case miRemovePrice: {
        if (Confirm(Tr("Remove Product"), Tr("Confirm to remove price from list"))) {
            const int row = m_grid->currentIndex().row();
            if (row >= 0)
                setSymbol(row, QString());
            // An empty symbol tells listeners that one was removed; it is also sent when no row
            // was selected.
            OnSymbolChanged(this, QString());
        }
        break;
    }
    case miClearPrice: {
        if (Confirm(Tr("Clear Price List"), Tr("Are you really want to clear price list"))) {
            clear();
            if (isVisible() && isEnabled())
                setFocus();
            OnSymbolChanged(this, QString());
        }
        break;
    }
    case miRenamePriceList: OnMenuRenamePriceList(nullptr, QString()); break;
    case miAddPage: OnAddPageEvent(this); break;
    case miDelPage: OnDelPageEvent(this); break;
    case miEnterFuture: OnMenuShowEnterFuture(this, selected); break;
    case miClickNTrade: OnMenuShowClickNTrade(this, selected); break;
    case miPriceDepth: OnMenuShowPriceDepth(this, selected); break;
    case miOrderDepth: OnMenuShowOrderDepth(this, selected); break;
    case miTick: OnMenuShowTick(this, selected); break;
    case miQuoteRequest: OnMenuShowQuoteRequest(this, selected); break;
    case miOptions: OnMenuShowOptions(this, selected); break;
    case miPlotvane: OnMenuShowPlotvane(this, selected); break;
    case miPriceAlert: OnMenuShowPriceAlert(this, selected); break;
    case miProductInfo: OnMenuShowProductInfo(this, selected); break;
    case miOptionCalculator: OnMenuShowOptCalculator(this, selected); break;
    case miFont: chooseFont(); break;
    // The entry can be checked, and its state after the click is the mode to switch to.
    case miEdit: setEditMode(menuAction(miEdit)->isChecked()); break;
    case miAddColumn: addColumn(); break;
    case miChangeColumn: changeColumn(); break;
    case miRemoveColumn: removeColumn(); break;
    default: break;
    }
}

void TmultiPriceFr::chooseFont()
{
    platform::FontRequest request;
    // Copied before the dialog opens, as the mouse may change the member while the dialog is up.
    const bool header = m_lastMouseOnHeader;
    request.font = header ? getFixedFont() : getTextFont();
    request.parent = this;
    if (!platform::ShowFontRequest(request))
        return;
    if (header) {
        setFixedFont(request.font);
    } else {
        setTextFont(request.font);
        // Just a change of the text font is reported; the header font is not.
        OnTextFontChanged(this);
    }
}
