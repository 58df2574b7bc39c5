/*
 * Finds the chain's precision from the first non-empty member of its option list. take applies the
 * member's static record at once if it has its image, else waits for one callback; drop cancels
 * that wait.
 */
#include "tickpanes/OptionChainPrecision.h"

#include "tolvlib/TsubList.h"

TOptionChainPrecision::TOptionChainPrecision(QObject *owner, tolvHandlerKey key, const BySpread &bySpread,
                                             std::function<void()> changed)
    : m_owner(owner), m_key(key), m_bySpread(bySpread), m_changed(std::move(changed))
{
}

TOptionChainPrecision::~TOptionChainPrecision() { drop(); }

void TOptionChainPrecision::drop()
{
    if (TsubItem *i = m_item.get())
        i->DeleteOnData(m_owner, m_key);
    m_item.reset();
}

void TOptionChainPrecision::take(const TsubList *options)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    drop();
    for (const QString &member : options->Strings) {
        if (member.isEmpty())
            continue;
        TsubItem *item = mgr->SymbolOfStatic(member);
        if (StaticImaged(item)) {
            apply(item);
        } else {
            m_item = {item, mgr};
            // The callback runs once. It clears m_item before apply, because the changed handler
            // may call take again and store a new item there.
            item->AddOnData(
                m_owner,
                [this](TsubItem *i) {
                    i->DeleteOnData(m_owner, m_key);
                    m_item.reset();
                    apply(i);
                },
                m_key);
        }
        return;
    }
}

void TOptionChainPrecision::apply(TsubItem *item)
{
    // Without a table m_spread keeps its value, but the handler below still runs.
    if (m_bySpread)
        m_spread = m_bySpread(item->getValue(73));
    m_changed();
}
