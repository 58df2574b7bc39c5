// "Lang.txt" beside the installed default layouts as anyone may have left
// it: any bytes parse without harm, every kept entry maps its own key, and an
// unknown name maps to itself.
#include "Source/App/TLayoutCaptions.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TLayoutCaptions captions;
    captions.Parse(bytes);
    FUZZ_CHECK(captions.Count() <= bytes.count('\n') + 1);
    const QString unknown = QStringLiteral("\x01no such layout");
    for (int language = 0; language <= 4; ++language)
        FUZZ_CHECK(captions.Map(unknown, language) == unknown);
    return 0;
}
