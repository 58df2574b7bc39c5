#pragma once
// The flash reset of a price list: while flashing is on, a timer clears
// every flashing cell once per interval when any flashed since the last
// tick. Turning flashing off clears pending flashes at once.
#include <QObject>
#include <functional>

class QTimer;

class TPriceListFlasher : public QObject
{
    Q_OBJECT
public:
    // clear: takes every cell's flash back.
    TPriceListFlasher(std::function<void()> clear, QObject *parent);

    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    void setInterval(int ms);
    int interval() const { return m_interval; }
    // A cell started flashing.
    void notePending() { m_pending = true; }
    bool pending() const { return m_pending; }
    // What the timer runs.
    void tick();

private:
    std::function<void()> m_clear;
    QTimer *m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
    bool m_pending = false;
};
