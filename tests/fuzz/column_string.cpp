// The column string views keep in their layouts. Any text reads into
// columns (malformed records skipped); the columns write a string that reads
// back as the same columns, and captions of any text survive the escaping.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/TcolList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    if (mode & 1) {
        FUZZ_CHECK(DecodeColumnCaption(EncodeColumnCaption(text)) == text);
        DecodeColumnCaption(text);
        return 0;
    }
    TcolList list;
    list.ReadObjectsFromString(text);
    const QString written = list.WriteObjectsToString();
    TcolList again;
    again.ReadObjectsFromString(written);
    FUZZ_CHECK(again.getCount() == list.getCount());
    FUZZ_CHECK(again.WriteObjectsToString() == written);
    for (int i = 0; i < list.getCount(); ++i) {
        const Tcolinfo *a = list.getColInfo(i), *b = again.getColInfo(i);
        FUZZ_CHECK(a->attr == b->attr && a->showLabel == b->showLabel && a->width == b->width &&
                   a->precision == b->precision && a->IsVisible == b->IsVisible);
        list.indexOf(QString::number(a->attr));
    }
    return 0;
}
