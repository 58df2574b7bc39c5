/*
 * Draws the button images of a caption as scalable recordings, one set of normal, pressed and hot
 * images per named glyph. A table pairs each name with a width and a drawing function, and
 * MakeCaptionImageLists builds one TTolvImageList per row. The constructor records the button face
 * and then the glyph three times, once per ink, and Draw replays a recording at a point. Pixmap
 * goes through Draw too, so both ways give the same picture. The glyph functions work in the pixel
 * units of an image 13 high, and helpers that set a brush clear it again, because the next outline
 * would otherwise be filled.
 */
#include "Source/Views/TTolvImageList.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

using Ink = TTolvImageList::Ink;

// Normal, pressed, hot: in the order of the images in a list.
const std::array<Ink, TTolvImageList::ImageCount> kInks = {{
    {QColor(0xF4, 0xF4, 0xF4), QColor(0x8A, 0x8A, 0x8A), QColor(0x30, 0x30, 0x30), QColor(0x5B, 0x8F, 0xC7)},
    {QColor(0xC4, 0xD8, 0xEE), QColor(0x2F, 0x5F, 0x8F), QColor(0x10, 0x30, 0x4F), QColor(0x2F, 0x6F, 0xB0)},
    {QColor(0xE3, 0xEE, 0xFA), QColor(0x3C, 0x7F, 0xB1), QColor(0x1F, 0x4E, 0x79), QColor(0x4A, 0x90, 0xD9)},
}};

QPen Line(const QColor &c, qreal width = 1.0)
{
    QPen pen(c, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The outline is inset by half a pixel so that its stroke stays within the image: for w = 13 it
// runs from 0.5 to 12.5 and covers 0 to 13. The brush is cleared at the end so that glyph outlines
// drawn next stay hollow.
void Face(QPainter &p, int w, int h, const Ink &ink)
{
    p.setPen(Line(ink.Border));
    p.setBrush(ink.Face);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0), 2.0, 2.0);
    p.setBrush(Qt::NoBrush);
}

// Padlock with its body in the box (x, y, w, h); the shackle rises above it,
// closed or lifted open.
void Padlock(QPainter &p, const Ink &ink, QRectF body, bool shut)
{
    // For the body (3, 6.5, 7, 4.5) the legs stand at x = 4.5 and 8.5, so the arc's radius r is 2.
    const qreal left = body.left() + 1.5, right = body.right() - 1.5;
    const qreal r = (right - left) / 2;
    const qreal lift = shut ? 0.0 : 1.5;
    QPainterPath shackle;
    shackle.moveTo(right, body.top());
    shackle.lineTo(right, body.top() - 1 - lift);
    // The arc starts at the right leg (angle 0) and turns 180 degrees counter-clockwise over the
    // top to the left leg. Shut, its box starts at y = 3.5 for a body top of 6.5; open, at 2.0.
    shackle.arcTo(QRectF(left, body.top() - 1 - lift - r, 2 * r, 2 * r), 0, 180);
    // The right leg reaches the body in both states. The left leg does so only when shut; open, it
    // stops at 4.5 for a body top of 6.5, which leaves a gap of 2.
    shackle.lineTo(left, shut ? body.top() : body.top() - 1.5 - lift + 1.0);
    // The shackle is an open path and needs an empty brush here, or the space under the arc would
    // be filled. Callers must pass the painter on with no brush set.
    p.setPen(Line(ink.Glyph, 1.2));
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Glyph);
    p.drawRect(body);
    // The keyhole is painted in the face colour over the body, so it looks cut through to the
    // button.
    p.setBrush(ink.Face);
    p.drawEllipse(QPointF(body.center().x(), body.center().y() - 0.3), 0.8, 0.8);
    p.setBrush(Qt::NoBrush);
}

QPainterPath EyeOutline(qreal w)
{
    QPainterPath eye;
    eye.moveTo(1.5, 6.5);
    eye.quadTo(w / 2, 1.0, w - 1.5, 6.5);
    eye.quadTo(w / 2, 12.0, 1.5, 6.5);
    return eye;
}

void Eye(QPainter &p, const Ink &ink, qreal w)
{
    p.setPen(Line(ink.Glyph, 1.1));
    p.drawPath(EyeOutline(w));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Glyph);
    p.drawEllipse(QPointF(w / 2, 6.5), 1.9, 1.9);
    p.setBrush(Qt::NoBrush);
}

