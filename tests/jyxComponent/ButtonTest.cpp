#include "JyxTestSupport.h"

#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TjyxButton.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

using namespace jyxtest;
using platform::RGB;

namespace {

constexpr TColor kFace = RGB(30, 60, 200);
constexpr TColor kBorder = RGB(250, 0, 0);
constexpr TColor kFont = RGB(0, 250, 0);
constexpr TColor kHover = RGB(250, 250, 0);
constexpr TColor kSilver = 0xC0C0C0;

class JyxButton : public PaletteTest
{
protected:
    void Paint(TjyxButton &b, int w, int h)
    {
        b.resize(w, h);
        b.SetColor(kFace);
        b.SetBorderColor(kBorder);
        b.SetFontColor(kFont);
        b.SetMouseHoverColor(kHover);
    }
};

void MoveMouse(QWidget &w, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

void Leave(QWidget &w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}

TEST_F(JyxButton, SetColorWithTheCurrentFaceChangesNothing)
{
    TjyxButton b;
    b.SetColor(kFace);
    b.SetMouseHoverColor(kHover);
    b.SetColor(kFace);
    EXPECT_EQ(b.Color(), kFace);
    EXPECT_EQ(b.MouseHoverColor(), kHover);
}

TEST_F(JyxButton, HoverColourFollowsTheFaceOnlyWhileTheyAreEqual)
{
    TjyxButton b;
    b.SetColor(kFace);
    b.SetMouseHoverColor(kFace);
    b.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(b.MouseHoverColor(), RGB(1, 2, 3));
    b.SetColor(RGB(4, 5, 6));
    EXPECT_EQ(b.MouseHoverColor(), RGB(4, 5, 6));

    b.SetMouseHoverColor(kHover);
    b.SetColor(RGB(7, 8, 9));
    EXPECT_EQ(b.MouseHoverColor(), kHover);
    EXPECT_EQ(b.Color(), RGB(7, 8, 9));
}

TEST_F(JyxButton, BroadcastFaceGoesThroughTheHoverRule)
{
    TjyxButton b;
    palette->HoverColor = platform::clBtnFace; // hover equal to the old face
    palette->ButtonBackColor = RGB(100, 0, 0);
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(b.Color(), RGB(100, 0, 0));
    EXPECT_EQ(b.MouseHoverColor(), RGB(100, 0, 0));
}

TEST_F(JyxButton, BorderIsTwoPixelsAtLeftAndTopAndOneAtRightAndBottom)
{
    TjyxButton b;
    Paint(b, 40, 24);
    const QImage img = Render(b);
    struct Case { int x, y; TColor expected; } cases[] = {
        {0, 12, kBorder}, {1, 12, kBorder}, {2, 12, kFace},
        {20, 0, kBorder}, {20, 1, kBorder}, {20, 2, kFace},
        {39, 12, kBorder}, {38, 12, kFace},
        {20, 23, kBorder}, {20, 22, kFace},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Pixel(img, c.x, c.y), c.expected) << c.x << "," << c.y;

    b.SetCtl3D(false);
    const QImage flat = Render(b);
    EXPECT_EQ(Pixel(flat, 0, 12), kFace);
    EXPECT_EQ(Pixel(flat, 39, 23), kFace);
}

TEST_F(JyxButton, ArrowCaptionsDrawTrianglesInTheCentredSquare)
{
    // 30 x 20: d = 20, f = 4, the 12 x 12 square spans x 9..21, y 4..16.
    TjyxButton b;
    Paint(b, 30, 20);
    b.setText("Caption");
    b.SetArrowCaption(1);
    QImage up = Render(b);
    struct Case { int x, y; TColor expected; } upCases[] = {
        {15, 4, kFont}, {15, 3, kFace}, {9, 16, kFont}, {21, 16, kFont}, {15, 17, kFace},
        {10, 5, kFace}, {20, 5, kFace}, {15, 12, kFont},
    };
    for (const Case &c : upCases)
        EXPECT_EQ(Pixel(up, c.x, c.y), c.expected) << "up " << c.x << "," << c.y;

    b.SetArrowCaption(2);
    QImage down = Render(b);
    struct Case downCases[] = {
        {15, 16, kFont}, {15, 17, kFace}, {9, 4, kFont}, {21, 4, kFont}, {15, 3, kFace},
        {10, 15, kFace}, {20, 15, kFace}, {15, 8, kFont},
    };
    for (const Case &c : downCases)
        EXPECT_EQ(Pixel(down, c.x, c.y), c.expected) << "down " << c.x << "," << c.y;
    // No caption: only face, border and arrow colours appear.
    const QRect inner(2, 2, 27, 17);
    EXPECT_EQ(CountPixels(down, inner, kFace) + CountPixels(down, inner, kFont), inner.width() * inner.height());
}

TEST_F(JyxButton, DisabledButtonDrawsArrowAndCaptionInSilverAndNoHoverFrame)
{
    TjyxButton b;
    Paint(b, 30, 20);
    b.SetArrowCaption(1);
    b.setEnabled(false);
    MoveMouse(b, QPoint(10, 10));
    EXPECT_FALSE(b.IsHoverFrameShown());
    QImage img = Render(b);
    EXPECT_EQ(Pixel(img, 15, 12), kSilver);
    EXPECT_EQ(Pixel(img, 0, 10), kBorder);

    b.SetArrowCaption(0);
    b.setText("MMMM");
    img = Render(b);
    EXPECT_GT(CountPixels(img, QRect(2, 2, 27, 17), kSilver), 0);
    EXPECT_EQ(CountPixels(img, QRect(2, 2, 27, 17), kFont), 0);
}

TEST_F(JyxButton, HoverFrameShowsWhileTheMouseIsInsideAndGoesOnLeave)
{
    TjyxButton b;
    Paint(b, 40, 24);
    MoveMouse(b, QPoint(20, 12));
    ASSERT_TRUE(b.IsHoverFrameShown());
    QImage img = Render(b);
    for (QPoint p : {QPoint(0, 12), QPoint(1, 12), QPoint(39, 12), QPoint(38, 12), QPoint(20, 0), QPoint(20, 22)})
        EXPECT_EQ(Pixel(img, p.x(), p.y()), kHover) << p.x() << "," << p.y();
    EXPECT_EQ(Pixel(img, 2, 12), kFace);

    Leave(b);
    img = Render(b);
    EXPECT_EQ(Pixel(img, 0, 12), kBorder);
    EXPECT_EQ(Pixel(img, 38, 12), kFace);

    b.SetMouseHoverColorOn(false);
    MoveMouse(b, QPoint(20, 12));
    EXPECT_FALSE(b.IsHoverFrameShown());
}

TEST_F(JyxButton, TwoLineCaptionIsCentredAsTwoLines)
{
    TjyxButton b;
    Paint(b, 60, 60);
    b.setText("A\r\nB");
    const QImage img = Render(b);
    int top = -1, bottom = -1, left = 1000, right = -1;
    for (int y = 2; y < 59; ++y)
        for (int x = 2; x < 59; ++x)
            if (Pixel(img, x, y) != kFace) {
                if (top < 0)
                    top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(top, 0);
    const int lineHeight = b.fontMetrics().height();
    EXPECT_GT(bottom - top, lineHeight / 2) << "two lines";
    // Centred: the text block's middle is within a couple of pixels of the
    // button's middle, both ways.
    EXPECT_NEAR((top + bottom) / 2.0, 30, lineHeight / 2.0);
    EXPECT_NEAR((left + right) / 2.0, 30, 3);
    // A gap row between the lines.
    bool gap = false;
    for (int y = top; y <= bottom && !gap; ++y)
        gap = CountPixels(img, QRect(2, y, 57, 1), kFace) == 57;
    EXPECT_TRUE(gap);
}

TEST_F(JyxButton, FocusRectangleNeedsFocusAndTheSwitch)
{
    QWidget window;
    TjyxButton b(&window);
    Paint(b, 40, 24);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    b.setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return b.hasFocus(); }, 2000));
    EXPECT_TRUE(b.IsFocusedStyle());
    QImage img = Render(b);
    const int dotted = CountPixels(img, QRect(3, 3, 34, 1), kFace);
    EXPECT_LT(dotted, 34) << "focus rectangle on the inset row";
    b.SetDrawFocusRectOn(false);
    img = Render(b);
    EXPECT_EQ(CountPixels(img, QRect(3, 3, 34, 1), kFace), 34);
}

