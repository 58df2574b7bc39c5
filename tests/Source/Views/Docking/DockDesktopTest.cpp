// The docking desktop: first places, splits and tab groups, floating and
// docking back, auto-hide, the two modes and the colours.
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TTolvCustom.h"
#include "tests/Source/Views/Docking/DockingWorld.h"

#include <QDockWidget>
#include <QTabBar>
#include <QTest>

using namespace dockingtest;
using Site = TRv7DockDesktop::TDockSite;
using Side = TRv7DockDesktop::TSide;
using testsupport::WaitUntil;

namespace {

// Runs the docking desktop with real dock widgets and simulated mouse input. A window is docked at
// a site, floating or folded into an edge channel, and SiteOf gives no value for the last two.
// OpenAt takes a default dock position: 1 to 4 are the left, right, top and bottom edges, 5 is the
// centre, and 0 opens a floating window. The edges belong to the main window and the centre is a
// host of its own, so tab groups are asked of one or the other. Layout and deletion finish in the
// event loop, which is why Settle and FlushDeletes come before many checks.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kMainFile));

// The dock widget's rectangle in screen coordinates, so that windows with different parents can be
// compared. It leaves out a window frame drawn by the system.
QRect Frame(const TFormChild *form)
{
    const QDockWidget *dock = form->DockWidget();
    return QRect(dock->mapToGlobal(QPoint(0, 0)), dock->size());
}

// Runs several rounds because handling one event can post further layout work. Geometry and tab
// bars read before this may still be the old ones.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// Default position × the view's dock flags → where the window goes.
TEST_F(Docking, FirstPlaceByDefaultPositionAndDockFlags)
{
    // No site means the window floats. Position 0 and the unknown position 6 float, and so does a
    // window whose own side is forbidden: it is not moved to another side. The last case shows
    // that a ban on a different side has no effect: position 1 with "R" still docks left.
    const struct {
        int position;
        const char *forbidden; // "L", "R", "T", "B", "C" or ""
        std::optional<Site> site;
    } cases[] = {
        {0, "", std::nullopt},         {1, "", Site::Left},        {2, "", Site::Right},
        {3, "", Site::Top},            {4, "", Site::Bottom},      {5, "", Site::Centre},
        {6, "", std::nullopt},         {1, "L", std::nullopt},     {2, "R", std::nullopt},
        {3, "T", std::nullopt},        {4, "B", std::nullopt},     {5, "C", std::nullopt},
        {1, "R", Site::Left},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.forbidden);
        auto *view = new CountingView;
        view->DefaultDockPosition = std::uint8_t(c.position);
        const QString forbidden = QString::fromLatin1(c.forbidden);
        // Each flag is cleared only when the case names its side, so at most one site is closed to
        // the view.
        view->LeftDock = forbidden != u"L";
        view->RightDock = forbidden != u"R";
        view->TopDock = forbidden != u"T";
        view->BottomDock = forbidden != u"B";
        view->CustomDock = forbidden != u"C";
        auto *form = new TFormChild(nullptr, false, view);
        form->ShowDefault();
        EXPECT_EQ(desktop->SiteOf(*form), c.site);
        EXPECT_EQ(form->IsFloating(), !c.site.has_value());
        // The centre is left out because the main window's dock areas cover only the edges. The
        // array is indexed by the site's number, so it must keep the order left, right, top,
        // bottom of TDockSite.
        if (c.site && *c.site != Site::Centre) {
            const Qt::DockWidgetArea areas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                                Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea};
            EXPECT_EQ(main->dockWidgetArea(form->DockWidget()), areas[int(*c.site)]);
        }
        if (!c.site) {
            // Floating windows start centred on the main window.
            EXPECT_LE((Frame(form).center() - main->frameGeometry().center()).manhattanLength(), 4);
        }
        // Removes the window before the next case, which would otherwise find the site occupied.
        form->close();
        FlushDeletes();
    }
}

