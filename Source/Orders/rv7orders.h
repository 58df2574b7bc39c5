#pragma once
// Umbrella header of the program's order layer: order database, order models and order actions.
#include "Source/Orders/TTolvDM.h"
#include "Source/Orders/TOrderLoader.h"
#include "Source/Orders/TRejectReason.h"
#include "Source/Orders/TTradeWarnTable.h"
