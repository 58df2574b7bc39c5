#include "tickpanes/TAlert.h"

int TAlert::fitAlertLast(const QString &lastText)
{
    bool ok = false;
    double last = lastText.trimmed().toDouble(&ok);
    if (!ok)
        last = 0;
    // A symbol that has not traded has no last price; it has not fallen to
    // any low limit.
    if (last == 0)
        return alNone;
    if (high > 0 && high <= last) {
        highReached = true;
        return alHigh;
    }
    if (low > 0 && last <= low) {
        lowReached = true;
        return alLow;
    }
    return alNone;
}
