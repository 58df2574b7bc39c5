#include "Source/App/TRv7UILock.h"

#include "Source/App/TDockLayoutFile.h"
#include "Source/App/TRv7BaseMain.h"
#include "Source/App/TUnlockForm.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "platform/BoxPlace.h"
#include "platform/IdleTime.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvOpenLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

const QString kRv7UILockPreference = QStringLiteral("Preference");

QPointer<TRv7UILock> &Current()
{
    static QPointer<TRv7UILock> current;
    return current;
}

// A modal window: someone waits in its loop for the user's answer.
bool IsQuestion(const QWidget *window)
{
    return window->isModal() || window->windowModality() != Qt::NonModal;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7UILock", text);
}

} // namespace

TRv7UILock::TRv7UILock(TRv7BaseMain &main, Host host, QObject *parent)
    : QObject(parent)
    , m_main(main)
    , m_host(std::move(host))
{
    Current() = this;
    platform::WatchUserInput();
    ReadSettings(m_lockEnabled, m_lockInterval);
    if (m_lockEnabled && m_lockInterval > 0) {
        tolvLogMsg(QStringLiteral("Auto Lock Interval = %1").arg(m_lockInterval), tolvLogInfo);
        CreateLockTimer();
    } else {
        tolvLogMsg(QStringLiteral("Disable auto lock UI"), tolvLogInfo);
    }
}

TRv7UILock::~TRv7UILock()
{
    Uncover();
    for (const QPointer<QWidget> &cover : std::exchange(m_lateCovers, {}))
        delete cover.data();
    if (m_session)
        m_session->Notifier().Remove(kSessionChangePasswordChannel, this);
    if (Current() == this)
        Current() = nullptr;
}

TRv7UILock *TRv7UILock::GetInstance()
{
    return Current();
}

void TRv7UILock::NotifyAutoLockChanged()
{
    if (TRv7UILock *lock = Current())
        lock->ProcessAutoLockNotifyEvent();
}

QString TRv7UILock::LockFileName()
{
    return TUserConfigMgr::GetInstance()->GetUserDocumentPath() + QStringLiteral("/UILockLayout.mlt");
}

void TRv7UILock::ReadSettings(bool &enabled, int &interval) const
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    enabled = config->GetBooleanValue(kRv7UILockPreference, QStringLiteral("AutoLockUI"));
    const qint64 minutes = config->GetIntValue(kRv7UILockPreference, QStringLiteral("AutoLockInterval"));
    // A month of minutes is already "never"; more would overflow the seconds.
    interval = int(std::clamp<qint64>(minutes, 0, 60 * 24 * 31) * 60);
}

void TRv7UILock::CreateLockTimer()
{
    m_lockTimer = std::make_unique<QTimer>();
    m_lockTimer->setInterval(LockTimerIntervalMs);
    connect(m_lockTimer.get(), &QTimer::timeout, this, &TRv7UILock::ProcessAutoLockUI);
}

void TRv7UILock::StartLockTimer()
{
    if (!m_lockTimer)
        return;
    platform::NoteUserInput();
    m_lockTimer->start();
    tolvLogMsg(QStringLiteral("Auto lock timer has started!"), tolvLogInfo);
}

void TRv7UILock::StopLockTimer()
{
    // A lock now would put its dialog up over the close's own waits (the
    // logout) and hold the exit until someone unlocked.
    m_ending = true;
    if (m_lockTimer)
        m_lockTimer->stop();
}

void TRv7UILock::ProcessAutoLockUI()
{
    // Whatever is open: a question or a wait on the stack keeps its views,
    // covered (see ProcessMaskUI).
    if (m_locked || m_ending || !m_lockEnabled || m_lockInterval <= 0
        || platform::UserIdleMs() <= qint64(m_lockInterval) * 1000)
        return;
    if (m_lockTimer)
        m_lockTimer->stop();
    LockAndWait();
}

