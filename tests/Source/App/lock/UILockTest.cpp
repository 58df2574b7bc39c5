// The screen lock: its settings, the idle check on an injected clock, the
// manual lock, and what the desktop looks like before, during and after.
#include "tests/Source/App/lock/LockWorld.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Views/Docking/TDockIndicator.h"
#include "Source/Views/Docking/TDockManipulator.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "Source/Core/Events/TScreenLockGate.h"
#include "platform/BoxPlace.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvNestedWait.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

using namespace locktest;
using testsupport::WaitUntil;

namespace {

const auto *g_config = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nColor=Plain\nIsNewSSM=Y\n[Plain]\nBackColor=$00F0F0F0\n[TOLV_DDS]\nhost=dds.example\nport=7100\n"));

class UILock : public LockTest
{
};

void Unlock(TUnlockForm &form)
{
    form.PasswordEdit()->setText(QStringLiteral("Pa ss"));
    form.UnlockButton()->click();
}

// The stacking a window system shows: a window goes on top when it is shown
// or raised. Offscreen, Qt keeps none of its own to ask.
class ScreenStack : public QObject
{
public:
    explicit ScreenStack(QWidget *bottom)
    {
        m_order << bottom;
        qApp->installEventFilter(this);
    }
    ~ScreenStack() override { qApp->removeEventFilter(this); }

