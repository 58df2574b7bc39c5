// The docking desktop's drag of a window: from its caption or its tab in a
// tab group, over the desktop with the dock guides, to the drop.
#include "Source/Views/Docking/TDockIndicator.h"
#include "Source/Views/Docking/TDockManipulator.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TTolvCustom.h"

#include <QApplication>
#include <QChildEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>

namespace {

// The tab bar's page for the dock widget: the main window keeps the dock
// widget as its tab's data.
QDockWidget *DockOfTab(const QTabBar *bar, int index)
{
    if (index < 0)
        return nullptr;
    return reinterpret_cast<QDockWidget *>(bar->tabData(index).value<quintptr>());
}

} // namespace

bool TRv7DockDesktop::AreaHoldsWindow(TDockSite site) const
{
    QMainWindow *main = MainOf(site);
    if (!main)
        return false;
    for (QDockWidget *dock : main->findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
        if (dock->isFloating() || dock->isHidden())
            continue;
        if (site == TDockSite::Centre ? main->dockWidgetArea(dock) != Qt::NoDockWidgetArea
                                      : main->dockWidgetArea(dock) == AreaOf(site))
            return true;
    }
    return false;
}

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

void TRv7DockDesktop::BeginDrag(TFormChild &form, QPoint globalPos)
{
    EndGuides();
    m_dragForm = &form;
    m_pressPos = globalPos;
    m_dragStarted = false;
    Track(form);
}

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
    const QPoint inCaption = m_pressPos - caption->mapToGlobal(QPoint(0, 0));
    if (docked) {
        // Out of its site the window takes a floating size: the one it had
        // when it last floated, else its view's own; never the site's.
        QSize size = form->SavedBounds.size();
        if (size.isEmpty()) {
            const auto bounds = m_floatingBounds.constFind(form);
            size = bounds != m_floatingBounds.constEnd() ? bounds->size() : QSize();
        }
        if (size.isEmpty())
            size = form->FloatingClientSize() + QSize(0, caption->sizeHint().height());
        if (const QScreen *screen = QGuiApplication::screenAt(globalPos))
            size = size.boundedTo(screen->availableGeometry().size());
        dock->setFloating(true);
        dock->resize(size);
    }
    QPoint grab = inCaption + caption->mapTo(dock, QPoint(0, 0));
    grab.setX(qBound(0, grab.x(), qMax(0, dock->width() - 1)));
    m_grabOffset = grab;
    m_dragStarted = true;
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
        if ((globalPos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        StartMoving(globalPos);
        if (!m_dragStarted)
            return;
    }
    m_dragForm->DockWidget()->move(globalPos - m_grabOffset);
    UpdateGuides(globalPos);
}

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
            if (dock == dragged || dock->isFloating() || !dock->isVisible())
                continue;
            const Qt::DockWidgetArea area = main->dockWidgetArea(dock);
            if (site == TDockSite::Centre ? area == Qt::NoDockWidgetArea : area != AreaOf(site))
                continue;
            const QRect r(dock->mapToGlobal(QPoint(0, 0)), dock->size());
            areaRect = areaRect.united(r);
            if (r.contains(globalPos))
                under = dock;
        }
        if (site == TDockSite::Centre)
            areaRect = QRect(m_centre->mapToGlobal(QPoint(0, 0)), m_centre->size());
        if (areaRect.isEmpty() || !areaRect.contains(globalPos))
            continue;
        container = main;
        target = under ? static_cast<QWidget *>(under) : (site == TDockSite::Centre ? m_centre.data() : nullptr);
        break;
    }
    if (target) {
        m_manipulator->TargetContainer = container;
        m_manipulator->SetTargetControl(target);
    }
    m_manipulator->SetActiveStyle(m_manipulator->FindDockStyle(globalPos));
}

void TRv7DockDesktop::EndDrag(QPoint globalPos)
{
    if (!m_dragForm || !m_dragStarted) {
        m_dragForm = nullptr;
        m_dragStarted = false;
        EndGuides();
        return;
    }
    m_dragForm->DockWidget()->move(globalPos - m_grabOffset);
    std::uint8_t guide = TDockManipulator::NoGuide;
    if (m_manipulator && !TDockManipulator::ControlDown())
        guide = m_manipulator->FindDockStyle(globalPos);
    Drop(guide);
    EndGuides();
    m_dragForm = nullptr;
    m_dragStarted = false;
}

void TRv7DockDesktop::Drop(std::uint8_t guide)
{
    TFormChild *form = m_dragForm.data();
    if (!form)
        return;
    // Guides 0-3 are the edges in the order left, top, right, bottom.
    constexpr TDockSite edges[] = {TDockSite::Left, TDockSite::Top, TDockSite::Right, TDockSite::Bottom,
                                   TDockSite::Centre};
    if (guide <= 4) {
        DockAt(*form, edges[guide]);
        return;
    }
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
    bar->removeEventFilter(this);
    bar->installEventFilter(this);
}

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
        if (!m_dragForm || !mouse->buttons().testFlag(Qt::LeftButton))
            break;
        DragMove(mouse->globalPosition().toPoint());
        return m_dragStarted;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_dragForm || mouse->button() != Qt::LeftButton)
            break;
        const bool dragged = m_dragStarted;
        EndDrag(mouse->globalPosition().toPoint());
        return dragged;
    }
    default: break;
    }
    return false;
}
