// Shortcut texts of keyboard-map files. Any text reads as a shortcut or as
// none; a shortcut that has a text reads back from it to the same key (the
// keypad's digits read back as the main row's, which share their names), and
// every value gives a key sequence without failing.
#include "platform/ShortCutText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace platform;
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    const TShortCut read = TextToShortCut(text);
    const QString written = ShortCutToText(read);
    FUZZ_CHECK(read == 0 || !written.isEmpty());
    if (read != 0)
        FUZZ_CHECK(TextToShortCut(written) == read);
    ShortCutToKeySequence(read);
    if (size >= 2) {
        const TShortCut value = TShortCut(data[0] | (data[1] << 8));
        const QString name = ShortCutToText(value);
        if (!name.isEmpty()) {
            // Whatever is written reads back to a key of the same text.
            const TShortCut back = TextToShortCut(name);
            FUZZ_CHECK((back & 0xE000) == (value & 0xE000));
            FUZZ_CHECK(ShortCutToText(back) == name);
        }
        ShortCutToKeySequence(value);
    }
    return 0;
}
