/*
 * Keeps guarded pointers to the managers in a table by name, so looking up a destroyed manager
 * gives nullptr rather than a dangling pointer.
 */
#include "Source/Core/Prices/TMsgSenderControl.h"

#include "tolvlib/TsubMgr.h"

#include <memory>

TMsgSenderControl *TMsgSenderControl::GetInstance()
{
    static TMsgSenderControl instance;
    return &instance;
}

TMsgSenderControl::TMsgSenderControl() = default;

TMsgSenderControl::~TMsgSenderControl() = default;

bool TMsgSenderControl::AddSubMgr(const QString &name, TsubMgr *manager)
{
    if (!manager)
        return false;
    if (QPointer<TsubMgr> *held = m_managers.Examine(name)) {
        if (!held->isNull())
            return false;
        // The line was closed and opened again: the new manager takes the name.
        *held = manager;
        return true;
    }
    // Held by the unique_ptr until AddItem accepts it, so a refused entry is freed here and an
    // accepted one is not freed twice.
    auto entry = std::make_unique<QPointer<TsubMgr>>(manager);
    if (!m_managers.AddItem(name, entry.get()))
        return false;
    entry.release(); // the table owns it now
    return true;
}

TsubMgr *TMsgSenderControl::Examine(const QString &name) const
{
    const QPointer<TsubMgr> *held = m_managers.Examine(name);
    return held ? held->data() : nullptr;
}
