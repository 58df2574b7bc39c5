/*
 * Hosts one view in a window and hides from the rest of the program what kind of window it is: a
 * dock widget, a multiple-document sub-window, a plain top-level window or a frameless dialog.
 * Construction builds the caption strip, then the outer window, then hooks the view's requests and
 * sizes the result. Most later work goes through HostWindow, the outermost widget. Activation from
 * focus changes, window events and direct calls meets in SetActiveState, which keeps the shared
 * list of open windows in order. Closing hides the outer window and frees it later, and the
 * destructor then frees the view or hands it back.
 */
#include "Source/Views/TFormChild.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvCustom.h"
#include "platform/ShellSeam.h"
#include "platform/ShortCutText.h"
#include "tolvlib/tolvLog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSizeGrip>
#include <QTabBar>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kUserConfigUpdate = QStringLiteral("CID_USERCONFIGUPDATE");
const QString kOtherSettingUpdate = QStringLiteral("CID_OTHERSETTINGUPDATE");
const QString kPreference = QStringLiteral("Preference");

// Every open window, the one activated last first.
QList<TFormChild *> &OpenWindows()
{
    // A window enters at the end of its constructor and leaves in its destructor, so one that is
    // closed but not yet freed is still listed.
    static QList<TFormChild *> windows;
    return windows;
}

QPointer<TFormChild> &LastActive()
{
    // A guarded pointer: it turns null by itself when the window is freed without passing through
    // closeEvent.
    static QPointer<TFormChild> last;
    return last;
}

// The window's own identity in its name: one number per window in the run.
std::uint32_t NextWindowIdentity()
{
    // Counted up before use, so the first window gets 0x00010001.
    static std::uint32_t last = 0x00010000;
    return ++last;
}

// The tab bar that shows a docked window as a page of a tab group, and the
// page's index; nullptr when the window is not tabbed. The main window keeps
// each page's dock widget as its tab's data.
QTabBar *DockTab(const QDockWidget *dock, int *index)
{
    auto *main = dock ? qobject_cast<QMainWindow *>(dock->parentWidget()) : nullptr;
    // A floating dock can still have the main window as its parent, so the parent alone does not
    // show that it is docked.
    if (!main || dock->isFloating())
        return nullptr;
    for (QTabBar *bar : main->findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
        for (int i = 0; i < bar->count(); ++i) {
            // The tab's data is the dock's address as a number, so addresses are compared and the
            // tab's text, which may be the same on two pages, plays no part.
            if (bar->tabData(i).value<quintptr>() == reinterpret_cast<quintptr>(dock)) {
                if (index)
                    *index = i;
                return bar;
            }
        }
    }
    return nullptr;
}

// The rectangle of the window that hosts the view on the screen.
class FormChildGeometry final : public TRv7FrameGeometry
{
public:
    static TFormChild *HostOf(const TFrameRv7Base *frame)
    {
        // Views are matched by address, so a prototype is not taken for its clones. A window still
        // inside its constructor is not in the list yet, and its view counts as unhosted until
        // then.
        for (TFormChild *form : OpenWindows()) {
            if (form->View() == frame)
                return form;
        }
        return nullptr;
    }

    std::optional<QRect> WindowRect(const TFrameRv7Base *frame) const override
    {
        const TFormChild *form = HostOf(frame);
        if (!form || !form->HostWindow()->isVisible())
            return std::nullopt;
        const QWidget *host = form->HostWindow();
        // The area inside the system frame, in screen coordinates: the inner corner is mapped and
        // the size leaves out the system's caption and borders.
        return QRect(host->mapToGlobal(QPoint(0, 0)), host->size());
    }

    const void *TabHost(const TFrameRv7Base *frame, int *pageIndex) const override
    {
        const TFormChild *form = HostOf(frame);
        // The tab bar's address serves only as an identity: two views that get the same non-null
        // pointer are pages of one group. The page index is written only when a tab is found.
        return form ? DockTab(form->DockWidget(), pageIndex) : nullptr;
    }

    bool IsHosted(const TFrameRv7Base *frame) const override { return HostOf(frame) != nullptr; }

    void ActivateHost(TFrameRv7Base *frame) override
    {
        if (TFormChild *form = HostOf(frame))
            form->ActivateForm(nullptr);
    }
};

// The dock or sub-window around a hosting window. It tells the window when
// it starts to go, before it frees the window with its other children, so
// that the window does not reach back into it.
template <class Base>
class OuterWindow final : public Base
{
public:
    explicit OuterWindow(TFormChild *form, QWidget *parent = nullptr)
        : Base(parent)
        , m_form(form)
    {
    }
    ~OuterWindow() override
    {
        // Runs before the base class destructor, while the hosting window is still whole. The
        // guarded pointer is null when that window was freed first, and then there is nobody to
        // tell.
        if (m_form)
            m_form->OuterWindowGoing();
    }

private:
    QPointer<TFormChild> m_form;
};

} // namespace

