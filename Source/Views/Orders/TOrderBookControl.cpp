/*
 * Connects the order list to one order book window: it fills the window's views and histories,
 * passes changed records on to them and makes them let go of removed orders. The constructor
 * registers on the container's hooks and the list's callbacks with this object as owner, and the
 * destructor takes the registrations back. A view made before the list has reloaded stays empty
 * unless the list is in safe order mode; m_displayEnabled records that filling has begun, and
 * receiveMessage drops records until then. The control also answers which actions an order allows,
 * through the replaceable OnAllowedActions.
 */
#include "Source/Views/Orders/TOrderBookControl.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Orders/TOrderBookContainer.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderHistory.h"
#include "tolvlib/TElHashList.h"

#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// The windows' controls in the order they were made. Only the first one
// answers a takeover: the order list tells every window of it, and the
// servers are to get one change per takeover.
QList<const TOrderBookControl *> &Controls()
{
    // Being a local static, the list is created at its first use, before the first control is
    // added to it.
    static QList<const TOrderBookControl *> controls;
    return controls;
}

// Turns set bits into their positions: with bits 1 and 7 set the result is {1, 7}, the form in
// which the views take action codes.
QSet<int> ToSet(const TOrderActionSet &actions)
{
    QSet<int> codes;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions.test(i))
            codes.insert(int(i));
    return codes;
}

} // namespace

// Either pointer may be null: without a container no hooks are set, and without a list the
// constructor stops before the callbacks. A list that has already reloaded enables the display at
// once, so the first view is filled when it is made.
TOrderBookControl::TOrderBookControl(TOrderBookContainer *container, TTOLVOrderBaseList *orderList, QObject *parent)
    : QObject(parent), m_container(container), m_list(orderList)
{
    Controls().append(this);
    // The default rule asks the shared action control. Without that control or without an order it
    // allows nothing.
    OnAllowedActions = [](QObject *, TtolvOrder *order) {
        const TOrderActionControl *actions = TOrderActionControl::GetInstance();
        return actions && order ? actions->getOrderActions(order) : TOrderActionSet();
    };
    m_displayEnabled = m_list && m_list->Reloaded;
    if (m_container) {
        const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        // Any value that begins with y or Y turns the multiple sort button on; a missing
        // configuration hides it.
        const bool multiSort = config && config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("OrdBookMultiSort"))
                                             .startsWith(u'Y', Qt::CaseInsensitive);
        if (QToolButton *button = m_container->Button("MulSortBtn"))
            button->setVisible(multiSort);
        m_container->OnNewView.Set(this, [this](TOrderBookBaseView *view) { newOrderBookView(view); });
        m_container->OnViewChanged.Set(this, [this](TOrderBookBaseView *view) { ChangeOrderBookView(view); });
        m_container->OnRedisplay.Set(this, [this](TOrderBookBaseView *view) { ReDisplayAllRecord(view); });
        m_container->OnSetBookType.Set(this, [this] { HandleSetOrderBookType(); });
        m_container->OnOrderSelected.Set(this, [this](QObject *sender, TtolvOrder *order) { orderSelected(sender, order); });
        m_container->OnActionTaken.Set(this, [](QObject *sender, const QString &orderNo, int code) {
            if (TOrderActionControl *actions = TOrderActionControl::GetInstance())
                actions->OnActionTaken(static_cast<void *>(sender), orderNo, code);
        });
    }
    if (!m_list)
        return;
    m_list->Listen(this, TStoreKinds::All(), [this](const TOrderStoreChange &change) { OnStoreChange(change); }, this);
    // CMP trades are registered for only when the list subscribes to them, yet the destructor
    // removes that callback in either case.
    if (m_list->SubscribeCMPTrade)
        m_list->RegisterCMPTrade(this, [this](void *data, void *) { receiveCMDMessage(TTOLVOrderBaseList::RecordOf(data)); });
    m_waitsForReload = true;
    m_list->RegisterReload(this, [this](void *data, void *custom) { ReceiveReloadSignal(data, custom); });
    m_list->RegisterTakenOwnership(this, [this](void *data, void *) {
        TakenOwnership(nullptr, TTOLVOrderBaseList::RecordOf(data));
    });
    m_list->RegisterUpdateParentOrder(this,
                                      [this](void *data, void *) { RepaintParentOrderNode(TTOLVOrderBaseList::RecordOf(data)); });
}