// Must come after the glyph it crosses out. The wide stroke in the face colour first clears a
// band, then the thin stroke is laid in it, leaving (3.0 - 1.3) / 2 = 0.85 of clear space on
// either side.
void Slash(QPainter &p, const Ink &ink, qreal w, qreal h)
{
    p.setPen(Line(ink.Face, 3.0));
    p.drawLine(QPointF(2.5, h - 2.5), QPointF(w - 2.5, 2.5));
    p.setPen(Line(ink.Glyph, 1.3));
    p.drawLine(QPointF(2.5, h - 2.5), QPointF(w - 2.5, 2.5));
}

void Glyph_Lock(QPainter &p, const Ink &ink) { Padlock(p, ink, QRectF(3, 6.5, 7, 4.5), true); }
void Glyph_Unlock(QPainter &p, const Ink &ink) { Padlock(p, ink, QRectF(3, 6.5, 7, 4.5), false); }
void Glyph_Show(QPainter &p, const Ink &ink) { Eye(p, ink, 13); }

void Glyph_Hide(QPainter &p, const Ink &ink)
{
    Eye(p, ink, 13);
    Slash(p, ink, 13, 13);
}

// A half-lidded eye: the lower half of the eye under a straight lid.
void Glyph_ShowPart(QPainter &p, const Ink &ink)
{
    // The save keeps the constructor's clip, which the narrower one below replaces. The lid is
    // drawn after the restore, since its stroke reaches from 5.85 to 7.15 and the clip at 6.5
    // would cut off its upper part.
    p.save();
    p.setClipRect(QRectF(0, 6.5, 13, 7));
    Eye(p, ink, 13);
    p.restore();
    p.setPen(Line(ink.Glyph, 1.3));
    p.drawLine(QPointF(1.5, 6.5), QPointF(11.5, 6.5));
}

// A scroll bar (track, arrows, thumb) beside a small padlock.
void ScrollLock(QPainter &p, const Ink &ink, bool shut)
{
    // The track's stroke is centred on 2.5 and 6.5, so its inside spans x = 3 to 6; arrows and
    // thumb are exactly that wide.
    p.setPen(Line(ink.Glyph));
    p.drawRect(QRectF(2.5, 1.5, 4, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Glyph);
    p.drawPolygon(QPolygonF({QPointF(3, 4), QPointF(6, 4), QPointF(4.5, 2.5)}));
    p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(6, 9), QPointF(4.5, 10.5)}));
    p.setBrush(ink.Accent);
    p.drawRect(QRectF(3, 5, 3, 3));
    p.setBrush(Qt::NoBrush);
    // This padlock's body ends at x = 13, so the glyph needs an image 15 wide; at 13 its right
    // side would touch the button's border.
    Padlock(p, ink, QRectF(8, 7.5, 5, 3.5), shut);
}

void Glyph_LockScrollBar(QPainter &p, const Ink &ink) { ScrollLock(p, ink, true); }
void Glyph_UnlockScrollBar(QPainter &p, const Ink &ink) { ScrollLock(p, ink, false); }

// Price depth rows: bars of one or two columns.
void DepthRows(QPainter &p, const Ink &ink, int columns, bool shortRight)
{
    // Bar lengths for the single column only; the first row runs from x = 3 to 10. With two
    // columns the lengths are fixed.
    const qreal lengths[] = {7, 5, 6, 4, 5};
    for (int row = 0; row < 5; ++row) {
        // The rows lie at 2.5, 4.5 and so on to 10.5: one pixel of bar, one pixel of gap.
        const qreal y = 2.5 + 2 * row;
        if (columns == 1) {
            p.setPen(Line(ink.Glyph));
            p.drawLine(QPointF(3, y), QPointF(3 + lengths[row], y));
            continue;
        }
        // The left bar is the same in both two-column glyphs. shortRight cuts the right bar from 4
        // to 2 units and gives it the accent colour, which is all that tells the two apart.
        p.setPen(Line(ink.Glyph));
        p.drawLine(QPointF(2, y), QPointF(6, y));
        p.setPen(Line(shortRight ? ink.Accent : ink.Glyph));
        p.drawLine(QPointF(7, y), QPointF(shortRight ? 9 : 11, y));
    }
}

void Glyph_AMSPrice(QPainter &p, const Ink &ink) { DepthRows(p, ink, 1, false); }
void Glyph_Enhance1AMS(QPainter &p, const Ink &ink) { DepthRows(p, ink, 2, false); }
void Glyph_Enhance2AMS(QPainter &p, const Ink &ink) { DepthRows(p, ink, 2, true); }

