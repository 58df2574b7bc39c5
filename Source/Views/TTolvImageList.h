#pragma once
// The artwork of the caption buttons: named image lists, each holding one
// glyph in its three button states (0 normal, 1 pressed, 2 hot). The glyphs
// are drawn once, when the lists are made, as recorded painter commands
// rather than bitmaps, so a caption on a high-density screen replays them at
// its own device pixel ratio and they stay sharp.
//
// Every image has a face of its own (a light rounded square), so a glyph
// reads on a light caption as well as on a dark one.
#include <QPicture>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QPainter;

class TTolvImageList
{
public:
    static constexpr int NormalImage = 0;
    static constexpr int PressedImage = 1;
    static constexpr int HotImage = 2;
    static constexpr int ImageCount = 3;

    // Colours one image of a list is drawn in.
    struct Ink
    {
        QColor Face, Border, Glyph, Accent;
    };
    // Draws the glyph into a box of the list's width × height at (0, 0).
    using GlyphPainter = std::function<void(QPainter &, const Ink &)>;

    TTolvImageList(const QString &name, int width, int height, const GlyphPainter &glyph);

    const QString &Name() const { return m_name; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return ImageCount; }

    // Draws image `index` with its top-left corner at `topLeft`; an index
    // outside the list draws nothing.
    void Draw(QPainter &painter, QPoint topLeft, int index) const;
    // Image `index` rendered for a screen of the given pixel ratio.
    QPixmap Pixmap(int index, qreal devicePixelRatio = 1.0) const;

private:
    QString m_name;
    int m_width = 0;
    int m_height = 0;
    std::array<QPicture, ImageCount> m_images;
};

// Every image list of the caption buttons, by name: the factory's 32
// ("Lock" ... "HideExtra"), the caption chrome's "Close" and "Learning", and
// the docking desktop's "AutoHide" and "AutoHidePinned".
std::map<QString, std::unique_ptr<TTolvImageList>> MakeCaptionImageLists();
