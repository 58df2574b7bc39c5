#pragma once
// One side of a contract's order book as a tree: the prices in the order the
// feed lists them, within each price the quantity classes of its orders,
// within each class the orders by id, with order counts and quantity totals
// kept at every level. The full order depth pane builds one per side from
// each order-depth update.
#include "tolvlib/TElHashList.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

// A quantity that is not a whole number: the order is not added anywhere.
class EOrderDepthQty : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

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
    explicit TQtyEntry(QString level) : m_level(std::move(level)) {}
    TQtyEntry(const TQtyEntry &) = delete;
    TQtyEntry &operator=(const TQtyEntry &) = delete;

    // Adds the order unless its id is already in the class; returns whether
    // it was added.
    bool addSpreadInfo(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                       int OrderType);

    const TElHashList<TSpreadInfo> &SpreadInfoHashList() const { return m_orders; }
    int OrderSum() const { return m_orderSum; }
    qint64 ComboSum() const { return m_comboSum; }
    qint64 QtySum() const { return m_qtySum; }
    const QString &Level() const { return m_level; }

private:
    QString m_level;
    TElHashList<TSpreadInfo> m_orders;
    std::vector<std::unique_ptr<TSpreadInfo>> m_owned;
    int m_orderSum = 0;
    qint64 m_comboSum = 0;
    qint64 m_qtySum = 0;
};

class TPriceEntry
{
public:
    explicit TPriceEntry(QString price) : m_price(std::move(price)) {}
    TPriceEntry(const TPriceEntry &) = delete;
    TPriceEntry &operator=(const TPriceEntry &) = delete;

    // Files the order under its class. An id the class already holds is
    // counted nowhere, so a price's totals are always the sums of its
    // classes'.
    void addQtyLevel(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                     const QString &Level, int OrderType);

    const TElHashList<TQtyEntry> &QtyLevelHashList() const { return m_levels; }
    int OrderSum() const { return m_orderSum; }
    qint64 ComboSum() const { return m_comboSum; }
    qint64 QtySum() const { return m_qtySum; }
    const QString &Price() const { return m_price; }

private:
    QString m_price;
    TElHashList<TQtyEntry> m_levels;
    std::vector<std::unique_ptr<TQtyEntry>> m_owned;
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

    const TElHashList<TPriceEntry> &PriceEntry() const { return m_prices; }
    int Count() const { return m_prices.Count(); }
    TPriceEntry *At(int index) const { return m_prices.GetByIndex(index); }

private:
    TElHashList<TPriceEntry> m_prices;
    std::vector<std::unique_ptr<TPriceEntry>> m_owned;
};
