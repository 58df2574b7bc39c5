// The headline times of the news feed. Any time text shortens to its first
// two blank-separated parts at most, with no blank left; a headline's
// display text always ends with the headline.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/TnewsfeedFr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t day = fuzz::TakeByte(data, size);
    const QDate today = QDate(2026, 12, 13).addDays(int(day) - 128);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    const QString shortened = TnewsfeedFr::ShortTime(text, today);
    if (!text.contains(u' '))
        FUZZ_CHECK(shortened == text);
    else
        FUZZ_CHECK(!shortened.contains(u' ') && shortened.size() < text.size());
    const qsizetype bar = text.indexOf(u'|');
    const QString headline = bar < 0 ? QString() : text.mid(bar + 1);
    const QString time = bar < 0 ? text : text.left(bar);
    const QString shown = TnewsfeedFr::DisplayText(headline, time, today);
    FUZZ_CHECK(shown.endsWith(headline));
    FUZZ_CHECK(time.isEmpty() ? shown == headline : shown.size() > headline.size());
    return 0;
}
