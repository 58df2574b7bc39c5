#pragma once
// The image list of the dock guides: images of one size, loaded by
// resource name from the program's guide artwork, with a mask colour that
// marks transparent pixels. It can turn an image's opaque pixels into a
// window region, for screens where windows have no per-pixel transparency.
//
// The artwork: "VSDOCKLEFT", "VSDOCKTOP", "VSDOCKRIGHT", "VSDOCKBOTTOM",
// "VSDOCKFILL", "VSDOCKINSIDELEFT", "VSDOCKINSIDETOP", "VSDOCKINSIDERIGHT",
// "VSDOCKINSIDEBOTTOM", "VSDOCKINSIDEFILL", and each again with "ACTIVE" in
// front (the highlighted look). All are 41 × 41 except the two fill guides
// (31 × 31); magenta marks their transparent pixels.
#include <QImage>
#include <QList>
#include <QRegion>
#include <QRgb>
#include <QString>

class QPainter;

class TImageListDIB
{
public:
    static constexpr QRgb DefaultMaskColor = 0xFFFF00FF; // magenta

    // Images of width × height.
    TImageListDIB(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_images.size()); }
    // The image with transparent pixels cleared; a null image outside the
    // list.
    QImage Image(int index) const;
    // Name of the resource loaded last.
    const QString &LastName() const { return m_lastName; }
    void Clear() { m_images.clear(); }

    // Loads the artwork of that name and appends its images (square images
    // of the bitmap's height); pixels of the mask colour become transparent.
    // False, with nothing added, for a name the artwork lacks.
    bool GetInstRes(const QString &name, QRgb maskColor = DefaultMaskColor);
    // Appends image index of source (all of them for -1), each drawn at the
    // top-left of an image of this list's size; the rest is transparent.
    void CopyImages(const TImageListDIB &source, int index = -1);
    // The union of the image's opaque pixels; empty outside the list.
    QRegion CreateRegionFromItem(int index) const;
    void Draw(QPainter &painter, QPoint at, int index) const;

    // The artwork bitmap of that name as the resources hold it (magenta
    // where transparent); a null image for an unknown name.
    static QImage GuideBitmap(const QString &name);

private:
    int m_width;
    int m_height;
    QList<QImage> m_images;
    QString m_lastName;
};
