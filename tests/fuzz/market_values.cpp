// Ratio, status and price items arrive from the price feed: whatever a line
// holds, the currency, market-status and price models must neither crash
// nor treat an unusable ratio as one, and a conversion must never answer a
// value that is not a finite number when it answers at all.
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "tolvlib/TsubItem.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // No feed, no configuration files: every model works from the lines alone.
    TWorkModePriceLink::SetWorkModeReader([] { return -1; });
    TCurrencyProcessor::SetSettingReader([](const QString &, const QString &) { return QStringLiteral("USD"); });
    TPriceClass::SetBaseCurrencyReader([] { return QStringLiteral("HKD"); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    const QByteArray line(reinterpret_cast<const char *>(data), qsizetype(size));
    TsubItem item;
    item.SetKey(QStringLiteral("USD="));
    try {
        item.processCommand(line);
    } catch (const std::exception &) {
        // Bad attribute ids are the attribute parser's to report.
    }
    item.State = 1;

    TCurrencyProcessor *currencies = TCurrencyProcessor::GetInstance();
    currencies->RatioUpdate(&item);
    for (int i = 0; i < currencies->Currencies.Count(); ++i) {
        const TCurrencyData *c = currencies->Currencies.GetByIndex(i);
        if (c->RatioValid && !(std::isfinite(c->Ratio) && c->Ratio > 0))
            std::abort();
        if (!c->RatioValid && c->Ratio != 1.0)
            std::abort();
    }

    TMarketStatusControl::GetInstance()->OnMktStatusUpdate(&item);

    TPriceClass price(QStringLiteral("FUZZ"));
    price.PriceUpdate(&item);
    const std::optional<double> converted = price.inBaseCurrency(100.0);
    if (converted && !std::isfinite(*converted))
        std::abort();
    return 0;
}
