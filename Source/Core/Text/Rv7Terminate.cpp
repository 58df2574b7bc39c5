/*
 * Sends a request to end the program to an installed handler, or else to Qt's event loop or the C
 * runtime.
 */
#include "Source/Core/Text/Rv7Terminate.h"

#include <QCoreApplication>

#include <cstdlib>
#include <utility>

namespace {
Rv7TerminateHandler &Handler()
{
    static Rv7TerminateHandler handler;
    return handler;
}
} // namespace

void Rv7Terminate(int exitCode)
{
    // Works on a copy, so a handler that installs another one while running does not destroy
    // itself.
    if (const Rv7TerminateHandler handler = Handler()) {
        handler(exitCode);
        return;
    }
    if (QCoreApplication::instance())
        QCoreApplication::exit(exitCode);
    else
        std::exit(exitCode);
}

void SetRv7TerminateHandler(Rv7TerminateHandler handler)
{
    Handler() = std::move(handler);
}
