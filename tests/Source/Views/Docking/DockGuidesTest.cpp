// The dock guides: where each guide lies, which are offered, fading, the
// guide windows' shape, and whole drags on real title bars.
#include "Source/Views/Docking/TDockIndicator.h"
#include "Source/Views/Docking/TDockManipulator.h"
#include "Source/Views/TTolvCustom.h"
#include "tests/Source/Views/Docking/DockingWorld.h"
#include "tolvlib/tolvOpenLoop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QApplication>
#include <QDockWidget>
#include <QTest>

using namespace dockingtest;
using DockGuidesSite = TRv7DockDesktop::TDockSite;

namespace {

// The initialiser runs before main, so GoogleTest sets this configuration up ahead of the first
// test. GoogleTest also takes ownership of the object, so the pointer kept here must not be
// deleted.
const auto *g_dockGuidesWorld = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kMainFile));

// A manipulator over a plain widget (every guide offered) with the given
// rectangles.
struct Placed
{
    // Declared before the manipulator, whose initialiser takes its address. Members are destroyed
    // in reverse order, so the widget also outlives the guides.
    QWidget dragged;
    TDockManipulator guides{&dragged, QRect(0, 0, 800, 600), QPoint(100, 50), nullptr};
    Placed()
    {
        // Setting the rectangles directly fixes where the guides lie, with no desktop and no
        // window under a pointer needed.
        guides.CentreRect = QRect(10, 20, 600, 400);
        guides.TargetOrigin = QPoint(200, 100);
        guides.TargetRect = QRect(QPoint(200, 100), QSize(301, 200));
    }
};

// Goes through the application's top-level widgets, because a guide is a window of its own and not
// a child of the main window. Hidden guides are in that list too, hence the extra isVisible test.
int VisibleGuideWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TDockIndicator *>(w) && w->isVisible())
            ++count;
    }
    return count;
}

// Counts hidden guides as well, so 0 here means that the windows are gone, where 0 from
// VisibleGuideWindows may just mean that they are hidden.
int GuideWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TDockIndicator *>(w))
            ++count;
    }
    return count;
}

} // namespace

TEST(DockGuides, WhereEachGuideLies)
{
    // The two-point constructor of QRect includes both corners, so this is 41 × 41 pixels ending
    // at (-1, -1), wholly above and left of the origin.
    const QRect off(QPoint(-41, -41), QPoint(-1, -1));
    Placed p;
    // Guides 0 to 3 lie the same in both cases. With an empty target guide 4 takes the middle and
    // 5 to 9 go off screen; otherwise 4 goes and the diamond comes. Its arms start 29 pixels
    // either side of (430, 230): guide 5 at x 430 - 29 = 401, guide 7 at 430 + 29 = 459.
    const struct {
        bool empty;
        QRect expected[10];
    } cases[] = {
        {true,
         {QRect(100, 250, 32, 29), QRect(390, 50, 29, 32), QRect(669, 250, 32, 29), QRect(390, 429, 29, 32),
          QRect(390, 250, 31, 31), off, off, off, off, off}},
        // The diamond around the target's centre (430, 230).
        {false,
         {QRect(100, 250, 32, 29), QRect(390, 50, 29, 32), QRect(669, 250, 32, 29), QRect(390, 429, 29, 32), off,
          QRect(401, 230, 30, 29), QRect(430, 201, 29, 30), QRect(459, 230, 30, 29), QRect(430, 259, 29, 30),
          QRect(424, 224, 35, 35)}},
    };
    for (const auto &c : cases) {
        p.guides.EmptyTarget = c.empty;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(p.guides.GetDockRect(i), c.expected[i]) << "empty " << c.empty << " guide " << i;
    }
    EXPECT_EQ(TDockManipulator::OffScreen, off);
    // The guides are numbered 0 to 9; an index past them gets the off-screen rectangle too, so a
    // caller needs no range check of its own.
    EXPECT_EQ(p.guides.GetDockRect(10), off);
    // Placing moves the guide windows there.
    p.guides.RefreshDockIndicators();
    // EmptyTarget is still false from the last case, so the diamond is the part that is placed and
    // the fill guide is moved away.
    EXPECT_EQ(p.guides.Indicator(9)->geometry(), QRect(424, 224, 35, 35));
    EXPECT_EQ(p.guides.Indicator(4)->geometry(), off);
}

