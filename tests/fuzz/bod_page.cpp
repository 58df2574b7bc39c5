// The beginning-of-day page: any page text is stored symbol by symbol (the
// first record of a symbol stays), and fills a live item of the feed that
// asked for it without breaking it.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvBodData.h"

// Subscribes a feed item, gives it a live image, then hands the page to the loader and parses the
// same text again as an independent check of the stored records. The item's ids are checked last,
// once the page has been handled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString page = (mode & 1) ? QString::fromLatin1(fuzz::Bytes(data, size))
                                    : QString::fromUtf8(fuzz::Bytes(data, size));
    TsubMgr mgr(nullptr);
    TsubItem *item = mgr.symbolOf(QStringLiteral("0005"));
    const int owner = 0;
    int calls = 0;
    item->AddOnData(&owner, [&](TsubItem *) { ++calls; });
    mgr.processDDSMessage(nullptr, "image|0005|1|HSBC|");

    bool loaded = false;
    tolvEvent<bool> onLoaded;
    onLoaded.Set(static_cast<const void *>(&owner), [&](bool ok) { loaded = ok; });
    tolvBodData::setupBodDataMap(onLoaded);
    tolvBodDataHttp::Instance()->HandleSaveBodData(page);
    for (QString line : page.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A line without a bar names no symbol and is skipped. In "x|0005|1" the bars are at 1 and
        // 6, so four characters are taken; without a second bar, -1 takes the rest.
        const qsizetype first = line.indexOf(u'|');
        if (first < 0)
            continue;
        const qsizetype second = line.indexOf(u'|', first + 1);
        const QString symbol = line.mid(first + 1, second < 0 ? -1 : second - first - 1);
        const tolvBodData *record = tolvBodData::BodDataOf(symbol);
        FUZZ_CHECK(record && record->Symbol.compare(symbol, Qt::CaseInsensitive) == 0);
        FUZZ_CHECK(record->Line.startsWith(QStringLiteral("default|") + record->Symbol + u'|'));
        // Checked only here, so a page without any bar need not report a load.
        FUZZ_CHECK(loaded);
    }
    // Strictly ascending ids also rule out duplicates.
    for (int i = 1; i < item->Count(); ++i)
        FUZZ_CHECK(item->IdText(i - 1) < item->IdText(i));
    tolvBodDataHttp::Release();
    return 0;
}
