/*
 * Maps feed keys to subscription managers for the whole process. Each entry is a heap-allocated
 * QPointer, so a destroyed manager leaves an empty slot behind that Examine reads as nullptr and
 * AddSubMgr fills again instead of adding a second entry.
 */
#include "Source/Core/Prices/TSubMgrTable.h"

#include "tolvlib/TsubMgr.h"

#include <memory>

namespace {

TSubMgrTable &OwnTable()
{
    static TSubMgrTable table;
    return table;
}

} // namespace

TSubMgrTable *TSubMgrTable::GetInstance()
{
    return &OwnTable();
}

QString TSubMgrTable::FeedKey(const QString &instanceId, const QString &socketName)
{
    return instanceId + u'_' + socketName;
}

QString TSubMgrTable::OrderDataKey(const QString &instanceId)
{
    return FeedKey(instanceId, QStringLiteral("ORDDDS"));
}

TSubMgrTable::TSubMgrTable() = default;

TSubMgrTable::~TSubMgrTable() = default;

bool TSubMgrTable::AddSubMgr(const QString &key, TsubMgr *manager)
{
    if (!manager)
        return false;
    if (QPointer<TsubMgr> *held = m_managers.Examine(key)) {
        if (!held->isNull())
            return false;
        // The line was closed and opened again: the new manager takes the key.
        *held = manager;
        return true;
    }
    // The unique_ptr keeps the entry until AddItem has accepted it, so a refused add frees it on
    // return.
    auto entry = std::make_unique<QPointer<TsubMgr>>(manager);
    if (!m_managers.AddItem(key, entry.get()))
        return false;
    entry.release(); // the table owns it now
    return true;
}

TsubMgr *TSubMgrTable::Examine(const QString &key) const
{
    const QPointer<TsubMgr> *held = m_managers.Examine(key);
    return held ? held->data() : nullptr;
}
