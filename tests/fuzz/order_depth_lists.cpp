// The order lists of the order-depth item. Any text yields entries with an
// id, quantity and price; the rows of both display modes and the tree of
// each side agree with what the entries add up to.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/OrderDepthFormat.h"
#include "tickpanes/OrderDepthRows.h"
#include "tickpanes/TOrderDepthInfo.h"

// Splits the input into a mode byte, a bid list and an ask list, then checks two consumers against
// each other. The bid entries are read one by one into a price tree, whose level sums must add up
// to each price's own totals. Both lists then go to the row builder, whose row count is bounded by
// the entries read before. The ask text reaches only the row builder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    const qsizetype cut = text.indexOf(u'\n');
    // Without a line feed the whole text is the bid list; "a\nb" cuts at 1 into "a" and "b".
    const QString bid = cut < 0 ? text : text.left(cut), ask = cut < 0 ? QString() : text.mid(cut + 1);

    int entries = 0;
    TOrderDepthInfo tree;
    TOrderDepthReader reader(bid);
    TOrderDepthEntry e;
    while (reader.Next(e)) {
        // Counted before the add, so entries with a refused quantity also count towards the row
        // bounds below.
        ++entries;
        FUZZ_CHECK(!e.OrderID.contains(u',') && !e.Price.contains(u':'));
        const std::optional<qint64> q = e.WholeQty();
        try {
            // The fallback 0 only picks the size class; the raw quantity text is passed on, and it
            // must throw exactly when WholeQty has no value.
            tree.addPriceEnty(e.OrderID, e.Qty, e.Price, OrderDepthSizeClass(q.value_or(0), true), e.OrderType);
            FUZZ_CHECK(q.has_value());
        } catch (const EOrderDepthQty &) {
            FUZZ_CHECK(!q.has_value());
        }
    }
    for (int p = 0; p < tree.Count(); ++p) {
        const TPriceEntry *price = tree.At(p);
        qint64 qty = 0, combo = 0;
        int orders = 0;
        for (int l = 0; l < price->QtyLevelHashList().Count(); ++l) {
            const TQtyEntry *level = price->QtyLevelHashList().GetByIndex(l);
            qty += level->QtySum();
            combo += level->ComboSum();
            orders += level->OrderSum();
            TDepthTripleWidths w;
            w.Take(level->QtySum(), level->OrderSum(), level->ComboSum());
            FUZZ_CHECK(FormatDepthTriple(level->QtySum(), level->OrderSum(), level->ComboSum(), w).contains(u'('));
        }
        FUZZ_CHECK(qty == price->QtySum() && combo == price->ComboSum() && orders == price->OrderSum());
    }

    TOrderDepthRowsInput in;
    in.bidList = bid;
    in.askList = ask;
    // Bit 0 picks the summary and bit 1 the colour style, so mode 2 gives coloured detail rows.
    in.summary = mode & 1;
    in.colorStyle = (mode >> 1) & 1;
    in.isOwn = [](const QString &id) { return id.startsWith(u'7'); };
    const std::vector<TOrderDepthRow> rows = BuildOrderDepthRows(in);
    // Ask entries are not counted here, so the summary limit uses ask commas plus one: 2 bid
    // entries and 3 commas allow 6 rows.
    if (!in.summary)
        FUZZ_CHECK(int(rows.size()) >= entries);
    else
        FUZZ_CHECK(int(rows.size()) <= std::max<qsizetype>(entries, 0) + ask.count(u',') + 1);
    return 0;
}
