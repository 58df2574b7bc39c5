/*
 * Hosts dockable child windows in two nested main windows: the outer one takes windows at its four
 * edges, and a second one, set as its central widget, takes those of the centre. Where a window is
 * docked is read back from Qt on demand, while the lists here keep what Qt can't tell: tab order,
 * floating bounds and folded groups. Folding moves an edge's tab group into a toolbar channel,
 * from which a window can slide out. Drags from captions and from tab bars share one press, move
 * and release path that ends in the same docking methods other callers use. Methods that change a
 * window's state finish by refreshing its caption button from that state.
 */
#include "Source/Views/Docking/TRv7DockDesktop.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Docking/TDockIndicator.h"
#include "Source/Views/Docking/TDockManipulator.h"
#include "Source/Views/Docking/TRv7AutoHideChannel.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TTolvCustom.h"

#include <QApplication>
#include <QChildEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>

#include <algorithm>

namespace {

const QString kPreference = QStringLiteral("Preference");

// An area that is not one of the four edges gives no site, so SiteOf reports such a window as not
// docked.
std::optional<TRv7DockDesktop::TDockSite> EdgeOf(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::LeftDockWidgetArea: return TRv7DockDesktop::TDockSite::Left;
    case Qt::RightDockWidgetArea: return TRv7DockDesktop::TDockSite::Right;
    case Qt::TopDockWidgetArea: return TRv7DockDesktop::TDockSite::Top;
    case Qt::BottomDockWidgetArea: return TRv7DockDesktop::TDockSite::Bottom;
    default: return std::nullopt;
    }
}

// The order must match the values of TDockSite, because Channel() uses a site as an index into
// m_channels, which the constructor fills through this table. The edge must be 0 to 3.
Qt::ToolBarArea ChannelArea(int edge)
{
    constexpr Qt::ToolBarArea areas[] = {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea,
                                         Qt::BottomToolBarArea};
    return areas[edge];
}

// QColor::name() gives the #rrggbb form that a style sheet accepts; alpha is dropped.
QString ColourText(platform::TColor colour)
{
    return platform::ToQColor(colour).name();
}

} // namespace

// The reverse of EdgeOf for the edges. Centre and Left give the same area, so the result
// identifies a site only together with the main window from MainOf.
Qt::DockWidgetArea TRv7DockDesktop::AreaOf(TDockSite site)
{
    switch (site) {
    case TRv7DockDesktop::TDockSite::Left: return Qt::LeftDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Right: return Qt::RightDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Top: return Qt::TopDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Bottom: return Qt::BottomDockWidgetArea;
    case TRv7DockDesktop::TDockSite::Centre: break;
    }
    // The centre panel's windows share its left area, which fills it.
    return Qt::LeftDockWidgetArea;
}

TRv7DockDesktop::TRv7DockDesktop(QMainWindow *outer)
    : QObject(outer)
    , m_outer(outer)
{
    setObjectName(QStringLiteral("DockDesktop"));
    // A main window is always made a window of its own: it becomes a plain
    // child only by its flags, and then has to be shown again.
    m_centre = new QMainWindow(outer);
    m_centre->setWindowFlags(Qt::Widget);
    m_centre->setObjectName(QStringLiteral("CustomDockPanel"));
    m_centre->setDockNestingEnabled(true);
    // Tab groups and splits only: no animation, no moving by the user.
    m_centre->setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    m_centre->setAutoFillBackground(true);
    outer->setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
    outer->setCentralWidget(m_centre);
    m_centre->show();
    // The loop index is also the edge: 0 left, 1 right, 2 top, 3 bottom. The channels start hidden
    // because nothing is folded yet.
    for (int edge = 0; edge < 4; ++edge) {
        auto *channel = new TRv7AutoHideChannel(ChannelArea(edge), outer);
        outer->addToolBar(ChannelArea(edge), channel);
        channel->setVisible(false);
        channel->OnTabClicked.Set(this, &TRv7DockDesktop::ChannelTabClicked);
        m_channels[std::size_t(edge)] = channel;
    }
    // Tab groups get their tab bars when they form: they start drags too.
    outer->installEventFilter(this);
    // Qt sends child events to the parent, so both main windows are watched for new tab bars;
    // eventFilter then puts the filter on the bars themselves.
    m_centre->installEventFilter(this);
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    desktop->SetMainForm(outer);
    desktop->SetDockHost(this);
    // Focus is followed across the whole application, since a click anywhere outside a slid-out
    // window has to hide it again.
    connect(qApp, &QApplication::focusChanged, this, &TRv7DockDesktop::OnFocusChanged);
    updateColor();
    updateFont();
}

// The guides go first, while the rest of this object is still intact. The host is cleared only if
// it is still this one, so a host registered later stays in place.
TRv7DockDesktop::~TRv7DockDesktop()
{
    m_manipulator.reset();
    TRv7Desktop *desktop = TRv7Desktop::GetInstance();
    if (desktop->DockHost() == this)
        desktop->SetDockHost(nullptr);
}

QMainWindow *TRv7DockDesktop::MainOf(TDockSite site) const
{
    return site == TDockSite::Centre ? m_centre.data() : m_outer.data();
}

