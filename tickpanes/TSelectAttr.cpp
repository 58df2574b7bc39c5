#include "tickpanes/TSelectAttr.h"

#include <algorithm>

void TSelectAttr::Add(const void *owner, const HandlerKey &handler, TSelectAttrEvent event, QObject *guard)
{
    if (int(m_regs.size()) >= m_capacity) {
        m_capacity = 2 * (m_capacity + 1);
        m_regs.reserve(size_t(m_capacity));
    }
    m_regs.push_back({owner, handler, std::move(event), QPointer<QObject>(guard), guard != nullptr, false});
}

void TSelectAttr::Delete(const void *owner, const HandlerKey &handler)
{
    for (auto &r : m_regs) {
        if (!r.removed && r.owner == owner && r.handler == handler) {
            r.removed = true;
            break;
        }
    }
    Purge();
}

void TSelectAttr::DeleteOwner(const void *owner)
{
    for (auto &r : m_regs)
        if (r.owner == owner)
            r.removed = true;
    Purge();
}

void TSelectAttr::Purge()
{
    // While a dispatch runs, entries only get marked so that its indexes stay valid.
    if (m_dispatching > 0)
        return;
    m_regs.erase(std::remove_if(m_regs.begin(), m_regs.end(), [](const Registration &r) { return r.removed; }),
                 m_regs.end());
}

int TSelectAttr::getCount() const
{
    return int(std::count_if(m_regs.begin(), m_regs.end(), [](const Registration &r) { return !r.removed; }));
}

void TSelectAttr::DispatchSelect(TsubItem *anItem, int attr, bool isShowOrder)
{
    struct Depth {
        TSelectAttr &s;
        explicit Depth(TSelectAttr &d) : s(d) { ++s.m_dispatching; }
        ~Depth()
        {
            --s.m_dispatching;
            s.Purge();
        }
    } depth(*this);

    const size_t n = m_regs.size();
    for (size_t i = 0; i < n; ++i) {
        Registration &r = m_regs[i];
        if (r.removed)
            continue;
        if (r.guarded && r.guard.isNull()) {
            r.removed = true;
            continue;
        }
        // A copy: the handler may register others and so move the array.
        TSelectAttrEvent event = r.event;
        event(anItem, attr, isShowOrder);
    }
}

TSelectAttr &defaultSelection()
{
    static TSelectAttr instance;
    return instance;
}