class ColorButton : public PaletteTest
{
protected:
    void Paint(TColorButton &b, int w, int h)
    {
        b.resize(w, h);
        b.SetBGColor(kFace);
        b.SetFontColor(kFont);
        b.SetMouseHoverColor(kHover);
    }
};

TEST_F(ColorButton, FaceIsTheBackgroundColourInsideAThinEdge)
{
    TColorButton b;
    Paint(b, 40, 24);
    const QImage up = Render(b);
    const TColor light = platform::FromQColor(platform::ToQColor(platform::clBtnHighlight, b.palette()));
    const TColor shadow = platform::FromQColor(platform::ToQColor(platform::clBtnShadow, b.palette()));
    EXPECT_EQ(Pixel(up, 0, 12), light);
    EXPECT_EQ(Pixel(up, 39, 12), shadow);
    EXPECT_EQ(Pixel(up, 5, 5), kFace);

    b.setCheckable(true);
    b.setChecked(true); // down: sunken edge inside a one pixel margin
    const QImage down = Render(b);
    EXPECT_EQ(Pixel(down, 0, 12), kFace);
    EXPECT_EQ(Pixel(down, 1, 12), shadow);
    EXPECT_EQ(Pixel(down, 38, 12), light);

    b.SetTransparent(false);
    const QImage opaque = Render(b);
    EXPECT_EQ(Pixel(opaque, 5, 5), platform::FromQColor(platform::ToQColor(platform::clBtnFace, b.palette())));
}

