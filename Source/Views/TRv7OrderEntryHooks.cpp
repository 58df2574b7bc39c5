/*
 * Keeps one borrowed pointer: Install replaces it, null clears it, nothing here frees it.
 */
#include "Source/Views/TRv7OrderEntryHooks.h"

namespace {

TRv7OrderEntryHooks *g_installed = nullptr;

} // namespace

TRv7OrderEntryHooks *TRv7OrderEntryHooks::Installed()
{
    return g_installed;
}

void TRv7OrderEntryHooks::Install(TRv7OrderEntryHooks *hooks)
{
    g_installed = hooks;
}
