/*
 * Collects the orders of a fixed set of users and passes their changes on. The constructor settles
 * the users, SubscribeTOLVOrder places a callback on each user's list and replays the rows already
 * there, and each row goes through OnTOLVOrderReceived into AddOrder before it is announced.
 * Callbacks hold a bare pointer to this object, so Forget has to take them off before it goes.
 */
#include "Source/WorkModes/TMarginSimList.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionLines.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QRegularExpression>

TMarginSimList::TMarginSimList(QObject *)
{
    // "\r\n" stands first so that the pair counts as one break. Blank lines are dropped below, and
    // names differing only in case count as two users.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList ids;
    if (TUserProfile::IsInstalled())
        ids = TUserProfile::GetInstance()->Member.split(lineBreak);
    ids << orderactions::LoginUser();
    for (const QString &line : std::as_const(ids)) {
        const QString id = line.trimmed();
        if (!id.isEmpty() && !m_users.contains(id))
            m_users << id;
    }
    m_users.sort();
}

TMarginSimList::~TMarginSimList()
{
    // Callbacks go first, so that no row can reach the object while its orders are being freed.
    Forget();
    clearOrders();
}

void TMarginSimList::Forget()
{
    // The guarded pointer is null once the manager is gone; its lists are then not touched and
    // only the names are dropped.
    if (TsubMgr *manager = m_manager.data())
        for (const QString &name : std::as_const(m_lists))
            if (TsubList *list = manager->FindList(manager->ListPrefix + name); list && list->IsListData())
                static_cast<TsubListData *>(list)->DeleteOnData(static_cast<const void *>(this));
    m_lists.clear();
}

void TMarginSimList::SubscribeTOLVOrder()
{
    TsubMgr *manager = TsubMgr::last();
    if (!manager || m_users.isEmpty())
        return;
    // A newer manager has lists of its own: the callbacks on the old one are removed before the
    // switch, while m_manager still leads to it.
    if (manager != m_manager.data()) {
        Forget();
        m_manager = manager;
    }
    for (const QString &user : std::as_const(m_users)) {
        const QString name = QStringLiteral("ORD_") + user;
        TsubListData *list = manager->listDataOf(name, true);
        if (!list)
            continue;
        // Removing before adding leaves one callback per list however often this is called. The
        // rows are replayed each time, so their orders are announced again.
        list->DeleteOnData(static_cast<const void *>(this));
        list->AddOnData(static_cast<const void *>(this), [this](TsubItem *row) { OnTOLVOrderReceived(row); });
        if (!m_lists.contains(name))
            m_lists << name;
        for (TsubItem *row : list->Rows())
            OnTOLVOrderReceived(row);
    }
}

void TMarginSimList::OnTOLVOrderReceived(TsubItem *item)
{
    if (!item || item->ErrorCode < 0)
        return;
    const QString text = item->getAttrValueList();
    tolvLogMsg(QStringLiteral("DDS>|") + text, tolvLogInfo);
    std::unique_ptr<TtolvOrder> order = TtolvOrder::CreateFromCommand(text);
    if (!order || order->TolvOrderNo.isEmpty())
        return;
    // Announced for each row that is stored, even if it changed nothing; ChangeMark tells readers
    // whether one of the compared values differs.
    if (TtolvOrder *stored = AddOrder(std::move(order)))
        FireEvent(stored);
}

TtolvOrder *TMarginSimList::AddOrder(std::unique_ptr<TtolvOrder> order)
{
    if (!order || order->TolvOrderNo.isEmpty())
        return nullptr;
    if (TtolvOrder *stored = m_orders.GetItem(order->TolvOrderNo)) {
        // Compared before assign, which overwrites the old values. The stored object stays the
        // same, so pointers held by readers remain good.
        if (stored->Quantity != order->Quantity || stored->Price != order->Price || stored->Status != order->Status ||
            stored->Remark != order->Remark)
            stored->ChangeMark = true;
        stored->assign(*order);
        return stored;
    }
    // Copied first, because the order is moved away in the same call that needs its number.
    const QString number = order->TolvOrderNo;
    TtolvOrder *stored = m_orders.Add(number, std::move(order));
    stored->RegisterCallback([this](void *data, void *custom) { orderUpdate(data, custom); }, this);
    stored->ChangeMark = true;
    return stored;
}

TtolvOrder *TMarginSimList::AddOrderAs(const QString &key, std::unique_ptr<TtolvOrder> order)
{
    // Such orders get no callback and no change mark, so their later changes are not announced
    // through orderUpdate. A refused order is destroyed on return.
    if (!order || m_orders.Contains(key))
        return nullptr;
    return m_orders.Add(key, std::move(order));
}

void TMarginSimList::orderUpdate(void *data, void *)
{
    auto *order = static_cast<TtolvOrder *>(data);
    // Announces only the very object held under its number, so an order stored under another key
    // is passed over.
    if (order && m_orders.GetItem(order->TolvOrderNo) == order)
        FireEvent(order);
}

TtolvOrder *TMarginSimList::getOrderByOrderNum(const QString &number) const
{
    TtolvOrder *order = m_orders.GetItem(number);
    if (!order)
        tolvLogMsg(QStringLiteral("Cannot find order of ") + number, tolvLogError);
    return order;
}

void TMarginSimList::clearOrders()
{
    m_orders.Clear();
}
