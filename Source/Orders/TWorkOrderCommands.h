#pragma once
// The smaller commands on one existing order: the odd-lot slice and the
// change-down of work orders, moving a trade, the order book's edited line
// and the remaining quantity before a change.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include <QString>
#include <QtGlobal>

class TOrderActionControl;
class TtolvOrder;

class TWorkOrderCommands
{
public:
    explicit TWorkOrderCommands(TOrderActionControl &control);
    TWorkOrderCommands(const TWorkOrderCommands &) = delete;
    TWorkOrderCommands &operator=(const TWorkOrderCommands &) = delete;

    static qint64 GetWorkOrderSilceQty(const TtolvOrder *order);
    bool WorkOddLot(TtolvOrder *order);
    bool ChangeDownChecking(const TtolvOrder *changed) const;
    bool ChangeDownOrder(void *, TtolvOrder *order, int code);
    bool TradeMovement(const QString &reference, const QString &orderNo);
    bool EdtMsg(void *, const QString &line);
    int getRemainQtyB4Changing(const TtolvOrder *order) const;

private:
    TOrderActionControl &m_control;
};
