#include "tickpanes/TChinaAMSPriceFr.h"

#include "platform/IniFile.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tickpanes/PriceItemSource.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvPriceText.h"
#include "tickpanes/PriceListColorScheme.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {

constexpr int kColWidth = 80;
constexpr int kRowHeight = 18;
constexpr int kCols = 4;

// Level 1 to 10: price and size attributes of each side.
constexpr std::array<int, 10> kBidPrice{1, 81, 82, 83, 84, 3180, 3181, 3182, 3183, 3184};
constexpr std::array<int, 10> kBidSize{16, 51, 52, 53, 54, 3155, 3156, 3157, 3158, 3159};
constexpr std::array<int, 10> kAskPrice{2, 91, 92, 93, 94, 3190, 3191, 3192, 3193, 3194};
constexpr std::array<int, 10> kAskSize{19, 61, 62, 63, 64, 3165, 3166, 3167, 3168, 3169};

// The detail block: value attributes of column 1 (rows 0-5) and column 3
// (rows 0-4); 0 marks the change, which is worked out here.
constexpr std::array<int, 6> kDetailLeft{3, 31, 0, 130, 117, 116};
constexpr std::array<int, 5> kDetailRight{133, 37, 32, 17, 38};

QString CircledDigit(int level) { return QString(QChar(0x2460 + level - 1)); }

// A value as a number once its thousands separators are gone; 0 when it is none.
double Number(const QString &text)
{
    QString plain = text;
    plain.remove(u',');
    double x = 0;
    return platform::TryParseDouble(QStringView(plain).trimmed(), x) ? x : 0;
}

double Number(TsubItem *item, int attr) { return Number(item->getValue(attr)); }

bool Present(TsubItem *item, int attr) { return !item->getValue(attr).trimmed().isEmpty(); }

QString PriceText(TsubItem *item, int attr, int precision)
{
    const TQuoteAttrSource source = PriceItemSource(item, item->Key());
    return multiPriceAttrMap(&source, attr, precision, 0, false);
}

} // namespace

int TChinaAMSSelectList::attrOf(TAMSGridType grid, int col, int row) const
{
    for (const TChinaAMSSelect &c : m_cells)
        if (c.grid == grid && c.col == col && c.row == row)
            return c.attr;
    return -1;
}

QFont TChinaAMSPriceFr::GridFont()
{
    // Fixedsys is a Windows face: a fixed-pitch face of the same height
    // stands in, and DejaVu Sans draws the circled level digits that the
    // fixed-pitch faces lack.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Fixedsys"), QStringLiteral("DejaVu Sans Mono"), font.family(),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(13);
    return font;
}

QFont TChinaAMSPriceFr::LabelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

