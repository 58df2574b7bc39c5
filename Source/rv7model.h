#pragma once
// Umbrella header of the program's model units.
#include "Source/TChangeNotifier.h"
#include "Source/TGlobalSelection.h"
