// The price list window's stored form data. Any text gives the rows'
// symbols; text without "SecondaryColor" is taken whole as the older bare
// symbol list; symbols written into form data read back the same, in order.
#include "platform/CommaText.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/TMultiPriceFm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    if (mode & 1) {
        const QString symbols = TMultiPriceFm::FormDataSymbols(text);
        if (!text.contains(QLatin1String("SecondaryColor")))
            FUZZ_CHECK(symbols == text);
        platform::FromCommaText(symbols);
        return 0;
    }
    // One symbol a line (a NUL ends comma text, so none is written).
    QStringList symbols = QString(text).remove(QChar(0)).split(u'\n');
    if (symbols.size() == 1 && symbols.front().isEmpty())
        symbols.clear();
    const QString stored = TMultiPriceFm::JoinFormData(QStringLiteral("SecondaryColor=$00FFFFFF,ColWidths=64"),
                                                       platform::ToCommaText(symbols));
    FUZZ_CHECK(platform::FromCommaText(TMultiPriceFm::FormDataSymbols(stored)) == symbols);
    return 0;
}
