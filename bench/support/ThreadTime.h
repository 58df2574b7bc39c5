#pragma once
// Processor time of the calling thread, in nanoseconds: a benchmark that
// times two sides in turns charges each only for what it ran, not for the
// time another program on a shared machine held the processor.
#include <QtGlobal>

#include <ctime>

namespace benchsupport {

inline qint64 ThreadNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

} // namespace benchsupport
