// The quote page's colours, colour schemes, text font and sizing.
#include "platform/FontSeam.h"
#include "platform/IniFile.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TAMSPriceFr.h"
#include "jyxComponent/TColorEdit.h"
#include "tolvlib/tolvIniFile.h"
#include "tickpanes/PriceListColorScheme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <cmath>

using platform::TColor;

namespace {

QColor Q(TColor c) { return platform::ToQColor(c); }

// A font's size as a magnitude: points, or its pixel height.
qreal Magnitude(const QFont &f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }

QFont Grown(QFont f, qreal by)
{
    if (f.pointSizeF() > 0)
        f.setPointSizeF(std::max<qreal>(1, f.pointSizeF() + by));
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() + by))));
    return f;
}

int TextHeight(const QFont &f) { return QFontMetrics(f).height(); }
int TextWidth(const QFont &f, const QString &s) { return QFontMetrics(f).horizontalAdvance(s); }

// Room a cell's text needs beyond its width: the grid draws text 3 pixels
// in from either edge.
constexpr int kCellPad = 6;

// "%*.15s": cut to fifteen characters, padded on the left to the width.
QString Padded(const QString &s, int width)
{
    const QString cut = s.left(15);
    return cut.size() >= width ? cut : QString(width - cut.size(), u' ') + cut;
}

} // namespace

// --- colours ----------------------------------------------------------------

void TAMSPriceFr::setLabelColor(TColor c) { m_labelColor = c; ApplyColors(); }
void TAMSPriceFr::setLabelTextColor(TColor c) { m_labelTextColor = c; ApplyColors(); }
void TAMSPriceFr::setBuyColor(TColor c) { m_buyColor = c; ApplyColors(); }
void TAMSPriceFr::setBuyLabelColor(TColor c) { m_buyLabelColor = c; ApplyColors(); }
void TAMSPriceFr::setBuyTextColor(TColor c) { m_buyTextColor = c; ApplyColors(); }
void TAMSPriceFr::setSellColor(TColor c) { m_sellColor = c; ApplyColors(); }
void TAMSPriceFr::setSellLabelColor(TColor c) { m_sellLabelColor = c; ApplyColors(); }
void TAMSPriceFr::setSellTextColor(TColor c) { m_sellTextColor = c; ApplyColors(); }

void TAMSPriceFr::ApplyColors()
{
    const TAMSLayout &l = AMSLayoutOf(m_mode);
    for (int r = 0; r < m_left->rowCount(); ++r) {
        m_left->setCellColor(0, r, Q(m_statusRed ? platform::clRed : m_labelColor));
        m_left->setCellTextColor(0, r, Q(m_labelTextColor));
    }
    auto side = [&](int row, TColor buy, TColor sell) {
        m_right->setCellColor(0, row, Q(buy));
        m_right->setCellColor(1, row, Q(buy));
        m_right->setCellColor(2, row, Q(sell));
        m_right->setCellColor(3, row, Q(sell));
    };
    side(l.priceRow, m_buyColor, m_sellColor);
    side(l.sizeLabelRow, m_buyLabelColor, m_sellLabelColor);
    m_right->setCellTextColor(0, l.sizeLabelRow, Q(m_labelTextColor));
    m_right->setCellTextColor(2, l.sizeLabelRow, Q(m_labelTextColor));
    m_right->setCellTextColor(1, l.priceRow, Q(m_buyTextColor));
    m_right->setCellTextColor(3, l.priceRow, Q(m_sellTextColor));
    for (int level = 1; level <= l.levels; ++level) {
        const int row = l.depthRow + level - 1;
        side(row, m_buyColor, m_sellColor);
        for (int c = 0; c < 4; ++c)
            m_right->setCellTextColor(c, row, Q(c < 2 ? m_buyTextColor : m_sellTextColor));
    }
    m_queue->setCells(0, 0, tr("BUY"));
    m_queue->setCells(4, 0, tr("SELL"));
    m_queue->setCellColor(0, 0, Q(m_buyLabelColor));
    m_queue->setCellColor(4, 0, Q(m_sellLabelColor));
    m_queue->setCellTextColor(0, 0, Q(m_labelTextColor));
    m_queue->setCellTextColor(4, 0, Q(m_labelTextColor));
    for (int r = 1; r < m_queue->rowCount(); ++r)
        for (int c = 0; c < m_queue->colCount(); ++c) {
            bool special = false;
            for (const QPoint &p : m_queueState)
                special = special || (p.x() == r && p.y() == c);
            if (!special || !m_specialColorSet)
                m_queue->setCellTextColor(c, r, Q(c < 4 ? m_buyTextColor : m_sellTextColor));
        }
}

