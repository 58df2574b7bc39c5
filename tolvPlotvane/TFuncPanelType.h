#pragma once
// What an indicator panel of the chart shows. The chart loader configures its
// three indicator panels with it, and a drawing object remembers the panel it
// was drawn in by it (stored as the ordinal, so the order is fixed).
enum TFuncPanelType : int {
    ftStart,
    ftNone,
    ftVolume,
    ftRelativeStrengthIndex,
    ftMomentum,
    ftDMI,
    ftStochastic,
    ftMACD,
    ftHistoricalVolatility,
    ftHistoricalCorrelation,
    ftROC,
    ftOBV,
    ftWM,
    ftKDJ,
    ftDPO,
    ftCCI,
    ftRI,
    ftDMS,
    ftEnd
};
