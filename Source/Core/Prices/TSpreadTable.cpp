#include "Source/Core/Prices/TSpreadTable.h"

#include "platform/NumberParse.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double kTol = TSpreadTable::kTolerance;

bool UsableTick(double tick)
{
    return std::isfinite(tick) && tick > 0;
}

// The grid point at or below p on a grid of step s anchored on zero
// (truncation toward zero; a price within the tolerance of zero is zero).
double GridBelow(double p, double s)
{
    if (p > kTol)
        return std::trunc(p / s + kTol) * s;
    if (p < -kTol)
        return std::trunc(p / s - kTol) * s;
    return 0.0;
}

bool OffGrid(double p, double s)
{
    return std::fabs(GridBelow(p, s) - p) > kTol;
}

// Whole ticks of size s in a distance, counting one that falls short by no
// more than the tolerance.
double WholeTicks(double distance, double s)
{
    return std::trunc(distance / s + kTol);
}

} // namespace

TSpreadTable::TSpreadTable(const QString &tableId, const QString &ladderText) : m_tableId(tableId)
{
    Parse(ladderText);
}

void TSpreadTable::Parse(const QString &ladderText)
{
    m_ladderText = ladderText;
    m_bands.clear();
    m_hasParseError = false;
    const QStringList fields = ladderText.split(u',');
    const qsizetype count = fields.size() / 2;
    m_bands.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        TSpreadBand band;
        if (!platform::TryParseDouble(QStringView(fields[2 * i]), band.UpperLimit)) {
            band.UpperLimit = 0;
            m_hasParseError = true;
        }
        if (!platform::TryParseDouble(QStringView(fields[2 * i + 1]), band.Tick)) {
            band.Tick = 0;
            m_hasParseError = true;
        }
        m_bands.push_back(band);
    }
    if (!m_bands.empty())
        m_bands.back().UpperLimit = kTopLimit;
}

int TSpreadTable::SearchPriceIndex(double price) const
{
    if (m_bands.empty())
        return -1;
    for (size_t i = 0; i < m_bands.size(); ++i)
        if (price - m_bands[i].UpperLimit <= kTol)
            return int(i);
    return int(m_bands.size()) - 1;
}

double TSpreadTable::GetDownSpread(double price) const
{
    const int i = SearchPriceIndex(price);
    return i < 0 ? 1.0 : m_bands[size_t(i)].Tick;
}

double TSpreadTable::GetUpSpread(double price) const
{
    const int i = SearchPriceIndex(price);
    if (i < 0)
        return 1.0;
    const size_t b = size_t(i);
    if (price == m_bands[b].UpperLimit && b + 1 < m_bands.size())
        return m_bands[b + 1].Tick;
    return m_bands[b].Tick;
}

bool TSpreadTable::ValidatePrice(double price) const
{
    const int i = SearchPriceIndex(price);
    if (i < 0)
        return true;
    const TSpreadBand &band = m_bands[size_t(i)];
    const double q = (band.UpperLimit - price) / band.Tick;
    return q - std::floor(q) < kTol || std::ceil(q) - q < kTol;
}

