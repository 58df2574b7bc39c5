/*
 * Keeps the one installed account-group link as a borrowed pointer; SetInstance replaces it.
 */
#include "Source/WorkModes/TAccountGroupLink.h"

namespace {
TAccountGroupLink *g_link = nullptr;
}

TAccountGroupLink *TAccountGroupLink::GetInstance()
{
    return g_link;
}

void TAccountGroupLink::SetInstance(TAccountGroupLink *link)
{
    g_link = link;
}
