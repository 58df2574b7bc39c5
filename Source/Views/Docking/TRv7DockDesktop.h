#pragma once
// The docking desktop of the main window. The main window's four dock
// areas are the edge panels; a second main window, its central widget, is
// the centre panel, where windows share the room in tab groups and splits.
// Every hosting window that is not a dialog is a dock window whose title
// bar is the caption chrome, docked or floating.
//
// Windows are placed only by the desktop's own calls: into an edge or the
// centre, beside a docked window (left of, above, right of, below), as a
// tab in a window's group, or floating. Qt's own drags of captions and tabs
// stay off.
//
// A window docked at an edge can fold away (auto-hide), alone or with its
// tab group, into a tab on that edge's channel. Clicking the tab slides the
// window out over the desktop until the focus leaves it; its auto-hide
// button docks it back. The window, its view and its layout data are kept
// meanwhile.
//
// The desktop installs itself as the hosting windows' dock host while it
// lives. Main thread only.
#include "Source/Views/TRv7Desktop.h"
#include "platform/Colors.h"
#include "tolvlib/tolvOpenLoop.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMainWindow;
class QDockWidget;
class QTabBar;
class TDockManipulator;
class TFormChild;
class TRv7AutoHideChannel;

class TRv7DockDesktop : public QObject, public TRv7DockHost
{
    Q_OBJECT
public:
    enum class TDockSite { Left, Right, Top, Bottom, Centre };
    enum class TSide { LeftOf, Above, RightOf, Below };

    // outer: the main window; the desktop takes its central widget (the
    // centre panel) and its four dock areas.
    explicit TRv7DockDesktop(QMainWindow *outer);
    ~TRv7DockDesktop() override;

    QMainWindow *Outer() const { return m_outer.data(); }
    QMainWindow *Centre() const { return m_centre.data(); }

    // --- Placement. Each refuses (false) while docking is off, for a
    // window without a dock, or where the view's dock flags forbid it.
    bool DockAt(TFormChild &form, TDockSite site);
    bool DockBeside(TFormChild &form, TFormChild &target, TSide side);
    bool Tabify(TFormChild &form, TFormChild &target);
    // Floats the window (a floating one stays as it is) and, unless show
    // is false, shows it.
    void Float(TFormChild &form, bool show = true);
    // Where the window sits; none while it floats, folds away or is closed.
    std::optional<TDockSite> SiteOf(const TFormChild &form) const;
    // Every open window the desktop holds (docked, floating or folded).
    QList<TFormChild *> Windows() const;

    // --- The hosting windows' dock host.
    // By the view's default position: 0 and 6 floating (centred on the main
    // window), 1-4 the left, right, top and bottom edge, 5 the centre as the
    // last tab of its last group, or alone.
    void PlaceWindow(TFormChild &form) override;
    void Redock(TFormChild &form) override;
    // Docked: floats; floating: back to its docked place. Not while the
    // docking is locked.
    void CaptionDoubleClicked(TFormChild &form) override;
    void AutoHideClicked(TFormChild &form) override;

    // --- Auto-hide.
    // Folds the window (with its tab group) into its edge's channel.
    bool AutoHide(TFormChild &form);
    // Slides a folded window out over the desktop.
    void SlideOut(TFormChild &form);
    // Docks a folded window (with its group) back at its edge.
    void Unhide(TFormChild &form);
    bool IsAutoHidden(const TFormChild &form) const;
    // A folded window's edge and the first window of its group.
    std::optional<std::pair<TDockSite, TFormChild *>> FoldedAt(const TFormChild &form) const;
    TRv7AutoHideChannel *Channel(TDockSite edge) const;
    // The folded window shown over the desktop, if any.
    TFormChild *SlidOut() const { return m_slidOut.data(); }

    // --- The two modes.
    // Floats every docked window back to where it was before it was docked
    // and switches docking off.
    void DoFloating();
    // Switches docking on again.
    void DoDocking();
    bool DockingEnabled() const { return m_dockingEnabled; }

