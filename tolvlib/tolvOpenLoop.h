#pragma once
// The program's nested event loops, known in one place. A frame that lets
// the event loop run while it holds windows, views or items it goes on with
// afterwards (a wait for a server's answer, a language switch that closes
// and reopens the views, a drag of a window over the desktop) marks itself
// with a tolvOpenLoop for as long as it runs. Whatever would free such
// things from under it (the close of the main window, the screen lock)
// looks here first, and a close may ask the loops that can be ended early
// to end.
//
// Boxes, modal windows and menus are known to the widget layer; the main
// window adds them when it asks (TRv7BaseMain::LoopsOpen). A window is seen
// only while it shows, though, and one answered or cancelled still has its
// exec on the stack until the frames above it return: the program marks its
// own event loop (tolvMainLoopMark), and every loop that runs above that one
// (a dialog's, a box's, a menu's or a file dialog's exec, a nested wait)
// counts as a frame for as long as it is on the stack, shown or not.
//
// Main thread only.
#include <functional>

class tolvOpenLoop
{
public:
    // cancel, when given, ends the loop early (see CancelAll); it may drop
    // this mark as it does.
    explicit tolvOpenLoop(std::function<void()> cancel = {});
    ~tolvOpenLoop();
    tolvOpenLoop(const tolvOpenLoop &) = delete;
    tolvOpenLoop &operator=(const tolvOpenLoop &) = delete;

    // How many marked loops run now.
    static int Count();
    // How many event loops run above the program's own one, the frames of
    // dialogs, boxes and menus included, shown or not; 0 when the program's
    // loop is not marked (a part run without it).
    static int FramesAboveMainLoop();
    // Asks every marked loop that can be ended early to end; the others run
    // to their own end (a wait ends by its bound).
    static void CancelAll();

private:
    std::function<void()> m_cancel;
    bool m_cancelling = false;
};

// Marks the program's own event loop for as long as it lives: made just
// before that loop runs, on the thread that runs it.
class tolvMainLoopMark
{
public:
    tolvMainLoopMark();
    ~tolvMainLoopMark();
    tolvMainLoopMark(const tolvMainLoopMark &) = delete;
    tolvMainLoopMark &operator=(const tolvMainLoopMark &) = delete;

private:
    int m_outer;
};
