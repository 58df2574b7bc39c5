/*
 * Shows the orders of one symbol in a five-column grid, captions in row 0, bids on the left and
 * asks on the right. setSymbol attaches the depth item; showOrders has BuildOrderDepthRows turn
 * its two lists into rows and writes their texts, hints and colours. Changes of colour or scheme
 * run showOrders again once the item has data, because the shading is worked out with the rows.
 * After a text font has been applied the grid has a fixed size, and showOrders then keeps its
 * width equal to its columns.
 */
#include "tickpanes/TorderDepthFr.h"

#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/DepthPaneGrid.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QColor Qc(platform::TColor c) { return platform::ToQColor(c); }

// The ask side mirrors the bid side around the gap. cellSelected depends on this order: columns up
// to kBidPrice count as bid.
constexpr int kBidQty = 0, kBidPrice = 1, kGap = 2, kAskPrice = 3, kAskQty = 4;

} // namespace

void TorderDepthFr::writeCaptions()
{
    // The texts are only marked for translation here; tr looks them up at each call, so calling
    // this again is enough to change the language.
    const char *heads[] = {QT_TR_NOOP("Qty"), QT_TR_NOOP("Bid"), "", QT_TR_NOOP("Ask"), QT_TR_NOOP("Qty")};
    for (int c = 0; c < 5; ++c)
        m_grid->setCells(c, 0, c == kGap ? QString() : tr(heads[c]));
}

void TorderDepthFr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        writeCaptions();
    TOrderDepthPane::changeEvent(event);
}

TorderDepthFr::TorderDepthFr(QWidget *parent) : TOrderDepthPane(parent, 2)
{
    m_grid->setColCount(5);
    writeCaptions();
    m_grid->setColWidth(kGap, 2);

    m_menu->addAction(tr("Font..."), this, &TorderDepthFr::chooseFont);
    m_summaryAction = m_menu->addAction(tr("Summary"));
    m_summaryAction->setCheckable(true);
    // Unlike toggled, triggered is not sent by setChecked, so setting the check mark from code
    // does not run setSummarize.
    connect(m_summaryAction, &QAction::triggered, this, [this](bool on) { setSummarize(on); });
    m_grid->onSelectCell(this, [this](TGridCellEvent *e) { cellSelected(e->col, e->row); });

    // The grid fills the pane until a text font is applied.
    applyTextFont(m_textFont);
}

void TorderDepthFr::textFontApplied()
{
    // The grid becomes exactly as large as what it shows now, at the pane's
    // top left; rows that come later scroll within it.
    m_grid->setFixedSize(m_grid->fullWidth(), m_grid->fullHeight());
    layout()->setAlignment(m_grid, Qt::AlignLeft | Qt::AlignTop);
    // From now on showOrders adjusts the fixed width; the height stays as set here.
    m_fitted = true;
}

void TorderDepthFr::setSymbol(const QString &symbol)
{
    if (!attach(Convertsymbol(symbol.trimmed())))
        return;
    // Leaves the captions and one blank row, so the former symbol's orders do not stand there
    // until data arrives.
    m_grid->setRowCount(2);
    m_grid->clearRow(1);
    if (m_depthItem->State != 0)
        showOrders(m_depthItem);
}

void TorderDepthFr::staticRead()
{
    if (TsubItem *depth = depthItem(); depth && depth->State != 0)
        showOrders(depth);
}

void TorderDepthFr::showOrders(TsubItem *item)
{
    if (!item)
        return;
    TOrderDepthRowsInput in;
    in.bidList = item->getValue(kOrderDepthBidAttr);
    in.askList = item->getValue(kOrderDepthAskAttr);
    in.summary = m_summarize;
    in.symbol = m_symbol;
    in.precision = m_precision;
    in.denominator = m_denominator;
    in.colorStyle = m_colorStyle;
    in.reference = m_reference;
    in.cache = &m_texts;
    in.isOwn = ownOrderTest();
    const std::vector<TOrderDepthRow> rows = BuildOrderDepthRows(in);

    const int n = int(rows.size());
    // One row more than the orders, for the captions, and never fewer than two: 3 orders give 4
    // rows, none gives 2.
    m_grid->setRowCount(std::max(2, n + 1));
    const QColor alternate = Qc(m_alternateColor);
    // Writes one side of a row. Both colours are set every time, even when invalid, because a grid
    // row is reused for other orders and would keep the old looks. The hint goes on the quantity
    // cell, where cellSelected reads it.
    auto paint = [&](const TOrderDepthSideCell &cell, int r, int qtyCol, int priceCol) {
        m_grid->setCells(qtyCol, r, cell.qty);
        m_grid->setCells(priceCol, r, cell.price);
        m_grid->setCellHint(qtyCol, r, cell.hint);
        QColor bg;
        if (cell.shade == TDepthShade::Combo)
            bg = Qc(m_comboColor);
        else if (cell.shade == TDepthShade::Own)
            bg = Qc(m_orderColor);
        m_grid->setCellColor(priceCol, r, bg);
        QColor fg;
        // An untoned price leaves the colour unset, so the column's side colour from
        // applySideColors applies.
        if (cell.toned)
            fg = Qc(cell.tone > 0 ? UpColor : cell.tone < 0 ? DownColor : EqualColor);
        m_grid->setCellTextColor(priceCol, r, fg);
    };
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        // Interval 3 shades rows 3, 6 and 9. The test for a positive interval comes first to keep
        // zero out of the modulo.
        m_grid->setRowColor(r, m_alternateInterval > 0 && r % m_alternateInterval == 0 ? alternate : QColor());
        paint(rows[size_t(i)].bid, r, kBidQty, kBidPrice);
        paint(rows[size_t(i)].ask, r, kAskQty, kAskPrice);
    }
    // The loop above ran for no row, so the one left is emptied here, along with the colours and
    // hints of the order it last showed.
    if (n == 0) {
        m_grid->clearRow(1);
        m_grid->setRowColor(1, QColor());
        for (int c : {kBidPrice, kAskPrice}) {
            m_grid->setCellColor(c, 1, QColor());
            m_grid->setCellTextColor(c, 1, QColor());
        }
        m_grid->setCellHint(kBidQty, 1, QString());
        m_grid->setCellHint(kAskQty, 1, QString());
    }
    // The widths follow the best bid and ask: a pane whose font was applied
    // before its first data would otherwise cut every price. A grid fitted
    // to its content keeps all its columns in view.
    resizeColumns();
    // Read after resizeColumns, since the full width depends on the column widths just set.
    if (m_fitted)
        m_grid->setFixedWidth(m_grid->fullWidth());
}