// The window's own flags decide which sites it accepts. DockAt and JoinTarget both ask here, so a
// drop on a guide can't get round them.
bool TRv7DockDesktop::Allowed(const TFormChild &form, TDockSite site) const
{
    switch (site) {
    case TDockSite::Left: return form.LeftDock;
    case TDockSite::Right: return form.RightDock;
    case TDockSite::Top: return form.TopDock;
    case TDockSite::Bottom: return form.BottomDock;
    case TDockSite::Centre: return form.CustomDock;
    }
    return false;
}

// Safe to call repeatedly: the early return keeps the signals from being connected twice.
// Windows() and FormOfDock know only tracked windows, so the docking and dragging methods call
// this before they go on.
void TRv7DockDesktop::Track(TFormChild &form)
{
    if (m_windows.contains(&form))
        return;
    m_windows.append(&form);
    QDockWidget *dock = form.DockWidget();
    // The dock's signals may come after the form is gone, so the lambda holds a guarded pointer
    // and checks it.
    QPointer<TFormChild> target(&form);
    const auto refresh = [this, target] {
        if (target)
            UpdateChrome(target.data());
    };
    // These also catch changes that Qt makes itself, so the auto-hide button stays right without a
    // call from here.
    connect(dock, &QDockWidget::topLevelChanged, this, refresh);
    connect(dock, &QDockWidget::dockLocationChanged, this, refresh);
    // Dropped once it is gone: while it is being destroyed it is no longer
    // a hosting window to look at.
    connect(&form, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(this, [this] { ForgetClosed(); }, Qt::QueuedConnection);
    });
}

// Runs from the event loop after a window's destruction, when its guarded pointers have become
// null. Members are removed before the folds are tested, so a fold goes once its last window has
// closed and otherwise stays with the remaining ones.
void TRv7DockDesktop::ForgetClosed()
{
    m_windows.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    m_centreOrder.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    m_everDocked.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    for (Folded &fold : m_folded)
        fold.group.removeIf([](const QPointer<TFormChild> &f) { return f.isNull(); });
    std::erase_if(m_folded, [](const Folded &fold) { return fold.group.isEmpty(); });
    for (TRv7AutoHideChannel *channel : m_channels)
        channel->RemoveTab(nullptr);
}

// Puts the dock into the given main window and area, docked and shown, whatever its state was
// before. The docking methods and Unhide go through here.
void TRv7DockDesktop::Adopt(QDockWidget *dock, QMainWindow *main, int area)
{
    auto *holder = qobject_cast<QMainWindow *>(dock->parentWidget());
    // A dock can be in the layout of one main window at a time, so it leaves the other one first.
    // Within the same main window addDockWidget moves it by itself.
    if (holder && holder != main)
        holder->removeDockWidget(dock);
    main->addDockWidget(Qt::DockWidgetArea(area), dock);
    dock->setFloating(false);
    // removeDockWidget hides the dock, so it has to be shown again after changing main windows or
    // coming out of a fold.
    dock->show();
}

// Returns false and changes nothing if docking is off, the window has no dock widget or the site
// is not allowed. PlaceWindow relies on this to fall back to floating.
bool TRv7DockDesktop::DockAt(TFormChild &form, TDockSite site)
{
    QDockWidget *dock = form.DockWidget();
    if (!m_dockingEnabled || !dock || !m_outer || !Allowed(form, site))
        return false;
    // A folded window is docked back first, with its whole group; otherwise it would be docked and
    // still have its channel tab.
    if (IsAutoHidden(form))
        Unhide(form);
    Track(form);
    // Must come before Adopt, while the geometry is still that of the floating window. StartMoving
    // and DoFloating use it to give the window its old size back.
    if (form.IsFloating() && dock->isVisible())
        m_floatingBounds.insert(&form, dock->geometry());
    // Taken out before the search below, so a window already in the centre can't be chosen as its
    // own tab partner. It also drops the entry when the window moves to an edge.
    m_centreOrder.removeAll(&form);
    if (site == TDockSite::Centre) {
        // The last tab of the centre's last group, or alone.
        TFormChild *last = nullptr;
        // Walks from the newest entry back and skips windows that have closed or left the centre.
        // With the order A, B, C and C floating, a new D joins B's tabs and the order becomes A,
        // B, C, D.
        for (auto it = m_centreOrder.crbegin(); it != m_centreOrder.crend() && !last; ++it) {
            if (*it && SiteOf(**it) == TDockSite::Centre)
                last = it->data();
        }
        Adopt(dock, m_centre, AreaOf(site));
        if (last)
            m_centre->tabifyDockWidget(last->DockWidget(), dock);
        m_centreOrder.append(&form);
    } else {
        Adopt(dock, m_outer, AreaOf(site));
    }
    // Redock accepts only windows in this list, as Qt has no earlier place for one that was never
    // docked.
    if (!m_everDocked.contains(&form))
        m_everDocked.append(&form);
    dock->raise();
    UpdateChrome(&form);
    return true;
}