TEST_F(Docking, TheCentreTakesNewWindowsAsTabsOfItsLastGroup)
{
    TFormChild *first = OpenAt(5);
    TFormChild *second = OpenAt(5);
    TFormChild *third = OpenAt(5);
    // Qt leaves the asked widget out of its answer, so the first of three tabs reports the other
    // two, in the order they were opened.
    EXPECT_EQ(desktop->Centre()->tabifiedDockWidgets(first->DockWidget()),
              (QList<QDockWidget *>{second->DockWidget(), third->DockWidget()}));
    // A split leaves two groups; the next window joins the last one.
    TFormChild *beside = OpenAt(0);
    // The centre now holds the group of first, second and third, with beside alone to its right.
    // The fourth window must join beside, although the other group is larger and older.
    ASSERT_TRUE(desktop->DockBeside(*beside, *first, Side::RightOf));
    TFormChild *fourth = OpenAt(5);
    EXPECT_TRUE(desktop->Centre()->tabifiedDockWidgets(beside->DockWidget()).contains(fourth->DockWidget()));
    EXPECT_FALSE(desktop->Centre()->tabifiedDockWidgets(first->DockWidget()).contains(fourth->DockWidget()));
}

// Left of, right of, above and below a target, at an edge and in the centre.
TEST_F(Docking, SplitsBesideATarget)
{
    // An edge and the centre are both tried because they are split in different hosts.
    for (const int targetPosition : {1, 5}) {
        for (const Side side : {Side::LeftOf, Side::RightOf, Side::Above, Side::Below}) {
            SCOPED_TRACE(testing::Message() << targetPosition << " " << int(side));
            TFormChild *target = OpenAt(targetPosition);
            TFormChild *form = OpenAt(0);
            ASSERT_TRUE(desktop->DockBeside(*form, *target, side));
            Settle();
            EXPECT_EQ(desktop->SiteOf(*form), desktop->SiteOf(*target));
            // Only the facing edges are compared. QRect::right() is left plus width minus 1, so a
            // window at 0 with width 100 ends at 99 and its right neighbour starts at 100 or
            // later.
            const QRect a = Frame(form), b = Frame(target);
            switch (side) {
            case Side::LeftOf: EXPECT_LE(a.right(), b.left()); break;
            case Side::RightOf: EXPECT_GE(a.left(), b.right()); break;
            case Side::Above: EXPECT_LE(a.bottom(), b.top()); break;
            case Side::Below: EXPECT_GE(a.top(), b.bottom()); break;
            }
            EXPECT_TRUE(desktop->Centre()->tabifiedDockWidgets(form->DockWidget()).isEmpty());
            form->close();
            target->close();
            FlushDeletes();
        }
    }
    // Tabs: both in one group, the added one shown.
    TFormChild *target = OpenAt(2);
    TFormChild *form = OpenAt(0);
    // The first argument is the window that moves; it joins the group of the second.
    ASSERT_TRUE(desktop->Tabify(*form, *target));
    Settle();
    EXPECT_EQ(main->tabifiedDockWidgets(target->DockWidget()), QList<QDockWidget *>{form->DockWidget()});
    EXPECT_EQ(desktop->SiteOf(*form), Site::Right);
    EXPECT_TRUE(form->IsCurrentPage());
    EXPECT_FALSE(target->IsCurrentPage());
    // Nothing docks beside itself, or beside a floating window.
    TFormChild *loose = OpenAt(0);
    EXPECT_FALSE(desktop->DockBeside(*form, *form, Side::Below));
    EXPECT_FALSE(desktop->Tabify(*form, *loose));
}

