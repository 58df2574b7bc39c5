#include "tickpanes/OrderDepthFormat.h"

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
