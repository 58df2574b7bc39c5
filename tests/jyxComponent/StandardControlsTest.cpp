#include "JyxTestSupport.h"

#include "jyxComponent/jyxComponent.h"

#include "jyxComponent/jyxPaint.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>

using namespace jyxtest;
using platform::RGB;

namespace {

constexpr TColor kBack = RGB(240, 240, 200);
constexpr TColor kStandardControlsBorder = RGB(250, 0, 0);
constexpr TColor kBox = RGB(255, 255, 255);
constexpr TColor kTick = RGB(0, 160, 0);
constexpr TColor kStandardControlsFont = RGB(0, 0, 250);
constexpr TColor kStandardControlsSilver = 0xC0C0C0;

class Controls : public PaletteTest
{};

TEST_F(Controls, EditPaintsAOnePixelFrameAndTakesBackgroundAndTextFromThePalette)
{
    TColorEdit edit;
    edit.resize(80, 22);
    palette->BorderColor = kStandardControlsBorder;
    palette->InputBackColor = RGB(10, 20, 30);
    palette->DataColor = RGB(200, 200, 200);
    palette->DispatchColorUpdated(nullptr);
    edit.setText("WWW");
    const QImage img = Render(edit);
    EXPECT_EQ(Pixel(img, 0, 11), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 79, 11), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 40, 0), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 40, 21), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 1, 11), RGB(10, 20, 30));
    EXPECT_EQ(Pixel(img, 75, 11), RGB(10, 20, 30));
    EXPECT_GT(CountPixels(img, QRect(1, 1, 40, 20), RGB(200, 200, 200)), 0) << "text in the data colour";
}

TEST_F(Controls, MemoFrameFollowsDrawBorder)
{
    TColorMemo memo;
    memo.resize(80, 50);
    memo.SetBorderColor(kStandardControlsBorder);
    EXPECT_TRUE(memo.DrawBorderOn());
    EXPECT_EQ(Pixel(memo, 0, 25), kStandardControlsBorder);
    EXPECT_EQ(Pixel(memo, 79, 25), kStandardControlsBorder);
    memo.SetDrawBorderOn(false);
    EXPECT_NE(Pixel(memo, 0, 25), kStandardControlsBorder);
    memo.SetCtl3D(true);
    memo.SetDrawBorderOn(true);
    EXPECT_FALSE(memo.Ctl3D());
    EXPECT_EQ(Pixel(memo, 0, 25), kStandardControlsBorder);
}

// The memo's scroll bars take the package's button, input and arrow colours.
TEST_F(Controls, MemoScrollBarsFollowThePalette)
{
    palette->ButtonBackColor = RGB(60, 60, 60);
    palette->InputBackColor = RGB(10, 20, 30);
    palette->ArrowColor = RGB(200, 200, 0);
    palette->DispatchColorUpdated(nullptr);
    TColorMemo memo;
    const QPalette bar = memo.verticalScrollBar()->palette();
    EXPECT_EQ(bar.color(QPalette::Button), platform::ToQColor(RGB(60, 60, 60)));
    EXPECT_EQ(bar.color(QPalette::Window), platform::ToQColor(RGB(10, 20, 30)));
    EXPECT_EQ(bar.color(QPalette::ButtonText), platform::ToQColor(RGB(200, 200, 0)));
}

class Combo : public PaletteTest
{
protected:
    void Paint(TColorCombobox &c)
    {
        c.resize(120, 24);
        c.SetColor(kBack);
        c.SetBorderColor(kStandardControlsBorder);
        c.SetButtonColor(RGB(100, 100, 100));
        c.SetArrowColor(RGB(0, 0, 0));
        c.SetFontColor(kStandardControlsFont);
    }
};