// A window with a side pane (the product tree) shown or folded away.
void SidePane(QPainter &p, const Ink &ink, bool shown)
{
    // The frame reaches x = 13.5, so both side pane glyphs need an image 15 wide.
    p.setPen(Line(ink.Glyph));
    p.drawRect(QRectF(1.5, 2.5, 12, 8));
    // With the pane shown, the arrow points left, towards it; folded away, a sliver one pixel wide
    // remains and the arrow points right.
    if (shown) {
        p.fillRect(QRectF(2, 3, 3.5, 7), ink.Accent);
        p.drawLine(QPointF(5.5, 3), QPointF(5.5, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(ink.Glyph);
        p.drawPolygon(QPolygonF({QPointF(10, 4.5), QPointF(10, 8.5), QPointF(8, 6.5)}));
    } else {
        p.fillRect(QRectF(2, 3, 1, 7), ink.Accent);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.Glyph);
        p.drawPolygon(QPolygonF({QPointF(5, 4.5), QPointF(5, 8.5), QPointF(7, 6.5)}));
    }
    p.setBrush(Qt::NoBrush);
}

void Glyph_HorizontalShow(QPainter &p, const Ink &ink) { SidePane(p, ink, true); }
void Glyph_HorizontalHide(QPainter &p, const Ink &ink) { SidePane(p, ink, false); }

void Glyph_SaveRunTimeLayout(QPainter &p, const Ink &ink)
{
    QPainterPath disk;
    disk.moveTo(2, 2);
    disk.lineTo(9.5, 2);
    disk.lineTo(11, 3.5);
    disk.lineTo(11, 11);
    disk.lineTo(2, 11);
    disk.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Glyph);
    p.drawPath(disk);
    // Shutter and label are cut out of the filled disk in the face colour; the shutter's slot is
    // then put back in the glyph colour, so this order matters.
    p.setBrush(ink.Face);
    p.drawRect(QRectF(4, 2.7, 4.5, 2.6));
    p.drawRect(QRectF(3.5, 7, 6, 3.3));
    p.setBrush(ink.Glyph);
    p.drawRect(QRectF(7, 3, 1, 2));
    p.setBrush(Qt::NoBrush);
}

// Layout tiles; a chosen layout has its tiles filled.
void Tiles(QPainter &p, const Ink &ink, const std::vector<QRectF> &tiles, bool chosen)
{
    // The outline is drawn in both states, so choosing a layout changes the fill but not the size
    // or place of its tiles.
    p.setPen(Line(ink.Glyph));
    p.setBrush(chosen ? QBrush(ink.Accent) : QBrush(Qt::NoBrush));
    for (const QRectF &t : tiles)
        p.drawRect(t);
    p.setBrush(Qt::NoBrush);
}

// The tile vectors are filled during static initialisation, so image lists must not be built from
// a static initialiser in another source file, which could run first and find them empty. With the
// outline's half pixel, the two tiles here cover x = 2 to 6 and 7 to 11, one pixel apart.
const std::vector<QRectF> kOrderDepthTiles = {QRectF(2.5, 2.5, 3, 8), QRectF(7.5, 2.5, 3, 8)};
const std::vector<QRectF> kBasicTiles = {QRectF(2.5, 2.5, 8, 2), QRectF(2.5, 6.5, 8, 4)};
const std::vector<QRectF> kDistributionTiles = {QRectF(1.5, 2.5, 2, 8), QRectF(5.5, 2.5, 2, 8),
                                                          QRectF(9.5, 2.5, 2, 8)};
const std::vector<QRectF> kFullTiles = {QRectF(2.5, 2.5, 3, 3), QRectF(7.5, 2.5, 3, 3),
                                                  QRectF(2.5, 7.5, 3, 3), QRectF(7.5, 7.5, 3, 3)};

void Glyph_OrderDepth_Combo(QPainter &p, const Ink &ink) { Tiles(p, ink, kOrderDepthTiles, false); }
void Glyph_Basic_Combo(QPainter &p, const Ink &ink) { Tiles(p, ink, kBasicTiles, false); }
void Glyph_Distribution_Combo(QPainter &p, const Ink &ink) { Tiles(p, ink, kDistributionTiles, false); }
void Glyph_Full_Combo(QPainter &p, const Ink &ink) { Tiles(p, ink, kFullTiles, false); }
void Glyph_ChooseOrderDepth(QPainter &p, const Ink &ink) { Tiles(p, ink, kOrderDepthTiles, true); }
void Glyph_ChooseBasic(QPainter &p, const Ink &ink) { Tiles(p, ink, kBasicTiles, true); }
void Glyph_ChooseDistribution(QPainter &p, const Ink &ink) { Tiles(p, ink, kDistributionTiles, true); }
void Glyph_ChooseFull(QPainter &p, const Ink &ink) { Tiles(p, ink, kFullTiles, true); }

