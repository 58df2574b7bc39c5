// The caption buttons: what each kind of the factory is made as, what the
// image event shows for each status, hints that follow the language, who
// owns a button, and the artwork.
#include "Source/Views/TLanguageControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "Source/Views/TTolvImageList.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

TTolvBtnFactory &Factory() { return *TTolvBtnFactory::GetInstanse(); }

QString ListName(const TTolvImageList *list) { return list ? list->Name() : QStringLiteral("<none>"); }

TEST(CaptionButtonKinds, EachKindIsMadeReady)
{
    // kind is the number passed to GetButton and id the ButtonID the button then carries. The two
    // run separately: kind 1 gives ButtonID 3, kind 2 gives 2, and kinds 18 and 19 give 15 and 17,
    // with 16 unused here. The list and hint are those set at creation, before any UpdateImage.
    struct Case {
        int kind, id, width;
        const char *list, *hint;
    } cases[] = {
        {0, 1, 13, "Unlock", "Unlock"},
        {1, 3, 13, "Show", "Show"},
        {2, 2, 15, "UnlockScrollBar", "Unlock Scroll Bar"},
        {3, 4, 13, "AMSPrice", "5 Price"},
        {4, 5, 13, "Enhance1AMS", "10 Price"},
        {5, 6, 13, "Enhance2AMS", "10- Price"},
        {6, 7, 15, "HorizontalShow", "Horizontal"},
        {7, 8, 13, "OrderDepth_Combo", "Order Depth"},
        {8, 9, 13, "Basic_Combo", "Basic"},
        {9, 10, 13, "Distribution_Combo", "Distribution"},
        {10, 11, 13, "Full_Combo", "Full"},
        {15, 12, 13, "ExpandForm", "Maximize"},
        {16, 13, 13, "ShowEnterOrder", "Pop Up Order Enter"},
        {17, 14, 13, "ShowVertical", "Vertical"},
        {18, 15, 13, "InputSymbol", "Input"},
        {19, 17, 13, "GoLastPrice", "Go To Last Price"},
        {20, 18, 13, "SwitchConnection", "Switch Connection"},
        {21, 19, 13, "ShowExtra", "Show Extra"},
        {22, 20, 13, "SaveRunTimeLayout", "Save Runtime Template"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const std::unique_ptr<TTolvButton> b = Factory().GetButton(c.kind);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ButtonID, c.id);
        EXPECT_EQ(b->Width, c.width);
        EXPECT_EQ(b->Height, 13);
        EXPECT_EQ(ListName(b->ImageList), QLatin1String(c.list));
        EXPECT_EQ(b->Hint, QLatin1String(c.hint));
        EXPECT_EQ(b->ImageOffset, QPoint(0, -1));
        EXPECT_EQ(b->State, TTolvButton::StateNormal);
        EXPECT_EQ(b->Status, 0);
        EXPECT_TRUE(b->DynamicImage);
        EXPECT_TRUE(bool(b->OnGetImage));
        EXPECT_TRUE(b->Visible);
        // Button and artwork must agree in width, which is 15 for kinds 2 and 6 and 13 for the
        // others.
        EXPECT_EQ(b->ImageList->Width(), c.width);
    }
}

// Covers the gap from 11 to 14, the first number after the last kind, and values far outside the
// range. Callers have to be ready for a null button.
TEST(CaptionButtonKinds, KindsWithoutAButtonGiveNone)
{
    for (const int kind : {11, 12, 13, 14, 23, 255, -1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Factory().GetButton(kind), nullptr);
    }
}

// kind is again the GetButton number, not the ButtonID: the rows with kind 1 describe the button
// whose ButtonID is 3.
struct Row {
    int kind, status;
    const char *list, *hint;
};

