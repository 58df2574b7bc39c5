#pragma once
// Where a message box may open. A box asked for through the message seam
// (ShowMessageRequest) while a line, price or store notification is being
// dispatched (platform/HandlerMark.h) is not opened there: its caller is
// reported as a fault, which the program logs at error level and which
// fails the running test, and the box is deferred to the event loop. The
// call then answers at once as a user who refuses: cancel, no or abort
// where the box has them, else OK.
#include "platform/MessageSeam.h"

#include <QString>

namespace platform {

// Opens the box from the event loop, after the running handler has
// returned and after the boxes deferred before it; its answer is dropped.
// A box with the same non-empty key still waiting takes this one in: it is
// shown once with the count of requests it stands for.
void DeferMessageRequest(const MessageRequest &request, const QString &key = QString());
// Deferred boxes not opened yet.
int DeferredMessageCount();
// Boxes open now: shown and not yet answered.
int OpenMessageBoxes();

// For a modal window opened outside the message seam (a form's exec):
// false when called inside a handler, after the same report; the caller
// then answers as a user who refuses, without opening it. The caller's
// file, line and function are filled in where the call is made (compiler
// built-ins rather than std::source_location, which the fuzz build's clang
// cannot compile against the system's C++ library).
bool ModalAllowedHere(const char *what, const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                      const char *function = __builtin_FUNCTION());

// Names the caller of the box routines for the report above while it
// lives: the wrappers of the message seam (RV7Dialogs) make one with the
// place their own caller called them from.
class BoxCaller
{
public:
    BoxCaller(const char *file, int line, const char *function);
    ~BoxCaller();
    BoxCaller(const BoxCaller &) = delete;
    BoxCaller &operator=(const BoxCaller &) = delete;

private:
    const char *m_file;
    int m_line;
    const char *m_function;
};

} // namespace platform
