#include "tickpanes/OrderDepthFormat.h"

#include "tolvlib/tolvPriceText.h"

#include <algorithm>

namespace {

int Digits(qint64 v)
{
    if (v <= 0)
        return 0;
    return int(QString::number(v).size());
}

QString Part(qint64 v, int width)
{
    if (width <= 0)
        return QString();
    if (v == 0)
        return QString(width, u' ');
    return QString::number(v).rightJustified(width, u' ');
}

} // namespace

QString OrderDepthSizeClass(qint64 qty, bool bid)
{
    if (qty < 0)
        return QString();
    const int base = bid ? 8 : 11;
    const int step = qty <= 5 ? 0 : qty <= 50 ? 1 : 2;
    return QString::number(base + step);
}

void TDepthTripleWidths::Take(qint64 qtySum, qint64 orderSum, qint64 comboSum)
{
    qty = std::max(qty, Digits(qtySum));
    count = std::max(count, Digits(orderSum));
    combo = std::max(combo, Digits(comboSum));
}

QString FormatDepthTriple(qint64 qtySum, qint64 orderSum, qint64 comboSum, const TDepthTripleWidths &widths)
{
    return Part(qtySum, widths.qty) + u'(' + Part(orderSum, widths.count) + u')' + Part(comboSum, widths.combo);
}

namespace {

// Far more than an order book shows: past it the texts start over.
constexpr int kCacheLimit = 4096;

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

void TDepthTextCache::Clear()
{
    m_prices.clear();
    m_qtys.clear();
}

const QString &TDepthTextCache::Price(const QString &raw)
{
    auto it = m_prices.constFind(raw);
    if (it != m_prices.constEnd())
        return *it;
    if (m_prices.size() >= kCacheLimit)
        m_prices.clear();
    return *m_prices.insert(raw, DisplayFormat(m_symbol, raw, m_precision, false, false, false, m_denominator));
}

const QString &TDepthTextCache::Qty(const QString &raw)
{
    auto it = m_qtys.constFind(raw);
    if (it != m_qtys.constEnd())
        return *it;
    if (m_qtys.size() >= kCacheLimit)
        m_qtys.clear();
    return *m_qtys.insert(raw, myFormatfloat(raw, 0, false, false, false));
}
