#pragma once
// Drawing helpers shared by the package's controls: colour conversion against
// the control's palette, the rounding the layout rules are stated in, one
// pixel frames and the caption-and-glyph layout of push buttons.
#include "platform/Colors.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QPainter;
class QWidget;

namespace jyx {

using platform::TColor;

// Silver: the colour of disabled captions, arrows and boxes.
constexpr TColor kDisabledColor = 0xC0C0C0;

// Rounds halves to even, as the layout rules were written against.
int RoundHalfEven(double value);

// The colour to paint with on this widget (system colours from its palette).
QColor PaintColor(TColor color, const QWidget *widget);

// Puts a colour into a palette role of the widget for its enabled states, so
// that content the platform paints (text of edits, lists) follows it. System
// colours resolve against the application's palette for that kind of widget,
// never against the role being replaced.
void SetRoleColor(QWidget *widget, QPalette::ColorRole role, TColor color);

// A one pixel frame on the inside of rect.
void FrameRect(QPainter &painter, const QRect &rect, const QColor &color);

// A filled polygon whose outline includes every vertex pixel, as the
// drawing rules expect (the aliased rasteriser leaves out some right and
// bottom vertices).
void FillPolygon(QPainter &painter, const QPolygon &polygon, const QColor &color);

// Lines of a caption: line breaks are CR LF pairs.
QStringList CaptionLines(const QString &caption);
// Width of the widest line and height of all lines.
QSize CaptionExtent(const QFontMetrics &metrics, const QString &caption);
// The font for a caption of that many lines in a control that high: the font
// itself when its lines fit, else the largest smaller pixel size whose lines
// do (none below 6 pixels), so that a low control shows its caption whole.
QFont FittingFont(const QFont &font, int lines, int height);

// Caption and optional glyph of a push button laid out in client: with a
// glyph the block (glyph, 5 pixels, caption) is centred horizontally, without
// one the caption lines are centred; text is never clipped.
void PaintButtonContent(QPainter &painter, const QRect &client, const QString &caption, const QPixmap &glyph,
                        const QColor &textColor);

} // namespace jyx