// The common first half of DockBeside and Tabify: it moves the form into the target's main window
// and area, and the caller then arranges the two. Returns null, with nothing moved, if the target
// is not docked, is the form itself, or sits at a site the form doesn't allow.
QMainWindow *TRv7DockDesktop::JoinTarget(TFormChild &form, TFormChild &target)
{
    const std::optional<TDockSite> site = SiteOf(target);
    QDockWidget *dock = form.DockWidget();
    if (!m_dockingEnabled || !dock || !site || &form == &target || !Allowed(form, *site))
        return nullptr;
    Track(form);
    QMainWindow *main = MainOf(*site);
    if (form.IsFloating() && dock->isVisible())
        m_floatingBounds.insert(&form, dock->geometry());
    Adopt(dock, main, main->dockWidgetArea(target.DockWidget()));
    if (*site == TDockSite::Centre) {
        m_centreOrder.removeAll(&form);
        m_centreOrder.append(&form);
    }
    if (!m_everDocked.contains(&form))
        m_everDocked.append(&form);
    return main;
}

bool TRv7DockDesktop::DockBeside(TFormChild &form, TFormChild &target, TSide side)
{
    QMainWindow *main = JoinTarget(form, target);
    if (!main)
        return false;
    QDockWidget *dock = form.DockWidget();
    QDockWidget *targetDock = target.DockWidget();
    const Qt::Orientation orientation = side == TSide::LeftOf || side == TSide::RightOf ? Qt::Horizontal : Qt::Vertical;
    // Qt splits the second after the first; before means two moves.
    main->splitDockWidget(targetDock, dock, orientation);
    // The first split gives target, form. Splitting again with the roles swapped puts the target
    // after the form, so LeftOf ends as form, target from left to right, and Above as form over
    // target.
    if (side == TSide::LeftOf || side == TSide::Above)
        main->splitDockWidget(dock, targetDock, orientation);
    UpdateChrome(&form);
    UpdateChrome(&target);
    return true;
}

bool TRv7DockDesktop::Tabify(TFormChild &form, TFormChild &target)
{
    QMainWindow *main = JoinTarget(form, target);
    if (!main)
        return false;
    main->tabifyDockWidget(target.DockWidget(), form.DockWidget());
    // Without this the form could end up as a page behind the target.
    form.DockWidget()->raise();
    UpdateChrome(&form);
    return true;
}

// A folded window is docked back before it floats, so its fold and channel tab are gone. The show
// argument matters only for a dock that is hidden at that point.
void TRv7DockDesktop::Float(TFormChild &form, bool show)
{
    QDockWidget *dock = form.DockWidget();
    if (!dock)
        return;
    Track(form);
    if (IsAutoHidden(form))
        Unhide(form);
    // Floating it again would take a shown window off the screen and put
    // it back: a window manager may handle the unmap after the new map and
    // leave the window unmapped.
    if (!dock->isFloating())
        dock->setFloating(true);
    if (show && dock->isHidden())
        dock->show();
    UpdateChrome(&form);
}

// The answer comes from Qt each time, so there is no stored site to keep in step. Floating, hidden
// and folded windows have none. The test is isHidden and not isVisible, because a docked window is
// also not visible while its main window is not shown.
std::optional<TRv7DockDesktop::TDockSite> TRv7DockDesktop::SiteOf(const TFormChild &form) const
{
    QDockWidget *dock = form.DockWidget();
    if (!dock || dock->isFloating() || dock->isHidden())
        return std::nullopt;
    if (dock->parentWidget() == m_centre.data() && m_centre->dockWidgetArea(dock) != Qt::NoDockWidgetArea)
        return TDockSite::Centre;
    if (dock->parentWidget() == m_outer.data())
        return EdgeOf(m_outer->dockWidgetArea(dock));
    return std::nullopt;
}

// Returns a separate list, so callers can dock, float or track windows while they walk it. Windows
// that have closed but are not yet forgotten are left out.
QList<TFormChild *> TRv7DockDesktop::Windows() const
{
    QList<TFormChild *> list;
    for (const QPointer<TFormChild> &form : m_windows) {
        if (form)
            list << form.data();
    }
    return list;
}

// The view's default position chooses the site: 1 left, 2 right, 3 top, 4 bottom, 5 centre. A
// window with no view, another number or a site that DockAt refuses ends up floating.
void TRv7DockDesktop::PlaceWindow(TFormChild &form)
{
    Track(form);
    const int position = form.View() ? form.View()->DefaultDockPosition : 0;
    constexpr TDockSite sites[] = {TDockSite::Left, TDockSite::Right, TDockSite::Top, TDockSite::Bottom,
                                   TDockSite::Centre};
    if (position >= 1 && position <= 5 && DockAt(form, sites[position - 1]))
        return;
    // Floating, centred on the main window.
    QDockWidget *dock = form.DockWidget();
    dock->setFloating(true);
    if (m_outer) {
        // The frame rectangle is used because move() places the frame's corner, not that of the
        // contents.
        QRect frame = dock->frameGeometry();
        frame.moveCenter(m_outer->frameGeometry().center());
        dock->move(frame.topLeft());
    }
    UpdateChrome(&form);
}

// Does nothing for a window that is already docked or has never been docked. The window's entry in
// m_centreOrder is not touched by floating, so it comes back with its old rank there.
void TRv7DockDesktop::Redock(TFormChild &form)
{
    QDockWidget *dock = form.DockWidget();
    if (!m_dockingEnabled || !dock || !form.IsFloating() || !m_everDocked.contains(&form))
        return;
    // Qt keeps the place a floated window had in its main window.
    dock->setFloating(false);
    UpdateChrome(&form);
}

