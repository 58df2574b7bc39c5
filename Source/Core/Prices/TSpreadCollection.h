#pragma once
// The program's tick ladders by spread table id, built from the price feed.
// A product's price item names its ladder in attribute 73; the ladder itself
// is a price item keyed by that id whose attribute 73 holds the ladder text.
// A ladder that has not arrived yet answers nullptr: the caller registers on
// "CID_SpreadCollectionTableUpdate" and asks again when told.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "tolvlib/TElHashList.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TsubItem;

class TSpreadCollection : public QObject
{
public:
    static const QString &TableUpdateChannel(); // "CID_SpreadCollectionTableUpdate"

    // Created on first use, never freed.
    static TSpreadCollection *GetInstance();

    TSpreadCollection();
    ~TSpreadCollection() override;

    // The ladder for the id, or nullptr while it has not arrived (the ladder
    // item is then subscribed on the subscription manager created last). An
    // empty id answers nullptr and subscribes nothing.
    TSpreadTable *GetSpreadTable(const QString &id);

    // The callback's data is the TSpreadTable built or changed. A QObject
    // guard is never called after its destruction.
    void RegisterSpreadCallBack(void *custom, TChangeNotifyEvent callback, const QObject *guard = nullptr);
    template <class T>
    void RegisterSpreadCallBack(T *owner, void (T::*method)(void *, void *))
    {
        m_notifier.RegisterChannelizedCallback(TableUpdateChannel(), owner, method);
    }
    void RemoveSpreadCallBack(const void *custom);

    // Price-item callbacks. OnSpreadUpdate waits for the first data of a
    // ladder item; OnSpreadDummyUpdate stays registered for good, which keeps
    // the ladder item open, and applies later changes of the ladder.
    void OnSpreadUpdate(TsubItem *sender);
    void OnSpreadDummyUpdate(TsubItem *sender);
    void FireSpread(TSpreadTable *table);

    // Raised with the ladder's price item when a ladder has first been built
    // from the feed (the main window counts its preloaded ladders with it).
    std::function<void(TsubItem *item)> OnTableReady;

    int TableCount() const { return m_tables.Count(); }
    const TChangeNotifier &Notifier() const { return m_notifier; }

private:
    TSpreadTable *AddTable(const QString &id, const QString &ladderText);

    TElHashList<TSpreadTable> m_tables;
    std::vector<std::unique_ptr<TSpreadTable>> m_owned;
    TChangeNotifier m_notifier;
};