// A window frame with the thick title bar of a maximise glyph.
void WindowFrame(QPainter &p, const Ink &ink, QRectF r, bool filled)
{
    // A filled frame paints its inside in the face colour and so hides what was drawn behind it;
    // an unfilled one lets it show.
    p.setPen(Line(ink.Glyph));
    p.setBrush(filled ? QBrush(ink.Face) : QBrush(Qt::NoBrush));
    p.drawRect(r);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 2), ink.Glyph);
    p.setBrush(Qt::NoBrush);
}

void Glyph_ExpandForm(QPainter &p, const Ink &ink) { WindowFrame(p, ink, QRectF(2.5, 2.5, 8, 8), false); }

void Glyph_RestoreForm(QPainter &p, const Ink &ink)
{
    // The rear window comes first; the front one is filled and covers the rear one's lower left
    // part.
    WindowFrame(p, ink, QRectF(4.5, 2.5, 6, 5), false);
    WindowFrame(p, ink, QRectF(2.5, 5.5, 6, 5), true);
}

// An order ticket: a sheet with a folded corner and lines of entry.
void Ticket(QPainter &p, const Ink &ink)
{
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(8, 1.5);
    sheet.lineTo(10.5, 4);
    sheet.lineTo(10.5, 11.5);
    sheet.lineTo(3.5, 11.5);
    sheet.closeSubpath();
    p.setPen(Line(ink.Glyph));
    p.setBrush(ink.Face);
    p.drawPath(sheet);
    p.setBrush(Qt::NoBrush);
    // These two lines close the cut corner into a folded flap, still using the sheet's outline
    // pen.
    p.drawLine(QPointF(8, 1.5), QPointF(8, 4));
    p.drawLine(QPointF(8, 4), QPointF(10.5, 4));
    p.setPen(Line(ink.Accent));
    for (const qreal y : {5.5, 7.5, 9.5})
        p.drawLine(QPointF(5, y), QPointF(9, y));
}

void Glyph_ShowEnterOrder(QPainter &p, const Ink &ink) { Ticket(p, ink); }

void Glyph_HideEnterOrder(QPainter &p, const Ink &ink)
{
    Ticket(p, ink);
    Slash(p, ink, 13, 13);
}

// Two panes side by side (a vertical divider) or one above the other.
void SplitPanes(QPainter &p, const Ink &ink, bool sideBySide)
{
    p.setPen(Line(ink.Glyph));
    p.drawRect(QRectF(1.5, 2.5, 10, 8));
    // The bar ends at y = 4, where the vertical divider starts.
    p.fillRect(QRectF(1.5, 2.5, 10, 1.5), ink.Glyph);
    if (sideBySide)
        p.drawLine(QPointF(6.5, 4), QPointF(6.5, 10.5));
    else
        p.drawLine(QPointF(1.5, 7.5), QPointF(11.5, 7.5));
}

void Glyph_ShowVertical(QPainter &p, const Ink &ink) { SplitPanes(p, ink, true); }
void Glyph_HideVertical(QPainter &p, const Ink &ink) { SplitPanes(p, ink, false); }

// A text field with a keyboard cursor (an I-beam) in it.
void Glyph_InputSymbol(QPainter &p, const Ink &ink)
{
    p.setPen(Line(ink.Border));
    p.drawRect(QRectF(1.5, 3.5, 10, 6));
    p.setPen(Line(ink.Glyph, 1.2));
    p.drawLine(QPointF(5.5, 2), QPointF(5.5, 11));
    p.drawLine(QPointF(4, 2), QPointF(7, 2));
    p.drawLine(QPointF(4, 11), QPointF(7, 11));
}

// A target ring on the line of the last price.
void Glyph_GoLastPrice(QPainter &p, const Ink &ink)
{
    // The line goes first and the ring over it; the ring has no fill, so the line stays visible
    // inside it.
    p.setPen(Line(ink.Accent, 1.2));
    p.drawLine(QPointF(1, 6.5), QPointF(12, 6.5));
    p.setPen(Line(ink.Glyph, 1.1));
    p.drawEllipse(QPointF(6.5, 6.5), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Glyph);
    p.drawEllipse(QPointF(6.5, 6.5), 1.2, 1.2);
    p.setBrush(Qt::NoBrush);
}

