// The unlock dialog: which texts unlock, the growing delay after wrong
// ones, the refused close and minimise, Logout (Esc) reaching the session server, and
// the password renewed by a change in the session.
#include "tests/Source/App/lock/LockWorld.h"

#include "Source/App/TPasswordHash.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/SimSessionServer.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>

using namespace locktest;
using testsupport::WaitUntil;

namespace {

class Unlocking : public LockTest
{
};

// A session server on loopback with one user whose password has a blank.
struct SessionSite {
    testsupport::LineServer server;
    brokersim::SimSessionServer ssm{server};
    TRv7TestingSessionModel model;
    QList<TResponceObject> login, password;

    SessionSite()
    {
        TUserConfigMgr::GetInstance()->SetDDSSection("TOLV_DDS");
        ssm.SetUsers(brokersim::ParseSimUsers("dealer1|Pa ss||user\n"));
        const quint16 port = server.Port();
        TRv7TestingSessionModel::SetClientFactory([port](const QString &, bool) {
            auto client = std::make_unique<TRv7TolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), port, true);
            client->SetReconnectInterval(50);
            return std::unique_ptr<tolvServiceClient>(std::move(client));
        });
        model.Notifier().Listen(kSessionLoginChannel, this,
                                [this](const TResponceObject *const &r) { login << *r; });
        model.Notifier().Listen(kSessionChangePasswordChannel, this,
                                [this](const TResponceObject *const &r) { password << *r; });
    }
    ~SessionSite() { TRv7TestingSessionModel::SetClientFactory({}); }
};

} // namespace

TEST(PasswordHash, KeepsNoPasswordAndSaltsEachTime)
{
    const TPasswordHash a = TPasswordHash::Of(QStringLiteral("Pa ss"));
    const TPasswordHash b = TPasswordHash::Of(QStringLiteral("Pa ss"));
    EXPECT_TRUE(a.IsSet());
    EXPECT_TRUE(a.Matches(QStringLiteral("Pa ss")));
    EXPECT_TRUE(b.Matches(QStringLiteral("Pa ss")));
    EXPECT_FALSE(a.Matches(QStringLiteral("Pa s")));
    // Full-width text is what the login window turns it into.
    EXPECT_TRUE(a.MatchesTyped(QString::fromUtf8("Ｐａ ｓｓ")));
    // Nothing matches an empty hash, nor an empty text.
    const TPasswordHash none = TPasswordHash::Of(QString());
    EXPECT_FALSE(none.IsSet());
    EXPECT_FALSE(none.MatchesTyped(QString()));
    EXPECT_FALSE(a.MatchesTyped(QString()));
}

