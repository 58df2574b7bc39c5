#pragma once
// Umbrella header of the charting package.
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockFunction.h"
