#pragma once
// The modal window of the password-change view. The start-up context opens
// it at login when the password has expired (at-login set) and goes on
// only when it closes with platform::mrOk, which then means the user is
// logged in with the new password; any other result (platform::mrCancel on
// Cancel or the close button) ends the program.
#include "Source/Views/TFormChild.h"
#include "Source/Views/User/TRv7ChangePwdFrm.h"

class TChangePwdForm : public TFormChild
{
    Q_OBJECT
public:
    TChangePwdForm(QWidget *owner, bool atLogin);
    ~TChangePwdForm() override;

    // The hosted view (owned by the window).
    TRv7ChangePwdFrm *View() const { return static_cast<TRv7ChangePwdFrm *>(TFormChild::View()); }
    void reject() override;
};
