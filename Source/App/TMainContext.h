#pragma once
// What the main window's parts read of the running login and the user's
// settings, in one place.
#include <QString>

class TMainContext
{
public:
    // The "Language" preference (1 English, 2 traditional, 3 simplified Chinese).
    static int Language();
    // The login id of the running session; empty before a login.
    static QString LoginId();
    // The user's document folder (the setting, else the platform's), made
    // when missing.
    static QString DocumentsFolder();
    // Whether the program runs in i-Mode.
    static bool IsIMode();
};
