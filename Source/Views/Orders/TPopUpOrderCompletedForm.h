#pragma once
// The window that tells the user one of their orders is completed: the time
// it was seen, the order's side, quantity, price, fill quantity and fill
// price, and its fills by price, on the scheme's buy or sell row colour. It
// does not wait for the user: it shows and frees itself when closed.
#include "Source/Orders/TAlertWindowRequests.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TPopUpOrderCompletedForm;
}

class TPopUpOrderCompletedForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPopUpOrderCompletedForm(QWidget *owner = nullptr);
    ~TPopUpOrderCompletedForm() override;

    void Prepare(const TOrderCompletedRequest &request);
    // Shows the window where the request says (else centred on the screen)
    // and returns at once.
    void ShowAt(const TOrderCompletedRequest &request);

private:
    std::unique_ptr<Ui::TPopUpOrderCompletedForm> ui;
};