// By ButtonID and Status: the list drawn and the hint shown.
const Row kLooks[] = {
    {0, 1, "Lock", "Lock"},
    {0, 0, "Unlock", "Unlock"},
    {1, 1, "Hide", "Hide"},
    {1, 2, "ShowPart", "Show Part"},
    {1, 0, "Show", "Show"},
    {2, 1, "LockScrollBar", "Lock Scroll Bar"},
    {2, 0, "UnlockScrollBar", "Unlock Scroll Bar"},
    {6, 1, "HorizontalHide", "Hide"},
    {6, 0, "HorizontalShow", "Show"},
    {7, 1, "ChooseOrderDepth", "Order Depth"},
    {7, 0, "OrderDepth_Combo", "Order Depth"},
    {8, 1, "ChooseBasic", "Basic"},
    {8, 0, "Basic_Combo", "Basic"},
    {9, 1, "ChooseDistribution", "Distribution"},
    {9, 0, "Distribution_Combo", "Distribution"},
    {10, 1, "ChooseFull", "Full"},
    {10, 0, "Full_Combo", "Full"},
    {15, 0, "RestoreForm", "Restore Down"},
    {15, 1, "ExpandForm", "Maximize"},
    {16, 1, "HideEnterOrder", "Don't Pop Up Order Enter"},
    {16, 0, "ShowEnterOrder", "Pop Up Order Enter"},
    {17, 1, "HideVertical", "Horizontal"},
    {17, 0, "ShowVertical", "Vertical"},
    {21, 1, "HideExtra", "Hide Extra"},
    {21, 0, "ShowExtra", "Show Extra"},
    {22, 0, "SaveRunTimeLayout", "Save Runtime Template"},
    {22, 1, "SaveRunTimeLayout", "Save Runtime Template"},
    // ButtonIDs 4, 5, 6, 15, 17 and 18 keep what they were made with.
    {3, 1, "AMSPrice", "5 Price"},
    {4, 1, "Enhance1AMS", "10 Price"},
    {5, 0, "Enhance2AMS", "10- Price"},
    {18, 1, "InputSymbol", "Input"},
    {19, 1, "GoLastPrice", "Go To Last Price"},
    {20, 0, "SwitchConnection", "Switch Connection"},
};

// Runs each row twice. A CustomHint replaces the hint text but must not affect the choice of
// image: kind 1 with status 2 draws "ShowPart" both times, with the hint "Show Part" in the first
// pass and "x" in the second.
TEST(CaptionButtonLooks, StatusPicksImageAndHint)
{
    for (const bool custom : {false, true}) {
        for (const Row &r : kLooks) {
            SCOPED_TRACE(testing::Message() << "kind " << r.kind << " status " << r.status << " custom " << custom);
            const std::unique_ptr<TTolvButton> b = Factory().GetButton(r.kind);
            ASSERT_NE(b, nullptr);
            b->Status = r.status;
            if (custom)
                b->CustomHint = QStringLiteral("x");
            // UpdateImage returns the list to draw and refreshes Hint on the way, so Hint is read
            // only after this call.
            const TTolvImageList *shown = b->UpdateImage();
            EXPECT_EQ(ListName(shown), QLatin1String(r.list));
            EXPECT_EQ(b->Hint, custom ? QStringLiteral("x") : QString::fromLatin1(r.hint));
            // The button's own list stays the one it was made with.
            EXPECT_EQ(b->ImageList, Factory().GetButton(r.kind)->ImageList);
        }
    }
}

// Setting Status alone changes nothing visible; the look is worked out at each UpdateImage and can
// go back and forth. Kind 15 shows the difference most clearly: it is made with "ExpandForm", yet
// its untouched status 0 draws "RestoreForm".
TEST(CaptionButtonLooks, StatusChangesShowAtTheNextDrawing)
{
    const std::unique_ptr<TTolvButton> lock = Factory().GetButton(0);
    lock->Status = 1;
    EXPECT_EQ(ListName(lock->UpdateImage()), "Lock");
    lock->Status = 0;
    EXPECT_EQ(ListName(lock->UpdateImage()), "Unlock");
    EXPECT_EQ(lock->Hint, "Unlock");

    const std::unique_ptr<TTolvButton> expand = Factory().GetButton(15);
    EXPECT_EQ(ListName(expand->ImageList), "ExpandForm");
    EXPECT_EQ(ListName(expand->UpdateImage()), "RestoreForm") << "first drawing, Status left at 0";
}

// DynamicImage is not set on this button. ButtonID 1 with status 1 would give a factory-made
// button the "Lock" image and hint; here the list and the hint passed in must both come back
// unchanged.
TEST(CaptionButtonLooks, TheCallBackLeavesAStaticButtonAlone)
{
    TTolvButton plain;
    plain.ButtonID = 1;
    plain.Status = 1;
    plain.Hint = QStringLiteral("mine");
    const TTolvImageList *list = Factory().ImageList("Unlock");
    Factory().BtnCallBack(plain, list);
    EXPECT_EQ(ListName(list), "Unlock");
    EXPECT_EQ(plain.Hint, "mine");
}

// The language is shared by the whole process, so it is put back to 1 even when a case stops at a
// failed assertion; otherwise later tests would compare against the wrong hints.
class CaptionButtonLanguage : public ::testing::Test
{
protected:
    void TearDown() override { TLanguageControl::GetInstance()->ChangeLanguage(1, true); }
};

