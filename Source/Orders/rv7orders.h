#pragma once
// Umbrella header of the program's order layer: order database, order models and order actions.
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TTolvDM.h"