TEST_F(Docking, ADoubleClickFloatsAndDocksBackUnlessLocked)
{
    TFormChild *form = OpenAt(3);
    TTolvCustom *chrome = form->Chrome();
    const QPoint caption(10, chrome->height() / 2);
    QTest::mouseDClick(chrome, Qt::LeftButton, {}, caption);
    EXPECT_TRUE(form->IsFloating());
    EXPECT_EQ(desktop->SiteOf(*form), std::nullopt);
    // The second double click docks at the site the window had before it floated, here the top.
    QTest::mouseDClick(chrome, Qt::LeftButton, {}, caption);
    EXPECT_EQ(desktop->SiteOf(*form), Site::Top);

    // The lock stops the double click in both directions. Float called directly still works, so
    // the last check shows that a floating window is not docked back either.
    TRv7Desktop::GetInstance()->SetLockDocking(true);
    QTest::mouseDClick(chrome, Qt::LeftButton, {}, caption);
    EXPECT_EQ(desktop->SiteOf(*form), Site::Top);
    desktop->Float(*form);
    QTest::mouseDClick(chrome, Qt::LeftButton, {}, caption);
    EXPECT_TRUE(form->IsFloating());

    // A window that never was docked has no place to go back to.
    TRv7Desktop::GetInstance()->SetLockDocking(false);
    TFormChild *loose = OpenAt(0);
    desktop->CaptionDoubleClicked(*loose);
    EXPECT_TRUE(loose->IsFloating());
}

// A tab of a tab group: a double click floats its window, unless locked;
// dragging it takes the window along.
TEST_F(Docking, TabsOfATabGroup)
{
    TFormChild *first = OpenAt(5, QStringLiteral("First"));
    TFormChild *second = OpenAt(5, QStringLiteral("Second"));
    Settle();
    QTabBar *bar = nullptr;
    // Qt keeps the tab bars of a main window as its direct children and may leave unused ones
    // hidden. The one wanted is therefore picked by its two pages and its visibility.
    for (QTabBar *candidate : desktop->Centre()->findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
        if (candidate->count() == 2 && candidate->isVisible())
            bar = candidate;
    }
    ASSERT_NE(bar, nullptr);
    const QPoint firstTab = bar->tabRect(0).center();
    // The same double click is made twice, first locked and then unlocked, so the lock alone
    // explains the difference.
    TRv7Desktop::GetInstance()->SetLockDocking(true);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, firstTab);
    EXPECT_EQ(desktop->SiteOf(*first), Site::Centre);
    TRv7Desktop::GetInstance()->SetLockDocking(false);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, firstTab);
    EXPECT_TRUE(first->IsFloating());
    EXPECT_EQ(desktop->SiteOf(*second), Site::Centre);

    // The remaining page's tab drags its window out and drops it floating.
    TFormChild *third = OpenAt(5, QStringLiteral("Third"));
    Settle();
    // The group shrank to one page and grew again, so the bar is looked up afresh rather than
    // reused.
    bar = nullptr;
    for (QTabBar *candidate : desktop->Centre()->findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
        if (candidate->count() == 2 && candidate->isVisible())
            bar = candidate;
    }
    ASSERT_NE(bar, nullptr);
    const QPoint tab = bar->tabRect(1).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, tab);
    // The drop point is fixed on the screen and turned into the bar's coordinates below, because
    // QTest takes positions relative to the widget that gets the event.
    const QPoint drop = main->mapToGlobal(QPoint(900, 600));
    // The first move goes 30 pixels each way to get past the distance at which a press becomes a
    // drag; the second carries the window to the drop point.
    QTest::mouseEvent(QTest::MouseMove, bar, Qt::NoButton, {}, tab + QPoint(30, 30));
    QTest::mouseEvent(QTest::MouseMove, bar, Qt::NoButton, {}, bar->mapFromGlobal(drop));
    EXPECT_TRUE(desktop->Dragging());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(drop));
    EXPECT_FALSE(desktop->Dragging());
    // Either page may sit at index 1, so the test asks only that one of the two floats and the
    // other stays.
    const bool secondMoved = second->IsFloating(), thirdMoved = third->IsFloating();
    EXPECT_TRUE(secondMoved != thirdMoved) << "exactly the dragged page floats";
}

