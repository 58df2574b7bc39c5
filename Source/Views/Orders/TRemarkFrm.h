#pragma once
// The approval remark window: "Approve" keeps the reason typed or chosen
// (approval reasons in either language) as the remark and closes with
// mrOk; "Cancel" closes with mrCancel.
#include <QDialog>

#include <memory>

namespace Ui {
class TRemarkFrm;
}
class TRejectReasonbase;

class TRemarkFrm : public QDialog
{
    Q_OBJECT
public:
    explicit TRemarkFrm(QWidget *owner = nullptr, const TRejectReasonbase *reasons = nullptr);
    ~TRemarkFrm() override;

    QString Remark;

    void btnApproveClick();
    void reject() override;

private:
    std::unique_ptr<Ui::TRemarkFrm> ui;
};