TChinaAMSPriceFr::TChinaAMSPriceFr(QWidget *parent) : QFrame(parent), m_item(this)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_symbolPanel = new QWidget(this);
    m_symbolPanel->setAutoFillBackground(true);
    auto *top = new QHBoxLayout(m_symbolPanel);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(4);
    m_symbolEdit = new QLineEdit(m_symbolPanel);
    m_symbolEdit->setFixedWidth(kColWidth);
    m_symbolEdit->installEventFilter(this);
    m_nameLabel = new QLabel(m_symbolPanel);
    m_nameLabel->setAutoFillBackground(true);
    top->addWidget(m_symbolEdit);
    top->addWidget(m_nameLabel, 1);
    outer->addWidget(m_symbolPanel);

    m_askGrid = new TStringAlignGrid(this);
    m_committeeGrid = new TStringAlignGrid(this);
    m_bidGrid = new TStringAlignGrid(this);
    m_detailGrid = new TStringAlignGrid(this);
    BuildGrid(m_askGrid, 5);
    BuildGrid(m_committeeGrid, 1);
    BuildGrid(m_bidGrid, 5);
    BuildGrid(m_detailGrid, 6);
    outer->addWidget(m_askGrid);
    outer->addWidget(m_committeeGrid);
    outer->addWidget(m_bidGrid);
    outer->addWidget(m_detailGrid);
    outer->addStretch(1);

    m_committeeGrid->setCells(0, 0, tr("CommiThan"));
    m_committeeGrid->setCells(2, 0, tr("CommiSend"));
    const QString left[] = {tr("Nominal"), tr("Close"), tr("Change"), tr("Change%"), tr("DownLimit"), tr("UpLimit")};
    const QString right[] = {tr("Open"), tr("High"), tr("Low"), tr("Volume"), tr("Turnover")};
    for (int r = 0; r < 6; ++r)
        m_detailGrid->setCells(0, r, left[r]);
    for (int r = 0; r < 5; ++r)
        m_detailGrid->setCells(2, r, right[r]);
    m_committeeGrid->setFixedHeight(m_committeeGrid->fullHeight());
    m_detailGrid->setFixedHeight(m_detailGrid->fullHeight());

    const std::pair<TStringAlignGrid *, TAMSGridType> grids[] = {{m_askGrid, TAMSGridType::agtAskPrice},
                                                                 {m_committeeGrid, TAMSGridType::agtCommittee},
                                                                 {m_bidGrid, TAMSGridType::agtBidPrice},
                                                                 {m_detailGrid, TAMSGridType::agtDetailed}};
    for (const auto &[g, type] : grids) {
        const TAMSGridType t = type;
        g->onMouseDown(this, [this, t](TGridCellEvent *e) { CellPressed(t, e->col, e->row); });
        g->onMouseUp(this, [this, t](TGridCellEvent *e) {
            if (!m_doubleClickCopy && e->button == Qt::LeftButton)
                CellClicked(t, e->col, e->row);
        });
        g->onDoubleClick(this, [this, t](TGridCellEvent *e) {
            if (m_doubleClickCopy && e->button == Qt::LeftButton)
                CellClicked(t, e->col, e->row);
        });
    }

    SetupSelection();
    LayoutLevels();
    ApplyColors();
    setMinimumWidth(m_detailGrid->fullWidth());
}

TChinaAMSPriceFr::~TChinaAMSPriceFr()
{
    m_item.set(nullptr);
    m_symbolEdit->removeEventFilter(this);
}

void TChinaAMSPriceFr::BuildGrid(TStringAlignGrid *grid, int rows)
{
    grid->setFont(GridFont());
    grid->setColCount(kCols);
    grid->setRowCount(rows);
    grid->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColFont(0, LabelFont());
    grid->setColFont(2, LabelFont());
    grid->setDefaultColWidth(kColWidth);
    grid->setDefaultRowHeight(kRowHeight);
    grid->setShowGrid(false);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::NoFocus);
}

TStringAlignGrid *TChinaAMSPriceFr::grid(TAMSGridType type) const
{
    switch (type) {
    case TAMSGridType::agtCommittee:
        return m_committeeGrid;
    case TAMSGridType::agtAskPrice:
        return m_askGrid;
    case TAMSGridType::agtBidPrice:
        return m_bidGrid;
    case TAMSGridType::agtDetailed:
        return m_detailGrid;
    }
    return nullptr;
}

void TChinaAMSPriceFr::SetupSelection()
{
    m_select.clear();
    const int n = levels();
    // The ask grid shows its best level at the bottom, the bid grid at the top.
    for (int row = 0; row < n; ++row) {
        const size_t askLevel = size_t(n - 1 - row);
        m_select.add(TAMSGridType::agtAskPrice, 1, row, kAskPrice[askLevel]);
        m_select.add(TAMSGridType::agtAskPrice, 3, row, kAskSize[askLevel]);
        m_select.add(TAMSGridType::agtBidPrice, 1, row, kBidPrice[size_t(row)]);
        m_select.add(TAMSGridType::agtBidPrice, 3, row, kBidSize[size_t(row)]);
    }
    m_select.add(TAMSGridType::agtDetailed, 1, 0, 3);
    m_select.add(TAMSGridType::agtDetailed, 1, 1, 31);
    m_select.add(TAMSGridType::agtDetailed, 3, 0, 133);
    m_select.add(TAMSGridType::agtDetailed, 3, 1, 37);
    m_select.add(TAMSGridType::agtDetailed, 3, 2, 32);
}

