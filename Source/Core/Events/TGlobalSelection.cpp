/*
 * Keeps texts, counted list entries and object references in three separate stores, each looked up
 * by an integer key. A change is written to its store before it is fired, so a listener that reads
 * back sees the new state.
 */
#include "Source/Core/Events/TGlobalSelection.h"

TGlobalSelection *TGlobalSelection::GetInstance()
{
    // Deliberately never freed: views and models unregister from it while
    // the program shuts down.
    static TGlobalSelection *instance = new TGlobalSelection;
    return instance;
}

// Key 10 gives the channel "10" whichever store changed, so a listener must check which
// alternative the TSelectionChange holds.
platform::NotifyChannel<TSelectionChange> TGlobalSelection::Channel(int key)
{
    return platform::NotifyChannel<TSelectionChange>(QString::number(key));
}

TGlobalSelection::TGlobalSelection() = default;

TGlobalSelection::~TGlobalSelection() = default;

void TGlobalSelection::getValue(int key, QString &text) const
{
    text = m_values.getValue(key);
}

QString TGlobalSelection::getValue(int key) const
{
    return m_values.getValue(key);
}

void TGlobalSelection::setValue(int key, const QString &text)
{
    const bool alwaysAnnounced = key == kOrderEntryAccount || key == kOrderEntrySymbol || key == kAlwaysAnnounced;
    // A key never set reads as empty, so setting an empty text on it counts as unchanged.
    if (!alwaysAnnounced && m_values.getValue(key) == text)
        return;
    m_values.setValue(key, text);
    const TAttrObject *values = &m_values;
    Fire(ValueSet, values);
    Fire(Channel(key), TSelectionChange(values));
}

void TGlobalSelection::AddListValue(int key, const QString &text)
{
    if (text.isEmpty())
        return;
    std::unique_ptr<ValueList> &list = m_lists[key];
    if (!list)
        list = std::make_unique<ValueList>();
    TListObject *item = list->index.GetItem(text);
    if (item) {
        ++item->RefCount;
        // An entry outlives its last holder, so a count of 1 here means the value came back from
        // 0. Add, add, remove, remove, add announces lsAdded, lsMore, lsLess, lsRemoved, lsAdded.
        item->State = item->RefCount == 1 ? TListObject::lsAdded : TListObject::lsMore;
    } else {
        auto created = std::make_unique<TListObject>();
        created->Value = text;
        created->RefCount = 1;
        created->State = TListObject::lsAdded;
        item = created.get();
        // The entry lives on the heap, so the pointer taken before the move stays valid for the
        // index when the vector grows.
        list->objects.push_back(std::move(created));
        list->index.AddItem(text, item);
    }
    Fire(Channel(key), TSelectionChange(static_cast<const TListObject *>(item)));
}

void TGlobalSelection::RemoveListValue(int key, const QString &text)
{
    if (text.isEmpty())
        return;
    const auto list = m_lists.find(key);
    if (list == m_lists.end())
        return;
    TListObject *item = list->second->index.GetItem(text);
    // The count never drops below 0: a surplus removal changes and announces nothing.
    if (!item || item->RefCount < 1)
        return;
    --item->RefCount;
    item->State = item->RefCount > 0 ? TListObject::lsLess : TListObject::lsRemoved;
    Fire(Channel(key), TSelectionChange(static_cast<const TListObject *>(item)));
}

bool TGlobalSelection::IsInDataList(int key, const QString &text) const
{
    const auto list = m_lists.find(key);
    if (list == m_lists.end())
        return false;
    const TListObject *item = list->second->index.GetItem(text);
    // Being in the index is not enough, as values without a holder stay there with a count of 0.
    return item && item->RefCount > 0;
}

TListObjectList *TGlobalSelection::GetAttrDataList(int key) const
{
    const auto list = m_lists.find(key);
    // This is the live index, not a copy, so later additions show up in it.
    return list == m_lists.end() ? nullptr : &list->second->index;
}

void TGlobalSelection::SetPointerValue(int key, QObject *reference)
{
    // A destroyed object already reads as nullptr, so storing nullptr after it has gone announces
    // nothing.
    if (GetPointerValue(key) == reference)
        return;
    m_pointers.insert(key, QPointer<QObject>(reference));
    Fire(Channel(key), TSelectionChange(reference));
}

QObject *TGlobalSelection::GetPointerValue(int key) const
{
    return m_pointers.value(key).data();
}

void TGlobalSelection::RemovePointerValue(int key)
{
    m_pointers.remove(key);
}
