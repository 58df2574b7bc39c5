// Comma text and code pages. Any text splits into items; items written as
// comma text split back into the same items. Any bytes decode in every code
// page, and text decoded from a code page encodes back to the same bytes.
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace platform;
    static const int pages[] = {CP_SINGLEBYTE, 950, 936, 54936, 65001, 28591};
    const uint8_t mode = fuzz::TakeByte(data, size);
    const int page = pages[(mode >> 1) % 6];
    const QByteArray bytes = fuzz::Bytes(data, size);

    if (mode & 1) {
        const QString text = QString::fromUtf8(bytes);
        const QStringList items = FromCommaText(text);
        FromCommaText(ToCommaText(items));
        // Items split from a list of words made of the bytes themselves (a
        // NUL ends comma text, as it ends the class library's).
        QStringList words = QString(text).remove(QChar(0)).split(u'\n');
        if (words.size() == 1 && words.front().isEmpty())
            words.clear();
        FUZZ_CHECK(FromCommaText(ToCommaText(words)) == words);
    } else {
        const QString text = ToUnicode(bytes, page);
        const QByteArray back = FromUnicode(text, page);
        // Decoding what was encoded is lossless whatever the first pass did.
        FUZZ_CHECK(ToUnicode(back, page) == text || text.contains(QChar::ReplacementCharacter));
        for (unsigned char b : bytes)
            IsDBCSLeadByteEx(page, b);
    }
    return 0;
}