TEST_F(Combo, WithoutSelectionOrTextOnlyFrameButtonAndArrowArePainted)
{
    TColorCombobox c;
    Paint(c);
    ASSERT_EQ(c.currentIndex(), -1);
    const QImage img = Render(c);
    const QRect button = c.ButtonRect();
    EXPECT_EQ(button.right(), 119 - 1);
    EXPECT_EQ(button.top(), 1);
    EXPECT_EQ(button.bottom(), 22);
    EXPECT_EQ(Pixel(img, 0, 12), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 119, 12), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, button.left() + 1, button.top() + 1), RGB(100, 100, 100));
    // Arrow: (L + W/4, T + H/4), (R - W/4, T + H/4), (L + W/2, B - H/4).
    const int l = button.left(), t = button.top(), w = button.width(), h = button.height();
    EXPECT_EQ(Pixel(img, l + w / 2, t + h / 4 + 1), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(img, l + w / 2, t + h - h / 4 - 1), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(img, l + 1, t + h / 2 + 3), RGB(100, 100, 100));
    const QRect textArea(1, 1, button.left() - 2, 22);
    EXPECT_EQ(CountPixels(img, textArea, kBack), textArea.width() * textArea.height());
}

TEST_F(Combo, SelectedItemIsDrawnInTheFontColourAndGreyWhenDisabled)
{
    TColorCombobox c;
    Paint(c);
    c.addItems({"WWWW", "Second"});
    c.setCurrentIndex(0);
    const QRect textArea(3, 1, c.ButtonRect().left() - 4, 22);
    EXPECT_GT(CountPixels(Render(c), textArea, kStandardControlsFont), 0);
    c.setEnabled(false);
    const QImage img = Render(c);
    EXPECT_EQ(CountPixels(img, textArea, kStandardControlsFont), 0);
    EXPECT_GT(CountPixels(img, textArea, RGB(172, 168, 153)), 0);
}

class CheckBox : public PaletteTest
{
protected:
    void Paint(TColorCheckBox &c, int h)
    {
        c.resize(100, h);
        c.SetColor(kBack);
        c.SetBorderColor(kStandardControlsBorder);
        c.SetBoxBackColor(kBox);
        c.SetTickColor(kTick);
        c.SetFontColor(kStandardControlsFont);
        c.setChecked(true);
    }
};

