// Ladder texts arrive from the price feed (attribute 73 of a ladder item):
// any text must build a table whose stepping neither crashes, hangs nor
// offers an order price of zero or less.
#include "Source/Core/Prices/TSpreadTable.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first bytes pick a price and a step; the rest is the ladder text.
    if (size < 6)
        return 0;
    std::int16_t rawStep = 0;
    std::uint32_t rawPrice = 0;
    std::memcpy(&rawStep, data, 2);
    std::memcpy(&rawPrice, data + 2, 4);
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + 6), qsizetype(size - 6));
    const TSpreadTable table(QStringLiteral("fuzz"), text);

    const int fields = int(text.split(u',').size());
    if (table.BandCount() != fields / 2)
        std::abort();
    if (table.BandCount() > 0 && table.Bands().back().UpperLimit != TSpreadTable::kTopLimit)
        std::abort();

    const double price = double(rawPrice % 100000000u) / 1000.0;
    const int step = rawStep;
    const double next = table.GetNextPrice(price, step);
    const double fast = table.GetNextPriceFast(price, step);
    if (!(next == fast || (std::isnan(next) && std::isnan(fast))))
        std::abort();
    if (!std::isfinite(next))
        std::abort();
    if (step < 0 && price > 0 && next <= 0)
        std::abort();
    table.ValidatePrice(price);
    table.GetUpSpread(price);
    table.GetDownSpread(price);
    return 0;
}
