#include "tickpanes/TorderDepthFr.h"

#include "platform/CodePage.h"
#include "platform/FontSeam.h"
#include "platform/NumberParse.h"
#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/PriceListColorScheme.h"
#include "tickpanes/DepthPaneGrid.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QColor Qc(platform::TColor c) { return platform::ToQColor(c); }

constexpr int kBidQty = 0, kBidPrice = 1, kGap = 2, kAskPrice = 3, kAskQty = 4;

} // namespace

void SelectOrderDepthPrice(const QString &symbol, const QString &cellText)
{
    QString price = cellText;
    price.remove(u',');
    price = price.trimmed();
    TsubMgr *mgr = TsubMgr::last();
    if (price.isEmpty() || symbol.isEmpty() || !mgr)
        return;
    TsubItem *item = mgr->symbolOf(symbol);
    item->processCommand(platform::FromUnicode(QStringLiteral("update|%1|%2|%3|").arg(symbol).arg(1001).arg(price), -1));
    defaultSelection().DispatchSelect(item, 1001, false);
}

TorderDepthFr::TorderDepthFr(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new TStringAlignGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setColCount(5);
    m_grid->setRowCount(2);
    m_grid->setFixedRows(1);
    const char *heads[] = {"Qty", "Bid", "", "Ask", "Qty"};
    for (int c = 0; c < 5; ++c)
        m_grid->setCells(c, 0, QString::fromLatin1(heads[c]));
    m_grid->setColWidth(kGap, 2);
    layout->addWidget(m_grid);

    m_menu = new QMenu(this);
    m_menu->addAction(tr("Font..."), this, &TorderDepthFr::chooseFont);
    m_summaryAction = m_menu->addAction(tr("Summary"));
    m_summaryAction->setCheckable(true);
    connect(m_summaryAction, &QAction::triggered, this, [this](bool on) { setSummarize(on); });
    AttachPopup(m_grid, m_menu);

    m_grid->onMouseUp(this, [this](TGridCellEvent *e) {
        if (e->button == Qt::LeftButton && !doubleClickCopy)
            gridMouseUp(e->col, e->row);
    });
    m_grid->onDoubleClick(this, [this](TGridCellEvent *e) {
        if (e->button == Qt::LeftButton && doubleClickCopy)
            gridDoubleClick(e->col, e->row);
    });
    m_grid->onSelectCell(this, [this](TGridCellEvent *e) { cellSelected(e->col, e->row); });

    m_textFont = font();
    m_headerFont = font();
    applySideColors();
}

TorderDepthFr::~TorderDepthFr()
{
    m_grid->removeCallbacks(this);
    detach();
}

TsubItem *TorderDepthFr::depthItem() const { return m_mgr ? m_depthItem : nullptr; }

bool TorderDepthFr::isOwn(const QString &id) const { return OrderIDList && OrderIDList->GetIndex(id) >= 0; }

void TorderDepthFr::detach()
{
    if (m_mgr) {
        if (m_depthItem)
            m_depthItem->DeleteOnData(this, &TorderDepthFr::showOrders);
        if (m_staticItem)
            m_staticItem->DeleteOnData(this, &TorderDepthFr::readStatic);
    }
    m_depthItem = nullptr;
    m_staticItem = nullptr;
    m_mgr = nullptr;
}

void TorderDepthFr::setSymbol(const QString &symbol)
{
    const QString s = Convertsymbol(symbol.trimmed());
    m_reference = 0;
    detach();
    m_precision = IniPrecision;
    m_symbol = s;
    setWindowTitle(s + QStringLiteral(" Order Depth"));
    TsubMgr *mgr = TsubMgr::last();
    if (s.isEmpty() || !mgr)
        return;
    m_mgr = mgr;
    TsubItem *st = mgr->SymbolOfStatic(s);
    if (st->State == 1 || st->State == 3) {
        readStatic(st);
    } else {
        m_staticItem = st;
        st->AddOnData(this, &TorderDepthFr::readStatic);
    }
    m_depthItem = mgr->symbolOf(OrderDepthKey(s));
    m_depthItem->AddOnData(this, &TorderDepthFr::showOrders);
    m_grid->setRowCount(2);
    m_grid->clearRow(1);
    if (m_depthItem->State != 0)
        showOrders(m_depthItem);
}

void TorderDepthFr::readStatic(TsubItem *item)
{
    if (item->State != 1 && item->State != 3)
        return;
    if (m_staticItem == item) {
        item->DeleteOnData(this, &TorderDepthFr::readStatic);
        m_staticItem = nullptr;
    }
    m_texts.Clear(); // the symbol's own price attributes may have come with it
    m_reference = !item->getValue(31).isEmpty() ? item->getDoubleValue(31) : item->getDoubleValue(133);
    m_denominator = 0;
    int den = 0;
    if (platform::TryStrToInt(item->getValue(1500).toLatin1(), den))
        m_denominator = DefPriceDenominator == -1 ? den : DefPriceDenominator;
    m_precision = IniPrecision;
    const QString spread = item->getValue(73);
    if (OnGetPrecisionBySpread && !spread.isEmpty()) {
        const int p = OnGetPrecisionBySpread(spread);
        if (p >= 0)
            m_precision = p;
    }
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
    if (OrderIDList)
        in.isOwn = [this](const QString &id) { return isOwn(id); };
    const std::vector<TOrderDepthRow> rows = BuildOrderDepthRows(in);

    const int n = int(rows.size());
    m_grid->setRowCount(std::max(2, n + 1));
    const QColor alternate = Qc(m_alternateColor);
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
        if (cell.toned)
            fg = Qc(cell.tone > 0 ? UpColor : cell.tone < 0 ? DownColor : EqualColor);
        m_grid->setCellTextColor(priceCol, r, fg);
    };
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        m_grid->setRowColor(r, m_alternateInterval > 0 && r % m_alternateInterval == 0 ? alternate : QColor());
        paint(rows[size_t(i)].bid, r, kBidQty, kBidPrice);
        paint(rows[size_t(i)].ask, r, kAskQty, kAskPrice);
    }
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
}

