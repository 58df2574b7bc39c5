/*
 * Checks order lines, hands them to the line link and tells the user when one cannot go.
 * HandleSendMessage settles the routing key, runs the host check and then picks the routine for
 * the target; Send turns the link's result into true or false and a message. The SendMessageTo
 * routines can also be called directly, and then no host check is made. SendMessageToAllOrdDDS
 * uses neither the check nor the message boxes.
 */
#include "Source/Orders/TMsgSenderControl.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TLineLink.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderLinkState.h"
#include "platform/BoxPlace.h"
#include "platform/CodePage.h"
#include "platform/HandlerMark.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <QCoreApplication>

namespace {

// Tells the user a line was not placed. Asked from a line, price or store
// handler (the combined-order model cancels children from the order feed),
// the box waits for the event loop, and one box stands for every refusal
// of the burst.
void Tell(const QString &text)
{
    if (platform::HandlerMark::Depth() == 0) {
        RV7MessageDlg(text, TMsgDlgType::Error, platform::mbOK, 0);
        return;
    }
    platform::MessageRequest box;
    box.caption = RV7MessageCaption(TMsgDlgType::Error);
    box.text = text;
    box.type = TMsgDlgType::Error;
    box.buttons = platform::mbOK;
    // The text is part of the key, so a connection failure and a refused order do not stand for
    // each other.
    platform::DeferMessageRequest(box, QStringLiteral("TMsgSenderControl\n") + text);
}

void TellNotPlaced()
{
    Tell(TMsgSenderControl::NotPlacedText());
}

void TellConnectionFailure()
{
    Tell(QCoreApplication::translate("TMsgSenderControl",
                                     "Connection failure, place/amend/cancel of orders are blocked.  Print "
                                     "order book, log out Halvex and wait until system service's advise"));
}

} // namespace

QString TMsgSenderControl::NotPlacedText()
{
    return QCoreApplication::translate("TMsgSenderControl",
                                       "Error:Cannot place order at the moment. Please try again later after "
                                       "host status resumes normal.");
}

TMsgSenderControl *TMsgSenderControl::GetInstance()
{
    static TMsgSenderControl sender;
    return &sender;
}

// Reads the instance list straight from the session, which must therefore be installed before the
// first GetInstance. A list that changes later does not update MultiInstance by itself.
TMsgSenderControl::TMsgSenderControl()
    : MultiInstance(!TRv7BaseSessionModel::GetInstance()->InstanceList.isEmpty())
{
}

TMsgSenderControl::~TMsgSenderControl() = default;

bool TMsgSenderControl::AddSubMgr(const QString &key, TsubMgr *manager)
{
    return TSubMgrTable::GetInstance()->AddSubMgr(key, manager);
}

TsubMgr *TMsgSenderControl::Examine(const QString &key) const
{
    return TSubMgrTable::GetInstance()->Examine(key);
}

QString TMsgSenderControl::ReplacePassword(const QByteArray &line)
{
    return platform::ToUnicode(tolvMaskPasswords(line));
}

QString TMsgSenderControl::ReplacePassword(const QString &line)
{
    // Goes through the byte form, so both overloads mask by the same rules.
    return ReplacePassword(platform::FromUnicode(line));
}

bool TMsgSenderControl::HandleSendMessage(const QByteArray &line, const QString &key, bool isAccountKey,
                                          std::uint8_t target)
{
    if (line.isEmpty())
        return false;
    QString routing = key;
    // The caller's isAccountKey describes the key it passed, so it is replaced together with an
    // empty key.
    if (routing.isEmpty()) {
        routing = TRv7BaseSessionModel::GetInstance()->GetLoginID();
        isAccountKey = Rv7ConnectionMode() == cmIMode;
    }
    if (routing.isEmpty()) {
        tolvLogMsg("Invalid server instance ID key detected while sending message", tolvLogError);
        TellNotPlaced();
        return false;
    }
    // The check comes before the target is looked at, so a line for a target without a socket can
    // still bring up the refusal box.
    if (!HostCheck(routing, isAccountKey))
        return false;
    switch (target) {
    case ToOrdDDS: return SendMessageToOrdDDS(line, routing, isAccountKey);
    case ToORD: return SendMessageToORD(line, routing, isAccountKey);
    case ToPriceDDS: return SendMessageToPriceDDS(line, routing, isAccountKey);
    case ToITS: return SendMessageToITS(line, routing, isAccountKey);
    case ToOrdDepthDDS: return SendMessageToOrdDepthDDS(line, routing, isAccountKey);
    case ToMarginM: return SendMessageToMarginM(line, routing, isAccountKey);
    default: return false;
    }
}

TOrderLinkState *TMsgSenderControl::LinkState() const
{
    if (m_linkState)
        return m_linkState;
    return TOrderActionControl::GetInstance();
}

bool TMsgSenderControl::HostCheck(const QString &key, bool isAccountKey)
{
    const TOrderLinkState *state = LinkState();
    // Both flags must be good to pass without asking the link. If either is not, the line may
    // still go when the link finds the trading host usable for this very key, so a bad flag alone
    // does not stop it.
    if (state && state->HostStatusNormal() && state->TradingLinkUp())
        return true;
    TLineLink *link = TLineLink::GetInstance();
    if (!link || !link->TradingHostUsable(key, isAccountKey)) {
        TellNotPlaced();
        return false;
    }
    return true;
}

bool TMsgSenderControl::Send(std::uint8_t server, const QByteArray &line, const QString &key, bool isAccountKey)
{
    TLineLink *link = TLineLink::GetInstance();
    if (!link) {
        // Masked before it is logged, since an order layer line may carry passwords.
        tolvLogMsg(QStringLiteral("No line link installed, line not sent: ") + ReplacePassword(line), tolvLogError);
        TellNotPlaced();
        return false;
    }
    switch (link->Send(TLineLink::Server(server), line, key, isAccountKey)) {
    // A held line counts as sent: the link keeps it until the server accepts the session, so the
    // caller has no reason to send it again.
    case TLineLink::Result::Sent:
    case TLineLink::Result::Held: return true;
    // A link that is down has its own text, as it blocks place, amend and cancel alike; the
    // remaining results share the general refusal.
    case TLineLink::Result::LinkDown: TellConnectionFailure(); return false;
    default: TellNotPlaced(); return false;
    }
}

bool TMsgSenderControl::SendMessageToITS(const QByteArray &line, const QString &key, bool isAccountKey)
{
    return Send(ToITS, line, key, isAccountKey);
}

bool TMsgSenderControl::SendMessageToORD(const QByteArray &line, const QString &key, bool isAccountKey)
{
    return Send(ToORD, line, key, isAccountKey);
}

bool TMsgSenderControl::SendMessageToOrdDDS(const QByteArray &line, const QString &key, bool isAccountKey)
{
    return Send(ToOrdDDS, line, key, isAccountKey);
}

TLineLink::Reach TMsgSenderControl::SendMessageToAllOrdDDS(const QByteArray &line)
{
    TLineLink *link = TLineLink::GetInstance();
    // The log entry and the empty Reach are the only signs of a missing link here; no box is
    // shown.
    if (!link) {
        tolvLogMsg(QStringLiteral("No line link installed, line not sent: ") + ReplacePassword(line), tolvLogError);
        return {};
    }
    return link->SendToAll(TLineLink::OrdDDS, line);
}
