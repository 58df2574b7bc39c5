#pragma once
// Umbrella header of the program's model units.
#include "Source/Model/TChangeNotifier.h"
#include "Source/Model/TGlobalSelection.h"
