/*
 * Draws the guide artwork in code and keeps it as a list of equally sized images with transparent
 * pixels. GetInstRes has GuideBitmap paint a bitmap on a magenta ground, clears the pixels of the
 * mask colour and hands the result to CopyImages, which fits it to this list's size. Draw and
 * CreateRegionFromItem then work on the stored images, whose alpha is the only record of what is
 * transparent.
 */
#include "Source/Views/Docking/TImageListDIB.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Has to equal DefaultMaskColor, or GetInstRes would leave the ground of the artwork opaque.
constexpr QRgb kMagenta = 0xFFFF00FF;

enum class Art { EdgeLeft, EdgeTop, EdgeRight, EdgeBottom, Fill, InLeft, InTop, InRight, InBottom, InFill };

struct GuideArt
{
    const char *name;
    Art art;
    // Has to match the size GetDockRect gives the same guide: the window shows this top-left part
    // of the image, and what lies beyond it stays in the mask colour.
    QSize box;  // the part of the bitmap the guide window shows
    int bitmap; // the bitmap's side
};

constexpr GuideArt kGuides[] = {
    {"VSDOCKLEFT", Art::EdgeLeft, {32, 29}, 41},      {"VSDOCKTOP", Art::EdgeTop, {29, 32}, 41},
    {"VSDOCKRIGHT", Art::EdgeRight, {32, 29}, 41},    {"VSDOCKBOTTOM", Art::EdgeBottom, {29, 32}, 41},
    {"VSDOCKFILL", Art::Fill, {31, 31}, 31},          {"VSDOCKINSIDELEFT", Art::InLeft, {30, 29}, 41},
    {"VSDOCKINSIDETOP", Art::InTop, {29, 30}, 41},    {"VSDOCKINSIDERIGHT", Art::InRight, {30, 29}, 41},
    {"VSDOCKINSIDEBOTTOM", Art::InBottom, {29, 30}, 41}, {"VSDOCKINSIDEFILL", Art::InFill, {35, 35}, 41},
};

// An arrow pointing in the direction (dx, dy), centred at c.
void Arrow(QPainter &p, QPointF c, int dx, int dy, const QColor &colour)
{
    // The tip lies 5 ahead of c and the base 3 behind it, 10 wide. For (-1, 0) at (16, 14.5) the
    // corners are (11, 14.5), (19, 9.5) and (19, 19.5). Swapping dx and dy gives the sideways
    // offset only for directions along one axis.
    QPainterPath path;
    const QPointF tip = c + QPointF(dx * 5, dy * 5);
    const QPointF back = c - QPointF(dx * 3, dy * 3);
    const QPointF side(dy * 5, dx * 5);
    path.moveTo(tip);
    path.lineTo(back + side);
    path.lineTo(back - side);
    path.closeSubpath();
    p.fillPath(path, colour);
}

// A small window: a frame with a caption strip on the side named by (dx, dy)
// ((0, 0): a window with tabs along its bottom).
void Window(QPainter &p, const QRectF &r, int dx, int dy, const QColor &accent)
{
    p.setPen(QPen(QColor(0x40, 0x48, 0x58), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // The strip is the half of the frame on the named side; dx is looked at first, so dy counts
    // only when dx is 0.
    QRectF strip = r;
    if (dx < 0)
        strip.setWidth(r.width() / 2);
    else if (dx > 0)
        strip.setLeft(r.center().x());
    else if (dy < 0)
        strip.setHeight(r.height() / 2);
    else if (dy > 0)
        strip.setTop(r.center().y());
    if (dx != 0 || dy != 0) {
        // Moving the left and top sides in by one keeps the frame's line there from being painted
        // over.
        p.fillRect(strip.adjusted(1, 1, 0, 0), accent);
    } else {
        // The tabbed window: a caption bar 3 high, one tab at the bottom left and a line running
        // on from it to the right.
        p.fillRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 1, 3), accent);
        p.fillRect(QRectF(r.left() + 2, r.bottom() - 4, 5, 4), accent);
        p.setPen(QPen(accent, 1));
        p.drawLine(QPointF(r.left() + 8, r.bottom() - 1), QPointF(r.right() - 2, r.bottom() - 1));
    }
}

