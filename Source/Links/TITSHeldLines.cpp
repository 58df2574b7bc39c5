/*
 * Keeps lines waiting in memory, in one list or in one per key, until the caller takes them out or
 * they are dropped. Hold picks the list and Into appends to it, starts the one-second timer when
 * an order arrives and trims other lines from an overfull list. TakeSingle and TakeRoutes hand
 * lists over by moving them. Expire runs on that timer, first removes the overdue orders from
 * every list and then reports them one by one.
 */
#include "Source/Links/TITSHeldLines.h"

#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QPointer>

#include <algorithm>

TITSHeldLines::TITSHeldLines(const int &maxAgeSeconds) : m_maxAgeSeconds(maxAgeSeconds)
{
    m_clock.start();
    m_expiry.setInterval(1000);
    connect(&m_expiry, &QTimer::timeout, this, &TITSHeldLines::Expire);
}

TITSHeldLines::Line TITSHeldLines::Make(QString text, QByteArray wire, bool order) const
{
    return {std::move(text), std::move(wire), order, m_clock.elapsed()};
}

void TITSHeldLines::Hold(const Route &route, Line line)
{
    if (route.single) {
        Into(m_single, std::move(line));
        return;
    }
    // A user and an account may share an id, so both parts of the route must match; OfKey, in
    // contrast, joins the lines of both.
    auto held = std::find_if(m_routes.begin(), m_routes.end(), [&](const Held &h) {
        return h.route.id == route.id && h.route.accountKey == route.accountKey;
    });
    if (held == m_routes.end()) {
        m_routes.push_back({route, {}});
        held = std::prev(m_routes.end());
    }
    Into(held->lines, std::move(line));
}

void TITSHeldLines::Into(std::vector<Line> &into, Line line)
{
    const bool order = line.order;
    into.push_back(std::move(line));
    if (order && !m_expiry.isActive())
        m_expiry.start();
    if (into.size() <= size_t(HeldLineLimit))
        return;
    // A server that never accepts the session while lines keep coming (a
    // peer's pushes can cause subscriptions and queries) would otherwise
    // hold them without end. A tenth goes at once, so the cost of the drop
    // spreads over the lines held since the last.
    const int tenth = std::max(1, HeldLineLimit / 10);
    int drop = tenth;
    std::erase_if(into, [&drop](const Line &h) {
        if (drop == 0 || h.order)
            return false;
        --drop;
        tolvLogMsg(QStringLiteral("Held line dropped, too many lines wait for the session: %1")
                       .arg(tolvMaskSecrets(h.text)),
                   tolvLogWarning);
        return true;
    });
    if (drop < tenth)
        tolvLogMsg(QStringLiteral("%1 held lines dropped, %2 still wait for the session").arg(tenth - drop).arg(into.size()),
                   tolvLogWarning);
}

std::vector<TITSHeldLines::Line> TITSHeldLines::TakeSingle()
{
    return std::exchange(m_single, {});
}

std::vector<std::pair<TITSHeldLines::Route, std::vector<TITSHeldLines::Line>>>
TITSHeldLines::TakeRoutes(const std::function<bool(const Route &)> &take)
{
    std::vector<std::pair<Route, std::vector<Line>>> taken;
    for (size_t i = 0; i < m_routes.size();) {
        // Expire can leave a route with no lines; it stays in the table for Hold to use again.
        // After an erase the next route sits at i, so i must not advance.
        if (!m_routes[i].lines.empty() && take(m_routes[i].route)) {
            taken.emplace_back(m_routes[i].route, std::move(m_routes[i].lines));
            m_routes.erase(m_routes.begin() + qsizetype(i));
        } else {
            ++i;
        }
    }
    return taken;
}

QStringList TITSHeldLines::Single() const
{
    QStringList lines;
    for (const Line &line : m_single)
        lines << line.text;
    return lines;
}

QStringList TITSHeldLines::OfKey(const QString &id) const
{
    QStringList lines;
    for (const Held &held : m_routes)
        if (held.route.id == id)
            for (const Line &line : held.lines)
                lines << line.text;
    return lines;
}

void TITSHeldLines::Expire()
{
    const qint64 now = m_clock.elapsed();
    const qint64 limit = qint64(m_maxAgeSeconds) * 1000;
    bool anyOrderLeft = false;
    QStringList expired;
    auto sweep = [&](std::vector<Line> &lines) {
        for (auto it = lines.begin(); it != lines.end();) {
            if (it->order && now - it->since >= limit) {
                expired << it->text;
                it = lines.erase(it);
            } else {
                anyOrderLeft = anyOrderLeft || it->order;
                ++it;
            }
        }
    };
    sweep(m_single);
    for (Held &held : m_routes)
        sweep(held.lines);
    // Stopped before the callbacks: an order held from inside OnExpired then starts the timer
    // again, where a later stop would leave it without a sweep.
    if (!anyOrderLeft)
        m_expiry.stop();
    QPointer<TITSHeldLines> self(this);
    // Walks a local copy, so a callback may hold or take lines without disturbing the loop.
    for (const QString &line : expired) {
        tolvLogMsg(QStringLiteral("Order not sent: the trading server did not accept the session within %1 s|%2")
                       .arg(m_maxAgeSeconds)
                       .arg(tolvMaskSecrets(line)),
                   tolvLogError);
        if (OnExpired)
            OnExpired(line);
        if (!self)
            return;
    }
}
