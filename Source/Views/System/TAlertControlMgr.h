#pragma once
// Keeps one kind of pending order alert (fixed-price, sales, error,
// allocation, combination or manual-trade alerts) in front of the user until
// it is dealt with: while alerts of its kind are pending it asks every 2000
// ms for attention to the windows that show them (when flashing is on) and
// plays its sound.
//
// Alerts arrive on the kind's event-bus channel as dispatch items (the
// order, its key text, and the flag that says the alert was dealt with);
// the windows that show them register on the alert-window channels. A key
// counts once however often it comes. The attention request of the
// platform lasts until the window is activated: the manager simply stops
// asking when nothing is pending or no window is left.
//
// The main window makes one manager per kind and keeps it for the session.
// Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class TFrameRv7Base;
class TSoundAlert;
class QWidget;

class TAlertControlMgr : public QObject
{
public:
    static constexpr int FlashInterval = 2000;

    explicit TAlertControlMgr(QObject *parent = nullptr);
    ~TAlertControlMgr() override;

    // Set by the creator; the player is borrowed.
    TSoundAlert *SoundPlayer = nullptr;
    QString SoundFile;
    bool FlashOn = false;

    // --- the bus handlers
    // A TDispatchItem: its text is the key, its flag removes the alert.
    void ReceiveAlertOrder(void *item);
    // A view (TFrameRv7Base) that shows this kind of alert.
    void ReceiveAddAlertForm(void *view);
    void ReceiveRemoveAlertForm(void *view);

    // Remove false: the key is pending (once, at the end) and the timer
    // runs. Remove true: the key is no longer pending; with none left the
    // timer stops.
    void HandleAlertEvent(const QString &key, bool remove);
    void AddAlertForm(TFrameRv7Base *view);
    // With no view left the timer stops, whatever is pending.
    void RemoveAlertForm(TFrameRv7Base *view);
    void StartAlertFlash();
    void StopAlertFlash();

    // One tick: the attention request for every registered view's hosting
    // window when flashing is on, then the sound while alerts are pending.
    void AlertTimer();

    // --- state, for the main window and tests
    const QStringList &PendingAlerts() const { return m_pending; }
    int AlertFormCount() const;
    bool Flashing() const { return m_timer.isActive(); }
    QTimer &Timer() { return m_timer; }
    // Asks the platform for attention to a window (tests record it).
    std::function<void(QWidget *window)> Flash;

private:
    QTimer m_timer;
    QStringList m_pending;
    QList<QPointer<TFrameRv7Base>> m_forms;
};