void TAMSPriceFr::setColorScheme(const QString &section)
{
    m_colorScheme = section;
    const TColorSchemeSection scheme(section);
    scheme.read("coBuyColorBground", m_buyColor);
    scheme.read("coBuyColorFground", m_buyTextColor);
    scheme.read("coBuyColorLabel", m_buyLabelColor);
    scheme.read("coSellColorBground", m_sellColor);
    scheme.read("coSellColorFground", m_sellTextColor);
    scheme.read("coSellColorLabel", m_sellLabelColor);
    if (!scheme.read("coLabelBground", m_labelColor))
        m_labelColor = platform::clWindow;
    if (!scheme.read("coLabelFground", m_labelTextColor))
        m_labelTextColor = platform::clWindowText;
    TColor c = 0;
    if (scheme.read("coUIBground", c)) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Q(c));
        setPalette(p);
    }
    if (scheme.read("coBground", c))
        m_symbolEdit->SetColor(c);
    if (scheme.read("coFground", c)) {
        m_fontColor = c;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Q(c));
        setPalette(p);
        m_symbolEdit->SetFontColor(c);
        for (QWidget *w : {static_cast<QWidget *>(m_nameLabel), static_cast<QWidget *>(m_freeLabel1),
                           static_cast<QWidget *>(m_freeLabel2), static_cast<QWidget *>(m_left),
                           static_cast<QWidget *>(m_right)}) {
            QPalette wp = w->palette();
            wp.setColor(QPalette::WindowText, Q(c));
            wp.setColor(QPalette::Text, Q(c));
            w->setPalette(wp);
        }
        m_left->setCellTextColor(1, 6, Q(c));
    }
    ApplyColors();
}

// --- fonts ------------------------------------------------------------------

QFont TAMSPriceFr::TextFont() const { return m_right->font(); }

void TAMSPriceFr::setTextFont(const QFont &font) { ApplyFont(font, true); }

void TAMSPriceFr::ChooseFont()
{
    platform::FontRequest request;
    request.font = TextFont();
    request.caption = tr("Font");
    request.parent = this;
    if (platform::ShowFontRequest(request))
        setTextFont(request.font);
}

void TAMSPriceFr::ApplyFont(const QFont &font, bool adjustStyled)
{
    const bool wasApplying = m_applyingFont;
    m_applyingFont = true;
    const TAMSLayout &l = AMSLayoutOf(m_mode);
    const qreal oldSize = std::fabs(Magnitude(m_right->font()));
    m_right->setFont(font);
    m_left->setFont(font);
    const int rowHeight = TextHeight(font) + 2;
    m_right->setDefaultRowHeight(rowHeight);
    m_left->setDefaultRowHeight(rowHeight);

    const qreal diff = std::fabs(Magnitude(font)) - oldSize;
    if (adjustStyled && diff != 0) {
        m_leftCaptionFont = Grown(m_leftCaptionFont, diff);
        m_leftRow6Font = Grown(m_leftRow6Font, diff);
        for (int c = 0; c < 4; ++c)
            m_right->setCellFont(c, l.priceRow, Grown(m_right->cellFont(c, l.priceRow), diff));
        for (int c : {0, 2})
            m_right->setCellFont(c, l.sizeLabelRow, Grown(m_right->cellFont(c, l.sizeLabelRow), diff));
        m_queue->setFont(Grown(m_queue->font(), diff));
        for (QFont &f : m_queueColFonts)
            f = Grown(f, diff);
        for (const QPoint &p : m_queueState)
            m_queue->setCellFont(p.y(), p.x(), Grown(m_queue->cellFont(p.y(), p.x()), diff));
        for (int c : {0, 4})
            m_queue->setCellFont(c, 0, Grown(m_queue->cellFont(c, 0), diff));
    }
    for (int r = 0; r < m_left->rowCount(); ++r)
        m_left->setCellFont(0, r, m_leftCaptionFont);
    m_left->setCellFont(1, 6, m_leftRow6Font);

    int queueHeight = std::max(TextHeight(m_queue->font()) + 2,
                               rowHeight * m_right->rowCount() / (m_mode == TAMSPriceMode::Enhance1 ? 16 : 11));
    if (m_mode == TAMSPriceMode::Enhance1)
        queueHeight -= 1;
    m_queue->setDefaultRowHeight(queueHeight);

    for (int level = 1; level <= l.levels; ++level)
        for (int c = 0; c < 4; ++c)
            m_right->setCellFont(c, l.depthRow + level - 1, font);

    const int priceHeight = QFontMetrics(m_right->cellFont(1, l.priceRow)).height();
    m_right->setRowHeight(l.priceRow, priceHeight);
    m_left->setRowHeight(6, priceHeight);
    resizeColumns();
    m_applyingFont = wasApplying;
}

