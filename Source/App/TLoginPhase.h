#pragma once
// What the start-up context needs of the login window: show it modally, read
// how it closed, and let it log in again once the user's server instance has
// announced itself. The login window is one such phase; a phase that logs in
// straight through the session model stands in where no window is wanted.
#include <functional>

class TLoginPhase
{
public:
    enum Result { Ok, Cancel };
    // The session server's code of a login refused because the password expired.
    static constexpr int PasswordExpiredCode = 12;

    virtual ~TLoginPhase() = default;

    // Runs until the phase closes; Ok when the user is logged in.
    virtual Result Exec() = 0;
    // Closes a running phase with Cancel (the start-up is being abandoned).
    virtual void Abort() = 0;
    // The "remember me" choice at closing.
    virtual bool RememberMe() const = 0;
    // The session server's code of the last refused login (0 when none).
    virtual int LastErrorCode() const = 0;
    // Logs in again with the session's stored id and password.
    virtual void DoInstanceLogin() = 0;

    // Called when the session server has named the user's instance.
    std::function<void()> OnInstanceLogin;
};