TEST(DockGuides, OverlappingGuidesGiveTheLowerIndex)
{
    Placed p;
    p.guides.EmptyTarget = false;
    p.guides.RefreshDockIndicators();
    // Guide 5 (401..430) and the tab guide 9 (424..458) share columns.
    EXPECT_EQ(p.guides.FindDockStyle(QPoint(426, 240)), 5);
    // x 440 is past the last column of guide 5 (430), and y 240 lies between guide 6 (down to 230)
    // and guide 8 (from 259), so 9 is the sole match.
    EXPECT_EQ(p.guides.FindDockStyle(QPoint(440, 240)), 9);
    EXPECT_EQ(p.guides.FindDockStyle(QPoint(5, 5)), TDockManipulator::NoGuide);

    // Highlighting: the hot guide fades up with its active image; asking for
    // the same guide again restarts nothing.
    p.guides.Show(200);
    p.guides.SetActiveStyle(5);
    TDockIndicator *hot = p.guides.Indicator(5);
    EXPECT_TRUE(hot->Active());
    EXPECT_TRUE(hot->Fading());
    // One tick is run first, so that a fade restarted by the second call would show up as a
    // different count.
    hot->FadeDelayTimer();
    const int left = hot->FadeCount();
    p.guides.SetActiveStyle(5);
    EXPECT_EQ(hot->FadeCount(), left);
    // Moving to another guide has to switch the former one off as well, or two guides would look
    // hot at once.
    p.guides.SetActiveStyle(9);
    EXPECT_FALSE(hot->Active());
    EXPECT_TRUE(p.guides.Indicator(9)->Active());
    p.guides.SetActiveStyle(TDockManipulator::NoGuide);
    EXPECT_FALSE(p.guides.Indicator(9)->Active());
}

TEST_F(Docking, WhichGuidesAreOffered)
{
    // Something docked on the left: its edge guide goes, the others stay.
    OpenAt(1);
    auto *view = new CountingView;
    view->CustomDock = false;
    TFormChild *dragged = new TFormChild(nullptr, false, view);
    dragged->ShowDefault();
    TDockManipulator guides(dragged->DockWidget(), main->geometry(), main->mapToGlobal(QPoint(0, 0)), desktop);
    // Besides the taken left edge (0), the fill guide (4) is refused here. Indices 10 and 11 lie
    // past the ten guides that have a place, and StyleEnabled still answers for them.
    const bool expected[] = {false, true, true, true, false, true, true, true, true, true, false, true};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(guides.StyleEnabled(i), expected[i]) << i;
    // A refused guide gets the off-screen rectangle, so a pointer over the desktop cannot hit it.
    EXPECT_EQ(guides.GetDockRect(0), TDockManipulator::OffScreen);
    EXPECT_EQ(guides.GetDockRect(4), TDockManipulator::OffScreen);
    // A control that is no window gets every guide.
    QWidget plain;
    // The left edge is still taken, yet guide 0 is offered: the answer depends on what is dragged
    // as well as on what is docked.
    TDockManipulator plainGuides(&plain, main->geometry(), main->mapToGlobal(QPoint(0, 0)), desktop);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(plainGuides.StyleEnabled(i)) << i;
}

