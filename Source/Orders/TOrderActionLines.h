#pragma once
// What the order action families share when they build the lines of
// actions on existing orders: the acting user and operator code, the
// control's translated texts and their "%s" fill, and the order states the
// actions look at.
#include "Source/Core/Records/TtolvOrder.h"
#include "platform/MessageSeam.h"

#include <QString>
#include <QStringList>

class TSpreadTable;
class TsubItem;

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
// The user's "Preference" values, read at each use.
bool PreferenceOn(const char *key);
QString PreferenceText(const char *key);
int PreferenceInt(const char *key);
void LogInfo(const QString &text);
// The box (when show) and the log line of a refused order.
void Refuse(bool show, const QString &text, platform::MsgDlgType type, const QString &log);

// The symbol's live price item, only while it holds live data; its static
// price data (nullptr without a price feed).
TsubItem *LiveItem(const QString &symbol);
TsubItem *StaticItem(const QString &symbol);
// The attribute of the item read as a number; false without the item, the
// attribute or a number.
bool PriceNumber(const TsubItem *item, int attr, double &value);
// The product type (attribute 22; 0 when it is not a number) and whether
// it is a futures type (2, 3).
int ProductType(const TsubItem *item);
inline bool IsFuturesType(int type)
{
    return type == 2 || type == 3;
}
// The symbol's tick ladder (attribute 73 of its price item), or nullptr.
TSpreadTable *Ladder(const TsubItem *item);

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
