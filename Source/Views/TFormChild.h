#pragma once
// The window that hosts exactly one view. It names itself uniquely (saved
// desktops record the name), takes its caption, size and dock permissions
// from the view, shows the caption chrome with the view's caption buttons,
// follows colour-scheme and font changes, offers the learning page, and
// forwards its window events to the view. The view's layout data is its
// layout data.
//
// How it is shown depends on the main window's docking mode and the view:
// - docking on, not a dialog: inside a dock window (QDockWidget) whose
//   title bar is the chrome, docked or floating;
// - docking off, not a dialog: inside a sub-window of the main window's
//   multiple-document area (a window of its own before there is one);
// - a dialog view: this window itself, modal, with the chrome as caption.
//
// Lifetime: closing a dock or multiple-document window frees it (and its
// outer window) once control returns to the event loop. A dialog is freed by
// whoever opened it, after ShowDefault returns its result. The view goes
// with the window, unless it is single-instance (then it leaves the window
// first and waits for the next opening) or it is the registry's prototype,
// which is never freed here.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QByteArray>
#include <QDialog>
#include <QDockWidget>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>

class QLabel;
class QSizeGrip;
class QVBoxLayout;
class TRv7FrameGeometry;
class TTolvCustom;

// The colours of the dock style a window keeps for its dock caption, tabs
// and auto-hide channel (set by updateColor).
struct TFormChildDockColors
{
    platform::TColor ActiveCaptionStart = 0, ActiveCaptionEnd = 0;
    platform::TColor InactiveCaptionStart = 0, InactiveCaptionEnd = 0;
    platform::TColor ActiveGrabberBorder = 0, InactiveGrabberBorder = 0;
    platform::TColor ActiveCaptionFont = 0, InactiveCaptionFont = 0;
    platform::TColor ActiveCloseButton = 0, InactiveCloseButton = 0;
    platform::TColor ActiveAutoHideButton = 0, InactiveAutoHideButton = 0;
    platform::TColor ChannelColor = 0, ChannelTabColor = 0, ChannelTabFont = 0, ChannelTabBorder = 0;
    platform::TColor ActiveSheetColor = 0, InactiveSheetColor = 0, ActiveSheetBorder = 0, TabFont = 0;
};

class TFormChild : public QDialog
{
    Q_OBJECT
public:
    // The designed client area of a window whose view asks no size.
    static constexpr int DesignedClientWidth = 480;
    static constexpr int DesignedClientHeight = 255;
    // Multiple-document children grow by this much.
    static constexpr int MdiExtraWidth = 4;
    static constexpr int MdiExtraHeight = 12;
    // The window hosts the view from now on (it becomes the view's parent).
    // restored: rebuilt from a saved desktop (the caption follows the chrome
    // only once the whole desktop is loaded).
    TFormChild(QWidget *owner, bool restored, TFrameRv7Base *view);
    ~TFormChild() override;

    virtual QByteArray GetLayoutData() const;
    virtual void SetLayoutData(const QByteArray &bytes);

    // Centred on the main window; a dialog view is shown modally and its
    // modal result returned, any other view shown (placed by the desktop in
    // docking mode) and 1 returned.
    int ShowDefault();
    // A dialog view waiting in ShowDefault for its answer: the frame that
    // opened it owns it until ShowDefault returns.
    bool InModalLoop() const { return m_inModalLoop; }
    // Makes the window visible and brings it forward.
    void Show();
    // Brings the window forward and gives it the focus.
    void ActivateForm(QObject *sender);
    // The window chosen in the Windows menu: it ends shown, raised and
    // active, whatever the window manager left of it.
    void ActivateChosen();
    QString GetCustomCaption() const;
    void SetCustomCaption(const QString &caption);
    void SetSkipSingletonFlag(bool value) { SkipSingleton = value; }
    // Ends a modal window with this result; closes any other.
    void SetModalResult(int result);
    // Escape and the close of a dialog: cancelled. A view's window is no
    // dialog and ignores it.
    void reject() override;

    // Window event handlers; the view hears of each.
    void FormActivate(QObject *sender);
    void FormDeactivate(QObject *sender);
    void FormEndDock(QObject *sender);
    // View event handlers.
    void HandleFrameClose(TFrameRv7Base *sender);
    void FrameCaptionOnReset(TFrameRv7Base *sender, const QString &caption);
    void FormResize(TFrameRv7Base *sender, const QRect &bounds);
    void HandelExpandForm(TFrameRv7Base *sender, bool expand);
    void HandelEnableCloseBtn(TFrameRv7Base *sender, bool enabled);
    // Opens "Url_Learning" + "#" + the view's frame name with the desktop's
    // browser.
    void HandleCustomLearning();