TFormChild::TFormChild(QWidget *owner, bool restored, TFrameRv7Base *view)
    : QDialog(owner)
    , m_view(view)
{
    // Set before Initialize, because the caption strip, the outer window and the size grip are all
    // chosen by it.
    m_isDialog = view && view->GetIsDialog();
    setAutoFillBackground(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(kColorUpdate, this, &TFormChild::ColorUpdated);
    bus->RegisterChannelizedCallback(kUserConfigUpdate, this, &TFormChild::FontUpdated);
    bus->RegisterChannelizedCallback(kOtherSettingUpdate, this, &TFormChild::OtherSettingsUpdated);
    connect(qApp, &QApplication::focusChanged, this, &TFormChild::OnFocusChanged);

    SkipSingleton = false;
    // Saved desktops find a window's dock by the window's name.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        if (m_dock)
            m_dock->setObjectName(name + QStringLiteral("_Dock"));
        if (m_mdi)
            m_mdi->setObjectName(name + QStringLiteral("_Mdi"));
    });
    // The outer window and the caption strip must exist before the colours and the font are
    // applied below, as both are written into them.
    Initialize(restored);
    OpenWindows().prepend(this);

    updateColor();
    updateFont();
    UpdateOtherSettings();
}

TFormChild::~TFormChild()
{
    // From here on SetActiveState and SetLayoutData do nothing, so a focus change caused by taking
    // the view away cannot call into a view that is being freed.
    m_destroying = true;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RemoveChannelizedCallback(kColorUpdate, this);
    bus->RemoveChannelizedCallback(kUserConfigUpdate, this);
    bus->RemoveChannelizedCallback(kOtherSettingUpdate, this);
    OpenWindows().removeAll(this);
    // Done before the base destructors run, since those free every remaining child and would take
    // a prototype or a waiting single-instance view with them.
    ReleaseView();
    // Deleted on its own (not by its outer window): the outer window goes
    // too. One that is itself going drops the request with its events.
    if (m_dock && m_dock->widget() == this)
        m_dock->deleteLater();
    // The check on the widget leaves an outer window alone that has been given other content.
    if (m_mdi && m_mdi->widget() == this)
        m_mdi->deleteLater();
}

void TFormChild::OuterWindowGoing()
{
    // With these cleared, HostWindow answers with this window itself and the destructor asks for
    // no second deletion of the outer window.
    m_dock = nullptr;
    m_dockObject = nullptr;
    m_mdi = nullptr;
}

void TFormChild::ReleaseView()
{
    TFrameRv7Base *view = m_view.data();
    if (!view)
        return;
    // The handlers are registered under this window's address and must go before it does, because
    // a view that outlives the window would otherwise call a freed object.
    view->OnFrameClose.Clear(this);
    view->OnCaptionReset.Clear(this);
    view->OnSizeRequest.Clear(this);
    view->OnExpandForm.Clear(this);
    view->OnEnableCloseBtn.Clear(this);
    // The registry's prototype belongs to the registry; a single-instance
    // view waits for its next window unless it is to go with this one.
    const bool prototype = TRv7MainControl::GetInstance()->IsPrototype(view);
    // Such a view is hidden and cut loose from its parent, which keeps Qt from deleting it as a
    // child. SkipSingleton lifts this for a single-instance view, never for a prototype.
    if (prototype || (view->GetIsSingleInstance() && !SkipSingleton)) {
        view->hide();
        view->setParent(nullptr);
        return;
    }
    m_view = nullptr;
    delete view;
}

void TFormChild::Initialize(bool restored)
{
    // Unique per window; saved desktops record it. The pattern's last two
    // digits repeat the minutes, as names in saved desktops have them.
    const QDateTime now = QDateTime::currentDateTime();
    // At 14:07:30 the stamp ends in 14073007: the time, then the minutes once more. The identity
    // follows as eight upper-case hex digits, so two windows made in the same second still differ.
    const QString stamp = now.toString(QStringLiteral("yyyyMMddHHmmss")) + now.toString(QStringLiteral("mm"));
    setObjectName(QStringLiteral("Frm_") + (m_view ? m_view->objectName() : QString()) + stamp
                  + QStringLiteral("%1").arg(NextWindowIdentity(), 8, 16, QLatin1Char('0')).toUpper());

    // Copied before the outer window is made, because CreateDockClient turns these flags into the
    // dock's allowed areas.
    if (m_view) {
        LeftDock = m_view->LeftDock;
        RightDock = m_view->RightDock;
        TopDock = m_view->TopDock;
        BottomDock = m_view->BottomDock;
        CustomDock = m_view->CustomDock;
    }
    m_hintWindow = new QLabel(this, Qt::ToolTip);
    m_hintWindow->setObjectName(QStringLiteral("HintWindow"));
    m_hintWindow->setAlignment(Qt::AlignCenter);
    m_hintWindow->setAutoFillBackground(true);
    QPalette hintColours = m_hintWindow->palette();
    hintColours.setColor(QPalette::Window, platform::ToQColor(platform::SystemColor(platform::COLOR_INFOBK)));
    m_hintWindow->setPalette(hintColours);

    // A restored window starts with this false: SetCustomCaption then writes the window titles but
    // leaves the caption strip's text alone for as long as it stays false.
    CustomCaptionReady = !restored;
    // The order matters. The strip must exist before the outer window, which takes it as its title
    // bar or puts it at the top of the layout, and the view is hooked last so that it lands below
    // the strip.
    StartCustom();
    RebornDockClient();
    if (m_chrome && CustomCaptionReady)
        m_chrome->SetCustomCaption(windowTitle());
    HookView(restored);
    SetCustomCaption(m_view ? m_view->GetTitleCaption() : QString());

    // The size is set after the view is in the layout and the strip's visibility is decided, as
    // SetClientSize counts both. Without docking mode the fixed extras are added to the wanted
    // size.
    QSize client = FloatingClientSize();
    if (!TRv7Desktop::GetInstance()->DockingMode())
        client += QSize(MdiExtraWidth, MdiExtraHeight);
    SetClientSize(client);
    if (m_isDialog && m_view && m_view->GetIsSizable()) {
        // A dialog has no system frame to pull: its corner takes a grip.
        m_sizeGrip = new QSizeGrip(this);
        m_sizeGrip->resize(m_sizeGrip->sizeHint());
    }
    // Last, so that the view finds its window named, titled, hooked and sized.
    if (m_view)
        m_view->ParentFormCreated();
}

