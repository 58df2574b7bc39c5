#include "tolvlib/tolvTickSize.h"

#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"

#include <cmath>

namespace {

constexpr int kTickLadderAttr = 73;
constexpr double kTolerance = 1e-5;

} // namespace

tolvTickSize::tolvTickSize(const QByteArray &line)
{
    LineParser tokens(line, true, "|");
    QByteArrayView id, value;
    tokens.Next(id); // the command word
    while (tokens.Next(id) && tokens.Next(value)) {
        bool ok = false;
        if (id.trimmed().toInt(&ok) != kTickLadderAttr || !ok)
            continue;
        const QList<QByteArray> numbers = value.toByteArray().split(',');
        for (qsizetype j = 0; j + 1 < numbers.size(); j += 2) {
            double upper = 0;
            double tick = 0;
            if (platform::TryParseDouble(numbers[j], upper) && platform::TryParseDouble(numbers[j + 1], tick))
                AddBand(upper, tick);
        }
    }
}

void tolvTickSize::AddBand(double upperLimit, double tick)
{
    if (tick > 0 && std::isfinite(upperLimit) && std::isfinite(tick))
        m_bands.push_back({upperLimit, tick});
}

QString tolvTickSize::DDSImageMessage() const
{
    const platform::FormatSettings &wire = platform::DefaultFormatSettings();
    QStringList parts;
    for (const Band &b : m_bands)
        parts << platform::FormatFixed(b.UpperLimit, 3, wire) + u',' + platform::FormatFixed(b.Tick, 3, wire);
    return QStringLiteral("%1|%2|").arg(kTickLadderAttr).arg(parts.join(u','));
}

double tolvTickSize::spreadOf(double price) const
{
    if (m_bands.empty())
        return 0;
    for (const Band &b : m_bands)
        if (price - b.UpperLimit <= kTolerance)
            return b.Tick;
    return m_bands.back().Tick;
}

double tolvTickSize::roundtick(double price) const
{
    const double tick = spreadOf(price);
    if (tick <= 0)
        return price;
    return tick * std::nearbyint(price / tick); // half to even
}

bool tolvTickSize::isValid(double price) const
{
    if (m_bands.empty())
        return false;
    const Band *band = &m_bands.back();
    for (const Band &b : m_bands) {
        if (b.UpperLimit >= price) {
            band = &b;
            break;
        }
    }
    const double a = (band->UpperLimit - price) / band->Tick;
    return std::fabs(a - std::nearbyint(a)) < 1e-6;
}

double tolvTickSize::uptick(double price, int steps) const
{
    if (m_bands.empty() || steps <= 0)
        return price;
    std::size_t i = 0;
    while (i < m_bands.size() && !(price - m_bands[i].UpperLimit <= -kTolerance))
        ++i;
    if (i == m_bands.size())
        i = m_bands.size() - 1;
    double n = steps;
    for (; n > 0 && i < m_bands.size(); ++i) {
        const Band &b = m_bands[i];
        if (price + n * b.Tick <= b.UpperLimit + kTolerance) {
            price += n * b.Tick;
            n = 0;
        } else {
            n -= std::nearbyint((b.UpperLimit - price) / b.Tick);
            price = b.UpperLimit;
        }
    }
    if (n > 0)
        price += n * m_bands.back().Tick;
    return price;
}

double tolvTickSize::downtick(double price, int steps) const
{
    if (m_bands.empty() || steps <= 0)
        return price;
    std::size_t i = 0;
    while (i < m_bands.size() && !(price - m_bands[i].UpperLimit <= kTolerance))
        ++i;
    if (i == m_bands.size())
        i = m_bands.size() - 1;
    double n = steps;
    for (; n > 0 && i > 0; --i) {
        const Band &b = m_bands[i];
        const double previousUpper = m_bands[i - 1].UpperLimit;
        if (price - n * b.Tick - previousUpper >= -kTolerance) {
            price -= n * b.Tick;
            n = 0;
            break;
        }
        n -= std::nearbyint((price - previousUpper) / b.Tick);
        price = previousUpper;
    }
    if (n > 0)
        price -= n * m_bands.front().Tick;
    return price;
}
