// Margin-rate lists arrive in a price item's attribute: any text parses,
// every rate found is a finite number under an upper-case, trimmed group,
// and a group's lookup falls back to "DEFAULT" only when it has no rate.
#include "Source/Core/Prices/TSymbolGroupRate.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    const QHash<QString, double> rates = TSymbolGroupRate::ParseRateList(text);
    for (auto it = rates.cbegin(); it != rates.cend(); ++it) {
        if (!std::isfinite(it.value()) || it.key() != it.key().trimmed().toUpper())
            std::abort();
        const std::optional<double> own = TSymbolGroupRate::RateOf(rates, it.key());
        if (!own || *own != it.value())
            std::abort();
    }
    const std::optional<double> other = TSymbolGroupRate::RateOf(rates, QStringLiteral("\x01no such group"));
    if (other.has_value() != rates.contains(QStringLiteral("DEFAULT")))
        std::abort();
    return 0;
}
