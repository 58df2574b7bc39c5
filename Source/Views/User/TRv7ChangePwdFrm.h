#pragma once
// The password-change view: old password, new password and the new one
// again. It checks the new password here (equal entries, length bounds,
// different from the old one, the broker's rules from the outside
// password-rule library when there is one), asks the session server
// through the session model to change it and reports the answer. Hosted by
// TChangePwdForm, which it closes with platform::mrOk once done.
//
// At login (the password has expired) a successful change logs the user in
// again with the new password; the window closes only when that login
// succeeds.
//
// The rule library is named by "CLIENT APP" "PWDDLL", is loaded from the
// program's folder only and stays loaded for the run. It exports
//   int ValidatePassword(const char16_t *newPassword)   (NUL-terminated UTF-16)
// which answers 0 for an acceptable password, else a rule code
// (TPWDErrMsg).
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

namespace Ui {
class TRv7ChangePwdFrm;
}
class TResponceObject;
class QLineEdit;

class TRv7ChangePwdFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    TRv7ChangePwdFrm(QWidget *owner, bool atLogin);
    ~TRv7ChangePwdFrm() override;

    // What the view registry knows it by.
    QString GetFrameName() const override { return QStringLiteral("ChangePWD"); }
    std::uint8_t GetFrameCategory() const override { return 9; }
    int GetFrameGroupIndex() const override { return 1; }
    int GetFrameMenuItemIndex() const override { return 13; }
    QString GetMenuCaption() const override { return tr("User Password"); }
    QString GetTitleCaption() const override { return tr("User Password"); }
    QRect GetDefaultSize() const override { return {0, 0, 335, 165}; }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return false; }

    // The OK button: checks, then sends the change.
    void but_okClick();
    // Replies of the session model's "ChangePassword" and "Login" channels.
    void ProcessReply(const TResponceObject &reply);

    // The rule routine of the loaded library, or null.
    using ValidatePasswordFn = int (*)(const char16_t *newPassword);
    static ValidatePasswordFn ValidatePassword();

    QLineEdit *OldEdit() const;
    QLineEdit *NewEdit() const;
    QLineEdit *ReEnterEdit() const;

    // The trimmed new password of the last OK.
    QString NewPassword;
    bool AtLogin = false;
    int UpperBound = 20;
    int LowerBound = 6;

private:
    void Initialise();
    // The entries and buttons take the control packages' palette.
    void InitializeColor() override;
    void Refuse(const QString &message);
    void EditReturn(QLineEdit *from, QWidget *to);
    void CloseHost(int result);
    std::uint8_t LoginKind() const;

    std::unique_ptr<Ui::TRv7ChangePwdFrm> ui;
    QPointer<TRv7BaseSessionModel> m_session;
};