// Folding away keeps everything of the window; the tab group folds along.
TEST_F(Docking, AutoHideRoundTripKeepsTheWindowAndItsView)
{
    TFormChild *form = OpenAt(1, QStringLiteral("Left"));
    TFormChild *partner = OpenAt(0, QStringLiteral("Partner"));
    ASSERT_TRUE(desktop->Tabify(*partner, *form));
    // Stays docked on the right throughout, as a place to send the focus to later.
    TFormChild *other = OpenAt(2, QStringLiteral("Other"));
    auto *view = static_cast<CountingView *>(form->View());
    // Turns null if the view is destroyed, so a view that was deleted and rebuilt on the way could
    // not pass for the old one.
    QPointer<TFrameRv7Base> viewWatch(view);
    // The shortcut and the layout data are set before folding and compared at the end, to show
    // that neither is lost with the dock state.
    auto *action = new TRv7Action(801, QStringLiteral("keyTest"), QStringLiteral("Test"), QStringLiteral("Main"),
                                  true, view);
    action->SetShortCut(platform::TextToShortCut(QStringLiteral("Ctrl+B")));
    form->SetLayoutData("kept");
    // Docked at an edge: the button shows, pinned; in the centre it does not.
    EXPECT_TRUE(form->Chrome()->AutoHideVisible());
    EXPECT_FALSE(OpenAt(5)->Chrome()->AutoHideVisible());

    // One click on the form's button folds partner too, since they share a tab group. Both lose
    // their site, and the left channel lists them in tab order.
    form->Chrome()->AutoHideButton()->Click();
    ASSERT_TRUE(desktop->IsAutoHidden(*form));
    EXPECT_TRUE(desktop->IsAutoHidden(*partner));
    EXPECT_EQ(desktop->SiteOf(*form), std::nullopt);
    EXPECT_FALSE(form->DockWidget()->isVisible());
    TRv7AutoHideChannel *channel = desktop->Channel(Site::Left);
    EXPECT_EQ(channel->Forms(), (QList<TFormChild *>{form, partner}));
    EXPECT_TRUE(channel->isVisible());

    // The tab slides it out; the focus elsewhere folds it again.
    channel->TabOf(form)->click();
    EXPECT_TRUE(form->DockWidget()->isVisible());
    EXPECT_EQ(desktop->SlidOut(), form);
    other->View()->setFocus();
    // The focus has to land in a widget of another window; that is what makes the slid-out one
    // fold. It happens through the event loop, hence the wait.
    static_cast<CountingView *>(other->View())->Edit->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return !form->DockWidget()->isVisible(); }));
    EXPECT_EQ(desktop->SlidOut(), nullptr);

    // Slid out again, its button docks the group back.
    channel->TabOf(form)->click();
    // The same button that folded the group now docks it. The left site and the tab group both
    // come back, partner included.
    form->Chrome()->AutoHideButton()->Click();
    EXPECT_FALSE(desktop->IsAutoHidden(*form));
    EXPECT_EQ(desktop->SiteOf(*form), Site::Left);
    EXPECT_EQ(desktop->SiteOf(*partner), Site::Left);
    EXPECT_EQ(main->tabifiedDockWidgets(form->DockWidget()), QList<QDockWidget *>{partner->DockWidget()});
    // The channel's tabs are counted only once pending deletions have run.
    FlushDeletes();
    EXPECT_EQ(channel->TabCount(), 0);
    EXPECT_FALSE(channel->isVisible());
    ASSERT_FALSE(viewWatch.isNull());
    EXPECT_EQ(form->View(), view);
    EXPECT_EQ(form->GetLayoutData(), QByteArray("kept"));
    EXPECT_EQ(action->GetShortCut(), platform::TextToShortCut(QStringLiteral("Ctrl+B")));

    // Closing a folded window takes its tab away.
    desktop->AutoHide(*form);
    partner->close();
    FlushDeletes();
    Settle();
    EXPECT_EQ(channel->Forms(), QList<TFormChild *>{form});
}

