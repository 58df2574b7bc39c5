#pragma once
// The screen lock of the main window. After the user has left the program
// alone for "Preference" "AutoLockInterval" minutes (with "AutoLockUI" on),
// or at once on the manual-lock shortcut, it hides the desktop, whatever is
// open: the main menu is disabled, the dock layout saved to
// "UILockLayout.mlt" in the user's documents folder, every hosting window
// closed and every other window of the program hidden. The unlock dialog
// then stays up until the login password is typed again (the desktop comes
// back from the lock file) or the user logs out.
//
// The views are not closed when a frame below still uses them (a box, a
// modal window, a menu, a wait for an answer or views being built: see
// TRv7BaseMain::LoopsOpen) or when the layout cannot be saved: the main
// window and every modal window open are covered instead, other windows
// hidden, and the unlock uncovers them as they were. An open menu closes
// unchosen; a question is left for the user to answer after the unlock.
//
// The lock keeps only a salted digest of the login password, made from the
// session's password when the session is handed over and again after each
// successful password change.
//
// The main window owns the lock and lends it its desktop and what the lock
// needs of it through Host. Main thread only.
//
// The unlock puts the windows back in the order they stood (the views
// rebuilt from the lock file by their names), the one active then active
// again, and any question open above them all. A drag of a window that the
// lock comes over ends where the window is, with its guides.
//
// Nothing of the desk shows while locked, whatever comes meanwhile: from
// the moment the lock starts to go up until the desk is back it closes the
// screen-lock gate (TScreenLockGate), behind which the start's desktop
// load, views opened by name and the order windows of the alerter wait for
// the unlock, as do the message window's texts (its few seconds would run
// out hidden). A window that opens all the same is covered as it shows and
// then hidden, and comes back with the unlock. A lock key pressed while the
// right password is checked or the desk comes back locks again once the
// desk is there: it is never lost.
// The menu is off from the lock to the unlock by a hold of its own: the
// unlock gives back only that, so the menu comes on when no other holder
// (the start, a desktop load, the language switch) still keeps it off.
#include "Source/App/TDockLayoutFile.h"
#include "Source/App/TMainMenuHolds.h"
#include "Source/App/TPasswordHash.h"
#include "Source/App/TWindowStack.h"
#include "Source/Core/Events/TScreenLockGate.h"

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TRv7BaseMain;
class TRv7BaseSessionModel;
class TUnlockForm;

class TRv7UILock : public QObject
{
    Q_OBJECT
public:
    static constexpr int LockTimerIntervalMs = 1000;

    // What the lock asks of the main window. Unset entries fall back to the
    // main form base's own: no menu, the installed default layout, the
    // user's own layout (else the default), and closing the window.
    struct Host
    {
        // The main menu is off until the hold goes.
        std::function<TMainMenuHolds::Hold(const QString &holder)> HoldMainMenu;
        // The default layout, after the lock file failed to load.
        std::function<void()> LoadDefaultLayout;
        // The user's own layout ("Load Client Default Layout"), when the
        // lock file is missing.
        std::function<void()> LoadClientDefaultLayout;
        // Ends the program as File > Exit does (the logout line, exit 0).
        std::function<void()> CloseAsExit;
        // The key pressed is the manual-lock shortcut.
        std::function<bool(QKeyCombination key)> IsLockKey;
    };

    // Reads the lock settings; the idle check waits for StartLockTimer.
    TRv7UILock(TRv7BaseMain &main, Host host, QObject *parent = nullptr);
    ~TRv7UILock() override;

    // The lock of the running main window (null when none).
    static TRv7UILock *GetInstance();
    // The preference view's call after the lock settings changed.
    static void NotifyAutoLockChanged();

    // "UILockLayout.mlt" in the user's documents folder.
    static QString LockFileName();

