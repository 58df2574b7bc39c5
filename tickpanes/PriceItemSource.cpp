#include "tickpanes/PriceItemSource.h"

#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"

namespace {

using Find = std::function<const QString *(int id)>;

TQuoteAttrSource SourceOf(TsubItem *item, const QString &symbol, Find find)
{
    TQuoteAttrSource s;
    s.key = item->Key();
    s.state = item->State;
    // An item without a symbol value shows the symbol it was asked by.
    auto stored = [find = std::move(find), symbol](int id) {
        const QString *v = find(id);
        if (id == 0 && (!v || v->isEmpty()))
            return symbol;
        return v ? *v : QString();
    };
    // The item keeps values decoded; they travel back in the system code page.
    s.value = [stored](int id) { return platform::FromUnicode(stored(id), -1); };
    // The same text without the trip through the code page and back, which
    // leaves plain ASCII as it is; other text still makes the trip, so that
    // the formatter sees what it always saw.
    s.text = [stored](int id) {
        const QString v = stored(id);
        const char16_t *p = reinterpret_cast<const char16_t *>(v.constData());
        for (qsizetype i = 0, n = v.size(); i < n; ++i)
            if (p[i] >= 0x80)
                return platform::ToUnicode(platform::FromUnicode(v, -1), -1);
        return v;
    };
    return s;
}

} // namespace

TQuoteAttrSource PriceItemSource(TsubItem *item, const QString &symbol)
{
    return SourceOf(item, symbol, [item](int id) { return item->findValue(id); });
}

TQuoteAttrSource PriceKeptSource(TsubItem *item, const QString &symbol, const std::vector<int> &ids,
                                 const std::vector<QString> &values)
{
    // Borrowed: the source lives only as long as one formatting.
    return SourceOf(item, symbol, [item, &ids, &values](int id) -> const QString * {
        for (size_t i = 0; i < ids.size() && i < values.size(); ++i)
            if (ids[i] == id)
                return &values[i];
        return item->findValue(id);
    });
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
