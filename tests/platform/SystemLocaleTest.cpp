/*
 * Checks how locale names map to numeric ids and which source decides the system's id. A value
 * fixed by the process wins, then LC_ALL, LC_MESSAGES and LANG; with none of them the answer is US
 * English. The environment test changes process-wide state, so it saves the variables first and
 * restores them last.
 */
#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(SystemLocale, LocaleNamesBecomeWindowsLocaleIds)
{
    struct Case {
        const char *name;
        int lcid;
    } cases[] = {
        {"zh_CN.UTF-8", 2052}, {"zh_TW.UTF-8", 1028}, {"zh_HK.Big5-HKSCS", 3076}, {"zh-TW", 1028},
        {"en_US.UTF-8", 1033}, {"en_GB@euro", 2057},  {"C", 1033},             {"POSIX", 1033},
        {"C.UTF-8", 1033},     {"", 1033},            {"zh_XX", 2052},         {"xx_YY", 0},
        {"ja_JP.eucJP", 1041},
    };
    // An unknown Chinese region falls back to 2052, while an unknown language gives 0.
    for (const Case &c : cases)
        EXPECT_EQ(LCIDFromLocaleName(c.name), c.lcid) << c.name;
}

TEST(SystemLocale, TheEnvironmentDecidesUnlessTheProcessFixesIt)
{
    struct Saved {
        const char *name;
        QByteArray value;
        // qgetenv gives an empty array for unset and empty variables alike, so the flag tells them
        // apart when restoring.
        bool set;
    } saved[] = {{"LC_ALL", qgetenv("LC_ALL"), qEnvironmentVariableIsSet("LC_ALL")},
                 {"LC_MESSAGES", qgetenv("LC_MESSAGES"), qEnvironmentVariableIsSet("LC_MESSAGES")},
                 {"LANG", qgetenv("LANG"), qEnvironmentVariableIsSet("LANG")}};
    SetSystemDefaultLCID(0);
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANG");
    EXPECT_EQ(SystemDefaultLCID(), LCID_ENGLISH_US);
    // Set from weakest to strongest, so each new variable must override those still set.
    qputenv("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(SystemDefaultLCID(), 1028);
    qputenv("LC_MESSAGES", "zh_HK.UTF-8");
    EXPECT_EQ(SystemDefaultLCID(), 3076);
    qputenv("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(SystemDefaultLCID(), 2052);
    SetSystemDefaultLCID(2057);
    EXPECT_EQ(SystemDefaultLCID(), 2057);
    SetSystemDefaultLCID(0);
    for (const Saved &s : saved) {
        if (s.set)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
}

} // namespace
