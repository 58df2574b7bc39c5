#pragma once
// What the tests and the benchmark read of a position monitor beyond what it
// shows: whether a print waits for its tick, how many prints it made, and
// how often a print had to rank the positions' texts again.
#include "Source/Views/Account/TRv7PositionMonFrm.h"

class TPositionMonProbe
{
public:
    static bool PrintPending(const TRv7PositionMonFrm &frame) { return frame.m_printPending; }
    static int PrintCount(const TRv7PositionMonFrm &frame) { return frame.m_printCount; }
    static int Rankings(const TRv7PositionMonFrm &frame) { return frame.m_rows.Rankings(); }
};
