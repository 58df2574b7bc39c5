#pragma once
// The columns of an option chain: a side's prices, the strike in the middle
// and the other side's; beside each side's delta the greeks, shown only for
// underlyers with implied volatility; the position column only when the
// host asks for it.
#include "tickpanes/TcolList.h"

#include <utility>

namespace optionchain {

constexpr int kPosAttr = 9999;
constexpr int kDeltaAttr = 511;
constexpr int kStrikeAttr = 2050;

// Replaces cols with the default layout. With sequenceCol both sides run
// in the same order; without it the call side mirrors the put side.
void DefaultColumns(TcolList &cols, bool sequenceCol, bool enablePosCol);
// Adds Vega, Theta and Gamma (hidden) beside each side's last delta column.
void AddGreeks(TcolList &cols, bool sequenceCol);
// The captions of bid and ask and the greeks' visibility for an underlyer
// with or without implied volatility; columns of the user's own stay.
void ShowVolatility(TcolList &cols, bool withVol, bool extraColumn);
// The call and put position columns (-1: none).
std::pair<int, int> PositionColumns(const TcolList &cols);

} // namespace optionchain
