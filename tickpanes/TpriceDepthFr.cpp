/*
 * Shows one symbol's price depth in a grid, laid out across or upright, under a one-row strip for
 * the latest trade. PriceDepthLayout gives the table of cells for the current m_dimension, and
 * filling, emptying and colouring walk that table. setSymbol registers processMessage with the
 * feed item, and a message rewrites the strip and the cells. Size changes arrive through
 * resizeEvent and the viewport filters and end in applyTextFont, which sets the fonts first, then
 * column widths, colours and row heights, because the later steps measure what the earlier ones
 * set.
 */
#include "tickpanes/TpriceDepthFr.h"

#include "platform/FontSeam.h"
#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "tickpanes/PriceItemSource.h"
#include "tickpanes/PriceListColorScheme.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/DepthPaneGrid.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Used twice: as the margin when a price is compared with the reference, and to tell a reference
// that is still zero, meaning not yet read.
constexpr double kTpriceDepthFrTolerance = 1e-7;
constexpr int kMinFontSize = 7;
constexpr int kTickerRowHeight = 18;
// The width of the strip's "x" between price and quantity.
constexpr int kTickerX = 10;

QColor Qc(platform::TColor c) { return platform::ToQColor(c); }

} // namespace

TpriceDepthFr::TpriceDepthFr(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The pane's font follows its height, however small the host makes it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("panel1"));
    auto *l1 = new QVBoxLayout(m_panel1);
    l1->setContentsMargins(0, 0, 0, 0);
    m_gridTicker = new TStringAlignGrid(m_panel1);
    m_gridTicker->setObjectName(QStringLiteral("gridTicker"));
    m_gridTicker->setRowCount(1);
    m_gridTicker->setColCount(6);
    m_gridTicker->setFixedRows(0);
    m_gridTicker->setFixedCols(1);
    m_gridTicker->setCells(0, 0, tr("Ticker"));
    m_gridTicker->setRowHeight(0, kTickerRowHeight);
    m_gridTicker->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitTickerHeight();
    // The strip is one row high: a horizontal scroll bar, when its columns
    // are wider than the pane, goes below the row instead of over it.
    connect(m_gridTicker->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitTickerHeight(); });
    l1->addWidget(m_gridTicker);
    m_panel2 = new QWidget(this);
    m_panel2->setObjectName(QStringLiteral("panel2"));
    auto *l2 = new QVBoxLayout(m_panel2);
    l2->setContentsMargins(0, 0, 0, 0);
    m_grid = new TStringAlignGrid(m_panel2);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l2->addWidget(m_grid);
    layout->addWidget(m_panel1);
    layout->addWidget(m_panel2, 1);

    m_menu = new QMenu(this);
    m_fontAction = m_menu->addAction(tr("Font..."), this, &TpriceDepthFr::chooseFont);
    m_colWidthAction = m_menu->addAction(tr("Column Width"));
    m_colWidthAction->setVisible(false);
    m_colWidthAction->setEnabled(false);
    AttachPopup(m_grid, m_menu);

    // The second press of a double click comes as the double click.
    m_grid->onMouseDown(this, [this](TGridCellEvent *e) {
        if (e->button == Qt::LeftButton)
            gridMouseDown(e->col, e->row, false);
    });
    m_grid->onDoubleClick(this, [this](TGridCellEvent *e) {
        if (e->button == Qt::LeftButton)
            gridMouseDown(e->col, e->row, true);
    });

    // Columns and rows follow the grid's own size, which the layout sets
    // after the frame's resize.
    m_grid->viewport()->installEventFilter(this);
    m_gridTicker->viewport()->installEventFilter(this);

    m_textFont = QFont(QStringLiteral("Lucida Console"));
    m_textFont.setPointSize(kMinFontSize);
    // The layout comes before the font: applyTextFont divides the height by the row count and
    // sizes the columns for the current dimension.
    writeLayout();
    applyTextFont(m_textFont);
}

TpriceDepthFr::~TpriceDepthFr()
{
    m_grid->removeCallbacks(this);
    // The feed item holds this pane's address as a callback target, so the registration must not
    // outlive the pane.
    detach();
}

// Gives the item only while m_mgr is set. Other methods test item() before they use m_item, which
// is a plain pointer.
TsubItem *TpriceDepthFr::item() const { return m_mgr ? m_item : nullptr; }