    // The windows named, bottom to top, by their names.
    QStringList Order(const QHash<QWidget *, QString> &names) const
    {
        QStringList order;
        for (const QPointer<QObject> &window : m_order) {
            auto *widget = qobject_cast<QWidget *>(window.data());
            if (widget && widget->isVisible() && names.contains(widget))
                order << names.value(widget);
        }
        return order;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            m_order.removeIf([watched](const QPointer<QObject> &w) { return !w || w == watched; });
            m_order << watched;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QObject>> m_order;
};

int GuidesShown()
{
    int shown = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        shown += qobject_cast<TDockIndicator *>(window) && window->isVisible() ? 1 : 0;
    return shown;
}

} // namespace

TEST_F(UILock, SettingsDecideTheIdleCheck)
{
    struct Case {
        const char *enabled, *minutes;
        bool timer;
        const char *line;
    } cases[] = {
        {"N", "5", false, "Disable auto lock UI"},
        {"Y", "0", false, "Disable auto lock UI"},
        {"Y", "-3", false, "Disable auto lock UI"},
        {"Y", "5", true, "Auto Lock Interval = 300"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        Store("AutoLockUI", QLatin1String(c.enabled));
        Store("AutoLockInterval", QLatin1String(c.minutes));
        testsupport::LogCapture log;
        MakeLock();
        EXPECT_EQ(log.Count(QLatin1String(c.line)), 1);
        ASSERT_EQ(lock->LockTimer() != nullptr, c.timer);
        if (c.timer) {
            EXPECT_EQ(lock->LockInterval(), 300);
            EXPECT_EQ(lock->LockTimer()->interval(), 1000);
            EXPECT_FALSE(lock->LockTimer()->isActive()) << "waits for the desktop";
            lock->StartLockTimer();
            EXPECT_TRUE(lock->LockTimer()->isActive());
            EXPECT_EQ(log.Count(QStringLiteral("Auto lock timer has started!")), 1);
        } else {
            lock->StartLockTimer();
            // However long the user is away, nothing locks.
            now += 100LL * 24 * 3600 * 1000;
            lock->ProcessAutoLockUI();
            EXPECT_FALSE(lock->Locked());
        }
        lock.reset();
    }
}

TEST_F(UILock, IdleLongerThanTheIntervalLocks)
{
    MakeLock();
    lock->StartLockTimer();
    now += 300000;
    lock->ProcessAutoLockUI();
    EXPECT_FALSE(lock->Locked()) << "exactly the interval is not over it";
    EXPECT_EQ(lock->UnlockForm(), nullptr);

    // Input in between starts the count again.
    now += 1;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(main.get(), &key);
    now += 200000;
    lock->ProcessAutoLockUI();
    EXPECT_FALSE(lock->Locked());
    QWheelEvent wheel(QPointF(5, 5), QPointF(45, 45), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(main.get(), &wheel);
    now += 300001;

    testsupport::LogCapture log;
    bool lockedInside = false, timerOff = false;
    WhileLocked([&](TUnlockForm &form) {
        lockedInside = lock->Locked();
        timerOff = !lock->LockTimer()->isActive();
        // The manual lock while locked does nothing.
        main->HandleShortcutExecute(main->keyManualLockUI);
        Unlock(form);
    });
    lock->ProcessAutoLockUI();
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_TRUE(lockedInside);
    EXPECT_TRUE(timerOff) << "no idle check while locked";
    EXPECT_EQ(log.Count(QStringLiteral("Manul Lock UI!")), 0);
    EXPECT_FALSE(lock->Locked());
    EXPECT_TRUE(lock->LockTimer()->isActive());
    // Unlocking is input: the count starts again.
    now += 1000;
    lock->ProcessAutoLockUI();
    EXPECT_FALSE(lock->Locked());
    EXPECT_EQ(dialogsSeen, 1);
}

// A box open when the idle time runs out: the lock comes at once. The view
// its caller goes on with stays, covered with the box itself, and the box
// is still there, unanswered, after the unlock.
TEST_F(UILock, TheIdleLockComesOverAnOpenBox)
{
    MakeLock();
    TFormChild *view = Open("Order Book");
    ASSERT_NE(view, nullptr);
    const QPointer<TFormChild> kept(view);
    lock->StartLockTimer();
    now += 300001;
    bool keptUnderLock = false, covered = false, boxStillOpen = false;
    int boxesWhenUnlocked = -1;
    {
        platform::ScopedMessageResponder answer([&](platform::MessageRequest &) {
            WhileLocked([&](TUnlockForm &form) {
                keptUnderLock = !kept.isNull() && lock->DeskCovered() && lock->DeskPutAway() == nullptr;
                const QWidget *cover =
                    main->findChild<QWidget *>(QStringLiteral("UILockCover"), Qt::FindDirectChildrenOnly);
                covered = cover && cover->isVisible() && cover->geometry() == main->rect();
                Unlock(form);
            });
            lock->ProcessAutoLockUI();
            boxStillOpen = platform::OpenMessageBoxes() > 0;
            boxesWhenUnlocked = dialogsSeen;
            return int(platform::mrOk);
        });
        RV7MessageDlg(QStringLiteral("Question"), TMsgDlgType::Confirmation, platform::mbOK, 0);
    }
    EXPECT_EQ(boxesWhenUnlocked, 1);
    EXPECT_TRUE(keptUnderLock);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(boxStillOpen) << "the box was answered for the user";
    EXPECT_FALSE(lock->Locked());
    EXPECT_FALSE(lock->DeskCovered());
    EXPECT_EQ(main->findChild<QWidget *>(QStringLiteral("UILockCover")), nullptr);
    EXPECT_TRUE(!kept.isNull() && TFormChild::ScreenOrder().contains(kept.data()));
    EXPECT_EQ(Windows("Order Book"), 1);
    EXPECT_EQ(defaultLoads + clientLoads, 0);
}

TEST_F(UILock, TheShortcutLocksAtOnce)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    testsupport::LogCapture log;
    WhileLocked([&](TUnlockForm &form) {
        EXPECT_TRUE(form.isModal());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Unlock"));
        EXPECT_EQ(form.PasswordEdit()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(form.PasswordEdit()->text().isEmpty());
        Unlock(form);
    });
    main->HandleShortcutExecute(main->keyManualLockUI);
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_EQ(log.Count(QStringLiteral("Manul Lock UI!")), 1);
    EXPECT_FALSE(lock->Locked());
}

// The lock key pressed while a view waits for a server's answer (the wait
// runs the event loop, which delivers the key): the lock comes at once, the
// views stay open under it, and the wait goes on after the unlock. The key
// again inside the unlock dialog changes nothing, nor after it.
TEST_F(UILock, TheShortcutLocksOverAViewsWait)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    TFormChild *view = Open("Order Book");
    ASSERT_NE(view, nullptr);
    const QPointer<TFormChild> kept(view);
    bool keptUnderLock = false;
    WhileLocked([&](TUnlockForm &form) {
        keptUnderLock = !kept.isNull() && lock->DeskCovered();
        main->HandleShortcutExecute(main->keyManualLockUI);
        Unlock(form);
    });
    int dialogsInWait = -1;
    bool lockedAfterUnlock = true;
    {
        tolvNestedWait wait(20000);
        QTimer::singleShot(0, main.get(), [&] {
            main->HandleShortcutExecute(main->keyManualLockUI);
            dialogsInWait = dialogsSeen;
            lockedAfterUnlock = lock->Locked();
            wait.Quit();
        });
        ASSERT_EQ(wait.Run(), tolvNestedWait::Ended);
    }
    EXPECT_EQ(dialogsInWait, 1);
    EXPECT_TRUE(keptUnderLock) << "the view was closed under the wait";
    EXPECT_FALSE(lockedAfterUnlock);
    testsupport::Pump(200);
    EXPECT_FALSE(lock->Locked());
    EXPECT_EQ(dialogsSeen, 1) << "the key locked again after the unlock";
    EXPECT_EQ(Windows("Order Book"), 1);
}

TEST_F(UILock, ChangedSettingsApplyAtOnce)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    lock->StartLockTimer();
    EXPECT_EQ(lock->LockTimer(), nullptr);

    testsupport::LogCapture log;
    Store("AutoLockUI", QStringLiteral("Y"));
    Store("AutoLockInterval", QStringLiteral("1"));
    TRv7UILock::NotifyAutoLockChanged();
    EXPECT_EQ(log.Count(QStringLiteral("Auto Lock Interval = 60")), 1);
    EXPECT_EQ(log.Count(QStringLiteral("Auto lock timer has started!")), 1);
    ASSERT_NE(lock->LockTimer(), nullptr);
    EXPECT_TRUE(lock->LockTimer()->isActive());
    // Nothing changed: the timer is left as it is.
    QTimer *timer = lock->LockTimer();
    lock->ProcessAutoLockNotifyEvent();
    EXPECT_EQ(lock->LockTimer(), timer);

    // The new timer's own tick locks after a minute without input.
    now += 60001;
    WhileLocked(&Unlock);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return dialogsSeen == 1 && !lock->Locked(); }));

    // Off again: no timer.
    Store("AutoLockUI", QStringLiteral("N"));
    lock->ProcessAutoLockNotifyEvent();
    EXPECT_EQ(lock->LockTimer(), nullptr);
    Flush();
}

