#pragma once
// The short-sell and approval prompt: the message, a reason (pending-
// approval reasons in either language, or typed) and three answers, each
// closing the prompt with its own result (kMsgFormShortSell,
// kMsgFormApproval, kMsgFormCancel). The alerter's error window uses its
// colour operations.
#include "Source/Orders/TOrderDialogSeam.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TMsgForm;
}
class TRejectReasonbase;

class TMsgForm : public QDialog
{
    Q_OBJECT
public:
    // The reasons come from reasons (default: the process's reason lists).
    explicit TMsgForm(QWidget *owner = nullptr, const TRejectReasonbase *reasons = nullptr);
    ~TMsgForm() override;

    void SetMessage(const QString &text);
    QString Reason() const;

    void setBgColor(platform::TColor color);
    void setCaptionColor(platform::TColor color);
    void setFontColor(platform::TColor color);

    void reject() override;

private:
    std::unique_ptr<Ui::TMsgForm> ui;
};