void TpriceDepthFr::detach()
{
    if (m_item && m_mgr)
        m_item->DeleteOnData(this, &TpriceDepthFr::processMessage);
    // Both pointers are cleared even when there was nothing to withdraw, so a second call does
    // nothing. setSymbol relies on this when it returns early without a new item.
    m_item = nullptr;
    m_mgr = nullptr;
}

void TpriceDepthFr::setSymbol(const QString &symbol)
{
    const QString s = Convertsymbol(symbol.trimmed());
    // Zero marks the reference as unknown, so the next message in colour style 1 reads it from the
    // new symbol. Kept, the old value would colour the new prices against another symbol's
    // reference.
    m_reference = 0;
    detach();
    m_symbol = s;
    setWindowTitle(s + QStringLiteral(" Price Depth"));
    if (s.isEmpty())
        return;
    if (m_grid->cells(0, 0) != s)
        sizeColumns();
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    m_mgr = mgr;
    m_item = mgr->symbolOf(s);
    m_item->AddOnData(this, &TpriceDepthFr::processMessage);
    // An item that already has a state is shown at once instead of at its next change.
    if (m_item->State != 0)
        processMessage(m_item);
}

void TpriceDepthFr::setFrameDimension(TFrameDimension dimension)
{
    if (dimension == m_dimension)
        return;
    m_dimension = dimension;
    resetCellFonts();
    // The other layout's column looks (the horizontal caption column's
    // font above all) do not carry over.
    ResetColumnLooks(m_grid);
    // The whole grid is cleared, not just the cells emptyGrid knows: m_dimension already names the
    // new table, and the old layout's captions and quotes may stand at other positions.
    m_grid->clearCells();
    writeLayout();
    if (item())
        processMessage(m_item);
    // The height is unchanged but the row count now comes from the other table, so the font size
    // has to be worked out again.
    applySizeFromHeight();
    applyColors();
}

void TpriceDepthFr::writeLayout()
{
    const TPriceDepthLayout &l = PriceDepthLayout(m_dimension);
    // The counts are set before the captions, which are written to positions inside the new grid.
    m_grid->setColCount(l.cols);
    m_grid->setRowCount(l.rows);
    m_grid->setFixedRows(1);
    m_grid->setFixedCols(m_dimension == fdHorizontal ? 1 : 0);
    writeCaptions();
}

void TpriceDepthFr::writeCaptions()
{
    // The caption table is keyed by row and then column, while setCells takes the column first,
    // hence the swap. Translating at each call lets changeEvent write the captions again in a new
    // language.
    for (const auto &[pos, caption] : PriceDepthLayout(m_dimension).captions)
        m_grid->setCells(pos.second, pos.first, QCoreApplication::translate("TpriceDepthFr", caption.toUtf8().constData()));
}

void TpriceDepthFr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        writeCaptions();
        m_gridTicker->setCells(0, 0, tr("Ticker"));
        m_fontAction->setText(tr("Font..."));
        m_colWidthAction->setText(tr("Column Width"));
    }
    QFrame::changeEvent(event);
}

void TpriceDepthFr::emptyGrid()
{
    // Only positions in the cell table are blanked, so captions outside it stay.
    for (const TPriceDepthCell &c : PriceDepthLayout(m_dimension).cells)
        m_grid->setCells(c.col, c.row, QString());
}

void TpriceDepthFr::clearContent()
{
    // Column 0 holds the strip's own caption and is left alone.
    for (int c = 1; c <= 5; ++c)
        m_gridTicker->setCells(c, 0, QString());
    emptyGrid();
    // Without this the next message would fill the emptied cells again.
    detach();
    m_symbol.clear();
}

void TpriceDepthFr::processSelectAttr(TsubItem *item, int)
{
    // An item is taken only when its attribute 0 is empty; a null item or one with text there
    // leaves the pane on its present symbol.
    if (item && item->getValue(0).isEmpty())
        setSymbol(item->Key());
}

void TpriceDepthFr::RefreshColor()
{
    // Only style 1 colours cells by price, and those colours are written with the quote, so the
    // last quote is run through again.
    if (m_colorStyle == 1 && item())
        processMessage(m_item);
}

void TpriceDepthFr::SetTickerSource(const QString &section)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile(QStringLiteral("tolvProfile.ini"));
    // When the profile can't be had the map is set but empty. It then counts as read: codes are
    // shown unchanged and the profile is not asked for at each message.
    m_tickerSources = ini ? ini->ReadSectionValues(section.isEmpty() ? QStringLiteral("TickerMap") : section)
                          : QStringList();
}