void TChinaAMSPriceFr::LayoutLevels()
{
    const int n = levels();
    const int extra = m_mode == apmTenMode ? 14 : 9;
    for (TStringAlignGrid *g : {m_askGrid, m_bidGrid}) {
        g->setSelectedCell(-1, -1);
        g->setRowCount(n);
        g->setFixedHeight(g->defaultRowHeight() * n + extra);
    }
    for (int row = 0; row < n; ++row) {
        m_askGrid->setCells(0, row, tr("Ask") + CircledDigit(n - row));
        m_bidGrid->setCells(0, row, tr("Bid") + CircledDigit(row + 1));
    }
}

void TChinaAMSPriceFr::SetAMSPriceMode(TAMSPriceMode mode)
{
    m_mode = mode;
    m_armedCol = m_armedRow = -1;
    SetupSelection();
    LayoutLevels();
    ApplyColors();
    setSymbol(m_symbolEdit->text());
}

bool TChinaAMSPriceFr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_symbolEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            setSymbol(m_symbolEdit->text());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TChinaAMSPriceFr::setSymbol(const QString &symbol)
{
    QString s = Convertsymbol(symbol.trimmed());
    if (TConvertSymbolMgr *map = TConvertSymbolMgr::SymbolMapCtrl(); map->IsLoaded())
        s = map->GetSymbol(s);
    m_symbol = s;
    m_symbolEdit->setText(s);
    m_item.set(nullptr);
    m_armedCol = m_armedRow = -1;
    ClearValues();
    TsubMgr *mgr = TsubMgr::last();
    if (mgr && !s.isEmpty()) {
        m_item.set(mgr->symbolOf(s));
        m_item.listen([this](TsubItem *item) { processAMSMessage(item); });
        if (TsubItem *item = m_item.get(); item && item->Count() > 0)
            processAMSMessage(item);
    }
    m_symbolEdit->selectAll();
}

void TChinaAMSPriceFr::processAMSMessage(TsubItem *item)
{
    if (!item)
        return;
    if (OnGetPrecisionBySpread)
        m_precision = OnGetPrecisionBySpread(item->getValue(73), Number(item, 3));
    DrawName(item);
    DrawImbalance(item);
    DrawLevels(item);
    DrawDetail(item);
}

void TChinaAMSPriceFr::ClearValues()
{
    m_nameLabel->clear();
    for (TStringAlignGrid *g : {m_askGrid, m_committeeGrid, m_bidGrid, m_detailGrid})
        for (int r = 0; r < g->rowCount(); ++r) {
            g->setCells(1, r, QString());
            g->setCells(3, r, QString());
        }
}

void TChinaAMSPriceFr::DrawName(TsubItem *item)
{
    QString text;
    QString error = item->ErrorText;
    if (error.isEmpty())
        error = item->getValue(25);
    if (item->State == 1 || error.isEmpty()) {
        QString name = item->getValue(10);
        if (name.isEmpty())
            name = item->getValue(21);
        const int attr = CurrentLangID == 3 ? 505 : 36;
        const QString local =
            DeCodeChinese(platform::FromUnicode(item->getValue(attr), -1), attr == 505 ? 936 : 950);
        if (!name.isEmpty() || !local.isEmpty()) {
            QString sym = item->getValue(0);
            if (sym.isEmpty())
                sym = m_symbol;
            text = sym + u' ' + name + u' ' + local;
        }
    } else {
        text = error;
    }
    m_nameLabel->setText(text);
    setWindowTitle(text);
}

QColor TChinaAMSPriceFr::SignColor(double value) const
{
    const TColor c = value > 0 ? m_upColor : value < 0 ? m_downColor : m_closeColor;
    return platform::ToQColor(c);
}

QColor TChinaAMSPriceFr::PriceColor(TsubItem *item, double value) const
{
    const double close = Number(item, 31);
    if (std::fabs(value - close) < 1e-9)
        return platform::ToQColor(m_closeColor);
    return SignColor(value - close);
}

