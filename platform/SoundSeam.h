#pragma once
// Sound files are played through this seam, so that nothing below the
// program loads a multimedia library and no test needs an audio device.
// The program links the sound library (platform/sound, platformsound), whose
// loading installs the real player; tests install a player that records.
//
// A player starts playing and returns at once: it never waits for the sound
// to end. It answers false when the file cannot be played (missing, not a
// sound, no device); callers skip such a file without telling the user.
//
// Main thread only.
#include <QString>

#include <functional>

namespace platform {

// The file as this system names it. Profiles write sound files the Windows
// way: "\" separators, relative names (also ".\name") from the
// program folder. A name whose file is missing as written is looked up
// again with every part compared without regard to case, as Windows does.
QString SoundFilePath(const QString &name);

// Gets the resolved path; false when the file cannot be played.
using SoundPlayer = std::function<bool(const QString &path)>;

// Resolves the name and hands it to the installed player (a test's, else
// the real one); false when nothing plays. An empty name plays nothing.
bool PlaySoundFile(const QString &name);

// Installs a player (nullptr restores the real one); returns the old one.
SoundPlayer SetSoundPlayer(SoundPlayer player);

// The real player, installed by the sound library when it is loaded.
void SetSoundPresenter(SoundPlayer presenter);

// The standard warning beep (a refused key, a read-only field): through the
// installed beeper (a test's), else the real one that the widgets library
// installs when it is loaded; nothing without either.
using Beeper = std::function<void()>;
void Beep();
// Installs a beeper (nullptr restores the real one); returns the old one.
Beeper SetBeeper(Beeper beeper);
void SetBeepPresenter(Beeper presenter);

// Installs a player for the lifetime of the object (tests).
class ScopedSoundPlayer
{
public:
    explicit ScopedSoundPlayer(SoundPlayer player);
    ~ScopedSoundPlayer();
    ScopedSoundPlayer(const ScopedSoundPlayer &) = delete;
    ScopedSoundPlayer &operator=(const ScopedSoundPlayer &) = delete;

private:
    SoundPlayer m_saved;
};

} // namespace platform