    // The colour scheme and the caption font of the scheme.
    void updateColor();
    void updateFont();
    void UpdateOtherSettings() {}

    // --- Parts.
    TFrameRv7Base *View() const { return m_view.data(); }
    TTolvCustom *Chrome() const { return m_chrome; }
    QLabel *HintWindow() const { return m_hintWindow; }
    // Docking mode, not a dialog: the dock window around this one.
    QDockWidget *DockWidget() const { return m_dock.data(); }
    // Docking off, not a dialog, with a main window: the sub-window.
    QMdiSubWindow *MdiWindow() const { return m_mdi.data(); }
    // The window on the screen: the dock or sub-window, else this one.
    QWidget *HostWindow() const;
    bool IsDialog() const { return m_isDialog; }
    // Floating: a dock window out of the desktop (or one without a desktop).
    bool IsFloating() const;
    // Not hidden behind another page of a tab group.
    bool IsCurrentPage() const;
    // The client area (what the view fills).
    QSize ClientSize() const;
    void SetClientSize(QSize size);
    // The client size the view floats at: its default size, else the
    // designed one (never the size a dock site gave it).
    QSize FloatingClientSize() const;
    // A window of its own (floating, dialog, or without a desktop) is moved,
    // and cut where it is larger, to lie inside the available area of its
    // screen.
    void KeepOnScreen();
    // frame moved, and cut to the area's size where larger, to lie inside
    // area.
    static QRect FitInside(QRect frame, const QRect &area);

    // --- Fields.
    bool LeftDock = true;
    bool RightDock = true;
    bool TopDock = true;
    bool BottomDock = true;
    bool CustomDock = true;
    bool SkipSingleton = false;
    // Empty until the window is expanded.
    QRect SavedBounds;
    bool Learning = false;
    QString LearningUrl;
    bool CustomCaptionReady = true;
    TFormChildDockColors DockColors;

    // Raised first when the window closes; set by the main window.
    tolvEvent<TFormChild *> OnChildClose;
    // Raised after the view changed the caption.
    tolvEvent<TFormChild *> OnCaptionChanged;

    // Called by the dock or sub-window around this window as it starts to
    // go (before it frees this one).
    void OuterWindowGoing();

    // --- The open windows.
    // The window (dialogs excluded) activated last; null once it is gone.
    static TFormChild *LastActiveChildForm();
    // Every open window, the one activated last first, then the others in
    // the order they were activated or opened, newest first.
    static QList<TFormChild *> ScreenOrder();
    // The widget is an edit inside a hosted view.
    static bool IsEditInHostedView(const QWidget *widget);
    // Where the hosted views sit, for the view registry.
    static TRv7FrameGeometry *FrameGeometry();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Initialize(bool restored);
    void StartCustom();
    void RebornDockClient();
    void CreateDockClient();
    void AddTolvCustomButton();
    void HookView(bool restored);
    void ApplyClientSize(QSize size);
    void OnFocusChanged(QWidget *old, QWidget *now);
    void SetActiveState(bool active, QObject *sender);
    void ColorUpdated(void *data, void *custom);
    void FontUpdated(void *data, void *custom);
    void OtherSettingsUpdated(void *data, void *custom);
    void Raise();
    void CenterOnMainForm();
    void ExpandTo(const QWidget &reference);
    void ReleaseView();

    QPointer<TFrameRv7Base> m_view;
    bool m_isDialog = false;
    QVBoxLayout *m_layout = nullptr;   // child
    TTolvCustom *m_chrome = nullptr;   // child (of the dock when it is its title bar)
    QLabel *m_hintWindow = nullptr;    // child
    QSizeGrip *m_sizeGrip = nullptr;   // child
    QPointer<QDockWidget> m_dock;      // owns this window
    const QObject *m_dockObject = nullptr; // the same, for the event filter
    QPointer<QMdiSubWindow> m_mdi;     // owns this window
    bool m_active = false;
    bool m_closing = false;
    bool m_destroying = false;
    bool m_inModalLoop = false;
};