TEST_F(Docking, FloatingModeAndBack)
{
    TFormChild *loose = OpenAt(0);
    loose->DockWidget()->setGeometry(200, 220, 300, 180);
    // Read back rather than assumed, since the window system may adjust the requested geometry.
    const QRect before = loose->DockWidget()->geometry();
    ASSERT_TRUE(desktop->DockAt(*loose, Site::Bottom));
    TFormChild *left = OpenAt(1);
    desktop->AutoHide(*left);

    // Floats docked and folded windows alike. The first one returns to the geometry it had before
    // it was docked at the bottom. Until DoDocking, DockAt refuses, and a window whose default is
    // the right edge opens floating.
    desktop->DoFloating();
    EXPECT_FALSE(desktop->DockingEnabled());
    EXPECT_TRUE(loose->IsFloating());
    EXPECT_EQ(loose->DockWidget()->geometry(), before);
    EXPECT_FALSE(desktop->IsAutoHidden(*left));
    EXPECT_TRUE(left->IsFloating());
    EXPECT_FALSE(desktop->DockAt(*loose, Site::Top));
    TFormChild *fresh = OpenAt(2);
    EXPECT_TRUE(fresh->IsFloating());

    // Permits docking again; the window is then docked by an explicit call, at a site it did not
    // have before.
    desktop->DoDocking();
    EXPECT_TRUE(desktop->DockAt(*loose, Site::Top));
    EXPECT_EQ(desktop->SiteOf(*loose), Site::Top);
}

TEST_F(Docking, ColoursOfTheScheme)
{
    // Colours are numbers with blue in the high byte and red in the low one, the reverse of a
    // style sheet. 0xA0B0C0 is blue A0, green B0, red C0, which the style sheet writes as #c0b0a0.
    EXPECT_EQ(desktop->SplitterColor(), 0xA0B0C0u);
    EXPECT_TRUE(main->styleSheet().contains(QStringLiteral("#c0b0a0"))) << main->styleSheet().toStdString();
    EXPECT_EQ(main->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    const TRv7AutoHideChannel *channel = desktop->Channel(Site::Bottom);
    EXPECT_EQ(channel->BackColor, 0xF0F0F0u);
    EXPECT_EQ(channel->TabColor, 0xFFE0C0u);
    EXPECT_EQ(channel->TabFontColor, 0x402010u);
    EXPECT_EQ(channel->TabBorderColor, 0x808080u);

    // A stored scheme name takes effect when updateColor is called.
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), "Night");
    desktop->updateColor();
    EXPECT_EQ(desktop->SplitterColor(), 0x605040u);
    // The empty centre shows the desktop's colour.
    QCoreApplication::processEvents();
    // Renders the centre into an image and reads its middle pixel, so this checks what is really
    // painted and not just a stored colour.
    const QImage centre = desktop->Centre()->grab().toImage();
    EXPECT_EQ(centre.pixelColor(centre.width() / 2, centre.height() / 2), QColor(0x20, 0x28, 0x30));
    // The configuration is a single shared instance, so the scheme is put back for the tests that
    // follow.
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), "Plain");
    desktop->updateColor();
}

// The registry's next and previous read a docked window's tab group.
TEST_F(Docking, TabPagesForTheRegistry)
{
    TFormChild *a = OpenAt(5);
    TFormChild *b = OpenAt(5);
    // Both start at -1, which is no valid page, so an index that was not filled in would show.
    int pageA = -1, pageB = -1;
    // TabHost takes the view, not the form. It returns a pointer that identifies the tab group and
    // writes the page number, counted from 0, through its second argument. Equal pointers
    // therefore mean that both windows are pages of one group.
    const void *hostA = TFormChild::FrameGeometry()->TabHost(a->View(), &pageA);
    const void *hostB = TFormChild::FrameGeometry()->TabHost(b->View(), &pageB);
    ASSERT_NE(hostA, nullptr);
    EXPECT_EQ(hostA, hostB);
    EXPECT_EQ(pageA, 0);
    EXPECT_EQ(pageB, 1);
}