// Takes three routes to a hint: price keeps the text it was made with, lock picks its text by
// Status, and close has a HintText but was not made by the factory. Changing the language leaves
// the stored Hint strings alone, and each UpdateImage then looks the text up again.
TEST_F(CaptionButtonLanguage, HintsFollowTheLanguageAtTheNextDrawing)
{
    const std::unique_ptr<TTolvButton> price = Factory().GetButton(3);
    const std::unique_ptr<TTolvButton> lock = Factory().GetButton(0);
    TTolvButton close;
    close.HintText = {"Rv7ResourceLabel", "Close"};
    close.UpdateImage();
    EXPECT_EQ(price->Hint, "5 Price");

    ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(2, true));
    EXPECT_EQ(price->Hint, "5 Price") << "until drawn again";
    price->UpdateImage();
    lock->Status = 1;
    lock->UpdateImage();
    close.UpdateImage();
    EXPECT_EQ(price->Hint, QString::fromUtf8("5檔價格"));
    EXPECT_EQ(lock->Hint, QString::fromUtf8("鎖定"));
    EXPECT_EQ(close.Hint, QString::fromUtf8("關閉"));
}

// The view owns its buttons; a caption only borrows them.
TEST(CaptionButtonOwnership, ABorrowedButtonReadsAsGoneOnceItsViewFreesIt)
{
    std::unique_ptr<TTolvButton> owned = Factory().GetButton(22);
    // The list holds QPointers, which turn null when the button is destroyed, so a caption has to
    // test an entry before using it.
    TTolvButtonList caption{QPointer<TTolvButton>(owned.get())};
    EXPECT_EQ(caption.front().data(), owned.get());
    owned.reset();
    EXPECT_TRUE(caption.front().isNull());
}

// The handler destroys the button whose Click is still running, along with the OnClick member it
// was called from. Click must therefore not touch the button after the handler returns.
TEST(CaptionButtonOwnership, AClickMayFreeTheButton)
{
    std::unique_ptr<TTolvButton> owned = Factory().GetButton(1);
    int clicks = 0;
    // The reset comes last because sender refers to a freed object from then on.
    owned->OnClick = [&](TTolvButton &sender) {
        ++clicks;
        EXPECT_EQ(sender.ButtonID, 3);
        owned.reset();
    };
    owned->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(owned, nullptr);
}

// Returns the smallest rectangle around all pixels that are not fully transparent. It starts from
// a null rectangle, which adds nothing to a union, so a blank image gives a null result: ink at
// (2,3) and (5,4) gives QRect(2, 3, 4, 2).
QRect InkedArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

// With position (10,6) and image offset (0,-1), the 15 by 13 image of kind 2 lands at (10,5).
TEST(CaptionButtonPaint, DrawsAtItsPositionWhenVisible)
{
    const std::unique_ptr<TTolvButton> b = Factory().GetButton(2);
    b->Position = QPoint(10, 6);
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before its ink is measured.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter p(&image);
        b->Paint(p);
    }
    EXPECT_EQ(InkedArea(image), QRect(10, 5, 15, 13)) << "position plus the image offset";

    // Removes the first drawing, which would otherwise be counted as ink of the hidden button.
    image.fill(Qt::transparent);
    b->Visible = false;
    {
        QPainter p(&image);
        b->Paint(p);
    }
    EXPECT_TRUE(InkedArea(image).isNull());
}

// The index order is normal 0, pressed 1, hot 2. The artwork test reads its pixmaps in the same
// order, so swapping two images in a list would show the wrong state.
TEST(CaptionButtonPaint, StatesPickTheirImage)
{
    TTolvButton b;
    EXPECT_EQ(b.ImageIndex(), TTolvImageList::NormalImage);
    b.State = TTolvButton::StateHot;
    EXPECT_EQ(b.ImageIndex(), 2);
    b.State = TTolvButton::StatePressed;
    EXPECT_EQ(b.ImageIndex(), 1);
}

// Kept by hand: a new image list is checked only once its name is added here. "Close" and
// "Learning" belong to no factory kind but are fetched from the factory by name.
const char *const kListNames[] = {
    "Lock", "Unlock", "Show", "Hide", "LockScrollBar", "UnlockScrollBar", "ShowPart", "AMSPrice",
    "Enhance1AMS", "Enhance2AMS", "HorizontalShow", "HorizontalHide", "SaveRunTimeLayout", "OrderDepth_Combo",
    "Basic_Combo", "Distribution_Combo", "Full_Combo", "ChooseOrderDepth", "ChooseBasic", "ChooseDistribution",
    "ChooseFull", "ExpandForm", "RestoreForm", "ShowEnterOrder", "ShowVertical", "HideEnterOrder", "HideVertical",
    "InputSymbol", "GoLastPrice", "SwitchConnection", "ShowExtra", "HideExtra", "Close", "Learning",
};

