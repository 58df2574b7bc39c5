/*
 * Keeps a list of waiting orders, looked up by order number, and settles each from the order
 * store's notices. Wait adds an entry and makes sure the store is being listened to; the listener
 * hands new and updated orders to Update, which either calls the place function, drops the entry
 * or leaves it waiting.
 */
#include "Source/Orders/TPendingReverses.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tolvlib/tolvLog.h"

#include <QObject>

#include <algorithm>

TPendingReverses::TPendingReverses(TPlace place)
    : m_place(std::move(place))
{
}

TPendingReverses::~TPendingReverses() = default;

void TPendingReverses::Wait(const TtolvOrder &order, TTOLVOrderList *store)
{
    const QString number = order.TolvOrderNo;
    // Keeps one entry per number, which lets Update stop at the first match.
    Drop(number);
    auto copy = std::make_unique<TtolvOrder>();
    copy->assign(order);
    // The error value at this moment is the baseline: an order already showing 7 keeps waiting
    // while it shows 7, and is dropped when it changes to 9.
    m_pending.push_back(Pending{number, std::move(copy), order.Value39});
    Watch(store);
    tolvLogMsg(QStringLiteral("Reverse of order %1 waits for its cancel").arg(number), tolvLogInfo);
}

void TPendingReverses::Drop(const QString &orderNo)
{
    std::erase_if(m_pending, [&](const Pending &p) { return p.orderNo == orderNo; });
}

void TPendingReverses::Watch(TTOLVOrderList *store)
{
    // A repeated Wait on the same store must not register a second listener.
    if (!store || (m_store == store && m_guard))
        return;
    if (!m_guard)
        m_guard = std::make_unique<QObject>();
    m_store = store;
    store->Listen(
        this, TStoreRecordKind::Order,
        [this](const TOrderStoreChange &change) {
            if (change.What() != TStoreChangeKind::Removed)
                Update(change.Order());
        },
        m_guard.get());
}

void TPendingReverses::Update(TtolvOrder *stored)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&](const Pending &p) { return p.orderNo == stored->TolvOrderNo; });
    if (found == m_pending.end())
        return;
    // Copied out because erasing the entry invalidates found, and the log line still needs the
    // number.
    const QString number = found->orderNo;
    if (stored->Status == 4) {
        // Erased before placing, so a store change caused by the place function cannot find the
        // entry and place the reverse twice.
        m_pending.erase(found);
        m_place(stored);
        return;
    }
    QString why;
    if (stored->Status == 3 || stored->Status == -1)
        why = QStringLiteral("the order ended in status %1 before its cancel").arg(stored->Status);
    else if (stored->Value39 != 0 && stored->Value39 != found->errorAtStart)
        why = QStringLiteral("the server answered error %1").arg(stored->Value39);
    if (why.isEmpty())
        return;
    m_pending.erase(found);
    tolvLogMsg(QStringLiteral("Reverse of order %1 dropped: ").arg(number) + why, tolvLogInfo);
}

QStringList TPendingReverses::Numbers() const
{
    QStringList numbers;
    for (const Pending &p : m_pending)
        numbers << p.orderNo;
    return numbers;
}
