/*
 * Turns the numbers of an order depth pane into text. The size classes and triples keep no state:
 * a caller runs Take over the triples of a column first and then hands the widths to
 * FormatDepthTriple, so that the brackets line up. The cache looks a text up by its raw value and
 * makes it on a miss. Use has to come before the lookups, since the keys carry neither symbol nor
 * precision nor denominator. A returned reference holds only until the next lookup or Clear, which
 * may move or drop the stored text.
 */
#include "tickpanes/OrderDepthFormat.h"

#include "tolvlib/tolvPriceText.h"

#include <algorithm>
#include <cmath>

namespace {

// Divides down to zero, so 120 gives 3, while 0 and negative values give 0 and claim no width.
int Digits(qint64 v)
{
    int n = 0;
    for (; v > 0; v /= 10)
        ++n;
    return n;
}

} // namespace

QString OrderDepthSizeClass(qint64 qty, bool bid)
{
    if (qty < 0)
        return QString();
    const int base = bid ? 8 : 11;
    // The step is added to the side's base: a bid of 6 lots gives 8 + 1, "9", and an ask of 51
    // gives 11 + 2, "13".
    const int step = qty <= 5 ? 0 : qty <= 50 ? 1 : 2;
    return QString::number(base + step);
}

void TDepthTripleWidths::Take(qint64 qtySum, qint64 orderSum, qint64 comboSum)
{
    qty = std::max(qty, Digits(qtySum));
    count = std::max(count, Digits(orderSum));
    combo = std::max(combo, Digits(comboSum));
}

// With widths 4, 2 and 1 the values 120, 3 and 0 give " 120( 3) ", nine characters with the two
// brackets.
QString FormatDepthTriple(qint64 qtySum, qint64 orderSum, qint64 comboSum, const TDepthTripleWidths &widths)
{
    // Written in place: a full book makes hundreds of these per update.
    QString out(widths.qty + widths.count + widths.combo + 2, u' ');
    QChar *p = out.data();
    auto part = [&p](qint64 v, int width) {
        QChar *end = p + width;
        if (v != 0) {
            // Digits go in backwards from the right end and stop at the part's left edge, so a
            // value wider than its part loses leading digits instead of overwriting its neighbour.
            QChar *d = end;
            const bool negative = v < 0;
            // Negating in unsigned arithmetic also covers the smallest qint64, whose magnitude has
            // no signed counterpart.
            quint64 u = negative ? quint64(0) - quint64(v) : quint64(v);
            while (u != 0 && d > p) {
                *--d = QChar(u'0' + int(u % 10));
                u /= 10;
            }
            if (negative && d > p)
                *--d = u'-';
        }
        p = end;
    };
    part(qtySum, widths.qty);
    *p++ = u'(';
    part(orderSum, widths.count);
    *p++ = u')';
    part(comboSum, widths.combo);
    return out;
}

namespace {

// Far more than an order book shows: past it the texts start over.
constexpr int kCacheLimit = 16384;

} // namespace

void TDepthTextCache::Use(const QString &symbol, int precision, int denominator)
{
    if (m_set && symbol == m_symbol && precision == m_precision && denominator == m_denominator)
        return;
    Clear();
    m_symbol = symbol;
    m_precision = precision;
    m_denominator = denominator;
    m_set = true;
}

// Keeps the settings but resets the decimals, so that the next Average probes the formatter again.
void TDepthTextCache::Clear()
{
    m_prices.clear();
    m_qtys.clear();
    m_sums.clear();
    m_averages.clear();
    m_rounded.clear();
    m_plainDecimals = -2;
}

const QString &TDepthTextCache::Price(const QString &raw)
{
    auto it = m_prices.constFind(raw);
    if (it != m_prices.constEnd())
        return *it;
    if (m_prices.size() >= kCacheLimit)
        m_prices.clear();
    // A deep copy: the text may be a view into an order list.
    return *m_prices.insert(QString(raw.constData(), raw.size()), DisplayFormat(m_symbol, raw, m_precision, false, false, false, m_denominator));
}

const QString &TDepthTextCache::Sum(qint64 value)
{
    auto it = m_sums.constFind(value);
    if (it != m_sums.constEnd())
        return *it;
    if (m_sums.size() >= kCacheLimit)
        m_sums.clear();
    return *m_sums.insert(value, myFormatfloat(QString::number(value), -1, false, false, false).trimmed());
}

const QString &TDepthTextCache::Average(double value)
{
    // -2 stands for not probed yet, -1 for a symbol whose texts differ from the plain format, and
    // 0 or more for the decimals that the shortcut below may round to.
    if (m_plainDecimals == -2) {
        m_plainDecimals = -1;
        bool plain = true;
        for (const char *probe : {"1.5", "123.456789", "99.25"}) {
            const QString p = QString::fromLatin1(probe);
            if (DisplayFormat(m_symbol, p, m_precision, false, false, false, m_denominator) !=
                myFormatfloat(p, m_precision, false, false, false))
                plain = false;
        }
        // myFormatfloat shows three decimals for precision -1.
        if (plain && m_precision <= 9)
            m_plainDecimals = m_precision < 0 ? 3 : m_precision;
    }
    if (m_plainDecimals >= 0 && std::fabs(value) < 999999) {
        const double scaled = value * std::pow(10.0, m_plainDecimals);
        const double frac = scaled - std::floor(scaled);
        // Away from a rounding tie every value of one key shows the same text.
        if (std::fabs(frac - 0.5) > 1e-6) {
            // With two decimals 12.341 and 12.339 both give key 1234 and share one text, while
            // 12.345 lies on a tie and is looked up by its exact value further down.
            const qint64 key = qint64(std::llround(scaled));
            auto r = m_rounded.constFind(key);
            if (r != m_rounded.constEnd())
                return *r;
            if (m_rounded.size() >= kCacheLimit)
                m_rounded.clear();
            // The rounded value's own digits read as the value does.
            QString digits = QString::number(key < 0 ? -key : key).rightJustified(m_plainDecimals + 1, u'0');
            // The padding leaves a digit before the point: with two decimals key 5 becomes "005"
            // and then "0.05".
            if (m_plainDecimals > 0)
                digits.insert(digits.size() - m_plainDecimals, u'.');
            if (key < 0)
                digits.prepend(u'-');
            return *m_rounded.insert(key, myFormatfloat(digits, m_precision, false, false, false));
        }
    }
    auto it = m_averages.constFind(value);
    if (it != m_averages.constEnd())
        return *it;
    if (m_averages.size() >= kCacheLimit)
        m_averages.clear();
    return *m_averages.insert(value, DisplayFormat(m_symbol, value, m_precision, false, false, false, m_denominator));
}

const QString &TDepthTextCache::Qty(const QString &raw)
{
    auto it = m_qtys.constFind(raw);
    if (it != m_qtys.constEnd())
        return *it;
    if (m_qtys.size() >= kCacheLimit)
        m_qtys.clear();
    return *m_qtys.insert(QString(raw.constData(), raw.size()), myFormatfloat(raw, 0, false, false, false));
}
