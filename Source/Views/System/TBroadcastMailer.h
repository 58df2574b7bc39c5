#pragma once
// What the broadcast sender needs to e-mail the accounts it sent a message
// to: each account's address and a send that says whether it went. The
// client has no mail service of its own (the broker's web service names no
// operation for it), so nothing installs one, and without one the sender
// offers no e-mail. Installed pointers are borrowed.
#include <QString>

struct TBroadcastMsgObj;

class TBroadcastMailer
{
public:
    virtual ~TBroadcastMailer() = default;
    // The account's e-mail address; empty when it has none.
    virtual QString EMailOf(const QString &account) = 0;
    virtual bool Send(const TBroadcastMsgObj &record, const QString &address) = 0;

    static TBroadcastMailer *GetInstance();
    static void SetInstance(TBroadcastMailer *mailer);
};