    // Enables the idle check once the desktop has loaded.
    void StartLockTimer();
    // No lock from now on, idle or by the shortcut: the main window is
    // closing, or its close waits for the frames below to return.
    void StopLockTimer();
    // The idle check (every second).
    void ProcessAutoLockUI();
    // The manual-lock shortcut: locks at once unless locked already, a lock
    // is going up or the program is ending.
    void HandleManualLockUI(QObject *sender = nullptr);
    // Hides (false) or restores (true) the desktop.
    void ProcessMaskUI(bool restore);
    // Reads the lock settings again; changed ones apply at once.
    void ProcessAutoLockNotifyEvent();
    // The unlock dialog's Logout.
    void ProcessLogout();

    // The login password (as the session sends it) becomes the one that
    // unlocks; only its digest is kept.
    void SetLoginPassword(const QString &password);
    void SetPasswordHash(const TPasswordHash &hash) { m_passwordHash = hash; }
    // Takes the session's password now and again after every successful
    // password change of the session.
    void WatchSession(TRv7BaseSessionModel *session);

    bool LockEnabled() const { return m_lockEnabled; }
    // Seconds.
    int LockInterval() const { return m_lockInterval; }
    // Set from the moment a lock starts to go up.
    bool Locked() const { return m_locked; }
    // Null when the settings ask for no idle check.
    QTimer *LockTimer() const { return m_lockTimer.get(); }
    // Created on the first lock.
    TUnlockForm *UnlockForm() const { return m_unlockForm.get(); }
    // The desk the lock closed and will restore; null while the views are
    // on the screen or kept under the covers.
    const TDockLayout *DeskPutAway() const { return m_putAway ? &*m_putAway : nullptr; }
    // The views are kept open under covers.
    bool DeskCovered() const { return !m_covers.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReadSettings(bool &enabled, int &interval) const;
    void CreateLockTimer();
    void LockAndWait();
    void CloseMenus();
    void KeepUnderCover();
    QWidget *Cover(QWidget *window);
    void Uncover();
    void TakeHolds();
    TMainMenuHolds::Hold HoldMenu(const QString &holder) const;
    void HideOtherWindows();
    // Shows what the lock hid and stacks the windows as they stood.
    void ShowWindowsAsTheyStood();
    bool MayHide(const QWidget *window) const;

    // A window as it stood when the lock came: a hosting window by its
    // name, as the restore rebuilds it under the same one.
    struct Stood
    {
        QPointer<QWidget> window;
        QString formName;
    };
    Stood StoodOf(QWidget *window) const;
    // The hosting window of that name, when it is a window of its own.
    static QWidget *FormWindow(const QString &formName);
    void NoteStacking();

    TRv7BaseMain &m_main;
    Host m_host;
    bool m_lockEnabled = false;
    int m_lockInterval = 0;
    bool m_locked = false;
    // StopLockTimer was called: the program is ending.
    bool m_ending = false;
    // From the lock until the desk is back: the menu's hold and the gate.
    TMainMenuHolds::Hold m_menuHold;
    TScreenLockGate::Hold m_gateHold;
    bool m_inUnlockDialog = false;
    // The unlock is bringing the desk back; a lock key pressed meanwhile
    // (or while the right password was checked) locks again once it is
    // there.
    bool m_restoring = false;
    bool m_lockAgain = false;
    bool m_logoutPending = false;
    std::unique_ptr<QTimer> m_lockTimer;
    std::unique_ptr<TUnlockForm> m_unlockForm;
    TPasswordHash m_passwordHash;
    QPointer<TRv7BaseSessionModel> m_session;
    // Windows hidden by the lock, shown again when it ends.
    QList<QPointer<QWidget>> m_hidden;
    TWindowStack m_stack;
    // Bottom to top when the lock came, and the window active then.
    QList<Stood> m_stood;
    Stood m_activeStood;
    std::optional<TDockLayout> m_putAway;
    // Over the main window and each modal window while the views are kept
    // under the lock.
    struct Covered
    {
        QPointer<QWidget> window;
        QPointer<QWidget> cover;
    };
    QList<Covered> m_covers;
    // Over windows that opened while locked, from their showing until the
    // unlock (they are hidden meanwhile).
    QList<QPointer<QWidget>> m_lateCovers;
};
