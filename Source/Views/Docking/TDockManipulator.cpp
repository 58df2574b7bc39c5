/*
 * Places the ten guide windows of one drag, finds the guide under a screen point and highlights
 * it. The constructor loads the normal and highlighted images and then makes the guides. After
 * that SetTargetControl records which window or centre panel lies under the pointer, and
 * RefreshDockIndicators moves each guide to the rectangle GetDockRect works out. EmptyTarget picks
 * the layout: true leaves room for the fill guide, false for the five around the target.
 * FindDockStyle reads the guides' real geometry, so its answer is only as fresh as the last
 * refresh.
 */
#include "Source/Views/Docking/TDockManipulator.h"

#include "Source/Views/Docking/TDockIndicator.h"
#include "Source/Views/Docking/TRv7DockDesktop.h"
#include "Source/Views/TFormChild.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>

namespace {

// The order is the guide index: both image lists are filled by walking this table, and each guide
// draws the image at its own index.
const char *const kGuideNames[TDockManipulator::GuideCount] = {
    "VSDOCKLEFT",       "VSDOCKTOP",       "VSDOCKRIGHT",       "VSDOCKBOTTOM",       "VSDOCKFILL",
    "VSDOCKINSIDELEFT", "VSDOCKINSIDETOP", "VSDOCKINSIDERIGHT", "VSDOCKINSIDEBOTTOM", "VSDOCKINSIDEFILL",
};

// n / 2, truncated toward zero.
int Half(int n)
{
    return n / 2;
}

// The hosting window a dragged control stands for, when it is one.
const TFormChild *FormOf(const QWidget *control)
{
    // The dragged control may be the form itself or a dock widget wrapped around it; both lead to
    // the same docking flags.
    if (const auto *form = qobject_cast<const TFormChild *>(control))
        return form;
    if (const auto *dock = qobject_cast<const QDockWidget *>(control))
        return qobject_cast<const TFormChild *>(dock->widget());
    return nullptr;
}

} // namespace

// A 41 × 41 square whose last pixel is (-1, -1), since this QRect constructor counts its second
// corner as inside.
const QRect TDockManipulator::OffScreen = QRect(QPoint(-41, -41), QPoint(0, 0) - QPoint(1, 1));

TDockManipulator::TDockManipulator(QWidget *dragged, const QRect &hostRect, QPoint hostOrigin,
                                   TRv7DockDesktop *desktop)
    : m_dragged(dragged)
    , m_desktop(desktop)
    , m_images(41, 41)
    , m_activeImages(41, 41)
{
    HostRect = hostRect;
    HostOrigin = hostOrigin;
    TargetRect = HostRect;
    TargetOrigin = HostOrigin;
    EmptyTarget = true;
    // Without a desktop or a main window no event filter is set and CentreRect stays empty.
    if (m_desktop && m_desktop->Outer()) {
        m_host = m_desktop->Outer();
        m_host->installEventFilter(this);
        if (QWidget *centre = m_desktop->Centre())
            CentreRect = centre->geometry();
    }
    // The images have to be in the lists before the guides are made: where there is no
    // transparency, a guide cuts its window to its image in its own constructor.
    for (const char *name : kGuideNames) {
        m_images.GetInstRes(QLatin1String(name));
        m_activeImages.GetInstRes(QStringLiteral("ACTIVE") + QLatin1String(name));
    }
    RefreshDockIndicators();
    m_activeStyle = NoGuide;
}

TDockManipulator::~TDockManipulator()
{
    // The QPointer is null if the main window was destroyed first, so the filter is only taken off
    // a living window.
    if (m_host)
        m_host->removeEventFilter(this);
}

bool TDockManipulator::eventFilter(QObject *watched, QEvent *event)
{
    // Only the stored rectangles change here; the guides themselves move at the next
    // RefreshDockIndicators. The event is passed on, so the main window still handles its resize.
    if (watched == m_host.data() && event->type() == QEvent::Resize) {
        OnHostResize(m_host->geometry());
        if (QWidget *centre = m_desktop ? m_desktop->Centre() : nullptr)
            CentreRect = centre->geometry();
    }
    return QObject::eventFilter(watched, event);
}

bool TDockManipulator::ControlDown()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

TDockIndicator *TDockManipulator::Indicator(int index) const
{
    // NoGuide (10) falls outside the range and gives null, which lets SetActiveStyle pass it in
    // without a special case.
    if (index < 0 || index >= GuideCount)
        return nullptr;
    return m_indicators[std::size_t(index)].get();
}

bool TDockManipulator::StyleEnabled(int index) const
{
    // A dragged control that is no form, or a form without a dock widget, gets every guide. For
    // the others an edge guide needs both the form's own flag for that edge and an edge area that
    // holds no window yet.
    const TFormChild *form = FormOf(m_dragged);
    if (!form || !form->DockWidget())
        return true;
    using Site = TRv7DockDesktop::TDockSite;
    // With no desktop to ask, each edge counts as empty.
    const auto empty = [this](Site edge) { return !m_desktop || !m_desktop->AreaHoldsWindow(edge); };
    switch (index) {
    case 0: return form->LeftDock && empty(Site::Left);
    case 1: return form->TopDock && empty(Site::Top);
    case 2: return form->RightDock && empty(Site::Right);
    case 3: return form->BottomDock && empty(Site::Bottom);
    case 4: return form->CustomDock;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return true; // every docked window takes others beside it
    case 10: return false;
    default: return true;
    }
}

