#pragma once
// The alert flags of orders: setting or clearing an order's alert ("schange|"
// with its 489 flag word), a parent work order's children losing theirs
// first, and the alerts of combined orders and their children (with the
// 491 flag word), which the combined-order model (TFmsOrderModel) knows.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include <QList>
#include <QtGlobal>

class TOrderActionControl;
class TtolvOrder;

class TOrderAlertFlags
{
public:
    explicit TOrderAlertFlags(TOrderActionControl &control);
    TOrderAlertFlags(const TOrderAlertFlags &) = delete;
    TOrderAlertFlags &operator=(const TOrderAlertFlags &) = delete;

    bool RemoveChildOrderAlert(TtolvOrder *order);
    bool OnAlertAction(void *, TtolvOrder *order, bool setAlert);
    void OnInactiveFmsAlert(void *, TtolvOrder *order);
    bool RemoveCombineChildOrdAlert(TtolvOrder *order);
    bool RemoveCombineParentOrdAlert(TtolvOrder *order);

private:
    // An "schange|" line of the alert flags.
    bool SendAlertFlags(const TtolvOrder &order, qint32 flags489, const qint32 *flags491);
    // The children of a combination, from the combined-order model.
    QList<TtolvOrder *> CombineChildren(const TtolvOrder &parent) const;

    TOrderActionControl &m_control;
};
