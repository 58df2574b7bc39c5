/*
 * Zero in the shared static means that no number is fixed, so ProcessId then asks Qt for the real
 * one.
 */
#include "platform/ProcessId.h"

#include <QCoreApplication>

namespace platform {

namespace {

qint64 &Fixed()
{
    static qint64 fixed = 0;
    return fixed;
}

} // namespace

qint64 ProcessId()
{
    return Fixed() != 0 ? Fixed() : QCoreApplication::applicationPid();
}

qint64 SetProcessIdForTests(qint64 id)
{
    const qint64 old = Fixed();
    Fixed() = id;
    return old;
}

} // namespace platform