// --- sizing -----------------------------------------------------------------

void TAMSPriceFr::resizeColumns()
{
    const TAMSLayout &l = AMSLayoutOf(m_mode);
    auto widest = [&](TStringAlignGrid *g, int col, const QFont &font, int chars, bool trim) {
        int w = TextWidth(font, QString(chars, u'8')) + kCellPad;
        for (int r = 0; r < g->rowCount(); ++r) {
            QString text = g->cells(col, r);
            if (trim)
                text = text.trimmed();
            w = std::max(w, TextWidth(font, Padded(text, chars)) + kCellPad);
        }
        return w;
    };
    const int left0 = widest(m_left, 0, m_left->font(), 6, false);
    const int left1 = widest(m_left, 1, m_left->font(), 7, false);
    m_left->setColWidth(0, left0);
    m_left->setColWidth(1, left1);
    const int leftWidth = m_left->fullWidth();

    const QFont sizeFont = m_right->cellFont(0, l.depthRow);
    const QFont priceFont = m_right->cellFont(1, l.priceRow);
    const int sizes = std::max(widest(m_right, 0, sizeFont, 7, true), widest(m_right, 2, sizeFont, 7, true));
    const int others = std::max(widest(m_right, 1, priceFont, 6, true), widest(m_right, 3, priceFont, 6, true));
    for (int c : {0, 2})
        m_right->setColWidth(c, sizes);
    for (int c : {1, 3})
        m_right->setColWidth(c, others);
    const int rightWidth = m_right->fullWidth();

    const QFont queueFont = m_queue->font();
    int queueColumn = 0;
    if (m_showBrokerName) {
        m_queue->setColCount(6);
        queueColumn = TextWidth(queueFont, QStringLiteral("88888888")) + kCellPad;
        for (int c = 0; c < 6; ++c) {
            m_queue->setColWidth(c, c == 2 || c == 3 ? 0 : queueColumn);
            m_queue->setColumnHidden(c, c == 2 || c == 3);
        }
    } else {
        m_queue->setColCount(8);
        queueColumn = TextWidth(queueFont, QStringLiteral("8888")) + kCellPad;
        for (int c = 0; c < 8; ++c) {
            m_queue->setColumnHidden(c, false);
            m_queue->setColWidth(c, queueColumn);
        }
        m_queueColFonts[6] = m_queueColFonts[4];
        m_queueColFonts[7] = m_queueColFonts[4];
    }
    const int queueWidth = (queueColumn + 1) * (m_showBrokerName ? 4 : 8);

    m_left->setFixedWidth(leftWidth);
    m_right->setFixedWidth(rightWidth);
    const int middle = m_right->rowHeight(l.priceRow)
                       + m_right->defaultRowHeight() * (m_right->rowCount() - 1) + 1;
    m_naturalSize = QSize(leftWidth + rightWidth + queueWidth,
                          middle + m_topPanel->height() + m_bottomPanel->sizeHint().height());
    // A host whose layout manages the page decides its size, as does the
    // window while the text follows its height; otherwise the page takes the
    // size its columns and rows need.
    const QWidget *host = parentWidget();
    if (!m_autoSizeFont && (!host || !host->layout() || host->layout()->indexOf(this) < 0))
        resize(m_naturalSize);
    emit naturalSizeChanged(m_naturalSize);
}

void TAMSPriceFr::AutoSizeFont()
{
    const int target = (height() - m_bottomPanel->height() - m_topPanel->height() - 4) / 12;
    QFont font = TextFont();
    int current = TextHeight(font) + 2;
    if (current == target || target <= 0)
        return;
    if (target < current) {
        for (int i = 0; i < 200; ++i) {
            const QFont smaller = Grown(font, -1);
            const int h = TextHeight(smaller) + 2;
            if (h == current || Magnitude(smaller) == Magnitude(font))
                break; // stopped changing: keep the last size that did
            font = smaller;
            current = h;
            if (h <= target)
                break;
        }
    } else {
        for (int i = 0; i < 200; ++i) {
            const QFont larger = Grown(font, 1);
            const int h = TextHeight(larger) + 2;
            if (h == current)
                break; // stopped changing
            if (h > target)
                break; // one more would overshoot
            font = larger;
            current = h;
            if (h == target)
                break;
        }
    }
    setTextFont(font);
}
