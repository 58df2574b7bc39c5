/*
 * Keeps the session time-out in one process-wide integer and logs each value as it is stored.
 */
#include "Source/Links/Rv7SessionTimer.h"

#include "tolvlib/tolvLog.h"

#include <QString>

namespace {
int g_timeout = 0;
} // namespace

extern "C" void setTolvSessionTimer1(int value)
{
    g_timeout = value;
    tolvLogMsg(QStringLiteral("set SSM timeout to ") + QString::number(value), tolvLogInfo);
}

int Rv7SessionTimeout()
{
    return g_timeout;
}
