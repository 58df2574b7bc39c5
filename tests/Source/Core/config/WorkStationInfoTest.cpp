/*
 * Checks how the system's locale numbers map to the program's language numbers, and that the
 * shared instance is exactly the object installed last, or null.
 */
#include "Source/Core/Config/TWorkStationInfo.h"

#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkStationInfo, TheLanguageOfTheSystemsDefaultLocale)
{
    struct Case {
        int lcid;
        int language;
    } cases[] = {
        {2052, 2}, {1028, 3}, {3076, 4}, {1033, 0}, {2057, 1}, {5124, 0}, {4100, 0}, {1041, 0}, {0, 0},
    };
    TWorkStationInfo info;
    for (const Case &c : cases) {
        EXPECT_EQ(TWorkStationInfo::LanguageOfLocale(c.lcid), c.language) << c.lcid;
        platform::SetSystemDefaultLCID(c.lcid);
        // GetLanguage is left unchecked for 0, the value that is also set at the end.
        if (c.lcid) {
            EXPECT_EQ(info.GetLanguage(), c.language) << c.lcid;
        }
    }
    platform::SetSystemDefaultLCID(0);
}

TEST(WorkStationInfo, TheInstanceIsWhatWasInstalled)
{
    TWorkStationInfo *const before = TWorkStationInfo::GetInstance();
    TWorkStationInfo info;
    TWorkStationInfo::SetInstance(&info);
    EXPECT_EQ(TWorkStationInfo::GetInstance(), &info);
    TWorkStationInfo::SetInstance(nullptr);
    EXPECT_EQ(TWorkStationInfo::GetInstance(), nullptr);
    // Puts back the shared instance, which other tests in this process may use.
    TWorkStationInfo::SetInstance(before);
}

} // namespace
