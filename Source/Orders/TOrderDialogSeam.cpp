/*
 * Holds one borrowed pointer to the installed dialog seam and falls back to a built-in seam whose
 * windows all answer as cancelled or do nothing.
 */
#include "Source/Orders/TOrderDialogSeam.h"

#include "Source/Orders/TAlertWindowRequests.h"

namespace {

TOrderDialogSeam *&Installed()
{
    // Handed out by reference, so SetInstance writes the same pointer that GetInstance reads.
    static TOrderDialogSeam *seam = nullptr;
    return seam;
}

} // namespace

TOrderDialogSeam *TOrderDialogSeam::GetInstance()
{
    static TOrderDialogSeam cancelling;
    TOrderDialogSeam *seam = Installed();
    return seam ? seam : &cancelling;
}

void TOrderDialogSeam::SetInstance(TOrderDialogSeam *seam)
{
    Installed() = seam;
}

int TOrderDialogSeam::WarningBox(TWarningBoxRequest &)
{
    return platform::mrCancel;
}

int TOrderDialogSeam::MsgForm(TMsgFormRequest &)
{
    return kMsgFormCancel;
}

int TOrderDialogSeam::RemarkForm(QString &)
{
    return platform::mrCancel;
}

int TOrderDialogSeam::RejectOrderForm(const TtolvOrder &, const TRejectOrderHandler &)
{
    return platform::mrCancel;
}

void TOrderDialogSeam::OrderCompletedWindow(const TOrderCompletedRequest &)
{
}

int TOrderDialogSeam::OrderErrorWindow(const TOrderErrorRequest &)
{
    return kOrderErrorNoChoice;
}

TScopedOrderDialogSeam::TScopedOrderDialogSeam(TOrderDialogSeam *seam)
    : m_saved(Installed())
{
    // The earlier seam was saved before this call. Scopes must therefore end in reverse order:
    // with A installed, a scope for B puts A back.
    TOrderDialogSeam::SetInstance(seam);
}

TScopedOrderDialogSeam::~TScopedOrderDialogSeam()
{
    TOrderDialogSeam::SetInstance(m_saved);
}
