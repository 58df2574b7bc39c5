/*
 * Follows one symbol's static and order-depth items on behalf of the derived panes. The static
 * image supplies the reference price, denominator and precision, and its subscription ends with
 * the first usable image; depth updates keep going to the pane's processDepth until the item is
 * dropped. The font and colour methods store their values here and leave the drawing to the pane's
 * virtual methods.
 */
#include "tickpanes/TOrderDepthPane.h"

#include "platform/CodePage.h"
#include "platform/FontSeam.h"
#include "platform/NumberParse.h"
#include "tickpanes/DepthPaneGrid.h"
#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/PriceListColorScheme.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubMgr.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QVBoxLayout>
#include <cmath>

void SelectOrderDepthPrice(const QString &symbol, const QString &cellText)
{
    QString price = cellText;
    // Thousands separators go first: "1,234.50 " is sent on as "1234.50".
    price.remove(u',');
    price = price.trimmed();
    TsubMgr *mgr = TsubMgr::last();
    if (price.isEmpty() || symbol.isEmpty() || !mgr)
        return;
    TsubItem *item = mgr->symbolOf(symbol);
    // The price goes into the item before the dispatch, so whoever handles the selection can
    // already read it there.
    item->processCommand(platform::FromUnicode(QStringLiteral("update|%1|%2|%3|").arg(symbol).arg(1001).arg(price), -1));
    defaultSelection().DispatchSelect(item, 1001, false);
}

TOrderDepthPane::TOrderDepthPane(QWidget *parent, int rowPadding) : QFrame(parent), m_rowPadding(rowPadding)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TStringAlignGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setRowCount(2);
    m_grid->setFixedRows(1);
    layout->addWidget(m_grid);

    m_menu = new QMenu(this);
    AttachPopup(m_grid, m_menu);
    // Both handlers test doubleClickCopy when the event arrives, so the host can switch it at any
    // time and a click is handled by one of them only.
    m_grid->onMouseUp(this, [this](TGridCellEvent *e) {
        if (e->button == Qt::LeftButton && !doubleClickCopy)
            gridMouseUp(e->col, e->row);
    });
    m_grid->onDoubleClick(this, [this](TGridCellEvent *e) {
        if (e->button == Qt::LeftButton && doubleClickCopy)
            gridDoubleClick(e->col, e->row);
    });

    m_textFont = font();
    m_headerFont = font();
}

TOrderDepthPane::~TOrderDepthPane()
{
    // The grid is a child widget and outlives this destructor body, so its callbacks into the pane
    // have to go first.
    m_grid->removeCallbacks(this);
    detach();
}

TsubMgr *TOrderDepthPane::manager() const { return TsubMgr::last(); }

TsubItem *TOrderDepthPane::depthItem() const { return m_mgr ? m_depthItem : nullptr; }

std::function<bool(const QString &)> TOrderDepthPane::ownOrderTest() const
{
    if (!OrderIDList)
        return {};
    // Captures the list pointer, not a copy: the host's list must outlive the returned test, and
    // later changes to it are seen.
    return [list = OrderIDList](const QString &id) { return list->GetIndex(id) >= 0; };
}

void TOrderDepthPane::dropDepthItem()
{
    // m_mgr turns null by itself when the manager is destroyed; the item pointer is then only
    // forgotten, not used.
    if (m_mgr && m_depthItem)
        m_depthItem->DeleteOnData(this, &TOrderDepthPane::depthData);
    m_depthItem = nullptr;
}

void TOrderDepthPane::detach()
{
    if (m_mgr && m_staticItem)
        m_staticItem->DeleteOnData(this, &TOrderDepthPane::readStatic);
    dropDepthItem();
    m_staticItem = nullptr;
    m_mgr = nullptr;
}

// Also serves to clear the pane: an empty symbol lets the previous items go, resets the reference
// price and returns false with nothing followed.
bool TOrderDepthPane::attach(const QString &symbol)
{
    m_reference = 0;
    detach();
    m_precision = IniPrecision;
    m_symbol = symbol;
    setWindowTitle(symbol + QStringLiteral(" Order Depth"));
    TsubMgr *mgr = manager();
    if (symbol.isEmpty() || !mgr)
        return false;
    m_mgr = mgr;
    TsubItem *st = mgr->SymbolOfStatic(symbol);
    // An image that is already there is read at once, before the depth subscription starts, so the
    // price scale is set by the time depth data is drawn. Otherwise readStatic waits for it as a
    // callback.
    if (st->State == 1 || st->State == 3) {
        readStatic(st);
    } else {
        m_staticItem = st;
        st->AddOnData(this, &TOrderDepthPane::readStatic);
    }
    m_depthItem = mgr->symbolOf(OrderDepthKey(symbol));
    m_depthItem->AddOnData(this, &TOrderDepthPane::depthData);
    return true;
}

