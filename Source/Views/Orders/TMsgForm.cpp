/*
 * Runs a prompt whose outcome leaves in two ways: the answer as the dialog's result code, and the
 * reason as text read straight from its edit, so Reason() has to be called before the form is
 * destroyed. The colour setters work through style sheets, on top of the scheme colours applied at
 * construction.
 */
#include "Source/Views/Orders/TMsgForm.h"

#include "Source/Orders/TRejectReason.h"
#include "Source/Views/Orders/TOrderFormColors.h"
#include "Source/Views/Orders/TReasonChooser.h"
#include "ui_TMsgForm.h"

TMsgForm::TMsgForm(QWidget *owner, const TRejectReasonbase *reasons)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TMsgForm>())
{
    ui->setupUi(this);
    ApplyOrderFormColors(this, TOrderFormColors::FromScheme());
    if (!reasons)
        reasons = TRejectReason::GetInstanace();
    new TReasonChooser(ui->rbChinese, ui->rbEnglish, ui->lstReason, ui->edtReason, reasons->PendApprovalReasonChi,
                       reasons->PendApprovalReasonEng);
    connect(ui->btnShortSell, &QPushButton::clicked, this, [this] { done(kMsgFormShortSell); });
    connect(ui->btnApproval, &QPushButton::clicked, this, [this] { done(kMsgFormApproval); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &TMsgForm::reject);
}

TMsgForm::~TMsgForm() = default;

void TMsgForm::SetMessage(const QString &text)
{
    ui->lblMessage->setText(text);
}

QString TMsgForm::Reason() const
{
    return ui->edtReason->text();
}

void TMsgForm::reject()
{
    // QDialog sends Escape here too, so it ends with kMsgFormCancel rather than the plain Rejected
    // code.
    done(kMsgFormCancel);
}

void TMsgForm::setBgColor(platform::TColor color)
{
    // Appended, so rules already on the form stay and the last one of equal weight wins.
    // setCaptionColor replaces the label's own sheet instead.
    setStyleSheet(styleSheet() + QStringLiteral("QDialog { background: %1; }").arg(platform::ToQColor(color).name()));
}

void TMsgForm::setCaptionColor(platform::TColor color)
{
    ui->lblMessage->setStyleSheet(QStringLiteral("QLabel { background: %1; }").arg(platform::ToQColor(color).name()));
}

void TMsgForm::setFontColor(platform::TColor color)
{
    setStyleSheet(styleSheet() + QStringLiteral("QLabel { color: %1; }").arg(platform::ToQColor(color).name()));
}
