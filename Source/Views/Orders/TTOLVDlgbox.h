#pragma once
// The order confirmation box: the message in a memo, the order kind's
// caption and colour, and the trading-password row when the caller asked
// for it and the deployment allows it. OK closes the box only when the
// password check passes; Enter in the password field acts as OK; Escape
// and Cancel close it with mrCancel.
#include "Source/Orders/TOrderDialogSeam.h"

#include <QDialog>
#include <QPoint>

#include <memory>
#include <optional>

namespace Ui {
class TTOLVDlgbox;
}

class TTOLVDlgbox : public QDialog
{
    Q_OBJECT
public:
    explicit TTOLVDlgbox(QWidget *owner = nullptr);
    ~TTOLVDlgbox() override;

    // Fills the box from the request and places it (see TWarningBoxRequest).
    void Prepare(const TWarningBoxRequest &request);
    // With the password row shown: an empty entry asks for the password, an
    // entry that is not the session's says "The password is not correct";
    // either fails. Without the row: true.
    bool PassWordChecking();
    bool PasswordRowShown() const;
    // Where the box's frame stands when the user moved it away from where it
    // was placed; nullopt otherwise. Read and placed as the frame's top-left,
    // as the stored position is.
    std::optional<QPoint> MovedTo() const;

    void btnOKClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Place();

    std::unique_ptr<Ui::TTOLVDlgbox> ui;
    int m_left = -1;
    int m_top = -1;
    bool m_focusOk = true;
    QPoint m_placedAt;
    bool m_shown = false;
};
