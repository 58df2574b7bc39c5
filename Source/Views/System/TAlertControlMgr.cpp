/*
 * Keeps the pending alert keys and the views that show them, and repeats the flash and the sound
 * on a timer. The bus handlers turn untyped pointers into typed calls. A new key starts the timer;
 * it stops when the last key or the last view goes.
 */
#include "Source/Views/System/TAlertControlMgr.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QApplication>

namespace {

// The hosting window of a view; nullptr while it has none.
TFormChild *HostOf(TFrameRv7Base *view)
{
    for (QWidget *w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *host = qobject_cast<TFormChild *>(w))
            return host;
    return nullptr;
}

} // namespace

TAlertControlMgr::TAlertControlMgr(QObject *parent) : QObject(parent)
{
    Flash = [](QWidget *window) { QApplication::alert(window, 0); };
    m_timer.setInterval(FlashInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { AlertTimer(); });
}

TAlertControlMgr::~TAlertControlMgr()
{
    m_timer.stop();
}

void TAlertControlMgr::ReceiveAlertOrder(void *item)
{
    if (const auto *dispatch = static_cast<const TDispatchItem *>(item))
        HandleAlertEvent(dispatch->Text, dispatch->Flag);
}

void TAlertControlMgr::ReceiveAddAlertForm(void *view)
{
    // The sender must pass a pointer that was a QObject pointer before it became void. The cast
    // then filters out null and other classes.
    if (auto *frame = qobject_cast<TFrameRv7Base *>(static_cast<QObject *>(view)))
        AddAlertForm(frame);
}

void TAlertControlMgr::ReceiveRemoveAlertForm(void *view)
{
    if (auto *frame = qobject_cast<TFrameRv7Base *>(static_cast<QObject *>(view)))
        RemoveAlertForm(frame);
}

void TAlertControlMgr::HandleAlertEvent(const QString &key, bool remove)
{
    if (!remove) {
        // Removing first moves a repeated key to the end: with A and B pending, another A gives B,
        // A.
        m_pending.removeAll(key);
        m_pending.append(key);
        StartAlertFlash();
        return;
    }
    if (m_pending.removeAll(key) > 0 && m_pending.isEmpty())
        StopAlertFlash();
}

int TAlertControlMgr::AlertFormCount() const
{
    int count = 0;
    for (const QPointer<TFrameRv7Base> &form : m_forms)
        count += form ? 1 : 0;
    return count;
}

void TAlertControlMgr::AddAlertForm(TFrameRv7Base *view)
{
    if (!view)
        return;
    // A QPointer turns null when its view is destroyed, so dead entries are dropped here.
    m_forms.removeAll(nullptr);
    if (!m_forms.contains(view))
        m_forms.append(view);
}

void TAlertControlMgr::RemoveAlertForm(TFrameRv7Base *view)
{
    m_forms.removeAll(view);
    m_forms.removeAll(nullptr);
    if (m_forms.isEmpty())
        StopAlertFlash();
}

void TAlertControlMgr::StartAlertFlash()
{
    // Starting a running QTimer restarts its interval, so alerts arriving faster than every 2000
    // ms would keep putting off the tick.
    if (!m_timer.isActive())
        m_timer.start();
}

void TAlertControlMgr::StopAlertFlash()
{
    // The attention request ends by itself when the user activates the
    // window; there is nothing to take back.
    m_timer.stop();
}

void TAlertControlMgr::AlertTimer()
{
    if (FlashOn && Flash)
        for (const QPointer<TFrameRv7Base> &form : m_forms)
            if (TFormChild *host = HostOf(form.data()))
                Flash(host);
    // Does not depend on FlashOn: the sound plays with flashing off too.
    if (SoundPlayer && !SoundFile.isEmpty() && !m_pending.isEmpty())
        SoundPlayer->PlayAlert(SoundFile);
}