void TFormChild::StartCustom()
{
    m_chrome = new TTolvCustom(this, m_hintWindow, m_isDialog, this);
    if (m_view)
        m_chrome->NoCaptionDrag = m_view->NoCaptionDrag;
    LearningUrl = TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("Url_Learning"));
    // Without a configured address the button is disabled and no handler is set.
    Learning = !LearningUrl.isEmpty();
    m_chrome->SetEnableLearningBtn(Learning);
    if (Learning)
        m_chrome->OnLearning.Set(this, [this](TTolvCustom *) { HandleCustomLearning(); });
    // Looks up the dock host on every double click, so a host that appears or goes after this
    // window was made is respected. Without a host or a dock, nothing happens.
    m_chrome->OnDoubleClick.Set(this, [this](TTolvCustom *) {
        if (TRv7DockHost *host = TRv7Desktop::GetInstance()->DockHost(); host && m_dock)
            host->CaptionDoubleClicked(*this);
    });
    m_chrome->OnCaptionMouse.Set(this, [this](TTolvCustom *, int phase, QPoint at) {
        TRv7DockHost *host = TRv7Desktop::GetInstance()->DockHost();
        if (!m_dock)
            return;
        if (!host) {
            // No desktop to dock into: a floating window just moves.
            if (phase == 0 && m_dock->isWindow() && m_dock->windowHandle())
                m_dock->windowHandle()->startSystemMove();
            return;
        }
        // Index 0 is press, 1 is move and 2 is release. The bound below keeps a stray phase inside
        // the table: -1 reads as press and 5 as release.
        constexpr TRv7DockHost::TCaptionMouse phases[] = {TRv7DockHost::TCaptionMouse::Press,
                                                         TRv7DockHost::TCaptionMouse::Move,
                                                         TRv7DockHost::TCaptionMouse::Release};
        host->CaptionMouse(*this, phases[qBound(0, phase, 2)], at);
    });
    m_chrome->OnAutoHide.Set(this, [this](TTolvCustom *) {
        if (TRv7DockHost *host = TRv7Desktop::GetInstance()->DockHost(); host && m_dock)
            host->AutoHideClicked(*this);
    });
    if (m_isDialog) {
        // The chrome is the dialog's caption: no system caption around it.
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_layout->addWidget(m_chrome);
    }
}

void TFormChild::RebornDockClient()
{
    // A dialog has no outer window; its strip went into its own layout in StartCustom.
    if (m_isDialog)
        return;
    CreateDockClient();
}

void TFormChild::CreateDockClient()
{
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    if (desktop->DockingMode()) {
        // The dock window owns this one from now on.
        m_dock = new OuterWindow<QDockWidget>(this, desktop->MainForm());
        m_dock->setObjectName(objectName() + QStringLiteral("_Dock"));
        // closeEvent hides the outer window and schedules its deletion itself, so Qt must not
        // delete it on close as well.
        m_dock->setAttribute(Qt::WA_DeleteOnClose, false);
        m_dock->setWidget(this);
        // The strip moves out of this window into the dock. That is why SetClientSize adds its
        // height to the dock only, and why OnFocusChanged also looks inside the dock.
        m_dock->setTitleBarWidget(m_chrome);
        // Starts empty, so a view that sets none of the four flags can be docked nowhere by Qt.
        Qt::DockWidgetAreas areas;
        if (LeftDock)
            areas |= Qt::LeftDockWidgetArea;
        if (RightDock)
            areas |= Qt::RightDockWidgetArea;
        if (TopDock)
            areas |= Qt::TopDockWidgetArea;
        if (BottomDock)
            areas |= Qt::BottomDockWidgetArea;
        m_dock->setAllowedAreas(areas);
        // Not movable: Qt's own drags of captions and tabs stay off, the
        // desktop places windows.
        m_dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
        m_dockObject = m_dock.data();
        // The filter carries the dock's activation and close events to this window, which gets no
        // top-level events of its own while it sits in the dock.
        m_dock->installEventFilter(this);
        // Fires on docking and on undocking alike. The new state is not passed on, so a view that
        // needs it has to ask.
        connect(m_dock, &QDockWidget::topLevelChanged, this, [this](bool) { FormEndDock(m_dock); });
        // Floating until the desktop gives it a place.
        m_dock->setFloating(true);
    } else {
        // The sub-window shows the title in its own caption, so the strip draws no text and serves
        // as a button bar.
        m_chrome->SetDrawCaptionText(false);
        m_layout->addWidget(m_chrome);
        QMdiArea *area = desktop->MdiArea();
        // Until the main form is shown, or when it has no area, the view gets a plain top-level
        // window, and HostWindow answers with this object.
        if (area && desktop->MainFormShown()) {
            m_mdi = new OuterWindow<QMdiSubWindow>(this);
            m_mdi->setObjectName(objectName() + QStringLiteral("_Mdi"));
            m_mdi->setWidget(this);
            area->addSubWindow(m_mdi);
            connect(m_mdi, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates, Qt::WindowStates now) {
                        // Only the active bit counts. Minimising or maximising without a change of
                        // activation passes the same value again, and SetActiveState returns at
                        // once.
                        SetActiveState(now.testFlag(Qt::WindowActive), m_mdi);
                    });
        } else {
            setWindowFlags(Qt::Window);
        }
    }
    AddTolvCustomButton();
}

