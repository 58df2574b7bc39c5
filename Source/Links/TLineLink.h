#pragma once
// The order layer's way to the servers. The order layer hands a finished
// line, the server it is for and the key of the account or user it concerns;
// the link behind this interface picks the server instance and its socket,
// holds the line while that server has not accepted the session, writes it
// and logs the copy with its secrets masked. For the feeds it names the
// server instance that serves a key; the feeds themselves are found in the
// table of feed managers under that id. The order layer never sees a socket
// or a line client.
//
// The program installs the one link it runs with (TServerLineLink); tests
// install their own. With none installed nothing can be sent.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TLineLink
{
public:
    // The servers a line can be for (the target codes of the message sender).
    enum Server : std::uint8_t {
        OrdDDS = 0,
        ORD = 1,
        PriceDDS = 2,
        ITS = 3,
        OrdDepthDDS = 4,
        MarginM = 5,
    };

    // What became of a line.
    enum class Result {
        Sent,       // written to the server's line client
        Held,       // waits for the server to accept the session
        NoInstance, // no server instance serves the key
        NoSocket,   // the instance has no socket for that server
        NoClient,   // the socket has no line client
        LinkDown,   // the link to that server is not active
        NoServer,   // no sender for that server (or none that can send now)
    };
    // Sent or held: the line is on its way and the caller is done with it.
    static bool Accepted(Result r) { return r == Result::Sent || r == Result::Held; }

    virtual ~TLineLink() = default;

    // The line (single-byte text, without the line end) for the server of the
    // instance that serves key (an account id when isAccountKey, else a user
    // id). A line for the trading server counts as an order command: held
    // only for a limited time, then dropped with a log line.
    virtual Result Send(Server server, const QByteArray &line, const QString &key, bool isAccountKey) = 0;
    // Which server instances a line for all of them reached: those whose
    // socket for the server took it, and those it did not (no such socket,
    // or one without a line client), by instance id in index order.
    struct Reach {
        QStringList reached;
        QStringList missed;
    };
    // The line to that server of every instance that has one with a line
    // client.
    virtual Reach SendToAll(Server server, const QByteArray &line) = 0;
    // Whether the trading server of the key's instance may be given order
    // lines although the client-wide link flags say otherwise: false with a
    // single instance, and when the instance's trading socket reports a host
    // in trouble or is not connected; true when the instance has no trading
    // socket at all (nothing to judge by).
    virtual bool TradingHostUsable(const QString &key, bool isAccountKey) = 0;
    // The id of the server instance that serves key, by which its feeds are
    // registered (TSubMgrTable); empty, after a log line, when none does.
    virtual QString InstanceOf(const QString &key, bool isAccountKey) = 0;

    // The installed link (borrowed), or nullptr.
    static TLineLink *GetInstance();
    static void SetInstance(TLineLink *link);
};
