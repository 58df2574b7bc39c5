/*
 * Keeps the entries in row order beside two indexes, item to row and symbol to rows. subscribe()
 * and release() update the indexes for one row, while erase() shifts rows and has both rebuilt.
 * Dropping an item goes through unregister(), which takes the callback back only while the manager
 * lives.
 */
#include "tickpanes/PriceListSymbols.h"

#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

TPriceListSymbols::TPriceListSymbols(QObject *owner, tolvHandlerKey key, Handler handler)
    : m_owner(owner), m_key(key), m_handler(std::move(handler))
{
}

TPriceListSymbols::~TPriceListSymbols() { clear(); }

QString TPriceListSymbols::symbol(int index) const
{
    return index >= 0 && index < count() ? m_entries[size_t(index)].symbol : QString();
}

TsubItem *TPriceListSymbols::item(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    const Entry &e = m_entries[size_t(index)];
    return e.manager ? e.item : nullptr;
}

TsubMgr *TPriceListSymbols::manager(int index) const
{
    return index >= 0 && index < count() ? m_entries[size_t(index)].manager.data() : nullptr;
}

void TPriceListSymbols::ensure(int index)
{
    if (index >= count())
        m_entries.resize(size_t(index) + 1);
}

void TPriceListSymbols::unregister(Entry &e)
{
    if (e.item) {
        // The item serves only as a key here, so this works even after it has gone with its
        // manager; DeleteOnData needs it alive.
        m_rowOfItem.remove(e.item);
        if (e.manager)
            e.item->DeleteOnData(static_cast<const void *>(m_owner), m_key);
    }
    e.item = nullptr;
    e.manager = nullptr;
}

TsubItem *TPriceListSymbols::subscribe(int index, const QString &symbol)
{
    ensure(index);
    // Released first, so that a row changing its symbol leaves no callback or index entry of the
    // old one behind.
    release(index);
    TsubMgr *mgr = TsubMgr::last();
    TsubItem *item = mgr ? mgr->symbolOf(symbol) : nullptr;
    Entry &e = m_entries[size_t(index)];
    e.symbol = symbol;
    // Indexed even when no item was found, so find() and countSymbols() also cover rows without a
    // subscription.
    if (!symbol.isEmpty())
        m_rowsOfSymbol.insert(symbol, index);
    if (item) {
        item->AddOnData(m_owner, TsubItem::Handler(m_handler), m_key);
        e.item = item;
        e.manager = mgr;
        m_rowOfItem.insert(item, index);
    }
    return item;
}

void TPriceListSymbols::release(int index)
{
    if (index < 0 || index >= count())
        return;
    Entry &e = m_entries[size_t(index)];
    unregister(e);
    if (!e.symbol.isEmpty())
        m_rowsOfSymbol.remove(e.symbol, index);
    e.symbol.clear();
}

void TPriceListSymbols::erase(int index)
{
    if (index < 0 || index >= count())
        return;
    unregister(m_entries[size_t(index)]);
    m_entries.erase(m_entries.begin() + index);
    // With A, B, C in rows 0 to 2, erasing row 0 leaves B at 0 and C at 1, so the stored row
    // numbers no longer hold.
    rebuildIndex();
}

void TPriceListSymbols::clear()
{
    for (Entry &e : m_entries)
        unregister(e);
    m_entries.clear();
    m_rowOfItem.clear();
    m_rowsOfSymbol.clear();
}

void TPriceListSymbols::rebuildIndex()
{
    m_rowOfItem.clear();
    m_rowsOfSymbol.clear();
    for (int i = 0; i < count(); ++i) {
        const Entry &e = m_entries[size_t(i)];
        if (e.item)
            m_rowOfItem.insert(e.item, i);
        if (!e.symbol.isEmpty())
            m_rowsOfSymbol.insert(e.symbol, i);
    }
}

int TPriceListSymbols::find(const QString &symbol, int except) const
{
    // A symbol is normally in one row (two only while a ranking moves it),
    // so the rows under it are few.
    int first = -1;
    // Rows under one key do not come in row order, so the lowest is picked by comparing.
    for (auto it = m_rowsOfSymbol.constFind(symbol); it != m_rowsOfSymbol.cend() && it.key() == symbol; ++it)
        if (it.value() != except && (first < 0 || it.value() < first))
            first = it.value();
    return first;
}

// The multi-hash counts pairs: a symbol in two rows counts twice.
int TPriceListSymbols::countSymbols() const { return int(m_rowsOfSymbol.size()); }

QStringList TPriceListSymbols::symbols() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.symbol;
    return out;
}