// Switches between docked and floating. Tab bars send their double clicks here too, so both follow
// the same lock.
void TRv7DockDesktop::CaptionDoubleClicked(TFormChild &form)
{
    if (TRv7Desktop::GetInstance()->LockDocking() || IsAutoHidden(form))
        return;
    if (SiteOf(form))
        Float(form);
    else
        Redock(form);
}

void TRv7DockDesktop::AutoHideClicked(TFormChild &form)
{
    if (IsAutoHidden(form))
        Unhide(form);
    else
        AutoHide(form);
}

// The pointer leads into m_folded and is valid only until a fold is added or erased. Any member
// finds the fold, not just the one that was clicked.
TRv7DockDesktop::Folded *TRv7DockDesktop::FoldOf(const TFormChild &form)
{
    for (Folded &fold : m_folded) {
        for (const QPointer<TFormChild> &member : fold.group) {
            if (member == &form)
                return &fold;
        }
    }
    return nullptr;
}

// The cast lets the const methods share FoldOf; nothing is changed through the pointer.
bool TRv7DockDesktop::IsAutoHidden(const TFormChild &form) const
{
    return const_cast<TRv7DockDesktop *>(this)->FoldOf(form) != nullptr;
}

// Gives the edge and the group's first window, which was the shown page when the group folded.
// That pointer can be null for a moment, between the window's closing and ForgetClosed.
std::optional<std::pair<TRv7DockDesktop::TDockSite, TFormChild *>>
TRv7DockDesktop::FoldedAt(const TFormChild &form) const
{
    const Folded *fold = const_cast<TRv7DockDesktop *>(this)->FoldOf(form);
    if (!fold || fold->group.isEmpty())
        return std::nullopt;
    return std::make_pair(fold->edge, fold->group.first().data());
}

TRv7AutoHideChannel *TRv7DockDesktop::Channel(TDockSite edge) const
{
    if (edge == TDockSite::Centre)
        return nullptr;
    return m_channels[std::size_t(edge)];
}

// Works only for windows docked at an edge; floating, hidden and centre windows return false.
bool TRv7DockDesktop::AutoHide(TFormChild &form)
{
    const std::optional<TDockSite> site = SiteOf(form);
    if (!site || *site == TDockSite::Centre)
        return false;
    QDockWidget *dock = form.DockWidget();
    Folded fold;
    fold.form = &form;
    fold.edge = *site;
    // Taken while the window is still docked. SlideOut and Unhide use the width for left and right
    // edges and the height for top and bottom.
    fold.size = dock->size();
    // The whole tab group folds, the shown page first so it docks back first.
    fold.group.append(&form);
    // The group must be collected before the loop below removes the docks, because Qt no longer
    // reports them as tabbed together afterwards.
    for (QDockWidget *other : m_outer->tabifiedDockWidgets(dock)) {
        for (TFormChild *member : Windows()) {
            if (member->DockWidget() == other)
                fold.group.append(member);
        }
    }
    TRv7AutoHideChannel *channel = Channel(*site);
    for (const QPointer<TFormChild> &member : fold.group) {
        m_outer->removeDockWidget(member->DockWidget());
        member->DockWidget()->hide();
        channel->AddTab(member.data());
    }
    m_folded.push_back(fold);
    // Comes after the fold is stored, since UpdateChrome finds out through m_folded whether a
    // window is folded.
    for (const QPointer<TFormChild> &member : fold.group)
        UpdateChrome(member.data());
    return true;
}

// Shows a folded window as a floating one over the centre panel. It stays in its fold meanwhile,
// so hiding it again needs no docking; m_slidOut marks it as the one that is out.
void TRv7DockDesktop::SlideOut(TFormChild &form)
{
    Folded *fold = FoldOf(form);
    if (!fold || !m_outer)
        return;
    if (m_slidOut && m_slidOut != &form)
        HideSlidOut();
    QDockWidget *dock = form.DockWidget();
    // Over the desktop, along the folded edge of the centre panel.
    const QRect desk(m_centre->mapToGlobal(QPoint(0, 0)), m_centre->size());
    const QSize size = fold->size.isValid() ? fold->size : dock->size();
    QRect r;
    switch (fold->edge) {
    case TDockSite::Left: r = QRect(desk.topLeft(), QSize(size.width(), desk.height())); break;
    // QRect::right() is the last column inside, hence the + 1. With the desk at x 100 and 800
    // wide, right() is 899; a window 200 wide starts at 700 and covers 700 to 899. The bottom edge
    // works the same way.
    case TDockSite::Right:
        r = QRect(QPoint(desk.right() - size.width() + 1, desk.top()), QSize(size.width(), desk.height()));
        break;
    case TDockSite::Top: r = QRect(desk.topLeft(), QSize(desk.width(), size.height())); break;
    case TDockSite::Bottom:
        r = QRect(QPoint(desk.left(), desk.bottom() - size.height() + 1), QSize(desk.width(), size.height()));
        break;
    case TDockSite::Centre: break;
    }
    dock->setFloating(true);
    dock->setGeometry(r);
    dock->show();
    dock->raise();
    // Set before the activation, which can move the focus: OnFocusChanged must already know this
    // window to see that the focus is inside it.
    m_slidOut = &form;
    UpdateChrome(&form);
    form.ActivateForm(this);
}

