#pragma once
// The changes of existing orders: the price and quantity change with and
// without checks, the one-spread steps, the reference and state change, the
// system reference, the reset, the change of a combined order, and the
// reverse, which waits for its cancel (TPendingReverses) before the filled
// part is placed the other way.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include "Source/Orders/TPendingReverses.h"

#include <QStringList>

class TOrderActionControl;
class TOrderStoreChange;
class TtolvOrder;

class TOrderChanges
{
public:
    explicit TOrderChanges(TOrderActionControl &control);
    ~TOrderChanges();
    TOrderChanges(const TOrderChanges &) = delete;
    TOrderChanges &operator=(const TOrderChanges &) = delete;

    bool ChangeOrder(void *, TtolvOrder *order);
    bool ChangeOrderNoCheck(void *, TtolvOrder *order);
    bool ChangeOrderState(void *, TtolvOrder *order);
    bool ChangeOrdSysRef(void *, TtolvOrder *order);
    void ResetOrder(TtolvOrder *order);
    void OnOrdAdd(void *, TtolvOrder *order);
    void OnOrdAddNoCheck(void *, TtolvOrder *order);
    void OnOrdDed(void *, TtolvOrder *order);
    void OnOrdDedNoCheck(void *, TtolvOrder *order);
    void OnOrdRevs(void *sender, TtolvOrder *order);
    void OnOrdRevsNoCheck(void *sender, TtolvOrder *order);
    void OrdRevs(const TOrderStoreChange &change);
    QStringList PendingReverses() const;
    void DoOrdRevs(TtolvOrder *order);
    bool FmsChangeOrder(void *, TtolvOrder *order);

private:
    bool ChangeOneSpread(TtolvOrder *order, bool up, bool ask);

    TOrderActionControl &m_control;
    TPendingReverses m_reverses{[this](TtolvOrder *stored) { DoOrdRevs(stored); }};
};
