#include "Source/Orders/TOrderDialogSeam.h"

namespace {

TOrderDialogSeam *&Installed()
{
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

TScopedOrderDialogSeam::TScopedOrderDialogSeam(TOrderDialogSeam *seam)
    : m_saved(Installed())
{
    TOrderDialogSeam::SetInstance(seam);
}

TScopedOrderDialogSeam::~TScopedOrderDialogSeam()
{
    TOrderDialogSeam::SetInstance(m_saved);
}
