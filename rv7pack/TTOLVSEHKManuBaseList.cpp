/*
 * Holds the process-wide list pointer and keeps the exchange-order lookup in step with it.
 */
#include "rv7pack/TTOLVSEHKManuBaseList.h"

namespace rv7pack {

namespace {
TTOLVSEHKManuBaseList *g_instance = nullptr;
}

TTOLVSEHKManuBaseList::~TTOLVSEHKManuBaseList()
{
    // Destroying a list that has since been replaced must not remove its successor.
    if (g_instance == this)
        SetInstance(nullptr);
}

TTOLVSEHKManuBaseList *TTOLVSEHKManuBaseList::GetInstance()
{
    return g_instance;
}

void TTOLVSEHKManuBaseList::SetInstance(TTOLVSEHKManuBaseList *list)
{
    TTOLVSEHKManuBaseList *previous = g_instance;
    g_instance = list;
    // A lookup installed by someone else meanwhile is left in place.
    if (list)
        TExchOrderLookup::SetInstance(list);
    else if (previous && TExchOrderLookup::GetInstance() == previous)
        TExchOrderLookup::SetInstance(nullptr);
}

} // namespace rv7pack
