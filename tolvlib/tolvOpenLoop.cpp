#include "tolvlib/tolvOpenLoop.h"

#include <QList>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

QList<tolvOpenLoop *> &Open()
{
    static QList<tolvOpenLoop *> open;
    return open;
}

// The number of loops that ran below the program's own one when it was
// marked; -1 while none is marked.
int &MainLoopBelow()
{
    static int below = -1;
    return below;
}

int LoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

tolvOpenLoop::tolvOpenLoop(std::function<void()> cancel)
    : m_cancel(std::move(cancel))
{
    Open().append(this);
}

tolvOpenLoop::~tolvOpenLoop()
{
    Open().removeOne(this);
}

int tolvOpenLoop::Count()
{
    return int(Open().size());
}

int tolvOpenLoop::FramesAboveMainLoop()
{
    const int below = MainLoopBelow();
    if (below < 0)
        return 0;
    // The program's loop itself is the one just above those below it.
    return std::max(0, LoopLevel() - below - 1);
}

void tolvOpenLoop::CancelAll()
{
    // Innermost first; a cancel may end other loops as it goes, so each is
    // looked for again before it is asked.
    const QList<tolvOpenLoop *> open = Open();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        tolvOpenLoop *loop = *it;
        if (!Open().contains(loop) || !loop->m_cancel || loop->m_cancelling)
            continue;
        loop->m_cancelling = true;
        // A copy: the cancel may end the loop whose mark holds it.
        const std::function<void()> cancel = loop->m_cancel;
        cancel();
        if (Open().contains(loop))
            loop->m_cancelling = false;
    }
}

tolvMainLoopMark::tolvMainLoopMark()
    : m_outer(std::exchange(MainLoopBelow(), LoopLevel()))
{
}

tolvMainLoopMark::~tolvMainLoopMark()
{
    MainLoopBelow() = m_outer;
}
