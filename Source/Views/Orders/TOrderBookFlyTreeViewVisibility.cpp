// Which orders a view shows: the filter, the book class, grouped orders and
// the work parent/child relations; and hiding and showing rows with the
// group rows above them.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "tolvlib/tolvLog.h"
#include "ui_TOrderBookFlyTreeView.h"


namespace {

// Two separate bits of OrderFlags2, each tested by itself. An order with neither bit is a plain
// order, and the filter alone decides on it once the book and group checks have passed.
constexpr qint32 kWorkParent = 0x10000000;
constexpr qint32 kWorkChild = 0x20000000;

bool IsWorkChild(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkChild);
}
bool IsWorkParent(const TtolvOrder *order)
{
    return order && (order->OrderFlags2 & kWorkParent);
}
// Gives null for an empty number, for a missing store and for an unknown order, so callers need a
// single test for "parent not found".
TtolvOrder *StoredOrder(const QString &orderNo)
{
    TTOLVOrderBaseList *store = TTOLVOrderBaseList::GetInstance();
    return store && !orderNo.isEmpty() ? store->getOrderByOrderNum(orderNo) : nullptr;
}
void LogInfo(const QString &text)
{
    tolvLogMsg(text, tolvLogInfo);
}

} // namespace

// True when the user filters by order number with a value typed in. A work child that matches by
// its own number may then show although its parent fails the filter.
bool TOrderBookFlyTreeView::OrderNumberFilter() const
{
    return m_filter->FilterField() == QLatin1String("ROrder_No") && !m_filter->FilterValue().isEmpty();
}

// The status is compared as decimal text, so status 8 matches the entry "8" and not "08". An empty
// ChildStatusList turns this way of showing a child off altogether.
bool TOrderBookFlyTreeView::IsChildShowByStatus(TtolvOrder *child) const
{
    return !ChildStatusList.isEmpty() && IsWorkChild(child) && m_filter->isVisible(child) &&
           ChildStatusList.contains(QString::number(child->GetDisplayStatusNumber(m_filter->OpenEndShowComp())));
}

// Reads the children from the order's own list and not from rows, so it can answer before a row
// exists. The search ends at the first child that passes; an order that is no work parent gives
// false.
bool TOrderBookFlyTreeView::HasChildOrderShowBy(TtolvOrder *parent, bool byStatus) const
{
    const auto *children = IsWorkParent(parent) ? parent->GetChildWorkOrderList() : nullptr;
    if (!children)
        return false;
    for (const auto &[no, child] : *children)
        if (child && (byStatus ? IsChildShowByStatus(child) : m_filter->isVisible(child)))
            return true;
    return false;
}

// Works on records and the store alone, so ResetVisibleOrderList can call it before the tree is
// built. CheckOrderVisible answers the like question from rows that exist. The early refusals
// (other book, grouped, flag 0x20) come first because no filter match may override them.
bool TOrderBookFlyTreeView::IsVisibleOrder(TtolvOrder *order)
{
    if (!order)
        return false;
    // Bit 0 must equal IsFundBook(): a fund book takes just the orders with the bit, another book
    // just those without it.
    const bool fund = order->OrderFlags3 & 1;
    if (fund != IsFundBook())
        return false;
    const bool r = m_filter->isVisible(order);
    if (order->Grouped)
        return false;
    if (IsWorkChild(order)) {
        // BasketID holds the parent's order number. A parent with flag 0x20 takes its children out
        // of view with it, as the same flag hides the parent itself further down.
        TtolvOrder *parent = StoredOrder(order->BasketID);
        if (parent && (parent->OrderFlags4 & 0x20))
            return false;
        // Without ShowChildByParent the child stands on its own filter result, even when its
        // parent is not in the store.
        if (!ShowChildByParent)
            return r;
        if (!parent) {
            LogInfo(QStringLiteral("Order %1 : not find its parent order and not show this order!").arg(order->BasketID));
            return false;
        }
        if (OrderNumberFilter() && r)
            return true;
        if (IsChildShowByStatus(order))
            return true;
        // The parent speaks for the child here: a child that fails the filter still shows when its
        // parent passes, and one that passes is dropped when its parent fails, unless the number
        // or status rule above let it in.
        return m_filter->isVisible(parent);
    }
    if (IsWorkParent(order)) {
        if (order->OrderFlags4 & 0x20)
            return false;
        if (ShowChildByParent) {
            if (OrderNumberFilter() && HasChildOrderShowBy(order, false))
                return true;
            if (HasChildOrderShowBy(order, true))
                return true;
            return r;
        }
        // In this mode one passing child is enough to bring in the parent, whatever its own filter
        // result.
        return r || HasChildOrderShowBy(order, false);
    }
    return r;
}

