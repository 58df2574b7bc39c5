#pragma once
// The symbols of a price list and their price items: entry i is data row i.
// Each entry borrows its item from the subscription manager made last and
// keeps one data callback registered on it for the list; releasing an entry
// (or destroying the store) takes the callback back. Items go with their
// manager: an entry whose manager is gone has no item any more.
#include "tolvlib/TsubCallbacks.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TsubItem;
class TsubMgr;

class TPriceListSymbols
{
public:
    using Handler = std::function<void(TsubItem *)>;
    // The callbacks are registered with owner as their owner, under key.
    TPriceListSymbols(QObject *owner, tolvHandlerKey key, Handler handler);
    ~TPriceListSymbols();
    TPriceListSymbols(const TPriceListSymbols &) = delete;
    TPriceListSymbols &operator=(const TPriceListSymbols &) = delete;

    int count() const { return int(m_entries.size()); }
    // Empty out of range.
    QString symbol(int index) const;
    // nullptr out of range, without an item, or once its manager is gone.
    TsubItem *item(int index) const;
    TsubMgr *manager(int index) const;
    // Empty entries up to index.
    void ensure(int index);
    // The entry takes the symbol and its item (asked for, so subscribed,
    // from the manager made last when there is one); returns the item.
    TsubItem *subscribe(int index, const QString &symbol);
    // Takes the entry's callback back and empties it.
    void release(int index);
    // Releases and removes the entry; later entries move up.
    void erase(int index);
    void clear();

    // Position of the entry holding the item, -1 when none.
    int rowOf(const TsubItem *item) const { return m_rowOfItem.value(item, -1); }
    // Whether the row shows the item, for an item that is known to be alive
    // (one running its callbacks): its manager then is too, and need not be
    // asked, which on every update of a busy list is a miss of the cache.
    bool holds(int index, const TsubItem *item) const
    {
        return index >= 0 && index < count() && m_entries[size_t(index)].item == item;
    }
    // Position of the symbol, not counting entry except; -1 when absent.
    int find(const QString &symbol, int except) const;
    // Entries with a symbol.
    int countSymbols() const;
    QStringList symbols() const;

private:
    struct Entry {
        QString symbol;
        TsubItem *item = nullptr;
        QPointer<TsubMgr> manager;
    };
    void unregister(Entry &e);
    void rebuildIndex();

    QObject *m_owner;
    tolvHandlerKey m_key;
    Handler m_handler;
    std::vector<Entry> m_entries;
    QHash<const TsubItem *, int> m_rowOfItem;
    // The rows of each symbol shown (empty entries left out): finding a
    // symbol among thousands of rows is one lookup.
    QMultiHash<QString, int> m_rowsOfSymbol;
};
