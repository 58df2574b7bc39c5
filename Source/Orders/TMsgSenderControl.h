#pragma once
// The message sender: the order layer's front to the servers. It decides
// whether an order line may go (the host check) and which server it is for,
// and hands it to the installed line link (TLineLink), which picks the
// server instance of the account or user and its socket, holds the line
// while that server has not accepted the session, writes it and logs it
// with its secrets masked. Every order command leaves the client through
// it; the order action control's send event is bound to HandleSendMessage.
//
// The sender never changes a line. A line that cannot go (no key, no
// instance, socket or link, no link installed, or a trading link that
// reports trouble) is dropped, logged and told to the user in a message
// box, and the caller learns it from the answer.
//
// It also passes registrations of the feeds' subscription managers on to
// their table (TSubMgrTable), where the readers find them.
//
// Main thread only.

#include "Source/Links/TLineLink.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TOrderLinkState;
class TsubMgr;

class TMsgSenderControl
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

    // The sender, made on first use and living until the program ends.
    static TMsgSenderControl *GetInstance();

    // Takes MultiInstance from the installed session.
    TMsgSenderControl();
    ~TMsgSenderControl();
    TMsgSenderControl(const TMsgSenderControl &) = delete;
    TMsgSenderControl &operator=(const TMsgSenderControl &) = delete;

    // The feed managers' table (TSubMgrTable::GetInstance): the first
    // registration of a key stays.
    bool AddSubMgr(const QString &key, TsubMgr *manager);
    TsubMgr *Examine(const QString &key) const;

    // Whose link flags the host check reads: the installed order action
    // control, unless another state is set here (borrowed; whoever sets it
    // puts nullptr back before it goes). With neither, both flags read
    // false, so every line is checked against the session's instances.
    void SetLinkState(TOrderLinkState *state) { m_linkState = state; }
    TOrderLinkState *LinkState() const;

    // Sends line (single-byte text) for the account or user key to the
    // target's socket. An empty key means the login id (an account key in
    // i-Mode, a user key otherwise). True when the line was written to a
    // socket or waits for its server to accept the session; false when it
    // was dropped (an empty line, a target without a socket of its own, or
    // a fault the user has been told of).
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
    // has one with a line client; answers which instances it reached and
    // which it did not (none reached without a link).
    TLineLink::Reach SendMessageToAllOrdDDS(const QByteArray &line);

    // The line as the log shows it: every value of the login password (510),
    // of the cash password (1510) and of the session id (191) becomes "***",
    // read as the line's readers cut it (tolvMaskPasswords).
    static QString ReplacePassword(const QByteArray &line);
    static QString ReplacePassword(const QString &line);

    // The box text of an order line that did not go out: refused by the
    // host check, or held past the held-order limit while the trading
    // server had not accepted the session.
    static QString NotPlacedText();

    // The session lets the login use several server instances.
    bool MultiInstance = false;

private:
    bool HostCheck(const QString &key, bool isAccountKey);
    // Hands the line to the link for the server and tells the user what
    // kept it back.
    bool Send(std::uint8_t server, const QByteArray &line, const QString &key, bool isAccountKey);

    TOrderLinkState *m_linkState = nullptr;
};
