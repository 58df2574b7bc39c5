/*
 * Picks the feed for price items and code lists by work mode, and adapts a subscription manager to
 * the common link interface. Layers above install their facts as hooks in one process-wide set;
 * ForWorkMode reads them when called and returns a link the caller owns, or nullptr. A link
 * already made keeps its manager, so hooks have to be installed before the link is asked for.
 */
#include "Source/Core/Prices/TPriceLink.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

namespace {

// Names the link's handler on a list, so that removing it leaves other
// handlers of the same owner alone.
const tolvHandlerKey kListKey(quintptr(0x5052434cu));

struct Hooks
{
    std::function<int()> workMode;
    std::function<QString()> loginInstance;
    TWorkModePriceLink::NetworkLinkFactory networkLink;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}

} // namespace

TSubMgrPriceLink::TSubMgrPriceLink(TsubMgr *manager) : m_manager(manager) {}

TsubItem *TSubMgrPriceLink::SymbolOf(const QString &name)
{
    return m_manager ? m_manager->symbolOf(name) : nullptr;
}

// A second call for the same owner and list replaces the handler. Codes already present are
// delivered from inside this call, after registration, so the handler must be ready to run before
// WatchList returns.
void TSubMgrPriceLink::WatchList(const QString &name, QObject *owner, CodesHandler handler)
{
    if (!m_manager || !owner)
        return;
    TsubList *list = m_manager->listOf(name, true);
    list->DeleteOnComplete(owner, kListKey);
    list->AddOnComplete(owner, [handler](TsubList *l) { handler(l->Strings); }, kListKey);
    if (list->State == 1 || list->Count() > 0)
        handler(list->Strings);
}

void TSubMgrPriceLink::UnwatchList(const QString &name, const QObject *owner)
{
    if (!m_manager)
        return;
    if (TsubList *list = m_manager->FindList(name))
        list->DeleteOnComplete(owner, kListKey);
}

// Only the first letter counts, in either case: "internet" gives 1, "ae" gives 2 and an empty text
// gives 0.
int TWorkModePriceLink::WorkModeOf(const QString &connectionMode)
{
    const QChar first = connectionMode.isEmpty() ? QChar() : connectionMode.at(0).toUpper();
    if (first == u'I')
        return wmInternet;
    if (first == u'A')
        return wmAE;
    return wmDB;
}

static_assert(int(TWorkModePriceLink::wmDB) == int(cmDBMode) && int(TWorkModePriceLink::wmInternet) == int(cmIMode)
                  && int(TWorkModePriceLink::wmAE) == int(cmAEMode),
              "the price link's work modes are the process's");

int TWorkModePriceLink::WorkMode()
{
    if (hooks().workMode)
        return hooks().workMode();
    // The process's work mode, as the application profile read it.
    return Rv7ConnectionMode();
}

void TWorkModePriceLink::SetWorkModeReader(std::function<int()> reader)
{
    hooks().workMode = std::move(reader);
}

QString TWorkModePriceLink::LoginInstanceName()
{
    return hooks().loginInstance ? hooks().loginInstance() : QString();
}

void TWorkModePriceLink::SetLoginInstanceReader(std::function<QString()> reader)
{
    hooks().loginInstance = std::move(reader);
}

void TWorkModePriceLink::SetNetworkLinkFactory(NetworkLinkFactory factory)
{
    hooks().networkLink = std::move(factory);
}

// In DB-Mode no link is made while the login instance is unnamed or its manager is not registered.
// Nothing here retries, so the caller has to ask again later.
std::unique_ptr<TPriceLink> TWorkModePriceLink::ForWorkMode()
{
    switch (WorkMode()) {
    case wmDB: {
        const QString instance = LoginInstanceName();
        if (instance.isEmpty())
            return nullptr;
        TsubMgr *manager = TSubMgrTable::GetInstance()->Examine(TSubMgrTable::OrderDataKey(instance));
        if (!manager)
            return nullptr;
        return std::make_unique<TSubMgrPriceLink>(manager);
    }
    case wmInternet:
    case wmAE:
        return hooks().networkLink ? hooks().networkLink() : nullptr;
    default:
        return nullptr;
    }
}

void TWorkModePriceLink::ResetHooks()
{
    // Assigning a fresh struct also covers hooks added to it later.
    hooks() = Hooks{};
}
