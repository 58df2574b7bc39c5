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
// The text with each "%s" or "%d" replaced in turn by the next value and
// "%%" by a percent sign; the values themselves are never searched.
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
inline bool IsBracketLeg(const TtolvOrder &order)
{
    return IsGainLeg(order) || IsLossLeg(order);
}
// A linked group's bracket order of the buy-back kind: its flag (tag 489)
// and its bracket instruction.
inline bool IsBBOrder(const TtolvOrder &order)
{
    return (order.OrderFlags2 & 0x8000000) && order.AlgoCommand.contains(QLatin1String("BBO:BBOGroup="));
}
// The members of a bracket group: the gain and loss legs and the main leg
// (the last member that is neither); nullptr where the group has none.
struct TBracketLegs {
    TtolvOrder *gain = nullptr;
    TtolvOrder *loss = nullptr;
    TtolvOrder *main = nullptr;
    static TBracketLegs Of(const TtolvOrder &group);
};
} // namespace orderactions
