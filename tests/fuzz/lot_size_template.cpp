// The lot-size and price template of the user's preferences. Any text gives
// entries whose fields are trimmed and hold no separator; the entry an
// order finds is one of them; the limits read as numbers or as none.
#include "Source/Orders/TLotSizeTemplate.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    TLotSizeTemplate t;
    t.Parse(text);
    FUZZ_CHECK(t.Entries().size() <= size_t(text.count(u';')) + 1);
    for (const TLotSizeTemplateEntry &e : t.Entries()) {
        for (const QString *field : {&e.seriesKey, &e.productType, &e.rate, &e.deviation, &e.maxQty}) {
            FUZZ_CHECK(*field == field->trimmed());
            FUZZ_CHECK(!field->contains(u';') && !field->contains(u','));
        }
        if (const std::optional<double> rate = e.Rate())
            FUZZ_CHECK(std::isfinite(*rate) && std::fabs(*rate) > 1e-6);
        if (const std::optional<int> maxQty = e.MaxQty())
            FUZZ_CHECK(*maxQty != 0);
        // Every entry's own series and type find an entry of the template.
        const TLotSizeTemplateEntry *found = t.Find(e.seriesKey, e.productType);
        FUZZ_CHECK(found != nullptr);
        FUZZ_CHECK(found >= t.Entries().data() && found < t.Entries().data() + t.Entries().size());
    }
    return 0;
}
