#include "tickpanes/TAMSSelectList.h"

void TAMSSelectList::addSelection(int col, int row, bool rightGrid, int attr)
{
    (rightGrid ? m_right : m_left).push_back({col, row, attr});
}

int TAMSSelectList::attrOf(int col, int row, bool rightGrid) const
{
    for (const TAMSselect &s : rightGrid ? m_right : m_left)
        if (s.col == col && s.row == row)
            return s.attr;
    return -1;
}

void TAMSSelectList::setupSelection(TAMSPriceMode mode)
{
    m_right.clear();
    m_left.clear();
    const TAMSLayout &l = AMSLayoutOf(mode);
    addSelection(1, l.priceRow, true, 1);
    addSelection(3, l.priceRow, true, 2);
    for (int level = 1; level <= l.levels; ++level) {
        const int row = l.depthRow + level - 1;
        addSelection(0, row, true, AMSDepthSizeAttr(true, level));
        addSelection(2, row, true, AMSDepthSizeAttr(false, level));
        addSelection(1, row, true, AMSDepthCountAttr(true, level));
        addSelection(3, row, true, AMSDepthCountAttr(false, level));
    }
    addSelection(1, 0, false, 133);
    addSelection(1, 1, false, 37);
    addSelection(1, 2, false, 32);
    addSelection(1, 3, false, 31);
    addSelection(1, 6, false, 3);
}

int TAMSSelectList::countToPrice(int attr)
{
    if (attr == 55)
        return 1;
    if (attr == 65)
        return 2;
    if (attr >= 56 && attr <= 59)
        return attr - 56 + 81;
    if (attr >= 66 && attr <= 69)
        return attr - 66 + 91;
    if (attr >= 3136 && attr <= 3140)
        return attr - 3136 + 3180;
    if (attr >= 3146 && attr <= 3150)
        return attr - 3146 + 3190;
    return attr;
}