void TFormChild::AddTolvCustomButton()
{
    if (!m_view)
        return;
    for (TTolvButton *button : m_view->GetTolvButton())
        m_chrome->AddButton(button);
    // The strip of a multiple-document child carries only buttons: it shows
    // when one of them does.
    if (!m_dock && !m_isDialog) {
        // A strip without a visible button is hidden, and SetClientSize then adds no height for
        // it. Entries are guarded pointers, so one whose button has been freed counts as not
        // visible.
        const TTolvButtonList &buttons = m_chrome->Buttons();
        m_chrome->setVisible(std::any_of(buttons.begin(), buttons.end(),
                                         [](const QPointer<TTolvButton> &b) { return b && b->Visible; }));
    }
}

void TFormChild::HookView(bool restored)
{
    if (!m_view)
        return;
    m_view->OnFrameClose.Set(this, &TFormChild::HandleFrameClose);
    m_view->OnCaptionReset.Set(this, &TFormChild::FrameCaptionOnReset);
    // Set before the view is shown, so that its first show event already knows whether it comes
    // from a saved desktop.
    m_view->Restored = restored;
    m_view->OnSizeRequest.Set(this, &TFormChild::FormResize);
    m_view->OnExpandForm.Set(this, &TFormChild::HandelExpandForm);
    m_view->OnEnableCloseBtn.Set(this, &TFormChild::HandelEnableCloseBtn);
    // The stretch of 1 gives the view all the height that the strip leaves, and adding it to the
    // layout makes it a child of this window.
    m_layout->addWidget(m_view, 1);
    m_view->show();
}

QByteArray TFormChild::GetLayoutData() const
{
    return m_view ? m_view->GetLayoutData() : QByteArray();
}

void TFormChild::SetLayoutData(const QByteArray &bytes)
{
    if (m_view && !m_destroying)
        m_view->SetLayoutData(bytes);
}

// The widget to show, move, resize, hide or delete when the window as a whole is meant. The dock
// comes first, then the sub-window, then this object for dialogs and plain windows.
QWidget *TFormChild::HostWindow() const
{
    if (m_dock)
        return m_dock.data();
    if (m_mdi)
        return m_mdi.data();
    return const_cast<TFormChild *>(this);
}

bool TFormChild::IsFloating() const
{
    // A dock whose parent is no main window has nowhere to be docked and counts as floating.
    // Below, dialogs and plain windows count as floating too, while a multiple-document child does
    // not.
    if (m_dock)
        return m_dock->isFloating() || !qobject_cast<QMainWindow *>(m_dock->parentWidget());
    return !m_mdi;
}

bool TFormChild::IsCurrentPage() const
{
    int index = -1;
    const QTabBar *bar = DockTab(m_dock, &index);
    // An untabbed window has no bar and counts as current, since no other page covers it.
    return !bar || bar->currentIndex() == index;
}

QSize TFormChild::ClientSize() const
{
    // The view is measured only while it is laid out in this window; a single-instance view may
    // have moved on to another one. Otherwise the whole window's size stands in.
    if (m_view && m_view->parentWidget() == this && m_layout->indexOf(m_view) >= 0)
        return m_view->size();
    return size();
}

void TFormChild::SetClientSize(QSize size)
{
    // Counts the strip only when it stands in this window's layout and is not hidden. isHidden is
    // asked because isVisible would still be false before the window's first show. A 400 x 300
    // client with a 20 pixel strip needs a 400 x 320 window.
    const int strip = (m_chrome && m_layout->indexOf(m_chrome) >= 0 && !m_chrome->isHidden())
                          ? m_chrome->sizeHint().height()
                          : 0;
    resize(size.width(), size.height() + strip);
    if (m_view)
        m_view->resize(size);
    if (m_dock) {
        // In a dock the strip is the title bar, outside this window's layout, so the height left
        // out above is added to the dock here.
        const int title = m_chrome->sizeHint().height();
        m_dock->resize(size.width(), size.height() + title);
    }
    if (m_mdi) {
        // Built from this window's size, strip included. With margins of 4 left, 4 right, 24 top
        // and 4 bottom, a 400 x 320 window gives a 408 x 348 sub-window.
        const QMargins m = m_mdi->contentsMargins();
        m_mdi->resize(width() + m.left() + m.right(), height() + m.top() + m.bottom());
    }
}

void TFormChild::ApplyClientSize(QSize wanted)
{
    // What the outer window's frame and caption take is known only once it
    // is laid out: correct by what is left over.
    QWidget *host = HostWindow();
    // If 400 x 300 is wanted and the laid-out view measures 400 x 280, the host grows by 20 in
    // height. isNull is true only when both differences are zero, so a mismatch in one direction
    // is corrected too.
    const QSize diff = wanted - ClientSize();
    if (!diff.isNull())
        host->resize(host->size() + diff);
}

