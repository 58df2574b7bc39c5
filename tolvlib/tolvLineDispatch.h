#pragma once
// Marks a line being handed to its handlers, for the duration of the call.
// The line links and the price manager mark their dispatch. Qt does not
// signal a socket again until its read handler returns, so a nested wait
// started inside one would hold every later line of that link (and every
// price behind it) until the wait ends: tolvNestedWait reports such a start.
class tolvLineDispatch
{
public:
    tolvLineDispatch();
    ~tolvLineDispatch();
    tolvLineDispatch(const tolvLineDispatch &) = delete;
    tolvLineDispatch &operator=(const tolvLineDispatch &) = delete;

    // How many line dispatches are running on this thread.
    static int Depth();
};
