// The sound player: installed by its maker and gone with it, it logs each
// file and hands it to the platform's player without waiting.
#include "Source/Orders/TSoundAlert.h"
#include "platform/Locations.h"
#include "platform/SoundSeam.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SoundAlert, InstalledUntilItGoes)
{
    EXPECT_EQ(TSoundAlert::GetInstance(), nullptr);
    {
        auto player = std::make_unique<TSoundAlert>();
        TSoundAlert::SetInstance(player.get());
        EXPECT_EQ(TSoundAlert::GetInstance(), player.get());
    }
    EXPECT_EQ(TSoundAlert::GetInstance(), nullptr);
}

TEST(SoundAlert, LogsAndHandsTheFileToThePlatform)
{
    testsupport::LogCapture log;
    QStringList played;
    platform::ScopedSoundPlayer recorder([&](const QString &path) {
        played << path;
        return false;
    });
    TSoundAlert player;
    player.PlayAlert("sound\\done.wav");
    // No file set: nothing is played and nothing is logged.
    player.PlayAlert("");
    player.PlayAlert(" ");
    EXPECT_EQ(played, QStringList{platform::ProgramFolder() + "/sound/done.wav"});
    EXPECT_EQ(log.Matching("Play sound file:"), QStringList({"Play sound file:sound\\done.wav"}));
}

} // namespace
