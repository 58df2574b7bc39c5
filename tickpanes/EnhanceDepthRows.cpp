/*
 * Builds the rows of a full order depth view in two steps. BuildEnhanceDepthBook reads both order
 * lists into one price tree per side and notes the prices of the host's own orders.
 * BuildEnhanceDepthRows then lets DrawSide fill the bid and the ask cells of shared rows, with
 * more columns filled as the mode number rises. Cells are addressed by column id, and
 * EnhanceDepthModeColumns gives the order in which a mode shows them.
 */
#include "tickpanes/EnhanceDepthRows.h"

#include "platform/NumberParse.h"
#include "tickpanes/OrderDepthEntry.h"
#include "tickpanes/OrderDepthFormat.h"
#include "tickpanes/PriceDepthLayout.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 1e-6;

// Gives the number used for the running averages. The text is tried as it stands first and then
// once more with its commas removed, so "1,250" counts as 1250.
double PriceValue(const QString &price)
{
    double v = 0;
    if (platform::TryParseDouble(QStringView(price), v))
        return v;
    QString plain = price;
    plain.remove(u',');
    return platform::ParseDouble(QStringView(plain), 0);
}

void Tone(TEnhanceDepthCell &cell, const TEnhanceDepthStyle &style, double value)
{
    if (style.colorStyle != 1)
        return;
    // The tone is left at 0 and unmarked under other colour styles, so toned tells a real
    // comparison from a default. Differences within kTolerance are left to CompareToReference to
    // treat as equal.
    cell.toned = true;
    cell.tone = CompareToReference(value, style.reference, kTolerance);
}

// The cell positions and data of one side, so that DrawSide can serve both. firstClass is the id
// of the small size column; the mid and large ones follow it directly in the enum, and DrawSide
// relies on that.
struct SideCols {
    const TOrderDepthInfo *tree;
    const QSet<QString> *own;
    int qty, price, sum, avg, firstClass;
};

void DrawSide(const SideCols &s, int mode, const TEnhanceDepthStyle &style, std::vector<TEnhanceDepthRow> &rows)
{
    const TOrderDepthInfo &tree = *s.tree;
    const int n = tree.Count();
    // Triples are formatted against widths gathered from the whole side, so this first pass has to
    // finish before any text is made in the second.
    TDepthTripleWidths priceWidths;
    std::array<TDepthTripleWidths, 3> classWidths;
    for (int i = 0; i < n; ++i) {
        const TPriceEntry *p = tree.At(i);
        priceWidths.Take(p->QtySum(), p->OrderSum(), p->ComboSum());
        const auto &levels = p->QtyLevelHashList();
        for (int l = 0; l < int(levels.size()); ++l) {
            const TQtyEntry *q = levels[size_t(l)];
            // The level text is read as a column id. On the bid side, where firstClass is 8, "9"
            // gives class 1; anything outside 0 to 2 has no column here and is passed over.
            const int c = q->Level().toInt() - s.firstClass;
            if (c >= 0 && c < 3)
                classWidths[size_t(c)].Take(q->QtySum(), q->OrderSum(), q->ComboSum());
        }
    }
    qint64 runningQty = 0;
    double runningValue = 0;
    for (int i = 0; i < n; ++i) {
        const TPriceEntry *p = tree.At(i);
        auto &cells = rows[size_t(i)].cells;
        TEnhanceDepthCell &price = cells[size_t(s.price)];
        price.text = style.cache ? style.cache->Price(p->Price())
                                 : DisplayFormat(style.symbol, p->Price(), style.precision, false, false, false,
                                                 style.denominator);
        const double value = PriceValue(p->Price());
        // A price text that does not parse as it stands gets no tone, although PriceValue may
        // still find a value in it for the average.
        double parsed = 0;
        if (platform::TryParseDouble(QStringView(p->Price()), parsed))
            Tone(price, style, parsed);
        price.own = s.own->contains(p->Price());
        if (mode == 0)
            cells[size_t(s.qty)].text = QString::number(p->QtySum());
        else
            cells[size_t(s.qty)].text = FormatDepthTriple(p->QtySum(), p->OrderSum(), p->ComboSum(), priceWidths);
        if (mode >= 2) {
            const auto &levels = p->QtyLevelHashList();
            // -1 marks that no class has been seen yet. Quantities 5, 20 and 5 end with smallest 5
            // and unequal set, so both fives are highlighted; 20 and 20 highlight nothing.
            qint64 smallest = -1;
            bool unequal = false;
            for (int l = 0; l < int(levels.size()); ++l) {
                const TQtyEntry *q = levels[size_t(l)];
                const int c = q->Level().toInt() - s.firstClass;
                if (q->Level().isEmpty() || c < 0 || c >= 3)
                    continue;
                cells[size_t(s.firstClass + c)].text =
                    FormatDepthTriple(q->QtySum(), q->OrderSum(), q->ComboSum(), classWidths[size_t(c)]);
                if (smallest >= 0 && q->QtySum() != smallest)
                    unequal = true;
                if (smallest < 0 || q->QtySum() < smallest)
                    smallest = q->QtySum();
            }
            if (int(levels.size()) >= 2 && unequal) {
                for (int l = 0; l < int(levels.size()); ++l) {
                    const TQtyEntry *q = levels[size_t(l)];
                    const int c = q->Level().toInt() - s.firstClass;
                    if (!q->Level().isEmpty() && c >= 0 && c < 3 && q->QtySum() == smallest)
                        cells[size_t(s.firstClass + c)].highlight = true;
                }
            }
        }
        // Row i holds the totals of levels 0 to i. Quantities 10 at 100 and 30 at 99 give a sum of
        // 40 and 3970 / 40 = 99.25, cut to 99, in the second row.
        if (mode == 3) {
            runningQty += p->QtySum();
            runningValue += value * double(p->QtySum());
            cells[size_t(s.sum)].text =
                style.cache ? style.cache->Sum(runningQty)
                            : myFormatfloat(QString::number(runningQty), -1, false, false, false).trimmed();
            TEnhanceDepthCell &avg = cells[size_t(s.avg)];
            if (runningQty != 0) {
                // The average is cut to a whole number, on the bid side shown
                // plainly, on the ask side in the symbol's price form.
                const double average = std::trunc(runningValue / double(runningQty));
                if (s.avg == edBidAvg)
                    avg.text = QString::number(average, 'f', 0);
                else
                    avg.text = style.cache ? style.cache->Average(average)
                                           : DisplayFormat(style.symbol, average, style.precision, false, false,
                                                           false, style.denominator);
                // The tone follows the cut average, the number shown, and not the exact one.
                Tone(avg, style, average);
            }
        }
    }
}

