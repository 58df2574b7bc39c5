// A picture of the locked main window with the unlock dialog, for a look by
// eye (not part of the test run).
#include "tests/Source/App/lock/LockWorld.h"

#include <QDir>
#include <QPainter>

using namespace locktest;

namespace {

class LockScreens : public LockTest
{
};

} // namespace

TEST_F(LockScreens, LockedDesktopWithTheUnlockDialog)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR) + QStringLiteral("/lock");
    ASSERT_TRUE(QDir().mkpath(dir));
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    Open("Order Book");
    Open("Trades");
    WhileLocked([&](TUnlockForm &form) {
        Type(form, QStringLiteral("secret"));
        QCoreApplication::processEvents();
        QPixmap shot = main->grab();
        {
            QPainter painter(&shot);
            painter.drawPixmap(form.pos() - main->pos(), form.grab());
        }
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/locked.png")));
        Type(form, QStringLiteral("Pa ss"));
        form.UnlockButton()->click();
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(dialogsSeen, 1);
}
