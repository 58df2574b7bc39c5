#pragma once
// The alerter's order-error window: a prompt in the alert colours with the
// caption ("Order Error:" for a rejected order), the order it is about and
// its error text. Only its Cancel button is offered, so it carries no
// choice back for the order.
#include "Source/Orders/TAlertWindowRequests.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TOrderErrorMsgForm;
}

class TOrderErrorMsgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOrderErrorMsgForm(QWidget *owner = nullptr);
    ~TOrderErrorMsgForm() override;

    void Prepare(const TOrderErrorRequest &request);

    void setBgColor(platform::TColor color);
    void setCaptionColor(platform::TColor color);
    void setFontColor(platform::TColor color);

private:
    void ApplyColors();

    std::unique_ptr<Ui::TOrderErrorMsgForm> ui;
    QString m_back, m_font, m_captionFont;
};
