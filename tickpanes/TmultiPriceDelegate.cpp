/*
 * Paints one cell of the price list per call: background first, then the text in a pen and font
 * taken from the model's cell view. Text is offered to a fast path that places cached glyphs one
 * after another; when that path declines, the ordinary text drawing takes over. The glyph cache
 * holds one font and is rebuilt when a cell asks for another, so cells that alternate between
 * fonts lose its benefit.
 */
#include "tickpanes/TmultiPriceDelegate.h"

#include "tickpanes/TmultiPriceModel.h"

#include <QAbstractItemView>
#include <QGlyphRun>
#include <QPainter>
#include <QVarLengthArray>

TmultiPriceDelegate::TmultiPriceDelegate(TmultiPriceModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

void TmultiPriceDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cell view is asked only for this model's data rows and existing columns; other indexes
    // get the standard painting.
    if (index.model() != m_model || index.row() >= m_model->dataRowCount() || index.column() >= m_model->columnCount()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TmultiPriceModel::CellView cell = m_model->cellView(index.row(), index.column());
    QColor back = cell.background;
    QColor text = cell.textColor;
    // Selection replaces both colours, so a selected cell shows neither its own background nor its
    // own text colour.
    if (option.state & QStyle::State_Selected) {
        back = option.palette.color(QPalette::Highlight);
        text = option.palette.color(QPalette::HighlightedText);
    }
    if (back.isValid()) {
        painter->fillRect(option.rect, back);
    } else if (m_fillsEveryCell) {
        // This fill has to come before the return for empty text, or an empty cell would keep the
        // pixels of an earlier paint.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
            painter->fillRect(option.rect, view->viewport()->palette().brush(view->viewport()->backgroundRole()));
    }
    if (cell.text.isEmpty())
        return;
    // Pen and font are set as needed and left for the next cell (the view
    // sets its own for what it draws itself); drawing within the rectangle
    // clips the text to it.
    const QFont &font = cell.font ? *cell.font : option.font;
    if (!(painter->font() == font))
        painter->setFont(font);
    // Fixed cells are disabled items to the view, but not greyed.
    painter->setPen(text.isValid() ? text
                                   : option.palette.color(cell.fixed ? QPalette::Active : option.palette.currentColorGroup(),
                                                          QPalette::Text));
    const QRect inner = option.rect.adjusted(3, 0, -3, 0);
    // A refusal comes before anything is drawn, so the fallback never paints over a half-drawn
    // number.
    if (!drawNumber(painter, inner, cell.alignment, font, cell.text))
        painter->drawText(inner, int(cell.alignment | Qt::AlignVCenter) | Qt::TextSingleLine, cell.text);
}

const TmultiPriceDelegate::NumberGlyphs &TmultiPriceDelegate::glyphsFor(const QFont &font) const
{
    if (m_glyphs.raw.isValid() && m_glyphs.font == font)
        return m_glyphs;
    NumberGlyphs g;
    g.font = font;
    g.raw = QRawFont::fromFont(font);
    if (g.raw.isValid()) {
        // Digits, separators, signs and the magnitude letters of sizes.
        const QString chars = QStringLiteral("0123456789.,-+%() KMB");
        const QList<quint32> glyphs = g.raw.glyphIndexesForString(chars);
        const QList<QPointF> advances = g.raw.advancesForGlyphIndexes(glyphs);
        // One missing glyph rules out the fast path for the whole font; only the space may lack
        // one.
        bool all = glyphs.size() == chars.size();
        for (qsizetype i = 0; all && i < chars.size(); ++i) {
            const char16_t c = chars[i].unicode();
            if (glyphs[i] == 0 && c != u' ')
                all = false;
            g.glyph[c] = glyphs[i];
            g.advance[c] = advances[i].x();
            g.known[c] = true;
        }
        const QList<quint32> arrows = g.raw.glyphIndexesForString(QStringLiteral("\u2191\u2193"));
        const QList<QPointF> arrowAdvances = g.raw.advancesForGlyphIndexes(arrows);
        all = all && arrows.size() == 2 && arrows[0] != 0 && arrows[1] != 0;
        for (int i = 0; all && i < 2; ++i) {
            g.arrowGlyph[i] = arrows[i];
            g.arrowAdvance[i] = arrowAdvances[i].x();
        }
        g.usable = all;
        g.run.setRawFont(g.raw);
    }
    m_glyphs = std::move(g);
    return m_glyphs;
}

bool TmultiPriceDelegate::drawNumber(QPainter *painter, const QRect &rect, Qt::Alignment alignment,
                                     const QFont &font, const QString &text) const
{
    const NumberGlyphs &g = glyphsFor(font);
    // The limit equals the arrays' inline capacity, so appending never goes to the heap.
    if (!g.usable || text.size() > 64)
        return false;
    QVarLengthArray<quint32, 64> glyphs;
    QVarLengthArray<QPointF, 64> positions;
    qreal x = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        quint32 glyph;
        qreal advance;
        // The range test must stay first: it keeps the index within the 128-entry tables.
        if (c < 128 && g.known[c]) {
            glyph = g.glyph[c];
            advance = g.advance[c];
        } else if (c == 0x2191 || c == 0x2193) {
            // The comparison serves as index: 0 for the up arrow, 1 for the down arrow.
            glyph = g.arrowGlyph[c == 0x2193];
            advance = g.arrowAdvance[c == 0x2193];
        } else {
            return false;
        }
        glyphs.append(glyph);
        positions.append(QPointF(x, 0));
        x += advance;
    }
    if (x > rect.width())
        return false; // cut to the cell: the text path clips
    qreal left = rect.left();
    // QRect::right() is the last pixel inside, hence the 1: with left 3 and width 54 it is 56, and
    // a text 40 wide runs from 17 to 57.
    if (alignment & Qt::AlignRight)
        left = rect.right() + 1 - x;
    else if (alignment & Qt::AlignHCenter)
        left = rect.left() + (rect.width() - x) / 2;
    // Centres ascent plus descent in the height: for height 20, ascent 12 and descent 4 the
    // baseline lies 2 + 12 = 14 below the top.
    const qreal baseline = rect.top() + (rect.height() - (g.raw.ascent() + g.raw.descent())) / 2 + g.raw.ascent();
    // The run only points at these local arrays, so it must be drawn before they go out of scope;
    // each call sets fresh data before drawing.
    m_glyphs.run.setRawData(glyphs.constData(), positions.constData(), int(glyphs.size()));
    painter->drawGlyphRun(QPointF(left, baseline), m_glyphs.run);
    return true;
}
