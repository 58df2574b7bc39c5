#include "Source/Core/Prices/TSubMgrTable.h"

#include "tolvlib/TsubMgr.h"

#include <memory>

namespace {

TSubMgrTable *g_installed = nullptr;

TSubMgrTable &OwnTable()
{
    static TSubMgrTable table;
    return table;
}

} // namespace

TSubMgrTable *TSubMgrTable::GetInstance()
{
    return g_installed ? g_installed : &OwnTable();
}

void TSubMgrTable::Install(TSubMgrTable *table)
{
    TSubMgrTable *from = GetInstance();
    if (table && table != from) {
        for (const QString &key : from->m_keys)
            if (TsubMgr *manager = from->Examine(key))
                table->AddSubMgr(key, manager);
    }
    if (from == &OwnTable() || !table) {
        OwnTable().m_managers.Clear();
        OwnTable().m_keys.clear();
    }
    g_installed = table == &OwnTable() ? nullptr : table;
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

TSubMgrTable::~TSubMgrTable()
{
    if (g_installed == this)
        g_installed = nullptr;
}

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
    auto entry = std::make_unique<QPointer<TsubMgr>>(manager);
    if (!m_managers.AddItem(key, entry.get()))
        return false;
    entry.release(); // the table owns it now
    m_keys.append(key);
    return true;
}

TsubMgr *TSubMgrTable::Examine(const QString &key) const
{
    const QPointer<TsubMgr> *held = m_managers.Examine(key);
    return held ? held->data() : nullptr;
}
