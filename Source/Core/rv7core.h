#pragma once
// Umbrella header of the program's core layer: records, configuration, models and services.
#include "Source/Core/TChangeNotifier.h"
#include "Source/Core/TGlobalSelection.h"
#include "Source/Core/DDSLine.h"
#include "Source/Core/TExchOrderLookup.h"
#include "Source/Core/TRecordList.h"
#include "Source/Core/TSymbolNameWait.h"
#include "Source/Core/TexchOrder.h"
#include "Source/Core/TtolvOrder.h"
#include "Source/Core/TtolvTrade.h"
