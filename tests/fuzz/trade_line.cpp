// Trade lines of the price feed as the trade ticker store marks them. Any
// text gives a line of time (with its mark), quantity and price joined by
// single blanks, the time no longer than its width and the mark.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/TTradeInfoManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t quote = fuzz::TakeByte(data, size);
    const QString line = QString::fromUtf8(fuzz::Bytes(data, size));
    const double bid = 10.0 + (quote & 15) * 0.01, ask = bid + ((quote >> 4) + 1) * 0.01;
    const QString out = TSymbolRecord::FormatTrade(line, bid, ask, bid - 0.05, ask + 0.05);
    FUZZ_CHECK(out.count(u' ') >= 2);
    if (!line.trimmed().contains(u' '))
        FUZZ_CHECK(out == QStringLiteral("  "));
    const QString time = out.section(u' ', 0, 0);
    FUZZ_CHECK(time.size() <= 10);
    return 0;
}
