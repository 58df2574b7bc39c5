#pragma once
// Umbrella header of the messaging library.
#include "tolvlib/TProgramVersionInfo.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvProfiles.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/tolvPriceText.h"
#include "tolvlib/tolvTickSize.h"
