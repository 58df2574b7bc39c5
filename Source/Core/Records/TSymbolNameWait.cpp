/*
 * Fetches a symbol's names from its price item, or waits for the item's first data with one
 * registration. Ask makes the registration, and Cancel takes it back when data come, the symbol or
 * manager changes, or the owner goes.
 */
#include "Source/Core/Records/TSymbolNameWait.h"

#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

namespace {
// The registration's key in the item's callback list.
const tolvHandlerKey kNameHandler(quintptr(0x4e414d45));
} // namespace

TsubItem *TSymbolNameWait::Ask(const QString &symbol, std::function<void(TsubItem *)> arrived)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr || symbol.isEmpty())
        return nullptr;
    TsubItem *item = mgr->symbolOf(symbol);
    if (item->State != 0)
        return item;
    // A repeated question for the same symbol keeps the registration and the callback it was made
    // with.
    if (m_manager != mgr || m_symbol != symbol) {
        Cancel();
        item->AddOnData(m_owner,
                        [this, arrived = std::move(arrived)](TsubItem *s) {
                            const auto call = arrived; // outlives the registration taken back here
                            Cancel();
                            call(s);
                        },
                        kNameHandler);
        m_manager = mgr;
        m_symbol = symbol;
    }
    return nullptr;
}

void TSymbolNameWait::Cancel()
{
    // The guarded pointer is null once the manager is gone; then only the fields are cleared.
    if (m_manager)
        if (TsubItem *item = m_manager->FindItem(m_symbol))
            item->DeleteOnData(m_owner, kNameHandler);
    m_manager = nullptr;
    m_symbol.clear();
}

QString TSymbolNameWait::EnglishName(const TsubItem *item)
{
    return item->getValue(21);
}

QString TSymbolNameWait::ChineseName(const TsubItem *item)
{
    return DeCodeChinese(platform::FromUnicode(item->getValue(36)), 950);
}
