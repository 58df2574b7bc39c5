#include "tickpanes/TEnhanceOrderDepthFr.h"

#include "platform/FontSeam.h"
#include "platform/NumberParse.h"
#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/DepthPaneGrid.h"
#include "tickpanes/PriceListColorScheme.h"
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
    : QFrame(parent), m_book(std::make_unique<TEnhanceDepthBook>())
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
    m_menu->addAction(tr("Font..."), this, &TEnhanceOrderDepthFr::chooseFont);
    m_summaryAction = m_menu->addAction(tr("Summary"));
    m_summaryAction->setCheckable(true);
    m_summaryAction->setVisible(false);
    AttachPopup(m_grid, m_menu);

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
    setColList(0);
    applySideColors();
}

TEnhanceOrderDepthFr::~TEnhanceOrderDepthFr()
{
    m_grid->removeCallbacks(this);
    detach();
}

TsubMgr *TEnhanceOrderDepthFr::manager() const { return EnhanceSubMgr ? EnhanceSubMgr.data() : TsubMgr::last(); }

TsubItem *TEnhanceOrderDepthFr::depthItem() const { return m_mgr ? m_depthItem : nullptr; }

void TEnhanceOrderDepthFr::detach()
{
    if (m_mgr) {
        if (m_depthItem)
            m_depthItem->DeleteOnData(this, &TEnhanceOrderDepthFr::processItem);
        if (m_staticItem)
            m_staticItem->DeleteOnData(this, &TEnhanceOrderDepthFr::readStatic);
    }
    m_depthItem = nullptr;
    m_staticItem = nullptr;
    m_mgr = nullptr;
}

int TEnhanceOrderDepthFr::gridColumnOf(int colId) const { return m_colList.indexOf(QString::number(colId)); }

void TEnhanceOrderDepthFr::setSymbol(const QString &symbol)
{
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->clearRow(r);
    m_grid->setRowCount(2);
    const QString s = Convertsymbol(symbol.trimmed());
    m_reference = 0;
    detach();
    m_precision = IniPrecision;
    m_symbol = s;
    setWindowTitle(s + QStringLiteral(" Order Depth"));
    TsubMgr *mgr = manager();
    if (s.isEmpty() || !mgr)
        return;
    m_mgr = mgr;
    TsubItem *st = mgr->SymbolOfStatic(s);
    if (st->State == 1 || st->State == 3) {
        readStatic(st);
    } else {
        m_staticItem = st;
        st->AddOnData(this, &TEnhanceOrderDepthFr::readStatic);
    }
    m_depthItem = mgr->symbolOf(OrderDepthKey(s));
    m_depthItem->AddOnData(this, &TEnhanceOrderDepthFr::processItem);
    if (m_depthItem->State != 0)
        processItem(m_depthItem);
}

void TEnhanceOrderDepthFr::readStatic(TsubItem *item)
{
    if (item->State != 1 && item->State != 3)
        return;
    if (m_staticItem == item) {
        item->DeleteOnData(this, &TEnhanceOrderDepthFr::readStatic);
        m_staticItem = nullptr;
    }
    m_texts.Clear(); // the symbol's own price attributes may have come with it
    m_reference = !item->getValue(31).isEmpty() ? item->getDoubleValue(31) : item->getDoubleValue(133);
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
    if (TsubItem *depth = depthItem(); depth && depth->State == 1)
        processItem(depth);
}

void TEnhanceOrderDepthFr::processItem(TsubItem *item)
{
    m_book = std::make_unique<TEnhanceDepthBook>();
    if (!item || item->State != 1)
        return;
    std::function<bool(const QString &)> isOwn;
    if (OrderIDList)
        isOwn = [list = OrderIDList](const QString &id) { return list->GetIndex(id) >= 0; };
    BuildEnhanceDepthBook(*m_book, item->getValue(kOrderDepthBidAttr), item->getValue(kOrderDepthAskAttr), isOwn,
                          m_symbol);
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
    m_grid->setRowCount(std::max(2, n + 1));
    for (int r = 1; r < m_grid->rowCount(); ++r)
        m_grid->clearRow(r);
    ResetCellLooks(m_grid);
    const QColor alternate = Qc(m_alternateColor);
    for (int i = 0; i < n; ++i) {
        const int r = i + 1;
        m_grid->setRowColor(r, m_alternateInterval > 0 && r % m_alternateInterval == 0 ? alternate : QColor());
        const auto &cells = rows[size_t(i)].cells;
        for (int c = 0; c < cols; ++c) {
            const int id = m_colList.getColInfo(c)->attr;
            const TEnhanceDepthCell &cell = cells[size_t(id)];
            m_grid->setCells(c, r, cell.text);
            if (cell.own)
                m_grid->setCellColor(c, r, Qc(m_orderColor));
            else if (cell.highlight)
                m_grid->setCellColor(c, r, Qc(HighlightColor));
            if (cell.toned)
                m_grid->setCellTextColor(c, r, Qc(cell.tone > 0 ? UpColor : cell.tone < 0 ? DownColor : EqualColor));
        }
    }
    if (n == 0)
        m_grid->setRowColor(1, QColor());
}