void TRv7DockDesktop::HideSlidOut()
{
    if (!m_slidOut)
        return;
    TFormChild *form = m_slidOut.data();
    // Cleared before hiding, because hiding can move the focus and bring OnFocusChanged back here;
    // it then finds nothing to do.
    m_slidOut = nullptr;
    if (IsAutoHidden(*form))
        form->DockWidget()->hide();
}

// Docks the whole group back at its edge, whichever member is given. Does nothing if the window is
// not folded.
void TRv7DockDesktop::Unhide(TFormChild &form)
{
    const auto found = std::find_if(m_folded.begin(), m_folded.end(), [&form](const Folded &fold) {
        return std::any_of(fold.group.begin(), fold.group.end(),
                           [&form](const QPointer<TFormChild> &m) { return m == &form; });
    });
    if (found == m_folded.end())
        return;
    // Copied because erasing ends the iterator. The fold goes before the docking starts, so the
    // refreshes that Adopt sets off no longer see these windows as folded.
    const Folded fold = *found;
    m_folded.erase(found);
    // Otherwise the next focus change would still treat the window as slid out.
    if (m_slidOut && fold.group.contains(m_slidOut))
        m_slidOut = nullptr;
    TRv7AutoHideChannel *channel = Channel(fold.edge);
    QDockWidget *first = nullptr;
    for (const QPointer<TFormChild> &member : fold.group) {
        if (!member)
            continue;
        channel->RemoveTab(member.data());
        QDockWidget *dock = member->DockWidget();
        Adopt(dock, m_outer, AreaOf(fold.edge));
        if (first)
            m_outer->tabifyDockWidget(first, dock);
        else
            first = dock;
    }
    // The pages of a tab group share one size, so resizing the first is enough. A group folded at
    // the left with 240 by 600 gets its width of 240 back; its height is left to the layout.
    if (first) {
        m_outer->resizeDocks({first}, {fold.edge == TDockSite::Left || fold.edge == TDockSite::Right
                                           ? fold.size.width()
                                           : fold.size.height()},
                             fold.edge == TDockSite::Left || fold.edge == TDockSite::Right ? Qt::Horizontal
                                                                                           : Qt::Vertical);
        // Tabbing the others may have covered the page that was shown when the group folded.
        first->raise();
    }
    for (const QPointer<TFormChild> &member : fold.group)
        UpdateChrome(member.data());
}

// A second click on the tab of the slid-out window hides it. This depends on OnFocusChanged
// ignoring focus inside the channels: if the focus change hid the window first, the click would
// slide it straight out again.
void TRv7DockDesktop::ChannelTabClicked(TRv7AutoHideChannel *, TFormChild *form)
{
    if (!form)
        return;
    if (m_slidOut == form) {
        HideSlidOut();
        return;
    }
    SlideOut(*form);
}

void TRv7DockDesktop::OnFocusChanged(QWidget *, QWidget *now)
{
    // The new focus widget is null when the application loses the focus; the window then stays
    // out.
    if (!m_slidOut || !now)
        return;
    QDockWidget *dock = m_slidOut->DockWidget();
    if (dock && (dock == now || dock->isAncestorOf(now)))
        return;
    // A click on the window's own channel tab is the tab's business.
    for (TRv7AutoHideChannel *channel : m_channels) {
        if (channel->isAncestorOf(now))
            return;
    }
    HideSlidOut();
}

// Works only from the current state, so it has to be called after a change, not before. An edge
// window gets true, true; a folded one true, false; a floating or centre one false, true.
void TRv7DockDesktop::UpdateChrome(TFormChild *form)
{
    if (!form || !form->Chrome())
        return;
    const bool folded = IsAutoHidden(*form);
    const std::optional<TDockSite> site = SiteOf(*form);
    const bool atEdge = site && *site != TDockSite::Centre;
    // Pinned while docked at its edge; unpinned while it slides out.
    form->Chrome()->SetAutoHideButton(atEdge || folded, !folded);
}

void TRv7DockDesktop::DoFloating()
{
    // Walks a copy, as Unhide erases from m_folded. Unfolding comes first so that those windows
    // are docked when the second loop looks for docked windows to float.
    for (Folded fold : std::vector<Folded>(m_folded)) {
        if (fold.form)
            Unhide(*fold.form);
    }
    for (TFormChild *form : Windows()) {
        if (!SiteOf(*form))
            continue;
        QDockWidget *dock = form->DockWidget();
        dock->setFloating(true);
        // A window with no recorded bounds keeps the geometry Qt gives it on floating.
        if (const auto bounds = m_floatingBounds.constFind(form); bounds != m_floatingBounds.constEnd())
            dock->setGeometry(*bounds);
        UpdateChrome(form);
    }
    // From here on DockAt, JoinTarget and Redock refuse, and no guides are shown, until DoDocking.
    m_dockingEnabled = false;
}

// Only permits docking again; windows floated by DoFloating stay where they are.
void TRv7DockDesktop::DoDocking()
{
    m_dockingEnabled = true;
}

