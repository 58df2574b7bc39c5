// Text pasted into the quantity and price edits and the preset captions of
// the quantity edit. Any text reads to a quantity that is never negative and
// fits in 32 bits, and a caption to a number or none; the plain price reader
// gives a finite number or none, under "." and under "," separators; a bond
// text the checker accepts reads to a finite value in both forms, and what
// the dash and space writers make of it is accepted and reads back near it.
//
// The first byte picks the denominator; the rest is the text.
#include "Source/Views/Orders/TEntryEditText.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvPriceText.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int denominator = 1 + data[0] % 128;
    const QString text = QString::fromUtf8(fuzz::Bytes(data + 1, size - 1));

    if (const auto quantity = entryedit::QuantityDigits(text))
        FUZZ_CHECK(*quantity >= 0);
    if (const auto caption = entryedit::QuantityCaption(text))
        FUZZ_CHECK(*caption >= -2147483648LL * 1000000 && *caption <= 2147483647LL * 1000000);

    platform::FormatSettings comma;
    comma.ThousandSeparator = u'.';
    comma.DecimalSeparator = u',';
    for (const platform::FormatSettings *fs : {&platform::DefaultFormatSettings(), static_cast<const platform::FormatSettings *>(&comma)}) {
        if (const auto price = entryedit::PlainPrice(text, *fs))
            FUZZ_CHECK(std::isfinite(*price));
    }

    for (const int style : {0, 1}) {
        const double value = entryedit::genBondValueByStr(text, denominator, style);
        FUZZ_CHECK(std::isfinite(value));
        if (!entryedit::isBondValueValid(text, style) || std::fabs(value) > 1e9)
            continue;
        SetBondPriceStyle(style);
        const QString written =
            style == 1 ? BondFormatPrice(value, denominator, false) : entryedit::BondFormatFloat(denominator, value);
        SetBondPriceStyle(0);
        FUZZ_CHECK(entryedit::isBondValueValid(written, style));
        const double back = entryedit::genBondValueByStr(written, denominator, style);
        // The dash form shows quarters of a tick; the space form is exact to
        // its decimals.
        FUZZ_CHECK(std::fabs(back - value) <= 1.0 / denominator + 1e-6 * (1 + std::fabs(value)));
    }
    return 0;
}
