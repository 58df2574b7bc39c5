/*
 * Files each order of one book side under its price, then its class, then its id, creating a price
 * or class the first time its text turns up. At each level a hash list finds entries by text,
 * while a vector of unique_ptrs beside it owns them. The class reports back whether it took the
 * id, and the price adds to its totals only then.
 */
#include "tickpanes/TOrderDepthInfo.h"

#include "tickpanes/OrderDepthEntry.h"

bool TQtyEntry::addSpreadInfo(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                              int OrderType)
{
    if (m_orders.GetItem(OrderID))
        return false;
    auto info = std::make_unique<TSpreadInfo>();
    info->OrderID = OrderID;
    info->Qty = QtyText;
    info->Price = Price;
    info->OrderType = OrderType;
    m_orders.AddItem(OrderID, info.get());
    m_owned.push_back(std::move(info));
    ++m_orderSum;
    m_qtySum += Qty;
    if (OrderType != 0)
        m_comboSum += Qty;
    return true;
}

void TPriceEntry::addQtyLevel(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                              const QString &Level, int OrderType)
{
    TQtyEntry *level = m_levels.GetItem(Level);
    if (!level) {
        auto made = std::make_unique<TQtyEntry>(Level);
        level = made.get();
        m_levels.AddItem(Level, level);
        m_owned.push_back(std::move(made));
    }
    if (!level->addSpreadInfo(OrderID, Qty, QtyText, Price, OrderType))
        return;
    // A plain order of 5 and a combination order of 3 leave order sum 2, quantity sum 8 and
    // combination sum 3.
    ++m_orderSum;
    m_qtySum += Qty;
    if (OrderType != 0)
        m_comboSum += Qty;
}

void TOrderDepthInfo::addPriceEnty(const QString &OrderID, const QString &Qty, const QString &Price,
                                   const QString &Level, int OrderType)
{
    // Parsed before any lookup, so a bad quantity cannot leave an empty price entry behind.
    const std::optional<qint64> qty = ReadWholeNumber(Qty);
    if (!qty)
        throw EOrderDepthQty("'" + Qty.toStdString() + "' is not a valid integer value");
    TPriceEntry *entry = m_prices.GetItem(Price);
    if (!entry) {
        auto made = std::make_unique<TPriceEntry>(Price);
        entry = made.get();
        m_prices.AddItem(Price, entry);
        m_owned.push_back(std::move(made));
    }
    entry->addQtyLevel(OrderID, *qty, Qty, Price, Level, OrderType);
}
