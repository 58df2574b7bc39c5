#pragma once
// The trade-warning table of i-Mode and AE-Mode: one fixed range, so that
// every order of a price up to 99999999 whose amount reaches 0.001 asks the
// trade-warning question.
#include "Source/Orders/TTradeWarnTable.h"

class TiTradeWarnTable : public TTradeWarnTable
{
public:
    TiTradeWarnTable();
};
