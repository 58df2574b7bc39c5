/*
 * Opens the order windows for code that knows only the dialog seam, through one process-wide
 * object that installs itself when the library loads. A modal call first asks whether a modal
 * window may open here and, when refused, returns its cancel or no-choice result without building
 * one. Otherwise the window lives on the stack for the length of the call, over the active window.
 */
#include "Source/Views/Orders/TOrderDialogs.h"

#include "Source/Views/Orders/TMsgForm.h"
#include "Source/Views/Orders/TOrderErrorMsgForm.h"
#include "Source/Views/Orders/TPopUpOrderCompletedForm.h"
#include "Source/Views/Orders/TRejectOrder.h"
#include "Source/Views/Orders/TRemarkFrm.h"
#include "Source/Views/Orders/TTOLVDlgbox.h"
#include "platform/BoxPlace.h"

#include <QApplication>

namespace {

QWidget *Owner()
{
    // Null while no window of the application is active; the dialog then opens without an owner.
    return QApplication::activeWindow();
}

// Installed when the library is loaded, as the widget library installs the
// message boxes.
[[maybe_unused]] const bool g_installed = [] {
    TOrderDialogSeam::SetInstance(TOrderDialogs::Instance());
    return true;
}();

} // namespace

TOrderDialogs *TOrderDialogs::Instance()
{
    // Built by the first call, which the installer above makes during static initialisation, so it
    // needs no order between source files.
    static TOrderDialogs dialogs;
    return &dialogs;
}

int TOrderDialogs::WarningBox(TWarningBoxRequest &request)
{
    if (!platform::ModalAllowedHere("order confirmation"))
        return platform::mrCancel;
    TTOLVDlgbox box(Owner());
    box.Prepare(request);
    const int result = box.exec();
    // Without a value the request keeps the place it came with.
    if (const std::optional<QPoint> moved = box.MovedTo()) {
        request.left = moved->x();
        request.top = moved->y();
    }
    return result;
}

int TOrderDialogs::MsgForm(TMsgFormRequest &request)
{
    if (!platform::ModalAllowedHere("short-sell and approval prompt"))
        return kMsgFormCancel;
    TMsgForm form(Owner());
    if (!request.caption.isEmpty())
        form.setWindowTitle(request.caption);
    form.SetMessage(request.text);
    const int result = form.exec();
    // Handed back on every result, a cancel included, whereas RemarkForm writes only after OK.
    request.reason = form.Reason();
    return result;
}

int TOrderDialogs::RemarkForm(QString &remark)
{
    if (!platform::ModalAllowedHere("approval remark"))
        return platform::mrCancel;
    TRemarkFrm form(Owner());
    const int result = form.exec();
    if (result == platform::mrOk)
        remark = form.Remark;
    return result;
}

int TOrderDialogs::RejectOrderForm(const TtolvOrder &order, const TRejectOrderHandler &onReject)
{
    if (!platform::ModalAllowedHere("reject order"))
        return platform::mrCancel;
    TRejectOrder form(Owner());
    form.OnReject = onReject;
    form.RejectOrder(order);
    return form.exec();
}

void TOrderDialogs::OrderCompletedWindow(const TOrderCompletedRequest &request)
{
    // Not modal and owned by nobody: it stays when the active window
    // closes, and frees itself when the user closes it.
    auto *window = new TPopUpOrderCompletedForm(nullptr);
    window->ShowAt(request);
}

int TOrderDialogs::OrderErrorWindow(const TOrderErrorRequest &request)
{
    if (!platform::ModalAllowedHere("order error"))
        return kOrderErrorNoChoice;
    TOrderErrorMsgForm form(Owner());
    form.Prepare(request);
    form.exec();
    // The same value whether the window was shown or refused, so a caller cannot tell the two
    // apart.
    return kOrderErrorNoChoice;
}