void TorderDepthFr::processSelectAttr(TsubItem *item, int)
{
    // Only an item whose attribute 0 is empty switches the pane to its key; others are ignored.
    if (item && item->getValue(0).isEmpty())
        setSymbol(item->Key());
}

void TorderDepthFr::clearContent()
{
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->clearRow(r);
    // Row 1 survives the cut, already blanked by the loop above.
    m_grid->setRowCount(2);
    dropDepthItem();
    m_symbol.clear();
}

// --- clicks

void TorderDepthFr::clickPrice(int col, int row)
{
    if (row < 1 || row >= m_grid->rowCount() || (col != kBidPrice && col != kAskPrice))
        return;
    SelectOrderDepthPrice(m_symbol, m_grid->cells(col, row));
}

void TorderDepthFr::cellSelected(int col, int row)
{
    QString caption = m_symbol + QStringLiteral(" Order Depth");
    if (row >= 1 && col != kGap) {
        // Either column of a side reads the hint of its quantity column, the only one given hints:
        // column 1 reads column 0, column 3 reads column 4.
        const int qtyCol = col <= kBidPrice ? kBidQty : kAskQty;
        caption += QStringLiteral(" - ") + m_grid->cellHint(qtyCol, row);
    }
    setWindowTitle(caption);
}

// --- colours

void TorderDepthFr::applySideColors()
{
    m_grid->setColTextColor(kBidQty, Qc(m_bidSizeColor));
    m_grid->setColTextColor(kBidPrice, Qc(m_buyTextColor));
    m_grid->setColTextColor(kAskPrice, Qc(m_sellTextColor));
    m_grid->setColTextColor(kAskQty, Qc(m_askSizeColor));
}

void TorderDepthFr::setAlternateColor(TColor c)
{
    m_alternateColor = c;
    for (int r = 1; r < m_grid->rowCount(); ++r)
        if (m_alternateInterval > 0 && r % m_alternateInterval == 0)
            m_grid->setRowColor(r, Qc(c));
}

void TorderDepthFr::setAlternateInterval(int interval)
{
    m_alternateInterval = interval;
    // Visits every row, so that those shaded under the former interval lose their colour; zero or
    // less clears them all.
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->setRowColor(r, interval > 0 && r % interval == 0 ? Qc(m_alternateColor) : QColor());
}

void TorderDepthFr::setOrderTextColor(TColor c)
{
    m_orderColor = c;
    if (TsubItem *it = depthItem(); it && it->State != 0)
        showOrders(it);
}

void TorderDepthFr::setComboTextColor(TColor c)
{
    m_comboColor = c;
    if (TsubItem *it = depthItem(); it && it->State != 0)
        showOrders(it);
}

void TorderDepthFr::schemeRead()
{
    // Setting the interval to its own value recolours the rows even when there are no orders to
    // show.
    setAlternateInterval(m_alternateInterval);
    if (TsubItem *it = depthItem(); it && it->State != 0)
        showOrders(it);
}

void TorderDepthFr::colorStyleChanged()
{
    if (TsubItem *it = depthItem(); it && it->State != 0)
        showOrders(it); // the own and combination shading come back with the orders
}

// --- sizes

void TorderDepthFr::resizeColumns()
{
    if (LoadColWidth)
        return;
    const QFontMetrics fm(m_textFont);
    // Room for the cell's own margins besides the text.
    constexpr int kMargins = 8;
    // Seven blanks are the least width; a wider value of attribute 1 or 2 raises it.
    int w = fm.horizontalAdvance(QString(7, u' '));
    if (TsubItem *it = depthItem())
        for (int attr : {1, 2})
            w = std::max(w, fm.horizontalAdvance(u' ' + myFormatfloat(it->getValue(attr), -1, false, false, false).trimmed()));
    // All columns but the gap share one width: a text of 50 pixels gives 58 each, 234 for the
    // five.
    for (int c = 0; c < 5; ++c)
        m_grid->setColWidth(c, c == kGap ? 2 : w + kMargins);
}
