#pragma once
// Umbrella header of the program's order layer: order database, order models and order actions.
// The order store's notifications pass a record as TPublishedRecord (the
// plain and channel data, the last-state data and original), not as an
// untyped object: listeners tell orders, sub-orders and trades apart by its
// recordClass() (TTOLVOrderBaseList::OrderOf and the like). Merges take
// std::unique_ptr records and return the stored object.
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Orders/TOrderFeedSubscriptions.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/Orders/TOrderLoader.h"
#include "Source/Orders/TRejectReason.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "Source/Orders/TOrderLinkState.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TNewOrderSubmission.h"
#include "Source/Orders/TOrderCancels.h"
#include "Source/Orders/TOrderChanges.h"
#include "Source/Orders/TMarvoLineHolder.h"
#include "Source/Orders/TBracketLegActions.h"
#include "Source/Orders/TOrderAlertFlags.h"
#include "Source/Orders/TWorkOrderCommands.h"
#include "Source/Orders/TSelectionActions.h"
#include "Source/Orders/TPositionClosing.h"
#include "Source/Orders/TCashInstructions.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/Orders/tolvWarningBox.h"
#include "Source/Orders/TSoundAlert.h"
#include "Source/Orders/TAlerter.h"
#include "Source/Orders/TPositionCloseOrders.h"
#include "Source/Orders/TFilterType.h"
#include "Source/Orders/TFilterCondition.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TOrderCompare.h"