    // --- Dragging a window over the desktop (captions and tab-group tabs
    // start it). The window floats and follows the pointer; guides show
    // unless Control is held; a drop on a guide docks it there, elsewhere it
    // stays floating where it was dropped. With "LockDocking" docked windows
    // do not move and floating ones get no guides.
    void CaptionMouse(TFormChild &form, TCaptionMouse phase, QPoint globalPos) override;
    void BeginDrag(TFormChild &form, QPoint globalPos);
    void DragMove(QPoint globalPos);
    void EndDrag(QPoint globalPos);
    // Lets the running drag go where the window is now (it stays floating
    // there); the close of the program asks it of a drag left held.
    void CancelDrag();
    bool Dragging() const { return m_dragStarted; }
    // The guides of the running drag; nullptr when there are none.
    TDockManipulator *Manipulator() const { return m_manipulator.get(); }
    // A docked window lies in that area (visible, not floating).
    bool AreaHoldsWindow(TDockSite site) const;

    // --- Colour scheme and caption font.
    void updateColor();
    void updateFont();
    platform::TColor SplitterColor() const { return m_splitterColor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Folded
    {
        QPointer<TFormChild> form;
        TDockSite edge = TDockSite::Left;
        // The windows folded with it, the first the one docked back first.
        QList<QPointer<TFormChild>> group;
        QSize size;
    };

    QMainWindow *MainOf(TDockSite site) const;
    // The dock area of a site in its main window (the centre's windows
    // share its left area, which fills it).
    static Qt::DockWidgetArea AreaOf(TDockSite site);
    bool Allowed(const TFormChild &form, TDockSite site) const;
    // Takes the dock out of whichever main window holds it and gives it to
    // main at area (docked).
    void Adopt(QDockWidget *dock, QMainWindow *main, int area);
    // Brings the window into the target's panel, next to it; the panel, or
    // nullptr when the window may not go there.
    QMainWindow *JoinTarget(TFormChild &form, TFormChild &target);
    void Track(TFormChild &form);
    void ForgetClosed();
    void UpdateChrome(TFormChild *form);
    void OnFocusChanged(QWidget *old, QWidget *now);
    void HideSlidOut();
    Folded *FoldOf(const TFormChild &form);
    void ChannelTabClicked(TRv7AutoHideChannel *channel, TFormChild *form);
    // The drag.
    void StartMoving(QPoint globalPos);
    void UpdateGuides(QPoint globalPos);
    void Drop(std::uint8_t guide);
    void EndGuides();
    void WatchTabBar(QTabBar *bar);
    TFormChild *FormOfDock(const QDockWidget *dock) const;
    bool TabBarEvent(QTabBar *bar, QEvent *event);

    QPointer<QMainWindow> m_outer;
    QPointer<QMainWindow> m_centre; // child of the outer window
    std::array<TRv7AutoHideChannel *, 4> m_channels{}; // children of the outer window
    QList<QPointer<TFormChild>> m_windows;
    QList<QPointer<TFormChild>> m_centreOrder; // docked into the centre, oldest first
    QList<QPointer<TFormChild>> m_everDocked;
    QHash<const TFormChild *, QRect> m_floatingBounds; // before each was docked
    std::vector<Folded> m_folded;
    QPointer<TFormChild> m_slidOut;
    bool m_dockingEnabled = true;
    // The running drag.
    QPointer<TFormChild> m_dragForm;
    QPoint m_pressPos;
    QPoint m_grabOffset;
    bool m_dragStarted = false;
    std::unique_ptr<TDockManipulator> m_manipulator;
    // Held while a drag runs: the window belongs to it until the drop.
    std::unique_ptr<tolvOpenLoop> m_dragLoop;
    platform::TColor m_splitterColor = platform::clBtnFace;
};
