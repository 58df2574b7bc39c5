/*
 * Looks the key up in the scheme's section, then in "DefaultColor"; the first non-empty entry
 * wins, and an empty scheme name is skipped.
 */
#include "Source/Views/Rv7EntryColours.h"

#include "Source/Core/Config/TUserConfigMgr.h"

platform::TColor Rv7EntryBackground(const QString &scheme, const QString &key)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    for (const QString &section : {scheme, QStringLiteral("DefaultColor")}) {
        if (!section.isEmpty() && !config->GetStrValue(section, key).isEmpty())
            return config->GetColorValue(section, key);
    }
    return platform::clWindow;
}