TEST(DockGuides, FadesTickByTick)
{
    TImageListDIB images(41, 41), active(41, 41);
    images.GetInstRes(QStringLiteral("VSDOCKLEFT"));
    active.GetInstRes(QStringLiteral("ACTIVEVSDOCKLEFT"));
    TDockIndicator guide(&images, &active, 0);
    // Calls the timer's handler by hand and notes the alpha after each tick. No event loop runs
    // meanwhile, so the real timer adds no ticks. The cap of 20 ends the loop if a fade never
    // finishes.
    const auto run = [&guide] {
        QList<int> steps;
        for (int i = 0; i < 20 && guide.Fading(); ++i) {
            guide.FadeDelayTimer();
            steps << guide.Alpha();
        }
        return steps;
    };
    guide.MakeVisible(255);
    guide.Fade(128, 250);
    // 250 ms at 25 ms a tick makes 10 steps over 255 - 128 = 127. The values fit a count back from
    // the target: after 5 ticks 5 remain, 5 × 12.7 = 63.5 rounds to 64, and 128 + 64 = 192.
    EXPECT_EQ(run(), (QList<int>{242, 230, 217, 204, 192, 179, 166, 153, 141, 128}));
    guide.Fade(255, 200);
    // 200 ms makes 8 steps of 15.875. Halfway, 4 × 15.875 = 63.5 rounds to 64 again and 255 - 64 =
    // 191. Rounding the distance covered instead of the distance left would give 192.
    EXPECT_EQ(run(), (QList<int>{144, 160, 176, 191, 207, 223, 239, 255}));
    // Under 25 ms: one tick straight there.
    guide.Fade(100, 10);
    EXPECT_EQ(run(), QList<int>{100});
    // The value it has: no timer, only shown.
    guide.hide();
    guide.Fade(100, 300);
    EXPECT_FALSE(guide.Fading());
    EXPECT_TRUE(guide.isVisible());
    // Fading out to 0 hides it after the last tick.
    guide.Fade(0, 50);
    // 50 ms is two ticks from 100: half the way, then the end.
    EXPECT_EQ(run(), (QList<int>{50, 0}));
    EXPECT_FALSE(guide.isVisible());
    // Show(255) resets at once.
    guide.Fade(10, 100);
    guide.MakeVisible(255);
    EXPECT_FALSE(guide.Fading());
    EXPECT_EQ(guide.Alpha(), 255);
}

TEST(DockGuides, ARegionOfTheOpaquePixels)
{
    TImageListDIB images(41, 41);
    // Images are numbered in the order they are loaded, so this list gives each the index of its
    // guide, 0 to 9. Changing the order would break the look at image 4 below.
    for (const char *name : {"VSDOCKLEFT", "VSDOCKTOP", "VSDOCKRIGHT", "VSDOCKBOTTOM", "VSDOCKFILL", "VSDOCKINSIDELEFT",
                             "VSDOCKINSIDETOP", "VSDOCKINSIDERIGHT", "VSDOCKINSIDEBOTTOM", "VSDOCKINSIDEFILL"})
        ASSERT_TRUE(images.GetInstRes(QLatin1String(name))) << name;
    EXPECT_FALSE(images.GetInstRes(QStringLiteral("NOSUCHGUIDE")));
    // The failed load must not have added an image, or the count would be 11.
    ASSERT_EQ(images.Count(), 10);
    for (int index = 0; index < images.Count(); ++index) {
        const QImage image = images.Image(index);
        EXPECT_EQ(image.size(), QSize(41, 41));
        const QRegion region = images.CreateRegionFromItem(index);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any alpha above 0 counts as solid, so half-transparent edge pixels belong to the
                // region too.
                const bool solid = qAlpha(image.pixel(x, y)) != 0;
                opaque += solid;
                // Compared pixel by pixel, since equal bounds or an equal area would not reveal a
                // wrong outline.
                ASSERT_EQ(region.contains(QPoint(x, y)), solid) << index << " at " << x << "," << y;
            }
        }
        // An image loaded as fully transparent would agree with an empty region above, so a least
        // number of opaque pixels is asked for as well.
        EXPECT_GT(opaque, 100) << index;
    }
    // The 31 × 31 fill guide sits at the top-left of its 41 × 41 image.
    EXPECT_EQ(qAlpha(images.Image(4).pixel(35, 35)), 0);
    EXPECT_TRUE(images.CreateRegionFromItem(99).isEmpty());
}

// Whole drags on real title bars: press on the caption, move, release.
class DockDrag : public Docking
{
protected:
    // Moves the held pointer to a screen point, as the chrome sees it.
    static void MoveTo(TTolvCustom *chrome, QPoint global, Qt::KeyboardModifiers modifiers = {})
    {
        // The point is mapped afresh at each call, because a dragged window moves under the
        // pointer and the same screen point then has other local coordinates. QTest::mouseMove
        // takes no modifiers, so the general mouseEvent is used.
        QTest::mouseEvent(QTest::MouseMove, chrome, Qt::NoButton, modifiers, chrome->mapFromGlobal(global));
    }
    // Drags the window's caption to the centre of the guide the desktop
    // offers there; returns where it was dropped.
    QPoint DragToGuide(TFormChild *form, int guide, QPoint via)
    {
        TTolvCustom *chrome = form->Chrome();
        QTest::mousePress(chrome, Qt::LeftButton, {}, QPoint(20, chrome->height() / 2));
        // The press alone starts no drag; this first move does. The next one goes to via, so that
        // the guides are laid out for what lies there before a rectangle is read.
        MoveTo(chrome, chrome->mapToGlobal(QPoint(40, 10)));
        MoveTo(chrome, via);
        EXPECT_NE(desktop->Manipulator(), nullptr);
        // A function that returns a value cannot use GoogleTest's ASSERT macros, so a missing
        // manipulator is recorded above and the drag goes on to via, which still releases the
        // button.
        const QPoint at = desktop->Manipulator() ? desktop->Manipulator()->GetDockRect(guide).center() : via;
        MoveTo(chrome, at);
        if (desktop->Manipulator()) {
            // Checked before the release, since the manipulator is gone once the window is
            // dropped.
            EXPECT_EQ(desktop->Manipulator()->ActiveStyle(), guide);
        }
        QTest::mouseRelease(chrome, Qt::LeftButton, {}, chrome->mapFromGlobal(at));
        return at;
    }
};

