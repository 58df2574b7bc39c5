// What the quote page makes of feed values: a spread table's bands, trade
// lines, broker queue tokens, link lists and depth sizes. Any text gives a
// ladder of positive ticks, parts taken from the line, and a token shown as
// itself or as four digits or more.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/AMSPriceCells.h"
#include "tickpanes/AMSTickSizeCache.h"
#include "tickpanes/TAMSPriceFr.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvTickSize.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));

    const tolvTickSize ladder = TAMSTickSizeCache::Parse(text);
    for (const tolvTickSize::Band &b : ladder.Bands())
        FUZZ_CHECK(b.Tick > 0 && std::isfinite(b.Tick) && std::isfinite(b.UpperLimit));
    TAttrObject item;
    item.setValue(3, text.section(u',', 0, 0));
    item.setValue(31, text.section(u',', 1, 1));
    AMSSpreadSteps(&ladder, item);
    const int decimals = AMSPrecisionFromSpread(&ladder, item);
    FUZZ_CHECK(decimals >= 0 && decimals <= 40);
    AMSChangeText(item);

    const TAMSTradeLineParts parts = AMSSplitTradeLine(text);
    FUZZ_CHECK(text.trimmed().contains(parts.quantity));
    FUZZ_CHECK(text.contains(parts.price));

    for (const QString &token : text.split(u',')) {
        bool separator = false;
        const QString shown = TAMSPriceFr::brokerToken(token.trimmed(), &separator);
        FUZZ_CHECK(shown == token.trimmed() || shown.size() >= 4);
    }
    for (const QString &entry : AMSLinkItems(text, (mode & 1) ? u',' : u' '))
        FUZZ_CHECK(!entry.isEmpty() && entry == entry.trimmed());
    const QStringList hints = AMSCumulativeHints(text.split(u'|'));
    FUZZ_CHECK(hints.size() == text.split(u'|').size());
    AMSNameLine(item, (mode & 2) ? 3 : 1);
    return 0;
}
