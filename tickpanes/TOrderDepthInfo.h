#pragma once
// One side of a contract's order book as a tree: the prices in the order the
// feed lists them, within each price the quantity classes of its orders,
// within each class the orders by id, with order counts and quantity totals
// kept at every level. The full order depth pane builds one per side from
// each order-depth update.
#include "tolvlib/TElHashList.h"

#include <QHash>
#include <QString>
#include <deque>
#include <stdexcept>
#include <vector>

// A quantity that is not a whole number: the order is not added anywhere.
class EOrderDepthQty : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

class TOrderDepthInfo;

class TSpreadInfo
{
public:
    QString OrderID;
    QString Qty;
    QString Price;
    int OrderType = 0; // 0 plain, any other value a combination order
};

class TQtyEntry
{
public:
    TQtyEntry(TOrderDepthInfo *tree, QString level) : m_tree(tree), m_level(std::move(level)) {}
    TQtyEntry(const TQtyEntry &) = delete;
    TQtyEntry &operator=(const TQtyEntry &) = delete;

    // Adds the order unless its id is already in the class; returns whether
    // it was added.
    bool addSpreadInfo(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                       int OrderType);

    // The class's orders in the order they were added.
    const std::vector<TSpreadInfo *> &SpreadInfoHashList() const { return m_orders; }
    int OrderSum() const { return m_orderSum; }
    qint64 ComboSum() const { return m_comboSum; }
    qint64 QtySum() const { return m_qtySum; }
    const QString &Level() const { return m_level; }

private:
    TOrderDepthInfo *m_tree;
    QString m_level;
    std::vector<TSpreadInfo *> m_orders;
    int m_orderSum = 0;
    qint64 m_comboSum = 0;
    qint64 m_qtySum = 0;
};

class TPriceEntry
{
public:
    TPriceEntry(TOrderDepthInfo *tree, QString price) : m_tree(tree), m_price(std::move(price)) {}
    TPriceEntry(const TPriceEntry &) = delete;
    TPriceEntry &operator=(const TPriceEntry &) = delete;

    // Files the order under its class. An id the class already holds is
    // counted nowhere, so a price's totals are always the sums of its
    // classes'.
    void addQtyLevel(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                     const QString &Level, int OrderType);

    // The classes in order of first appearance.
    const std::vector<TQtyEntry *> &QtyLevelHashList() const { return m_levels; }
    int OrderSum() const { return m_orderSum; }
    qint64 ComboSum() const { return m_comboSum; }
    qint64 QtySum() const { return m_qtySum; }
    const QString &Price() const { return m_price; }

private:
    TOrderDepthInfo *m_tree;
    QString m_price;
    std::vector<TQtyEntry *> m_levels;
    int m_orderSum = 0;
    qint64 m_comboSum = 0;
    qint64 m_qtySum = 0;
};

class TOrderDepthInfo
{
public:
    TOrderDepthInfo() = default;
    TOrderDepthInfo(const TOrderDepthInfo &) = delete;
    TOrderDepthInfo &operator=(const TOrderDepthInfo &) = delete;

    // Throws EOrderDepthQty, adding nothing, when Qty is not a whole number.
    void addPriceEnty(const QString &OrderID, const QString &Qty, const QString &Price, const QString &Level,
                      int OrderType);
    // The same for a quantity already read as a whole number.
    void addPriceEnty(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                      const QString &Level, int OrderType);

    // The prices in order of first appearance, keyed by the price text.
    const TElHashList<TPriceEntry> &PriceEntry() const { return m_prices; }
    // Room for that many orders.
    void reserve(int orders) { m_idClass.reserve(orders); }
    int Count() const { return m_prices.Count(); }
    TPriceEntry *At(int index) const { return m_prices.GetByIndex(index); }

private:
    friend class TPriceEntry;
    friend class TQtyEntry;

    // The tree owns every node; a book is built whole and dropped whole, so
    // nodes live in blocks rather than one allocation each.
    std::deque<TPriceEntry> m_priceNodes;
    std::deque<TQtyEntry> m_levelNodes;
    std::deque<TSpreadInfo> m_orderNodes;
    // Which classes already hold an order id (an id is normally in one).
    QHash<QString, TQtyEntry *> m_idClass;
    QHash<QString, std::vector<TQtyEntry *>> m_idMoreClasses;

    TElHashList<TPriceEntry> m_prices;
    // The feed lists a price's orders together: the last price found is
    // looked at before the table.
    TPriceEntry *m_last = nullptr;
};
