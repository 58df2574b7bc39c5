/*
 * Makes up price history for a chart query and writes it as "TICK" lines. ChartHistoryReply checks
 * the parameters, clamps the dates, lets Times lay out the empty bars and Prices fill them
 * backwards from the last price, then formats them by mode: 1 is daily, 3 single trades, 4 bars of
 * 60, 180 or 300 seconds. The random numbers are seeded from symbol, mode and interval, so
 * repeating a query with the same price and time gives the same bars.
 */
#include "tests/support/brokersim/SimChartHistory.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace brokersim {

namespace {

// The two sessions of a trading day, in seconds from midnight.
constexpr int kSessions[2][2] = {{9 * 3600 + 30 * 60, 12 * 3600}, {13 * 3600, 16 * 3600}};
constexpr int kTickSeconds = 20;
// No reply covers more than this, whatever a query asks for.
constexpr int kMaxDays = 6 * 366;
// Counted in calendar days back from the end date, both included, so a reply can touch six dates,
// weekends among them.
constexpr int kMaxTickDays = 5;

// The first piece with that name wins, in upper or lower case. The value runs to the end of the
// piece, further "=" included, and a "+" stays a plus because only percent codes are decoded.
QString Value(const QString &query, const QString &name)
{
    // The chart separates its parameters with "&&": empty pieces are skipped.
    for (const QString &piece : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = piece.indexOf(u'=');
        if (eq > 0 && piece.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return QUrl::fromPercentEncoding(piece.mid(eq + 1).toLatin1());
    }
    return {};
}

// "yy/mm/dd", the chart's request dates.
QDate RequestDate(const QString &text)
{
    // The year is two digits and falls in 2000 to 2099. An impossible day such as "25/02/30"
    // passes the number checks but gives an invalid QDate, which ChartHistoryReply rejects.
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return {};
    bool y = false, m = false, d = false;
    const int year = parts[0].toInt(&y), month = parts[1].toInt(&m), day = parts[2].toInt(&d);
    if (!y || !m || !d || year < 0 || year > 99)
        return {};
    return QDate(2000 + year, month, day);
}

// A tick that suits the price, so that the bars read like the market's.
double Tick(double price)
{
    return price >= 1000 ? 1 : price >= 100 ? 0.1 : price >= 10 ? 0.05 : 0.01;
}

double OnTick(double price, double tick)
{
    // Rounds to the nearest tick, 103.27 at 0.1 becoming 103.3, and never goes below one tick, so
    // no price reaches zero.
    return std::max(tick, std::round(price / tick) * tick);
}

QByteArray SimChartHistoryNumber(double price, double tick)
{
    // The decimals follow the tick: none for 1, one for 0.1, two for 0.05 and 0.01.
    return QByteArray::number(price, 'f', tick >= 1 ? 0 : tick >= 0.1 ? 1 : 2);
}

struct Bar {
    QDate date;
    // From midnight; stays 0 in daily bars, whose time is not written.
    int seconds = 0;
    double open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0;
};

// The bars' times, oldest first.
std::vector<Bar> Times(const QDate &from, const QDate &to, int step, const QDateTime &now)
{
    std::vector<Bar> bars;
    for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        // Daily bars take no look at the clock, so today has one even before the session opens.
        if (step <= 0) {
            bars.push_back(Bar{d});
            continue;
        }
        // The end of a session is excluded: at 300 seconds the morning gives 30 bars, the last at
        // 11:55, and the afternoon 36.
        for (const auto &session : kSessions)
            for (int s = session[0]; s < session[1]; s += step) {
                // Leaves only the current session's loop; a later session then stops at its own
                // first bar.
                if (d == now.date() && s > now.time().msecsSinceStartOfDay() / 1000)
                    break;
                bars.push_back(Bar{d, s});
            }
    }
    return bars;
}

// Walks back from the last price, so that the newest bar closes on it.
void Prices(std::vector<Bar> &bars, double last, double volatility, quint32 seed, bool trades)
{
    // The draws depend on the order of the calls below, so adding or moving one changes every bar.
    // The seed leaves out the dates: the sequence counts from the newest bar, and a longer range
    // only adds older ones.
    std::mt19937 random(seed);
    std::normal_distribution<double> move(0.0, volatility);
    std::uniform_real_distribution<double> wick(0.0, volatility);
    std::uniform_int_distribution<int> size(1, 40);
    const double tick = Tick(last);
    double close = last;
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        const double open = OnTick(close / (1.0 + move(random)), tick);
        it->close = OnTick(close, tick);
        // A trade has one price, so its open, high, low and close are equal; the computed open
        // serves only to step to the trade before.
        it->open = trades ? it->close : open;
        it->high = OnTick(std::max(it->open, it->close) * (1.0 + (trades ? 0 : wick(random))), tick);
        it->low = OnTick(std::min(it->open, it->close) * (1.0 - (trades ? 0 : wick(random))), tick);
        it->volume = qint64(size(random)) * (trades ? 1 : 500);
        // The older bar closes where this one opens, so the series has no gaps between bars.
        close = open;
    }
}