TOrderBookControl::~TOrderBookControl()
{
    // Once this control is out of the list, the next oldest window becomes first and answers the
    // takeovers.
    Controls().removeAll(this);
    // The handlers capture this, so they have to be cleared before the object goes; a later event
    // would otherwise call into freed memory.
    if (m_container) {
        m_container->OnNewView.Clear(this);
        m_container->OnViewChanged.Clear(this);
        m_container->OnRedisplay.Clear(this);
        m_container->OnSetBookType.Clear(this);
        m_container->OnOrderSelected.Clear(this);
        m_container->OnActionTaken.Clear(this);
    }
    if (!m_list)
        return;
    m_list->StopListening(this);
    m_list->RemoveCMPTradeCallback(this);
    m_list->RemoveReloadCallBack(this);
    m_list->RemoveTakenOwnershipCallback(this);
    m_list->RemoveUpdateParentOrderCallback(this);
}

// Without an application profile the edition counts as the ordinary one.
bool TOrderBookControl::Qtx() const
{
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    return profile && profile->CustomView;
}

// Collects a fresh list at each call, so a view gets the order list as it stands now. Index
// positions that yield no order are skipped, and the result may be shorter than getOrderCount.
QList<TtolvOrder *> TOrderBookControl::Orders() const
{
    QList<TtolvOrder *> orders;
    if (!m_list)
        return orders;
    const int count = m_list->getOrderCount();
    orders.reserve(count);
    for (int i = 0; i < count; ++i)
        if (TtolvOrder *order = m_list->getOrderByIndex(i))
            orders.append(order);
    return orders;
}

QList<TtolvOrder *> TOrderBookControl::CmpOrders() const
{
    QList<TtolvOrder *> orders;
    if (!m_list)
        return orders;
    TElHashList<TtolvOrder> table;
    m_list->getDisplayCMPOrders(&table);
    for (int i = 0; i < table.Count(); ++i)
        orders.append(table.GetByIndex(i));
    return orders;
}

// In the QTX edition only the order history is filled, which matches receiveMessage, where trades
// and exchange orders are ignored in that edition.
void TOrderBookControl::RefillHistories()
{
    if (!m_container)
        return;
    m_container->OrderHistory()->sethist(m_list);
    if (!Qtx()) {
        m_container->TradeHistory()->sethist(m_list);
        m_container->ApprovalHistory()->sethist(m_list);
    }
}

// The ordinary orders go in first and the CMP orders are added in a second call, only when the
// list subscribes to CMP trades.
void TOrderBookControl::DisplayAll(TOrderBookBaseView *view)
{
    view->displayAll(Orders());
    if (m_list && m_list->SubscribeCMPTrade)
        view->displayCmpOrders(CmpOrders());
}

// --- views

void TOrderBookControl::newOrderBookView(TOrderBookBaseView *view)
{
    if (!view)
        return;
    // Safe order mode lets a view be filled before the reload. Otherwise the view is only set up
    // here, and ReceiveReloadSignal fills it later through DisplayAllReload.
    if (!m_list || (!m_list->SafeOrderMode && !m_displayEnabled)) {
        // Empty until the list's reload fills every view of the window.
        view->initializeOrderBook();
        return;
    }
    // Set here as well because safe order mode can arrive with the flag still off; receiveMessage
    // would then drop the updates for the view just filled.
    m_displayEnabled = true;
    RefillHistories();
    DisplayAll(view);
}

void TOrderBookControl::ChangeOrderBookView(TOrderBookBaseView *view)
{
    if (view)
        view->displayAllChangeView();
}

// Hands over the ordinary orders only; the CMP orders and the histories are not touched.
void TOrderBookControl::ReDisplayAllRecord(TOrderBookBaseView *view)
{
    if (view)
        view->displayAll(Orders());
}

// The flag is set before the container test, so updates count as enabled from the reload on. In
// each view the sort and the expanding come last, since both work on the rows the display has just
// built.
void TOrderBookControl::DisplayAllReload()
{
    m_displayEnabled = true;
    if (!m_container)
        return;
    // Once for the window: the histories read the same list for every view.
    RefillHistories();
    for (int i = 0; i < m_container->getViewCount(); ++i) {
        TOrderBookBaseView *view = m_container->getView(i);
        DisplayAll(view);
        view->SortOrderBookAfterReload();
        view->ExpandNodeAferReload();
    }
}

