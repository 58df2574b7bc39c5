#include "Source/Core/Prices/TSpreadCollection.h"

#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

namespace {

constexpr int kLadderAttr = 73;

// States in which a ladder item's attributes are its data: nothing yet, or
// live. Errors, invalidation and closing leave the ladder as it was.
bool HoldsLadder(const TsubItem *item)
{
    return item->State == 0 || item->State == 1;
}

} // namespace

const QString &TSpreadCollection::TableUpdateChannel()
{
    static const QString name = QStringLiteral("CID_SpreadCollectionTableUpdate");
    return name;
}

TSpreadCollection *TSpreadCollection::GetInstance()
{
    // Never freed: price items and views unregister from it while the
    // program shuts down.
    static TSpreadCollection *instance = new TSpreadCollection;
    return instance;
}

TSpreadCollection::TSpreadCollection() = default;

// The price items keep no dangling registration: they watch this object and
// drop its handlers once it is gone.
TSpreadCollection::~TSpreadCollection() = default;

TSpreadTable *TSpreadCollection::AddTable(const QString &id, const QString &ladderText)
{
    auto table = std::make_unique<TSpreadTable>(id, ladderText);
    TSpreadTable *made = table.get();
    m_owned.push_back(std::move(table));
    m_tables.AddItem(id, made);
    return made;
}

TSpreadTable *TSpreadCollection::GetSpreadTable(const QString &id)
{
    if (id.isEmpty())
        return nullptr;
    if (TSpreadTable *table = m_tables.GetItem(id))
        return table;
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return nullptr;
    TsubItem *item = mgr->symbolOf(id);
    // Re-registered rather than added again, so repeated requests leave one.
    item->DeleteOnData(this, &TSpreadCollection::OnSpreadDummyUpdate);
    item->AddOnData(this, &TSpreadCollection::OnSpreadDummyUpdate);
    if (item->State == 1)
        return AddTable(id, item->getValue(kLadderAttr));
    item->DeleteOnData(this, &TSpreadCollection::OnSpreadUpdate);
    item->AddOnData(this, &TSpreadCollection::OnSpreadUpdate);
    return nullptr;
}

void TSpreadCollection::RegisterSpreadCallBack(void *custom, TChangeNotifyEvent callback, const QObject *guard)
{
    m_notifier.RegisterChannelizedCallback(TableUpdateChannel(), std::move(callback), custom, guard);
}

void TSpreadCollection::RemoveSpreadCallBack(const void *custom)
{
    m_notifier.RemoveChannelizedCallback(TableUpdateChannel(), custom);
}

void TSpreadCollection::OnSpreadUpdate(TsubItem *sender)
{
    if (!sender || !HoldsLadder(sender))
        return; // keeps waiting
    const QString text = sender->getValue(kLadderAttr);
    TSpreadTable *table = m_tables.GetItem(sender->Key());
    if (table)
        table->Parse(text);
    else
        table = AddTable(sender->Key(), text);
    sender->DeleteOnData(this, &TSpreadCollection::OnSpreadUpdate);
    if (OnTableReady)
        OnTableReady(sender);
    FireSpread(table);
}

void TSpreadCollection::OnSpreadDummyUpdate(TsubItem *sender)
{
    if (!sender || !HoldsLadder(sender))
        return;
    TSpreadTable *table = m_tables.GetItem(sender->Key());
    if (!table)
        return; // the first data is OnSpreadUpdate's
    const QString text = sender->getValue(kLadderAttr);
    // An update without a ladder text keeps the last good ladder.
    if (text.isEmpty() || text == table->LadderText())
        return;
    // Changed in place: callers keep borrowing the same table.
    table->Parse(text);
    FireSpread(table);
}

void TSpreadCollection::FireSpread(TSpreadTable *table)
{
    m_notifier.FireChannelizedEvent(TableUpdateChannel(), table);
}