QSize TFormChild::FloatingClientSize() const
{
    QSize client(DesignedClientWidth, DesignedClientHeight);
    if (m_view) {
        const QRect r = m_view->GetDefaultSize();
        // Each side is taken by itself: a default of 0 x 240 changes the height and keeps the
        // designed width.
        if (r.height() > 0)
            client.setHeight(r.height());
        if (r.width() > 0)
            client.setWidth(r.width());
    }
    return client;
}

QRect TFormChild::FitInside(QRect frame, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    // Shrinking comes first: it keeps the upper bound of each clamp from falling below the lower
    // one, which std::clamp requires. With an area from 0 to 999 (1000 wide) and a frame 300 wide
    // at 900, the highest left edge is 999 + 1 - 300 = 700, so the frame moves to 700. The 1 is
    // added because QRect's right edge is the last pixel inside.
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

void TFormChild::KeepOnScreen()
{
    QWidget *host = HostWindow();
    // Docked windows and multiple-document children are placed by their parents and are left
    // alone.
    if (!host || !host->isWindow())
        return;
    const QRect frame = host->frameGeometry();
    // No screen holds the centre when the window lies off all of them, for instance after a
    // monitor was removed; the host's own screen is used then, else the primary one.
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = host->screen() ? host->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The caption belongs to the frame: it is the frame that must fit.
    const QRect inner = host->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QRect fitted = FitInside(frame, screen->availableGeometry());
    // setGeometry takes the inner rectangle, so the frame's margins come off again. With a 30
    // pixel caption, a frame fitted to top 0 puts the inner area at top 30.
    if (fitted != frame)
        host->setGeometry(fitted.marginsRemoved(margins));
}

void TFormChild::CenterOnMainForm()
{
    QWidget *host = HostWindow();
    if (m_mdi)
        return; // a multiple-document area places its children itself
    const QMainWindow *main = TRv7Desktop::GetInstance()->MainForm();
    // Without a main form, or with an empty one, the window keeps its position.
    const QRect reference = main ? main->frameGeometry() : QRect();
    if (reference.isEmpty())
        return;
    QRect frame = host->frameGeometry();
    frame.moveCenter(reference.center());
    // For a top-level window, move places the corner of the frame, which matches the frame
    // rectangle centred above.
    host->move(frame.topLeft());
}

int TFormChild::ShowDefault()
{
    CenterOnMainForm();
    // Runs before the window is shown, for dialogs and other windows alike.
    if (m_view)
        m_view->ReloadUrl();
    if (m_isDialog) {
        // Read before showing, because the layout may change the size once the window is up. The
        // dialog is shown before exec so that its real size can be corrected and fitted to the
        // screen before exec blocks. exec returns the result given to done, and the object must
        // outlive that call.
        const QSize wanted = ClientSize();
        setModal(true);
        show();
        ApplyClientSize(wanted);
        KeepOnScreen();
        Raise();
        m_inModalLoop = true;
        const int result = exec();
        m_inModalLoop = false;
        return result;
    }
    // Other windows do not block: the return value of 1 comes at once and says nothing about how
    // the window will end.
    Show();
    return 1;
}

void TFormChild::Show()
{
    // Both values must be read before the window is placed and shown, which changes them. "First"
    // really means that the host is hidden now, so a window hidden and shown again is sized and
    // fitted again.
    const QSize wanted = ClientSize();
    const bool first = !HostWindow()->isVisible();
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    // The place is assigned before the window appears, so that it does not flash up floating
    // first.
    if (m_dock && first && desktop->DockHost() && qobject_cast<QMainWindow *>(m_dock->parentWidget()))
        desktop->DockHost()->PlaceWindow(*this);
    if (m_view && m_view->IsExpandedCopy && first) {
        // An expanded copy covers the main window's client area and stays
        // above the windows it was copied from.
        if (QWidget *host = HostWindow(); host->isWindow())
            host->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    HostWindow()->show();
    if (first) {
        ApplyClientSize(wanted);
        KeepOnScreen();
    }
    // Comes after the size correction above, which would otherwise shrink the expanded copy back
    // to its normal size.
    if (m_view && m_view->IsExpandedCopy && first)
        HandelExpandForm(m_view, true);
    Raise();
}

void TFormChild::Raise()
{
    QWidget *host = HostWindow();
    if (m_dock && !IsFloating())
        m_dock->raise(); // a tabbed page becomes the current one
    host->raise();
    if (m_mdi) {
        // Raising alone does not make a sub-window the active one; the area has to be told.
        if (QMdiArea *area = m_mdi->mdiArea())
            area->setActiveSubWindow(m_mdi);
    }
    if (host->isWindow())
        host->activateWindow();
}

void TFormChild::ActivateForm(QObject *sender)
{
    // A minimised window is restored first, each kind through the widget that was minimised,
    // because raising does not bring it back.
    if (m_mdi) {
        if (m_mdi->isMinimized())
            m_mdi->showNormal();
    } else if (!m_dock && isMinimized()) {
        showNormal();
    } else if (m_dock && m_dock->isWindow() && m_dock->isMinimized()) {
        // A floating window the window manager minimised.
        m_dock->showNormal();
    }
    if (!HostWindow()->isVisible())
        HostWindow()->show();
    Raise();
    // The focus goes into the view, which activates the window.
    if (m_view)
        m_view->setFocus(Qt::ActiveWindowFocusReason);
    // Called directly as well, since the window system may refuse or delay the focus. If the focus
    // change has already made this window active, the call returns at once.
    SetActiveState(true, sender ? sender : this);
}

void TFormChild::ActivateChosen()
{
    // Shown as far as this program knows, yet never exposed: a window
    // manager that took a quick unmap and map out of order has left it
    // unmapped, and raising it shows nothing. It is mapped anew.
    QWidget *host = HostWindow();
    // Only top-level hosts qualify; a docked window can be unexposed simply because another tab
    // covers it.
    if (host->isWindow() && host->isVisible() && !host->isMinimized() && host->windowHandle() &&
        !host->windowHandle()->isExposed()) {
        host->hide();
        host->show();
    }
    ActivateForm(nullptr);
}

QString TFormChild::GetCustomCaption() const
{
    const QString caption = windowTitle();
    // The strip's own text is the fallback for an empty title. SetActiveState writes the result
    // back to all titles, so an untitled window keeps what its strip shows.
    if (caption.isEmpty() && m_chrome && CustomCaptionReady)
        return m_chrome->Caption();
    return caption;
}

void TFormChild::SetCustomCaption(const QString &caption)
{
    // The outer window gets the title too, because Qt takes the text of dock tabs and sub-window
    // captions from there.
    setWindowTitle(caption);
    if (m_dock)
        m_dock->setWindowTitle(caption);
    if (m_mdi)
        m_mdi->setWindowTitle(caption);
    if (m_chrome && CustomCaptionReady)
        m_chrome->SetCustomCaption(caption);
}

void TFormChild::SetModalResult(int result)
{
    // done ends the running exec with this result. For other windows the result is only stored,
    // and close takes the ordinary way through closeEvent.
    if (m_isDialog && isModal()) {
        done(result);
        return;
    }
    setResult(result);
    close();
}

void TFormChild::reject()
{
    // The base version would hide the window. A window that is no dialog stays open, and a dialog
    // ends with 2; QDialog's own close handling comes through here as well.
    if (m_isDialog)
        done(2); // cancelled
}

void TFormChild::SetActiveState(bool active, QObject *sender)
{
    // Focus changes, window events and direct calls often report the same change, and only the
    // first of them gets past here. That also ends the recursion when a view's handler moves the
    // focus inside its own window.
    if (m_active == active || m_destroying)
        return;
    if (active && !m_isDialog) {
        // One window is the active one: the one it takes over from hears
        // of it first.
        for (TFormChild *other : OpenWindows()) {
            // The nested call passes false and therefore does not itself reorder the list that
            // this loop walks through.
            if (other != this && other->m_active && !other->m_isDialog)
                other->SetActiveState(false, sender);
        }
    }
    m_active = active;
    // Dialogs stay out of this, so while one is open the last active window is still the one that
    // was in use before it.
    if (active && !m_isDialog) {
        LastActive() = this;
        OpenWindows().removeAll(this);
        OpenWindows().prepend(this);
    }
    if (m_chrome)
        m_chrome->SetCaptionActive(active);
    if (m_view) {
        // The flag is set before the view hears of the change, so its handler reads the new state.
        m_view->Active = active;
        if (active)
            m_view->ProcessActivateEvent(sender);
    }
    // After the activation handler, so a caption it has set is the one written. On deactivation
    // the view is told after this, when strip and titles are already settled.
    SetCustomCaption(GetCustomCaption());
    if (m_view && !active)
        m_view->ProcessDeactivateEvent(sender);
}

void TFormChild::FormActivate(QObject *sender)
{
    SetActiveState(true, sender);
}

void TFormChild::FormDeactivate(QObject *sender)
{
    SetActiveState(false, sender);
}

void TFormChild::FormEndDock(QObject *sender)
{
    if (m_view)
        m_view->ProcessEndDockEvent(sender);
}

void TFormChild::OnFocusChanged(QWidget *, QWidget *now)
{
    // The focus may sit on the strip, which belongs to the dock and not to this window, so the
    // dock is searched as well. "now" is null when no widget of the program has the focus.
    const bool inside = now && (now == this || isAncestorOf(now) || (m_dock && m_dock->isAncestorOf(now)));
    if (inside) {
        SetActiveState(true, this);
        return;
    }
    // A floating or dialog window stays active while its window does.
    if (m_active && HostWindow()->isWindow() && HostWindow()->isActiveWindow())
        return;
    // If the focus vanishes while the top-level window stays active, for example because the
    // focused widget was hidden, the window remains active.
    if (m_active && (now || !HostWindow()->isActiveWindow()))
        SetActiveState(false, this);
}

bool TFormChild::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Qt passes activation events on to child widgets, so a docked window gets those of the
        // main window. Without this check each docked window would claim to be active.
        if (isWindow())
            SetActiveState(true, this);
        break;
    case QEvent::WindowDeactivate:
        if (isWindow())
            SetActiveState(false, this);
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

bool TFormChild::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as objects: the dock may be in its destructor, past being a
    // dock widget.
    if (watched == m_dockObject) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            // As for the window's own events: only a floating dock speaks for itself, a docked one
            // follows the focus.
            if (m_dock->isWindow())
                SetActiveState(true, m_dock);
            break;
        case QEvent::WindowDeactivate:
            if (m_dock->isWindow())
                SetActiveState(false, m_dock);
            break;
        case QEvent::Close:
            // Closed from outside (the system's close of a floating window):
            // the window closes as a whole.
            if (!m_closing) {
                // The dock's close is refused and replaced by this window's, which tells the
                // listeners and the view and then hides and frees the dock. Once m_closing is set,
                // a close event goes through untouched.
                event->ignore();
                close();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormChild::closeEvent(QCloseEvent *event)
{
    // A handler called below may ask for a close again. The second request is accepted without
    // telling anybody twice.
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    // Listeners hear of the close first, while the window and its view are still complete.
    OnChildClose(this);
    if (m_view)
        m_view->ProcessCloseEvent(this);
    if (m_isDialog) {
        // The opener frees a dialog once it has its result.
        m_closing = false;
        QDialog::closeEvent(event);
        return;
    }
    event->accept();
    // Cleared at once, as the deletion comes later and LastActiveChildForm must not hand out a
    // closed window in between.
    if (LastActive() == this)
        LastActive() = nullptr;
    QWidget *host = HostWindow();
    host->hide();
    // Deferred because the close may have been started by a button or the view inside this very
    // window, whose code is still running. An outer window takes this one with it, and the
    // destructor then deals with the view.
    host->deleteLater();
}

void TFormChild::keyPressEvent(QKeyEvent *event)
{
    // The view hears the key as the keyboard map names it (the keypad's
    // keys are their own keys).
    std::uint16_t key = platform::KeyCombinationToShortCut(event->keyCombination()) & 0xFF;
    const std::uint16_t pressed = key;
    if (m_view && key != 0)
        m_view->ProcessKeyDownEvent(this, key, event->modifiers());
    // A view reports a key as used by setting it to 0. A key that was already 0 has no name here,
    // was not offered, and does not count as taken.
    if (pressed != 0 && key == 0) {
        event->accept(); // the view took it
        return;
    }
    if (m_isDialog) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A hosted view is no dialog: Escape and Enter mean nothing here.
    event->ignore();
}

void TFormChild::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_view)
        m_view->ProcessShowEvent(this);
}

void TFormChild::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_sizeGrip) {
        // The grip is in no layout, so it is put back into the bottom right corner on every resize
        // and lifted above the view, which covers that area.
        m_sizeGrip->move(width() - m_sizeGrip->width(), height() - m_sizeGrip->height());
        m_sizeGrip->raise();
    }
}

