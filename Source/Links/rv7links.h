#pragma once
// Umbrella header of the program's server-link layer.
//
// The session's operator code (tag 400 of every order) is
// TRv7BaseSessionModel::OperatorCode, which the main window fills with
// LoadOperatorCode; its origin is TRv7BaseSessionModel::Origin.
#include "Source/Links/TRv7TolvServiceClient.h"
#include "Source/Links/TSecurityLink.h"
#include "Source/Links/Rv7SessionTimer.h"
#include "Source/Links/TResponceObject.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ModelManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerInstance.h"
#include "Source/Links/TSocketInstance.h"
#include "Source/Links/TOrderListLink.h"
#include "Source/Links/TSendMsgBody.h"
#include "Source/Links/orderITS.h"
#include "Source/Links/httpRequest.h"
#include "Source/Links/httpReply.h"
#include "Source/Links/httpServiceClient.h"
#include "Source/Links/ThttpConnect.h"
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "Source/Links/TSoapRegistry.h"
#include "Source/Links/TSoapMessage.h"
#include "Source/Links/SysAdminWS.h"
#include "Source/Links/TSysAdminWSClient.h"
#include "Source/Links/TPingInfo.h"
#include "Source/Links/Tping.h"
#include "Source/Links/ICMPThread.h"
#include "Source/Links/TRegionServerSelection.h"
#include "Source/Links/TSecureHttpConnect.h"
