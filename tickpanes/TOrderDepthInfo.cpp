#include "tickpanes/TOrderDepthInfo.h"

#include "tickpanes/OrderDepthEntry.h"

#include <algorithm>

bool TQtyEntry::addSpreadInfo(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                              int OrderType)
{
    auto it = m_tree->m_idClass.find(OrderID);
    if (it == m_tree->m_idClass.end()) {
        m_tree->m_idClass.insert(OrderID, this);
    } else {
        if (it.value() == this)
            return false;
        std::vector<TQtyEntry *> &more = m_tree->m_idMoreClasses[OrderID];
        if (std::find(more.begin(), more.end(), this) != more.end())
            return false;
        more.push_back(this);
    }
    TSpreadInfo &info = m_tree->m_orderNodes.emplace_back();
    info.OrderID = OrderID;
    info.Qty = QtyText;
    info.Price = Price;
    info.OrderType = OrderType;
    m_orders.push_back(&info);
    ++m_orderSum;
    m_qtySum += Qty;
    if (OrderType != 0)
        m_comboSum += Qty;
    return true;
}

void TPriceEntry::addQtyLevel(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                              const QString &Level, int OrderType)
{
    // A price has at most a few classes: a look along them beats hashing.
    TQtyEntry *level = nullptr;
    for (TQtyEntry *l : m_levels)
        if (l->Level() == Level) {
            level = l;
            break;
        }
    if (!level) {
        level = &m_tree->m_levelNodes.emplace_back(m_tree, Level);
        m_levels.push_back(level);
    }
    if (!level->addSpreadInfo(OrderID, Qty, QtyText, Price, OrderType))
        return;
    ++m_orderSum;
    m_qtySum += Qty;
    if (OrderType != 0)
        m_comboSum += Qty;
}

void TOrderDepthInfo::addPriceEnty(const QString &OrderID, const QString &Qty, const QString &Price,
                                   const QString &Level, int OrderType)
{
    const std::optional<qint64> qty = ReadWholeNumber(Qty);
    if (!qty)
        throw EOrderDepthQty("'" + Qty.toStdString() + "' is not a valid integer value");
    addPriceEnty(OrderID, *qty, Qty, Price, Level, OrderType);
}

void TOrderDepthInfo::addPriceEnty(const QString &OrderID, qint64 Qty, const QString &QtyText, const QString &Price,
                                   const QString &Level, int OrderType)
{
    TPriceEntry *entry = m_last && m_last->Price() == Price ? m_last : m_prices.GetItem(Price);
    if (!entry) {
        entry = &m_priceNodes.emplace_back(this, Price);
        m_prices.AddItem(Price, entry);
    }
    m_last = entry;
    entry->addQtyLevel(OrderID, Qty, QtyText, entry->Price(), Level, OrderType);
}
