#pragma once
// The lines the trading-server client holds back while the trading server
// has not accepted the session: one list while the client serves one server
// instance, and one per route (a user or account key) while it serves
// several. Lines are kept in the order they came and released in that order.
//
// Order commands are never held for long: one that has waited the held-order
// limit is dropped, logged (masked) and reported, so that no order goes out
// long after an outage without the user knowing. Any other line stays until
// its session is accepted; past HeldLineLimit lines the oldest tenth of the
// lines that are not orders is dropped, each logged.
//
// Main thread only.
#include "tolvlib/tolvEvent.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class TITSHeldLines : public QObject
{
public:
    static constexpr int HeldLineLimit = 10000;

    struct Line {
        QString text;
        // The bytes to write when the sender gave them; else the text in
        // the system code page.
        QByteArray wire;
        // An order command: dropped once it waited past the limit.
        bool order = false;
        qint64 since = 0;
    };
    // The list a line waits in: the one list (single), or that of a key.
    struct Route {
        bool single = true;
        QString id;
        bool accountKey = false;
    };

    // maxAgeSeconds is read at every sweep (borrowed; it outlives this).
    explicit TITSHeldLines(const int &maxAgeSeconds);

    // A line stamped with the time it starts to wait.
    Line Make(QString text, QByteArray wire, bool order) const;
    void Hold(const Route &route, Line line);
    // The lines of the one list, taken out.
    std::vector<Line> TakeSingle();
    // Every per-key list with lines for which take answers true, taken out
    // in the order the lists were made.
    std::vector<std::pair<Route, std::vector<Line>>> TakeRoutes(const std::function<bool(const Route &)> &take);

    QStringList Single() const;
    QStringList OfKey(const QString &id) const;
    int RouteCount() const { return int(m_routes.size()); }

    // Drops and reports the order commands that waited the limit (runs on a
    // timer while order commands wait).
    void Expire();
    // Called with each dropped order command, after its log line; may
    // destroy this object.
    std::function<void(const QString &)> OnExpired;

private:
    struct Held {
        Route route;
        std::vector<Line> lines;
    };
    void Into(std::vector<Line> &lines, Line line);

    const int &m_maxAgeSeconds;
    std::vector<Line> m_single;
    std::vector<Held> m_routes;
    QElapsedTimer m_clock;
    QTimer m_expiry;
};
