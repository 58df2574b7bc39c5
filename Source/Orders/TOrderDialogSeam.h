#pragma once
// The windows through which the order actions talk to the user (the order
// confirmation box, the short-sell and approval prompt, the approval remark
// and the reject window) are reached through this seam, so that the order
// layer never loads a window itself. The views install the real windows
// (Source/Views/Orders/TOrderDialogs.h); tests install a seam that answers
// and records. Each window is one virtual whose body answers as a user who
// cancels, so that a program or test without windows never goes on with an
// action nobody confirmed, and a test seam overrides only what it answers.
//
// Main thread only.
#include "platform/Colors.h"
#include "platform/MessageSeam.h"

#include <QString>

#include <functional>

class TRejectReasonbase;
class TtolvOrder;
struct TOrderCompletedRequest;
struct TOrderErrorRequest;

// The order confirmation box (tolvWarningBox.h fills it from the settings).
struct TWarningBoxRequest
{
    QString caption;
    QString text;
    // The modal result whose button has the focus first: OK for mrOk and
    // mrYes, Cancel for anything else.
    int mode = platform::mrOk;
    // The trading-password row is shown; OK then closes the box only when
    // the password typed is the session's.
    bool passwordRow = false;
    // The memo's background; none keeps the scheme's data background.
    bool hasColor = false;
    platform::TColor color = 0;
    // The caption of the order kind beside the message ("BUY", "SELL", ...).
    QString extraText;
    // In: where the box opens (both above 0), else centred. Out: where the
    // user left it.
    int left = -1;
    int top = -1;
};

// The short-sell and approval prompt.
struct TMsgFormRequest
{
    QString caption;
    QString text;
    // Out: the reason chosen or typed.
    QString reason;
};

// Its three answers.
enum : int {
    kMsgFormShortSell = platform::mrYes,
    kMsgFormApproval = platform::mrOk,
    kMsgFormCancel = platform::mrCancel,
};

// The reject window's confirm: (window, the window's copy of the order with
// the reason as its text). Bound by whoever opens the window.
using TRejectOrderHandler = std::function<void(void *window, TtolvOrder *copy)>;

class TOrderDialogSeam
{
public:
    virtual ~TOrderDialogSeam() = default;

    // The installed seam; without one a seam that cancels every window.
    static TOrderDialogSeam *GetInstance();
    // Borrowed: the installer keeps the seam alive while it is installed;
    // nullptr goes back to the cancelling seam.
    static void SetInstance(TOrderDialogSeam *seam);

    // The order confirmation box (TTOLVDlgbox): the modal result.
    virtual int WarningBox(TWarningBoxRequest &request);
    // TMsgForm: kMsgFormShortSell, kMsgFormApproval or kMsgFormCancel.
    virtual int MsgForm(TMsgFormRequest &request);
    // TRemarkFrm: mrOk with the remark typed or chosen, else mrCancel.
    virtual int RemarkForm(QString &remark);
    // TRejectOrder shown modally with a copy of the order; onReject is
    // called on "Reject" when bound. The modal result.
    virtual int RejectOrderForm(const TtolvOrder &order, const TRejectOrderHandler &onReject);

    // The alerter's windows (TAlertWindowRequests.h). The completed-order
    // window is shown without waiting for it.
    virtual void OrderCompletedWindow(const TOrderCompletedRequest &request);
    // The order-error window, modal: the user's choice for the order action
    // control's error reply, or kOrderErrorNoChoice.
    virtual int OrderErrorWindow(const TOrderErrorRequest &request);
};

// Installs a seam for the lifetime of the object (tests, the main window).
class TScopedOrderDialogSeam
{
public:
    explicit TScopedOrderDialogSeam(TOrderDialogSeam *seam);
    ~TScopedOrderDialogSeam();
    TScopedOrderDialogSeam(const TScopedOrderDialogSeam &) = delete;
    TScopedOrderDialogSeam &operator=(const TScopedOrderDialogSeam &) = delete;

private:
    TOrderDialogSeam *m_saved;
};
