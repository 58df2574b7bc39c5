#pragma once
// The reject window. It keeps its own copy of the order it is loaded with;
// "Reject" writes the reason (typed or chosen among the reject reasons,
// encoded for the wire) into the copy's text, calls OnReject with (window,
// copy) when its opener bound it, frees the copy and closes with mrOk;
// "Cancel" closes with mrCancel. No order action of this system offers a
// rejection: the control's handler only logs.
#include "Source/Orders/TOrderDialogSeam.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TRejectOrder;
}
class TRejectReasonbase;
class TtolvOrder;

class TRejectOrder : public QDialog
{
    Q_OBJECT
public:
    explicit TRejectOrder(QWidget *owner = nullptr, const TRejectReasonbase *reasons = nullptr);
    ~TRejectOrder() override;

    // Loads a copy of the order.
    void RejectOrder(const TtolvOrder &order);
    TRejectOrderHandler OnReject;

    void btnRejectClick();
    void reject() override;

private:
    std::unique_ptr<Ui::TRejectOrder> ui;
    std::unique_ptr<TtolvOrder> m_order;
};