void TEnhanceOrderDepthFr::setColList(int mode)
{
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
    resizeColumns();
    applySideColors();
    draw();
}

void TEnhanceOrderDepthFr::applySideColors()
{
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

void TEnhanceOrderDepthFr::RefreshColor()
{
    if (m_colorStyle == 1)
        if (TsubItem *it = depthItem())
            processItem(it);
}

void TEnhanceOrderDepthFr::setSummarize(bool on)
{
    m_summarize = on;
    if (TsubItem *it = depthItem(); it && it->State != 0) {
        processItem(it);
        resizeColumns();
    }
}

// --- clicks

void TEnhanceOrderDepthFr::gridMouseUp(int col, int row) { clickPrice(col, row); }
void TEnhanceOrderDepthFr::gridDoubleClick(int col, int row) { clickPrice(col, row); }

void TEnhanceOrderDepthFr::clickPrice(int col, int row)
{
    if (row < 1 || row >= m_grid->rowCount() || col < 0 || col >= m_colList.getCount())
        return;
    const int id = m_colList.getColInfo(col)->attr;
    if (id != edBidPrice && id != edAskPrice)
        return;
    SelectOrderDepthPrice(m_symbol, m_grid->cells(col, row));
}

// --- colours

void TEnhanceOrderDepthFr::setBuyTextColor(TColor c)
{
    m_buyTextColor = c;
    applySideColors();
}
void TEnhanceOrderDepthFr::setSellTextColor(TColor c)
{
    m_sellTextColor = c;
    applySideColors();
}
void TEnhanceOrderDepthFr::setBidSizeColumnColor(TColor c)
{
    m_bidSizeColor = c;
    applySideColors();
}
void TEnhanceOrderDepthFr::setAskSizeColumnColor(TColor c)
{
    m_askSizeColor = c;
    applySideColors();
}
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

void TEnhanceOrderDepthFr::setColorScheme(const QString &section)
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
    draw();
}

void TEnhanceOrderDepthFr::setColorStyle(int style)
{
    if (style == m_colorStyle)
        return;
    m_colorStyle = style;
    ResetCellLooks(m_grid);
    if (TsubItem *it = depthItem(); it && style == 1)
        processItem(it);
    else
        draw();
    applySideColors();
}

// --- fonts and sizes

void TEnhanceOrderDepthFr::setTextFont(const QFont &font)
{
    m_textFont = font;
    setFont(font);
    m_grid->setFont(font);
    for (int c = 0; c < m_colList.getCount(); ++c)
        m_grid->setColFont(c, QFont());
    const QFontMetrics fm(font);
    m_grid->setDefaultRowHeight(fm.height() + 5);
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

void TEnhanceOrderDepthFr::resizeColumns()
{
    if (LoadColWidth)
        return;
    const int cols = m_colList.getCount();
    if (cols < 2)
        return;
    const int w = std::max(1, int(std::lround(double(m_grid->width() - 18) / double(cols - 1))) - 2);
    const int divider = gridColumnOf(edDivider);
    for (int c = 0; c < cols; ++c)
        m_grid->setColWidth(c, c == divider ? 0 : w);
}

void TEnhanceOrderDepthFr::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (width() != m_lastWidth) {
        m_lastWidth = width();
        resizeColumns();
    }
}

void TEnhanceOrderDepthFr::chooseFont()
{
    platform::FontRequest request;
    request.font = m_textFont;
    request.parent = this;
    if (platform::ShowFontRequest(request))
        setTextFont(request.font);
}
