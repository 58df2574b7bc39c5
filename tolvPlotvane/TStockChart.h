#pragma once
// The stock chart the chart loader creates: the price chart with nothing
// added to it.
#include "tolvPlotvane/TCustomStockChart.h"

class TStockChart : public TCustomStockChart
{
public:
    TStockChart();
    ~TStockChart() override;
};
