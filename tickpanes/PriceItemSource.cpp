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
