#pragma once
// Umbrella header of the program's server-link layer.
#include "Source/Links/TRv7TolvServiceClient.h"
#include "Source/Links/TSecurityLink.h"
