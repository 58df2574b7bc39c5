#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

TEST(FontSubstitutes, EveryWindowsFontDrawsWithAnInstalledOne)
{
    InstallFontSubstitutes();
    const QStringList installed = QFontDatabase::families();
    for (const FontSubstitute &s : FontSubstituteTable()) {
        const QString name = QString::fromUtf8(s.windowsFamily);
        ASSERT_FALSE(s.installed.empty()) << s.windowsFamily;
        EXPECT_TRUE(std::any_of(s.installed.begin(), s.installed.end(),
                                [](const char *f) { return QByteArray(f).startsWith("DejaVu"); }))
            << s.windowsFamily;
        const QString drawn = InstalledFontFamily(name);
        EXPECT_TRUE(installed.contains(drawn, Qt::CaseInsensitive)) << s.windowsFamily << " -> " << drawn.toStdString();
        // The font keeps the name it was asked for.
        EXPECT_EQ(QFont(name).family(), name);
    }
}

TEST(FontSubstitutes, FixedPitchFacesStayFixedPitch)
{
    InstallFontSubstitutes();
    for (const char *name : {"Fixedsys", "Lucida Console", "Courier New", "Terminal"})
        EXPECT_TRUE(QFontInfo(QFont(name, 10)).fixedPitch()) << name;
}

TEST(FontSubstitutes, LookupIgnoresCaseAndKnowsOnlyTheTable)
{
    EXPECT_EQ(FontSubstitutesOf("ms sans serif"), FontSubstitutesOf("MS Sans Serif"));
    EXPECT_FALSE(FontSubstitutesOf("Arial").isEmpty());
    EXPECT_FALSE(FontSubstitutesOf(QString::fromUtf8("\xE5\xAE\x8B\xE4\xBD\x93")).isEmpty());
    EXPECT_TRUE(FontSubstitutesOf("No Such Font").isEmpty());
    EXPECT_EQ(InstalledFontFamily("No Such Font"), "No Such Font");
    EXPECT_EQ(InstalledFontFamily("DejaVu Sans"), "DejaVu Sans");
}

} // namespace