TEST_F(CheckBox, BoxAndMarkFollowTheHeight)
{
    struct Case { int height, box, mark; bool polygon; } cases[] = {
        {13, 13, 11, true},
        {11, 11, 11, true},
        {10, 10, 10, false},
        {30, 17, 11, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        TColorCheckBox box;
        Paint(box, c.height);
        EXPECT_EQ(box.BoxRect().width(), c.box);
        EXPECT_EQ(box.BoxRect().top(), (c.height - c.box) / 2);
        EXPECT_EQ(box.MarkRect().width(), c.mark);
        const QImage img = Render(box);
        const QRect b = box.BoxRect();
        // Probed low down: a two pixel stroke may cover the frame higher up.
        EXPECT_EQ(Pixel(img, b.left(), b.bottom() - 1), kStandardControlsBorder);
        EXPECT_EQ(Pixel(img, b.right(), b.bottom() - 1), kStandardControlsBorder);
        EXPECT_EQ(Pixel(img, b.right() + 1, b.bottom() - 1), kBack);
        EXPECT_EQ(Pixel(img, b.left() + 1, b.top() + 1), kBox);
        const QPoint m = box.MarkRect().topLeft();
        if (c.polygon) {
            // Corners of the two polygons.
            EXPECT_EQ(Pixel(img, m.x() + 2, m.y() + 4), kTick);
            EXPECT_EQ(Pixel(img, m.x() + 8, m.y() + 2), kTick);
            EXPECT_EQ(Pixel(img, m.x() + 4, m.y() + 7), kTick);
            EXPECT_EQ(Pixel(img, m.x() + 5, m.y() + 9), kBox);
        } else {
            // Strokes from the middle of the left edge to the middle of the
            // bottom edge (inset square 1..9 x 1..9) and up to the top right.
            EXPECT_EQ(Pixel(img, m.x() + 2, m.y() + 4), kBox);
            EXPECT_GT(CountPixels(img, QRect(m.x() + 4, m.y() + 8, 3, 2), kTick), 0);
            EXPECT_GT(CountPixels(img, QRect(m.x() + 8, m.y() + 1, 2, 2), kTick), 0);
        }
        EXPECT_EQ(box.CaptionRect().left(), 20);
    }
}

TEST_F(CheckBox, UncheckedBoxHasNoMarkAndDisabledBoxIsSilverWithTheTickKept)
{
    TColorCheckBox box;
    Paint(box, 17);
    box.setChecked(false);
    QImage img = Render(box);
    EXPECT_EQ(CountPixels(img, box.BoxRect(), kTick), 0);
    box.setChecked(true);
    box.setEnabled(false);
    img = Render(box);
    const QRect b = box.BoxRect();
    EXPECT_EQ(Pixel(img, b.left() + 1, b.top() + 1), kStandardControlsSilver);
    const QPoint m = box.MarkRect().topLeft();
    EXPECT_EQ(Pixel(img, m.x() + 2, m.y() + 4), kTick);
}

TEST_F(CheckBox, BackgroundIsTheFormsColourAndTheFrameOptional)
{
    TColorCheckBox box;
    Paint(box, 20);
    palette->BorderColor = RGB(1, 2, 3);
    palette->BackColor = RGB(9, 9, 9);
    palette->InputBackColor = RGB(9, 9, 9);
    palette->DispatchColorUpdated(nullptr);
    QImage img = Render(box);
    EXPECT_EQ(Pixel(img, 99, 10), kBack) << "no frame by default";
    EXPECT_EQ(Pixel(img, 50, 0), kBack);
    box.SetDrawBorderOn(true);
    img = Render(box);
    EXPECT_EQ(Pixel(img, 99, 10), RGB(1, 2, 3));
    EXPECT_EQ(Pixel(img, 50, 0), RGB(1, 2, 3));
}

TEST_F(CheckBox, CaptionIsDrawnRightOfTheBoxInTheFontColour)
{
    TColorCheckBox box;
    Paint(box, 20);
    box.setText("Check");
    const QImage img = Render(box);
    EXPECT_GT(CountPixels(img, box.CaptionRect(), kStandardControlsFont), 0);
    EXPECT_EQ(CountPixels(img, QRect(17, 0, 3, 20), kStandardControlsFont), 0);
}

// A box lower than its caption's line draws the caption in a smaller font,
// whole: as many of its pixels as the same font draws in a tall box.
TEST_F(CheckBox, ALowBoxShowsItsCaptionWhole)
{
    for (const int height : {10, 11}) {
        SCOPED_TRACE(height);
        TColorCheckBox low;
        Paint(low, height);
        low.setText("Check box px");
        ASSERT_GT(low.fontMetrics().height(), height) << "the caption's own line is taller";
        TColorCheckBox tall;
        Paint(tall, 3 * height);
        tall.setText("Check box px");
        tall.setFont(jyx::FittingFont(low.font(), 1, height));
        // Drawn pixels: anything but the background (small text is smoothed).
        const auto drawn = [](TColorCheckBox &box) {
            const QImage img = Render(box);
            const QRect area = box.CaptionRect();
            return area.width() * area.height() - CountPixels(img, area, kBack);
        };
        const int shown = drawn(low);
        EXPECT_GT(shown, 0);
        EXPECT_EQ(shown, drawn(tall));
    }
}

TEST(JyxPaint, FittingFontKeepsWhatFitsAndShrinksWhatDoesNot)
{
    QFont font;
    font.setPixelSize(13);
    EXPECT_EQ(jyx::FittingFont(font, 1, 40), font);
    const QFont one = jyx::FittingFont(font, 1, 10);
    EXPECT_LE(QFontMetrics(one).height(), 10);
    EXPECT_LT(QFontInfo(one).pixelSize(), 13);
    const QFont two = jyx::FittingFont(font, 2, 20);
    EXPECT_LE(QFontMetrics(two).height() * 2, 20);
    EXPECT_EQ(QFontInfo(jyx::FittingFont(font, 1, 2)).pixelSize(), 6) << "never below six pixels";
}

class RadioButton : public PaletteTest
{
protected:
    void Paint(TColorRadioButton &r, int w, int h)
    {
        r.resize(w, h);
        r.SetColor(kBack);
        r.SetBorderColor(kStandardControlsBorder);
        r.SetBoxBackColor(kBox);
        r.SetTickColor(kTick);
        r.SetFontColor(kStandardControlsFont);
    }
};

TEST_F(RadioButton, CircleAndDotInTheSquareOfAtMostSeventeen)
{
    struct Case { int w, h, side; } cases[] = {{100, 30, 17}, {100, 13, 13}, {12, 30, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.h);
        TColorRadioButton r;
        Paint(r, c.w, c.h);
        const QRect sq = r.CircleSquare();
        EXPECT_EQ(sq.width(), c.side);
        EXPECT_EQ(sq.top(), (c.h - c.side) / 2);
        QImage img = Render(r);
        const QPoint centre(sq.left() + c.side / 2, sq.top() + c.side / 2);
        EXPECT_EQ(Pixel(img, centre.x(), centre.y()), kBox);
        EXPECT_EQ(Pixel(img, sq.left() + 1, centre.y()), kStandardControlsBorder) << "outline at the inset square";
        EXPECT_EQ(Pixel(img, sq.left(), sq.top()), kBack) << "corner outside the circle";
        r.setChecked(true);
        img = Render(r);
        EXPECT_EQ(Pixel(img, centre.x(), centre.y()), kTick);
        EXPECT_EQ(Pixel(img, sq.left() + 3, centre.y()), kBox) << "dot inset four more";
        r.setEnabled(false);
        img = Render(r);
        EXPECT_EQ(Pixel(img, sq.left() + 3, centre.y()), kStandardControlsSilver);
        EXPECT_EQ(Pixel(img, centre.x(), centre.y()), kTick);
        EXPECT_EQ(r.CaptionRect().left(), sq.right() + 3);
    }
}

TEST_F(Controls, GroupBoxFrameAndCaptionKeepTheFormsBackground)
{
    TColorGroupBox g;
    g.resize(120, 80);
    g.SetColor(kBack);
    g.SetBorderColor(kStandardControlsBorder);
    g.SetFontColor(kStandardControlsFont);
    g.setTitle("Group");
    palette->BorderColor = kStandardControlsBorder;
    palette->LabelFontColor = kStandardControlsFont;
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(g.Color(), kBack);
    const QImage img = Render(g);
    const int h = g.fontMetrics().height();
    const int top = h / 2 - 1;
    EXPECT_EQ(g.FrameRect().top(), top);
    EXPECT_EQ(Pixel(img, 0, 40), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 119, 40), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 60, 79), kStandardControlsBorder);
    EXPECT_EQ(Pixel(img, 100, top), kStandardControlsBorder);
    EXPECT_NE(Pixel(img, 9, top), kStandardControlsBorder) << "caption area covers the frame";
    EXPECT_GT(CountPixels(img, QRect(8, 0, 50, h), kStandardControlsFont), 0);
}

