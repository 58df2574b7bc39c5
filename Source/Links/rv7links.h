#pragma once
// Umbrella header of the program's server-link layer.
#include "Source/Links/TRv7TolvServiceClient.h"
#include "Source/Links/TSecurityLink.h"
#include "Source/Links/Rv7SessionTimer.h"
#include "Source/Links/TResponceObject.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ModelManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
