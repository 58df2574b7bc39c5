#include "Source/Core/Events/TScreenLockGate.h"

#include <QCoreApplication>
#include <QPointer>

#include <deque>
#include <utility>

namespace {

struct LockGateState
{
    int holds = 0;
    struct Work
    {
        QPointer<QObject> owner;
        std::function<void()> run;
    };
    std::deque<Work> kept;
    bool runPosted = false;
};

LockGateState &LockGate()
{
    static LockGateState gate;
    return gate;
}

} // namespace

TScreenLockGate::Hold TScreenLockGate::Close()
{
    ++LockGate().holds;
    return Hold([] { Open(); });
}

bool TScreenLockGate::IsClosed()
{
    return LockGate().holds > 0;
}

bool TScreenLockGate::MustWait()
{
    return IsClosed() || !LockGate().kept.empty();
}

void TScreenLockGate::Keep(QObject *owner, std::function<void()> work)
{
    LockGate().kept.push_back({owner, std::move(work)});
    if (!IsClosed())
        PostRun();
}

int TScreenLockGate::Kept()
{
    return int(LockGate().kept.size());
}

void TScreenLockGate::Open()
{
    LockGateState &gate = LockGate();
    if (--gate.holds == 0 && !gate.kept.empty())
        PostRun();
}

void TScreenLockGate::PostRun()
{
    // From the event loop: the unlock that opened the gate finishes first,
    // and no kept work runs inside the frame that gave the hold back.
    LockGateState &gate = LockGate();
    if (gate.runPosted)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        RunKept();
        return;
    }
    gate.runPosted = true;
    QMetaObject::invokeMethod(
        app,
        [] {
            LockGate().runPosted = false;
            RunKept();
        },
        Qt::QueuedConnection);
}

void TScreenLockGate::RunKept()
{
    // One at a time, each taken off before it runs: a piece that opens a
    // box runs the event loop, and a lock that comes in there closes the
    // gate again for the rest.
    LockGateState &gate = LockGate();
    while (gate.holds == 0 && !gate.kept.empty()) {
        LockGateState::Work work = std::move(gate.kept.front());
        gate.kept.pop_front();
        if (work.owner && work.run)
            work.run();
    }
}