TEST_F(DockDrag, DropsOnGuidesDockTheWindow)
{
    TFormChild *target = OpenAt(5, QStringLiteral("Target"));
    const struct {
        int guide;
        // Optional to match SiteOf, which gives std::nullopt for a floating window, so a drop that
        // failed to dock shows as a plain mismatch.
        std::optional<DockGuidesSite> site;
    } cases[] = {{0, DockGuidesSite::Left}, {2, DockGuidesSite::Right}, {5, DockGuidesSite::Centre}, {7, DockGuidesSite::Centre}, {9, DockGuidesSite::Centre}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guide);
        // Lets the layout settle after the former case's window has gone; otherwise the target's
        // centre could be read from its old geometry.
        QCoreApplication::processEvents();
        const QPoint overTarget = target->DockWidget()->mapToGlobal(target->DockWidget()->rect().center());
        TFormChild *form = OpenAt(0);
        DragToGuide(form, c.guide, overTarget);
        QCoreApplication::processEvents();
        EXPECT_EQ(desktop->SiteOf(*form), c.site);
        EXPECT_EQ(desktop->Manipulator(), nullptr);
        EXPECT_EQ(GuideWindows(), 0);
        const QRect a(form->DockWidget()->mapToGlobal(QPoint(0, 0)), form->DockWidget()->size());
        const QRect b(target->DockWidget()->mapToGlobal(QPoint(0, 0)), target->DockWidget()->size());
        // Guides 5, 7 and 9 all end in the centre site, so the site alone cannot tell them apart.
        // The screen rectangles, or the tab group for 9, show on which side of the target the
        // window went.
        if (c.guide == 5) {
            EXPECT_LE(a.right(), b.left());
        }
        if (c.guide == 7) {
            EXPECT_GE(a.left(), b.right());
        }
        if (c.guide == 9) {
            EXPECT_TRUE(desktop->Centre()->tabifiedDockWidgets(target->DockWidget()).contains(form->DockWidget()));
        }
        // Leaves the target alone on the desktop again, so that each case starts from the same
        // layout.
        form->close();
        FlushDeletes();
    }
}

TEST_F(DockDrag, TheFillGuideTakesAnEmptyCentre)
{
    // Position 0 opens the window floating, so nothing is docked in the centre and the fill guide
    // is the one offered there.
    TFormChild *form = OpenAt(0);
    const QPoint centre = desktop->Centre()->mapToGlobal(desktop->Centre()->rect().center());
    DragToGuide(form, 4, centre);
    EXPECT_EQ(desktop->SiteOf(*form), DockGuidesSite::Centre);
}

TEST_F(DockDrag, ControlHeldMeansNoGuidesAndAFloatingDrop)
{
    TFormChild *target = OpenAt(5);
    TFormChild *form = OpenAt(0);
    TTolvCustom *chrome = form->Chrome();
    const QPoint grab(20, chrome->height() / 2);
    // Taken in screen coordinates before the drag, as the chrome's own coordinates shift once the
    // window moves.
    const QPoint pressAt = chrome->mapToGlobal(grab);
    QTest::mousePress(chrome, Qt::LeftButton, Qt::ControlModifier, grab);
    // The middle of a docked window is where the diamond would come up in a drag without Control,
    // so its absence below is due to the key.
    const QPoint drop = target->DockWidget()->mapToGlobal(target->DockWidget()->rect().center());
    MoveTo(chrome, pressAt + QPoint(30, 30), Qt::ControlModifier);
    MoveTo(chrome, drop, Qt::ControlModifier);
    EXPECT_EQ(desktop->Manipulator(), nullptr);
    EXPECT_EQ(VisibleGuideWindows(), 0);
    QTest::mouseRelease(chrome, Qt::LeftButton, Qt::ControlModifier, chrome->mapFromGlobal(drop));
    EXPECT_TRUE(form->IsFloating());
    // The caption point that was grabbed stays under the pointer, so it must end exactly at the
    // drop point.
    EXPECT_EQ(chrome->mapToGlobal(grab), drop);
    EXPECT_EQ(GuideWindows(), 0);
}

