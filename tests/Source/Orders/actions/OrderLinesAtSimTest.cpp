// Golden lines: what SendCommandToORD puts on the wire in DB-Mode, i-Mode
// and AE-Mode, single- and multi-instance, arriving at the simulated
// trading server over a real socket, with the key and target the sender is
// given.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tests/Source/Orders/actions/ActionWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// A socket writer in place of the message sender: the line goes to the
// simulator as it is, and the route is written down beside it.
struct Wire {
    testsupport::LineServer server;
    brokersim::SimTradingServer sim{server};
    QTcpSocket socket;
    QStringList routes;

    Wire()
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), server.Port());
        EXPECT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void Bind(TOrderActionControl &control)
    {
        control.OnSendMessage.Set(this, [this](const QByteArray &line, const QString &key, bool isAccount, int target) {
            routes << QStringLiteral("%1 %2 %3").arg(key).arg(isAccount ? "account" : "user").arg(target);
            socket.write(line + "\r\n");
            return true;
        });
    }
    bool Arrived(int count)
    {
        return testsupport::WaitUntil([&] { return sim.Commands().size() >= count; });
    }
};

struct GoldenCase {
    int mode;
    bool multi;
    const char *settings; // key=value;...
    const char *line;
    const char *wire;
    const char *route;
};

Settings Parse(const char *text)
{
    Settings s;
    for (const QString &item : QString::fromLatin1(text).split(';', Qt::SkipEmptyParts))
        s.insert(item.section('=', 0, 0), item.section('=', 1));
    return s;
}

TEST(OrderLinesAtSim, GoldenLinesByModeAndInstance)
{
    const GoldenCase cases[] = {
        // DB-Mode: no prefix, no password; the order server by account.
        {cmDBMode, false, "", "change|6|N1|10|AC1|3|45.5|", "change|6|N1|10|AC1|3|45.5|191|S1|", "AC1 account 1"},
        {cmDBMode, false, "", "cancel|6|N2|13|alice|", "cancel|6|N2|13|alice|191|S1|", "AC2 account 1"},
        {cmDBMode, true, "", "cancel|6|N2|10| |", "cancel|6|N2|10| |191|S1|", "AC2 account 1"},
        // i-Mode: "ORD|", 191, 510; the login routes.
        {cmIMode, false, "", "change|6|N1|10|AC1|", "ORD|change|6|N1|10|AC1|191|S1|510|pw1|", "alice account 3"},
        {cmIMode, true, "", "change|6|N1|10|AC1|", "ORD|change|6|N1|10|AC1|191|S1|510|pw1|", "bob user 3"},
        // AE-Mode single- and multi-instance.
        {cmAEMode, false, "", "change|6|N1|10|AC1|", "ORD|change|6|N1|10|AC1|191|S1|510|pw1|", "alice account 3"},
        {cmAEMode, true, "", "change|6|N1|10|AC1|", "ORD|change|6|N1|10|AC1|191|S1|510|pw1|", "bob user 3"},
        {cmAEMode, true, "", "cancel|6|N2|", "ORD|cancel|6|N2|191|S1|510|pw1|", "carol user 3"},
        {cmAEMode, true, "", "cancel|6|N9|10|ZZ|", "ORD|cancel|6|N9|10|ZZ|191|S1|510|pw1|", "alice account 3"},
        // 45 by role ("CustomView" "QTX"): a synthetic member trades its
        // clients' accounts under the member trader id.
        {cmIMode, false, "CustomView=qtx", "change|6|N1|10|AC1|", "ORD|change|6|N1|10|AC1|191|S1|45|T0|510|pw1|",
         "alice account 3"},
        {cmAEMode, true, "CustomView=QTX", "change|6|N1|10|AC1|",
         "ORD|change|6|N1|10|AC1|191|S1|45|MT1|510|pw1|", "bob user 3"},
        {cmAEMode, true, "CustomView=QTX", "change|6|N3|10|AC3|",
         "ORD|change|6|N3|10|AC3|191|S1|45|T3|510|pw1|", "bob user 3"},
        {cmDBMode, false, "CustomView=QTX", "change|6|N4|10|AC2|", "change|6|N4|10|AC2|191|S1|45|T2|", "AC2 account 1"},
        // Exchange removal before the tags are added.
        {cmIMode, false, "sendEXCH=N", "change|6|N1|20|SEHK|10|AC1|", "ORD|change|10|AC1|6|N1|191|S1|510|pw1|",
         "alice account 3"},
        // A line the removal cannot give back pair for pair goes as built.
        {cmIMode, false, "sendEXCH=N", "add|0|700|20|HKEX|4|100|S|",
         "ORD|add|0|700|20|HKEX|4|100|S|191|S1|510|pw1|", "alice account 3"},
    };
    // The profiles the trader ids come from.
    TiUserProfile *alice = TiUserProfile::Create("alice", "");
    alice->TraderId = "T0";
    TiUserProfile *bob = TiUserProfile::Create("bob", "");
    bob->RoleText = "ROLE.SYNTHETICMEM";
    bob->SelfAccount = "AC3";
    bob->TraderId = "T3";
    bob->MemberTraderId = "MT1";
    TiUserProfile::Create("carol", "")->TraderId = "T2";
    TUserProfile::setInstance(alice);

    Wire wire;
    QStringList expectedWire, expectedRoutes;
    for (const GoldenCase &k : cases) {
        Control c(k.mode, Parse(k.settings), k.multi);
        c.login.accounts.Add("AC3", "bob");
        TTOLVOrderList store;
        auto stored = MakeOrder("N2", "AC2", 0, 100);
        stored->User = "carol";
        store.AddOrder(std::move(stored));
        c.control.OrderList = &store;
        wire.Bind(c.control);
        EXPECT_TRUE(c.control.SendCommandToORD(QString::fromLatin1(k.line), false)) << k.line;
        expectedWire << QString::fromLatin1(k.wire);
        expectedRoutes << QString::fromLatin1(k.route);
        ASSERT_TRUE(wire.Arrived(int(expectedWire.size()))) << k.line;
    }
    QStringList arrived;
    for (const QByteArray &line : wire.sim.Commands())
        arrived << QString::fromLatin1(line);
    EXPECT_EQ(arrived, expectedWire);
    EXPECT_EQ(wire.routes, expectedRoutes);
    TUserProfile::setInstance(nullptr);
}

