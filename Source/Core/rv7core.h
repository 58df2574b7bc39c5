#pragma once
// Umbrella header of the program's core layer: records, configuration, models and services.
#include "Source/Core/TChangeNotifier.h"
#include "Source/Core/TGlobalSelection.h"
#include "Source/Core/TRv7EventMgr.h"
#include "Source/Core/TSpreadCollection.h"
#include "Source/Core/TSpreadTable.h"