TEST_F(Unlocking, WhatUnlocksAndTheDelaysAfterWrongTexts)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    testsupport::LogCapture log;
    struct Try {
        const char *text;
        bool accepted;
        qint64 delay;
    };
    const Try refused[] = {{"pa ss", false, 1000}, {"Pass", false, 2000}, {"", false, 4000}};
    QStringList seen;
    WhileLocked([&](TUnlockForm &form) {
        for (const Try &t : refused) {
            SCOPED_TRACE(t.text);
            Type(form, QLatin1String(t.text));
            form.UnlockButton()->click();
            EXPECT_TRUE(form.isVisible());
            EXPECT_FALSE(form.Accepted);
            EXPECT_EQ(form.RetryDelayMs(), t.delay);
            // The wait shows, and the field takes typing through it.
            EXPECT_TRUE(form.WaitLabel()->isVisible());
            EXPECT_EQ(form.WaitLabel()->text(),
                      QStringLiteral("Wrong password: next try in %1 s").arg(t.delay / 1000));
            EXPECT_TRUE(form.PasswordEdit()->isEnabled());
            EXPECT_TRUE(form.UnlockButton()->isEnabled());
            EXPECT_TRUE(form.LogoutButton()->isEnabled());
            EXPECT_EQ(form.PasswordEdit()->selectedText(), form.PasswordEdit()->text());
            EXPECT_EQ(form.Failures(), int(&t - refused) + 1);
            now += t.delay - 1;
            form.CheckRetryDelay();
            EXPECT_TRUE(form.WaitLabel()->isVisible()) << "a millisecond early";
            EXPECT_EQ(form.WaitLabel()->text(), QStringLiteral("Wrong password: next try in 1 s"));
            now += 1;
            form.CheckRetryDelay();
            EXPECT_FALSE(form.WaitLabel()->isVisible());
            EXPECT_EQ(form.RetryDelayMs(), 0);
            EXPECT_TRUE(form.UnlockButton()->isEnabled());
            EXPECT_TRUE(form.PasswordEdit()->isEnabled());
        }
        // Closing before the password was accepted is refused, the OK
        // result included.
        form.close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        form.done(QDialog::Accepted);
        EXPECT_TRUE(form.isVisible());
        // Minimised by the window manager, it comes back.
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        EXPECT_TRUE(WaitUntil([&] { return !form.isMinimized(); }));
        EXPECT_TRUE(form.isVisible());
        // Blanks around the password are slips; Enter unlocks.
        Type(form, QStringLiteral(" Pa ss "));
        QTest::keyClick(form.PasswordEdit(), Qt::Key_Return);
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(lock->Locked());
    EXPECT_TRUE(lock->UnlockForm()->Accepted);
    EXPECT_EQ(boxes, QStringList(3, QStringLiteral("Invalid Password")));
    EXPECT_EQ(log.Count(QStringLiteral("Unlock refused: wrong password")), 3);
    for (const QString &line : log.Lines()) {
        for (const char *secret : {"pa ss", "Pass", "Pa ss"})
            EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
    }

    // The next lock: the exact password, and a success ended the delays.
    WhileLocked([&](TUnlockForm &form) {
        EXPECT_TRUE(form.PasswordEdit()->text().isEmpty());
        Type(form, QStringLiteral("wrong"));
        form.UnlockButton()->click();
        EXPECT_EQ(form.RetryDelayMs(), 1000);
        now += 1000;
        form.CheckRetryDelay();
        Type(form, QStringLiteral("Pa ss"));
        form.UnlockButton()->click();
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(dialogsSeen, 2);
    EXPECT_FALSE(lock->Locked());
}

// "Invalid Password", OK, and at once the next try typed and entered,
// during the wait: the dialog counts the wait down, keeps every key typed
// and checks the try, whole, when the wait ends. A wrong one waits twice as
// long, a right one unlocks; only tries checked count as wrong, however
// often Enter is pressed meanwhile.
TEST_F(Unlocking, ATryEnteredDuringTheWaitIsCheckedWhenItEnds)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    testsupport::LogCapture log;
    struct Round {
        const char *typed;
        qint64 wait;       // the wait the round starts in
        int failuresAfter; // once the try entered in it was checked
    };
    const Round rounds[] = {{"still wrong", 1000, 2}, {"Pa ss", 2000, 2}};
    QStringList heldTexts, shownAfterCheck;
    QList<int> failuresWhileHeld;
    WhileLocked([&](TUnlockForm &form) {
        QLineEdit *field = form.PasswordEdit();
        QTest::keyClicks(field, QStringLiteral("wrong"));
        QTest::keyClick(field, Qt::Key_Return);
        for (const Round &r : rounds) {
            SCOPED_TRACE(r.typed);
            EXPECT_EQ(form.RetryDelayMs(), r.wait);
            // About half a second after the box's OK: the wrong try is
            // still selected, and the first key replaces it.
            now += 500;
            QTest::keyClicks(field, QLatin1String(r.typed));
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Return);
            heldTexts << field->text();
            failuresWhileHeld << form.Failures();
            EXPECT_TRUE(form.TryHeld());
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.WaitLabel()->text(),
                      QStringLiteral("Your try is checked in %1 s").arg((r.wait - 500 + 999) / 1000));
            // The wait runs out; its own timer checks the try.
            now += r.wait - 500;
            if (!WaitUntil([&] { return !form.TryHeld(); }, 5000))
                ADD_FAILURE() << "the try was not checked when the wait ended";
            shownAfterCheck << form.WaitLabel()->text();
            if (form.isVisible()) {
                EXPECT_EQ(form.Failures(), r.failuresAfter);
            }
        }
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(lock->Locked());
    EXPECT_TRUE(lock->UnlockForm()->Accepted);
    EXPECT_EQ(heldTexts, (QStringList{QStringLiteral("still wrong"), QStringLiteral("Pa ss")}));
    EXPECT_EQ(failuresWhileHeld, (QList<int>{1, 2}));
    EXPECT_EQ(boxes, QStringList(2, QStringLiteral("Invalid Password")));
    EXPECT_EQ(log.Count(QStringLiteral("Unlock refused: wrong password")), 2);
    EXPECT_EQ(shownAfterCheck.value(0), QStringLiteral("Wrong password: next try in 2 s"));
}

TEST_F(Unlocking, TheDelayStopsGrowingAtThirtySeconds)
{
    TUnlockForm form;
    form.CheckPassword = [](const QString &) { return false; };
    const qint64 expected[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
    int round = 0;
    for (const qint64 delay : expected) {
        form.UnlockButton()->setEnabled(true);
        form.PasswordEdit()->setEnabled(true);
        form.CheckRetryDelay();
        now += 60000;
        form.CheckRetryDelay();
        // Each a try of its own: the refused text again is none.
        Type(form, QStringLiteral("try %1").arg(++round));
        form.UnlockButton()->click();
        EXPECT_EQ(form.RetryDelayMs(), delay);
    }
}

// "Invalid Password" for "wrong"; then, during the wait or after it, Enter
// or Unlock once more. Pressed on the refused text itself, untouched (a
// second Return, the Return meant for the box that reached the dialog after
// it), it is no try: not held, not checked, no second box and no longer
// wait. A try is held only when the field was changed since the refusal,
// the same text typed again among them, and checked when the wait ends.
enum class Then {
    ReturnTwiceOnTheRefusedText,
    UnlockOnTheRefusedText,
    ReturnOnTheRefusedTextAfterTheWait,
    TheBoxsReturnReachesTheDialog,
    TheSameTextTypedAgain,
    OneKeyTakenBackAndTypedAgain,
    TheRightPasswordTyped,
};

struct RepeatCase {
    const char *name;
    Then then;
    bool held;       // a try waits for the wait's end
    int failures;    // wrong tries counted in all
    qint64 nextWait; // the wait after the end of the first
    bool unlocked;
};

class UnlockingRepeat : public LockTest, public ::testing::WithParamInterface<RepeatCase>
{
};

TEST_P(UnlockingRepeat, OnlyAChangedFieldMakesANewTry)
{
    const RepeatCase &c = GetParam();
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    testsupport::LogCapture log;
    // The box's own Return, for the case whose Return reaches the dialog
    // after the box has closed.
    QPointer<QLineEdit> echoTo;
    platform::ScopedMessageResponder box([&](platform::MessageRequest &request) {
        boxes << request.text;
        if (echoTo)
            QTimer::singleShot(0, echoTo.data(), [field = echoTo] {
                if (field)
                    QTest::keyClick(field.data(), Qt::Key_Return);
            });
        return int(platform::mrOk);
    });
    bool heldAtTheEnd = false, unlockedAtOnce = false;
    int failuresAtTheEnd = -1, boxesAtTheEnd = -1;
    qint64 nextWait = -1;
    QString label;
    WhileLocked([&](TUnlockForm &form) {
        QLineEdit *field = form.PasswordEdit();
        if (c.then == Then::TheBoxsReturnReachesTheDialog)
            echoTo = field;
        QTest::keyClicks(field, QStringLiteral("wrong"));
        QTest::keyClick(field, Qt::Key_Return);
        echoTo = nullptr;
        testsupport::Pump(20);
        EXPECT_EQ(form.Failures(), 1);
        EXPECT_EQ(form.RetryDelayMs(), 1000);
        now += 400;
        switch (c.then) {
        case Then::ReturnTwiceOnTheRefusedText:
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case Then::UnlockOnTheRefusedText: form.UnlockButton()->click(); break;
        case Then::TheSameTextTypedAgain:
            QTest::keyClicks(field, QStringLiteral("wrong"));
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case Then::OneKeyTakenBackAndTypedAgain:
            field->deselect();
            field->end(false);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QStringLiteral("g"));
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case Then::TheRightPasswordTyped:
            QTest::keyClicks(field, QStringLiteral("Pa ss"));
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case Then::ReturnOnTheRefusedTextAfterTheWait:
        case Then::TheBoxsReturnReachesTheDialog: break;
        }
        heldAtTheEnd = form.TryHeld();
        label = form.WaitLabel()->text();
        // The wait runs out.
        now += 600;
        form.CheckRetryDelay();
        if (c.then == Then::ReturnOnTheRefusedTextAfterTheWait) {
            QTest::keyClick(field, Qt::Key_Return);
            form.UnlockButton()->click();
        }
        unlockedAtOnce = !form.isVisible();
        failuresAtTheEnd = form.Failures();
        boxesAtTheEnd = int(boxes.size());
        nextWait = form.RetryDelayMs();
        if (form.isVisible()) {
            now += 60000;
            form.CheckRetryDelay();
            Type(form, QStringLiteral("Pa ss"));
            form.UnlockButton()->click();
        }
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(lock->Locked());
    EXPECT_EQ(heldAtTheEnd, c.held);
    EXPECT_EQ(label, c.held ? QStringLiteral("Your try is checked in 1 s")
                            : QStringLiteral("Wrong password: next try in 1 s"));
    EXPECT_EQ(unlockedAtOnce, c.unlocked);
    // A right password ends the count with the waits.
    EXPECT_EQ(failuresAtTheEnd, c.unlocked ? 0 : c.failures);
    EXPECT_EQ(boxesAtTheEnd, c.failures) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(log.Count(QStringLiteral("Unlock refused: wrong password")), c.failures);
    EXPECT_EQ(nextWait, c.nextWait);
}

INSTANTIATE_TEST_SUITE_P(
    Repeats, UnlockingRepeat,
    ::testing::Values(
        RepeatCase{"ReturnTwiceOnTheRefusedText", Then::ReturnTwiceOnTheRefusedText, false, 1, 0, false},
        RepeatCase{"UnlockOnTheRefusedText", Then::UnlockOnTheRefusedText, false, 1, 0, false},
        RepeatCase{"ReturnOnTheRefusedTextAfterTheWait", Then::ReturnOnTheRefusedTextAfterTheWait, false, 1, 0,
                   false},
        RepeatCase{"TheBoxsReturnReachesTheDialog", Then::TheBoxsReturnReachesTheDialog, false, 1, 0, false},
        RepeatCase{"TheSameTextTypedAgain", Then::TheSameTextTypedAgain, true, 2, 2000, false},
        RepeatCase{"OneKeyTakenBackAndTypedAgain", Then::OneKeyTakenBackAndTypedAgain, true, 2, 2000, false},
        RepeatCase{"TheRightPasswordTyped", Then::TheRightPasswordTyped, true, 1, 0, true}),
    [](const ::testing::TestParamInfo<RepeatCase> &info) { return std::string(info.param.name); });

TEST_F(Unlocking, EscLogsOutOfTheSession)
{
    SessionSite site;
    site.model.Login(QStringLiteral("dealer1"), QStringLiteral("Pa ss"), 1, QStringLiteral("7.0"),
                     QStringLiteral("APP"));
    ASSERT_TRUE(WaitUntil([&] { return !site.login.isEmpty(); }));
    ASSERT_TRUE(site.login.first().Success);
    const QString session = site.model.GetSessionID();
    ASSERT_FALSE(session.isEmpty());

    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    lock->WatchSession(&site.model);
    // What File > Exit does to the session.
    OnExit = [&] { site.model.Logout(session); };

    // A password change in the session: the new one unlocks, the old no more.
    site.model.ChangePassword(QStringLiteral("dealer1"), QStringLiteral("New pw"), 1, QString(),
                              QStringLiteral("Pa ss"));
    ASSERT_TRUE(WaitUntil([&] { return !site.password.isEmpty(); }));
    ASSERT_TRUE(site.password.first().Success);
    WhileLocked([&](TUnlockForm &form) {
        Type(form, QStringLiteral("Pa ss"));
        form.UnlockButton()->click();
        EXPECT_TRUE(form.isVisible());
        now += 1000;
        form.CheckRetryDelay();
        Type(form, QStringLiteral("New pw"));
        form.UnlockButton()->click();
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_FALSE(lock->Locked());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Invalid Password")});

    // Esc is Logout: the dialog ends, then the main window closes as File > Exit.
    WhileLocked([&](TUnlockForm &form) {
        EXPECT_EQ(exits, 0);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(exits, 0) << "not inside the dialog's loop";
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(lock->UnlockForm()->LoggedOut);
    EXPECT_FALSE(lock->UnlockForm()->isVisible());
    EXPECT_GE(site.server.WaitForLine("logout|0|" + session.toLatin1() + "|"), 0);
}