class RadioGroup : public PaletteTest
{};

TEST_F(RadioGroup, ColumnsAndItemIndexAreClamped)
{
    TColorRadioGroup g;
    struct Case { int set, expected; } columns[] = {{0, 1}, {20, 16}, {-3, 1}, {16, 16}, {2, 2}};
    for (const Case &c : columns) {
        g.SetColumns(c.set);
        EXPECT_EQ(g.Columns(), c.expected) << c.set;
    }
    g.SetItems({"a", "b", "c"});
    struct Case indexes[] = {{5, 2}, {-7, -1}, {1, 1}};
    for (const Case &c : indexes) {
        g.SetItemIndex(c.set);
        EXPECT_EQ(g.ItemIndex(), c.expected) << c.set;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.Buttons(i)->isChecked(), i == c.expected);
    }
    g.SetItems({"only"});
    EXPECT_EQ(g.ItemIndex(), 0);
    EXPECT_EQ(g.ButtonCount(), 1);
}

TEST_F(RadioGroup, FiveItemsInTwoColumnsMakeThreeRows)
{
    TColorRadioGroup g;
    g.resize(210, 100);
    g.SetColumns(2);
    g.SetItems({"one", "two", "three", "four", "five"});
    const int t = g.fontMetrics().height();
    const int usable = 100 - t - 5;
    const int rowHeight = usable / 3;
    const int firstTop = (usable % 3) / 2 + t + 1;
    const int columnWidth = (210 - 10) / 2;
    struct Case { int index, column, row; } cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {4, 1, 1}};
    for (const Case &c : cases) {
        const QRect r = g.Buttons(c.index)->geometry();
        EXPECT_EQ(r, QRect(c.column * columnWidth + 8, c.row * rowHeight + firstTop, columnWidth, rowHeight))
            << c.index;
        EXPECT_FALSE(g.Buttons(c.index)->isHidden());
    }
    g.setLayoutDirection(Qt::RightToLeft);
    g.ArrangeButtons();
    EXPECT_EQ(g.Buttons(3)->geometry().left(), 210 - (columnWidth + 8) - columnWidth);
}

