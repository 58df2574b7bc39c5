#pragma once
// The program's start block: loads the configuration, installs the
// translations of the user's language, runs the start-up context and, while
// the program has no main window yet, ends after a successful login with a
// log line saying so.
#include "Source/App/TAppContext.h"

class QApplication;

// The title of the program's windows.
inline constexpr const char *kRv7Title = "ZORVAL Trading System";

// Runs the start; the process's exit code: 0 after a successful login,
// non-zero (1, or the code a non-zero end was asked with) when the start was
// abandoned (no login, the login window's attempt limit, an unusable service
// section).
int Rv7Run(QApplication &app);

class TFormMain;

// Shows the main window and runs the program's event loop until it ends:
// with 0 once the window's close is done (File > Exit, the unlock dialog's
// logout), or with the code an end was asked with (Rv7Terminate).
int Rv7ExecMainWindow(QApplication &app, TFormMain &form);
