#pragma once
// The one sliding message window of the desk, as the alert controls and the
// user alert engine see it. The window itself is a view; the view layer
// installs the maker at start, and whoever shows a text first has it made.
// The window registers itself while it exists and leaves when it closes, so
// the next text makes a new one. Without an installed maker (a program part
// that runs without views) texts go to the log only.
//
// Main thread only.
#include <QString>

#include <functional>

class TAlertMessageWindow
{
public:
    using Maker = std::function<TAlertMessageWindow *()>;

    virtual ~TAlertMessageWindow();

    virtual bool IsShowing() const = 0;
    virtual void AddMsg(const QString &text) = 0;
    // After a blank line; restarts the close countdown.
    virtual void AppendMsg(const QString &text) = 0;
    // The reply bar shows exactly when id is not empty.
    virtual void SetReplyBarByMsgID(const QString &id) = 0;
    virtual void SetReplyUser(const QString &user) = 0;
    // Shows the reply bar, whose ignore box stands for the account risk
    // warnings, whatever the message id.
    virtual void ShowReplyBar() = 0;
    virtual void SlideShow() = 0;
    // Stops the close countdown.
    virtual void ResetTime() = 0;
    virtual void HideWindow() = 0;

    static void InstallMaker(Maker maker);
    // The window while it exists; nullptr otherwise.
    static TAlertMessageWindow *Existing();
    // The window, made when absent; nullptr without a maker.
    static TAlertMessageWindow *Obtain();
    // Appends to a showing window, else sets the text and slides it in.
    // False when there is no window to show it in.
    static bool Show(const QString &text);

protected:
    // Each window calls Register once made and Unregister as it goes.
    static void Register(TAlertMessageWindow *window);
    static void Unregister(TAlertMessageWindow *window);
};