QString TpriceDepthFr::GetTickerSource(const QString &code)
{
    if (!m_tickerSources)
        SetTickerSource(QString());
    // The equals sign belongs to the prefix so that a code can't match a longer one: "N" finds
    // "n=..." but not "NY=...". The first match wins, and a code without an entry is returned as
    // it is.
    const QString prefix = code + u'=';
    for (const QString &pair : *m_tickerSources)
        if (pair.startsWith(prefix, Qt::CaseInsensitive))
            return pair.mid(prefix.size());
    return code;
}

QColor TpriceDepthFr::toneColor(double price) const
{
    // The sign of the comparison picks the colour. m_reference has to be current by then, which
    // processMessage sees to before it colours anything.
    const int t = CompareToReference(price, m_reference, kTpriceDepthFrTolerance);
    return Qc(t > 0 ? UpColor : t < 0 ? DownColor : EqualColor);
}

void TpriceDepthFr::processMessage(TsubItem *item)
{
    if (!item)
        return;
    // The reference is read while it is still zero and then kept for the symbol. Attribute 31 is
    // preferred, 133 is used when 31 is empty; if the result is zero, the next message tries
    // again.
    if (m_colorStyle == 1 && std::fabs(m_reference) < kTpriceDepthFrTolerance)
        m_reference = !item->getValue(31).isEmpty() ? item->getDoubleValue(31) : item->getDoubleValue(133);
    // The precision is found anew for each message: a negative value means undecided, so
    // IniPrecision steps in when there is no callback, no spread text or a negative answer.
    m_precision = -1;
    const QString spread = item->getValue(73);
    if (OnGetPrecisionBySpread && !spread.isEmpty())
        m_precision = OnGetPrecisionBySpread(spread);
    if (m_precision < 0)
        m_precision = IniPrecision;

    const QString ticker = item->getValue(110).trimmed();
    if (ticker.isEmpty()) {
        for (int c = 1; c <= 5; ++c)
            m_gridTicker->setCells(c, 0, QString());
    } else {
        // The fields are not shown in the order they come: 0 is the time, 2 the price, 1 the
        // quantity and 4 the board code. SplitTickerLine has to give at least five.
        const QStringList f = SplitTickerLine(ticker);
        int den = 0;
        platform::TryStrToInt(item->getValue(1500).toLatin1(), den);
        m_gridTicker->setCells(1, 0, f[0]);
        m_gridTicker->setCells(2, 0,
                              DisplayFormat(m_symbol, f[2], m_precision, false, false, false, den).trimmed());
        m_gridTicker->setCells(3, 0, QStringLiteral("x"));
        m_gridTicker->setCells(4, 0, f[1]);
        if (m_tickerSources) {
            m_gridTicker->setCells(5, 0, GetTickerSource(f[4]));
        } else {
            // The first read of the map may fetch the profile (a download
            // that waits for its reply): never inside the feed's call. The
            // code stands until the map is read and the quote shown again.
            m_gridTicker->setCells(5, 0, f[4]);
            // The flag lets one timer through; messages that arrive before it fires would
            // otherwise each queue another read.
            if (!m_tickerSourcesAsked) {
                m_tickerSourcesAsked = true;
                QTimer::singleShot(0, this, [this] {
                    // SetTickerSource may have been called in the meantime with a section of its
                    // own, which this read must not replace.
                    if (!m_tickerSources)
                        SetTickerSource(QString());
                    // The member function is meant, not the parameter of the same name: by now the
                    // pane may show another symbol or none, so the current item is asked for
                    // again.
                    if (this->item())
                        processMessage(m_item);
                });
            }
        }
        double price = 0;
        if (m_colorStyle == 1 && platform::TryParseDouble(QStringView(f[2]), price))
            m_gridTicker->setCellTextColor(2, 0, toneColor(price));
    }
    // The upright strip's widths follow its texts, so they are measured again once the new texts
    // are in. Loaded column widths are left as they are.
    if (m_dimension != fdHorizontal && !LoadColWidth)
        sizeTickerColumns();

    const TQuoteAttrSource src = PriceItemSource(item, m_symbol);
    const bool trim = m_dimension == fdHorizontal;
    for (const TPriceDepthCell &c : PriceDepthLayout(m_dimension).cells) {
        QString text = multiPriceAttrMap(&src, c.attr, c.price ? m_precision : 0, PriceDenominator, false);
        if (trim)
            text = text.trimmed();
        m_grid->setCells(c.col, c.row, text);
        if (c.price && m_colorStyle == 1) {
            double price = 0;
            // The raw value is parsed, not the text in the cell, because a formatted price need
            // not read as a number. If it doesn't parse, the cell keeps the colour it had.
            if (platform::TryParseDouble(QStringView(item->getValue(c.attr)), price))
                m_grid->setCellTextColor(c.col, c.row, toneColor(price));
        }
    }
}