void TorderDepthFr::setSummarize(bool on)
{
    m_summarize = on;
    m_summaryAction->setChecked(on);
    if (TsubItem *it = depthItem(); it && it->State != 0) {
        showOrders(it);
        resizeColumns();
    }
}

void TorderDepthFr::processSelectAttr(TsubItem *item, int)
{
    if (item && item->getValue(0).isEmpty())
        setSymbol(item->Key());
}

void TorderDepthFr::clearContent()
{
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->clearRow(r);
    m_grid->setRowCount(2);
    if (m_mgr && m_depthItem)
        m_depthItem->DeleteOnData(this, &TorderDepthFr::showOrders);
    m_depthItem = nullptr;
    m_symbol.clear();
}

void TorderDepthFr::RefreshColor()
{
    if (m_colorStyle == 1)
        if (TsubItem *it = depthItem())
            showOrders(it);
}

// --- clicks

void TorderDepthFr::gridMouseUp(int col, int row) { clickPrice(col, row); }
void TorderDepthFr::gridDoubleClick(int col, int row) { clickPrice(col, row); }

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

void TorderDepthFr::setBuyTextColor(TColor c)
{
    m_buyTextColor = c;
    applySideColors();
}
void TorderDepthFr::setSellTextColor(TColor c)
{
    m_sellTextColor = c;
    applySideColors();
}
void TorderDepthFr::setBidSizeColumnColor(TColor c)
{
    m_bidSizeColor = c;
    applySideColors();
}
void TorderDepthFr::setAskSizeColumnColor(TColor c)
{
    m_askSizeColor = c;
    applySideColors();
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

void TorderDepthFr::setColorScheme(const QString &section)
{
    m_colorScheme = section;
    const std::optional<TPriceListColorScheme> s = ReadPriceListColorScheme(section);
    if (!s)
        return;
    if (s->buyBground)
        BuyColor = *s->buyBground;
    if (s->buyFground)
        m_buyTextColor = *s->buyFground;
    m_bidSizeColor = s->bidSizeFont.value_or(m_buyTextColor);
    if (s->sellBground)
        SellColor = *s->sellBground;
    if (s->sellFground)
        m_sellTextColor = *s->sellFground;
    m_askSizeColor = s->askSizeFont.value_or(m_sellTextColor);
    m_alternateColor = s->labelBground.value_or(platform::clWindow);
    m_orderColor = s->orderFground.value_or(platform::clWindowText);
    m_comboColor = s->comboFground.value_or(platform::clSilver);
    applySideColors();
    setAlternateInterval(m_alternateInterval);
    if (TsubItem *it = depthItem(); it && it->State != 0)
        showOrders(it);
}

void TorderDepthFr::setColorStyle(int style)
{
    if (style == m_colorStyle)
        return;
    m_colorStyle = style;
    ResetCellLooks(m_grid);
    if (TsubItem *it = depthItem(); it && it->State != 0)
        showOrders(it); // the own and combination shading come back with the orders
    applySideColors();
}

// --- fonts and sizes

void TorderDepthFr::setTextFont(const QFont &font)
{
    m_textFont = font;
    setFont(font);
    m_grid->setFont(font);
    for (int c = 0; c < 5; ++c)
        m_grid->setColFont(c, QFont());
    const QFontMetrics fm(font);
    m_grid->setDefaultRowHeight(fm.height() + 2);
    resizeColumns();
    QFont header = m_headerFont;
    header.setPointSize(font.pointSize());
    header.setBold(font.bold());
    header.setItalic(font.italic());
    m_headerFont = header;
    m_grid->setFixedFont(header);
    m_grid->setRowHeight(0, int(std::ceil(1.75 * font.pointSize())));
    applySideColors();
}

void TorderDepthFr::resizeColumns()
{
    if (LoadColWidth)
        return;
    const QFontMetrics fm(m_textFont);
    int w = fm.horizontalAdvance(QString(7, u' '));
    if (TsubItem *it = depthItem())
        for (int attr : {1, 2})
            w = std::max(w, fm.horizontalAdvance(u' ' + myFormatfloat(it->getValue(attr), -1, false, false, false).trimmed()));
    for (int c = 0; c < 5; ++c)
        m_grid->setColWidth(c, c == kGap ? 2 : w);
}

void TorderDepthFr::chooseFont()
{
    platform::FontRequest request;
    request.font = m_textFont;
    request.parent = this;
    if (platform::ShowFontRequest(request))
        setTextFont(request.font);
}