void TRv7UILock::HandleManualLockUI(QObject *)
{
    if (m_ending)
        return;
    if (m_locked) {
        // Pressed while the unlock brings the desk back (its load runs the
        // event loop): meant for the desk that is coming, it locks once
        // the desk is there, rather than being lost to the lock that ends.
        if (m_restoring && !m_lockAgain) {
            m_lockAgain = true;
            tolvLogMsg(QStringLiteral("Lock key during the unlock: locks again once the desk is back"), tolvLogInfo);
        }
        return;
    }
    if (m_lockTimer)
        m_lockTimer->stop();
    tolvLogMsg(QStringLiteral("Manul Lock UI!"), tolvLogInfo);
    LockAndWait();
}

void TRv7UILock::LockAndWait()
{
    // Locked from the start: the views close with the event loop let run
    // after each, and a second press of the key or an idle tick in there
    // would lock once more inside this lock, whose unlock would then find
    // the desk under the other's covers and never bring it back.
    m_locked = true;
    ProcessMaskUI(false);
    if (m_ending) {
        // The program's close was asked while the views closed: it keeps
        // the desk put away (or the views kept under covers) and ends the
        // program without anyone having to unlock first.
        return;
    }
    if (!m_unlockForm) {
        // No owner: the dialog must stay up while every other window of the
        // program is closed or hidden.
        m_unlockForm = std::make_unique<TUnlockForm>();
        m_unlockForm->OnLogout = [this] { ProcessLogout(); };
        m_unlockForm->CheckPassword = [this](const QString &typed) { return m_passwordHash.MatchesTyped(typed); };
    }
    m_unlockForm->PasswordEdit()->clear();
    m_logoutPending = false;
    m_lockAgain = false;
    m_inUnlockDialog = true;
    m_unlockForm->exec();
    m_inUnlockDialog = false;
    if (m_unlockForm->Accepted) {
        m_restoring = true;
        ProcessMaskUI(true);
        m_restoring = false;
        m_locked = false;
        if (m_lockTimer) {
            platform::NoteUserInput();
            m_lockTimer->start();
        }
        if (std::exchange(m_lockAgain, false)) {
            // From the event loop, as the key itself would have come: not
            // inside this lock's frame, whose caller goes on after it.
            QMetaObject::invokeMethod(
                this, [this] { HandleManualLockUI(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (m_logoutPending) {
        m_logoutPending = false;
        // Last: the main window may go with everything it owns, this lock
        // too. Its close waits while a frame below this lock (the question
        // it covered) is still on the stack, and runs from the program's own
        // loop once that frame has returned; the lock stays up meanwhile.
        if (m_host.CloseAsExit)
            m_host.CloseAsExit();
        else
            m_main.close();
    }
}

void TRv7UILock::ProcessLogout()
{
    // Inside the dialog's modal loop the main window must not go yet: the
    // lock ends the dialog first and closes the window after it.
    m_logoutPending = true;
    if (m_inUnlockDialog)
        return;
    m_logoutPending = false;
    if (m_host.CloseAsExit)
        m_host.CloseAsExit();
    else
        m_main.close();
}

TMainMenuHolds::Hold TRv7UILock::HoldMenu(const QString &holder) const
{
    return m_host.HoldMainMenu ? m_host.HoldMainMenu(holder) : TMainMenuHolds::Hold();
}

void TRv7UILock::TakeHolds()
{
    // First of all: what comes while the views close (the event loop runs
    // after each) already waits, and the menu is off for the whole lock.
    if (!m_gateHold.Held())
        m_gateHold = TScreenLockGate::Close();
    if (!m_menuHold.Held())
        m_menuHold = HoldMenu(QStringLiteral("screen lock"));
}

void TRv7UILock::ProcessMaskUI(bool restore)
{
    const QString file = LockFileName();
    if (!restore) {
        TakeHolds();
        NoteStacking();
        // A drag the lock comes over ends here, the window where it is: the
        // button let go under the lock reaches nobody, and the guides would
        // be hidden with the other windows and shown again by the unlock.
        if (TRv7DockDesktop *desktop = m_main.Desktop())
            desktop->CancelDrag();
        // Asked before the menus close: a menu's own loop is a frame that
        // goes on once it returns, as much as a box's.
        const bool loopsOpen = m_main.LoopsOpen();
        CloseMenus();
        if (loopsOpen) {
            // A question, a wait or a view being built is on the stack: its
            // caller goes on with the views once it returns, so none may go
            // now. They stay, covered with the question itself, and the
            // unlock uncovers them as they were; the question is answered
            // by the user, after the unlock.
            tolvLogMsg(QStringLiteral("Lock over an open question: the views stay open under the lock"),
                       tolvLogInfo);
            KeepUnderCover();
            return;
        }
        QDir().mkpath(QFileInfo(file).absolutePath());
        TDockLayout desk;
        if (!m_main.SaveLayout(file) || !DockLayoutFile::Read(file, desk)) {
            // Closed now, the views could come back only from an older
            // desktop or the default one: they stay, covered, and the
            // unlock uncovers them as they were.
            tolvLogMsg(QStringLiteral("Save desktop failed[") + file
                           + QStringLiteral("]: the views stay open under the lock"),
                       tolvLogError);
            KeepUnderCover();
            return;
        }
        // The windows close with the event loop let run after each: a close
        // of the program asked meanwhile waits for the lock to be up.
        const tolvOpenLoop closingViews;
        QList<QPointer<TFormChild>> forms;
        for (TFormChild *form : TFormChild::ScreenOrder())
            forms.append(form);
        for (const QPointer<TFormChild> &form : std::as_const(forms)) {
            // A modal view window is part of someone's wait: closed, it
            // would end that wait with an answer nobody gave. One freed
            // while the others closed is gone already.
            if (!form || form->IsDialog())
                continue;
            // Without its name a closing window that is not freed yet
            // cannot clash with the one the restore makes under that name.
            form->setObjectName(QString());
            form->close();
            QCoreApplication::processEvents();
        }
        // The closed windows are freed now, with their views and the views'
        // feed items: left for the event loop, they would outlive the
        // unlock dialog's own loop and go only after the restore, taking
        // with them items, selections and names the restored views share.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_putAway = std::move(desk);
        HideOtherWindows();
        return;
    }
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget> &cover : std::exchange(m_lateCovers, {}))
        delete cover.data();
    // Given back once the desk is there again, whatever way it comes: the
    // menu then comes on unless another holder still keeps it off, and
    // what waited for the unlock runs from the event loop.
    const auto giveBack = qScopeGuard([this] {
        m_menuHold.Release();
        m_gateHold.Release();
    });
    if (!m_covers.isEmpty()) {
        Uncover();
        ShowWindowsAsTheyStood();
        return;
    }
    // From here the desk is the one on the screen again.
    m_putAway.reset();
    if (QFileInfo::exists(file)) {
        QString error;
        bool loaded = false;
        {
            const TMainMenuHolds::Hold restoring = HoldMenu(QStringLiteral("screen lock's restore"));
            loaded = m_main.LoadLayout(file, false, &error);
        }
        if (!loaded) {
            tolvLogMsg(QStringLiteral("Load desktop failed[") + file + QStringLiteral("]:") + error, tolvLogError);
            if (m_host.LoadDefaultLayout)
                m_host.LoadDefaultLayout();
            else
                m_main.LoadLayout(TRv7BaseMain::DefaultLayoutFile(), true);
        }
    } else {
        RV7MessageDlg(Tr("Loading layout error. Client default layout will be loaded."), TMsgDlgType::Error,
                      platform::mbOK, 0);
        if (m_host.LoadClientDefaultLayout)
            m_host.LoadClientDefaultLayout();
        else
            m_main.AutoLoadLayout(TRv7BaseSessionModel::GetInstance()->GetLoginID());
    }
    ShowWindowsAsTheyStood();
}

bool TRv7UILock::MayHide(const QWidget *window) const
{
    if (!window || !window->isWindow() || window == &m_main || window == m_unlockForm.get())
        return false;
    // A modal window is someone's wait (the unlock dialog's own boxes
    // among them): hidden, nobody could answer it.
    if (window->isModal() || window->windowModality() != Qt::NonModal)
        return false;
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

void TRv7UILock::CloseMenus()
{
    // A menu's loop ends unchosen: nothing is chosen for the user.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
}

void TRv7UILock::KeepUnderCover()
{
    m_covers.append(Covered{&m_main, Cover(&m_main)});
    // A modal window waits in its own loop: hidden or closed it would be
    // answered, so it is covered where it stands. The unlock dialog comes
    // over all of them and takes the input while it is up.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != &m_main && window != m_unlockForm.get() && window->isVisible()
            && (window->isModal() || window->windowModality() != Qt::NonModal))
            m_covers.append(Covered{window, Cover(window)});
    }
    HideOtherWindows();
}

QWidget *TRv7UILock::Cover(QWidget *window)
{
    // The window owns its cover as its child; the unlock, or the lock's
    // end, deletes it.
    auto *cover = new QWidget(window);
    cover->setObjectName(QStringLiteral("UILockCover"));
    cover->setAutoFillBackground(true);
    cover->setGeometry(window->rect());
    cover->show();
    cover->raise();
    return cover;
}

void TRv7UILock::Uncover()
{
    const QList<Covered> covers = std::exchange(m_covers, {});
    for (const Covered &covered : covers)
        delete covered.cover.data();
}

void TRv7UILock::HideOtherWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && MayHide(window)) {
            m_hidden.append(window);
            window->hide();
        }
    }
    // Windows that open while locked (an alert, say) are hidden as well.
    qApp->installEventFilter(this);
}

