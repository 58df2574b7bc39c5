#pragma once
// A feed's moving market: once started, every series a client has opened
// live ("open|<handle>|<name>|mode|both|") and that has a price gets an
// update line on each beat until it is closed ("close|<handle>|") or the
// client reconnects. The last price moves one or two ticks of the series'
// ladder (attribute 73 names a feed item whose own 73 holds "upper,tick"
// pairs; a series without one moves in its fifth significant digit, at
// least 0.01); bid and ask stand one tick either side, the sizes are drawn
// afresh, volume and turnover grow, high and low follow, the change and
// its percentage are taken against the previous close (31). The draws come
// from a fixed seed, so two runs move alike.
//
// Below and above them stand four more levels of the depth, a tick apart,
// each with a size drawn afresh. Each beat is a trade of the volume it adds
// at the new last price: the five newest trade lines ("hh:mm:ss quantity
// price", 114 the newest) move one place towards 110.
//
//   update|<handle>|1|bid|2|ask|16|bid size|19|ask size|3|last|17|volume|
//          38|turnover|37|high|32|low|48|change|130|change %|33|time of day|
//          81|bid 2|51|bid size 2|91|ask 2|61|ask size 2| ... levels 3 to 5
//          (82..84, 52..54, 92..94, 62..64)|110|trade|111|trade|...|114|newest|
#include "tests/support/LineServer.h"

#include <QByteArray>
#include <QHash>
#include <QTimer>

#include <functional>
#include <map>
#include <random>

namespace brokersim {

class SimFeedTicker
{
public:
    // The item image (attribute pairs) of a name, empty when the feed has none.
    using ItemLookup = std::function<QByteArray(const QByteArray &name)>;

    SimFeedTicker(testsupport::LineServer &server, ItemLookup items);

    // Every ms milliseconds from now on (0 stops).
    void Start(int ms);
    int IntervalMs() const { return m_timer.isActive() ? m_timer.interval() : 0; }
    // What the feed's clients open and close.
    void Opened(const QByteArray &handle, const QByteArray &name);
    void Closed(const QByteArray &handle);
    // A new connection: nothing is open on it yet.
    void Reset() { m_live.clear(); }
    // One beat at once (the timer's work).
    void Beat();
    // The moving last price of a series open live, 0 when none is.
    double LastPrice(const QByteArray &name) const;

private:
    struct Series {
        QByteArray name;
        int decimals = 2;
        double last = 0, previousClose = 0, high = 0, low = 0, turnover = 0;
        qint64 volume = 0;
        QList<QPair<double, double>> ladder; // (upper, tick)
        // Attributes 110 to 114, the newest last.
        QList<QByteArray> trades;
    };
    bool Load(Series &series) const;
    double TickAt(const Series &series, double price) const;

    testsupport::LineServer &m_server;
    ItemLookup m_items;
    QTimer m_timer;
    std::mt19937 m_random{20261214};
    // By handle, in handle order so a beat's lines come in a fixed order.
    std::map<QByteArray, Series> m_live;
};

} // namespace brokersim
