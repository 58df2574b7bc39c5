#pragma once
// Umbrella header of the price-frames package.
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TAlert.h"
#include "tickpanes/TAlertStream.h"
#include "tickpanes/TAlert_Form.h"
#include "tickpanes/TColumnDlg.h"
#include "tickpanes/TColumnFr.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/tolvBroker.h"