TRv7UILock::Stood TRv7UILock::StoodOf(QWidget *window) const
{
    Stood stood{window, {}};
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (window && form->HostWindow() == window) {
            stood.formName = form->objectName();
            break;
        }
    }
    return stood;
}

QWidget *TRv7UILock::FormWindow(const QString &formName)
{
    if (formName.isEmpty())
        return nullptr;
    for (TFormChild *form : TFormChild::ScreenOrder()) {
        if (form->objectName() == formName)
            return form->HostWindow()->isWindow() ? form->HostWindow() : nullptr;
    }
    return nullptr;
}

void TRv7UILock::NoteStacking()
{
    // Before anything closes or hides: the hosting windows' names go when
    // they close.
    m_stood.clear();
    for (QWidget *window : m_stack.BottomToTop()) {
        if (window->isVisible() && window != m_unlockForm.get())
            m_stood.append(StoodOf(window));
    }
    m_activeStood = StoodOf(QApplication::activeWindow());
}

void TRv7UILock::ShowWindowsAsTheyStood()
{
    // Qt neither keeps nor tells the stacking of windows: each is shown or
    // raised, bottom to top, in the order they stood; those that came while
    // locked go above, in the order they came. A window shown after the
    // ones above it would stand over them, a question hidden under a view.
    const QList<QPointer<QWidget>> hidden = std::exchange(m_hidden, {});
    const auto wasHidden = [&hidden](const QWidget *window) {
        return std::any_of(hidden.cbegin(), hidden.cend(),
                           [window](const QPointer<QWidget> &h) { return h.data() == window; });
    };
    const auto usable = [&](QWidget *window) {
        return window && window != m_unlockForm.get() && (window->isVisible() || wasHidden(window));
    };
    // The window itself when it stayed, else the one rebuilt under its name
    // (a closed one may still wait for its deletion).
    const auto now = [&](const Stood &stood) -> QWidget * {
        if (usable(stood.window.data()))
            return stood.window.data();
        QWidget *rebuilt = FormWindow(stood.formName);
        return usable(rebuilt) ? rebuilt : nullptr;
    };
    QList<QWidget *> order;
    const auto take = [&](QWidget *window) {
        if (usable(window) && !order.contains(window))
            order.append(window);
    };
    for (const Stood &stood : std::as_const(m_stood))
        take(now(stood));
    for (QWidget *window : m_stack.BottomToTop())
        take(window);
    for (const QPointer<QWidget> &window : hidden)
        take(window.data());
    for (QWidget *window : std::as_const(order)) {
        if (wasHidden(window))
            window->show();
        window->raise();
    }
    // A question stands over every view, so that what is asked is seen.
    QWidget *question = nullptr;
    for (QWidget *window : std::as_const(order)) {
        if (window->isVisible() && IsQuestion(window)) {
            window->raise();
            question = window;
        }
    }
    QWidget *active = now(m_activeStood);
    if (!active || !active->isVisible() || !order.contains(active)
        || (question && !IsQuestion(active)))
        active = question;
    m_stood.clear();
    m_activeStood = {};
    if (active)
        active->activateWindow();
}

