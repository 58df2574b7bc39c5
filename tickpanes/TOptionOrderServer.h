#pragma once
// The outside order program an option chain hands its selected option to
// ("Send Order"). The configuration names it ("MarketMon" "sendOptionOrder");
// one connection serves every chain of the process. The program's is a
// service on the session D-Bus (TDBusOptionOrderServer); tests install
// their own maker.
#include <QString>
#include <functional>
#include <memory>

class TOptionOrderServer
{
public:
    virtual ~TOptionOrderServer() = default;
    // Hands an option on: its symbol, a value (the implied volatility) and a
    // quantity; false when the call failed.
    virtual bool selectOrder(const QString &symbol, double &value, int &quantity) = 0;
};

// Makes the server named by an identifier; nullptr when it cannot.
using TOptionOrderServerMaker = std::function<std::unique_ptr<TOptionOrderServer>(const QString &identifier)>;

// The process's server and the identifier it was made from.
class TOptionOrderServers
{
public:
    // Installs a maker (nullptr: the session D-Bus one); returns the old one.
    static TOptionOrderServerMaker SetMaker(TOptionOrderServerMaker maker);
    // Without a server, makes one from the configuration's identifier; a
    // failure leaves none and forgets the identifier. True when one exists.
    static bool Ensure();
    static bool Exists();
    static QString Identifier();
    // Sends, and when the call fails, drops the server, reads the
    // configuration again, makes a new one and calls once more; a second
    // failure drops it. Failures are logged. True when a call went through.
    static bool Send(const QString &symbol, double value, int quantity);
    // Drops the server (the package's end; tests).
    static void Release();
};

// The identifier the configuration names (section "MarketMon", key
// "sendOptionOrder" of the main configuration file).
QString OptionOrderServerIdentifier();
