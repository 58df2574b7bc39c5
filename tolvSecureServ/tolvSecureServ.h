#pragma once
// Umbrella header of the secure-channel library.
#include "tolvSecureServ/DatabaseSetting.h"
#include "tolvSecureServ/DesCipher.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/DumpToFile.h"
#include "tolvSecureServ/TFieldMessage.h"
#include "tolvSecureServ/TTOLVMessage.h"
#include "tolvSecureServ/DateRoutines.h"
#include "tolvSecureServ/TextRoutines.h"
