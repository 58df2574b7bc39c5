/*
 * Shows one contract's order book as a grid, one price level per row. Data flows one way:
 * setSymbol attaches to the depth item, processItem rebuilds m_book from the item's bid and ask
 * values, and draw turns the book into rows for the current mode and writes them to the grid. A
 * change of mode or colour mostly starts at draw and reuses the kept book. Column widths begin as
 * equal shares of the pane and grow in fitColumn as longer texts are written, so widths have to be
 * reset before a redraw that changes the columns.
 */
#include "tickpanes/TEnhanceOrderDepthFr.h"

#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/DepthPaneGrid.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

QPointer<TsubMgr> EnhanceSubMgr;

namespace {

QColor Qc(platform::TColor c) { return platform::ToQColor(c); }

} // namespace

TEnhanceOrderDepthFr::TEnhanceOrderDepthFr(QWidget *parent)
    : TOrderDepthPane(parent, 5), m_book(std::make_unique<TEnhanceDepthBook>())
{
    m_menu->addAction(tr("Font..."), this, &TEnhanceOrderDepthFr::chooseFont);
    m_summaryAction = m_menu->addAction(tr("Summary"));
    m_summaryAction->setCheckable(true);
    m_summaryAction->setVisible(false);

    // Ends in draw, which dereferences m_book, so the book has to exist by now; the empty one made
    // in the initialiser list serves for this first drawing.
    setColList(0);
    applySideColors();
}

// EnhanceSubMgr is a QPointer, so it turns null when the host's manager is destroyed and the pane
// falls back to the last one created.
TsubMgr *TEnhanceOrderDepthFr::manager() const { return EnhanceSubMgr ? EnhanceSubMgr.data() : TsubMgr::last(); }

int TEnhanceOrderDepthFr::gridColumnOf(int colId) const { return m_colList.indexOf(QString::number(colId)); }

void TEnhanceOrderDepthFr::setSymbol(const QString &symbol)
{
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->clearRow(r);
    // Two rows are the smallest grid drawn: the header and one blank row.
    m_grid->setRowCount(2);
    if (attach(Convertsymbol(symbol.trimmed())) && m_depthItem->State != 0)
        processItem(m_depthItem);
}

void TEnhanceOrderDepthFr::staticRead()
{
    if (TsubItem *depth = depthItem(); depth && depth->State == 1)
        processItem(depth);
}

void TEnhanceOrderDepthFr::processItem(TsubItem *item)
{
    // The old book goes before the state is tested, so levels of an earlier item cannot survive
    // one that has no data yet. In that case the function returns without drawing.
    m_book = std::make_unique<TEnhanceDepthBook>();
    if (!item || item->State != 1)
        return;
    BuildEnhanceDepthBook(*m_book, item->getValue(kOrderDepthBidAttr), item->getValue(kOrderDepthAskAttr),
                          ownOrderTest(), m_symbol);
    draw();
}

void TEnhanceOrderDepthFr::draw()
{
    TEnhanceDepthStyle style;
    style.symbol = m_symbol;
    style.precision = m_precision;
    style.denominator = m_denominator;
    style.colorStyle = m_colorStyle;
    style.reference = m_reference;
    style.cache = &m_texts;
    const std::vector<TEnhanceDepthRow> rows = BuildEnhanceDepthRows(*m_book, m_mode, style);
    const int n = int(rows.size());
    const int cols = m_colList.getCount();
    // Row 0 is the header, so n levels need n + 1 rows. An empty book still gets 2, and row 1 is
    // then filled from the blank cell below.
    m_grid->setRowCount(std::max(2, n + 1));
    // Every cell's text and looks are written (the grid skips what is
    // unchanged), so the previous drawing needs no clearing first.
    const QColor alternate = Qc(m_alternateColor), own = Qc(m_orderColor), highlight = Qc(HighlightColor);
    const QColor up = Qc(UpColor), down = Qc(DownColor), equal = Qc(EqualColor);
    // The column ids are looked up once, not per cell. An id also serves as the index into a row's
    // cells, so every id a mode lists must lie inside that array.
    std::vector<int> ids(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c)
        ids[size_t(c)] = m_colList.getColInfo(c)->attr;
    static const TEnhanceDepthCell empty;
    for (int r = 1; r < m_grid->rowCount(); ++r) {
        const bool drawn = r <= n;
        // An interval of 3 shades rows 3, 6 and 9. The test for above zero turns shading off and
        // also keeps the modulo from dividing by zero.
        m_grid->setRowColor(r, drawn && m_alternateInterval > 0 && r % m_alternateInterval == 0 ? alternate
                                                                                                : QColor());
        for (int c = 0; c < cols; ++c) {
            const TEnhanceDepthCell &cell = drawn ? rows[size_t(r - 1)].cells[size_t(ids[size_t(c)])] : empty;
            m_grid->setCells(c, r, cell.text);
            fitColumn(c, r, cell.text);
            // The host's own order takes precedence over the size-class highlight when a cell has
            // both.
            m_grid->setCellColor(c, r, cell.own ? own : cell.highlight ? highlight : QColor());
            m_grid->setCellTextColor(c, r, !cell.toned ? QColor() : cell.tone > 0 ? up : cell.tone < 0 ? down : equal);
        }
    }
}

