// The dock guides on a real X server without a compositor (Xvfb): no
// per-pixel transparency, so each guide window is cut to its image's opaque
// pixels, and showing it takes no focus.
#include "Source/Views/Docking/TDockIndicator.h"
#include "Source/Views/Docking/TImageListDIB.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <gtest/gtest.h>

TEST(DockGuidesOnX, CutToShapeAndTakingNoFocus)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_FALSE(TDockIndicator::TransparencyAvailable());
    TImageListDIB images(41, 41), active(41, 41);
    ASSERT_TRUE(images.GetInstRes(QStringLiteral("VSDOCKINSIDEFILL")));
    ASSERT_TRUE(active.GetInstRes(QStringLiteral("ACTIVEVSDOCKINSIDEFILL")));

    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return edit.hasFocus(); }));

    TDockIndicator guide(&images, &active, 0);
    guide.setGeometry(100, 100, 35, 35);
    guide.MakeVisible(255);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return guide.isVisible() && guide.windowHandle()->isExposed(); }));
    EXPECT_EQ(guide.mask(), images.CreateRegionFromItem(0));
    EXPECT_FALSE(guide.mask().isEmpty());
    testsupport::Pump(100);
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_FALSE(guide.isActiveWindow());
    guide.Fade(0, 25);
    guide.FadeDelayTimer();
    EXPECT_FALSE(guide.isVisible());
}
