#pragma once
// Text rules of the full order depth pane: the size class of an order and
// the "quantity(count)combination" cells whose parts line up down a column.
#include <QString>

// The size class of an order: bid "8" up to 5 lots, "9" 6 to 50, "10" more;
// ask "11", "12", "13" likewise; empty for a negative quantity.
QString OrderDepthSizeClass(qint64 qty, bool bid);

// The widths of the three parts of a column of triples: each the digit count
// of the largest value of that part down the column (0 when it is 0).
struct TDepthTripleWidths {
    int qty = 0;
    int count = 0;
    int combo = 0;
    // Widens the parts for one more triple of the column.
    void Take(qint64 qtySum, qint64 orderSum, qint64 comboSum);
};

// "%s(%s)%s": each part right-aligned in its width, a zero as blanks.
QString FormatDepthTriple(qint64 qtySum, qint64 orderSum, qint64 comboSum, const TDepthTripleWidths &widths);