// A plug with its cable.
void Glyph_SwitchConnection(QPainter &p, const Ink &ink)
{
    p.setPen(Line(ink.Glyph, 1.2));
    p.drawLine(QPointF(5, 1.5), QPointF(5, 4.5));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Glyph);
    QPainterPath body;
    body.moveTo(3.5, 4.5);
    body.lineTo(9.5, 4.5);
    body.lineTo(9.5, 7);
    body.quadTo(9.5, 9, 6.5, 9);
    body.quadTo(3.5, 9, 3.5, 7);
    body.closeSubpath();
    p.drawPath(body);
    // The cable is an open curve, so the body's brush has to be cleared before it is drawn.
    p.setBrush(Qt::NoBrush);
    p.setPen(Line(ink.Glyph, 1.2));
    QPainterPath cable;
    cable.moveTo(6.5, 9);
    cable.quadTo(6.5, 11.5, 9.5, 11.5);
    p.drawPath(cable);
}

// A panel with more columns to unfold (+) or fold away (-).
void Extra(QPainter &p, const Ink &ink, bool show)
{
    p.setPen(Line(ink.Glyph));
    p.drawRect(QRectF(1.5, 2.5, 10, 8));
    p.drawLine(QPointF(4.5, 2.5), QPointF(4.5, 10.5));
    p.setPen(Line(ink.Glyph, 1.3));
    // The horizontal stroke alone is the minus; the vertical one added for show crosses it at (8,
    // 6.5) and makes the plus.
    p.drawLine(QPointF(6, 6.5), QPointF(10, 6.5));
    if (show)
        p.drawLine(QPointF(8, 4.5), QPointF(8, 8.5));
}

void Glyph_ShowExtra(QPainter &p, const Ink &ink) { Extra(p, ink, true); }
void Glyph_HideExtra(QPainter &p, const Ink &ink) { Extra(p, ink, false); }

void Glyph_Close(QPainter &p, const Ink &ink)
{
    p.setPen(Line(ink.Glyph, 1.5));
    p.drawLine(QPointF(3.5, 3.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 3.5), QPointF(3.5, 9.5));
}

// A question mark: the learning page answers it.
void Glyph_Learning(QPainter &p, const Ink &ink)
{
    // The hook runs over the top and back to the centre line, ending at y = 8.3; the dot starts at
    // 9.4, which keeps the two apart.
    QPainterPath mark;
    mark.moveTo(4.3, 4.8);
    mark.cubicTo(4.3, 1.8, 8.7, 1.8, 8.7, 4.6);
    mark.cubicTo(8.7, 6.4, 6.5, 6.2, 6.5, 8.3);
    p.setPen(Line(ink.Glyph, 1.4));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.Glyph);
    p.drawEllipse(QPointF(6.5, 10.3), 0.9, 0.9);
    p.setBrush(Qt::NoBrush);
}

// A pin lying on its side: the window folds away to its edge.
void Glyph_AutoHide(QPainter &p, const Ink &ink)
{
    p.setPen(Line(ink.Glyph, 1.2));
    p.drawRect(QRectF(5.5, 4.0, 4.0, 5.0));
    p.drawLine(QPointF(5.5, 3.0), QPointF(5.5, 10.0));
    p.drawLine(QPointF(2.5, 6.5), QPointF(5.5, 6.5));
}

// The pin upright: the window is docked back where it was.
void Glyph_AutoHidePinned(QPainter &p, const Ink &ink)
{
    p.setPen(Line(ink.Glyph, 1.2));
    p.drawRect(QRectF(4.0, 2.5, 5.0, 4.0));
    p.drawLine(QPointF(3.0, 6.5), QPointF(10.0, 6.5));
    p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 10.5));
}

struct ListSpec
{
    const char *name;
    int width;
    void (*glyph)(QPainter &, const Ink &);
};