// The preference holds the name of a colour scheme, and the colours are then read under that name.
// The constructor calls this after the channels exist, as they are coloured here too.
void TRv7DockDesktop::updateColor()
{
    if (!m_outer)
        return;
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QLatin1String(key)); };
    const platform::TColor back = colour("BackColor");
    m_splitterColor = colour("SplitterColor");
    for (QWidget *panel : {static_cast<QWidget *>(m_outer.data()), static_cast<QWidget *>(m_centre.data())}) {
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, platform::ToQColor(back, colours));
        panel->setPalette(colours);
    }
    const platform::TColor tab = colour("coActiveTabColor");
    const platform::TColor tabFont = colour("TitleFontColor");
    const platform::TColor border = colour("coBorderColor");
    for (TRv7AutoHideChannel *channel : m_channels) {
        channel->BackColor = back;
        channel->TabColor = tab;
        channel->TabFontColor = tabFont;
        channel->TabBorderColor = border;
        channel->ApplyColors();
    }
    // The splitters between docked windows, and the tabs of tab groups.
    const QString sheet = QStringLiteral("QMainWindow { background: %2; }"
                                         "QMainWindow::separator { background: %1; width: 4px; height: 4px; }"
                                         "QMainWindow > QTabBar::tab { background: %2; color: %3; border: 1px solid %4;"
                                         " padding: 2px 8px; }"
                                         "QMainWindow > QTabBar::tab:selected { background: %5; }")
                              .arg(ColourText(m_splitterColor), ColourText(back), ColourText(tabFont),
                                   ColourText(border), ColourText(tab));
    // The sheet's places are filled in this order: %1 splitter, %2 background, %3 tab text, %4
    // border, %5 selected tab. The child selector limits the tab rules to bars directly under a
    // main window, so tab bars inside the docked windows keep their look.
    m_outer->setStyleSheet(sheet);
    m_centre->setStyleSheet(sheet);
}

// As with the colours, the preference names a set and the font is read from that set.
void TRv7DockDesktop::updateFont()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString set = config->GetStrValue(kPreference, QStringLiteral("FontStyle"));
    const QFont font = config->GetFontValue(set, QStringLiteral("CaptionFont"));
    for (TRv7AutoHideChannel *channel : m_channels)
        channel->setFont(font);
}

// ---------------------------------------------------------------- dragging
// A window's drag from its caption or its tab in a tab group, over the
// desktop with the dock guides, to the drop.

namespace {

// The tab bar's page for the dock widget: the main window keeps the dock
// widget as its tab's data.
QDockWidget *DockOfTab(const QTabBar *bar, int index)
{
    // tabAt() gives -1 when the pointer is beside the tabs.
    if (index < 0)
        return nullptr;
    // This is an internal habit of Qt, worth checking when Qt is upgraded. Callers only compare
    // the pointer in FormOfDock, so it is not followed unless it belongs to a tracked window.
    return reinterpret_cast<QDockWidget *>(bar->tabData(index).value<quintptr>());
}

} // namespace

bool TRv7DockDesktop::AreaHoldsWindow(TDockSite site) const
{
    QMainWindow *main = MainOf(site);
    if (!main)
        return false;
    // Direct children only: the centre panel lies inside the outer window, and a deep search would
    // count its docks at the outer edges as well.
    for (QDockWidget *dock : main->findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
        if (dock->isFloating() || dock->isHidden())
            continue;
        if (site == TDockSite::Centre ? main->dockWidgetArea(dock) != Qt::NoDockWidgetArea
                                      : main->dockWidgetArea(dock) == AreaOf(site))
            return true;
    }
    return false;
}

// Returns null for a dock that is not tracked, and the drag and drop code then leaves it alone.
TFormChild *TRv7DockDesktop::FormOfDock(const QDockWidget *dock) const
{
    for (TFormChild *form : Windows()) {
        if (form->DockWidget() == dock)
            return form;
    }
    return nullptr;
}

void TRv7DockDesktop::CaptionMouse(TFormChild &form, TCaptionMouse phase, QPoint globalPos)
{
    switch (phase) {
    case TCaptionMouse::Press: BeginDrag(form, globalPos); break;
    case TCaptionMouse::Move: DragMove(globalPos); break;
    case TCaptionMouse::Release: EndDrag(globalPos); break;
    }
}

// Only notes the press; nothing moves until DragMove has seen enough distance, so a plain click
// doesn't undock a window. What is left of an earlier drag is cleared first.
void TRv7DockDesktop::BeginDrag(TFormChild &form, QPoint globalPos)
{
    EndGuides();
    m_dragForm = &form;
    m_pressPos = globalPos;
    m_dragStarted = false;
    m_dragLoop.reset();
    Track(form);
}

