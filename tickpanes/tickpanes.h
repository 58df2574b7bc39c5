#pragma once
// Umbrella header of the price-frames package.
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/tolvBroker.h"
