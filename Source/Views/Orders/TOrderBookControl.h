#pragma once
// Connects one order book window to the order list: every order, sub-order
// and trade the list reports goes to the views of the window's container
// and to its histories; a new view is filled; all views are shown again
// after the list's reload and after a change of book type; parent rows of
// work orders are repainted; the views' questions about the actions an
// order allows are answered; ownership taken over an order is recorded.
//
// The control registers with the order list and the container when it is
// made and takes every registration back when it goes. The views borrow
// the list's records, so whatever the list lets go of is dropped from the
// views (and the histories) before it is freed.
#include "Source/Orders/TOrderActionControl.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class TOrderBookBaseView;
class TOrderBookContainer;
class TPublishedRecord;
class TTOLVOrderBaseList;
class TOrderStoreChange;
class TtolvOrder;

class TOrderBookControl : public QObject
{
    Q_OBJECT
public:
    // (sender, order) -> the actions the order allows now.
    using TAllowedActions = std::function<TOrderActionSet(QObject *sender, TtolvOrder *order)>;

    TOrderBookControl(TOrderBookContainer *container, TTOLVOrderBaseList *orderList, QObject *parent = nullptr);
    ~TOrderBookControl() override;

    // --- virtual operations, in slot order
    virtual void newOrderBookView(TOrderBookBaseView *view);
    virtual void receiveMessage(TPublishedRecord *record);
    virtual void receiveCMDMessage(TPublishedRecord *record);
    virtual void ReceiveReloadSignal(void *sender, void *registrant);
    virtual void ReceiveAccountOrder();
    virtual void TakenOwnership(void *sender, TPublishedRecord *record);
    virtual void DisplayAllReload();

    void ChangeOrderBookView(TOrderBookBaseView *view);
    void ReDisplayAllRecord(TOrderBookBaseView *view);
    void HandleSetOrderBookType();
    void RepaintParentOrderNode(TPublishedRecord *record);
    bool orderSelected(QObject *sender, TtolvOrder *order);
    bool ValidateActionType(QObject *sender, TPublishedRecord *order, int code);

    // By default the installed order actions' getOrderActions.
    TAllowedActions OnAllowedActions;
    bool DisplayEnabled() const { return m_displayEnabled; }
    // Whether this window still waits for the list's reload signal.
    bool WaitsForReload() const { return m_waitsForReload; }

private:
    void OnStoreChange(const TOrderStoreChange &change);
    // The orders the list let go of since the last drop leave every view
    // and history that holds one: each such view is shown again once.
    void DropRemoved();
    // The histories anew from the list.
    void RefillHistories();
    void DisplayAll(TOrderBookBaseView *view);
    QList<TtolvOrder *> Orders() const;
    QList<TtolvOrder *> CmpOrders() const;
    bool Qtx() const;

    QPointer<TOrderBookContainer> m_container;
    TTOLVOrderBaseList *m_list = nullptr;
    bool m_displayEnabled = false;
    bool m_waitsForReload = false;
    // Orders of a take the list is telling of, until its last notice.
    QSet<const TtolvOrder *> m_removed;
};