QImage DrawGuide(const GuideArt &guide, bool active)
{
    QImage image(guide.bitmap, guide.bitmap, QImage::Format_ARGB32);
    // Whatever the drawing leaves untouched keeps the key colour and turns transparent in
    // GetInstRes.
    image.fill(kMagenta);
    QPainter p(&image);
    // Smoothed edges would mix with magenta into colours that the exact comparison in GetInstRes
    // does not clear.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor face = active ? QColor(0xD8, 0xE8, 0xFF) : QColor(0xF4, 0xF4, 0xF4);
    const QColor border = active ? QColor(0x30, 0x60, 0xC0) : QColor(0x80, 0x88, 0x98);
    const QColor accent = active ? QColor(0x20, 0x60, 0xE0) : QColor(0x50, 0x78, 0xB8);
    // The half-pixel offset centres the one-pixel border on whole pixels: a box 32 wide runs from
    // 0.5 to 31.5 and covers pixels 0 to 31.
    const QRectF box(0.5, 0.5, guide.box.width() - 1, guide.box.height() - 1);
    p.setPen(QPen(border, 1));
    p.setBrush(face);
    p.drawRect(box);
    const QPointF c = box.center();
    switch (guide.art) {
    case Art::EdgeLeft: Arrow(p, c, -1, 0, accent); break;
    case Art::EdgeTop: Arrow(p, c, 0, -1, accent); break;
    case Art::EdgeRight: Arrow(p, c, 1, 0, accent); break;
    case Art::EdgeBottom: Arrow(p, c, 0, 1, accent); break;
    case Art::Fill:
    case Art::InFill: Window(p, box.adjusted(6, 6, -6, -6), 0, 0, accent); break;
    case Art::InLeft: Window(p, box.adjusted(5, 5, -5, -5), -1, 0, accent); break;
    case Art::InTop: Window(p, box.adjusted(5, 5, -5, -5), 0, -1, accent); break;
    case Art::InRight: Window(p, box.adjusted(5, 5, -5, -5), 1, 0, accent); break;
    case Art::InBottom: Window(p, box.adjusted(5, 5, -5, -5), 0, 1, accent); break;
    }
    // The painter has to let go of the image before it is returned.
    p.end();
    // The drawing may blend into the key colour at its edges: only the key
    // colour itself stays transparent, so the mask is exact.
    return image;
}

} // namespace

TImageListDIB::TImageListDIB(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

QImage TImageListDIB::GuideBitmap(const QString &name)
{
    const bool active = name.startsWith(QLatin1String("ACTIVE"));
    // Cuts the six letters of the prefix: "ACTIVEVSDOCKLEFT" finds the entry "VSDOCKLEFT" and
    // draws it in the highlighted colours.
    const QString base = active ? name.mid(6) : name;
    for (const GuideArt &guide : kGuides) {
        if (base == QLatin1String(guide.name))
            return DrawGuide(guide, active);
    }
    return {};
}

QImage TImageListDIB::Image(int index) const
{
    // value() gives a null image for an index outside the list, where operator[] would not check.
    return m_images.value(index);
}

bool TImageListDIB::GetInstRes(const QString &name, QRgb maskColor)
{
    // Set before the lookup, so LastName also changes for a name that is not found.
    m_lastName = name;
    const QImage bitmap = GuideBitmap(name);
    if (bitmap.isNull())
        return false;
    // Square images of the bitmap's height, side by side.
    const int side = bitmap.height();
    TImageListDIB loaded(side, side);
    // A 41 × 41 bitmap gives one image: x = 41 would need 82 columns. One image per name is what
    // keeps list index and guide index equal. A remainder narrower than a full square is dropped.
    for (int x = 0; x + side <= bitmap.width(); x += side) {
        QImage image = bitmap.copy(x, 0, side, side).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int i = 0; i < image.width(); ++i) {
                // Alpha is forced to full on both sides, so only red, green and blue decide
                // whether a pixel matches the mask.
                if ((row[i] | 0xFF000000) == (maskColor | 0xFF000000))
                    row[i] = 0;
            }
        }
        loaded.m_images.append(image);
    }
    // Goes through a copy to bring the image to this list's size: the 31 × 31 fill guide ends up
    // at the top left of a 41 × 41 image with 10 transparent pixels to its right and below.
    CopyImages(loaded, -1);
    return true;
}

void TImageListDIB::CopyImages(const TImageListDIB &source, int index)
{
    // The source has to be another list: its count is read again on each pass while images are
    // appended here. An index it does not hold adds nothing.
    for (int i = 0; i < source.Count(); ++i) {
        if (index != -1 && i != index)
            continue;
        QImage image(m_width, m_height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // Source mode copies the pixels with their alpha as they are instead of blending them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, source.m_images[i]);
        p.end();
        m_images.append(image);
    }
}

QRegion TImageListDIB::CreateRegionFromItem(int index) const
{
    QRegion region;
    if (index < 0 || index >= Count())
        return region;
    const QImage &image = m_images[index];
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb relies on the 32-bit format that CopyImages gives each stored
        // image.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            const bool opaque = qAlpha(row[x]) != 0;
            // Finds the end of a run of equally opaque or transparent pixels, so that a run adds
            // one rectangle and not one per pixel. In a row of 41 with 32 opaque pixels, the first
            // run adds (0, y, 32, 1) and the second, from 32 to 41, adds nothing. Any alpha above
            // 0 counts as opaque.
            int end = x + 1;
            while (end < image.width() && (qAlpha(row[end]) != 0) == opaque)
                ++end;
            if (opaque)
                region += QRect(x, y, end - x, 1);
            x = end;
        }
    }
    return region;
}

void TImageListDIB::Draw(QPainter &painter, QPoint at, int index) const
{
    // An index outside the list draws nothing.
    if (index >= 0 && index < Count())
        painter.drawImage(at, m_images[index]);
}
