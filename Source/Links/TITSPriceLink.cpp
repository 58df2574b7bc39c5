/*
 * Gives price consumers their items and lists by subscribing through the trading-server client,
 * and turns list updates into plain lists of codes. WatchList ties a handler to row and completion
 * events, UnwatchList removes it under the same two keys, and Install lets the work-mode rules
 * build such links on demand.
 */
#include "Source/Links/TITSPriceLink.h"

#include "Source/Links/orderITS.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"

namespace {

// Names the link's handlers on a list, so that removing them leaves other
// handlers of the same owner alone.
const tolvHandlerKey kRowKey(quintptr(0x4954534cu));
const tolvHandlerKey kCompleteKey(quintptr(0x49545343u));

// Keeps row order and drops repeats: rows 700, 5, 700 give 700, 5.
QStringList Codes(const TsubListData *list)
{
    QStringList codes;
    for (TsubItem *row : list->Rows()) {
        QString code = row->getValue(0);
        if (code.isEmpty())
            code = row->Key();
        if (!code.isEmpty() && !codes.contains(code))
            codes << code;
    }
    return codes;
}

} // namespace

TITSPriceLink::TITSPriceLink(orderITS *its) : m_its(its) {}

TsubItem *TITSPriceLink::SymbolOf(const QString &name)
{
    return m_its ? m_its->SubscribeSymbol(name) : nullptr;
}

void TITSPriceLink::WatchList(const QString &name, QObject *owner, CodesHandler handler)
{
    if (!m_its || !owner)
        return;
    TsubListData *list = m_its->SubscribeList(name);
    // Earlier handlers of this owner go first, so watching a list twice does not call back twice
    // per event.
    UnwatchList(name, owner);
    list->AddOnData(owner, [list, handler](TsubItem *) { handler(Codes(list)); }, kRowKey);
    list->AddOnComplete(owner, [list, handler](TsubList *) { handler(Codes(list)); }, kCompleteKey);
    // Rows may already be there from an earlier subscription, so the handler gets them without
    // waiting for an update.
    if (list->State == 1 || list->getDataCount() > 0)
        handler(Codes(list));
}

void TITSPriceLink::UnwatchList(const QString &name, const QObject *owner)
{
    if (!m_its)
        return;
    if (TsubListData *list = m_its->ListItems.GetItem(name)) {
        list->DeleteOnData(owner, kRowKey);
        list->DeleteOnComplete(owner, kCompleteKey);
    }
}

void TITSPriceLink::Install()
{
    TWorkModePriceLink::SetNetworkLinkFactory([]() -> std::unique_ptr<TPriceLink> {
        orderITS *its = orderITS::GetInstance();
        if (!its)
            return nullptr;
        return std::make_unique<TITSPriceLink>(its);
    });
}

void TITSPriceLink::Uninstall()
{
    TWorkModePriceLink::SetNetworkLinkFactory(nullptr);
}
