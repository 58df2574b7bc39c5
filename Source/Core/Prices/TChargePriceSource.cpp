/*
 * Holds the process-wide pointer to the installed price source, borrowed and not deleted here.
 */
#include "Source/Core/Prices/TChargePriceSource.h"

namespace {
TChargePriceSource *g_source = nullptr;
}

TChargePriceSource *TChargePriceSource::GetInstance()
{
    return g_source;
}

void TChargePriceSource::SetInstance(TChargePriceSource *source)
{
    g_source = source;
}