quint32 Seed(const QString &symbol, int mode, int interval)
{
    // The arithmetic is unsigned 32-bit and wraps on overflow, which the hash relies on.
    quint32 hash = 2166136261u;
    for (const char c : (symbol + u'|' + QString::number(mode) + u'|' + QString::number(interval)).toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

QString ChartHistoryPath()
{
    return QStringLiteral("/shares/historical/price/HistCGI.dll");
}

QString ChartHistorySymbol(const QString &query)
{
    return Value(query, QStringLiteral("Symbol")).trimmed();
}

QByteArray ChartHistoryReply(const QString &query, double lastPrice, const QDateTime &now)
{
    const QString symbol = ChartHistorySymbol(query);
    const int mode = Value(query, QStringLiteral("mode")).toInt();
    const int interval = Value(query, QStringLiteral("interval")).toInt();
    QDate from = RequestDate(Value(query, QStringLiteral("DateStart")));
    QDate to = RequestDate(Value(query, QStringLiteral("DateOver")));
    // Written as !(lastPrice > 0) so that NaN fails too; isfinite then stops infinity. A missing
    // mode reads as 0 and is refused here.
    if (symbol.isEmpty() || !(lastPrice > 0) || !std::isfinite(lastPrice) || !from.isValid() || !to.isValid()
        || (mode != 1 && mode != 3 && mode != 4) || (mode == 4 && interval != 60 && interval != 180 && interval != 300))
        return "ERROR|NOT FOUND|\r\n";
    // The end is cut to today first because the start is limited relative to it. A range wholly in
    // the future leaves the start after the end, which gives an empty reply and not the error.
    to = std::min(to, now.date());
    from = std::max(from, to.addDays(-(mode == 3 ? kMaxTickDays : kMaxDays)));
    const int step = mode == 1 ? 0 : mode == 3 ? kTickSeconds : interval;
    std::vector<Bar> bars = Times(from, to, step, now);
    // Swings grow with the square root of the bar's length, as in a random walk: 0.0012 at 60
    // seconds, about 0.0027 at 300.
    const double volatility = mode == 1 ? 0.012 : mode == 3 ? 0.0003 : 0.0012 * std::sqrt(interval / 60.0);
    Prices(bars, lastPrice, volatility, Seed(symbol, mode, interval), mode == 3);
    const double tick = Tick(lastPrice);
    // A "|" inside the symbol would shift the fields after it.
    const QByteArray code = symbol.toUtf8().replace('|', ' ');
    QByteArray body;
    body.reserve(qsizetype(bars.size()) * 64);
    for (const Bar &b : bars) {
        const QByteArray date = b.date.toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
        const QByteArray time = QTime::fromMSecsSinceStartOfDay(b.seconds * 1000).toString(QStringLiteral("hh:mm:ss")).toLatin1();
        // The column order differs by mode: daily lines have high, low, close, volume, 0 and then
        // open; interval lines have open, high, low, close, volume. Trade lines give the prices
        // one tick below and above the close before the close itself.
        if (mode == 1)
            body += "TICK|" + code + '|' + date + '|' + SimChartHistoryNumber(b.high, tick) + '|' + SimChartHistoryNumber(b.low, tick) + '|'
                    + SimChartHistoryNumber(b.close, tick) + '|' + QByteArray::number(b.volume) + "|0|" + SimChartHistoryNumber(b.open, tick) + "|\r\n";
        else if (mode == 4)
            body += "TICK|" + code + '|' + date + '|' + time + '|' + SimChartHistoryNumber(b.open, tick) + '|' + SimChartHistoryNumber(b.high, tick)
                    + '|' + SimChartHistoryNumber(b.low, tick) + '|' + SimChartHistoryNumber(b.close, tick) + '|' + QByteArray::number(b.volume)
                    + "|\r\n";
        else
            body += "TICK|" + code + '|' + date + '|' + time + '|' + SimChartHistoryNumber(b.close - tick, tick) + '|'
                    + SimChartHistoryNumber(b.close + tick, tick) + '|' + SimChartHistoryNumber(b.close, tick) + '|'
                    + QByteArray::number(b.volume) + "|0|\r\n";
    }
    return body;
}

} // namespace brokersim
