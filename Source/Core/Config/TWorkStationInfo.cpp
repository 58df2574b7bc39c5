/*
 * Turns the system's default locale id into a small language number and holds a borrowed pointer
 * to the installed instance. The mapping is static, so it can be used without an instance.
 */
#include "Source/Core/Config/TWorkStationInfo.h"

#include "platform/SystemLocale.h"

namespace {
TWorkStationInfo *g_instance = nullptr;
}

TWorkStationInfo *TWorkStationInfo::GetInstance()
{
    return g_instance;
}

void TWorkStationInfo::SetInstance(TWorkStationInfo *info)
{
    g_instance = info;
}

int TWorkStationInfo::GetLanguage() const
{
    return LanguageOfLocale(platform::SystemDefaultLCID());
}

int TWorkStationInfo::LanguageOfLocale(int lcid)
{
    switch (lcid) {
    case 2052:
        return 2;
    case 1028:
        return 3;
    case 3076:
        return 4;
    case 2057:
        return 1;
    case 1033:
    default:
        return 0;
    }
}
