// The real player behind the sound seam: loading its library installs it; a
// missing file is skipped, a present one is started and the call returns at
// once (the test machine may have no audio device: the sound then fails in
// the background, unreported).
#include "platform/SoundSeam.h"

#include "tests/support/EventLoop.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A quarter of a second of silence, 8 kHz, 8 bits, mono.
QByteArray SilentWave()
{
    const quint32 samples = 2000;
    QByteArray data;
    const auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xFF)); };
    const auto u16 = [&](quint16 v) { for (int i = 0; i < 2; ++i) data.append(char((v >> (8 * i)) & 0xFF)); };
    data.append("RIFF");
    u32(36 + samples);
    data.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    data.append("data");
    u32(samples);
    data.append(QByteArray(int(samples), char(0x80)));
    return data;
}

TEST(SoundEffectPlayer, SkipsAMissingFileAndStartsAPresentOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(platform::PlaySoundFile(dir.filePath("missing.wav")));

    QFile wave(dir.filePath("Done.wav"));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write(SilentWave());
    wave.close();
    EXPECT_TRUE(platform::PlaySoundFile(dir.filePath("done.wav")));
    EXPECT_TRUE(platform::PlaySoundFile(dir.filePath("Done.wav")));
    // Let the effects load and play (or fail) in the background.
    testsupport::Pump(500);
}

} // namespace