void TOrderBookControl::HandleSetOrderBookType()
{
    if (!m_container)
        return;
    // The type applies to the window as a whole, so the histories and all built views are read
    // again. Unlike a reload this leaves m_displayEnabled as it is and passes no CMP orders.
    RefillHistories();
    for (int i = 0; i < m_container->getViewCount(); ++i) {
        TOrderBookBaseView *view = m_container->getView(i);
        view->displayAll(Orders());
        view->SortOrderBookAfterReload();
        view->ExpandNodeAferReload();
    }
}

// Removes its own registration before it fills the views, so the callback serves once. The two
// arguments are not used.
void TOrderBookControl::ReceiveReloadSignal(void *, void *)
{
    // One reload per window: later reloads merge into the records the
    // views already show.
    if (m_list)
        m_list->RemoveReloadCallBack(this);
    m_waitsForReload = false;
    DisplayAllReload();
}

void TOrderBookControl::ReceiveAccountOrder() {}

// --- updates

void TOrderBookControl::OnStoreChange(const TOrderStoreChange &change)
{
    // Additions and changes take the same path, as the views and histories sort out for themselves
    // whether a record is new.
    if (change.What() != TStoreChangeKind::Removed) {
        receiveMessage(change.Record());
        return;
    }
    // The records die after the take: every view and list that holds one
    // lets go before that, from what the list still holds. Orders let go of
    // together (a user's orders) are all out of the list at the first
    // notice and alive until the last, so the window shows the list again
    // once, at the last notice, whatever their number.
    if (TtolvOrder *gone = change.Order())
        m_removed.insert(gone);
    // With three orders announced with 2, 1 and 0 removals to follow, the first two notices only
    // collect and the third rebuilds the views once for all three.
    if (change.RemovalsToFollow() > 0)
        return;
    DropRemoved();
}

void TOrderBookControl::DropRemoved()
{
    // Empties m_removed while taking its content, so no pointer to a dying order stays behind for
    // the next round, even when there is no container.
    const QSet<const TtolvOrder *> gone = std::exchange(m_removed, {});
    if (gone.isEmpty() || !m_container)
        return;
    for (int i = 0; i < m_container->getViewCount(); ++i) {
        TOrderBookFlyTreeView *view = m_container->getView(i);
        // A rebuild is costly, so a view that holds none of the removed orders is left alone. The
        // pointers in the set are matched against what the view holds.
        if (view->HoldsAny(gone)) {
            view->displayAll(Orders());
            view->SortOrderBookAfterReload();
            view->ExpandNodeAferReload();
        }
    }
    const auto heldBy = [&gone](const THistoryFrame *history) {
        return std::any_of(gone.cbegin(), gone.cend(), [&](const TtolvOrder *order) { return history->Holds(order); });
    };
    // Reading the list again is enough to let go, because the removed orders are no longer in it.
    if (heldBy(m_container->OrderHistory()))
        m_container->OrderHistory()->sethist(m_list);
    if (heldBy(m_container->ApprovalHistory()))
        m_container->ApprovalHistory()->sethist(m_list);
}

