// Pixel probes of the section painter, painted offscreen into images.
#include "knobed/TISKnobSections.h"
#include "knobed/TTolvPlug.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kGround(200, 200, 200);
const QColor kBorder(0, 0, 255);
const QColor kFace(255, 255, 255);

QImage Paint(const TISKnobSections &s, QSize size, const QString &text, bool useText, bool focused = false,
             const TKnobImageList *images = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kGround);
    QPainter p(&image);
    s.DrawEditorImage(p, text, QRect(QPoint(0, 0), size), 0, focused, true, false, useText, false, images);
    p.end();
    return image;
}

// x of the first and last pixel of `color` in row y, or (-1, -1).
std::pair<int, int> Extent(const QImage &image, int y, const QColor &color)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == color) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

QRect Bounds(const QImage &image, const QColor &color)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// Text is anti-aliased: any clearly dark pixel shows that it was drawn.
bool HasDarkPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 100)
                return true;
    return false;
}

TISKnobSections &CustomSection(TISKnobSections &s, TEditorType type)
{
    s.RebuildEditors(type);
    TISKnobSection *sec = s.Getsection(0);
    sec->SetCustomDrawOn(true);
    sec->SetBorderColor(kBorder);
    sec->SetColor(kFace);
    sec->SetFontColor(Qt::black);
    return s;
}

} // namespace

TEST(Painter, CustomCheckBoxIsSeventeenWithAnElevenPixelInside)
{
    TISKnobSections s;
    CustomSection(s, tetCheckBox);
    const QImage ticked = Paint(s, QSize(40, 20), QStringLiteral("1"), true);
    // The frame: the box is centred in the cell less its 1-pixel margin.
    EXPECT_EQ(Extent(ticked, 9, kBorder), std::make_pair(11, 27));
    EXPECT_EQ(Bounds(ticked, kBorder), QRect(11, 1, 17, 17));
    EXPECT_EQ(ticked.pixelColor(12, 9), kFace);
    EXPECT_EQ(ticked.pixelColor(0, 0), kFace) << "the cell takes the section colour";
    // The tick stays inside the 11-pixel inner square.
    const QRect tick = Bounds(ticked, s.Getsection(0)->TickColor());
    ASSERT_FALSE(tick.isNull());
    EXPECT_TRUE(QRect(14, 4, 11, 11).contains(tick)) << tick.x() << "," << tick.y() << " " << tick.width() << "x" << tick.height();
    EXPECT_EQ(ticked.pixelColor(18, 10), s.Getsection(0)->TickColor());

    for (const char *off : {"0", "False", ""}) {
        const QImage clear = Paint(s, QSize(40, 20), QString::fromLatin1(off), true);
        EXPECT_TRUE(Bounds(clear, s.Getsection(0)->TickColor()).isNull()) << off;
        EXPECT_EQ(Bounds(clear, kBorder), QRect(11, 1, 17, 17));
    }
}

TEST(Painter, SmallCustomCheckKeepsTheMinimumBox)
{
    TISKnobSections s;
    CustomSection(s, tetCheckBox);
    const QImage image = Paint(s, QSize(30, 8), QStringLiteral("True"), true);
    const QRect frame = Bounds(image, kBorder);
    EXPECT_EQ(frame.width(), 11);
    EXPECT_FALSE(Bounds(image, s.Getsection(0)->TickColor()).isNull());
}

TEST(Painter, CustomButtonTakesSixtyPixelsOfAWideCell)
{
    TISKnobSections s;
    CustomSection(s, tetButton);
    const QString caption = QStringLiteral("Go");
    const QImage image = Paint(s, QSize(200, 24), caption, true);
    const auto [left, right] = Extent(image, 12, kBorder);
    EXPECT_EQ(right - left + 1, 60);
    EXPECT_EQ(left, 1 + (198 - 60) / 2);
    EXPECT_EQ(image.pixelColor(left - 1, 12), kFace);
    EXPECT_TRUE(HasDarkPixels(image)) << "the caption is drawn";
}

TEST(Painter, CustomButtonNarrowerThanItsCaptionFillsTheCell)
{
    TISKnobSections s;
    CustomSection(s, tetButton);
    const QImage image = Paint(s, QSize(30, 24), QStringLiteral("A much longer caption"), true);
    const auto [left, right] = Extent(image, 12, kBorder);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 28);
}

TEST(Painter, CustomButtonWithAPictureWidensForIt)
{
    TISKnobSections s;
    CustomSection(s, tetButton);
    s.Getsection(0)->SetBtnImageType(oiCancel);
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter fontProbe(&probe);
    const QString caption = QStringLiteral("Cancel order now");
    const int textWidth = fontProbe.fontMetrics().horizontalAdvance(caption);
    fontProbe.end();
    const int picture = TTolvPlug::GetInstanse().GetImage(oiCancel)->width();
    const QImage image = Paint(s, QSize(300, 24), caption, true);
    // The caption is drawn unclipped and may cover the frame's right edge.
    EXPECT_EQ(Bounds(image, kBorder).width(), std::max(textWidth + picture + 5, 60));
    EXPECT_FALSE(Bounds(image, QColor(200, 30, 30)).isNull()) << "the cancel picture is drawn";
}