TEST_F(ColorButton, HoverFrameIsTwoPixelsWideAndNeverOnADownButton)
{
    TColorButton b;
    Paint(b, 40, 24);
    MoveMouse(b, QPoint(20, 12));
    ASSERT_TRUE(b.IsHoverFrameShown());
    const QImage img = Render(b);
    for (QPoint p : {QPoint(0, 12), QPoint(1, 12), QPoint(38, 12), QPoint(39, 12), QPoint(20, 0), QPoint(20, 23)})
        EXPECT_EQ(Pixel(img, p.x(), p.y()), kHover) << p.x() << "," << p.y();
    EXPECT_EQ(Pixel(img, 2, 12), kFace);

    b.setCheckable(true);
    b.setChecked(true);
    EXPECT_FALSE(b.IsHoverFrameShown());
    b.setChecked(false);
    b.setEnabled(false);
    EXPECT_FALSE(b.IsHoverFrameShown());
}

TEST_F(ColorButton, ArrowCaptionsSpanTheWholeButton)
{
    TColorButton b;
    Paint(b, 30, 20);
    b.SetArrowCaption(1); // apex (15, 0), base at y = 18
    QImage img = Render(b);
    EXPECT_EQ(Pixel(img, 15, 1), kFont);
    EXPECT_EQ(Pixel(img, 15, 17), kFont);
    EXPECT_EQ(Pixel(img, 3, 5), kFace);
    b.SetArrowCaption(2); // apex (15, 20), base at y = 2
    img = Render(b);
    EXPECT_EQ(Pixel(img, 15, 18), kFont);
    EXPECT_EQ(Pixel(img, 15, 3), kFont);
    EXPECT_EQ(Pixel(img, 3, 15), kFace);
    b.setEnabled(false);
    img = Render(b);
    EXPECT_EQ(Pixel(img, 15, 10), kSilver);
}

} // namespace