bool TRv7UILock::eventFilter(QObject *watched, QEvent *event)
{
    // The lock key pressed while the right password was being checked
    // reaches the unlock dialog, which keeps its keys: it is meant for the
    // desk that is coming, and locks again once that is back.
    if (event->type() == QEvent::KeyPress && m_inUnlockDialog && m_unlockForm && m_unlockForm->Accepted
        && m_host.IsLockKey && m_host.IsLockKey(static_cast<QKeyEvent *>(event)->keyCombination())) {
        if (!m_lockAgain && !m_ending) {
            m_lockAgain = true;
            tolvLogMsg(QStringLiteral("Lock key during the unlock: locks again once the desk is back"), tolvLogInfo);
        }
        return true;
    }
    // A cover follows its window's size, and stays on top of what the
    // window gains while it is up (views docked, a dialog's new controls).
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::ChildAdded || type == QEvent::LayoutRequest) {
        for (const Covered &covered : std::as_const(m_covers)) {
            if (covered.window != watched || !covered.cover)
                continue;
            if (type == QEvent::Resize)
                covered.cover->setGeometry(covered.window->rect());
            else
                QMetaObject::invokeMethod(covered.cover.data(), &QWidget::raise, Qt::QueuedConnection);
        }
    }
    if (m_locked && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && MayHide(window)) {
            // The show event comes before the window reaches the screen:
            // covered now, it shows nothing in the moment until it is
            // hidden.
            if (!window->findChild<QWidget *>(QStringLiteral("UILockCover"), Qt::FindDirectChildrenOnly))
                m_lateCovers.append(Cover(window));
            QPointer<QWidget> guard(window);
            // Hidden once its showing is over; hiding inside it would be undone.
            QMetaObject::invokeMethod(
                this,
                [this, guard] {
                    if (guard && m_locked && guard->isVisible()) {
                        m_hidden.append(guard);
                        guard->hide();
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TRv7UILock::ProcessAutoLockNotifyEvent()
{
    bool enabled = false;
    int interval = 0;
    ReadSettings(enabled, interval);
    if (enabled == m_lockEnabled && interval == m_lockInterval)
        return;
    if (m_lockTimer) {
        // It may be the timer whose tick is waiting in the unlock dialog.
        m_lockTimer->stop();
        m_lockTimer.release()->deleteLater();
    }
    m_lockEnabled = enabled;
    m_lockInterval = interval;
    if (enabled && interval > 0) {
        tolvLogMsg(QStringLiteral("Auto Lock Interval = %1").arg(interval), tolvLogInfo);
        CreateLockTimer();
        // While locked it starts with the unlock.
        if (!m_locked)
            StartLockTimer();
    }
}

void TRv7UILock::SetLoginPassword(const QString &password)
{
    m_passwordHash = TPasswordHash::Of(password);
}

void TRv7UILock::WatchSession(TRv7BaseSessionModel *session)
{
    if (m_session)
        m_session->Notifier().Remove(kSessionChangePasswordChannel, this);
    m_session = session;
    if (!session)
        return;
    SetLoginPassword(session->GetPassword());
    // The session takes on the new password when the server says so (at
    // once, or only at the next login with older servers): whichever the
    // session now holds is the one that unlocks.
    session->Notifier().Listen(
        kSessionChangePasswordChannel, this,
        [this](const TResponceObject *const &reply) {
            if (reply && reply->Success && m_session)
                SetLoginPassword(m_session->GetPassword());
        },
        this);
}