void TFormChild::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_view)
        m_view->ProcessPaintEvent();
}

void TFormChild::HandleFrameClose(TFrameRv7Base *)
{
    // Goes through closeEvent like any other close, so the view gets its close event even when it
    // asked for the close itself.
    close();
}

void TFormChild::FrameCaptionOnReset(TFrameRv7Base *, const QString &caption)
{
    // The window's own title follows as well as the chrome's: an activation
    // writes the window's title back onto the chrome, and the Windows menu
    // and the saved desktop read it.
    SetCustomCaption(caption);
    // Sent after the titles are set, so a listener that reads them finds the new one.
    OnCaptionChanged(this);
}

void TFormChild::FormResize(TFrameRv7Base *, const QRect &bounds)
{
    // Docked windows and multiple-document children keep the size their surroundings give them.
    if (m_mdi || !IsFloating())
        return;
    QSize client = ClientSize();
    // Only the size of the bounds is used. A request of 0 x 300 on a 400 x 200 client gives 400 x
    // 300.
    if (bounds.height() > 0)
        client.setHeight(bounds.height());
    if (bounds.width() > 0)
        client.setWidth(bounds.width());
    // A visible window can be measured and corrected; a hidden one has no settled layout, so its
    // size is calculated.
    if (HostWindow()->isVisible())
        ApplyClientSize(client);
    else
        SetClientSize(client);
}

