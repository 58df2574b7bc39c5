/*
 * Takes an order in, lets the user give a reason and passes the changed copy out through OnReject.
 * RejectOrder has to run before the button is clicked: with no order loaded, a click just closes
 * the window with mrOk.
 */
#include "Source/Views/Orders/TRejectOrder.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Orders/TRejectReason.h"
#include "Source/Views/Orders/TOrderFormColors.h"
#include "Source/Views/Orders/TReasonChooser.h"
#include "platform/MessageSeam.h"
#include "ui_TRejectOrder.h"

TRejectOrder::TRejectOrder(QWidget *owner, const TRejectReasonbase *reasons)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TRejectOrder>())
{
    ui->setupUi(this);
    ApplyOrderFormColors(this, TOrderFormColors::FromScheme());
    if (!reasons)
        reasons = TRejectReason::GetInstanace();
    new TReasonChooser(ui->rbChinese, ui->rbEnglish, ui->lstReason, ui->edtReason, reasons->RejectReasonChi,
                       reasons->RejectReasonEng);
    connect(ui->btnReject, &QPushButton::clicked, this, &TRejectOrder::btnRejectClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TRejectOrder::reject);
}

TRejectOrder::~TRejectOrder() = default;

void TRejectOrder::RejectOrder(const TtolvOrder &order)
{
    m_order = std::make_unique<TtolvOrder>();
    m_order->assign(order);
    ui->lblMessage->setText(tr("Order : %1\nAccount : %2\nSymbol : %3")
                                .arg(order.TolvOrderNo, order.Account, order.Symbol));
}

void TRejectOrder::btnRejectClick()
{
    if (m_order) {
        m_order->Remark = TOLVHttpEncode(ui->edtReason->text());
        // The pointer is valid during this call only, as the copy is freed next; a handler that
        // needs the order later must copy it.
        if (OnReject)
            OnReject(this, m_order.get());
        m_order.reset();
    }
    done(platform::mrOk);
}

// QDialog also comes here for Escape and the window's close button, so those end with mrCancel
// too.
void TRejectOrder::reject()
{
    done(platform::mrCancel);
}
