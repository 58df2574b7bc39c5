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
    release(index);
    TsubMgr *mgr = TsubMgr::last();
    TsubItem *item = mgr ? mgr->symbolOf(symbol) : nullptr;
    Entry &e = m_entries[size_t(index)];
    e.symbol = symbol;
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
    e.symbol.clear();
}

void TPriceListSymbols::erase(int index)
{
    if (index < 0 || index >= count())
        return;
    unregister(m_entries[size_t(index)]);
    m_entries.erase(m_entries.begin() + index);
    rebuildIndex();
}

void TPriceListSymbols::clear()
{
    for (Entry &e : m_entries)
        unregister(e);
    m_entries.clear();
    m_rowOfItem.clear();
}

void TPriceListSymbols::rebuildIndex()
{
    m_rowOfItem.clear();
    for (int i = 0; i < count(); ++i)
        if (m_entries[size_t(i)].item)
            m_rowOfItem.insert(m_entries[size_t(i)].item, i);
}

int TPriceListSymbols::find(const QString &symbol, int except) const
{
    for (int i = 0; i < count(); ++i)
        if (i != except && m_entries[size_t(i)].symbol == symbol)
            return i;
    return -1;
}

int TPriceListSymbols::countSymbols() const
{
    int n = 0;
    for (const Entry &e : m_entries)
        if (!e.symbol.isEmpty())
            ++n;
    return n;
}

QStringList TPriceListSymbols::symbols() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.symbol;
    return out;
}
