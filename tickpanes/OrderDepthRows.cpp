/*
 * Builds the rows of the order depth pane from the raw bid and ask lists. BuildOrderDepthRows
 * settles the cache and picks one of two builders, and both walk each list once with a reader of
 * its own. Price and Qty make the shown texts, through the cache when there is one, while Tone
 * works on the price as received. The readers borrow the lists inside the input, so the input has
 * to outlive the call; the finished rows hold their own cells.
 */
#include "tickpanes/OrderDepthRows.h"

#include "platform/NumberParse.h"
#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/PriceDepthLayout.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

namespace {

constexpr double kTolerance = 1e-6;

// Colours only in style 1, and a price that does not parse stays untoned, so tone means something
// only where toned is set.
void Tone(TOrderDepthSideCell &cell, const TOrderDepthRowsInput &in, const QString &price)
{
    cell.toned = false;
    if (in.colorStyle != 1)
        return;
    double value = 0;
    if (!platform::TryParseDouble(QStringView(price), value))
        return;
    cell.toned = true;
    cell.tone = CompareToReference(value, in.reference, kTolerance);
}

QString Price(const TOrderDepthRowsInput &in, const QString &price)
{
    if (in.cache)
        return in.cache->Price(price);
    return DisplayFormat(in.symbol, price, in.precision, false, false, false, in.denominator);
}

QString Qty(const TOrderDepthRowsInput &in, const QString &qty)
{
    if (in.cache)
        return in.cache->Qty(qty);
    return myFormatfloat(qty, 0, false, false, false);
}

// One order per row: each side fills rows 1, 2, ... in queue order.
void OnePerRow(const TOrderDepthRowsInput &in, std::vector<TOrderDepthRow> &rows)
{
    TOrderDepthReader bids(in.bidList), asks(in.askList);
    qint64 bidTotal = 0, askTotal = 0;
    TOrderDepthEntry e;
    // Works on the entry last read into e, so it has to run before the other side's Next
    // overwrites it.
    auto fill = [&](TOrderDepthSideCell &cell, qint64 &total) {
        cell.filled = true;
        cell.price = Price(in, e.Price);
        Tone(cell, in, e.Price);
        cell.qty = Qty(in, e.Qty);
        // Combination wins over own: an own combination order gets the Combo shade.
        if (e.IsCombination())
            cell.shade = TDepthShade::Combo;
        else if (in.isOwn && in.isOwn(e.OrderID))
            cell.shade = TDepthShade::Own;
        // An unreadable quantity leaves the total as it was: 5, "x", 3 give the hints "5", empty
        // and "8".
        if (const std::optional<qint64> q = e.WholeQty()) {
            total += *q;
            cell.hint = QString::number(total);
        }
    };
    for (;;) {
        TOrderDepthRow row;
        bool any = false;
        if (bids.Next(e)) {
            fill(row.bid, bidTotal);
            any = true;
        }
        if (asks.Next(e)) {
            fill(row.ask, askTotal);
            any = true;
        }
        // Rows go on until both lists are exhausted; the shorter side's cells stay unfilled.
        if (!any)
            break;
        rows.push_back(std::move(row));
    }
}

// One row per price, the orders at a price counted, taking bid and ask
// entries in turns.
void Summary(const TOrderDepthRowsInput &in, std::vector<TOrderDepthRow> &rows)
{
    struct Side {
        TOrderDepthReader reader;
        bool bid;
        int row = -1; // index into rows, before the first
        qint64 qty = 0;
        int count = 0;
        qint64 total = 0;
    };
    Side sides[2] = {{TOrderDepthReader(in.bidList), true}, {TOrderDepthReader(in.askList), false}};
    TOrderDepthEntry e;
    auto take = [&](Side &s) -> bool {
        for (;;) {
            if (!s.reader.Next(e))
                return false;
            const std::optional<qint64> q = e.WholeQty();
            if (!q) {
                tolvLogMsg(QStringLiteral("Order depth %1: %2 order %3 has no whole quantity (\"%4\"); left out")
                               .arg(in.symbol, s.bid ? QStringLiteral("bid") : QStringLiteral("ask"), e.OrderID,
                                    e.Qty),
                           tolvLogWarning);
                // Reads on within the same turn, since returning false here would end the side for
                // good.
                continue;
            }
            const QString price = Price(in, e.Price);
            // Looked up anew for each entry, because a resize made for either side may have moved
            // the rows.
            TOrderDepthSideCell *cell = s.row >= 0 ? &(s.bid ? rows[size_t(s.row)].bid : rows[size_t(s.row)].ask)
                                                   : nullptr;
            // Compares the shown texts with the side's latest row only. Neighbouring orders whose
            // prices show alike are merged, but a price that comes back after another one starts a
            // new row.
            if (!cell || cell->price != price) {
                ++s.row;
                if (size_t(s.row) >= rows.size())
                    rows.resize(size_t(s.row) + 1);
                cell = &(s.bid ? rows[size_t(s.row)].bid : rows[size_t(s.row)].ask);
                cell->filled = true;
                cell->price = price;
                Tone(*cell, in, e.Price);
                s.count = 1;
                s.qty = *q;
            } else {
                ++s.count;
                s.qty += *q;
            }
            s.total += *q;
            // Rewritten with each order: bids of 5 and 3 at one price show "5(1)" and then "8(2)",
            // with hint "8"; a bid of 2 at the next price shows "2(1)" with hint "10".
            cell->qty = Qty(in, QString::number(s.qty)) + u'(' + QString::number(s.count) + u')';
            // Any own order at the price marks it, whichever order came last.
            if (in.isOwn && in.isOwn(e.OrderID))
                cell->shade = TDepthShade::Own;
            cell->hint = QString::number(s.total);
            return true;
        }
    };
    bool more[2] = {true, true};
    // Each side advances its own row index, so one side may still be counting at its first price
    // while the other is rows further down.
    while (more[0] || more[1]) {
        for (int i = 0; i < 2; ++i)
            if (more[i])
                more[i] = take(sides[i]);
    }
}

} // namespace

std::vector<TOrderDepthRow> BuildOrderDepthRows(const TOrderDepthRowsInput &in)
{
    std::vector<TOrderDepthRow> rows;
    // Has to come before any row is built, or the cache could hand out texts made for another
    // symbol or precision.
    if (in.cache)
        in.cache->Use(in.symbol, in.precision, in.denominator);
    if (in.summary)
        Summary(in, rows);
    else
        OnePerRow(in, rows);
    return rows;
}