void TChinaAMSPriceFr::DrawImbalance(TsubItem *item)
{
    // Only the first five levels count, in either mode.
    double bid = 0;
    double ask = 0;
    for (size_t level = 0; level < 5; ++level) {
        bid += Number(item, kBidSize[level]);
        ask += Number(item, kAskSize[level]);
    }
    TStringAlignGrid *g = m_committeeGrid;
    if (bid + ask == 0) {
        g->setCells(1, 0, QString());
        g->setCells(3, 0, QString());
        return;
    }
    const double diff = bid - ask;
    // The ratio keeps both decimals: the number formatter would blank "50.00" to "50".
    g->setCells(1, 0, platform::FormatNumber(diff / (bid + ask) * 100, 2) + u'%');
    g->setCells(3, 0, myFormatfloat(QString::number(diff, 'f', 0), 0, false, false, false).trimmed());
    const QColor c = SignColor(diff);
    g->setCellTextColor(1, 0, c);
    g->setCellTextColor(3, 0, c);
}

void TChinaAMSPriceFr::PutPrice(TStringAlignGrid *g, int col, int row, TsubItem *item, int attr)
{
    g->setCells(col, row, PriceText(item, attr, m_precision).trimmed());
    g->setCellTextColor(col, row, PriceColor(item, Number(item, attr)));
}

void TChinaAMSPriceFr::PutSize(TStringAlignGrid *g, int col, int row, TsubItem *item, int attr)
{
    g->setCells(col, row, PriceText(item, attr, -1).trimmed());
}

void TChinaAMSPriceFr::DrawLevels(TsubItem *item)
{
    const int n = levels();
    for (int row = 0; row < n; ++row) {
        const size_t askLevel = size_t(n - 1 - row);
        PutPrice(m_askGrid, 1, row, item, kAskPrice[askLevel]);
        PutSize(m_askGrid, 3, row, item, kAskSize[askLevel]);
    }
    for (int row = 0; row < n; ++row) {
        PutPrice(m_bidGrid, 1, row, item, kBidPrice[size_t(row)]);
        PutSize(m_bidGrid, 3, row, item, kBidSize[size_t(row)]);
    }
}

void TChinaAMSPriceFr::DrawDetail(TsubItem *item)
{
    TStringAlignGrid *g = m_detailGrid;
    for (int row = 0; row < 6; ++row) {
        const int attr = kDetailLeft[size_t(row)];
        if (attr == 3 || attr == 31 || attr == 117 || attr == 116)
            PutPrice(g, 1, row, item, attr);
    }
    for (int row = 0; row < 3; ++row)
        PutPrice(g, 3, row, item, kDetailRight[size_t(row)]);
    for (int row = 3; row < 5; ++row)
        g->setCells(3, row, PriceText(item, kDetailRight[size_t(row)], -2).trimmed());

    // Change.
    g->setCells(1, 2, QString());
    if (Present(item, 3) && Present(item, 31)) {
        const double last = Number(item, 3);
        const double close = Number(item, 31);
        const double diff = last - close;
        if (last > 0 && close > 0) {
            QString text = myFormatfloat(QString::number(diff, 'f', 3), m_precision, false, false, false).trimmed();
            if (diff > 0.0001)
                text.prepend(u'+');
            g->setCells(1, 2, text);
        }
        g->setCellTextColor(1, 2, SignColor(diff));
    }

    // Percent change.
    const QString percent = item->getValue(130);
    g->setCells(1, 3, PriceText(item, 130, m_precision).trimmed());
    QString bare = percent;
    bare.remove(u'%');
    g->setCellTextColor(1, 3, SignColor(Number(bare)));
}

void TChinaAMSPriceFr::setColorScheme(const QString &section)
{
    m_colorScheme = section;
    const TColorSchemeSection scheme(section);
    if (!scheme.opened())
        return;
    scheme.read("coCAMSBground", m_background);
    scheme.read("coCAMSClosePrice", m_closeColor);
    scheme.read("coCAMSUpPrice", m_upColor);
    scheme.read("coCAMSDownPrice", m_downColor);
    scheme.read("coCAMSQuantity", m_quantityColor);
    scheme.read("coCAMSLabelFont", m_labelColor);
    scheme.read("coCAMSSymbol", m_symbolColor);
    ApplyColors();
    if (TsubItem *item = m_item.get(); item && item->Count() > 0)
        processAMSMessage(item);
}

