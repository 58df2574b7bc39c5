#pragma once
// Closing positions: the working orders of a position about to be closed
// (orders that would add to it cancelled, bracket legs that close it sent
// to market), market close orders for the account's positions with their
// pop-up ids, and an order placed again as a new order.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include <QString>
#include <QStringList>

class TOrderActionControl;
class TPositionDataClass;
class TtolvOrder;

class TPositionClosing
{
public:
    explicit TPositionClosing(TOrderActionControl &control);
    TPositionClosing(const TPositionClosing &) = delete;
    TPositionClosing &operator=(const TPositionClosing &) = delete;

    bool SellAllPos(void *sender, TtolvOrder *order);
    void HandleOutstandingOrder(void *, const QString &account, int sideFilter, const QString &symbol);
    void CloseAccountHoldingPosition(void *sender, const QString &account, const QStringList &symbols);
    void CloseSpecifyHoldingPosition(void *sender, const QString &account, int side, const QString &symbol);

private:
    void HandleOutstandingGroup(TtolvOrder *group, int sideFilter);
    void PlaceCloseOrder(void *sender, const QString &account, const TPositionDataClass &position, int positionSide);

    TOrderActionControl &m_control;
};
