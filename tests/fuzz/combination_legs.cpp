// The legs of a combination order from its symbol and the price item's leg
// symbols (544) and ratios (543), all from the feed. Input: one choice byte
// (whether the item has data), then symbol, legs and ratios separated by
// line feeds. Every leg names a symbol and trades a positive multiple; the
// "/" rule gives at most two legs.
#include "Source/Views/Account/TMarginSimCombination.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool hasData = fuzz::TakeByte(data, size) & 1;
    const QList<QByteArray> parts = fuzz::Bytes(data, size).split('\n');
    const QString symbol = QString::fromUtf8(parts.value(0));
    const QString legs544 = QString::fromUtf8(parts.value(1));
    const QString ratios543 = QString::fromUtf8(parts.value(2));
    const QList<TCombinationLeg> legs = marginsim::CombinationLegs(symbol, hasData, legs544, ratios543);
    for (const TCombinationLeg &leg : legs) {
        FUZZ_CHECK(!leg.Symbol.isEmpty());
        FUZZ_CHECK(leg.Multiplier >= 1);
    }
    FUZZ_CHECK(marginsim::LegsFromSlash(symbol).size() <= 2);
    if (!hasData)
        FUZZ_CHECK(legs == marginsim::LegsFromSlash(symbol));
    marginsim::IsCombineSymbol(symbol, hasData, legs544);
    return 0;
}