void TEnhanceOrderDepthFr::setColList(int mode)
{
    // Out-of-range modes are pulled to the nearest valid one: -1 becomes 0 and 7 becomes 3.
    m_mode = std::clamp(mode, 0, 3);
    m_colList.clear();
    for (int id : EnhanceDepthModeColumns(m_mode))
        m_colList.AddColumn(id, EnhanceDepthCaption(id), taRight, id == edDivider ? 0 : 8, -1);
    const int cols = m_colList.getCount();
    m_grid->setColCount(cols);
    for (int c = 0; c < cols; ++c) {
        const Tcolinfo *info = m_colList.getColInfo(c);
        m_grid->setCells(c, 0, info->showLabel);
        m_grid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setColColor(c, QColor());
        m_grid->setColTextColor(c, QColor());
    }
    // Runs before draw, because the fitted lengths belong to the former columns; draw then widens
    // the fresh widths where the new texts need it.
    resizeColumns();
    applySideColors();
    draw();
}

void TEnhanceOrderDepthFr::applySideColors()
{
    // The divider's position decides the side: with the divider in column 2, columns 0 and 1 take
    // bid colours and those from 3 on take ask colours.
    const int divider = gridColumnOf(edDivider);
    for (int c = 0; c < m_colList.getCount(); ++c) {
        const int id = m_colList.getColInfo(c)->attr;
        if (c == divider)
            continue;
        const bool bid = c < divider;
        const bool price = bid ? (id == edBidPrice || id == edBidAvg) : (id == edAskPrice || id == edAskAvg);
        const TColor colour = bid ? (price ? m_buyTextColor : m_bidSizeColor) : (price ? m_sellTextColor : m_askSizeColor);
        m_grid->setColTextColor(c, Qc(colour));
    }
}

void TEnhanceOrderDepthFr::processSelectAttr(TsubItem *item, int)
{
    if (item && item->State == 1 && item->getValue(0).isEmpty())
        setSymbol(item->Key());
}

void TEnhanceOrderDepthFr::clearContent()
{
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->clearRow(r);
    m_grid->setRowCount(2);
    m_book = std::make_unique<TEnhanceDepthBook>();
    detach();
    setSymbol(QString());
}

// --- clicks

void TEnhanceOrderDepthFr::clickPrice(int col, int row)
{
    // Row 0 holds the captions, so a click there selects nothing.
    if (row < 1 || row >= m_grid->rowCount() || col < 0 || col >= m_colList.getCount())
        return;
    const int id = m_colList.getColInfo(col)->attr;
    if (id != edBidPrice && id != edAskPrice)
        return;
    SelectOrderDepthPrice(m_symbol, m_grid->cells(col, row));
}

// --- colours

void TEnhanceOrderDepthFr::setAlternateColor(TColor c)
{
    m_alternateColor = c;
    draw();
}
void TEnhanceOrderDepthFr::setAlternateInterval(int interval)
{
    m_alternateInterval = interval;
    draw();
}
void TEnhanceOrderDepthFr::setOrderTextColor(TColor c)
{
    m_orderColor = c;
    draw();
}
void TEnhanceOrderDepthFr::setComboTextColor(TColor c) { m_comboColor = c; }

void TEnhanceOrderDepthFr::colorStyleChanged()
{
    // Under style 1 the book itself is built again from the item; for other styles, or without an
    // item, redrawing the kept book is enough.
    if (TsubItem *it = depthItem(); it && m_colorStyle == 1)
        processItem(it);
    else
        draw();
}

// --- sizes

// The equal column widths can be narrower than a long text (an average
// with its decimals, a large running sum): such a column grows to show the
// whole number rather than cut its leading digits.
void TEnhanceOrderDepthFr::fitColumn(int col, int row, const QString &text)
{
    if (LoadColWidth)
        return;
    if (m_fittedChars.size() <= size_t(col))
        m_fittedChars.resize(size_t(col) + 1, 0);
    if (text.size() <= m_fittedChars[size_t(col)])
        return;
    m_fittedChars[size_t(col)] = int(text.size());
    // Sized for any number of this length (digits are the widest characters
    // of a number), so a later text of the same length needs no measuring.
    const QFontMetrics metrics(m_grid->cellFont(col, row));
    // A text such as "1,234" is measured against "00000" and the wider of the two counts, plus 6
    // pixels of margin.
    const int needed = std::max(metrics.horizontalAdvance(text),
                                metrics.horizontalAdvance(QString(text.size(), QLatin1Char('0')))) + 6;
    // A column of width 0, such as the divider, stays hidden, and a column is only widened here,
    // never narrowed.
    if (m_grid->colWidth(col) > 0 && needed > m_grid->colWidth(col))
        m_grid->setColWidth(col, needed);
}

void TEnhanceOrderDepthFr::resizeColumns()
{
    m_fittedChars.clear();
    if (LoadColWidth)
        return;
    const int cols = m_colList.getCount();
    if (cols < 2)
        return;
    // The divider takes no width, so the space is shared by cols - 1 columns. A grid 418 wide with
    // 6 columns gives 400 / 5 - 2 = 78 for each. The lower bound of 1 keeps columns from vanishing
    // in a very narrow pane.
    const int w = std::max(1, int(std::lround(double(m_grid->width() - 18) / double(cols - 1))) - 2);
    const int divider = gridColumnOf(edDivider);
    for (int c = 0; c < cols; ++c)
        m_grid->setColWidth(c, c == divider ? 0 : w);
    // What is shown already must fit the new widths too.
    for (int r = 1; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            fitColumn(c, r, m_grid->cells(c, r));
}

void TEnhanceOrderDepthFr::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // A change of height alone leaves the widths as they are, including those fitColumn has grown.
    if (width() != m_lastWidth) {
        m_lastWidth = width();
        resizeColumns();
    }
}
