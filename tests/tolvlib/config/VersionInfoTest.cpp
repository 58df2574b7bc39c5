#include "tolvlib/TProgramVersionInfo.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(TProgramVersionInfo, ReadsTheBuildsVersionValues)
{
    TProgramVersionInfo v;
    EXPECT_EQ(v.FileName(), QCoreApplication::applicationFilePath());
    const struct {
        int index;
        const char *expected;
    } strings[] = {
        {0, "English (United Kingdom)"}, {1, "Halvex"}, {2, "ZORVAL Trading System"}, {4, "rv7"},
        {5, "Copyright (C) Halvex"}, {6, ""}, {7, "rv7"}, {8, "ZORVAL Trading System"}, {10, ""},
        {11, ""}, {-1, ""},
    };
    for (const auto &s : strings)
        EXPECT_EQ(v.GetVersionString(s.index).toStdString(), s.expected) << s.index;
    const QString version = QStringLiteral("%1.%2.%3.%4")
                                .arg(v.GetVersionNumber(0))
                                .arg(v.GetVersionNumber(1))
                                .arg(v.GetVersionNumber(2))
                                .arg(v.GetVersionNumber(3));
    EXPECT_EQ(v.GetVersionString(3), version);
    EXPECT_EQ(v.GetVersionString(9), version);
    EXPECT_GT(v.GetVersionNumber(0), 0);
    EXPECT_EQ(v.GetVersionNumber(4), 0);
    EXPECT_EQ(v.GetVersionNumber(-1), 0);
    EXPECT_EQ(v.Translation(), "080904E4");
}

} // namespace