void TFormChild::ExpandTo(const QWidget &reference)
{
    const QRect frame = reference.frameGeometry();
    const QRect client = reference.geometry();
    QWidget *host = HostWindow();
    // The height of frame minus client is what the reference's caption and borders take. With a
    // frame at 100, 50 that is 630 high and a client of 800 x 600, the host goes to 103, 80 with a
    // size of 800 x 581.
    host->setGeometry(frame.left() + 3, frame.top() + (frame.height() - client.height()), client.width(),
                      client.height() - 19);
}

void TFormChild::HandelExpandForm(TFrameRv7Base *, bool expand)
{
    // Sized against the main window; without one there is nothing to do.
    const QMainWindow *main = TRv7Desktop::GetInstance()->MainForm();
    if (!main || m_isDialog)
        return;
    // A docked window is undocked without saved bounds, a floating one saves them. Empty bounds
    // therefore tell the way back below that the window came from a dock.
    if (expand) {
        if (m_dock && !IsFloating())
            m_dock->setFloating(true);
        else if (IsFloating())
            SavedBounds = HostWindow()->geometry();
        ExpandTo(*main);
        return;
    }
    if (!SavedBounds.isEmpty()) {
        if (IsFloating())
            HostWindow()->setGeometry(SavedBounds);
        // Emptied after use, so that the next return does not take old bounds for new ones.
        SavedBounds = QRect();
    } else if (m_dock && IsFloating()) {
        // The dock host knows where to put the window back; without one, Qt's own docking into the
        // main window is used.
        if (TRv7DockHost *host = TRv7Desktop::GetInstance()->DockHost())
            host->Redock(*this);
        else if (qobject_cast<QMainWindow *>(m_dock->parentWidget()))
            m_dock->setFloating(false);
    }
}

