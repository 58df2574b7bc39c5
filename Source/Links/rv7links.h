#pragma once
// Umbrella header of the program's server-link layer.
#include "Source/Links/TRv7TolvServiceClient.h"
#include "Source/Links/TSecurityLink.h"
#include "Source/Links/httpRequest.h"
#include "Source/Links/httpReply.h"
#include "Source/Links/httpServiceClient.h"
#include "Source/Links/ThttpConnect.h"
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
