#pragma once
// What the order action families share when they build the lines of
// actions on existing orders: the acting user and operator code, the
// control's translated texts and their "%s" fill, and the order states the
// actions look at.
#include "Source/Core/Records/TtolvOrder.h"

#include <QString>
#include <QStringList>

namespace orderactions {

// The logged-in user's id (tag 13).
QString LoginUser();
// The session's operator code (tag 400).
QString OperatorCode();
// A text of the control in the current language.
QString Text(const char *source);
// The text with each "%s" or "%d" replaced in turn by the next value; the
// values themselves are never searched.
QString Fill(const QString &pattern, const QStringList &values);
// A live order: pending, partly filled, inactive or queued (1, 2, 5, 8).
inline bool IsLive(int status)
{
    return status == 1 || status == 2 || status == 5 || status == 8;
}
// A working bracket leg: pending, partly filled or inactive (1, 2, 5).
inline bool IsWorking(int status)
{
    return status == 1 || status == 2 || status == 5;
}
// The stop legs of a bracket (tag-490 flags).
inline bool IsGainLeg(const TtolvOrder &order)
{
    return order.OrderFlags3 & 0x80000;
}
inline bool IsLossLeg(const TtolvOrder &order)
{
    return order.OrderFlags3 & 0x100000;
}
} // namespace orderactions
