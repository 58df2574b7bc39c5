/*
 * Keeps one program-wide borrowed pointer, replaced by each SetInstance and never deleted.
 */
#include "Source/Links/TOrderListLink.h"

namespace {
TOrderListLink *g_list = nullptr;
}

TOrderListLink *TOrderListLink::GetInstance()
{
    return g_list;
}

void TOrderListLink::SetInstance(TOrderListLink *list)
{
    g_list = list;
}
