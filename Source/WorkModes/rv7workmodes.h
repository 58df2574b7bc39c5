#pragma once
// Umbrella header of the program's work-mode models.
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAEMarvoProductMaster.h"
#include "Source/WorkModes/TAccountReplies.h"
#include "Source/WorkModes/TMarvoMarginTables.h"
#include "Source/WorkModes/TMarvoProductMaster.h"
#include "Source/WorkModes/TSimAccountModel.h"
#include "Source/WorkModes/TdbProductMaster.h"
#include "Source/WorkModes/TiAccountModel.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "Source/WorkModes/TiSimAccountModel.h"
