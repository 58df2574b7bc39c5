/*
 * Hosts the password-change view in a modal child window and makes a rejected dialog end with
 * platform::mrCancel.
 */
#include "Source/Views/User/TChangePwdForm.h"

#include "platform/MessageSeam.h"

TChangePwdForm::TChangePwdForm(QWidget *owner, bool atLogin)
    : TFormChild(owner, false, new TRv7ChangePwdFrm(nullptr, atLogin))
{
    setModal(true);
}

TChangePwdForm::~TChangePwdForm() = default;

void TChangePwdForm::reject()
{
    done(platform::mrCancel);
}
