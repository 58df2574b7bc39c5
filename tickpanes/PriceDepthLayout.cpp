/*
 * Holds the geometry and quote attributes of the price depth pane, along with small helpers for
 * its font, ticker line and colouring. The two layouts are tables built once, whereas
 * PriceDepthClickAttr computes the attribute of a clicked cell by arithmetic of its own. Both have
 * to give the same attribute for the same cell, so a change to one needs the matching change in
 * the other.
 */
#include "tickpanes/PriceDepthLayout.h"

#include "platform/CommaText.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

TPriceDepthLayout MakeHorizontal()
{
    // Column 0 holds the row captions and column 6 stays empty between the sides: bids run
    // leftwards from column 5, asks rightwards from column 7.
    TPriceDepthLayout l{3, 12, {}, {}};
    for (int level = 1; level <= 5; ++level) {
        l.captions.push_back({{0, 6 - level}, QStringLiteral("B%1").arg(level)});
        l.captions.push_back({{0, 6 + level}, QStringLiteral("A%1").arg(level)});
    }
    // Captions are the source texts of the pane's translations.
    l.captions.push_back({{1, 0}, QStringLiteral(QT_TRANSLATE_NOOP("TpriceDepthFr", "Price"))});
    l.captions.push_back({{2, 0}, QStringLiteral(QT_TRANSLATE_NOOP("TpriceDepthFr", "Qty"))});
    // Level 1 from the best bid and ask, levels 2 to 5 from their own ids.
    for (int level = 1; level <= 5; ++level) {
        // Level 3, for example, puts the bid in column 3 with attributes 82 and 52, and the ask in
        // column 9 with 92 and 62.
        const int bidCol = 6 - level, askCol = 6 + level;
        const int bidPrice = level == 1 ? 1 : 79 + level, bidQty = level == 1 ? 16 : 49 + level;
        const int askPrice = level == 1 ? 2 : 89 + level, askQty = level == 1 ? 19 : 59 + level;
        l.cells.push_back({1, bidCol, bidPrice, true, true});
        l.cells.push_back({2, bidCol, bidQty, false, true});
        l.cells.push_back({1, askCol, askPrice, true, false});
        l.cells.push_back({2, askCol, askQty, false, false});
    }
    return l;
}

TPriceDepthLayout MakeVertical()
{
    TPriceDepthLayout l{6, 4, {}, {}};
    const char *heads[] = {QT_TRANSLATE_NOOP("TpriceDepthFr", "B.Size"), QT_TRANSLATE_NOOP("TpriceDepthFr", "Bid"),
                           QT_TRANSLATE_NOOP("TpriceDepthFr", "Ask"), QT_TRANSLATE_NOOP("TpriceDepthFr", "A.Size")};
    for (int c = 0; c < 4; ++c)
        l.captions.push_back({{0, c}, QString::fromLatin1(heads[c])});
    for (int level = 1; level <= 5; ++level) {
        // Row 0 is the header, so a level's number is also its row.
        const int r = level;
        l.cells.push_back({r, 0, level == 1 ? 16 : 49 + level, false, true});
        l.cells.push_back({r, 1, level == 1 ? 1 : 79 + level, true, true});
        l.cells.push_back({r, 2, level == 1 ? 2 : 89 + level, true, false});
        l.cells.push_back({r, 3, level == 1 ? 19 : 59 + level, false, false});
    }
    return l;
}

} // namespace

const TPriceDepthLayout &PriceDepthLayout(TFrameDimension dimension)
{
    // Built on the first call and kept, so the returned reference stays good for later use.
    static const TPriceDepthLayout horizontal = MakeHorizontal();
    static const TPriceDepthLayout vertical = MakeVertical();
    return dimension == fdVertical ? vertical : horizontal;
}

int PriceDepthClickAttr(TFrameDimension dimension, int col, int row)
{
    if (dimension == fdHorizontal) {
        if (row != 1 && row != 2)
            return 0;
        const bool price = row == 1;
        // Levels 5 to 2 run from column 1 to 4, so the attribute falls as the column rises: column
        // 4 gives price 81 and quantity 51, column 1 gives 84 and 54.
        if (col >= 1 && col <= 4)
            return (price ? 85 : 55) - col;
        if (col == 5)
            return price ? 1 : 16;
        if (col == 7)
            return price ? 2 : 19;
        // Here the attribute rises with the column: column 8 gives price 91 and quantity 61.
        if (col >= 8 && col <= 11)
            return (price ? 83 : 53) + col;
        return 0;
    }
    if (col < 0 || col > 3)
        return 0;
    if (row == 1) {
        static const int first[] = {16, 1, 2, 19};
        return first[col];
    }
    // The row is the level, as in MakeVertical: row 3, column 1 gives 79 + 3 = 82, the third bid
    // price.
    if (row >= 2 && row <= 5) {
        static const int base[] = {49, 79, 89, 59};
        return base[col] + row;
    }
    return 0;
}

int PriceDepthFontSize(int height, int rows)
{
    if (rows <= 0)
        return 7;
    // A height of 140 with 6 rows gives 420 / 42 = 10 points; a height of 90 gives 6 and is raised
    // to the minimum of 7.
    return std::max(7, int(std::floor(height * 3.0 / (rows * 7.0))));
}

QStringList SplitTickerLine(const QString &line)
{
    const QString trimmed = line.trimmed();
    QStringList fields;
    if (!trimmed.isEmpty()) {
        // Collapsing runs of blanks first makes each run a single comma, so that no empty fields
        // appear between two values.
        QString joined = trimmed.simplified();
        joined.replace(u' ', u',');
        fields = platform::FromCommaText(joined);
    }
    // An empty line gives five empty fields, so callers can index 0 to 4 unchecked; fields beyond
    // the fifth are kept.
    while (fields.size() < 5)
        fields << QString();
    return fields;
}

// A difference of exactly the tolerance counts as equal, and so does a price that is not a number,
// since both comparisons then fail.
int CompareToReference(double price, double reference, double tolerance)
{
    if (price - reference > tolerance)
        return 1;
    if (reference - price > tolerance)
        return -1;
    return 0;
}