void TOrderBookControl::receiveMessage(TPublishedRecord *record)
{
    // While the list is loading or nothing is displayed yet, records can be dropped: the full
    // display that follows reads the orders from the list itself.
    if (!record || !m_displayEnabled || !m_container || (m_list && m_list->Loading))
        return;
    const TTOLVOrderBaseList::TRecordKind kind = TTOLVOrderBaseList::KindOf(record);
    TtolvOrder *asOrder = kind.Order;
    TtolvTrade *asTrade = kind.Trade;
    TexchOrder *asExch = kind.ExchOrder;
    if (auto *order = asOrder) {
        // An update to a grouped order is shown as an update of its group's order, found by
        // GroupNum. If the list does not hold that order the update ends here.
        if (order->Grouped) {
            order = m_list ? m_list->getOrderByOrderNum(order->GroupNum) : nullptr;
            if (!order)
                return;
        }
        // The row a view noted on the order is read after the histories:
        // its fetch starts now (a fetch of a stale or empty note is harmless).
        __builtin_prefetch(order->ReaderNote.Value);
        m_container->OrderHistory()->appendhist(order, false);
        m_container->ApprovalHistory()->appendhist(order);
        for (int i = 0; i < m_container->getViewCount(); ++i)
            m_container->getView(i)->processUpdate(order);
        return;
    }
    if (auto *trade = asTrade) {
        if (Qtx())
            return;
        __builtin_prefetch(trade->ReaderNote.Value);
        // The exchange order may be unknown to the list; the trade is then still added to the
        // history and the shown view.
        TexchOrder *exchOrder = m_list ? m_list->getExchOrder(trade->ExchNo) : nullptr;
        m_container->TradeHistory()->appendhist(trade, false);
        // Only the shown view: the others take trades at their next full
        // display.
        if (TOrderBookBaseView *view = m_container->CurrentView()) {
            view->processUpdate(trade);
            if (exchOrder)
                view->processUpdate(exchOrder);
        }
        return;
    }
    if (auto *exchOrder = asExch) {
        if (Qtx())
            return;
        // An exchange order is shown only below a known order. Each view takes the exchange order
        // first and then the order it belongs to.
        TtolvOrder *order = m_list ? m_list->getOrderByOrderNum(exchOrder->TolvOrderNo) : nullptr;
        if (!order)
            return;
        for (int i = 0; i < m_container->getViewCount(); ++i) {
            TOrderBookBaseView *view = m_container->getView(i);
            view->processUpdate(exchOrder);
            view->processUpdate(order);
        }
        m_container->OrderHistory()->appendhist(order, false);
    }
}

// The cast gives null for a record that is not an order, and for a null record, and both end the
// call.
void TOrderBookControl::receiveCMDMessage(TPublishedRecord *record)
{
    auto *order = dynamic_cast<TtolvOrder *>(record);
    if (!order || !m_container)
        return;
    for (int i = 0; i < m_container->getViewCount(); ++i)
        m_container->getView(i)->proccessCMDUpdate(order);
}

// Called by the list when children have changed a parent order, so the views repaint the parent
// without a full update.
void TOrderBookControl::RepaintParentOrderNode(TPublishedRecord *record)
{
    auto *order = dynamic_cast<TtolvOrder *>(record);
    if (!order || !m_container)
        return;
    for (int i = 0; i < m_container->getViewCount(); ++i)
        m_container->getView(i)->RepaintParentOrder(order);
    // The parent's line shows what its children filled.
    m_container->HandleRefreshHistory(order);
}

// The list's callback passes no sender. The two fields are filled in before ChangeOrdSysRef is
// called, since it receives the order itself and not the new values.
void TOrderBookControl::TakenOwnership(void *sender, TPublishedRecord *record)
{
    auto *order = dynamic_cast<TtolvOrder *>(record);
    if (!order || Controls().isEmpty() || Controls().first() != this)
        return;
    order->Text485 = QStringLiteral("DLR");
    order->SysRefValue = order->LastUser;
    if (TOrderActionControl *actions = TOrderActionControl::GetInstance())
        actions->ChangeOrdSysRef(sender, order);
}

// --- the views' questions

bool TOrderBookControl::orderSelected(QObject *sender, TtolvOrder *order)
{
    // A sender that is not an order book view is refused with false. A view without an order gives
    // true, but its buttons are left as they were.
    auto *view = qobject_cast<TOrderBookBaseView *>(sender);
    if (!view)
        return false;
    if (OnAllowedActions && order)
        view->setbutton(order->TolvOrderNo, ToSet(OnAllowedActions(sender, order)));
    return true;
}

bool TOrderBookControl::ValidateActionType(QObject *sender, TPublishedRecord *record, int code)
{
    // The code is checked against the size of the set before it is used as an index: cast to
    // size_t, -1 would become a huge position. A null record or an unset OnAllowedActions gives
    // false.
    auto *order = dynamic_cast<TtolvOrder *>(record);
    if (!order || !OnAllowedActions || code < 0 || code >= int(TOrderActionSet().size()))
        return false;
    return OnAllowedActions(sender, order).test(size_t(code));
}
