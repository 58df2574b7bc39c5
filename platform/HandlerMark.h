#pragma once
// Marks a line, price or store notification being handed to its handlers,
// for the duration of the call. One thread serves every socket: a box or a
// nested loop opened inside such a handler stops that link (Qt signals a
// socket again only after its handler returns) and lets timers, the screen
// lock and later lines run inside it. The line links, the price manager and
// the order store set the mark; the message seam and the nested wait check
// it and report a box or wait started under it (platform::ReportFault).
namespace platform {

class HandlerMark
{
public:
    HandlerMark();
    ~HandlerMark();
    HandlerMark(const HandlerMark &) = delete;
    HandlerMark &operator=(const HandlerMark &) = delete;

    // How many marked dispatches are running on this thread.
    static int Depth();
};

} // namespace platform
