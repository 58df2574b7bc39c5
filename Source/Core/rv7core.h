#pragma once
// Umbrella header of the program's core layer: records, configuration, models and services.
#include "Source/Core/TChangeNotifier.h"
#include "Source/Core/TGlobalSelection.h"
#include "Source/Core/TKeyStringList.h"
#include "Source/Core/TUserConfigMgr.h"
#include "Source/Core/TWorkStationInfo.h"