TEST(CaptionArtwork, EveryListHoldsThreeDistinctImages)
{
    const QStringList wide = {"LockScrollBar", "UnlockScrollBar", "HorizontalShow", "HorizontalHide"};
    QList<QImage> normals;
    for (const char *name : kListNames) {
        SCOPED_TRACE(name);
        const TTolvImageList *list = Factory().ImageList(QLatin1String(name));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Width(), wide.contains(QLatin1String(name)) ? 15 : 13);
        EXPECT_EQ(list->Height(), 13);
        EXPECT_EQ(list->Count(), 3);
        const QImage normal = list->Pixmap(0).toImage();
        const QImage pressed = list->Pixmap(1).toImage();
        const QImage hot = list->Pixmap(2).toImage();
        EXPECT_EQ(normal.size(), QSize(list->Width(), 13));
        EXPECT_NE(normal, pressed);
        EXPECT_NE(normal, hot);
        EXPECT_NE(pressed, hot);
        EXPECT_FALSE(InkedArea(normal).isNull());
        // Compares with the lists already seen before adding this one, so each pair is checked
        // once and no image meets itself.
        for (const QImage &other : normals)
            EXPECT_NE(normal, other) << "a glyph of its own";
        normals.append(normal);
        // One past the last image may give either a null pixmap or a blank one; both count as
        // nothing drawn.
        EXPECT_TRUE(list->Pixmap(3).toImage().isNull() || InkedArea(list->Pixmap(3).toImage()).isNull());
    }
    EXPECT_EQ(Factory().ImageList("Nothing"), nullptr);
}

// At ratio 2.0 the pixmap has 26 by 26 real pixels but still measures 13 by 13 in layout units. It
// must differ from the ratio 1.0 image scaled up, where each pixel simply becomes a block of two
// by two.
TEST(CaptionArtwork, HighDensityScreensGetDetailNotEnlargedPixels)
{
    for (const char *name : {"Lock", "GoLastPrice", "Learning"}) {
        SCOPED_TRACE(name);
        const TTolvImageList *list = Factory().ImageList(QLatin1String(name));
        const QPixmap sharp = list->Pixmap(0, 2.0);
        EXPECT_EQ(sharp.size(), QSize(26, 26));
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(13, 13));
        const QImage enlarged = list->Pixmap(0, 1.0).toImage().scaled(26, 26);
        QImage drawn = sharp.toImage();
        // Ratio and format are brought into line with the enlarged image, so that a difference can
        // come only from the pixels.
        drawn.setDevicePixelRatio(1.0);
        EXPECT_NE(drawn.convertToFormat(enlarged.format()), enlarged);
    }
}

// Pictures: every factory button in every status and state on a light and a
// dark caption, then the chrome's close and learning buttons.
TEST(CaptionButtonScreens, EveryButtonEveryStatusAndState)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    // Must list the same kinds as EachKindIsMadeReady, because a number without a button would
    // give a null pointer that is used below.
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21, 22};
    const quint8 states[] = {TTolvButton::StateNormal, TTolvButton::StateHot, TTolvButton::StatePressed};
    const int cell = 22, rows = int(std::size(kinds)) + 1;
    for (const auto &[name, colour] : {std::pair{"light", QColor(0xE6, 0xEA, 0xF0)}, std::pair{"dark", QColor(0x1E, 0x2A, 0x3C)}}) {
        // Nine columns hold three statuses times three states, and the rows are the 19 kinds plus
        // one for the chrome buttons. That makes 206 by 448 units, stored at three times the size
        // as 618 by 1344 pixels.
        QImage image(QSize(9 * cell + 8, rows * cell + 8) * 3, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, all positions below are in units of the caption, not in image
        // pixels.
        image.setDevicePixelRatio(3.0);
        image.fill(colour);
        QPainter p(&image);
        for (int row = 0; row < int(std::size(kinds)); ++row) {
            for (int status = 0; status < 3; ++status) {
                for (int s = 0; s < 3; ++s) {
                    const std::unique_ptr<TTolvButton> b = Factory().GetButton(kinds[row]);
                    b->Status = status;
                    b->State = states[s];
                    // Columns are grouped by status: status 2 with the second state is column 7,
                    // at x = 4 + 7 * 22 = 158. The y start of 5 allows for the image offset of -1,
                    // so the drawing begins at 4.
                    b->Position = QPoint(4 + (status * 3 + s) * cell, 5 + row * cell);
                    b->Paint(p);
                }
            }
        }
        int column = 0;
        for (const char *chrome : {"Close", "Learning"}) {
            TTolvButton b;
            b.Width = b.Height = 13;
            b.ImageList = Factory().ImageList(QLatin1String(chrome));
            for (const quint8 state : states) {
                b.State = state;
                // column runs on across both names, so "Close" fills the first three cells of the
                // last row and "Learning" the next three.
                b.Position = QPoint(4 + column++ * cell, 4 + (rows - 1) * cell);
                b.Paint(p);
            }
        }
        // The painter has to finish before the image is saved.
        p.end();
        EXPECT_TRUE(image.save(dir + QStringLiteral("/caption_buttons_%1.png").arg(QLatin1String(name))));
    }
}

} // namespace
