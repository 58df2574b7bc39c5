#pragma once
// A wait for an answer on the main thread: a nested event loop that lets
// sockets, timers and painting go on, bounded by a time-out. Keys and mouse
// clicks wait until it ends, so that the user cannot start a second action
// (or close the window that is waiting) underneath the first one.
//
// Handlers run inside the wait may still destroy the object the wait belongs
// to. Guard it: the wait then ends at once and reports Gone, and the caller
// must touch nothing of that object afterwards.
//
// A wait must start from the event loop, never from inside a line handler
// (tolvLineDispatch): that link would stop until the wait ends. Such a start
// is logged as an error with its caller and reported as a fault
// (platform::ReportFault), which fails the running test in the test programs.
#include <QEventLoop>
#include <QObject>
#include <QTimer>

class tolvNestedWait
{
public:
    enum Outcome {
        Ended,    // Quit() or a QuitOn signal
        TimedOut, // the time-out passed first
        Gone,     // a guarded object was destroyed
    };

    // A time-out below 0 counts as 0. The caller's file, line and function
    // (filled in where the wait is made) name it in the report of a wait
    // started inside a line handler. Compiler built-ins rather than
    // std::source_location, which the fuzz build's clang cannot compile
    // against the system's C++ library.
    explicit tolvNestedWait(int timeoutMs, const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                            const char *function = __builtin_FUNCTION());
    ~tolvNestedWait();
    tolvNestedWait(const tolvNestedWait &) = delete;
    tolvNestedWait &operator=(const tolvNestedWait &) = delete;

    // Ends the wait when sender emits signal.
    template <class Sender, class Signal>
    void QuitOn(const Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, &m_loop, [this] { Quit(); });
    }
    // Ends the wait with Gone when the object is destroyed (also before Run).
    void Guard(const QObject *object);
    void Quit();

    // Waits (returns at once when already ended). Only one Run per wait.
    Outcome Run();

    // How many waits are running on this thread, innermost included.
    static int Depth();

private:
    QEventLoop m_loop;
    QTimer m_timer;
    const char *m_file;
    int m_line;
    const char *m_function;
    bool m_ended = false;
    bool m_gone = false;
    bool m_timedOut = false;
};
