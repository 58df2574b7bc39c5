#include "tolvlib/tolvOpenLoop.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace {

QList<tolvOpenLoop *> &Open()
{
    static QList<tolvOpenLoop *> open;
    return open;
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
