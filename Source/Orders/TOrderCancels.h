#pragma once
// The cancels: a client order with or without a question (a group order
// member by member), the outstanding work of an order, one exchange order,
// a working stop leg, every live order of an account and a multi-selection.
// A stored order is found again by its number after a question.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include <QString>
#include <QStringList>

class TOrderActionControl;
class TexchOrder;
class TtolvOrder;

class TOrderCancels
{
public:
    explicit TOrderCancels(TOrderActionControl &control);
    TOrderCancels(const TOrderCancels &) = delete;
    TOrderCancels &operator=(const TOrderCancels &) = delete;

    void CancelOrder(void *sender, TtolvOrder *order);
    bool CancelOrderNoCheck(void *sender, TtolvOrder *order);
    void CancelWorkOrder(void *sender, TtolvOrder *order);
    bool CancelExchorder(void *sender, TexchOrder *exchOrder);
    bool CancelNoExchOrder(void *, TexchOrder *exchOrder);
    bool CancelNonWorkExchOrder(TexchOrder *exchOrder);
    void CancelStopOrder(TtolvOrder *order);
    void CancelAccountOrders(void *sender, const QString &account);
    bool CancelAllOrder(void *sender, const QStringList &orderNumbers);
    bool ActivateAllOrder(void *sender, const QStringList &orderNumbers);
    bool InactiveAllOrder(void *sender, const QStringList &orderNumbers);
    bool OnMutiSelectCancel(const QStringList *selection, TtolvOrder *);

private:
    // The cancel questions, as the preferences say; true to go on.
    bool AskCancel(TtolvOrder *order, bool asWorkOrder);
    bool AskExchCancel(TexchOrder *exchOrder);

    TOrderActionControl &m_control;
};