void TOrderDepthPane::readStatic(TsubItem *item)
{
    if (item->State != 1 && item->State != 3)
        return;
    // True only when called back through the subscription; one usable image is enough, so it ends
    // here.
    if (m_staticItem == item) {
        item->DeleteOnData(this, &TOrderDepthPane::readStatic);
        m_staticItem = nullptr;
    }
    m_texts.Clear(); // the symbol's own price attributes may have come with it
    // Attribute 133 stands in when 31 is empty.
    m_reference = !item->getValue(31).isEmpty() ? item->getDoubleValue(31) : item->getDoubleValue(133);
    // A symbol without a denominator of its own never keeps the previous one's.
    m_denominator = 0;
    int den = 0;
    // The symbol's own denominator counts only when DefPriceDenominator is -1: with 32 in
    // attribute 1500, -1 gives 32 and the default 0 gives 0. If 1500 is not a whole number, the
    // result stays 0 whatever the default.
    if (platform::TryStrToInt(item->getValue(1500).toLatin1(), den))
        m_denominator = DefPriceDenominator == -1 ? den : DefPriceDenominator;
    m_precision = IniPrecision;
    const QString spread = item->getValue(73);
    if (OnGetPrecisionBySpread && !spread.isEmpty()) {
        // A negative answer leaves IniPrecision in force.
        const int p = OnGetPrecisionBySpread(spread);
        if (p >= 0)
            m_precision = p;
    }
    staticRead();
}

void TOrderDepthPane::setSummarize(bool on)
{
    m_summarize = on;
    m_summaryAction->setChecked(on);
    // Redraws from the data the item already holds; in state 0 the switch is only stored.
    if (TsubItem *it = depthItem(); it && it->State != 0) {
        processDepth(it);
        resizeColumns();
    }
}

void TOrderDepthPane::RefreshColor()
{
    if (m_colorStyle == 1)
        if (TsubItem *it = depthItem())
            processDepth(it);
}

// --- colours

void TOrderDepthPane::setBuyTextColor(TColor c)
{
    m_buyTextColor = c;
    applySideColors();
}
void TOrderDepthPane::setSellTextColor(TColor c)
{
    m_sellTextColor = c;
    applySideColors();
}
void TOrderDepthPane::setBidSizeColumnColor(TColor c)
{
    m_bidSizeColor = c;
    applySideColors();
}
void TOrderDepthPane::setAskSizeColumnColor(TColor c)
{
    m_askSizeColor = c;
    applySideColors();
}

void TOrderDepthPane::setColorScheme(const QString &section)
{
    // The name is kept even if the section cannot be read; the colours then stay as they were.
    m_colorScheme = section;
    const std::optional<TPriceListColorScheme> s = ReadPriceListColorScheme(section);
    if (!s)
        return;
    TDepthSideColors{BuyColor, m_buyTextColor, m_bidSizeColor, SellColor, m_sellTextColor, m_askSizeColor}.Apply(*s);
    // A colour the scheme lacks falls back to its default, not to the previous scheme's value. The
    // members are set directly, so applySideColors runs once, after all of them.
    m_alternateColor = s->labelBground.value_or(platform::clWindow);
    m_orderColor = s->orderFground.value_or(platform::clWindowText);
    m_comboColor = s->comboFground.value_or(platform::clSilver);
    applySideColors();
    schemeRead();
}

void TOrderDepthPane::setColorStyle(int style)
{
    if (style == m_colorStyle)
        return;
    m_colorStyle = style;
    // Cell looks left by the old style are cleared before the pane redraws, and the side colours
    // go on last.
    ResetCellLooks(m_grid);
    colorStyleChanged();
    applySideColors();
}

// --- fonts

void TOrderDepthPane::applyTextFont(const QFont &font)
{
    m_textFont = font;
    setFont(font);
    m_grid->setFont(font);
    for (int c = 0; c < m_grid->colCount(); ++c)
        m_grid->setColFont(c, QFont());
    const QFontMetrics fm(font);
    m_grid->setDefaultRowHeight(fm.height() + m_rowPadding);
    resizeColumns();
    // The header keeps its own family and takes only size, bold and italic from the text font.
    QFont header = m_headerFont;
    header.setPointSize(font.pointSize());
    header.setBold(font.bold());
    header.setItalic(font.italic());
    m_headerFont = header;
    m_grid->setFixedFont(header);
    // The header row's height follows the point size: 9 points give 15.75, rounded up to 16.
    m_grid->setRowHeight(0, int(std::ceil(1.75 * font.pointSize())));
    applySideColors();
}

void TOrderDepthPane::chooseFont()
{
    platform::FontRequest request;
    request.font = m_textFont;
    request.parent = this;
    // Goes through setTextFont, not applyTextFont, so that the pane's textFontApplied runs too.
    if (platform::ShowFontRequest(request))
        setTextFont(request.font);
}