TEST_F(DockDrag, ADropAwayFromTheGuidesFloatsWhereDropped)
{
    // Starts docked at the left, so the drag has to undock the window as well as move it.
    TFormChild *form = OpenAt(1);
    TTolvCustom *chrome = form->Chrome();
    const QPoint grab(20, chrome->height() / 2);
    QTest::mousePress(chrome, Qt::LeftButton, {}, grab);
    const QPoint drop = main->mapToGlobal(QPoint(700, 520));
    MoveTo(chrome, chrome->mapToGlobal(grab) + QPoint(40, 40));
    MoveTo(chrome, drop);
    ASSERT_NE(desktop->Manipulator(), nullptr);
    // Makes sure that the chosen point really misses the guides; together with the visible windows
    // below it shows that they were offered and not taken.
    EXPECT_EQ(desktop->Manipulator()->FindDockStyle(drop), TDockManipulator::NoGuide);
    EXPECT_GT(VisibleGuideWindows(), 0);
    QTest::mouseRelease(chrome, Qt::LeftButton, {}, chrome->mapFromGlobal(drop));
    EXPECT_TRUE(form->IsFloating());
    EXPECT_EQ(desktop->SiteOf(*form), std::nullopt);
    EXPECT_EQ(chrome->mapToGlobal(grab), drop);
}

// A drag holds its window until the drop: it counts among the program's
// open loops, and a close of the program lets it go where the window is
// (floating there, no guides left); the release that follows does nothing.
TEST_F(DockDrag, AHeldDragIsAnOpenLoopThatACloseLetsGo)
{
    TFormChild *form = OpenAt(1);
    TTolvCustom *chrome = form->Chrome();
    const QPoint grab(20, chrome->height() / 2);
    // The count covers the whole program, so the checks compare with its value at the start and
    // not with 0.
    const int before = tolvOpenLoop::Count();
    QTest::mousePress(chrome, Qt::LeftButton, {}, grab);
    EXPECT_EQ(tolvOpenLoop::Count(), before) << "a press alone is no drag";
    const QPoint held = main->mapToGlobal(QPoint(700, 520));
    MoveTo(chrome, chrome->mapToGlobal(grab) + QPoint(40, 40));
    MoveTo(chrome, held);
    ASSERT_TRUE(desktop->Dragging());
    // Only now, with the pointer moved, does the drag hold a loop.
    EXPECT_EQ(tolvOpenLoop::Count(), before + 1);
    ASSERT_NE(desktop->Manipulator(), nullptr);

    tolvOpenLoop::CancelAll();
    EXPECT_FALSE(desktop->Dragging());
    EXPECT_EQ(tolvOpenLoop::Count(), before);
    EXPECT_EQ(desktop->Manipulator(), nullptr);
    EXPECT_EQ(VisibleGuideWindows(), 0);
    EXPECT_TRUE(form->IsFloating());
    EXPECT_EQ(chrome->mapToGlobal(grab), held);

    // Released 5 pixels away from where the drag was let go: a drag still alive would carry the
    // window there, and the check against held would fail.
    QTest::mouseRelease(chrome, Qt::LeftButton, {}, chrome->mapFromGlobal(held + QPoint(5, 5)));
    EXPECT_TRUE(form->IsFloating());
    EXPECT_EQ(chrome->mapToGlobal(grab), held);
    EXPECT_EQ(tolvOpenLoop::Count(), before);
}