// The class texts made once.
const QString &SizeClass(qint64 qty, bool bid)
{
    // Bid classes sit at 0 to 2, ask classes at 3 to 5, and the empty text for a negative quantity
    // at 6. Being static, they can be returned by reference.
    static const QString classes[7] = {OrderDepthSizeClass(1, true),  OrderDepthSizeClass(6, true),
                                       OrderDepthSizeClass(51, true), OrderDepthSizeClass(1, false),
                                       OrderDepthSizeClass(6, false), OrderDepthSizeClass(51, false),
                                       QString()};
    if (qty < 0)
        return classes[6];
    // An ask quantity of 50 gives 3 + 1 = 4, the ask text made for 6. Zero falls into the lowest
    // class.
    return classes[(bid ? 0 : 3) + (qty <= 5 ? 0 : qty <= 50 ? 1 : 2)];
}

} // namespace

const std::vector<int> &EnhanceDepthModeColumns(int mode)
{
    // The bid columns run opposite to the ask columns, so that the two sides mirror each other
    // around the divider (14). Modes 0 and 1 share the short list and differ in the quantity text.
    static const std::vector<int> depth = {0, 1, 14, 3, 2};
    static const std::vector<int> distribution = {10, 9, 8, 0, 1, 14, 3, 2, 11, 12, 13};
    static const std::vector<int> full = {4, 5, 10, 9, 8, 0, 1, 14, 3, 2, 11, 12, 13, 7, 6};
    switch (mode) {
    case 2:
        return distribution;
    case 3:
        return full;
    default:
        return depth;
    }
}

QString EnhanceDepthCaption(int col)
{
    static const char *const captions[edColumnCount] = {"Qty", "Bid", "Qty",  "Ask",  "Sum", "Avg", "Sum", "Avg",
                                                        "1-5", "6-50", ">50", "1-5", "6-50", ">50", ""};
    return col >= 0 && col < edColumnCount ? QString::fromLatin1(captions[col]) : QString();
}

void BuildEnhanceDepthBook(TEnhanceDepthBook &book, const QString &bidList, const QString &askList,
                           const std::function<bool(const QString &id)> &isOwn, const QString &symbol)
{
    book.bidList = bidList;
    book.askList = askList;
    book.bid.reserve(int(bidList.count(u',')) + 1);
    book.ask.reserve(int(askList.count(u',')) + 1);
    TOrderDepthReader readers[2] = {TOrderDepthReader(book.bidList, true), TOrderDepthReader(book.askList, true)};
    bool more[2] = {true, true};
    TOrderDepthEntry e;
    while (more[0] || more[1]) {
        for (int side = 0; side < 2; ++side) {
            // A side that has run out is not read again while the other goes on: bids b1, b2, b3
            // and a single ask a1 are taken as b1, a1, b2, b3.
            if (!more[side] || !(more[side] = readers[side].Next(e)))
                continue;
            const bool bid = side == 0;
            const std::optional<qint64> qty = e.WholeQty();
            if (!qty) {
                tolvLogMsg(QStringLiteral("Order depth %1: %2 order %3 has no whole quantity (\"%4\"); left out")
                               .arg(symbol, bid ? QStringLiteral("bid") : QStringLiteral("ask"), e.OrderID, e.Qty),
                           tolvLogWarning);
                continue;
            }
            (bid ? book.bid : book.ask)
                .addPriceEnty(e.OrderID, *qty, e.Qty, e.Price, SizeClass(*qty, bid), e.OrderType);
            // isOwn may be unset. Own prices are kept as text and DrawSide looks them up as text,
            // so the match is on spelling and not on value.
            if (isOwn && isOwn(e.OrderID))
                (bid ? book.ownBidPrices : book.ownAskPrices).insert(e.Price);
        }
    }
}

std::vector<TEnhanceDepthRow> BuildEnhanceDepthRows(const TEnhanceDepthBook &book, int mode,
                                                    const TEnhanceDepthStyle &style)
{
    // Both DrawSide calls take price texts from this cache, so it must be set to the symbol and
    // its number format first.
    if (style.cache)
        style.cache->Use(style.symbol, style.precision, style.denominator);
    // The deeper side sets the row count. With 10 bid prices and 7 ask prices the ask cells of the
    // last three rows keep their defaults.
    std::vector<TEnhanceDepthRow> rows(size_t(std::max(book.bid.Count(), book.ask.Count())));
    DrawSide({&book.bid, &book.ownBidPrices, edBidQty, edBidPrice, edBidSum, edBidAvg, edBidSmall}, mode, style,
             rows);
    DrawSide({&book.ask, &book.ownAskPrices, edAskQty, edAskPrice, edAskSum, edAskAvg, edAskSmall}, mode, style,
             rows);
    return rows;
}
