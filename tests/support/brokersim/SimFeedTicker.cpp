/*
 * Keeps a small price model for each open handle and turns every timer beat into one update line
 * per series. Opened reads the start values out of the feed's item images through Load; Beat then
 * moves the model, builds the line from it and sends it through the line server. All series draw
 * from one generator in handle order, so the set of open handles decides which draws a series
 * gets.
 */
#include "tests/support/brokersim/SimFeedTicker.h"

#include "tests/support/brokersim/SimClock.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace brokersim {

namespace {

// The value of an attribute in "id|value|id|value|" pairs; empty when absent.
QByteArray Value(const QByteArray &pairs, int id)
{
    const QList<QByteArray> parts = pairs.split('|');
    const QByteArray key = QByteArray::number(id);
    // Steps from id to id, so a value that happens to equal the number is not mistaken for its
    // key.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (parts[i] == key)
            return parts[i + 1];
    return QByteArray();
}

int DecimalsOf(const QByteArray &number)
{
    const qsizetype dot = number.indexOf('.');
    return dot < 0 ? 0 : int(number.size() - dot - 1);
}

QByteArray Text(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}

} // namespace

SimFeedTicker::SimFeedTicker(testsupport::LineServer &server, ItemLookup items)
    : m_server(server)
    , m_items(std::move(items))
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Beat(); });
}

void SimFeedTicker::Start(int ms)
{
    if (ms <= 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(ms);
}

// Fills the series from its item image and returns false when neither a last price nor a positive
// bid and ask can be read; Opened then stores nothing.
bool SimFeedTicker::Load(Series &series) const
{
    const QByteArray image = m_items(series.name);
    bool ok = false;
    QByteArray price = Value(image, 3);
    double last = price.toDouble(&ok);
    if (!ok || last <= 0) {
        // A series without a last trade starts between its bid and ask.
        bool bidOk = false, askOk = false;
        const double bid = Value(image, 1).toDouble(&bidOk);
        const double ask = Value(image, 2).toDouble(&askOk);
        if (!bidOk || !askOk || bid <= 0 || ask <= 0)
            return false;
        // Bid 20.04 and ask 20.08 start the series at 20.06, and the bid's text sets two decimals.
        last = (bid + ask) / 2;
        price = Value(image, 1);
    }
    series.last = series.high = series.low = last;
    // Absent trades go in as empty entries, so the list holds five from the start, which Beat's
    // removeFirst and its fixed loop rely on.
    for (int id = 110; id <= 114; ++id)
        series.trades << Value(image, id);
    bool closeOk = false;
    series.previousClose = Value(image, 31).toDouble(&closeOk);
    // Beat divides by the previous close, so it must be positive; without one the change counts
    // from the starting price.
    if (!closeOk || series.previousClose <= 0)
        series.previousClose = last;
    const QByteArray ladderName = Value(image, 73);
    const QList<QByteArray> pairs = ladderName.isEmpty() ? QList<QByteArray>() : Value(m_items(ladderName), 73).split(',');
    int decimals = DecimalsOf(price);
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        bool upperOk = false, tickOk = false;
        const double upper = pairs[i].toDouble(&upperOk);
        const double tick = pairs[i + 1].toDouble(&tickOk);
        if (upperOk && tickOk && tick > 0) {
            series.ladder.append({upper, tick});
            // Prices must show the finest tick: a price of "20.1" with a tick of "0.005" is
            // written with three decimals.
            decimals = std::max(decimals, DecimalsOf(pairs[i + 1].trimmed()));
        }
    }
    if (series.ladder.isEmpty())
        decimals = std::max(decimals, 2);
    series.decimals = std::min(decimals, 6);
    return true;
}

// Takes the first band whose upper bound reaches the price, so the bands must ascend. With
// 10,0.01,20,0.02 a price of 10 moves by 0.01, while 10.02 and 25 move by 0.02. With no ladder
// 1234.5 gives 10^(3-4), a step of 0.1.
double SimFeedTicker::TickAt(const Series &series, double price) const
{
    for (const auto &[upper, tick] : series.ladder)
        if (price <= upper)
            return tick;
    if (!series.ladder.isEmpty())
        return series.ladder.back().second;
    // Without a ladder: a step of the fifth significant digit.
    return std::max(0.01, std::pow(10.0, std::floor(std::log10(std::max(price, 1.0))) - 4));
}

