#pragma once
// A message window that records what the alert controls and the engine do
// with it: the texts it shows, in the order it was asked.
#include "Source/WorkModes/TAlertMessageWindow.h"

#include <QStringList>

namespace alerttest {

class FakeMessageWindow : public TAlertMessageWindow
{
public:
    FakeMessageWindow()
    {
        Register(this);
        InstallMaker([this]() -> TAlertMessageWindow * {
            Register(this);
            return this;
        });
    }
    ~FakeMessageWindow() override { InstallMaker({}); }

    bool IsShowing() const override { return showing; }
    void AddMsg(const QString &t) override
    {
        text = t;
        calls << "add";
    }
    void AppendMsg(const QString &t) override
    {
        text = text.isEmpty() ? t : text + "\r\n\r\n" + t;
        calls << "append";
    }
    void SetReplyBarByMsgID(const QString &id) override
    {
        msgId = id;
        replyBar = !id.isEmpty();
    }
    void SetReplyUser(const QString &user) override { replyUser = user; }
    void ShowReplyBar() override { replyBar = true; }
    void SlideShow() override
    {
        replyBar = false;
        showing = true;
        calls << "slide";
        shown << text;
    }
    void ResetTime() override { calls << "reset"; }
    void HideWindow() override
    {
        showing = false;
        calls << "hide";
    }
    // Closes it as the user would: the next text starts afresh.
    void Close()
    {
        showing = false;
        text.clear();
    }

    bool showing = false;
    bool replyBar = false;
    QString text, msgId, replyUser;
    QStringList calls;
    // The text each time it slid in.
    QStringList shown;
};

} // namespace alerttest
