#include "Source/WorkModes/TiTradeWarnTable.h"

TiTradeWarnTable::TiTradeWarnTable()
    : TTradeWarnTable({TRange{0, 99999999.0, 0, 0.001}})
{
}