std::optional<double> TSpreadTable::FastStep(double price, long long step) const
{
    const int found = SearchPriceIndex(price);
    if (found < 0)
        return std::nullopt;
    size_t i = size_t(found);
    double m = double(step < 0 ? -step : step);
    double s = m_bands[i].Tick;
    if (!UsableTick(s))
        return std::nullopt;

    // Inside one band: an off-grid price first moves to a grid point.
    auto downInside = [&](double p, double tick) {
        if (OffGrid(p, tick))
            p = GridBelow(p, tick) + tick;
        return p - m * tick;
    };

    if (step < 0) {
        if (i == 0)
            return downInside(price, s);
        double k = WholeTicks(std::fabs(m_bands[i - 1].UpperLimit - price), s);
        if (k >= m)
            return downInside(price, s);
        m -= k;
        for (size_t b = i - 1; b > 0; --b) {
            const double tick = m_bands[b].Tick;
            if (!UsableTick(tick))
                return std::nullopt;
            k = WholeTicks(m_bands[b].UpperLimit - m_bands[b - 1].UpperLimit, tick);
            if (k > m)
                return m_bands[b].UpperLimit - m * tick;
            m -= k;
        }
        if (!UsableTick(m_bands[0].Tick))
            return std::nullopt;
        return m_bands[0].UpperLimit - m * m_bands[0].Tick;
    }

    const size_t top = m_bands.size() - 1;
    if (i == top)
        return GridBelow(price, s) + m * s;
    double k = WholeTicks(std::fabs(m_bands[i].UpperLimit - price), s);
    if (k >= m)
        return GridBelow(price, s) + m * s;
    m -= k;
    for (size_t b = i + 1; b <= top; ++b) {
        const double tick = m_bands[b].Tick;
        if (!UsableTick(tick))
            return std::nullopt;
        k = WholeTicks(m_bands[b].UpperLimit - m_bands[b - 1].UpperLimit, tick);
        // The top band has no upper bound: a step count beyond its limit
        // still ends in it.
        if (k >= m || b == top)
            return m_bands[b - 1].UpperLimit + m * tick;
        m -= k;
    }
    return std::nullopt; // not reached: the loop ends in the top band
}

double TSpreadTable::Stepwise(double price, long long step) const
{
    double p = price;
    const std::optional<double> floor = LowestPrice();
    while (step != 0) {
        const int i = SearchPriceIndex(p);
        const TSpreadBand &band = m_bands[size_t(i)];
        double up = 0;
        double down = 0;
        if (ValidatePrice(p)) {
            down = GetDownSpread(p);
            up = GetUpSpread(p);
        } else {
            const double k = std::ceil((band.UpperLimit - p) / band.Tick);
            down = p - (band.UpperLimit - k * band.Tick);
            up = (band.UpperLimit - (k - 1) * band.Tick) - p;
        }
        const double move = step > 0 ? up : down;
        // A tick of zero or less (or none at all) cannot move the price on.
        if (!std::isfinite(move) || move <= 0)
            break;
        const double next = step > 0 ? p + move : p - move;
        if (!std::isfinite(next))
            break;
        p = next;
        if (step > 0) {
            --step;
        } else {
            ++step;
            // Below the lowest price there is nothing left to walk.
            if (p <= (floor ? *floor : 0.0) + kTol)
                break;
        }
    }
    return p;
}

std::optional<double> TSpreadTable::LowestPrice() const
{
    if (m_bands.empty() || !UsableTick(m_bands[0].Tick))
        return std::nullopt;
    const TSpreadBand &band = m_bands[0];
    double lowest = band.UpperLimit - std::floor((band.UpperLimit - kTol) / band.Tick) * band.Tick;
    if (lowest <= kTol)
        lowest += band.Tick;
    // Ladders far beyond any exchange's (limits and ticks apart by more than
    // a double's precision) have no usable lowest price.
    if (!std::isfinite(lowest) || lowest <= kTol)
        return std::nullopt;
    return lowest;
}

double TSpreadTable::Step(double price, int step) const
{
    if (step == 0 || m_bands.empty() || !std::isfinite(price))
        return price;
    const long long wide = step;
    std::optional<double> result = FastStep(price, wide);
    if (!result || !std::isfinite(*result))
        result = Stepwise(price, wide);
    if (step < 0) {
        // A step down never offers a price of zero or less.
        const std::optional<double> lowest = LowestPrice();
        if (lowest && *result < *lowest - kTol)
            return *lowest;
        if (!lowest && *result <= kTol)
            return price;
    }
    return *result;
}

double TSpreadTable::GetNextPrice(double price, int step) const
{
    return Step(price, step);
}

double TSpreadTable::GetNextPriceFast(double price, int step) const
{
    return Step(price, step);
}
