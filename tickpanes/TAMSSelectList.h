#pragma once
// Which attribute a click on a cell of the quote page's price grids stands
// for: one list of (column, row, attribute) per grid, rebuilt for each
// layout.
#include "tickpanes/AMSPriceCells.h"

#include <vector>

struct TAMSselect {
    int col;
    int row;
    int attr;
};

class TAMSSelectList
{
public:
    // Empties both lists and fills them for the layout.
    void setupSelection(TAMSPriceMode mode);
    void addSelection(int col, int row, bool rightGrid, int attr);
    // The attribute of the first entry of that cell; -1 when none.
    int attrOf(int col, int row, bool rightGrid) const;
    int count(bool rightGrid) const { return int((rightGrid ? m_right : m_left).size()); }

    // A count attribute of a level as the price attribute of the same level
    // (markets whose depth columns show level prices); others unchanged.
    static int countToPrice(int attr);

private:
    std::vector<TAMSselect> m_right;
    std::vector<TAMSselect> m_left;
};
