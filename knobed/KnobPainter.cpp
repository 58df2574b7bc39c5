// Painting of one section value into a rectangle: the in-place editors of
// the control and the cells of grids that borrow a section's look both use it.
#include "knobed/KnobColors.h"
#include "knobed/TISKnobSections.h"
#include "knobed/TTolvPlug.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

namespace {

// Draws a one-pixel frame just inside r.
void FrameRect(QPainter &p, const QRect &r, const QColor &color)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

void DrawFocusRect(QPainter &p, const QRect &r, const QColor &color)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 1, Qt::DotLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

void DrawText(QPainter &p, const QRect &r, const QString &text, const QColor &color, bool rightToLeft,
              bool wordWrap = false)
{
    if (text.isEmpty() || r.width() <= 0)
        return;
    p.save();
    p.setPen(color);
    const Qt::Alignment align = Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    if (wordWrap) {
        p.drawText(r, int(align | Qt::TextWordWrap), text);
    } else {
        const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
        p.drawText(r, int(align | Qt::TextSingleLine), shown);
    }
    p.restore();
}

// The picture with every pixel of its bottom-right pixel's colour made
// transparent, as pictures of this kind are drawn.
QImage WithCornerColourTransparent(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const QRgb key = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

QColor Highlight() { return knobcolors::ToQColor(knobcolors::TColor(0xFF00000D)); }
QColor HighlightText() { return knobcolors::ToQColor(knobcolors::TColor(0xFF00000E)); }

bool IsTrueText(const QString &t) { return t == u"1" || t == u"True"; }

void CustomCheck(QPainter &p, QRect rect, const TISKnobSection &s, const QColor &bg, const QString &value)
{
    p.fillRect(rect, bg);
    rect.adjust(1, 1, -1, -1);
    p.save();
    const int side = std::clamp(std::min(rect.width(), rect.height()), 11, 17);
    QRect box(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
    FrameRect(p, box, s.BorderColor());
    QRect inner = box.adjusted(1, 1, -1, -1);
    p.fillRect(inner, s.Color());
    if (side > 11) {
        const int dx = inner.width() - 11, dy = inner.height() - 11;
        inner.adjust(dx / 2, dy / 2, -(dx - dx / 2), -(dy - dy / 2));
    }
    if (IsTrueText(value)) {
        const int e = std::min(inner.width(), inner.height());
        const int x = inner.left() + (inner.width() - e) / 2;
        const int y = inner.top() + (inner.height() - e) / 2;
        p.setPen(s.TickColor());
        p.setBrush(s.TickColor());
        if (e >= 7) {
            p.drawPolygon(QPolygon({QPoint(x + 2, y + 4), QPoint(x + 2, y + 5), QPoint(x + 4, y + 6), QPoint(x + 4, y + 7)}));
            p.drawPolygon(QPolygon({QPoint(x + 8, y + 2), QPoint(x + 8, y + 3), QPoint(x + 4, y + 6), QPoint(x + 4, y + 7)}));
        } else {
            const int inset = int(std::lround(e * 0.1));
            const int bottom = int(inset * 1.5);
            const QRect sq(x + inset, y + inset, e - 2 * inset, e - inset - bottom);
            p.setPen(QPen(s.TickColor(), 2));
            const QPoint leftMid(sq.left(), sq.top() + sq.height() / 2);
            const QPoint bottomMid(sq.left() + sq.width() / 2, sq.bottom());
            p.drawLine(leftMid, bottomMid);
            p.drawLine(bottomMid, sq.topRight());
        }
    }
    p.restore();
}

// Returns the button rectangle (for the focus frame).
QRect CustomButton(QPainter &p, QRect rect, const TISKnobSection &s, const QColor &bg, const QString &caption)
{
    p.fillRect(rect, bg);
    rect.adjust(1, 1, -1, -1);
    p.save();
    const QFontMetrics fm = p.fontMetrics();
    const int textWidth = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    const QImage *picture = TTolvPlug::GetInstanse().GetImage(s.BtnImageType());
    const int needed = picture ? textWidth + picture->width() + 5 : textWidth;
    const int available = rect.width();
    const int width = available < needed ? available : std::max(needed, std::min(available, 60));
    const QRect button(rect.left() + (available - width) / 2, rect.top(), width, rect.height());
    p.setPen(s.BorderColor());
    p.setBrush(s.BorderColor());
    if (picture) {
        p.drawRoundedRect(button.adjusted(0, 0, -1, -1), 1, 1);
        p.fillRect(button.adjusted(1, 1, -1, -1), s.Color());
        const QRect inner = button.adjusted(1, 1, -1, -1);
        const int content = picture->width() + (textWidth > 0 ? textWidth + 5 : 0);
        const int picW = std::min(picture->width(), inner.width());
        const int picH = std::min(picture->height(), inner.height());
        int x = inner.left() + (inner.width() - content) / 2;
        x = std::max(x, inner.left());
        const QRect picRect(x, inner.top() + (inner.height() - picH) / 2, picW, picH);
        p.drawImage(picRect, WithCornerColourTransparent(*picture));
        if (textWidth > 0) {
            p.setPen(s.FontColor());
            p.setBrush(Qt::NoBrush);
            const QRect textRect(picRect.right() + 1 + 5, inner.top(), std::max(0, inner.right() - picRect.right() - 5), inner.height());
            p.drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                       fm.elidedText(caption, Qt::ElideRight, std::max(textRect.width(), textWidth)));
        }
    } else {
        p.drawRoundedRect(button.adjusted(0, 0, -1, -1), 1, 1);
        p.drawRoundedRect(button.adjusted(2, 2, -1, -1), 1, 1);
        p.fillRect(QRect(QPoint(button.left() + 2, button.top() + 2), QPoint(button.right() - 1, button.bottom() - 1)), s.Color());
        p.setPen(s.FontColor());
        p.setBrush(Qt::NoBrush);
        p.drawText(button, int(Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip),
                   fm.elidedText(caption, Qt::ElideRight, std::max(button.width(), 1)));
    }
    p.restore();
    return button;
}

} // namespace

void TISKnobSections::DrawColor(QPainter &canvas, const QColor &color, QRect &swatch, const QRect &cell)
{
    const QBrush saved = canvas.brush();
    canvas.fillRect(cell, canvas.brush());
    swatch = QRect(cell.left(), cell.top(), cell.height(), cell.height());
    QRect r = swatch.adjusted(1, 1, -1, -1);
    FrameRect(canvas, r, Qt::black);
    r.adjust(1, 1, -1, -1);
    FrameRect(canvas, r, knobcolors::ToQColor(knobcolors::clWindow));
    r.adjust(1, 1, -1, -1);
    if (color.isValid())
        canvas.fillRect(r, color);
    canvas.setBrush(saved);
}

void TISKnobSections::Drawimage(QPainter &canvas, const TKnobImageList *images, bool rightToLeft, QRect &rect,
                                int imageIndex)
{
    if (imageIndex < 0 || !images || imageIndex >= images->Count())
        return;
    const QImage image = WithCornerColourTransparent(images->Images[imageIndex].toImage());
    if (image.isNull())
        return;
    const int side = image.height();
    const int x = rightToLeft ? rect.right() + 1 - 3 - side : rect.left() + 3;
    const QRect target(x, rect.top() + (rect.height() - side) / 2, side, side);
    canvas.drawImage(target, image);
    if (rightToLeft)
        rect.setRight(rect.right() - (image.width() + 6));
    else
        rect.setLeft(rect.left() + image.width() + 6);
}

void TISKnobSections::DrawEditorImage(QPainter &canvas, const QString &text, QRect rect, int index, bool focused,
                                      bool ctl3D, bool rightToLeft, bool useText, bool noBackground,
                                      const TKnobImageList *images) const
{
    const TISKnobSection *s = Getsection(index);
    if (!s)
        return;
    const QString value = useText ? text : s->Value();
    const QRect cell = rect;

    if (!noBackground) {
        if (s->ShowBorder()) {
            FrameRect(canvas, rect, s->BorderColor());
            rect.adjust(1, 1, -1, -1);
        }
        canvas.fillRect(rect, s->Color());
    }
    const QColor bg = focused ? Highlight() : s->Color();
    const QColor fg = focused ? HighlightText() : s->FontColor();
    auto fill = [&](const QRect &r) {
        if (!noBackground)
            canvas.fillRect(r, bg);
    };
    bool drawCellFocus = focused;

    switch (s->DataType()) {
    case tdtROList:
        fill(rect);
        rect.adjust(1, 1, -1, -1);
        if (s->SelNode() || m_editorType == tetDropDownCheckList || useText)
            DrawText(canvas, rect, value, fg, rightToLeft);
        break;
    case tdtColor: {
        QColor color;
        if (!useText && s->SelNode() && s->SelNode()->Data.canConvert<QColor>())
            color = s->SelNode()->Data.value<QColor>();
        knobcolors::TColor named = 0;
        if (!color.isValid() && knobcolors::TryStringToColor(value, named))
            color = knobcolors::ToQColor(named);
        canvas.save();
        canvas.setBrush(bg);
        QRect swatch(rect.left(), rect.top(), rect.height(), rect.height());
        if (noBackground) {
            if (color.isValid()) {
                QRect r = swatch.adjusted(3, 3, -3, -3);
                canvas.fillRect(r, color);
            }
        } else {
            DrawColor(canvas, color, swatch, rect);
        }
        canvas.restore();
        QRect textRect = rect;
        textRect.setLeft(rect.left() + rect.height() + 4);
        DrawText(canvas, textRect, (!useText && s->SelNode()) ? s->FullNodeText(s->SelNode()) : value, fg, rightToLeft);
        break;
    }
    case tdtCheck:
        if (s->CustomDrawOn()) {
            CustomCheck(canvas, rect, *s, bg, value);
        } else {
            fill(rect);
            QStyleOptionButton opt;
            const int side = 13;
            opt.rect = QRect(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
            opt.state = QStyle::State_Enabled;
            if (useText) {
                if (IsTrueText(text))
                    opt.state |= QStyle::State_On;
                else if (text.isEmpty() || text == u"0" || text == u"False")
                    opt.state |= QStyle::State_Off;
                else
                    opt.state |= QStyle::State_NoChange;
            } else {
                opt.state |= s->ItemIndex() == 1 ? QStyle::State_On : QStyle::State_Off;
            }
            if (!ctl3D)
                opt.features |= QStyleOptionButton::Flat;
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &canvas);
        }
        break;
    case tdtButton:
        if (s->CustomDrawOn()) {
            const QRect button = CustomButton(canvas, rect, *s, bg, text);
            if (focused)
                DrawFocusRect(canvas, button.adjusted(3, 3, -3, -3), fg);
            drawCellFocus = false;
        } else {
            fill(rect);
            rect.adjust(1, 1, -1, -1);
            QStyleOptionButton opt;
            opt.rect = rect;
            opt.state = QStyle::State_Enabled | QStyle::State_Raised;
            QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &canvas);
            canvas.save();
            canvas.setPen(fg);
            canvas.drawText(rect, int(Qt::AlignCenter | Qt::TextSingleLine), text);
            canvas.restore();
        }
        break;
    case tdtImage: case tdtImageCaption: case tdtImageMemo: {
        fill(rect);
        const TKnobNode *node = s->SelNode();
        if (!node || useText)
            node = s->Items().FindByPath(value, s->ItemSeparator());
        if (node) {
            Drawimage(canvas, images, rightToLeft, rect, node->ImageIndex);
            DrawText(canvas, rect, s->FullNodeText(node), fg, rightToLeft, s->DataType() == tdtImageMemo);
        }
        break;
    }
    default:
        fill(rect);
        DrawText(canvas, rect.adjusted(1, 0, -1, 0), s->PasswordChar().isNull() ? value : QString(value.size(), s->PasswordChar()), fg, rightToLeft);
        break;
    }

    if (drawCellFocus)
        DrawFocusRect(canvas, s->ShowBorder() && !noBackground ? cell.adjusted(1, 1, -1, -1) : cell, fg);
}