void TChinaAMSPriceFr::ApplyColors()
{
    const QColor bg = platform::ToQColor(m_background);
    for (QWidget *w : {static_cast<QWidget *>(m_symbolPanel), static_cast<QWidget *>(m_nameLabel)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, bg);
        p.setColor(QPalette::WindowText, platform::ToQColor(m_symbolColor));
        w->setPalette(p);
    }
    const QColor label = platform::ToQColor(m_labelColor);
    const QColor quantity = platform::ToQColor(m_quantityColor);
    for (TStringAlignGrid *g : {m_askGrid, m_committeeGrid, m_bidGrid, m_detailGrid}) {
        QPalette p = g->palette();
        p.setColor(QPalette::Base, bg);
        p.setColor(QPalette::Window, bg);
        g->setPalette(p);
        for (int c = 0; c < kCols; ++c)
            g->setColColor(c, bg);
        g->setColTextColor(0, label);
        g->setColTextColor(2, label);
        for (int r = 0; r < g->rowCount(); ++r) {
            g->setCellTextColor(0, r, label);
            g->setCellTextColor(2, r, label);
        }
    }
    for (TStringAlignGrid *g : {m_askGrid, m_bidGrid}) {
        g->setColTextColor(3, quantity);
        for (int r = 0; r < g->rowCount(); ++r)
            g->setCellTextColor(3, r, quantity);
    }
    m_detailGrid->setCellTextColor(3, 3, quantity);
    m_detailGrid->setCellTextColor(3, 4, quantity);
    m_detailGrid->setCellTextColor(1, 4, quantity);
}

#define CHINA_AMS_COLOR_SETTER(setter, member)                                                                        \
    void TChinaAMSPriceFr::setter(TColor c)                                                                            \
    {                                                                                                                  \
        member = c;                                                                                                    \
        ApplyColors();                                                                                                 \
        if (TsubItem *item = m_item.get(); item && item->Count() > 0)                                                  \
            processAMSMessage(item);                                                                                   \
    }
CHINA_AMS_COLOR_SETTER(setBackgroundColor, m_background)
CHINA_AMS_COLOR_SETTER(setClosePriColor, m_closeColor)
CHINA_AMS_COLOR_SETTER(setUpPriColor, m_upColor)
CHINA_AMS_COLOR_SETTER(setDownPriColor, m_downColor)
CHINA_AMS_COLOR_SETTER(setQuantityColor, m_quantityColor)
CHINA_AMS_COLOR_SETTER(setLabelColor, m_labelColor)
CHINA_AMS_COLOR_SETTER(setSymbolColor, m_symbolColor)
#undef CHINA_AMS_COLOR_SETTER

void TChinaAMSPriceFr::CellPressed(TAMSGridType type, int col, int row)
{
    TStringAlignGrid *g = grid(type);
    if (m_select.attrOf(type, col, row) < 0 || !m_item.get()) {
        g->setSelectedCell(-1, -1);
        m_armedCol = m_armedRow = -1;
        return;
    }
    for (TStringAlignGrid *other : {m_askGrid, m_committeeGrid, m_bidGrid, m_detailGrid})
        if (other != g)
            other->setSelectedCell(-1, -1);
    g->setSelectedCell(col, row);
    m_armedGrid = type;
    m_armedCol = col;
    m_armedRow = row;
}

void TChinaAMSPriceFr::CellClicked(TAMSGridType type, int col, int row)
{
    TsubItem *item = m_item.get();
    const int attr = m_select.attrOf(type, col, row);
    if (!item || attr < 0)
        return;
    // A single click dispatches only the cell its press selected.
    if (!m_doubleClickCopy && (type != m_armedGrid || col != m_armedCol || row != m_armedRow))
        return;
    defaultSelection().DispatchSelect(item, attr, false);
}
