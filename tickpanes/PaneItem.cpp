/*
 * Ties a pane's callback to one borrowed item, going through get() before touching it so that a
 * departed manager makes the hold read as empty.
 */
#include "tickpanes/PaneItem.h"

#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

void PaneItem::set(TsubItem *item)
{
    if (item == get() && item)
        return;
    // Has to run before m_item changes, because it reaches the old item through get().
    unlisten();
    m_item = item;
    m_manager = item ? item->Manager : nullptr;
    m_managed = item && item->Manager;
}

TsubItem *PaneItem::get() const
{
    if (!m_item || (m_managed && !m_manager))
        return nullptr;
    return m_item;
}

void PaneItem::listen(Handler handler)
{
    TsubItem *item = get();
    if (!item || m_listening)
        return;
    item->AddOnData(m_owner, std::move(handler), tolvHandlerKey(quintptr(this)));
    m_listening = true;
}

void PaneItem::unlisten()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (TsubItem *item = get())
        item->DeleteOnData(static_cast<const void *>(m_owner), tolvHandlerKey(quintptr(this)));
}
