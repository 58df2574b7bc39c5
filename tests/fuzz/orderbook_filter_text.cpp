// The order book filter text a view description stores or another window
// composes. Any text reads into a filter; what the filter writes reads back
// as the same filter and writes the same text again.
#include "Source/Orders/TFilterControl.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    TFilterControl f;
    f.fromString(text);
    const QString first = f.toString();
    FUZZ_CHECK(!first.contains(QChar(0)));

    TFilterControl g;
    g.fromString(first);
    FUZZ_CHECK(g.toString() == first);
    FUZZ_CHECK(g.FilterField() == f.FilterField());
    FUZZ_CHECK(g.FilterValue() == f.FilterValue());
    FUZZ_CHECK(g.FilterState() == f.FilterState());
    FUZZ_CHECK(g.FilterTypes() == f.FilterTypes());
    FUZZ_CHECK(g.MultiFilter() == f.MultiFilter());
    FUZZ_CHECK(g.MultiFilterState() == f.MultiFilterState());
    FUZZ_CHECK(g.IsMultiFilter() == f.IsMultiFilter());
    FUZZ_CHECK(g.Positive() == (g.FilterState() != QLatin1String("<>")));
    return 0;
}
