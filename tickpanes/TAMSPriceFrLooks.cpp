// The quote page's colours, colour schemes, text font and sizing.
#include "platform/FontSeam.h"
#include "platform/IniFile.h"
#include "tickpanes/AMSGrid.h"
#include "tickpanes/TAMSPriceFr.h"
#include "jyxComponent/TColorEdit.h"
#include "tolvlib/tolvIniFile.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <cmath>

using platform::TColor;

namespace {

QColor Q(TColor c) { return platform::ToQColor(c); }

// A font's size as the original kept it: points, or a pixel height as a
// negative number.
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
    for (int r = 0; r < AMSGridRowCount(m_left); ++r) {
        AMSGridSetBackground(m_left, 0, r, Q(m_statusRed ? platform::clRed : m_labelColor));
        AMSGridSetTextColor(m_left, 0, r, Q(m_labelTextColor));
    }
    auto side = [&](int row, TColor buy, TColor sell) {
        AMSGridSetBackground(m_right, 0, row, Q(buy));
        AMSGridSetBackground(m_right, 1, row, Q(buy));
        AMSGridSetBackground(m_right, 2, row, Q(sell));
        AMSGridSetBackground(m_right, 3, row, Q(sell));
    };
    side(l.priceRow, m_buyColor, m_sellColor);
    side(l.sizeLabelRow, m_buyLabelColor, m_sellLabelColor);
    AMSGridSetTextColor(m_right, 0, l.sizeLabelRow, Q(m_labelTextColor));
    AMSGridSetTextColor(m_right, 2, l.sizeLabelRow, Q(m_labelTextColor));
    AMSGridSetTextColor(m_right, 1, l.priceRow, Q(m_buyTextColor));
    AMSGridSetTextColor(m_right, 3, l.priceRow, Q(m_sellTextColor));
    for (int level = 1; level <= l.levels; ++level) {
        const int row = l.depthRow + level - 1;
        side(row, m_buyColor, m_sellColor);
        for (int c = 0; c < 4; ++c)
            AMSGridSetTextColor(m_right, c, row, Q(c < 2 ? m_buyTextColor : m_sellTextColor));
    }
    AMSGridSetText(m_queue, 0, 0, tr("BUY"));
    AMSGridSetText(m_queue, 4, 0, tr("SELL"));
    AMSGridSetBackground(m_queue, 0, 0, Q(m_buyLabelColor));
    AMSGridSetBackground(m_queue, 4, 0, Q(m_sellLabelColor));
    AMSGridSetTextColor(m_queue, 0, 0, Q(m_labelTextColor));
    AMSGridSetTextColor(m_queue, 4, 0, Q(m_labelTextColor));
    for (int r = 1; r < AMSGridRowCount(m_queue); ++r)
        for (int c = 0; c < AMSGridColumnCount(m_queue); ++c) {
            bool special = false;
            for (const QPoint &p : m_queueState)
                special = special || (p.x() == r && p.y() == c);
            if (!special || !m_specialColorSet)
                AMSGridSetTextColor(m_queue, c, r, Q(c < 4 ? m_buyTextColor : m_sellTextColor));
        }
}

void TAMSPriceFr::setColorScheme(const QString &section)
{
    m_colorScheme = section;
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile(QStringLiteral("tolvProfile.ini"));
    const QString name = section.isEmpty() ? QStringLiteral("DefaultColor") : section;
    auto read = [&](const char *key, TColor &out) {
        const QString text = ini ? ini->ReadString(name, QString::fromLatin1(key)).trimmed() : QString();
        TColor value = 0;
        if (text.isEmpty() || !platform::TryStringToColor(text, value))
            return false;
        out = value;
        return true;
    };
    read("coBuyColorBground", m_buyColor);
    read("coBuyColorFground", m_buyTextColor);
    read("coBuyColorLabel", m_buyLabelColor);
    read("coSellColorBground", m_sellColor);
    read("coSellColorFground", m_sellTextColor);
    read("coSellColorLabel", m_sellLabelColor);
    if (!read("coLabelBground", m_labelColor))
        m_labelColor = platform::clWindow;
    if (!read("coLabelFground", m_labelTextColor))
        m_labelTextColor = platform::clWindowText;
    TColor c = 0;
    if (read("coUIBground", c)) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Q(c));
        setPalette(p);
    }
    if (read("coBground", c))
        m_symbolEdit->SetColor(c);
    if (read("coFground", c)) {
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
        AMSGridSetTextColor(m_left, 1, 6, Q(c));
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
    AMSGridSetDefaultRowHeight(m_right, rowHeight);
    AMSGridSetDefaultRowHeight(m_left, rowHeight);

    const qreal diff = std::fabs(Magnitude(font)) - oldSize;
    if (adjustStyled && diff != 0) {
        m_leftCaptionFont = Grown(m_leftCaptionFont, diff);
        m_leftRow6Font = Grown(m_leftRow6Font, diff);
        for (int c = 0; c < 4; ++c)
            AMSGridSetFont(m_right, c, l.priceRow, Grown(AMSGridFont(m_right, c, l.priceRow), diff));
        for (int c : {0, 2})
            AMSGridSetFont(m_right, c, l.sizeLabelRow, Grown(AMSGridFont(m_right, c, l.sizeLabelRow), diff));
        m_queue->setFont(Grown(m_queue->font(), diff));
        for (QFont &f : m_queueColFonts)
            f = Grown(f, diff);
        for (const QPoint &p : m_queueState)
            AMSGridSetFont(m_queue, p.y(), p.x(), Grown(AMSGridFont(m_queue, p.y(), p.x()), diff));
        for (int c : {0, 4})
            AMSGridSetFont(m_queue, c, 0, Grown(AMSGridFont(m_queue, c, 0), diff));
    }
    for (int r = 0; r < AMSGridRowCount(m_left); ++r)
        AMSGridSetFont(m_left, 0, r, m_leftCaptionFont);
    AMSGridSetFont(m_left, 1, 6, m_leftRow6Font);

    int queueHeight = std::max(TextHeight(m_queue->font()) + 2,
                               rowHeight * AMSGridRowCount(m_right) / (m_mode == TAMSPriceMode::Enhance1 ? 16 : 11));
    if (m_mode == TAMSPriceMode::Enhance1)
        queueHeight -= 1;
    AMSGridSetDefaultRowHeight(m_queue, queueHeight);

    for (int level = 1; level <= l.levels; ++level)
        for (int c = 0; c < 4; ++c)
            AMSGridSetFont(m_right, c, l.depthRow + level - 1, font);

    const int priceHeight = QFontMetrics(AMSGridFont(m_right, 1, l.priceRow)).height();
    AMSGridSetRowHeight(m_right, l.priceRow, priceHeight);
    AMSGridSetRowHeight(m_left, 6, priceHeight);
    resizeColumns();
    m_applyingFont = wasApplying;
}