QRect TDockManipulator::GetDockRect(int index) const
{
    // A disabled guide is parked off screen instead of being hidden, so Show can treat all ten
    // alike.
    if (!StyleEnabled(index))
        return OffScreen;
    const QRect &p = CentreRect;
    const QPoint h = HostOrigin;
    // The centre panel's right and bottom one past the last pixel, as the
    // docking rectangles count them.
    const int pRight = p.left() + p.width();
    const int pBottom = p.top() + p.height();
    // Top-left of a 41-pixel square centred on the target. With a host origin of 0, a target at x
    // = 100 and a width of 400, cx is 0 + 100 + 200 - 20 = 280; the left guide then starts at 251
    // and the right one at 309.
    const int cx = h.x() + TargetOrigin.x() + Half(TargetRect.width()) - 20;
    const int cy = h.y() + TargetOrigin.y() + Half(TargetRect.height()) - 20;
    switch (index) {
    case 0: return QRect(h.x(), h.y() + p.top() + Half(p.height()) - 20, 32, 29);
    case 1: return QRect(h.x() + p.left() + Half(p.width()) - 20, h.y(), 29, 32);
    // The guide is 32 wide and ends 9 pixels short of the centre's right side: with pRight = 800
    // it starts at 759 and its last pixel is 790.
    case 2: return QRect(h.x() + pRight - 9 - 32, h.y() + p.top() + Half(p.height()) - 20, 32, 29);
    case 3: return QRect(h.x() + p.left() + Half(p.width()) - 20, h.y() + pBottom - 9 - 32, 29, 32);
    case 4:
        if (EmptyTarget)
            return QRect(h.x() + p.left() + Half(p.width()) - 20, h.y() + p.top() + Half(p.height()) - 20, 31, 31);
        break;
    case 5:
        if (!EmptyTarget)
            return QRect(cx - 29, cy, 30, 29);
        break;
    case 6:
        if (!EmptyTarget)
            return QRect(cx, cy - 29, 29, 30);
        break;
    case 7:
        if (!EmptyTarget)
            return QRect(cx + 29, cy, 30, 29);
        break;
    case 8:
        if (!EmptyTarget)
            return QRect(cx, cy + 29, 29, 30);
        break;
    case 9:
        if (!EmptyTarget)
            return QRect(cx - 6, cy - 6, 35, 35);
        break;
    default: break;
    }
    return OffScreen;
}

void TDockManipulator::RefreshDockIndicators()
{
    // With Control held from the start of the drag no guide exists yet, which is why the other
    // methods test each slot for null.
    if (ControlDown())
        return;
    for (int index = 0; index < GuideCount; ++index) {
        auto &slot = m_indicators[std::size_t(index)];
        if (!slot)
            slot = std::make_unique<TDockIndicator>(&m_images, &m_activeImages, index);
        slot->setGeometry(GetDockRect(index));
    }
}

std::uint8_t TDockManipulator::FindDockStyle(QPoint screenPoint) const
{
    // The lowest index wins where guides overlap. The tab guide (9) starts at cx - 6 and the left
    // guide (5) reaches cx, so a point in that shared strip counts as left.
    for (int index = 0; index < GuideCount; ++index) {
        const TDockIndicator *indicator = m_indicators[std::size_t(index)].get();
        if (indicator && indicator->geometry().contains(screenPoint))
            return std::uint8_t(index);
    }
    return NoGuide;
}

void TDockManipulator::SetActiveStyle(std::uint8_t index)
{
    if (index == m_activeStyle)
        return;
    // The old guide goes back to half opacity while the new one rises to full. From 128 to 255 in
    // 200 ms takes eight ticks of 25 ms, the first of which gives 144. Either index may be
    // NoGuide, and then that half is skipped.
    if (TDockIndicator *old = Indicator(m_activeStyle)) {
        old->SetActive(false);
        old->Fade(128, 250);
    }
    m_activeStyle = index;
    if (TDockIndicator *hot = Indicator(index)) {
        hot->SetActive(true);
        hot->Fade(255, 200);
    }
}

void TDockManipulator::SetTargetControl(QWidget *control)
{
    // An unchanged target returns early, so its rectangle is measured once, when the pointer
    // enters it. The dragged window can never be its own target.
    if (ControlDown() || control == m_dragged.data() || control == m_targetControl.data())
        return;
    m_targetControl = control;
    // Assumed until a target proves otherwise. For null or an unknown control the old TargetRect
    // stays, but GetDockRect uses it only while EmptyTarget is false.
    EmptyTarget = true;
    QWidget *host = m_desktop ? m_desktop->Outer() : nullptr;
    if (control && host && m_desktop && control == m_desktop->Centre()) {
        TargetOrigin = control->geometry().topLeft();
        TargetRect = QRect(TargetOrigin, control->size());
        // A centre that already holds a window gets the five guides around it; an empty one gets
        // the single fill guide.
        EmptyTarget = !m_desktop->AreaHoldsWindow(TRv7DockDesktop::TDockSite::Centre);
    } else if (control && host && qobject_cast<QDockWidget *>(control)) {
        // Its place in the host's client area, through the panel that holds it.
        TargetOrigin = control->mapTo(host, QPoint(0, 0));
        TargetRect = QRect(TargetOrigin, control->size());
        EmptyTarget = false;
    }
    RefreshDockIndicators();
}

void TDockManipulator::Show(std::uint8_t alpha)
{
    if (ControlDown())
        return;
    for (const auto &indicator : m_indicators) {
        if (indicator)
            indicator->MakeVisible(alpha);
    }
}

void TDockManipulator::Hide()
{
    // Control is not tested here, so the guides can be taken down while it is held. Hiding a guide
    // also stops its fade.
    for (const auto &indicator : m_indicators) {
        if (indicator)
            indicator->hide();
    }
}
