#include "tickpanes/PriceItemSource.h"

#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"

TQuoteAttrSource PriceItemSource(TsubItem *item, const QString &symbol)
{
    TQuoteAttrSource s;
    s.key = item->Key();
    s.state = item->State;
    // The item keeps values decoded; they travel back in the system code page.
    s.value = [item, symbol](int id) {
        QString v = item->getValue(id);
        if (id == 0 && v.isEmpty())
            v = symbol;
        return platform::FromUnicode(v, -1);
    };
    // The same text without the trip through the code page and back, which
    // leaves plain ASCII as it is; other text still makes the trip, so that
    // the formatter sees what it always saw.
    s.text = [item, symbol](int id) {
        const QString *stored = item->findValue(id);
        QString v = stored ? *stored : QString();
        if (id == 0 && v.isEmpty())
            v = symbol;
        const char16_t *p = reinterpret_cast<const char16_t *>(v.constData());
        for (qsizetype i = 0, n = v.size(); i < n; ++i)
            if (p[i] >= 0x80)
                return platform::ToUnicode(platform::FromUnicode(v, -1), -1);
        return v;
    };
    return s;
}

TQuoteAttrSource PriceItemSample(TsubItem *item, const QString &symbol)
{
    TQuoteAttrSource s = PriceItemSource(item, symbol);
    s.ids = [item] {
        QList<int> ids;
        ids.reserve(item->Count());
        for (int i = 0; i < item->Count(); ++i)
            ids << item->Item(i).Id;
        return ids;
    };
    return s;
}
