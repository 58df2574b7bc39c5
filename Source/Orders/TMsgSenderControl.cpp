#include "Source/Orders/TMsgSenderControl.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderLinkState.h"
#include "platform/BoxPlace.h"
#include "platform/CodePage.h"
#include "platform/HandlerMark.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>

namespace {

const QString kITS = QStringLiteral("ITS");
const QString kORD = QStringLiteral("ORD");
const QString kORDDDS = QStringLiteral("ORDDDS");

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
    platform::DeferMessageRequest(box, QStringLiteral("TMsgSenderControl\n") + text);
}

void TellNotPlaced()
{
    Tell(QCoreApplication::translate("TMsgSenderControl",
                                     "Error:Cannot place order at the moment. Please try again later after "
                                     "host status resumes normal."));
}

void TellConnectionFailure()
{
    Tell(QCoreApplication::translate("TMsgSenderControl",
                                     "Connection failure, place/amend/cancel of orders are blocked.  Print "
                                     "order book, log out Halvex and wait until system service's advise"));
}

} // namespace

TMsgSenderControl *TMsgSenderControl::GetInstance()
{
    static TMsgSenderControl sender;
    static const bool installed = [] {
        Install(&sender);
        return true;
    }();
    (void)installed;
    return &sender;
}

TMsgSenderControl::TMsgSenderControl()
    : MultiInstance(!TRv7BaseSessionModel::GetInstance()->InstanceList.isEmpty())
{
}

TMsgSenderControl::~TMsgSenderControl() = default;

QString TMsgSenderControl::ReplacePassword(const QByteArray &line)
{
    return platform::ToUnicode(tolvMaskPasswords(line));
}

QString TMsgSenderControl::ReplacePassword(const QString &line)
{
    return ReplacePassword(platform::FromUnicode(line));
}

bool TMsgSenderControl::HandleSendMessage(const QByteArray &line, const QString &key, bool isAccountKey,
                                          std::uint8_t target)
{
    if (line.isEmpty())
        return false;
    QString routing = key;
    if (routing.isEmpty()) {
        routing = TRv7BaseSessionModel::GetInstance()->GetLoginID();
        isAccountKey = Rv7ConnectionMode() == cmIMode;
    }
    if (routing.isEmpty()) {
        tolvLogMsg("Invalid server instance ID key detected while sending message", tolvLogError);
        TellNotPlaced();
        return false;
    }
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
    if (state && state->HostStatusNormal() && state->TradingLinkUp())
        return true;
    if (TRv7BaseSessionModel::GetInstance()->InstanceList.isEmpty()) {
        TellNotPlaced();
        return false;
    }
    // Several instances: only the key's own trading link counts, and an
    // instance without one is let through.
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(key, isAccountKey);
    TSocketInstance *its = instance ? instance->GetSocketInstance(kITS) : nullptr;
    if (its && (!its->HostStatus || !its->Connected)) {
        TellNotPlaced();
        return false;
    }
    return true;
}

TSocketInstance *TMsgSenderControl::SocketFor(const QString &key, bool isAccountKey, const QString &name)
{
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(key, isAccountKey);
    if (!instance) {
        tolvLogMsg(QStringLiteral("Account %1 can not get the Server Instance!").arg(key), tolvLogError);
        return nullptr;
    }
    TSocketInstance *socket = instance->GetSocketInstance(name);
    if (!socket)
        tolvLogMsg(QStringLiteral("Account %1 can not get the %2 socket!").arg(key, name), tolvLogError);
    return socket;
}

void TMsgSenderControl::Send(TSocketInstance &socket, const QByteArray &line, const QString &tag, LogForm form)
{
    socket.Client()->SendMessage(line);
    const QString head = form == LogForm::ByInstance ? QStringLiteral("->%1(%2)|").arg(tag, socket.InstanceID)
                                                     : QStringLiteral("->%1|").arg(tag);
    tolvLogMsg(head + ReplacePassword(line), tolvLogInfo);
}

bool TMsgSenderControl::SendMessageToITS(const QByteArray &line, const QString &key, bool isAccountKey)
{
    TSocketInstance *socket = SocketFor(key, isAccountKey, kITS);
    if (!socket || !socket->Client()) {
        if (socket)
            tolvLogMsg(QStringLiteral("Account %1 can not use the %2 socket: it has no line client").arg(key, kITS),
                       tolvLogError);
        TellNotPlaced();
        return false;
    }
    Send(*socket, line, kITS, MultiInstance ? LogForm::ByInstance : LogForm::Plain);
    return true;
}

bool TMsgSenderControl::SendMessageToORD(const QByteArray &line, const QString &key, bool isAccountKey)
{
    TSocketInstance *socket = SocketFor(key, isAccountKey, kORD);
    if (!socket || !socket->Client()) {
        if (socket)
            tolvLogMsg(QStringLiteral("Account %1 can not use the %2 socket: it has no line client").arg(key, kORD),
                       tolvLogError);
        TellNotPlaced();
        return false;
    }
    if (!socket->Client()->GetActive()) {
        tolvLogMsg(QStringLiteral("Account %1: the %2 link is down, the line is not sent").arg(key, kORD),
                   tolvLogError);
        TellConnectionFailure();
        return false;
    }
    Send(*socket, line, kORD, LogForm::Plain);
    return true;
}

bool TMsgSenderControl::SendMessageToOrdDDS(const QByteArray &line, const QString &key, bool isAccountKey)
{
    TSocketInstance *socket = SocketFor(key, isAccountKey, kORDDDS);
    if (!socket || !socket->Client()) {
        if (socket)
            tolvLogMsg(QStringLiteral("Account %1 can not use the %2 socket: it has no line client").arg(key, kORDDDS),
                       tolvLogError);
        TellNotPlaced();
        return false;
    }
    Send(*socket, line, kORDDDS, LogForm::Plain);
    return true;
}

int TMsgSenderControl::SendMessageToAllOrdDDS(const QByteArray &line)
{
    int sent = 0;
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    for (int i = 0; i < manager->GetServerInsCount(); ++i) {
        TServerInstance *instance = manager->Servers.GetByIndex(i);
        TSocketInstance *socket = instance ? instance->GetSocketInstance(kORDDDS) : nullptr;
        if (!socket || !socket->Client())
            continue;
        Send(*socket, line, kORDDDS, LogForm::Plain);
        ++sent;
    }
    return sent;
}
