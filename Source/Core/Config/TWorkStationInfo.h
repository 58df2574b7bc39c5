#pragma once
// What the configuration needs to know of the machine it runs on: the
// language of the system's default locale, from which a new installation
// picks the language it starts in.
#include <QString>

class TWorkStationInfo
{
public:
    // The process-wide instance, or nullptr while none is installed. The
    // installer keeps ownership and takes it back out before freeing it.
    static TWorkStationInfo *GetInstance();
    static void SetInstance(TWorkStationInfo *info);

    // From the system's default locale id: 2052 (simplified Chinese) -> 2,
    // 1028 (Taiwan) -> 3, 3076 (Hong Kong) -> 4, 1033 (English, US) -> 0,
    // 2057 (English, UK) -> 1, any other -> 0.
    int GetLanguage() const;
    // The mapping itself, for a given locale id.
    static int LanguageOfLocale(int lcid);
};
