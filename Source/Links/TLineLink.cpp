/*
 * Keeps one program-wide borrowed pointer, null until SetInstance is called.
 */
#include "Source/Links/TLineLink.h"

namespace {
TLineLink *g_link = nullptr;
} // namespace

TLineLink *TLineLink::GetInstance()
{
    return g_link;
}

void TLineLink::SetInstance(TLineLink *link)
{
    g_link = link;
}
