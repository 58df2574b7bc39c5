/*
 * Links a record to its symbol's price item through a callback registered under the record's own
 * address, and forwards updates to OnDataUpdate, logging standard exceptions.
 */
#include "tolvPlotvane/TDataLoadRecord.h"

#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvlib/TsubItem.h"

TDataLoadRecord::~TDataLoadRecord()
{
    SetSubMgr(nullptr);
}

void TDataLoadRecord::SetSubMgr(TsubMgr *mgr)
{
    // Must run before m_subMgr changes: Item() finds the old registration through the old manager
    // and the current Symbol.
    if (TsubItem *item = Item())
        item->DeleteAllOnData(this);
    m_subMgr = mgr;
    if (mgr && !Symbol.isEmpty()) {
        TsubItem *item = mgr->symbolOf(Symbol);
        item->AddOnData(static_cast<const void *>(this), [this](TsubItem *sender) { DataUpdateHandler(sender); });
    }
}

TsubItem *TDataLoadRecord::Item() const
{
    return m_subMgr ? m_subMgr->FindItem(Symbol) : nullptr;
}

void TDataLoadRecord::DataUpdateHandler(TsubItem *item)
{
    if (!OnDataUpdate)
        return;
    try {
        OnDataUpdate(this);
    } catch (const std::exception &e) {
        AppendToErrorLog(QStringLiteral("DDS DataUpdate: %1\r\n%2\r\n\r\n")
                             .arg(QString::fromLocal8Bit(e.what()), item ? item->getAttrValueList() : QString()));
    }
}