void TpriceDepthFr::gridMouseDown(int col, int row, bool doubleClick)
{
    // Row 0 holds captions and is not clickable.
    if (row < 1 || row >= m_grid->rowCount() || col < 0 || col >= m_grid->colCount())
        return;
    const int attr = PriceDepthClickAttr(m_dimension, col, row);
    if (attr == 0)
        return;
    TsubItem *it = item();
    if (doubleClick) {
        // The switch is set first so that it already holds while the selection is dispatched.
        ShowOrderSwitch = sosOn;
        defaultSelection().DispatchSelect(it, attr, true);
    }
    // With doubleClickCopy off, a double click dispatches false for its first press, then true and
    // false. With it on, the first press dispatches nothing, and the double click sends true and
    // then false.
    if (!doubleClickCopy || doubleClick)
        defaultSelection().DispatchSelect(it, attr, false);
}

// --- colours

void TpriceDepthFr::setBuyColor(TColor c)
{
    m_buyColor = c;
    applyColors();
}
void TpriceDepthFr::setSellColor(TColor c)
{
    m_sellColor = c;
    applyColors();
}
void TpriceDepthFr::setBuyTextColor(TColor c)
{
    m_buyTextColor = c;
    applyColors();
}
void TpriceDepthFr::setSellTextColor(TColor c)
{
    m_sellTextColor = c;
    applyColors();
}
void TpriceDepthFr::setBidSizeColumnColor(TColor c)
{
    m_bidSizeColor = c;
    applyColors();
}
void TpriceDepthFr::setAskSizeColumnColor(TColor c)
{
    m_askSizeColor = c;
    applyColors();
}

void TpriceDepthFr::applyColors()
{
    const bool h = m_dimension == fdHorizontal;
    const int cols = m_grid->colCount();
    for (int c = 0; c < cols; ++c) {
        // Across, columns 1 to 5 are the bid side and 7 to 11 the ask side, with the caption
        // column 0 and the divider 6 on neither. Upright, 0 and 1 are bid, 2 and 3 ask.
        const bool bid = h ? (c >= 1 && c <= 5) : (c == 0 || c == 1);
        const bool ask = h ? (c >= 7 && c <= 11) : (c == 2 || c == 3);
        if (!bid && !ask) {
            m_grid->setColColor(c, QColor());
            m_grid->setColTextColor(c, QColor());
            continue;
        }
        m_grid->setColColor(c, Qc(bid ? m_buyColor : m_sellColor));
        m_grid->setColTextColor(c, Qc(bid ? m_buyTextColor : m_sellTextColor));
    }
    // Quantity cells take the size colours over their side's text colour.
    for (const TPriceDepthCell &cell : PriceDepthLayout(m_dimension).cells) {
        if (cell.price)
            continue;
        const QColor size = Qc(cell.bid ? m_bidSizeColor : m_askSizeColor);
        // Across, prices and quantities share a side's columns, so the quantity is coloured cell
        // by cell. Upright, it has a column to itself, and the column's text colour is replaced;
        // this must follow the loop above, which sets that colour for the whole side.
        if (h)
            m_grid->setCellTextColor(cell.col, cell.row, size);
        else
            m_grid->setColTextColor(cell.col, size);
    }
}

void TpriceDepthFr::setColorScheme(const QString &section)
{
    m_colorScheme = section;
    const std::optional<TPriceListColorScheme> s = ReadPriceListColorScheme(section);
    // A section that can't be read leaves the colours as they are, though its name is already
    // stored.
    if (!s)
        return;
    TDepthSideColors{m_buyColor, m_buyTextColor, m_bidSizeColor, m_sellColor, m_sellTextColor, m_askSizeColor}.Apply(*s);
    applyColors();
}

