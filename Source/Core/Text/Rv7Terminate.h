#pragma once
// The one way the program ends itself on a server's word (a session the
// server declared invalid). A test installs its own handler to see the end
// without losing its process.
#include <functional>

using Rv7TerminateHandler = std::function<void(int exitCode)>;

// Ends the program: the event loop's exit when one exists, else the process
// exit; or the installed handler.
void Rv7Terminate(int exitCode);
// An empty handler restores the default.
void SetRv7TerminateHandler(Rv7TerminateHandler handler);