TEST_F(DockDrag, LockedDockingKeepsDockedWindowsInPlace)
{
    // This setting lives in a shared instance and outlasts the test; the fixture's TearDown
    // switches it off again.
    TRv7Desktop::GetInstance()->SetLockDocking(true);
    TFormChild *form = OpenAt(2);
    const QRect before = form->DockWidget()->geometry();
    TTolvCustom *chrome = form->Chrome();
    const QPoint grab(20, chrome->height() / 2);
    QTest::mousePress(chrome, Qt::LeftButton, {}, grab);
    // Far enough to pull the window off its edge if docking were not locked.
    MoveTo(chrome, chrome->mapToGlobal(grab) - QPoint(200, 0));
    MoveTo(chrome, chrome->mapToGlobal(grab) - QPoint(300, 50));
    QTest::mouseRelease(chrome, Qt::LeftButton, {}, grab);
    EXPECT_EQ(desktop->SiteOf(*form), DockGuidesSite::Right);
    EXPECT_EQ(form->DockWidget()->geometry(), before);
    // A floating window still moves, without guides.
    TFormChild *loose = OpenAt(0);
    TTolvCustom *looseChrome = loose->Chrome();
    QTest::mousePress(looseChrome, Qt::LeftButton, {}, grab);
    // Worked out before the first move, since afterwards mapToGlobal would already include the
    // shift of (20, 20) and the drop would land further off.
    const QPoint drop = looseChrome->mapToGlobal(grab) + QPoint(60, 40);
    MoveTo(looseChrome, looseChrome->mapToGlobal(grab) + QPoint(20, 20));
    MoveTo(looseChrome, drop);
    EXPECT_EQ(desktop->Manipulator(), nullptr);
    QTest::mouseRelease(looseChrome, Qt::LeftButton, {}, looseChrome->mapFromGlobal(drop));
    EXPECT_EQ(looseChrome->mapToGlobal(grab), drop);
    EXPECT_TRUE(loose->IsFloating());
}

// A window pulled out of the centre site floats at its own size, not the
// size the site gave it, and lies on the screen where it is dropped.
TEST_F(DockDrag, AWindowPulledOutTakesItsFloatingSize)
{
    TFormChild *form = OpenAt(5);
    ASSERT_EQ(desktop->SiteOf(*form), DockGuidesSite::Centre);
    QCoreApplication::processEvents();
    // The site made it larger than its own size.
    ASSERT_GT(form->ClientSize().width(), form->FloatingClientSize().width() + 100);
    // Control keeps the guides away, so the drop cannot dock the window again and has to float it.
    TTolvCustom *chrome = form->Chrome();
    const QPoint grab(20, chrome->height() / 2);
    QTest::mousePress(chrome, Qt::LeftButton, Qt::ControlModifier, grab);
    const QPoint drop = main->mapToGlobal(QPoint(60, 80));
    MoveTo(chrome, chrome->mapToGlobal(grab) + QPoint(40, 40), Qt::ControlModifier);
    MoveTo(chrome, drop, Qt::ControlModifier);
    QTest::mouseRelease(chrome, Qt::LeftButton, Qt::ControlModifier, chrome->mapFromGlobal(drop));
    ASSERT_TRUE(form->IsFloating());
    // Within the dock window's own border of the view's size.
    EXPECT_NEAR(form->ClientSize().width(), form->FloatingClientSize().width(), 4);
    EXPECT_NEAR(form->ClientSize().height(), form->FloatingClientSize().height(), 4);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(form->DockWidget()->frameGeometry())) << form->DockWidget()->width() << "x"
                                                                   << form->DockWidget()->height();
}

// The rule every window of its own keeps: moved inside the area, cut to it
// where larger.
TEST(ScreenFit, FitInside)
{
    const QRect area(0, 0, 1024, 738);
    // Moved first, cut only if need be. For the second row the right edge 300 + 850 = 1150 is past
    // 1024, so x becomes 1024 - 850 = 174, and y rises from -51 to 0. The last row is larger than
    // the area both ways, so it starts at (0, 0) and takes the area's size.
    const struct {
        QRect frame, fitted;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},
        {{300, -51, 850, 648}, {174, 0, 850, 648}},
        {{-20, -30, 460, 605}, {0, 0, 460, 605}},
        {{900, 700, 400, 300}, {624, 438, 400, 300}},
        {{5, 5, 1590, 929}, {0, 0, 1024, 738}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFormChild::FitInside(c.frame, area), c.fitted) << c.frame.x() << "," << c.frame.y();
}