void TpriceDepthFr::resetCellFonts()
{
    ResetCellLooks(m_grid);
    ResetCellLooks(m_gridTicker);
}

void TpriceDepthFr::setColorStyle(int style)
{
    if (style == m_colorStyle)
        return;
    m_colorStyle = style;
    // The looks are reset first because tone colours written by style 1 belong to single cells and
    // would stay when the style is left. Entering style 1 then needs a message to write them.
    resetCellFonts();
    applyColors();
    if (style == 1 && item())
        processMessage(m_item);
}

// isHidden tells what was asked of the panel itself; isVisible would also be false while the pane
// is not yet on screen.
bool TpriceDepthFr::tickerVisible() const { return !m_panel1->isHidden(); }
void TpriceDepthFr::setTickerVisible(bool on) { m_panel1->setVisible(on); }

// --- fonts and sizes

void TpriceDepthFr::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    QFont font = m_textFont;
    font.setFamily(QStringLiteral("Lucida Console"));
    // The point size is derived only when the height changes, so a change of width alone keeps the
    // present size. The family is put back at every resize.
    if (height() != m_lastHeight) {
        m_lastHeight = height();
        font.setPointSize(PriceDepthFontSize(height(), m_grid->rowCount()));
    }
    m_lastWidth = width();
    applyTextFont(font);
}

bool TpriceDepthFr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        applyTextFont(m_textFont);
    // The strip learns its own width only when it is laid out (a pane not
    // yet shown, a pane turned upright).
    if (watched == m_gridTicker->viewport() && event->type() == QEvent::Resize && m_dimension != fdHorizontal
        && !LoadColWidth)
        sizeTickerColumns();
    // The resizes are only watched; they go on to the viewport as usual.
    return QFrame::eventFilter(watched, event);
}

void TpriceDepthFr::applySizeFromHeight()
{
    QFont font = m_textFont;
    font.setPointSize(PriceDepthFontSize(height(), m_grid->rowCount()));
    applyTextFont(font);
}

void TpriceDepthFr::setTextFont(const QFont &font) { applyTextFont(font); }

void TpriceDepthFr::applyTextFont(const QFont &font)
{
    m_textFont = font;
    setFont(font);
    m_grid->setFont(font);
    const bool h = m_dimension == fdHorizontal;
    m_grid->setFixedFont(font);
    m_gridTicker->setFont(font);
    if (h)
        m_grid->setColFont(0, font);
    if (m_colorStyle == 1)
        for (const TPriceDepthCell &c : PriceDepthLayout(m_dimension).cells)
            m_grid->setCellFont(c.col, c.row, font);
    // This follows the font calls above: for the upright strip it measures texts in the grid's
    // font and may give the strip a smaller one, which a later setFont on the strip would undo.
    sizeColumns();
    applyColors();
    const int rows = m_grid->rowCount();
    const int available = m_panel2->height() - (h ? 10 : 13);
    // Before the first layout the panel may have no usable height; the rows then keep theirs until
    // a resize brings one.
    if (rows > 0 && available > 0) {
        const int each = available / rows;
        for (int r = 1; r < rows; ++r)
            m_grid->setRowHeight(r, each);
        // Row 0 takes the remainder of the division so that the rows fill the height exactly: 130
        // pixels over 6 rows make five rows of 21 and a first row of 25.
        m_grid->setRowHeight(0, std::max(1, available - each * (rows - 1)));
    }
    m_gridTicker->setRowHeight(0, kTickerRowHeight);
    fitTickerHeight();
}

void TpriceDepthFr::fitTickerHeight()
{
    const QScrollBar *bar = m_gridTicker->horizontalScrollBar();
    // The bar's range is tested, not its visibility, which is false as long as the pane is not
    // shown. With a row of 18, a frame of 1 and a bar of 16 the strip is 36 high, without the bar
    // 20.
    const bool barShown = bar->maximum() > bar->minimum();
    m_gridTicker->setFixedHeight(m_gridTicker->rowHeight(0) + 2 * m_gridTicker->frameWidth() +
                                 (barShown ? bar->sizeHint().height() : 0));
}