void SimFeedTicker::Opened(const QByteArray &handle, const QByteArray &name)
{
    Series series;
    series.name = name;
    if (Load(series))
        m_live[handle] = std::move(series);
}

void SimFeedTicker::Closed(const QByteArray &handle)
{
    m_live.erase(handle);
}

void SimFeedTicker::Beat()
{
    for (auto &[handle, s] : m_live) {
        const double tick = TickAt(s, s.last);
        // One or two ticks up or down, never below one tick.
        const int steps = int(m_random() % 2) + 1;
        // A fall that would end under one tick turns into a rise: at 0.02 with a tick of 0.01, two
        // steps down would reach 0, so the price goes to 0.04.
        const bool up = m_random() % 2 == 0 || s.last - steps * tick < tick;
        // Rounding puts an off-grid start onto the tick grid and stops floating-point drift: 20.07
        // plus a tick of 0.05 is 20.12, or 402.4 ticks, and becomes 402 ticks, 20.10.
        s.last = std::round((s.last + (up ? steps : -steps) * tick) / tick) * tick;
        s.high = std::max(s.high, s.last);
        s.low = std::min(s.low, s.last);
        const qint64 traded = qint64(m_random() % 20) + 1;
        s.volume += traded;
        s.turnover += double(traded) * s.last;
        const double change = s.last - s.previousClose;
        const int d = s.decimals;
        QByteArray line = "update|" + handle + '|';
        line += "1|" + Text(s.last - tick, d) + "|2|" + Text(s.last + tick, d) + '|';
        line += "16|" + QByteArray::number(m_random() % 50 + 1) + "|19|" + QByteArray::number(m_random() % 50 + 1) + '|';
        line += "3|" + Text(s.last, d) + "|17|" + QByteArray::number(s.volume) + '|';
        line += "38|" + Text(s.turnover, 0) + "|37|" + Text(s.high, d) + "|32|" + Text(s.low, d) + '|';
        line += "48|" + Text(change, d) + "|130|" + Text(change * 100 / s.previousClose, 2) + '|';
        // The trade's time of day, which a chart's newest bar is cut by.
        line += "33|" + SimNow().time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + '|';
        // Levels 2 to 5 of the depth: one tick further out each, bids below
        // (81..84, sizes 51..54), asks above (91..94, sizes 61..64). A bid
        // level that would fall under one tick is left out.
        for (int level = 2; level <= 5; ++level) {
            const double bid = s.last - level * tick;
            const QByteArray bidPrice = bid >= tick ? Text(bid, d) : QByteArray();
            const QByteArray bidSize = bid >= tick ? QByteArray::number(m_random() % 80 + 1) : QByteArray();
            line += QByteArray::number(79 + level) + '|' + bidPrice + '|' + QByteArray::number(49 + level) + '|' + bidSize + '|';
            line += QByteArray::number(89 + level) + '|' + Text(s.last + level * tick, d) + '|';
            line += QByteArray::number(59 + level) + '|' + QByteArray::number(m_random() % 80 + 1) + '|';
        }
        // The beat's trade becomes the newest of the five trade lines.
        s.trades.removeFirst();
        s.trades << SimNow().time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + ' ' +
                        QByteArray::number(traded) + ' ' + Text(s.last, d);
        for (int i = 0; i < 5; ++i)
            line += QByteArray::number(110 + i) + '|' + s.trades[i] + '|';
        m_server.Send(line);
    }
}

double SimFeedTicker::LastPrice(const QByteArray &name) const
{
    // Each handle moves on its own, so for a name open twice the first in handle order decides.
    for (const auto &[handle, s] : m_live)
        if (s.name == name)
            return s.last;
    return 0;
}

} // namespace brokersim
