#pragma once
// The client's one sound player: the alerter, the order actions and the
// main window play the user's sound files through it. The main window makes
// it and installs it; until then GetInstance answers nullptr and callers
// play nothing.
//
// PlayAlert never waits: it logs the file and hands it to the platform's
// player, which plays it in the background. A file that cannot be played
// (missing, not a sound, no audio device) is skipped without a message.
//
// Main thread only.
#include <QString>

class TSoundAlert
{
public:
    TSoundAlert() = default;
    virtual ~TSoundAlert();
    TSoundAlert(const TSoundAlert &) = delete;
    TSoundAlert &operator=(const TSoundAlert &) = delete;

    // Borrowed: the installer keeps the player alive while it is installed;
    // a player that goes away uninstalls itself.
    static TSoundAlert *GetInstance();
    static void SetInstance(TSoundAlert *player);

    // Logs "Play sound file:" + the name and starts playing it. The name is
    // as the profiles write it ("\" separators, relative to the program
    // folder); the platform resolves it. An empty or blank name plays
    // nothing and logs nothing.
    virtual void PlayAlert(const QString &fileName);
};
