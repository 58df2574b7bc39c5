#pragma once
// Umbrella header of the older model package. Everything is in the
// namespace rv7pack (the program has classes of the same names).
#include "rv7pack/TEntitlement.h"
#include "rv7pack/TmarketInfo.h"
#include "rv7pack/SEHKinfo.h"
#include "rv7pack/SEHKOddLotTradeInfo.h"
#include "rv7pack/HKFEinfo.h"
#include "rv7pack/DefaultInfo.h"
