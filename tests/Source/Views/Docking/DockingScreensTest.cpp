// Pictures of the docking desktop: windows at the edges, a tab group in the
// centre, a floating window and a folded window's channel, in two schemes.
#include "Source/Views/Docking/TDockIndicator.h"
#include "Source/Views/Docking/TDockManipulator.h"
#include "tests/Source/Views/Docking/DockingWorld.h"

#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QPainter>
#include <QScreen>

using namespace dockingtest;
using DockingScreensSite = TRv7DockDesktop::TDockSite;

namespace {

// Pictures for a look by eye (not part of the test run).
class DockingScreens : public Docking
{
};

} // namespace

TEST_F(DockingScreens, EdgesCentreFloatingAndChannel)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR) + QStringLiteral("/docking");
    // mkpath also succeeds when the directory is already there, so repeated runs write over the
    // old pictures.
    ASSERT_TRUE(QDir().mkpath(dir));
    // Two windows share position 5 and so form the tab group in the centre. The order matters: the
    // code below picks Book and Alerts by their index, 2 and 5.
    const struct {
        const char *name, *caption;
        int position;
    } windows[] = {
        {"Watch", "Watch List", 1},      {"Depth", "Market Depth 0005", 2}, {"Book", "Order Book", 5},
        {"Trades", "Trades", 5},         {"News", "News", 4},               {"Alerts", "Alerts", 3},
    };
    for (const char *scheme : {"Plain", "Night"}) {
        // Storing the scheme's name repaints nothing by itself; updateColor has the desktop take
        // it up. The windows are opened after that, so they are built with the new scheme in
        // force.
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), scheme);
        desktop->updateColor();
        QList<TFormChild *> opened;
        for (const auto &w : windows) {
            auto *view = new CountingView(QString::fromLatin1(w.name));
            view->DefaultDockPosition = std::uint8_t(w.position);
            view->layout()->addWidget(new QLabel(QString::fromLatin1(w.caption) + QStringLiteral(" content"), view));
            auto *form = new TFormChild(nullptr, false, view);
            form->SetCustomCaption(QString::fromLatin1(w.caption));
            form->ShowDefault();
            opened << form;
        }
        // Folds Alerts away, which gives the picture its channel at the edge.
        desktop->AutoHide(*opened[5]);
        TFormChild *floating = OpenAt(0, QStringLiteral("Ticket"));
        floating->SetCustomCaption(QStringLiteral("Order Ticket"));
        // Trades was opened after Order Book in the same tab group, so Order Book is activated to
        // bring it to the front.
        opened[2]->FormActivate(opened[2]);
        QCoreApplication::processEvents();
        // The floating window drawn where it floats, over the desktop.
        QPixmap shot = main->grab();
        {
            QPainter painter(&shot);
            // A grab of the main window holds just its own contents, so the floating window is
            // painted in at its distance from the main window.
            const QPoint at = floating->DockWidget()->pos() - main->pos();
            painter.drawPixmap(at, floating->DockWidget()->grab());
        }
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/desktop-%1.png").arg(QString::fromLatin1(scheme).toLower())));
        // The windows are deleted and the pending deletions run before the next scheme, or its
        // picture would show two sets.
        for (TFormChild *form : opened)
            delete form;
        delete floating;
        FlushDeletes();
    }
    // The stored scheme outlasts this test, so it is put back for those that follow.
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), "Plain");
    desktop->updateColor();
}

namespace {

// The main window with the guide windows of a drag drawn where they lie.
QPixmap WithGuides(QMainWindow &main, const TDockManipulator &guides)
{
    QPixmap shot = main.grab();
    QPainter painter(&shot);
    // Guides have screen positions, the picture starts at the window's own corner. With that
    // corner at (50, 50), a guide at (150, 300) is drawn at (100, 250).
    const QPoint origin = main.mapToGlobal(QPoint(0, 0));
    for (int i = 0; i < TDockManipulator::GuideCount; ++i) {
        TDockIndicator *guide = guides.Indicator(i);
        // Guides that are not offered are parked at the off-screen rectangle while they may still
        // count as visible, so both are tested.
        if (guide && guide->isVisible() && guide->geometry() != TDockManipulator::OffScreen)
            painter.drawPixmap(guide->pos() - origin, guide->grab());
    }
    return shot;
}

} // namespace

TEST_F(DockingScreens, GuidesOverAnEmptyDesktopAndAroundAWindow)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR) + QStringLiteral("/docking");
    ASSERT_TRUE(QDir().mkpath(dir));
    TFormChild *dragged = OpenAt(0, QStringLiteral("Ticket"));
    {
        // The block ends this manipulator before a window is docked and a second manipulator is
        // made for the new layout.
        TDockManipulator guides(dragged->DockWidget(), main->geometry(), main->mapToGlobal(QPoint(0, 0)), desktop);
        // With the centre itself as the target there is no window to dock around, the state for
        // the first picture.
        guides.SetTargetControl(desktop->Centre());
        guides.Show(255);
        EXPECT_TRUE(WithGuides(*main, guides).save(dir + QStringLiteral("/guides-empty.png")));
    }
    TFormChild *target = OpenAt(5, QStringLiteral("Book"));
    target->SetCustomCaption(QStringLiteral("Order Book"));
    QCoreApplication::processEvents();
    TDockManipulator guides(dragged->DockWidget(), main->geometry(), main->mapToGlobal(QPoint(0, 0)), desktop);
    guides.TargetContainer = desktop->Centre();
    guides.SetTargetControl(target->DockWidget());
    guides.Show(255);
    // Guide 7 is the right arm of the diamond, so the picture also shows how a highlighted guide
    // looks beside plain ones.
    guides.SetActiveStyle(7);
    EXPECT_TRUE(WithGuides(*main, guides).save(dir + QStringLiteral("/guides-diamond.png")));
}
