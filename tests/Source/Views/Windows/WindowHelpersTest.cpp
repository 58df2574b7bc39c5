// Window helpers: the caption-button count a window's decorations give, and
// the focus moving to the first control that can take it.
#include "Source/Views/Rv7WindowHelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowHelpers, CaptionButtonCountFollowsTheDecorations)
{
    struct Case {
        Qt::WindowFlags flags;
        int expected;
    };
    // Minimise or maximise alone still counts 3, since Windows draws both buttons beside close as
    // soon as one is present. Tool windows have room for close only, whatever other hints they
    // carry, and without a system menu there are no buttons.
    const Case cases[] = {
        {Qt::Window, 3},
        {Qt::Dialog, 1},
        {Qt::Tool, 1},
        {Qt::Window | Qt::FramelessWindowHint, 0},
        {Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint, 0},
        {Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, 1},
        {Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, 3},
        {Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint, 3},
        {Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint, 1},
    };
    for (const Case &c : cases) {
        QWidget w(nullptr, c.flags);
        EXPECT_EQ(GeWindowsSysBtnCount(&w), c.expected) << int(c.flags);
    }
    EXPECT_EQ(GeWindowsSysBtnCount(nullptr), 0);
}


TEST(WindowHelpers, FocusNextTakesTheFirstTabStop)
{
    QWidget window;
    auto *disabled = new QLineEdit(&window);
    disabled->setEnabled(false);
    auto *noTab = new QLineEdit(&window);
    noTab->setFocusPolicy(Qt::ClickFocus);
    auto *target = new QLineEdit(&window);
    auto *later = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // Null entries, disabled controls and those that take focus by click only are passed over; the
    // search stops at target and never reaches later.
    FocusNext({nullptr, disabled, noTab, target, later});
    // Asks the window for its own focus child, which does not depend on the desktop really
    // activating the window.
    EXPECT_EQ(window.focusWidget(), target);
    // With no control that qualifies, the focus stays where it was.
    FocusNext({disabled, noTab});
    EXPECT_EQ(window.focusWidget(), target);
}

