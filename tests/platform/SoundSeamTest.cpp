// The sound seam: how profile names become this system's paths, and that a
// sound goes to the installed player (or nowhere) without waiting.
#include "platform/Locations.h"
#include "platform/SoundSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SoundSeam, ProfileNamesBecomePaths)
{
    const QString program = platform::ProgramFolder();
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"sound\\done.wav", program + "/sound/done.wav"},
        {".\\done.wav", program + "/done.wav"},
        {" .\\sound\\..\\done.wav ", program + "/done.wav"},
        {"/usr/share/sounds/done.wav", "/usr/share/sounds/done.wav"},
    };
    for (const auto &[name, path] : cases)
        EXPECT_EQ(platform::SoundFilePath(name).toStdString(), path.toStdString()) << name.toStdString();
}

TEST(SoundSeam, NamesFindTheirFileWhateverTheCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("Sounds"));
    QFile file(dir.filePath("Sounds/Done.WAV"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString windowsName = QString(dir.path()).replace('/', '\\') + "\\sounds\\done.wav";
    EXPECT_EQ(platform::SoundFilePath(windowsName), dir.filePath("Sounds/Done.WAV"));
    // A file that is not there keeps the name as written.
    EXPECT_EQ(platform::SoundFilePath(dir.path() + "/sounds/missing.wav"), dir.path() + "/sounds/missing.wav");
}

TEST(SoundSeam, PlaysThroughTheInstalledPlayer)
{
    // No real player is loaded in this program: nothing plays.
    EXPECT_FALSE(platform::PlaySoundFile("sound\\done.wav"));
    QStringList played;
    {
        platform::ScopedSoundPlayer recorder([&](const QString &path) {
            played << path;
            return path.endsWith("done.wav");
        });
        EXPECT_TRUE(platform::PlaySoundFile("sound\\done.wav"));
        EXPECT_FALSE(platform::PlaySoundFile("sound\\other.wav"));
        EXPECT_FALSE(platform::PlaySoundFile(""));
    }
    EXPECT_EQ(played, QStringList({platform::ProgramFolder() + "/sound/done.wav",
                                   platform::ProgramFolder() + "/sound/other.wav"}));
    EXPECT_FALSE(platform::PlaySoundFile("sound\\done.wav"));
}

} // namespace

// The beep goes to the installed beeper; restoring it leaves the real one
// (none in a program that does not load the widgets library).
TEST(SoundSeam, BeepGoesToTheInstalledBeeper)
{
    int beeps = 0;
    const platform::Beeper saved = platform::SetBeeper([&beeps] { ++beeps; });
    platform::Beep();
    platform::Beep();
    EXPECT_EQ(beeps, 2);
    platform::SetBeeper(saved);
    platform::Beep();
    EXPECT_EQ(beeps, 2);
}