// Turns the press into a drag. If the window may not move, m_dragForm is cleared and m_dragStarted
// stays false, which DragMove checks and which makes the rest of the gesture do nothing.
void TRv7DockDesktop::StartMoving(QPoint globalPos)
{
    TFormChild *form = m_dragForm.data();
    QDockWidget *dock = form->DockWidget();
    const bool docked = SiteOf(*form).has_value();
    if (docked && (TRv7Desktop::GetInstance()->LockDocking() || !m_dockingEnabled)) {
        // A locked arrangement: docked windows stay where they are.
        m_dragForm = nullptr;
        return;
    }
    if (IsAutoHidden(*form))
        Unhide(*form);
    // The pointer keeps its place in the caption (within the window's
    // width once it floats at its own size).
    QWidget *caption = form->Chrome();
    // Measured from the press, not from the present position, and before the window floats, since
    // floating moves the caption.
    const QPoint inCaption = m_pressPos - caption->mapToGlobal(QPoint(0, 0));
    if (docked) {
        // Out of its site the window takes a floating size: the one it had
        // when it last floated, else its view's own; never the site's.
        QSize size = form->SavedBounds.size();
        if (size.isEmpty()) {
            const auto bounds = m_floatingBounds.constFind(form);
            size = bounds != m_floatingBounds.constEnd() ? bounds->size() : QSize();
        }
        // The client size doesn't include the caption, so its height is added.
        if (size.isEmpty())
            size = form->FloatingClientSize() + QSize(0, caption->sizeHint().height());
        if (const QScreen *screen = QGuiApplication::screenAt(globalPos))
            size = size.boundedTo(screen->availableGeometry().size());
        dock->setFloating(true);
        dock->resize(size);
    }
    QPoint grab = inCaption + caption->mapTo(dock, QPoint(0, 0));
    // Pressed at x 500 of a wide docked caption, a window that floats 300 wide gets a grab of 299,
    // so the pointer is still on it. The qMax keeps the range valid for a width of zero.
    grab.setX(qBound(0, grab.x(), qMax(0, dock->width() - 1)));
    m_grabOffset = grab;
    m_dragStarted = true;
    // Lives as long as the drag; EndDrag and CancelDrag release it.
    m_dragLoop = std::make_unique<tolvOpenLoop>([this] { CancelDrag(); });
    dock->move(globalPos - m_grabOffset);
    dock->show();
    dock->raise();
    UpdateChrome(form);
}

