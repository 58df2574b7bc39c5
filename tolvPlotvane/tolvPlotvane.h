#pragma once
// Umbrella header of the charting package.
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvPlotvane/TChartCanvas.h"
#include "tolvPlotvane/TFunctionSeries.h"
#include "tolvPlotvane/TMultiChart.h"
#include "tolvPlotvane/TMultiChartPanel.h"
#include "tolvPlotvane/TMultiChartSeries.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockFunction.h"
#include "tolvPlotvane/TStockSeries.h"
