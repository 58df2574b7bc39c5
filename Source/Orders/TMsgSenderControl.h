#pragma once
// The message sender: puts a finished command line on the right service
// socket ("ITS", "ORD" or "ORDDDS") of the server instance that serves an
// account or a user, and logs every line it sends with its passwords
// masked. Every order command leaves the client through it; the order
// action control's send event is bound to HandleSendMessage.
//
// It is also the table of the feeds' subscription managers (TSubMgrTable):
// once made, it is the table the core's readers find.
//
// The sender never changes a line; only the copy that goes to the log is
// masked. A line it cannot deliver (no key, instance, socket or link, or a
// trading link that reports trouble) is dropped, logged and told to the
// user in a message box, and the caller learns it from the answer.
//
// Main thread only.
#include "Source/Core/Prices/TSubMgrTable.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TOrderLinkState;
class TSocketInstance;

class TMsgSenderControl : public TSubMgrTable
{
public:
    // Target codes of HandleSendMessage.
    enum : std::uint8_t {
        ToOrdDDS = 0,
        ToORD = 1,
        ToPriceDDS = 2,
        ToITS = 3,
        ToOrdDepthDDS = 4,
        ToMarginM = 5,
    };

    // The sender, made on first use and living until the program ends; it
    // takes over the managers registered with the core's table before it.
    static TMsgSenderControl *GetInstance();

    // Takes MultiInstance from the installed session.
    TMsgSenderControl();
    ~TMsgSenderControl() override;

    // Whose link flags the host check reads: the installed order action
    // control, unless another state is set here (borrowed; whoever sets it
    // puts nullptr back before it goes). With neither, both flags read
    // false, so every line is checked against the session's instances.
    void SetLinkState(TOrderLinkState *state) { m_linkState = state; }
    TOrderLinkState *LinkState() const;

    // Sends line (single-byte text) for the account or user key to the
    // target's socket. An empty key means the login id (an account key in
    // i-Mode, a user key otherwise). True when the line was written to a
    // socket; false when it was dropped (an empty line, a target without a
    // socket of its own, or a fault the user has been told of).
    bool HandleSendMessage(const QByteArray &line, const QString &key, bool isAccountKey, std::uint8_t target);

    // The sending routines of the targets; each answers as above.
    bool SendMessageToOrdDDS(const QByteArray &line, const QString &key, bool isAccountKey);
    bool SendMessageToORD(const QByteArray &line, const QString &key, bool isAccountKey);
    bool SendMessageToITS(const QByteArray &line, const QString &key, bool isAccountKey);
    // No socket of their own: nothing is sent.
    bool SendMessageToPriceDDS(const QByteArray &, const QString &, bool) { return false; }
    bool SendMessageToOrdDepthDDS(const QByteArray &, const QString &, bool) { return false; }
    bool SendMessageToMarginM(const QByteArray &, const QString &, bool) { return false; }

    // Sends the line to the order data socket of every server instance that
    // has one with a line client; answers how many took it.
    int SendMessageToAllOrdDDS(const QByteArray &line);

    // The line as the log shows it: every value of the login password (510),
    // of the cash password (1510) and of the session id (191) becomes "***",
    // read as the line's readers cut it (tolvMaskPasswords).
    static QString ReplacePassword(const QByteArray &line);
    static QString ReplacePassword(const QString &line);

    // The session lets the login use several server instances.
    bool MultiInstance = false;

private:
    enum class LogForm { Plain, ByInstance };
    // The socket of that name of the key's instance; nullptr after logging
    // which was missing.
    TSocketInstance *SocketFor(const QString &key, bool isAccountKey, const QString &name);
    bool HostCheck(const QString &key, bool isAccountKey);
    void Send(TSocketInstance &socket, const QByteArray &line, const QString &tag, LogForm form);

    TOrderLinkState *m_linkState = nullptr;
};
