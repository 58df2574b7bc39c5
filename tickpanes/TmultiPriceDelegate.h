#pragma once
// Paints the price list's cells straight from its model: a busy list
// repaints every visible cell many times a second, and the style's generic
// item painting (a dozen role look-ups and a styled panel per cell) would
// cost several times more. The row or flash background, the text with a
// bid's or ask's arrow, in the cell's colour. Editors stay the standard ones.
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStyledItemDelegate>
#include <array>

class TmultiPriceModel;

class TmultiPriceDelegate : public QStyledItemDelegate
{
public:
    TmultiPriceDelegate(TmultiPriceModel *model, QObject *parent);
    // For a view whose viewport is not cleared before it paints: a cell
    // without a background of its own is filled with the viewport's.
    void setFillsEveryCell(bool on) { m_fillsEveryCell = on; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Numbers are most of what a busy list paints, and laying out text is
    // most of what painting costs. For one font at a time the glyphs and
    // advances of the characters numbers are made of are looked up once; a
    // text made only of them that fits its cell is drawn as a run of those
    // glyphs, without a layout. Anything else is drawn as text.
    struct NumberGlyphs {
        QFont font;
        QRawFont raw;
        std::array<quint32, 128> glyph{};
        std::array<qreal, 128> advance{};
        std::array<bool, 128> known{};
        quint32 arrowGlyph[2] = {};
        qreal arrowAdvance[2] = {};
        bool usable = false;
        // Drawn from the caller's arrays (setRawData), so that a cell
        // costs no allocation of its own.
        QGlyphRun run;
    };
    const NumberGlyphs &glyphsFor(const QFont &font) const;
    bool drawNumber(QPainter *painter, const QRect &rect, Qt::Alignment alignment, const QFont &font,
                    const QString &text) const;

    TmultiPriceModel *m_model;
    mutable NumberGlyphs m_glyphs;
    bool m_fillsEveryCell = false;
};
