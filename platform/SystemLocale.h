#pragma once
// The system's default locale as Windows numbers it (an LCID such as 2052
// for simplified Chinese, China), which only decides the language a new
// installation starts in. Taken from the POSIX locale of the environment
// (LC_ALL, then LC_MESSAGES, then LANG, the first that is set), or from an
// explicit setting of the process (tests, or a deployment that fixes it).
// Number and date text never depend on it.
#include <QString>

namespace platform {

constexpr int LCID_ENGLISH_US = 1033;

// The process setting when one is made, else the environment's locale;
// LCID_ENGLISH_US when the environment names none or a "C"/"POSIX" locale,
// 0 when it names one the table does not know.
int SystemDefaultLCID();
// 0 goes back to the environment.
void SetSystemDefaultLCID(int lcid);

// "zh_CN.UTF-8", "zh-TW", "en_GB@euro" ... -> LCID; 0 when unknown.
int LCIDFromLocaleName(const QString &name);

} // namespace platform