// Builds the list anew and keeps the order of the given list. The reserve is an upper bound, since
// rejected and null entries are left out.
void TOrderBookFlyTreeView::ResetVisibleOrderList(const TOrderList &orders)
{
    VisibleOrderList.clear();
    VisibleOrderList.reserve(orders.size());
    for (qsizetype i = 0; i < orders.size(); ++i) {
        ReadAhead(orders, i);
        if (TtolvOrder *order = orders.at(i); order && IsVisibleOrder(order))
            VisibleOrderList.append(order);
    }
}

// Goes through the child rows in the tree, so it needs the order's row to exist; without one it
// logs and answers false. HasChildOrderShowBy is the counterpart that needs no rows.
bool TOrderBookFlyTreeView::hasVisibleChildOrder(TtolvOrder *order) const
{
    const TOrderBookNode *row = FindOrderNode(order);
    if (!row) {
        LogInfo(QStringLiteral("Order %1 : not find its node!").arg(order->TolvOrderNo));
        return false;
    }
    for (const auto &child : row->Children)
        if (child->Record && m_filter->isVisible(child->Record))
            return true;
    return false;
}

bool TOrderBookFlyTreeView::ShowChildByStatus(TtolvOrder *order) const
{
    if (ChildStatusList.isEmpty() || !order)
        return false;
    if (IsWorkChild(order))
        return m_filter->isVisible(order) && ChildStatusList.contains(QString::number(order->statusNumber()));
    if (!IsWorkParent(order))
        return false;
    const TOrderBookNode *row = FindOrderNode(order);
    if (!row)
        return false;
    for (const auto &child : row->Children) {
        auto *childOrder = dynamic_cast<TtolvOrder *>(child->Record);
        if (!childOrder)
            return false;
        if (m_filter->isVisible(childOrder) && ChildStatusList.contains(QString::number(childOrder->statusNumber())))
            return true;
    }
    return false;
}

// Answers from the tree as it stands. The return value decides; shownByItself only adds whether
// the order stands without the help of child rows, and it stays true for a plain order that the
// filter rejects, so read the return value first.
bool TOrderBookFlyTreeView::CheckOrderVisible(TtolvOrder *order, bool &shownByItself)
{
    shownByItself = true;
    if (!order) {
        shownByItself = false;
        return false;
    }
    if (IsWorkParent(order)) {
        if (ShowChildByParent) {
            if (m_filter->isVisible(order))
                return true;
            shownByItself = false;
            // A visible child counts here only under an order number filter; otherwise the parent
            // that failed the filter can still show through the status list.
            return OrderNumberFilter() && hasVisibleChildOrder(order) ? true : ShowChildByStatus(order);
        }
        shownByItself = false;
        return m_filter->isVisible(order) || hasVisibleChildOrder(order);
    }
    if (IsWorkChild(order)) {
        if (ShowChildByParent) {
            // A child needs its parent's row to be placed under, so a missing row ends the matter
            // before any filter is asked.
            if (!FindOrderNode(order->BasketID)) {
                shownByItself = false;
                LogInfo(QStringLiteral("Order %1 : not find its parent node and not show this order!").arg(order->BasketID));
                return false;
            }
            TtolvOrder *parent = StoredOrder(order->BasketID);
            if (parent && m_filter->isVisible(parent))
                return true;
            if ((OrderNumberFilter() && m_filter->isVisible(order)) || ShowChildByStatus(order))
                return true;
            shownByItself = false;
            return false;
        }
        shownByItself = m_filter->isVisible(order);
        return shownByItself;
    }
    return m_filter->isVisible(order);
}

// Appends to the list without clearing it, in the order of OrderNodeList. Rows whose record is no
// order and orders with flag 0x40000 are passed over before the filter is asked.
void TOrderBookFlyTreeView::getVisibleOrderList(TOrderList &list, bool skipWorkChildren)
{
    for (TOrderBookNode *row : std::as_const(OrderNodeList)) {
        auto *order = dynamic_cast<TtolvOrder *>(row->Record);
        if (!order || (order->OrderFlags3 & 0x40000) || (skipWorkChildren && IsWorkChild(order)))
            continue;
        bool itself = true;
        if (CheckOrderVisible(order, itself))
            list.append(order);
    }
}

TOrderBookBaseView::TOrderList TOrderBookFlyTreeView::getVisibleOrderList()
{
    TOrderList list;
    getVisibleOrderList(list, false);
    return list;
}

bool TOrderBookFlyTreeView::isDisplayOrder(TtolvOrder *) const
{
    // The view's exchange list stays empty: every order passes.
    return true;
}

// --- rows shown and hidden

