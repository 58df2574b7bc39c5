// Pictures of the broadcast sender, for a look by eye (suites named
// *Screens are no tests).
#include "tests/Source/Views/System/BroadcastSite.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace broadcasttest;

namespace {

// Shows the view, runs the event loop for a moment so that layout and painting are done, then
// writes a grab of it as a PNG under ZORVAL_SCREENS_DIR. A failed ASSERT_TRUE leaves this helper
// only, so the calling test goes on to its end.
void Save(TRv7BroadcastFrm &view, const QString &name)
{
    view.resize(460, 317);
    view.show();
    testsupport::Pump(100);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(view.grab().save(dir + "/" + name + ".png"));
}

} // namespace

TEST(BroadcastScreens, WithTheAllRights)
{
    BroadcastSite site({"Broadcast", "BroadcastAllUser", "BroadcastAllAccount"});
    TRv7BroadcastFrm &view = site.Open();
    view.Form().memoMsg->setPlainText(QStringLiteral(u"The market closes at 12:00 today.\n今日中午十二时收市。"));
    view.Form().rbUser->click();
    view.Form().chkAllUser->click();
    // Sent before the picture is taken, so the status of a finished send is in it.
    view.btnSendClick();
    Save(view, "broadcast_all_rights");
}

TEST(BroadcastScreens, WithoutTheAllRights)
{
    BroadcastSite site;
    TRv7BroadcastFrm &view = site.Open();
    view.Form().memoMsg->setPlainText(QString(130, u'a'));
    view.Form().rbAccount->click();
    view.Form().edtID->setText("DBACC1");
    // Only the release is sent: a press would insert another letter, and the text is to stay at
    // 130 of the 140 counted characters.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(view.Form().memoMsg, &release);
    Save(view, "broadcast_no_rights");
}

TEST(BroadcastScreens, AccountsOnly)
{
    BroadcastSite site({"Broadcast", "BroadcastAllUser", "BroadcastAllAccount"});
    TRv7BroadcastFrm &view = site.Open();
    // The quotes keep a pair whose value holds spaces together as one parameter.
    view.SetupParam({"ACCOUNT=DBACC1,IsJustSendAcct=1,\"MsgInfo=Your margin is below the call level.\""});
    Save(view, "broadcast_accounts_only");
}
