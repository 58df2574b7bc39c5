#pragma once
// Where a misuse of the framework that the program survives (logged, and
// then carried on) is also told to whoever wants to know: the test programs
// install a responder that fails the running test, so such a misuse cannot
// pass a test run unnoticed.
#include <QString>
#include <functional>

namespace platform {

using FaultResponder = std::function<void(const QString &text)>;

// Hands the text to the installed logger (the program's log, at error
// level) and then to the installed responder (none: nothing happens).
void ReportFault(const QString &text);
// Installs a responder (nullptr removes it); returns the old one.
FaultResponder SetFaultResponder(FaultResponder responder);
// Installs the logger (the messaging library installs its log when it is
// loaded); returns the old one.
FaultResponder SetFaultLogger(FaultResponder logger);

} // namespace platform