// The name is the key under which a list is found, so it must be unique: a second row with the
// same name would be dropped by the emplace below. The width must suit the glyph function, as
// those drawing past 13 need 15.
const ListSpec kLists[] = {
    {"Lock", 13, Glyph_Lock},
    {"Unlock", 13, Glyph_Unlock},
    {"Show", 13, Glyph_Show},
    {"Hide", 13, Glyph_Hide},
    {"LockScrollBar", 15, Glyph_LockScrollBar},
    {"UnlockScrollBar", 15, Glyph_UnlockScrollBar},
    {"ShowPart", 13, Glyph_ShowPart},
    {"AMSPrice", 13, Glyph_AMSPrice},
    {"Enhance1AMS", 13, Glyph_Enhance1AMS},
    {"Enhance2AMS", 13, Glyph_Enhance2AMS},
    {"HorizontalShow", 15, Glyph_HorizontalShow},
    {"HorizontalHide", 15, Glyph_HorizontalHide},
    {"SaveRunTimeLayout", 13, Glyph_SaveRunTimeLayout},
    {"OrderDepth_Combo", 13, Glyph_OrderDepth_Combo},
    {"Basic_Combo", 13, Glyph_Basic_Combo},
    {"Distribution_Combo", 13, Glyph_Distribution_Combo},
    {"Full_Combo", 13, Glyph_Full_Combo},
    {"ChooseOrderDepth", 13, Glyph_ChooseOrderDepth},
    {"ChooseBasic", 13, Glyph_ChooseBasic},
    {"ChooseDistribution", 13, Glyph_ChooseDistribution},
    {"ChooseFull", 13, Glyph_ChooseFull},
    {"ExpandForm", 13, Glyph_ExpandForm},
    {"RestoreForm", 13, Glyph_RestoreForm},
    {"ShowEnterOrder", 13, Glyph_ShowEnterOrder},
    {"ShowVertical", 13, Glyph_ShowVertical},
    {"HideEnterOrder", 13, Glyph_HideEnterOrder},
    {"HideVertical", 13, Glyph_HideVertical},
    {"InputSymbol", 13, Glyph_InputSymbol},
    {"GoLastPrice", 13, Glyph_GoLastPrice},
    {"SwitchConnection", 13, Glyph_SwitchConnection},
    {"ShowExtra", 13, Glyph_ShowExtra},
    {"HideExtra", 13, Glyph_HideExtra},
    {"Close", 13, Glyph_Close},
    {"Learning", 13, Glyph_Learning},
    {"AutoHide", 13, Glyph_AutoHide},
    {"AutoHidePinned", 13, Glyph_AutoHidePinned},
};

} // namespace

TTolvImageList::TTolvImageList(const QString &name, int width, int height, const GlyphPainter &glyph)
    : m_name(name), m_width(width), m_height(height)
{
    for (int i = 0; i < ImageCount; ++i) {
        // Drawing goes into a recording, not to pixels. The painter ends with each pass of the
        // loop, which completes the recording before it can be replayed.
        QPainter p(&m_images[i]);
        p.setRenderHint(QPainter::Antialiasing);
        // A picture's bounds are what was drawn; a clip keeps a glyph from
        // spilling over its neighbour in a caption.
        p.setClipRect(QRectF(0, 0, width, height));
        const Ink &ink = kInks[i];
        // The face is drawn before the shift below, so a pressed button keeps its place and only
        // its glyph moves.
        Face(p, width, height, ink);
        // A pressed button's glyph sinks by half a pixel.
        if (i == PressedImage)
            p.translate(0.5, 0.5);
        glyph(p, ink);
    }
}

// An index outside the list draws nothing. The caller's painter gets its state back, including the
// antialiasing hint set here.
void TTolvImageList::Draw(QPainter &painter, QPoint topLeft, int index) const
{
    if (index < 0 || index >= ImageCount)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPicture(topLeft, m_images[index]);
    painter.restore();
}

QPixmap TTolvImageList::Pixmap(int index, qreal devicePixelRatio) const
{
    // A ratio of zero or less counts as 1. Sizes are rounded to whole device pixels: a width of 15
    // at ratio 1.5 gives 22.5, hence 23.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(qRound(m_width * ratio), qRound(m_height * ratio));
    // Set before the painter opens, so that drawing stays in logical units and is scaled up to the
    // device pixels.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, and the corners outside the rounded face must stay
    // see-through. With an index out of range, the whole pixmap stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    Draw(p, QPoint(0, 0), index);
    return pixmap;
}

// The returned map owns the lists, so a plain pointer to one is good only while its entry lives;
// moving the map does not move the lists.
std::map<QString, std::unique_ptr<TTolvImageList>> MakeCaptionImageLists()
{
    std::map<QString, std::unique_ptr<TTolvImageList>> lists;
    for (const ListSpec &spec : kLists) {
        const QString name = QString::fromLatin1(spec.name);
        lists.emplace(name, std::make_unique<TTolvImageList>(name, spec.width, 13, spec.glyph));
    }
    return lists;
}
