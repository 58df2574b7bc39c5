#include "tickpanes/QuoteLookups.h"

#include "tickpanes/QuoteAttrMap.h"
#include "tolvlib/TsubMgr.h"

#include <QPointer>

namespace {

// The item stays with its manager; the view reads through it only while that
// manager is alive, so a source kept past the manager's end reads nothing.
TQuoteAttrSource SourceOf(TsubMgr *mgr, TsubItem *item)
{
    TQuoteAttrSource s;
    s.key = item->Key();
    s.state = item->State;
    s.value = [mgr = QPointer<TsubMgr>(mgr), item](int id) {
        return mgr ? platform::FromUnicode(item->getValue(id), -1) : QByteArray();
    };
    return s;
}

std::optional<TQuoteAttrSource> LiveItemOf(const QString &symbol)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr || symbol.isEmpty())
        return std::nullopt;
    return SourceOf(mgr, mgr->symbolOf(symbol));
}

std::optional<TQuoteAttrSource> StaticOf(const QString &symbol)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr || symbol.isEmpty())
        return std::nullopt;
    return SourceOf(mgr, mgr->SymbolOfStatic(symbol));
}

} // namespace

void InstallQuoteLookups()
{
    // A lookup the host installed itself is kept.
    if (!HasUnderlyingLookup())
        SetUnderlyingLookup(LiveItemOf);
    if (!HasStaticItemLookup())
        SetStaticItemLookup(StaticOf);
}