TEST(Painter, ColourSwatchInTheNamedColour)
{
    TISKnobSections s;
    s.RebuildEditors(tetColor);
    s.SetText(QStringLiteral("clRed"));
    s.Getsection(0)->SetColor(kFace);
    const QImage image = Paint(s, QSize(100, 20), QString(), false);
    EXPECT_EQ(image.pixelColor(0, 10), kFace);
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(16, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(17, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 2), kFace) << "text area starts after the swatch";
}

TEST(Painter, BorderAndFocusHighlight)
{
    TISKnobSections s;
    s.RebuildEditors(tetYesNo);
    TISKnobSection *sec = s.Getsection(0);
    sec->SetShowBorder(true);
    sec->SetBorderColor(kBorder);
    sec->SetColor(kFace);
    sec->SetItemIndex(1);
    const QImage plain = Paint(s, QSize(60, 20), QString(), false);
    EXPECT_EQ(plain.pixelColor(0, 0), kBorder);
    EXPECT_EQ(plain.pixelColor(59, 19), kBorder);
    EXPECT_EQ(plain.pixelColor(1, 1), kFace);

    const QImage focused = Paint(s, QSize(60, 20), QString(), false, true);
    EXPECT_EQ(focused.pixelColor(0, 0), kBorder);
    EXPECT_EQ(focused.pixelColor(3, 10), QColor(0x33, 0x99, 0xFF)) << "the highlight fills a focused cell";
    EXPECT_FALSE(Bounds(focused, QColor(Qt::white)).isNull()) << "text in the highlight text colour";
}

TEST(Painter, ListTextOnlyWithACurrentChoice)
{
    TISKnobSections s;
    s.RebuildEditors(tetYesNo);
    TISKnobSection *sec = s.Getsection(0);
    sec->SetColor(kFace);
    sec->SetFontColor(Qt::black);
    sec->SetValue(QStringLiteral("Nothing"));
    EXPECT_FALSE(HasDarkPixels(Paint(s, QSize(80, 20), QString(), false)));
    sec->SetItemIndex(0);
    EXPECT_TRUE(HasDarkPixels(Paint(s, QSize(80, 20), QString(), false)));
}

TEST(Painter, StandardCheckShowsItsState)
{
    TISKnobSections s;
    s.RebuildEditors(tetCheckBox);
    const QImage on = Paint(s, QSize(20, 20), QStringLiteral("1"), true);
    const QImage off = Paint(s, QSize(20, 20), QStringLiteral("0"), true);
    const QImage grey = Paint(s, QSize(20, 20), QStringLiteral("?"), true);
    EXPECT_NE(on, off);
    EXPECT_NE(grey, off);
    s.Getsection(0)->SetItemIndex(1);
    EXPECT_EQ(Paint(s, QSize(20, 20), QString(), false), on);
}

TEST(Painter, ImageSectionsDrawTheNodePicture)
{
    TISKnobSections s;
    s.RebuildEditors(tetImageCaption);
    TISKnobSection *sec = s.Getsection(0);
    sec->SetColor(kFace);
    TKnobNodes items;
    items.Add(QStringLiteral("first"))->ImageIndex = 0;
    sec->SetItems(items);
    sec->SetValue(QStringLiteral("first"));

    TKnobImageList images;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.setPixelColor(15, 15, Qt::magenta);
    picture.setPixelColor(0, 0, Qt::magenta);
    images.Images << QPixmap::fromImage(picture);

    const QImage image = Paint(s, QSize(100, 20), QString(), false, false, &images);
    EXPECT_EQ(Bounds(image, QColor(Qt::green)), QRect(3, 2, 16, 16));
    EXPECT_EQ(image.pixelColor(3, 2), kFace) << "the corner colour is transparent";
}

TEST(Painter, DrawimageNarrowsTheRectangle)
{
    TKnobImageList images;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    images.Images << QPixmap::fromImage(picture);
    QImage canvas(50, 20, QImage::Format_RGB32);
    QPainter p(&canvas);
    QRect rect(0, 0, 50, 20);
    TISKnobSections::Drawimage(p, &images, false, rect, -1);
    EXPECT_EQ(rect, QRect(0, 0, 50, 20));
    TISKnobSections::Drawimage(p, &images, false, rect, 0);
    EXPECT_EQ(rect.left(), 16);
    QRect rtl(0, 0, 50, 20);
    TISKnobSections::Drawimage(p, &images, true, rtl, 0);
    EXPECT_EQ(rtl.right(), 49 - 16);
}

TEST(TolvPlug, FourPictures)
{
    TTolvPlug &plug = TTolvPlug::GetInstanse();
    EXPECT_EQ(&plug, &TTolvPlug::GetInstanse());
    EXPECT_EQ(plug.GetImage(oiNull), nullptr);
    for (TTolvPlugImageType t : {oiCancel, oiActive, oiInactive, oiChange})
        ASSERT_NE(plug.GetImage(t), nullptr);
    EXPECT_NE(*plug.GetImage(oiActive), *plug.GetImage(oiInactive));
}
