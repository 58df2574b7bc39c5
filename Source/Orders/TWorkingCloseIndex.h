#pragma once
// The working close orders of the store, summed by account, symbol and
// side, so that what still may be closed of a position is one look-up and
// a position monitor's print costs its account's symbols, not the whole
// store. The store re-reads an order into the index whenever it merges or
// announces it; each order's last contribution is kept, so re-reading one
// order replaces exactly what it gave before.
//
// A working close order is what TPositionCloseOrders::IsWorkingClose says.
// The index keeps no pointer it would read again: an order's key is only
// its identity.
#include <QHash>
#include <QString>

class TtolvOrder;

class TWorkingCloseIndex
{
public:
    // The working close quantities of one symbol of one account: by the
    // orders' side (0 buy, 1 sell) and over every side value.
    struct Sums {
        qint64 Buy = 0;
        qint64 Sell = 0;
        qint64 All = 0;
        bool IsEmpty() const { return Buy == 0 && Sell == 0 && All == 0; }
    };

    void Update(const TtolvOrder &order);
    void Remove(const TtolvOrder *order);
    void Clear();

    // The sums of the account's symbol; zero when it has none.
    Sums Of(const QString &account, const QString &symbol) const;
    // Symbol -> sums for one account; nullptr when it has no working close order.
    const QHash<QString, Sums> *OfAccount(const QString &account) const;
    // Orders counted now.
    int Count() const { return int(m_entries.size()); }

private:
    struct Entry {
        QString Account;
        QString Symbol;
        int Side = 0;
        qint64 Quantity = 0;
    };
    void Add(const Entry &entry, int sign);

    QHash<const TtolvOrder *, Entry> m_entries;
    QHash<QString, QHash<QString, Sums>> m_byAccount;
};