void TRv7DockDesktop::DragMove(QPoint globalPos)
{
    if (!m_dragForm)
        return;
    if (!m_dragStarted) {
        // With a start distance of 10, a press at 100,100 and a move to 104,105 gives 9 and is
        // ignored; 105,105 gives 10 and starts the drag.
        if ((globalPos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        StartMoving(globalPos);
        if (!m_dragStarted)
            return;
    }
    m_dragForm->DockWidget()->move(globalPos - m_grabOffset);
    UpdateGuides(globalPos);
}

// Runs on every move of a started drag, so pressing or releasing Control takes effect with the
// next move. The guides are created when first needed and again after EndGuides has removed them.
void TRv7DockDesktop::UpdateGuides(QPoint globalPos)
{
    // Control held: no guides while it is; a locked desktop gives floating
    // windows none; nothing docks while docking is off.
    if (TDockManipulator::ControlDown() || TRv7Desktop::GetInstance()->LockDocking() || !m_dockingEnabled) {
        EndGuides();
        return;
    }
    if (!m_manipulator) {
        m_manipulator = std::make_unique<TDockManipulator>(m_dragForm->DockWidget(), m_outer->geometry(),
                                                           m_outer->mapToGlobal(QPoint(0, 0)), this);
    }
    m_manipulator->Show(255);
    // The target: the first area, in the order left, right, top, bottom,
    // centre, under the pointer that is the centre or holds windows; in it
    // the docked window under the pointer, else the (empty) centre itself.
    QDockWidget *dragged = m_dragForm->DockWidget();
    QWidget *target = nullptr;
    QWidget *container = nullptr;
    for (const TDockSite site : {TDockSite::Left, TDockSite::Right, TDockSite::Top, TDockSite::Bottom,
                                 TDockSite::Centre}) {
        QMainWindow *main = MainOf(site);
        QRect areaRect;
        QDockWidget *under = nullptr;
        for (QDockWidget *dock : main->findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
            // The dragged window is under the pointer itself and would otherwise hide the real
            // target.
            if (dock == dragged || dock->isFloating() || !dock->isVisible())
                continue;
            const Qt::DockWidgetArea area = main->dockWidgetArea(dock);
            if (site == TDockSite::Centre ? area == Qt::NoDockWidgetArea : area != AreaOf(site))
                continue;
            const QRect r(dock->mapToGlobal(QPoint(0, 0)), dock->size());
            // An edge's area is the union of its windows: 0,0 200x300 and 0,300 200x300 give 0,0
            // 200x600. An edge with no windows keeps an empty rectangle and is passed over below.
            areaRect = areaRect.united(r);
            if (r.contains(globalPos))
                under = dock;
        }
        // The centre counts with its whole panel, so it can be a target while it is empty.
        if (site == TDockSite::Centre)
            areaRect = QRect(m_centre->mapToGlobal(QPoint(0, 0)), m_centre->size());
        if (areaRect.isEmpty() || !areaRect.contains(globalPos))
            continue;
        container = main;
        target = under ? static_cast<QWidget *>(under) : (site == TDockSite::Centre ? m_centre.data() : nullptr);
        break;
    }
    // Between the windows of an edge, as on a splitter, there is no target, and the one set by an
    // earlier move is left in place.
    if (target) {
        m_manipulator->TargetContainer = container;
        m_manipulator->SetTargetControl(target);
    }
    // EndDrag uses the same lookup, so the guide marked here is the one a release at this point
    // acts on.
    m_manipulator->SetActiveStyle(m_manipulator->FindDockStyle(globalPos));
}

void TRv7DockDesktop::EndDrag(QPoint globalPos)
{
    // A release without enough movement is a plain click: the state is cleared and the window
    // stays as it is.
    if (!m_dragForm || !m_dragStarted) {
        m_dragForm = nullptr;
        m_dragStarted = false;
        m_dragLoop.reset();
        EndGuides();
        return;
    }
    m_dragForm->DockWidget()->move(globalPos - m_grabOffset);
    std::uint8_t guide = TDockManipulator::NoGuide;
    if (m_manipulator && !TDockManipulator::ControlDown())
        guide = m_manipulator->FindDockStyle(globalPos);
    // Drop reads both the dragged form and the manipulator's target, so the guides and m_dragForm
    // are cleared after it.
    Drop(guide);
    EndGuides();
    m_dragForm = nullptr;
    m_dragStarted = false;
    m_dragLoop.reset();
}

// Ends the drag without a drop. The window stays floating where the drag took it and is not put
// back in its old site.
void TRv7DockDesktop::CancelDrag()
{
    EndGuides();
    if (TFormChild *form = m_dragForm.data(); form && m_dragStarted)
        UpdateChrome(form);
    m_dragForm = nullptr;
    m_dragStarted = false;
    m_dragLoop.reset();
}

// Guides 0 to 4 dock at a site of the desktop, 5 to 8 beside the target window, and 9 as a tab in
// it. Guide 7, for example, is sides[2], right of the target.
void TRv7DockDesktop::Drop(std::uint8_t guide)
{
    TFormChild *form = m_dragForm.data();
    if (!form)
        return;
    // Guides 0-3 are the edges in the order left, top, right, bottom.
    constexpr TDockSite edges[] = {TDockSite::Left, TDockSite::Top, TDockSite::Right, TDockSite::Bottom,
                                   TDockSite::Centre};
    if (guide <= 4) {
        // If the site is refused, the window just stays floating where it was dropped.
        DockAt(*form, edges[guide]);
        return;
    }
    // The target may be the empty centre panel, which is no dock widget; guides 5 to 9 then have
    // no window to join and the form floats.
    auto *targetDock = m_manipulator ? qobject_cast<QDockWidget *>(m_manipulator->TargetControl()) : nullptr;
    TFormChild *target = targetDock ? FormOfDock(targetDock) : nullptr;
    if (guide <= 9 && target) {
        constexpr TSide sides[] = {TSide::LeftOf, TSide::Above, TSide::RightOf, TSide::Below};
        if (guide == 9)
            Tabify(*form, *target);
        else
            DockBeside(*form, *target, sides[guide - 5]);
        return;
    }
    // Anywhere else: it floats where it was dropped.
    UpdateChrome(form);
}

void TRv7DockDesktop::EndGuides()
{
    if (!m_manipulator)
        return;
    m_manipulator->Hide();
    m_manipulator.reset();
}

// Serves two kinds of object: the main windows, to find new tab bars, and the bars found that way.
// Returning true keeps the event from the tab bar.
bool TRv7DockDesktop::eventFilter(QObject *watched, QEvent *event)
{
    // A tab bar is whole only once it is polished (at its first show): its
    // type cannot be told while it is being made.
    if (event->type() == QEvent::ChildPolished && (watched == m_outer.data() || watched == m_centre.data())) {
        if (auto *bar = qobject_cast<QTabBar *>(static_cast<QChildEvent *>(event)->child()))
            WatchTabBar(bar);
    } else if (auto *bar = qobject_cast<QTabBar *>(watched)) {
        if (TabBarEvent(bar, event))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void TRv7DockDesktop::WatchTabBar(QTabBar *bar)
{
    // Removing it first keeps a single filter on a bar that is reported more than once.
    bar->removeEventFilter(this);
    bar->installEventFilter(this);
}

// Feeds tab presses, moves and releases into the same drag methods as a caption. True is returned
// only for events the bar must not act on itself.
bool TRv7DockDesktop::TabBarEvent(QTabBar *bar, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        QDockWidget *dock = DockOfTab(bar, bar->tabAt(mouse->position().toPoint()));
        if (TFormChild *form = FormOfDock(dock))
            BeginDrag(*form, mouse->globalPosition().toPoint());
        break; // the tab bar still switches to the page
    }
    case QEvent::MouseButtonDblClick: {
        // As on a caption: the window floats, unless the desktop is locked.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (TFormChild *form = FormOfDock(DockOfTab(bar, bar->tabAt(mouse->position().toPoint()))))
            CaptionDoubleClicked(*form);
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A move event carries no single button, so the held buttons are tested. There is no drag
        // form if the press missed the tabs or met an untracked dock.
        if (!m_dragForm || !mouse->buttons().testFlag(Qt::LeftButton))
            break;
        DragMove(mouse->globalPosition().toPoint());
        // Until the drag starts, the moves still reach the tab bar.
        return m_dragStarted;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_dragForm || mouse->button() != Qt::LeftButton)
            break;
        // Read first, because EndDrag resets it. The release of a plain click goes on to the bar,
        // while that of a drag is kept from it.
        const bool dragged = m_dragStarted;
        EndDrag(mouse->globalPosition().toPoint());
        return dragged;
    }
    default: break;
    }
    return false;
}
