/*
 * Keeps one connection to the outside order program for the whole process and passes selected
 * options to it. The maker, the server and its identifier sit in one shared state that each static
 * method works on. Ensure has to succeed before Send, because Send without a server returns false
 * and does not connect by itself.
 */
#include "tickpanes/TOptionOrderServer.h"

#include "tickpanes/TDBusOptionOrderServer.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

namespace {

struct State {
    TOptionOrderServerMaker maker;
    std::unique_ptr<TOptionOrderServer> server;
    QString identifier;
};

State &Shared()
{
    static State state;
    return state;
}

std::unique_ptr<TOptionOrderServer> Make(const QString &identifier)
{
    State &s = Shared();
    if (s.maker)
        return s.maker(identifier);
    return TDBusOptionOrderServer::Connect(identifier);
}

} // namespace

QString OptionOrderServerIdentifier()
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    return ini ? ini->ReadString(QStringLiteral("MarketMon"), QStringLiteral("sendOptionOrder")).trimmed() : QString();
}

TOptionOrderServerMaker TOptionOrderServers::SetMaker(TOptionOrderServerMaker maker)
{
    // A server that already exists stays in use; the new maker is first asked when Ensure next has
    // to make one.
    TOptionOrderServerMaker old = std::move(Shared().maker);
    Shared().maker = std::move(maker);
    return old;
}

bool TOptionOrderServers::Ensure()
{
    State &s = Shared();
    // An existing server ends the call here, so a changed identifier in the configuration is read
    // only after the server has been dropped.
    if (s.server)
        return true;
    s.identifier = OptionOrderServerIdentifier();
    if (s.identifier.isEmpty())
        return false;
    s.server = Make(s.identifier);
    if (!s.server) {
        tolvLogMsg(QStringLiteral("Option order server \"%1\" cannot be reached").arg(s.identifier), tolvLogWarning);
        s.identifier.clear();
    }
    return s.server != nullptr;
}

bool TOptionOrderServers::Exists() { return Shared().server != nullptr; }

QString TOptionOrderServers::Identifier() { return Shared().identifier; }

bool TOptionOrderServers::Send(const QString &symbol, double value, int quantity)
{
    State &s = Shared();
    if (!s.server)
        return false;
    // selectOrder takes both by reference and may change them, so it gets copies, which are set
    // again from the arguments before the second call.
    double v = value;
    int q = quantity;
    if (s.server->selectOrder(symbol, v, q))
        return true;
    tolvLogMsg(QStringLiteral("Option order server \"%1\": selectOrder of %2 failed, connecting again")
                   .arg(s.identifier, symbol),
               tolvLogWarning);
    s.server.reset();
    if (!Ensure())
        return false;
    v = value;
    q = quantity;
    if (s.server->selectOrder(symbol, v, q))
        return true;
    tolvLogMsg(QStringLiteral("Option order server \"%1\": selectOrder of %2 failed again").arg(s.identifier, symbol),
               tolvLogError);
    s.server.reset();
    return false;
}

void TOptionOrderServers::Release()
{
    Shared().server.reset();
    Shared().identifier.clear();
}
