/*
 * One file-local borrowed pointer carries the installation; a new one simply replaces it.
 */
#include "Source/Core/Records/TExchOrderLookup.h"

namespace {
TExchOrderLookup *g_instance = nullptr;
}

TExchOrderLookup *TExchOrderLookup::GetInstance()
{
    return g_instance;
}

void TExchOrderLookup::SetInstance(TExchOrderLookup *lookup)
{
    g_instance = lookup;
}
