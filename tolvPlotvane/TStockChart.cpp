/*
 * Defines the plain chart's constructor and destructor, both with default behaviour.
 */
#include "tolvPlotvane/TStockChart.h"

TStockChart::TStockChart() = default;

TStockChart::~TStockChart() = default;
