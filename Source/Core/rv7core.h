#pragma once
// Umbrella header of the program's core layer: records, configuration, models and services.
#include "Source/Core/TChangeNotifier.h"
#include "Source/Core/TGlobalSelection.h"
#include "Source/Core/Rv7ColumnWidths.h"
#include "Source/Core/Rv7ErrorTexts.h"
#include "Source/Core/Rv7GridExport.h"
#include "Source/Core/Rv7JoyStickText.h"
#include "Source/Core/Rv7SymbolInfo.h"
#include "Source/Core/Rv7Utils.h"
#include "Source/Core/Rv7Workstation.h"
#include "Source/Core/TErrorStr.h"
#include "Source/Core/TExternalIPLookup.h"
