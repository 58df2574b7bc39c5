#pragma once
// What the hosting windows need to know of the main window: the docking
// switch (docking desktop or multiple-document area) that every part reads
// as the main window's docking mode, whether the main window has been shown
// once, the main window itself, and the desktop that places docked windows.
// The main window sets all of it when it is made; until then windows float
// on their own and an expand has nothing to size against.
//
// Main thread only.
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <functional>

class QMdiArea;
class TFormChild;

// The docking desktop as the hosting windows reach it; installed by the main
// window, which owns the desktop.
class TRv7DockHost
{
public:
    virtual ~TRv7DockHost() = default;
    // Gives a new window its first place (by its view's default dock
    // position). A window the host does not place stays floating.
    virtual void PlaceWindow(TFormChild &form) = 0;
    // Puts a floating window back where it was docked last.
    virtual void Redock(TFormChild &form) = 0;
    // A double click on the window's caption.
    virtual void CaptionDoubleClicked(TFormChild &form) = 0;
    // The window's auto-hide button was clicked.
    virtual void AutoHideClicked(TFormChild &form) = 0;
    // The left button went down on the window's caption (not on a button),
    // the pointer moved with it held, or it came up: the desktop's drag.
    enum class TCaptionMouse { Press, Move, Release };
    virtual void CaptionMouse(TFormChild &form, TCaptionMouse phase, QPoint globalPos) = 0;
};

class TRv7Desktop
{
public:
    // Created on first use; lives until the process ends.
    static TRv7Desktop *GetInstance();

    // "DockMode": docking desktop on. Without a main window it is on, so
    // windows made before one (and in tests) are dock windows.
    bool DockingMode() const { return m_dockingMode; }
    void SetDockingMode(bool on) { m_dockingMode = on; }
    // "LockDocking": docked windows keep their place.
    bool LockDocking() const { return m_lockDocking; }
    void SetLockDocking(bool on) { m_lockDocking = on; }

    // Set by the main window at its first show; multiple-document children
    // made before it are not yet centred on it.
    bool MainFormShown() const { return m_mainFormShown; }
    void SetMainFormShown(bool shown) { m_mainFormShown = shown; }

    // Borrowed; forgotten when the main window goes.
    QMainWindow *MainForm() const { return m_mainForm.data(); }
    void SetMainForm(QMainWindow *form) { m_mainForm = form; }
    // The main window's multiple-document area (docking off), when it has one.
    QMdiArea *MdiArea() const;

    // Borrowed; the host clears it before it goes.
    TRv7DockHost *DockHost() const { return m_dockHost; }
    void SetDockHost(TRv7DockHost *host) { m_dockHost = host; }

    // The main window's screen lock installs this to hear that the user's
    // auto-lock settings were saved (the views cannot reach the main window).
    void SetScreenLockSettingsHook(std::function<void()> hook) { m_screenLockSettings = std::move(hook); }
    void NotifyScreenLockSettings() const
    {
        if (m_screenLockSettings)
            m_screenLockSettings();
    }

private:
    TRv7Desktop() = default;

    bool m_dockingMode = true;
    bool m_lockDocking = false;
    bool m_mainFormShown = false;
    QPointer<QMainWindow> m_mainForm;
    TRv7DockHost *m_dockHost = nullptr;
    std::function<void()> m_screenLockSettings;
};
