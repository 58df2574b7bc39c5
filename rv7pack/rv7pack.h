#pragma once
// Umbrella header of the older model package: the per-market order-feature
// tables, the database message and stored-procedure tools and the SEHK
// manual-trade list. Everything is in the namespace rv7pack (the program has
// classes of the same names).
#include "rv7pack/TEntitlement.h"
#include "rv7pack/TmarketInfo.h"
#include "rv7pack/SEHKinfo.h"
#include "rv7pack/SEHKOddLotTradeInfo.h"
#include "rv7pack/HKFEinfo.h"
#include "rv7pack/DefaultInfo.h"
#include "rv7pack/MessageFormat.h"
#include "rv7pack/TStoredProc.h"
#include "rv7pack/tolvDBTools.h"
#include "rv7pack/TTOLVSEHKManuBaseList.h"
#include "rv7pack/TTOLVSEHKManuList.h"
#include "rv7pack/TComboEdit.h"
#include "rv7pack/TSymbolEntryEdit.h"
#include "rv7pack/TPrincipalSelect.h"
#include "rv7pack/TSpinEntryBase.h"
#include "rv7pack/TPriceEntryEditM.h"
#include "rv7pack/TQuantityEditM.h"
#include "rv7pack/TAccountListView.h"
