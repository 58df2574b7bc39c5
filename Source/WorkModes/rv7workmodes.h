#pragma once
// Umbrella header of the program's work-mode models.
#include "Source/WorkModes/TAEAccountModel.h"
