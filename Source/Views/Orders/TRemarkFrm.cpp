/*
 * Collects an approval remark for the opener, which reads Remark once the dialog has ended. Remark
 * is written on approval alone, so after a cancel it still holds its earlier value.
 */
#include "Source/Views/Orders/TRemarkFrm.h"

#include "Source/Orders/TRejectReason.h"
#include "Source/Views/Orders/TOrderFormColors.h"
#include "Source/Views/Orders/TReasonChooser.h"
#include "platform/MessageSeam.h"
#include "ui_TRemarkFrm.h"

TRemarkFrm::TRemarkFrm(QWidget *owner, const TRejectReasonbase *reasons)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TRemarkFrm>())
{
    ui->setupUi(this);
    ui->lblMessage->setVisible(false);
    ApplyOrderFormColors(this, TOrderFormColors::FromScheme());
    if (!reasons)
        reasons = TRejectReason::GetInstanace();
    new TReasonChooser(ui->rbChinese, ui->rbEnglish, ui->lstReason, ui->edtReason, reasons->ApprovalReasonChi,
                       reasons->ApprovalReasonEng);
    connect(ui->btnApprove, &QPushButton::clicked, this, &TRemarkFrm::btnApproveClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TRemarkFrm::reject);
}

TRemarkFrm::~TRemarkFrm() = default;

void TRemarkFrm::btnApproveClick()
{
    // Kept as plain text; the reject window, by contrast, passes its reason through
    // TOLVHttpEncode.
    Remark = ui->edtReason->text();
    done(platform::mrOk);
}

// Escape and the close button arrive here as well, through QDialog.
void TRemarkFrm::reject()
{
    done(platform::mrCancel);
}
