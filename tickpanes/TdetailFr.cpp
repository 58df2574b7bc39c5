#include "tickpanes/TdetailFr.h"

#include "tickpanes/PriceItemSource.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TcolList.h"
#include "tolvlib/TsubItem.h"
#include "ui_TdetailFr.h"

#include <QFontDatabase>

namespace {

constexpr int kMinColWidth = 64;
constexpr int kCellPadding = 8;

QString PriceListText(TsubItem *item, int attr, int precision)
{
    const TQuoteAttrSource source = PriceItemSource(item, item->Key());
    return multiPriceAttrMap(&source, attr, precision, 0, false);
}

} // namespace

TdetailFr::TdetailFr(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::TdetailFr>()), m_item(this)
{
    m_ui->setupUi(this);
    // Fixedsys is a Windows face: any fixed-pitch face of the same height.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Fixedsys"), font.family()});
    font.setPixelSize(16);
    TStringAlignGrid *g = m_ui->grid;
    g->setFont(font);
    g->setColCount(2);
    g->setDefaultAlignment(Qt::AlignRight);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setDefaultColWidth(kMinColWidth);
    g->fitRowHeightToFont();
}

TdetailFr::~TdetailFr() = default;

TStringAlignGrid *TdetailFr::grid() const { return m_ui->grid; }

void TdetailFr::setFormatter(Formatter formatter) { m_formatter = std::move(formatter); }

void TdetailFr::setColList(TcolList *list)
{
    m_colList = list;
    TStringAlignGrid *g = m_ui->grid;
    const int rows = list ? list->getCount() : 0;
    g->setRowCount(rows);
    // 1.75 times the font's size taken as a magnitude. The panes size a font
    // given in pixels by its pixel height (a negative size is a pixel
    // height), so the 16-pixel face gives rows of 28 pixels, not the 21 its
    // point size at 96 dots per inch would give.
    g->fitRowHeightToFont();
    const QFontMetrics metrics(g->font());
    int captionWidth = kMinColWidth;
    for (int r = 0; r < rows; ++r) {
        const QString caption = list->getColInfo(r)->showLabel;
        g->setCells(0, r, caption);
        captionWidth = std::max(captionWidth, metrics.horizontalAdvance(caption) + kCellPadding);
    }
    g->setColWidth(0, captionWidth);
    g->setColWidth(1, std::max(kMinColWidth, metrics.horizontalAdvance(QStringLiteral("0000000000.000")) + kCellPadding));
    resize(g->fullWidth(), g->fullHeight());
    if (m_item.get())
        refreshData();
}

void TdetailFr::setData(TsubItem *item)
{
    m_item.set(item);
    if (m_autoUpdate && m_item.get())
        m_item.listen([this](TsubItem *i) { processMessage(i); });
    refreshData();
}

void TdetailFr::setAutoUpdate(bool on)
{
    m_autoUpdate = on;
    // Off keeps a callback already registered: the frame goes on following.
    if (on && m_item.get())
        setData(m_item.get());
}

void TdetailFr::processMessage(TsubItem *) { refreshData(); }

void TdetailFr::refreshData()
{
    TsubItem *item = m_item.get();
    if (!m_colList || !item)
        return;
    setWindowTitle(item->Key() + QStringLiteral(" Detail"));
    TStringAlignGrid *g = m_ui->grid;
    const int rows = std::min(m_colList->getCount(), g->rowCount());
    for (int r = 0; r < rows; ++r) {
        const Tcolinfo *col = m_colList->getColInfo(r);
        g->setCells(1, r, m_formatter ? m_formatter(item, col->attr, col->precision)
                                      : PriceListText(item, col->attr, col->precision));
    }
}