TEST(OrderLinesAtSim, ALoginWithoutSessionIdSendsNo191)
{
    Wire wire;
    Control c(cmIMode);
    c.login.session.SessionID.clear();
    wire.Bind(c.control);
    ASSERT_TRUE(c.control.SendCommandToORD("reset|6|N1|13|alice|33|09:30:15|", false));
    ASSERT_TRUE(wire.Arrived(1));
    EXPECT_EQ(wire.sim.Commands().value(0), "ORD|reset|6|N1|13|alice|33|09:30:15|510|pw1|");
}

TEST(OrderLinesAtSim, TheSimulatorAcceptsEveryOrderVerb)
{
    const QList<QByteArray> verbs = {"add", "change", "schange", "reset", "cancel", "cancelExch", "completeManualChange",
                                     "trdMove", "activate", "reject", "confirm", "unconfirm", "done",
                                     "completeopenwork", "bulkcxl", "BANK"};
    for (const QByteArray &verb : verbs) {
        EXPECT_EQ(brokersim::SimTradingServer::CommandVerb("ORD|" + verb + "|6|N1|"), verb);
        EXPECT_EQ(brokersim::SimTradingServer::CommandVerb(verb + "|6|N1|"), verb);
    }
    for (const char *direct : {"cancel", "addtrade", "quoterequest", "orderdepth"})
        EXPECT_EQ(brokersim::SimTradingServer::CommandVerb("ORD|direct|SEHK|" + QByteArray(direct) + "|0|5|"),
                  "direct|SEHK|" + QByteArray(direct));
    for (const char *other : {"ORD|", "ITS|verify|0|S|", "image|ORD_alice|6|N1|", "ORD|direct||cancel|7|E|"})
        EXPECT_TRUE(brokersim::SimTradingServer::CommandVerb(other).isEmpty()) << other;
}

} // namespace
