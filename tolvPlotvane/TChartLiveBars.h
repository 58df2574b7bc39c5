#pragma once
// The newest bar of an intraday or tick chart kept current from the price
// feed: each update of the symbol's price item either opens a new bar,
// widens the open one or writes a finished one to the chart's store.
#include "tolvPlotvane/TDataLoadRecord.h"

class TsubItem;

class TChartLiveBars
{
public:
    explicit TChartLiveBars(TChartDataTarget &target);

    // Applies the item's latest trade to the record's newest bar (its price
    // scaled by the record's ratio); true when the chart changed and should
    // be redrawn. With realTimeDrawing the open bar is written at every
    // update; without it a bar reaches the store once it is finished.
    bool Apply(TDataLoadRecord &record, const TsubItem &item, bool realTimeDrawing);

private:
    bool Tick(TDataLoadRecord &record, const TsubItem &item);
    bool Interval(TDataLoadRecord &record, const TsubItem &item, bool realTimeDrawing);

    TChartDataTarget &m_target;
};