// --- sizing -----------------------------------------------------------------

void TAMSPriceFr::resizeColumns()
{
    const TAMSLayout &l = AMSLayoutOf(m_mode);
    auto widest = [&](TAMSGrid *g, int col, const QFont &font, int chars, bool trim) {
        int w = TextWidth(font, QString(chars, u'8'));
        for (int r = 0; r < AMSGridRowCount(g); ++r) {
            QString text = AMSGridText(g, col, r);
            if (trim)
                text = text.trimmed();
            w = std::max(w, TextWidth(font, Padded(text, chars)) + 2);
        }
        return w;
    };
    const int left0 = widest(m_left, 0, m_left->font(), 6, false);
    const int left1 = widest(m_left, 1, m_left->font(), 7, false);
    AMSGridSetColumnWidth(m_left, 0, left0);
    AMSGridSetColumnWidth(m_left, 1, left1);
    const int leftWidth = left0 + left1;

    const QFont sizeFont = AMSGridFont(m_right, 0, l.depthRow);
    const QFont priceFont = AMSGridFont(m_right, 1, l.priceRow);
    const int sizes = std::max(widest(m_right, 0, sizeFont, 7, true), widest(m_right, 2, sizeFont, 7, true));
    const int others = std::max(widest(m_right, 1, priceFont, 6, true), widest(m_right, 3, priceFont, 6, true));
    for (int c : {0, 2})
        AMSGridSetColumnWidth(m_right, c, sizes);
    for (int c : {1, 3})
        AMSGridSetColumnWidth(m_right, c, others);
    const int rightWidth = 2 * sizes + 2 * others;

    const QFont queueFont = m_queue->font();
    int queueColumn = 0;
    if (m_showBrokerName) {
        AMSGridSetColumnCount(m_queue, 6);
        queueColumn = TextWidth(queueFont, QStringLiteral("88888888")) + 2;
        for (int c = 0; c < 6; ++c)
            AMSGridSetColumnWidth(m_queue, c, c == 2 || c == 3 ? 0 : queueColumn);
    } else {
        AMSGridSetColumnCount(m_queue, 8);
        queueColumn = TextWidth(queueFont, QStringLiteral("8888")) + 2;
        for (int c = 0; c < 8; ++c)
            AMSGridSetColumnWidth(m_queue, c, queueColumn);
        m_queueColFonts[6] = m_queueColFonts[4];
        m_queueColFonts[7] = m_queueColFonts[4];
    }
    const int queueWidth = (queueColumn + AMSGridLineWidth(m_queue)) * (m_showBrokerName ? 4 : 8);

    m_left->setFixedWidth(leftWidth);
    m_right->setFixedWidth(rightWidth);
    const int middle = AMSGridRowHeight(m_right, l.priceRow)
                       + AMSGridDefaultRowHeight(m_right) * (AMSGridRowCount(m_right) - 1) + 1;
    m_naturalSize = QSize(leftWidth + rightWidth + queueWidth,
                          middle + m_topPanel->height() + m_bottomPanel->sizeHint().height());
    // A host whose layout manages the page decides its size; otherwise the
    // page takes the size its columns and rows need.
    const QWidget *host = parentWidget();
    if (!host || !host->layout() || host->layout()->indexOf(const_cast<TAMSPriceFr *>(this)) < 0)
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
