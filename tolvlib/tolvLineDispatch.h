#pragma once
// Marks a line being handed to its handlers, for the duration of the call.
// The line links and the price manager mark their dispatch. Qt does not
// signal a socket again until its read handler returns, so a nested wait or
// a message box started inside one would hold every later line of that link
// (and every price behind it) until it ends: tolvNestedWait and the message
// seam report such a start. The mark is the platform's (platform/HandlerMark.h),
// which the order store's notifications set too.
#include "platform/HandlerMark.h"

class tolvLineDispatch
{
public:
    tolvLineDispatch() = default;
    tolvLineDispatch(const tolvLineDispatch &) = delete;
    tolvLineDispatch &operator=(const tolvLineDispatch &) = delete;

    // How many line, price or store dispatches are running on this thread.
    static int Depth() { return platform::HandlerMark::Depth(); }

private:
    platform::HandlerMark m_mark;
};
