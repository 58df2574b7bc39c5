#pragma once
// The program's views.
#include "Source/Views/System/TRv7ColorManager.h"
#include "Source/Views/User/TChangePwdForm.h"
#include "Source/Views/User/TLoginSession.h"
#include "Source/Views/User/TNetworkTest.h"
#include "Source/Views/User/TPWDErrMsg.h"
#include "Source/Views/User/TProxySetting.h"
#include "Source/Views/User/TRv7ChangePwdFrm.h"
#include "Source/Views/Orders/TMsgForm.h"
#include "Source/Views/Orders/TOrderDialogs.h"
#include "Source/Views/Orders/TRejectOrder.h"
#include "Source/Views/Orders/TRemarkFrm.h"
#include "Source/Views/Orders/TTOLVDlgbox.h"