void TOrderBookFlyTreeView::SetNodeHidden(TOrderBookNode *node, bool hidden)
{
    // Equal states return at once, which keeps the grid from laying out again for nothing when
    // callers hide the same parent or group repeatedly.
    if (!node || node->Hidden == hidden)
        return;
    if (!m_model->InView(node)) {
        // The grid takes it when the row reaches it.
        node->Hidden = hidden;
        return;
    }
    // Runs while the row is still shown, before the flag and the grid change.
    if (hidden)
        ResetSelectedNode(node);
    node->Hidden = hidden;
    const QModelIndex index = m_model->IndexOf(node);
    ui->OrderGrid->setRowHidden(index.row(), index.parent(), hidden);
}

void TOrderBookFlyTreeView::ShowOrderNode(TOrderBookNode *row, bool)
{
    // Four levels are the row and three above it, enough for a work child, its parent, the group
    // and the group around that. Each must be unhidden, because a row inside a hidden one takes no
    // place in the grid. A null row does nothing.
    for (int level = 0; row && row != m_model->Root() && level < 4; ++level, row = row->Parent)
        SetNodeHidden(row, false);
}

void TOrderBookFlyTreeView::setVisible(const QString &orderNo)
{
    ShowOrderNode(FindOrderNode(orderNo), true);
}

void TOrderBookFlyTreeView::setInvisible(const QString &orderNo)
{
    if (TOrderBookNode *row = FindOrderNode(orderNo)) {
        // The row goes first: HideUserAccountNode hides a group only when none of its children is
        // shown any more.
        HideOrderNode(row);
        HideUserAccountNode(row);
    }
}

// Hiding spreads both ways: up to a work parent that the filter rejects, and down to all child
// rows when the row is a work parent itself. Group rows are left to HideUserAccountNode.
void TOrderBookFlyTreeView::HideOrderNode(TOrderBookNode *row)
{
    if (!row)
        return;
    SetNodeHidden(row, true);
    TOrderBookNode *parent = row->Parent != m_model->Root() ? row->Parent : nullptr;
    auto *parentOrder = parent ? dynamic_cast<TtolvOrder *>(parent->Record) : nullptr;
    if (IsWorkParent(parentOrder) && !m_filter->isVisible(parentOrder)) {
        SetNodeHidden(parent, true);
        LogInfo(QStringLiteral("Hiding ") + parent->Text());
    }
    if (auto *order = dynamic_cast<TtolvOrder *>(row->Record); IsWorkParent(order))
        HideChildOrderNode(order, false);
}

// With checkEach, children that CheckOrderVisible still accepts keep their rows; without it all of
// them go. Children that have no row are passed over.
void TOrderBookFlyTreeView::HideChildOrderNode(TtolvOrder *order, bool checkEach)
{
    const auto *children = IsWorkParent(order) ? order->GetChildWorkOrderList() : nullptr;
    if (!children)
        return;
    for (const auto &[no, child] : *children) {
        if (!child)
            continue;
        bool itself = true;
        if (checkEach && CheckOrderVisible(child, itself))
            continue;
        if (TOrderBookNode *row = FindOrderNode(child->TolvOrderNo)) {
            HideOrderNode(row);
            HideUserAccountNode(row);
        }
    }
}

// Looks at direct children and their own flags, so a group nested inside must have been hidden
// before its outer group can count as empty.
bool TOrderBookFlyTreeView::hasvisiblechild(const TOrderBookNode *row) const
{
    for (const auto &child : row->Children)
        if (!child->Hidden)
            return true;
    return false;
}

// With a row, tests the group above it and then the group around that; with null, sweeps all
// groups. Take a group with two shown orders: hiding one leaves the group, hiding the second hides
// it and puts the outer group to the test.
void TOrderBookFlyTreeView::HideUserAccountNode(TOrderBookNode *row)
{
    const auto hideGroup = [this](TOrderBookNode *group) {
        if (!group || group == m_model->Root() || group->Hidden || hasvisiblechild(group))
            return false;
        // The current index is cleared first, so that it does not stay on a row that is about to
        // disappear.
        if (TOrderBookGridModel::NodeOf(ui->OrderGrid->currentIndex()) == group)
            ui->OrderGrid->setCurrentIndex({});
        SetNodeHidden(group, true);
        LogInfo(QStringLiteral("Hiding ") + group->Text());
        return true;
    };
    if (!row) {
        // GroupNodeList2 is swept before GroupNodeList1 because a group that holds other groups
        // can be hidden only after they are.
        for (TOrderBookNode *group : std::as_const(GroupNodeList2))
            hideGroup(group);
        for (TOrderBookNode *group : std::as_const(GroupNodeList1))
            hideGroup(group);
        return;
    }
    TOrderBookNode *group = row->Parent;
    // A work child sits under its parent order, so one more step up is needed to reach the group.
    if (group && group != m_model->Root() && IsWorkParent(dynamic_cast<TtolvOrder *>(group->Record)))
        group = group->Parent;
    if (!group || group == m_model->Root() || group->Kind != TOrderBookNode::Group)
        return;
    hideGroup(group);
    if (group->Hidden)
        hideGroup(group->Parent);
}
