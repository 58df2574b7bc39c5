#pragma once
// Whether the process-wide log (tolvLog.h) takes lines at all, for callers
// whose text costs more to build than the event it reports.

// True while a line logged would go anywhere (a log file or a sink).
bool tolvLogTakesLines();