void TFormChild::HandelEnableCloseBtn(TFrameRv7Base *, bool enabled)
{
    if (m_chrome)
        m_chrome->SetEnableCloseBtn(enabled);
}

void TFormChild::HandleCustomLearning()
{
    if (!Learning || LearningUrl.isEmpty())
        return;
    // The view's name becomes the fragment, so the page can open at the part about it: for the
    // about box the address ends in #aboutFrame.
    const QString address = LearningUrl + u'#' + (m_view ? m_view->GetFrameName() : QString());
    const QUrl url(address, QUrl::TolerantMode);
    QString failure;
    if (!url.isValid())
        failure = url.errorString();
    else if (!platform::ShellOpen(url))
        failure = QStringLiteral("no program opens ") + address;
    // A failure is only logged; the user sees no message.
    if (!failure.isEmpty())
        tolvLogMsg(QStringLiteral("Can not open Learning Page: ") + failure, tolvLogError);
}

void TFormChild::updateColor()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The preference holds the name of a colour scheme, and every colour below is read from the
    // section with that name.
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QLatin1String(key)); };

    const platform::TColor back = colour("BackColor");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, platform::ToQColor(back, colours));
    setPalette(colours);
    // A dialog takes over the background only; the caption and tab colours are for the other
    // windows.
    if (!m_isDialog) {
        TFormChildDockColors &c = DockColors;
        c.ChannelColor = c.InactiveSheetColor = back;
        c.ActiveCaptionStart = c.ActiveCaptionEnd = c.ActiveGrabberBorder = colour("coActiveCaptionColor");
        c.InactiveCaptionStart = c.InactiveCaptionEnd = c.InactiveGrabberBorder = colour("coInactiveCaptionColor");
        c.ActiveCaptionFont = colour("coActiveCaptionFontColor");
        c.InactiveCaptionFont = colour("coInactiveCaptionFontColor");
        const platform::TColor system = colour("coSystemButtonColor");
        c.ActiveCloseButton = c.InactiveCloseButton = c.ActiveAutoHideButton = c.InactiveAutoHideButton = system;
        c.ChannelTabColor = c.ActiveSheetColor = colour("coActiveTabColor");
        c.ChannelTabFont = c.TabFont = colour("TitleFontColor");
        c.ChannelTabBorder = colour("coBorderColor");
        c.ActiveSheetBorder = colour("coActiveSheetBorderColor");
        if (m_chrome) {
            m_chrome->ActiveTextColour = c.ActiveCaptionFont;
            m_chrome->InactiveTextColour = c.InactiveCaptionFont;
            m_chrome->ActiveCaptionColour = c.ActiveCaptionStart;
            m_chrome->InactiveCaptionColour = c.InactiveCaptionStart;
        }
        if (m_dock) {
            // The dock is the parent here and does not take over its child's palette, so it gets
            // the background separately.
            QPalette dockColours = m_dock->palette();
            dockColours.setColor(QPalette::Window, platform::ToQColor(back, dockColours));
            m_dock->setPalette(dockColours);
        }
    }
    update();
    if (m_chrome)
        m_chrome->update();
}

void TFormChild::updateFont()
{
    // A dialog's strip keeps its own font; the configured one applies to the captions of the other
    // windows.
    if (m_isDialog || !m_chrome) {
        update();
        return;
    }
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString set = config->GetStrValue(kPreference, QStringLiteral("FontStyle"));
    QFont font = config->GetFontValue(set, QStringLiteral("CaptionFont"));
    m_chrome->SetCaptionFont(font);
}

void TFormChild::ColorUpdated(void *, void *)
{
    // The arguments are not used: the settings are read afresh, so the message only has to say
    // that something changed.
    updateColor();
}

void TFormChild::FontUpdated(void *, void *)
{
    updateFont();
}

void TFormChild::OtherSettingsUpdated(void *, void *)
{
    UpdateOtherSettings();
}

TFormChild *TFormChild::LastActiveChildForm()
{
    // Losing the activation does not clear it, so it can name a window that is no longer active.
    // It is null before the first activation and after that window has closed.
    return LastActive().data();
}

QList<TFormChild *> TFormChild::ScreenOrder()
{
    // Returned by value, so the caller can close or activate windows while walking through its
    // copy. A new window stands first even before its activation, and dialogs are listed but do
    // not move up when activated.
    return OpenWindows();
}

bool TFormChild::IsEditInHostedView(const QWidget *widget)
{
    if (!widget)
        return false;
    // A combo box counts only when text can be typed into it.
    const bool edit = qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
                      || qobject_cast<const QPlainTextEdit *>(widget)
                      || qobject_cast<const QAbstractSpinBox *>(widget)
                      || (qobject_cast<const QComboBox *>(widget) && static_cast<const QComboBox *>(widget)->isEditable());
    if (!edit)
        return false;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // The nearest view above the field decides: if no window hosts that one, the answer is
        // false even when a view further up is hosted.
        if (const auto *frame = qobject_cast<const TFrameRv7Base *>(up))
            return FormChildGeometry::HostOf(frame) != nullptr;
    }
    return false;
}

TRv7FrameGeometry *TFormChild::FrameGeometry()
{
    // One object without state serves all callers and lives until the program ends; callers must
    // not delete it.
    static FormChildGeometry geometry;
    return &geometry;
}
