/*
 * Tokens count up atomically from 1, leaving 0 for empty notes.
 */
#include "Source/Core/Records/TPublishedRecord.h"

#include <atomic>

quint64 TPublishedRecord::NewReaderToken()
{
    static std::atomic<quint64> last{0};
    return ++last;
}
