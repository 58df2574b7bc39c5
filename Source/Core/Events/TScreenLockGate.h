#pragma once
// What would show the desk waits here while the screen lock hides it.
//
// The screen lock closes the gate from the moment it starts to go up until
// the desk is back after the unlock. Work that would show views, orders or
// figures (a view opened by name, the start's desktop load, an order's
// error window) asks first: while the gate is open it goes on at once;
// while it is closed it is kept, and once the gate opens again it runs from
// the event loop, in the order it was kept, as it would have run without
// the lock. Work whose owner went meanwhile is dropped. A question or
// notice that shows nothing of the desk (a lost link, the restart question)
// does not ask: it comes over the lock.
//
// The gate is closed while any hold is out, so two locks (or a lock that
// goes while it is up) never open it early. Main thread only.
#include "Source/Core/Events/THold.h"

#include <QObject>

#include <functional>

class TScreenLockGate
{
public:
    // Keeps the gate closed for as long as it lives.
    using Hold = THold;

    // Closes the gate until the hold goes.
    [[nodiscard]] static Hold Close();
    static bool IsClosed();
    // The gate is closed, or work kept before still waits to run: what
    // comes now keeps its place behind that work (Keep), as shown at once
    // it would stand before what came first.
    static bool MustWait();
    // Keeps work until the gate is open, then runs it from the event loop
    // (also when the gate is open now); dropped when owner goes first.
    static void Keep(QObject *owner, std::function<void()> work);
    // Work kept and not yet run.
    static int Kept();

private:
    static void Open();
    static void PostRun();
    static void RunKept();
};
