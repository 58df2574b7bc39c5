#pragma once
// Umbrella header of the program's start.
#include "Source/App/Rv7AutoLogin.h"
#include "Source/App/Rv7SessionClient.h"
#include "Source/App/Rv7StartUp.h"
#include "Source/App/TAppContext.h"
#include "Source/App/TLoginPhase.h"
#include "Source/App/TLoginWindowPhase.h"
#include "Source/App/TPasswordHash.h"
#include "Source/App/TRv7BaseMain.h"
#include "Source/App/TRv7UILock.h"
#include "Source/App/TShortcutAction.h"
#include "Source/App/TUnlockForm.h"