TEST_F(UILock, TheDesktopGoesAndComesBack)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    Open("Order Book");
    Open("Trades");
    ASSERT_EQ(Windows("Order Book"), 1);
    ASSERT_EQ(Windows("Trades"), 1);
    QWidget alert;
    alert.setWindowTitle(QStringLiteral("Price alert"));
    alert.resize(200, 80);
    alert.show();
    std::unique_ptr<QWidget> lateAlert;
    // A stale lock file is replaced.
    {
        QFile stale(TRv7UILock::LockFileName());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
    }

    bool alertHidden = false, lateHidden = false, fileWritten = false;
    int viewsWhileLocked = -1;
    WhileLocked([&](TUnlockForm &form) {
        viewsWhileLocked = Windows("Order Book") + Windows("Trades");
        alertHidden = !alert.isVisible();
        QFile file(TRv7UILock::LockFileName());
        fileWritten = file.open(QIODevice::ReadOnly) && file.readAll().contains("FrameID=Order Book");
        // One that opens while locked is hidden too.
        lateAlert = std::make_unique<QWidget>();
        lateAlert->show();
        QCoreApplication::processEvents();
        lateHidden = !lateAlert->isVisible();
        Unlock(form);
    });
    // From the event loop, as the shortcut does it.
    testsupport::LogCapture log;
    QTimer::singleShot(0, main.get(), [this] { main->HandleShortcutExecute(main->keyManualLockUI); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return dialogsSeen == 1 && !lock->Locked(); }));
    Flush();
    EXPECT_EQ(log.Count(QStringLiteral("Duplicate form name")), 0);
    EXPECT_EQ(viewsWhileLocked, 0);
    EXPECT_TRUE(alertHidden);
    EXPECT_TRUE(lateHidden);
    EXPECT_TRUE(fileWritten);
    EXPECT_EQ(menu, (QList<bool>{false, true}));
    EXPECT_EQ(Windows("Order Book"), 1);
    EXPECT_EQ(Windows("Trades"), 1);
    EXPECT_TRUE(alert.isVisible());
    EXPECT_TRUE(lateAlert->isVisible());
    EXPECT_EQ(defaultLoads + clientLoads, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(UILock, ARestoreWithoutTheLockFileFallsBack)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    Open("Trades");

    // The file gone: the message and the user's own layout.
    WhileLocked([&](TUnlockForm &form) {
        QFile::remove(TRv7UILock::LockFileName());
        Unlock(form);
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Loading layout error. Client default layout will be loaded.")});
    EXPECT_EQ(clientLoads, 1);
    EXPECT_EQ(defaultLoads, 0);

    // A file that cannot be read (a folder stands in its place): logged, and
    // the default layout. A damaged dock entry alone no longer fails a load.
    testsupport::LogCapture log;
    WhileLocked([&](TUnlockForm &form) {
        QFile::remove(TRv7UILock::LockFileName());
        EXPECT_TRUE(QDir().mkpath(TRv7UILock::LockFileName()));
        Unlock(form);
    });
    main->HandleManualLockUI(nullptr);
    EXPECT_EQ(log.Count(QStringLiteral("Load desktop failed[") + TRv7UILock::LockFileName() + QStringLiteral("]:")),
              1);
    EXPECT_EQ(defaultLoads, 1);
    EXPECT_EQ(menu.last(), true) << "the menu comes back whatever happened";
    EXPECT_FALSE(lock->Locked());
}

// The desktop cannot be saved (a folder stands in the lock file's place):
// the views are not closed but covered, and the unlock shows the same views
// without loading any layout.
TEST_F(UILock, ADesktopThatCannotBeSavedStaysUnderTheLock)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    Open("Order Book");
    Open("Trades");
    QList<QPointer<TFormChild>> before;
    for (TFormChild *form : TFormChild::ScreenOrder())
        before << form;
    ASSERT_EQ(before.size(), 2);
    QWidget alert;
    alert.resize(200, 80);
    alert.show();
    ASSERT_TRUE(QDir().mkpath(TRv7UILock::LockFileName() + "/inside"));

    bool covered = false, alertHidden = false;
    int viewsWhileLocked = -1;
    WhileLocked([&](TUnlockForm &form) {
        viewsWhileLocked = int(TFormChild::ScreenOrder().size());
        const QWidget *cover = main->findChild<QWidget *>(QStringLiteral("UILockCover"), Qt::FindDirectChildrenOnly);
        covered = cover && cover->isVisible() && cover->geometry() == main->rect();
        // The main window grows: the cover grows with it.
        main->resize(main->width() + 40, main->height() + 30);
        QCoreApplication::processEvents();
        covered = covered && cover->geometry() == main->rect();
        alertHidden = !alert.isVisible();
        Unlock(form);
    });
    testsupport::LogCapture log;
    QTimer::singleShot(0, main.get(), [this] { main->HandleShortcutExecute(main->keyManualLockUI); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return dialogsSeen == 1 && !lock->Locked(); }));
    Flush();
    EXPECT_EQ(viewsWhileLocked, 2);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(alertHidden);
    EXPECT_EQ(log.Count(QStringLiteral("Save desktop failed[") + TRv7UILock::LockFileName() + QStringLiteral("]")), 1);
    // The very same windows, shown again; nothing loaded in their place.
    ASSERT_EQ(TFormChild::ScreenOrder().size(), 2);
    for (const QPointer<TFormChild> &form : std::as_const(before))
        EXPECT_TRUE(form && TFormChild::ScreenOrder().contains(form.data()));
    EXPECT_EQ(Windows("Order Book"), 1);
    EXPECT_EQ(Windows("Trades"), 1);
    EXPECT_EQ(main->findChild<QWidget *>(QStringLiteral("UILockCover")), nullptr);
    EXPECT_TRUE(alert.isVisible());
    EXPECT_EQ(defaultLoads + clientLoads, 0);
    EXPECT_EQ(log.Count(QStringLiteral("Load desktop failed[")), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(menu, (QList<bool>{false, true}));
    EXPECT_TRUE(QFileInfo(TRv7UILock::LockFileName() + "/inside").isDir());

    // Once the desktop can be saved again the lock closes the views as ever.
    ASSERT_TRUE(QDir(TRv7UILock::LockFileName()).removeRecursively());
    int viewsAfterwards = -1;
    WhileLocked([&](TUnlockForm &form) {
        viewsAfterwards = Windows("Order Book") + Windows("Trades");
        Unlock(form);
    });
    main->HandleManualLockUI(nullptr);
    Flush();
    EXPECT_EQ(viewsAfterwards, 0);
    EXPECT_EQ(Windows("Order Book"), 1);
    EXPECT_EQ(Windows("Trades"), 1);
}

// The main menu is on after the unlock exactly when no other holder still
// keeps it off: the start until its desktop is loaded, a desktop load, the
// language switch, each giving back only its own hold whenever it is done,
// before the unlock or after it; the lock over a question open (the views
// kept under covers) or over nothing (the views put away and brought back)
// alike. The menu goes off once and comes on once, as the last hold goes.
struct HeldBy {
    const char *holder;
    bool givenBackWhileLocked;
};

struct HoldCase {
    const char *name;
    std::vector<HeldBy> holders; // taken before the lock, in this order
    bool overABox;
};

class UILockMenuHolds : public LockTest, public ::testing::WithParamInterface<HoldCase>
{
};

TEST_P(UILockMenuHolds, TheMenuComesOnWithTheLastHoldGivenBack)
{
    const HoldCase &c = GetParam();
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    ASSERT_NE(Open("Order Book"), nullptr);
    std::vector<TMainMenuHolds::Hold> taken;
    for (const HeldBy &h : c.holders)
        taken.push_back(holds.Take(QLatin1String(h.holder)));
    QStringList holdersWhileLocked, holdersAtRestore;
    bool offWhileLocked = false;
    main->OnLoadLayout = [&] { holdersAtRestore = holds.Holders(); };
    WhileLocked([&](TUnlockForm &form) {
        holdersWhileLocked = holds.Holders();
        offWhileLocked = !holds.MenuOn() && !menu.isEmpty() && !menu.last();
        for (std::size_t i = 0; i < c.holders.size(); ++i) {
            if (c.holders[i].givenBackWhileLocked)
                taken[i].Release();
        }
        offWhileLocked = offWhileLocked && !holds.MenuOn() && !menu.last();
        Unlock(form);
    });
    if (c.overABox) {
        // A view's box waits in its own loop; the key comes inside it.
        platform::ScopedMessageResponder box([&](platform::MessageRequest &) {
            main->HandleShortcutExecute(main->keyManualLockUI);
            return int(platform::mrOk);
        });
        EXPECT_EQ(RV7MessageDlg(QStringLiteral("Sure?"), TMsgDlgType::Confirmation, platform::mbOK, 0),
                  int(platform::mrOk));
    } else {
        main->HandleShortcutExecute(main->keyManualLockUI);
    }
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(lock->Locked());
    EXPECT_TRUE(offWhileLocked);
    EXPECT_TRUE(holdersWhileLocked.contains(QStringLiteral("screen lock")))
        << holdersWhileLocked.join(u',').toStdString();
    if (!c.overABox) {
        EXPECT_TRUE(holdersAtRestore.contains(QStringLiteral("screen lock's restore")))
            << holdersAtRestore.join(u',').toStdString();
    }
    QStringList stillHeld;
    for (const HeldBy &h : c.holders) {
        if (!h.givenBackWhileLocked)
            stillHeld << QLatin1String(h.holder);
    }
    EXPECT_EQ(holds.Holders(), stillHeld) << "the lock gave back another's hold, or kept its own";
    EXPECT_EQ(holds.MenuOn(), stillHeld.isEmpty());
    // Those still held give theirs back, one by one, in the order taken.
    for (std::size_t i = 0; i < c.holders.size(); ++i) {
        if (c.holders[i].givenBackWhileLocked)
            continue;
        EXPECT_FALSE(holds.MenuOn());
        taken[i].Release();
    }
    EXPECT_TRUE(holds.MenuOn());
    EXPECT_EQ(menu, (QList<bool>{false, true})) << "menu calls: " << ::testing::PrintToString(menu);
    EXPECT_EQ(Windows("Order Book"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, UILockMenuHolds,
    ::testing::Values(
        HoldCase{"OverNothingHeld", {}, false},
        HoldCase{"OverTheStartStillLoading", {{"start", false}}, false},
        HoldCase{"OverTheStartLoadedWhileLocked", {{"start", true}}, false},
        HoldCase{"OverADesktopLoad", {{"Load Desktop", false}, {"closing the views", false}}, true},
        HoldCase{"OverADesktopLoadDoneWhileLocked", {{"Load Desktop", true}}, true},
        HoldCase{"OverALanguageSwitch", {{"language switch", false}}, true},
        HoldCase{"NestedHoldsGivenBackInEitherOrder",
                 {{"start", false}, {"language switch", true}, {"desktop load", false}, {"desktop load", true}},
                 false},
        HoldCase{"NestedHoldsAllGivenBackWhileLocked", {{"start", true}, {"desktop load", true}}, true}),
    [](const ::testing::TestParamInfo<HoldCase> &info) { return std::string(info.param.name); });

// A view asked for by name while the screen is locked (a server's event, a
// view's timer): docked into the main window, floating in a window of its
// own, or a dialog view. Nothing of it opens under the lock, and the unlock
// dialog keeps the input; once the desk is back it opens as asked, once.
enum class Opens { Docked, Floating, Dialog };

struct LateViewCase {
    const char *name;
    Opens opens;
    bool overABox;
};

class LateView : public NamedView
{
public:
    LateView(QString name, Opens opens) : NamedView(name), m_opens(opens), m_name(std::move(name))
    {
        DefaultDockPosition = opens == Opens::Docked ? 5 : 0;
    }
    bool GetIsDialog() const override { return m_opens == Opens::Dialog; }
    TFrameRv7Base *Clone() override { return new LateView(m_name, m_opens); }

private:
    Opens m_opens;
    QString m_name;
};

class UILockLateView : public LockTest, public ::testing::WithParamInterface<LateViewCase>
{
};

TEST_P(UILockLateView, AViewAskedForWhileLockedOpensAfterTheUnlock)
{
    const LateViewCase &c = GetParam();
    Store("AutoLockUI", QStringLiteral("N"));
    TRv7MainControl::GetInstance()->RegisterFrame(0, std::make_unique<LateView>(QStringLiteral("Late"), c.opens));
    MakeLock();
    ASSERT_NE(Open("Order Book"), nullptr);
    const auto lateWindows = [] {
        int count = 0;
        for (TFormChild *form : TFormChild::ScreenOrder())
            count += form->View() && form->View()->GetFrameName() == QLatin1String("Late") ? 1 : 0;
        return count;
    };
    // The dialog view, whenever it comes: noted and closed, so that no
    // case waits on it.
    bool dialogWhileLocked = false;
    int dialogs = 0;
    QTimer dialogWatch;
    QObject::connect(&dialogWatch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<TFormChild *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->View() || dialog->View()->GetFrameName() != QLatin1String("Late"))
            return;
        ++dialogs;
        dialogWhileLocked = dialogWhileLocked || lock->Locked();
        dialog->close();
    });
    dialogWatch.start(5);
    int lateWhileLocked = -1;
    bool unlockKeptTheInput = false;
    WhileLocked([&](TUnlockForm &form) {
        TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QStringLiteral("Late"), QString());
        testsupport::Pump(50);
        lateWhileLocked = lateWindows();
        unlockKeptTheInput = QApplication::activeModalWidget() == &form;
        Unlock(form);
    });
    if (c.overABox) {
        platform::ScopedMessageResponder box([&](platform::MessageRequest &) {
            main->HandleShortcutExecute(main->keyManualLockUI);
            return int(platform::mrOk);
        });
        RV7MessageDlg(QStringLiteral("Sure?"), TMsgDlgType::Confirmation, platform::mbOK, 0);
    } else {
        main->HandleShortcutExecute(main->keyManualLockUI);
    }
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_FALSE(lock->Locked());
    EXPECT_EQ(lateWhileLocked, 0) << "the view opened under the lock";
    EXPECT_TRUE(unlockKeptTheInput) << "a window over the unlock dialog took its input";
    if (c.opens == Opens::Dialog) {
        EXPECT_TRUE(WaitUntil([&] { return dialogs == 1; }));
        EXPECT_FALSE(dialogWhileLocked) << "the dialog view came over the unlock dialog";
    } else {
        ASSERT_TRUE(WaitUntil([&] { return Windows("Late") == 1; }));
        TFormChild *late = nullptr;
        for (TFormChild *form : TFormChild::ScreenOrder())
            if (form->View() && form->View()->GetFrameName() == QLatin1String("Late"))
                late = form;
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(late->IsFloating(), c.opens == Opens::Floating);
    }
    testsupport::Pump(50);
    dialogWatch.stop();
    EXPECT_EQ(lateWindows(), c.opens == Opens::Dialog ? 0 : 1);
    EXPECT_EQ(dialogs, c.opens == Opens::Dialog ? 1 : 0);
    EXPECT_EQ(TScreenLockGate::Kept(), 0);
    EXPECT_EQ(Windows("Order Book"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Opens, UILockLateView,
    ::testing::Values(LateViewCase{"Docked", Opens::Docked, false}, LateViewCase{"Floating", Opens::Floating, false},
                      LateViewCase{"Dialog", Opens::Dialog, false},
                      LateViewCase{"DockedOverABox", Opens::Docked, true},
                      LateViewCase{"DialogOverABox", Opens::Dialog, true}),
    [](const ::testing::TestParamInfo<LateViewCase> &info) { return std::string(info.param.name); });

// Once the main window's close has begun or waits for the frames below to
// return (StopLockTimer), neither the key nor the idle check locks: no
// unlock dialog holds the exit.
TEST_F(UILock, NoLockOnceTheProgramEnds)
{
    MakeLock();
    lock->StartLockTimer();
    ASSERT_NE(Open("Order Book"), nullptr);
    lock->StopLockTimer();
    testsupport::LogCapture log;
    // A lock that came all the same is logged out of, so the case ends.
    WhileLocked([](TUnlockForm &form) { form.logoutBitBtnClick(); });
    main->HandleShortcutExecute(main->keyManualLockUI);
    now += qint64(lock->LockInterval()) * 1000 + 1000;
    lock->ProcessAutoLockUI();
    testsupport::Pump(50);
    EXPECT_FALSE(lock->Locked());
    EXPECT_EQ(dialogsSeen, 0);
    EXPECT_TRUE(lock->UnlockForm() == nullptr || !lock->UnlockForm()->isVisible());
    EXPECT_EQ(log.Count(QStringLiteral("Manul Lock UI!")), 0);
    EXPECT_EQ(Windows("Order Book"), 1);
    EXPECT_TRUE(menu.isEmpty());
}

// The idle lock over a view's question (as QTX Entry's order confirmation)
// with two floating views: the views are kept, hidden, and the question
// covered. After the unlock every window stands where it stood, the
// question on top and active again, so the user sees what is asked.
TEST_F(UILock, AfterTheUnlockAQuestionStandsOverTheViewsAsBefore)
{
    MakeLock();
    ScreenStack screen(main.get());
    TRv7DockDesktop *desk = main->Desktop();
    ASSERT_NE(desk, nullptr);
    TFormChild *book = Open("Order Book");
    ASSERT_NE(book, nullptr);
    desk->Float(*book);
    TFormChild *entry = Open("Trades");
    ASSERT_NE(entry, nullptr);
    desk->Float(*entry);
    Flush();
    QDialog confirm;
    confirm.setWindowTitle(QStringLiteral("Confirm"));
    confirm.resize(240, 120);
    const QHash<QWidget *, QString> names{{main.get(), QStringLiteral("main")},
                                          {book->HostWindow(), QStringLiteral("Order Book")},
                                          {entry->HostWindow(), QStringLiteral("Entry")},
                                          {&confirm, QStringLiteral("Confirm")}};
    const auto active = [&names] { return names.value(QApplication::activeWindow(), QStringLiteral("other")); };
    QStringList before, after;
    QString activeBefore, activeAfter;
    bool covered = false, floating = false;
    QTimer::singleShot(0, &confirm, [&] {
        Flush();
        before = screen.Order(names);
        activeBefore = active();
        WhileLocked([&](TUnlockForm &form) {
            covered = lock->DeskCovered();
            Unlock(form);
        });
        lock->StartLockTimer();
        now += 300001;
        lock->ProcessAutoLockUI();
        Flush();
        after = screen.Order(names);
        activeAfter = active();
        floating = book->HostWindow()->isWindow() && entry->HostWindow()->isWindow();
        confirm.reject();
    });
    confirm.exec();
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(floating);
    EXPECT_EQ(before, (QStringList{QStringLiteral("main"), QStringLiteral("Order Book"), QStringLiteral("Entry"),
                                   QStringLiteral("Confirm")}));
    EXPECT_EQ(activeBefore, QStringLiteral("Confirm"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(activeAfter, QStringLiteral("Confirm"));
}

// Nothing open: the lock closes four floating views and the unlock rebuilds
// them from the lock file. They stand as they stood, the one on top when
// locked (raised last, not opened last) on top and active again.
TEST_F(UILock, ViewsRebuiltByTheUnlockStandAsTheyStood)
{
    Store("AutoLockUI", QStringLiteral("N"));
    MakeLock();
    ScreenStack screen(main.get());
    TRv7DockDesktop *desk = main->Desktop();
    ASSERT_NE(desk, nullptr);
    QList<QPointer<TFormChild>> opened;
    for (const char *name : {"Order Book", "Trades", "Order Book", "Trades"}) {
        TFormChild *form = Open(name);
        ASSERT_NE(form, nullptr);
        desk->Float(*form);
        form->HostWindow()->move(60 + 30 * int(opened.size()), 80 + 20 * int(opened.size()));
        opened << form;
    }
    Flush();
    // The first Trades window comes on top, as a click on it brings it.
    opened[1]->HostWindow()->raise();
    opened[1]->HostWindow()->activateWindow();
    Flush();
    // Each window by its name, which the rebuilt one takes again.
    const auto byName = [] {
        QHash<QWidget *, QString> names;
        for (TFormChild *form : TFormChild::ScreenOrder()) {
            if (form->HostWindow()->isWindow())
                names.insert(form->HostWindow(), form->objectName());
        }
        return names;
    };
    const QHash<QWidget *, QString> namesBefore = byName();
    const QStringList before = screen.Order(namesBefore);
    const QString activeBefore = namesBefore.value(QApplication::activeWindow());
    ASSERT_EQ(before.size(), 4);
    EXPECT_EQ(before.last(), opened[1]->objectName());
    EXPECT_EQ(activeBefore, opened[1]->objectName());

    int viewsWhileLocked = -1;
    WhileLocked([&](TUnlockForm &form) {
        viewsWhileLocked = int(TFormChild::ScreenOrder().size());
        Unlock(form);
    });
    main->HandleManualLockUI(nullptr);
    Flush();
    EXPECT_EQ(viewsWhileLocked, 0);
    const QHash<QWidget *, QString> namesAfter = byName();
    EXPECT_EQ(namesAfter.size(), 4) << "the views came back floating";
    EXPECT_EQ(screen.Order(namesAfter), before);
    EXPECT_EQ(namesAfter.value(QApplication::activeWindow()), activeBefore);
}

// The idle lock comes while a floating window is dragged by its caption
// (held, moved 100 px, guides up); the button is let go under the lock.
// The lock ends the drag where the window is and takes the guides away:
// after the unlock the window is where it was dragged and no guide is left.
TEST_F(UILock, ALockOverADragEndsItWithItsGuides)
{
    MakeLock();
    TRv7DockDesktop *desk = main->Desktop();
    ASSERT_NE(desk, nullptr);
    TFormChild *book = Open("Order Book");
    ASSERT_NE(book, nullptr);
    desk->Float(*book);
    book->HostWindow()->move(200, 150);
    Flush();
    const QPoint start = book->HostWindow()->pos();
    const QPoint press = book->HostWindow()->mapToGlobal(QPoint(30, 8));
    desk->BeginDrag(*book, press);
    desk->DragMove(press + QPoint(50, 0));
    desk->DragMove(press + QPoint(100, 0));
    ASSERT_TRUE(desk->Dragging());
    ASSERT_NE(desk->Manipulator(), nullptr);
    ASSERT_GT(GuidesShown(), 0);
    const QPoint dragged = book->HostWindow()->pos();
    EXPECT_EQ(dragged, start + QPoint(100, 0));

    int guidesWhileLocked = -1;
    bool draggingWhileLocked = true;
    WhileLocked([&](TUnlockForm &form) {
        guidesWhileLocked = GuidesShown();
        draggingWhileLocked = desk->Dragging();
        Unlock(form);
    });
    lock->StartLockTimer();
    now += 300001;
    lock->ProcessAutoLockUI();
    Flush();
    EXPECT_EQ(dialogsSeen, 1);
    EXPECT_EQ(guidesWhileLocked, 0);
    EXPECT_FALSE(draggingWhileLocked);
    EXPECT_FALSE(desk->Dragging());
    EXPECT_EQ(desk->Manipulator(), nullptr);
    EXPECT_EQ(GuidesShown(), 0) << "guides left on the desk";
    ASSERT_EQ(Windows("Order Book"), 1);
    TFormChild *after = TFormChild::ScreenOrder().first();
    EXPECT_TRUE(after->HostWindow()->isWindow()) << "floating still";
    EXPECT_EQ(after->HostWindow()->pos(), dragged);
    // The next drag starts afresh.
    const QPoint again = after->HostWindow()->mapToGlobal(QPoint(30, 8));
    desk->BeginDrag(*after, again);
    desk->DragMove(again + QPoint(0, 40));
    EXPECT_TRUE(desk->Dragging());
    EXPECT_GT(GuidesShown(), 0);
    desk->EndDrag(again + QPoint(0, 40));
    EXPECT_FALSE(desk->Dragging());
    EXPECT_EQ(GuidesShown(), 0);
}
