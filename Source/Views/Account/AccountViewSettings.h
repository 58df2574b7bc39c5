#pragma once
// The user's settings the account views read most: "CLIENT APP" and
// "Preference" values by key.
#include "Source/Core/Config/TUserConfigMgr.h"

#include <QString>

namespace accountviews {

inline QString App(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QLatin1String(key));
}

inline QString Pref(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("Preference"), QLatin1String(key));
}

} // namespace accountviews
