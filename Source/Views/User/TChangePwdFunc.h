#pragma once
// "ChangePWD" (the "User Password" menu entry): the password window from the
// menu. It is shown modally (at-login off: a success says so in its own box
// and closes the window) and freed however it closed; then the session
// server's connection is let go, as after the login.
//
// Its menu place follows "CLIENT APP" "NewCategoryStyle", read when the
// function is made. Main thread only.
#include "Source/Views/TRv7FunctionBase.h"

#include <functional>

class TChangePwdForm;

class TChangePwdFunc : public TRv7FunctionBase
{
public:
    TChangePwdFunc();

    QString GetFunctionName() const override { return QStringLiteral("ChangePWD"); }
    std::uint8_t GetFunctionCategory() const override { return 7; }
    int GetFunctionGroupIndex() const override { return m_newCategoryStyle ? 3 : 1; }
    int GetFunctionMenuItemIndex() const override { return m_newCategoryStyle ? 16 : 13; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    void Execute(QObject *sender) override;

    // The window is modal. A responder (tests) sees it and answers it
    // instead of the user: it returns the modal result. Returns the old one.
    using Responder = std::function<int(TChangePwdForm &window)>;
    static Responder SetResponder(Responder responder);

private:
    bool m_newCategoryStyle = false;
};