void TpriceDepthFr::sizeColumns()
{
    if (LoadColWidth)
        return;
    const int client = m_grid->viewport()->width();
    if (m_dimension == fdHorizontal) {
        // For a viewport of 740, w is 720 / 12 - 1 = 59. Column 0 gets 88 + 20 = 108, the divider
        // 2, and the strip's columns 147. The default width is set before the exceptions, and the
        // lower bound of 1 covers a viewport with no width yet.
        const int w = std::max(1, int(std::floor((client - 20) / 12.0 - 1)));
        m_grid->setDefaultColWidth(w);
        m_grid->setColWidth(6, 2);
        m_grid->setColWidth(0, 6 * w / 4 + 20);
        m_gridTicker->setDefaultColWidth(int(2.5 * m_grid->colWidth(1)));
        m_gridTicker->setColWidth(0, 6 * w / 4 + 20);
    } else {
        // Each of the four columns stays a pixel below its quarter: a viewport of 400 gives 99.
        const int w = std::max(1, int(std::floor(client / 4.0 - 1)));
        m_grid->setDefaultColWidth(w);
        sizeTickerColumns();
    }
    // Across, the strip's default width has just been applied to this column too, so the narrow
    // "x" is set last.
    m_gridTicker->setColWidth(3, kTickerX);
}

void TpriceDepthFr::sizeTickerColumns()
{
    const int client = m_gridTicker->viewport()->width();
    // The strip's columns share the pane's width, so that no scroll bar
    // hangs under its one row: its caption and the trade's time as wide as
    // they show; price, quantity and board each what its text takes, the
    // room left over shared out. When the texts are wider than the room the
    // strip takes a smaller font (down to the pane's smallest), and only
    // then shares the room in proportion to them.
    const int columns[] = {2, 4, 5};
    struct Widths {
        int caption = 0, time = 0, rest = 0, total = 0;
        int wanted[3] = {0, 0, 0};
    };
    const auto measure = [&](const QFont &font) {
        const QFontMetrics fm(font);
        const int pad = 6;
        const auto shown = [&](const QString &text) { return fm.horizontalAdvance(text) + pad; };
        Widths w;
        // Caption and time are held to a quarter of the width each, so that in a narrow pane they
        // can't take the room of the other three columns.
        w.caption = std::max(1, std::min(shown(m_gridTicker->cells(0, 0)), client / 4));
        w.time = std::max(1, std::min(shown(QStringLiteral("00:00:00")), client / 4));
        // At least 3, one pixel for each of the three shared columns.
        w.rest = std::max(3, client - w.caption - w.time - kTickerX);
        const int least = shown(QStringLiteral("000"));
        for (int i = 0; i < 3; ++i) {
            // An empty cell still counts as three digits wide. That also keeps the total above
            // zero, which the division further down needs.
            w.wanted[i] = std::max(least, shown(m_gridTicker->cells(columns[i], 0)));
            w.total += w.wanted[i];
        }
        return w;
    };
    // The pane's own font (the grid's) is where the strip starts from.
    QFont font = m_grid->font();
    Widths w = measure(font);
    // Caption and time shrink with the font as well, so the room left over is measured again at
    // each step, not just the three texts. The loop ends when they fit or at kMinFontSize.
    while (w.total > w.rest && font.pointSize() > kMinFontSize) {
        font.setPointSize(font.pointSize() - 1);
        w = measure(font);
    }
    if (m_gridTicker->font() != font)
        m_gridTicker->setFont(font);
    const int spare = w.rest - w.total;
    for (int i = 0; i < 3; ++i) {
        // With 200 to share, wanted widths of 60, 50 and 30 leave 60 spare and become 80, 70 and
        // 50. Wanted widths of 120, 100 and 60 are scaled by 200 / 280 to 85, 71 and 42; rounding
        // down keeps the sum within the room. The 64-bit product can't overflow before it is
        // divided.
        const int width =
            spare >= 0 ? w.wanted[i] + spare / 3 : std::max(1, int(qint64(w.rest) * w.wanted[i] / w.total));
        m_gridTicker->setColWidth(columns[i], width);
    }
    m_gridTicker->setColWidth(0, w.caption);
    m_gridTicker->setColWidth(1, w.time);
    m_gridTicker->setColWidth(3, kTickerX);
}

void TpriceDepthFr::chooseFont()
{
    platform::FontRequest request;
    request.font = m_textFont;
    request.parent = this;
    // The request carries the present font in and the chosen one out; when it is declined, nothing
    // changes.
    if (platform::ShowFontRequest(request))
        applyTextFont(request.font);
}
