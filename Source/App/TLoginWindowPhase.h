#pragma once
// The login phase of the program: the login window, shown modally. With an
// automated login (Rv7AutoLogin) the window is filled in and its OK pressed
// as a user would; after a refused or lost login OK is pressed once more,
// which the window's attempt limit (one attempt for an automated login)
// answers by ending the start, instead of waiting for someone to type again;
// a refusal that counts no attempt ends it at once.
#include "Source/App/Rv7AutoLogin.h"
#include "Source/App/TLoginPhase.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class TLoginSession;

class TLoginWindowPhase : public QObject, public TLoginPhase
{
    Q_OBJECT
public:
    TLoginWindowPhase(int maxTries, std::optional<Rv7AutoLogin> automated);
    ~TLoginWindowPhase() override;

    Result Exec() override;
    void Abort() override;
    bool RememberMe() const override;
    int LastErrorCode() const override;
    void DoInstanceLogin() override;

    TLoginSession *Window() const { return m_window.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EnterAutomatedLogin();
    // Says on the console why the window did not log in.
    void ReportFailure();
    // The window refused without counting an attempt (typed text it cannot
    // send, a missing session-server section): nobody can correct it, so
    // the start ends here instead of pressing OK for ever.
    bool EndIfRefusedUncounted();

    std::unique_ptr<TLoginSession> m_window;
    std::optional<Rv7AutoLogin> m_automated;
    bool m_pressed = false;
};
