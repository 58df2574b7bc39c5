#pragma once
// The real windows behind the order dialog seam: loading the views library
// installs them (a seam a test or the main window installs later wins).
// Each window opens modally over the active window.
#include "Source/Orders/TOrderDialogSeam.h"

class TOrderDialogs : public TOrderDialogSeam
{
public:
    // The process's windows seam, installed when the library loads.
    static TOrderDialogs *Instance();

    int WarningBox(TWarningBoxRequest &request) override;
    int MsgForm(TMsgFormRequest &request) override;
    int RemarkForm(QString &remark) override;
    int RejectOrderForm(const TtolvOrder &order, const TRejectOrderHandler &onReject) override;
    void OrderCompletedWindow(const TOrderCompletedRequest &request) override;
    int OrderErrorWindow(const TOrderErrorRequest &request) override;
};
