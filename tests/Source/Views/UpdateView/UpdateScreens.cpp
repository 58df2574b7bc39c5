// Pictures of the update check's windows, plain and forced, for a look by
// eye (suites named *Screens are no tests).
#include "Source/Views/UpdateView/TTCancelUpdateForm.h"
#include "Source/Views/UpdateView/TUCForm.h"
#include "Source/Views/UpdateView/TUCFrame.h"
#include "Source/Views/UpdateView/TUpdateAlertFm.h"
#include "Source/Views/UpdateView/TUpdateDescription.h"
#include "tests/support/EventLoop.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The window is shown and the event loop run before the grab, so that pending layout and paint
// events are done. An ASSERT in a helper leaves only the helper: if one picture fails, the caller
// goes on with the next window.
void Save(QWidget &window, const QString &name)
{
    window.show();
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    // mkpath also succeeds when the folder is already there, so repeated saves pass.
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(window.grab().save(dir + "/" + name + ".png"));
}

} // namespace

TEST(UpdateScreens, TheThreeWindows)
{
    // Each pass builds new windows, so ApplyForce of the second pass cannot touch the plain
    // pictures.
    for (const bool forced : {false, true}) {
        const QString suffix = forced ? QStringLiteral("_forced") : QString();
        TTCancelUpdateForm progress;
        TUpdateAlertFm alert;
        TUCForm confirm;
        if (forced) {
            progress.ApplyForce();
            alert.ApplyForce();
            confirm.ApplyForce();
        }
        confirm.Frame()->SetNote(TUpdateDescription::MemoText(
            QStringLiteral("Version 7.0.0.2\r\n- Faster order book.\r\n- The chart keeps its drawings."), 2560 * 1024));
        Save(progress, "update_progress" + suffix);
        Save(alert, "update_alert" + suffix);
        Save(confirm, "update_confirmation" + suffix);
    }
}