// The group is drawn as the package's group box: a frame in the palette's
// border colour and, where no button stands, the group's own background.
TEST_F(RadioGroup, DrawnAsTheGroupBoxOnItsOwnBackground)
{
    palette->BorderColor = kBorder;
    palette->DispatchColorUpdated(nullptr);
    TColorRadioGroup g;
    QPalette pal = g.palette();
    pal.setColor(QPalette::Window, platform::ToQColor(kBack));
    g.setPalette(pal);
    g.resize(210, 100);
    g.SetColumns(2);
    g.SetItems({"one", "two", "three"});
    g.setTitle("Group");
    const QImage img = Render(g);
    EXPECT_EQ(Pixel(img, 0, 60), kBorder);
    EXPECT_EQ(Pixel(img, 209, 60), kBorder);
    EXPECT_EQ(Pixel(img, 100, 99), kBorder);
    // The second column's empty second row.
    const QRect empty = g.Buttons(1)->geometry().translated(g.Buttons(2)->geometry().left() - g.Buttons(1)->geometry().left(), 0);
    EXPECT_EQ(Pixel(img, empty.center().x(), empty.center().y()), kBack);
}

TEST_F(RadioGroup, ClickChoosesTheItemAndRaisesChangeAndClickOnce)
{
    TColorRadioGroup g;
    g.resize(200, 100);
    g.SetItems({"a", "b", "c"});
    int changes = 0, clicks = 0;
    QObject::connect(&g, &TColorCustomRadioGroup::OnChange, [&] { ++changes; });
    QObject::connect(&g, &TColorCustomRadioGroup::OnClick, [&] { ++clicks; });
    g.SetItemIndex(0);
    EXPECT_EQ(changes, 0) << "setting ItemIndex is not a click";
    g.Buttons(2)->click();
    EXPECT_EQ(g.ItemIndex(), 2);
    EXPECT_FALSE(g.Buttons(0)->isChecked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    g.Buttons(2)->click(); // a checked item stays checked
    EXPECT_TRUE(g.Buttons(2)->isChecked());
    EXPECT_EQ(g.ItemIndex(), 2);
}

TEST_F(RadioGroup, KeysGoToTheGroupFirst)
{
    TColorRadioGroup g;
    g.SetItems({"a", "b"});
    int seen = 0;
    QObject::connect(&g, &TColorCustomRadioGroup::OnKeyPress, [&](QKeyEvent *e) {
        ++seen;
        if (e->key() == Qt::Key_Space)
            e->accept(); // the group keeps the space bar
    });
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(g.Buttons(1), &space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(g.Buttons(1), &release);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(g.ItemIndex(), -1);
}

TEST_F(RadioGroup, ButtonsFollowThePaletteAndUpdateCustomColor)
{
    TColorRadioGroup g;
    g.SetItems({"a", "b"});
    palette->BorderColor = RGB(3, 3, 3);
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(g.Buttons(1)->BorderColor(), RGB(3, 3, 3));
    g.SetItems({"a", "b", "c"});
    g.UpdateCustomColor(kStandardControlsBorder, kBox, kStandardControlsFont);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.Buttons(i)->BorderColor(), kStandardControlsBorder);
        EXPECT_EQ(g.Buttons(i)->BoxBackColor(), kBox);
        EXPECT_EQ(g.Buttons(i)->FontColor(), kStandardControlsFont);
    }
    g.setEnabled(false);
    EXPECT_FALSE(g.Buttons(2)->isEnabled());
}

} // namespace
