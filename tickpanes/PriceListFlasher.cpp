/*
 * A flash only raises m_pending, and the repeating timer then calls the clear callback once for
 * however many cells flashed since the last tick.
 */
#include "tickpanes/PriceListFlasher.h"

#include <QTimer>

TPriceListFlasher::TPriceListFlasher(std::function<void()> clear, QObject *parent)
    : QObject(parent), m_clear(std::move(clear)), m_timer(new QTimer(this))
{
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &TPriceListFlasher::tick);
}

void TPriceListFlasher::tick()
{
    if (!m_pending)
        return;
    m_clear();
    m_pending = false;
}

void TPriceListFlasher::setEnabled(bool on)
{
    m_enabled = on;
    if (on) {
        m_timer->start(m_interval);
    } else {
        m_timer->stop();
        // Forces the clear even when nothing was noted, as tick() returns early without it.
        m_pending = true;
        tick();
    }
}

void TPriceListFlasher::setInterval(int ms)
{
    m_timer->stop();
    m_interval = ms;
    m_timer->setInterval(ms);
    if (m_enabled)
        m_timer->start();
}
