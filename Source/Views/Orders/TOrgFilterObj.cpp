/*
 * Empties a saved filter, leaving it in its single-condition form.
 */
#include "Source/Views/Orders/TOrgFilterObj.h"

void TOrgFilterObj::clearValue()
{
    IsMulti = false;
    MultiFilter.clear();
    FilterKey.clear();
    FilterValue.clear();
    FilterState.clear();
}
