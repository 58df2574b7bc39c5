// Custom queries of the trading-server client: the lines sent, the replies
// of several lines from the simulated trading server, the name table, the
// circle members and the currency settings.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Database/TSeedQueryLink.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

// Registered while the file's globals are initialised, so the configuration text is in place
// before a test runs. GoogleTest takes ownership of the environment, so it must not be deleted
// here. The pointer is there only to give the call a place at namespace scope.
const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\n"));

// Installs the process-wide singletons the client reads: session, mode, connection manager, user
// profile, profile list and account model. The session and the account model are members passed by
// address, so they must live as long as they are installed. Only one World should exist at a time,
// because a second one would replace the first one's singletons.
struct World {
    TRv7TestingSessionModel session;
    TAEAccountModel accounts;
    explicit World(int mode = cmIMode)
    {
        session.LoginID = "alice";
        session.ServerLoginID = "alice";
        session.SessionID = "S-77";
        TRv7BaseSessionModel::SetInstance(&session);
        TRv7ApplicationProfile::GetInstance();
        // The mode is captured by value, because the source is called long after this
        // constructor's parameter is gone. A test can still install another source afterwards, as
        // the AE-Mode start test does.
        SetRv7ConnectionModeSource([mode] { return mode; });
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("alice", QString()));
        TAccountModel::SetInstance(&accounts);
    }
    // Withdraws the pointers before the members they point to are destroyed. The application
    // profile is not reset here, so a flag such as CustomView outlives the World and a test that
    // sets it must set it back itself.
    ~World()
    {
        TAccountModel::SetInstance(nullptr);
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
};

// One trading server and the client wired as the main window does, verified.
struct OneServer {
    // The order of the members matters. The world comes first, so the singletons exist before the
    // client is built, and it is destroyed last. The simulator is built on the server and must
    // follow it. On the way out `its` goes first, then the service client, the simulator and the
    // server.
    World world;
    LineServer server;
    brokersim::SimTradingServer sim{server};
    std::unique_ptr<tolvServiceClient> client;
    orderITS its{nullptr, "ITS", "ITS"};

    // Registers the server under instance "I1", maps the login "alice" to that instance, then
    // fetches the service client with the same address, port and flags. The socket entry and `its`
    // both get a plain pointer to that client, while the unique_ptr here keeps the ownership.
    OneServer()
    {
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TSocketInstance *socket =
            m->AddServerInstance("I1")->AddNewServer("ITS", "127.0.0.1", server.Port(), "its", true, false);
        m->AddTolvId("alice", true, "I1");
        client = m->GetTolvServiceClient("127.0.0.1", server.Port(), true, false);
        socket->AssignedSocket(client.get());
        m->ITSSocket = socket;
        its.ITSClient = client.get();
        // Both handlers are set before Start connects, so neither the connect notice nor the first
        // line from the server can be lost. They use `&its` as their key and pass everything on to
        // the trading-server client.
        client->OnMessage.Set(&its, [this](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
        client->OnConnect.Set(&its, [this](QObject *s, bool up) { its.connected(s, up); });
    }
    // Returns once the client has been verified, or with the failed result of the wait. Replies
    // and handlers that the login itself sets off must be in place before this call, since the
    // lines are handled while the wait runs the event loop.
    bool Start()
    {
        client->Connect();
        return WaitUntil([&] { return its.Verified; });
    }
};

} // namespace

TEST(CustomQuery, Lines)
{
    // Each row pairs a call with the whole line it must produce. The order of the arguments is not
    // always the order in the line: QueryClosingDate("a", "b", "c", 7) gives 20|b|29|c|4|7|0|a. A
    // value can also appear twice, as the symbol does in tags 0 and 1 of LoadPosCallBySymbol.
    // CustomQueryUserMembers takes no argument and fills tag 13 with the login that World sets up.
    const struct {
        std::function<bool(orderITS &)> call;
        const char *line;
    } cases[] = {
        {[](orderITS &i) { return i.CustomQueryAccountSubOrders("A1"); },
         "ITS|customquery|457|LoadAccountSubOrders|10|A1|"},
        {[](orderITS &i) { return i.CustomQueryAccountTrades("A1"); }, "ITS|customquery|457|LoadAccountTrades|10|A1|"},
        {[](orderITS &i) { return i.CustomQueryUserAccounts("u"); }, "ITS|customquery|457|LoadUserAccounts|13|u|10||"},
        {[](orderITS &i) { return i.CustomQueryUserCircleMembers("u"); },
         "ITS|customquery|457|LoadUserCircleMembers|13|u|"},
        {[](orderITS &i) { return i.CustomQueryCurrencyInfo(); }, "ITS|customquery|457|LoadCurrencyInfo|"},
        {[](orderITS &i) { return i.CustomQueryUserMembers(); }, "ITS|customquery|457|LoadUserMembers|13|alice|"},
        {[](orderITS &i) { return i.CustomQueryUserSubOrders("u"); },
         "ITS|customquery|457|LoadUserSubOrders|200|u|201|u|"},
        {[](orderITS &i) { return i.CustomQueryUserTrades("u"); }, "ITS|customquery|457|LoadUserTrades|200|u|201|u|"},
        {[](orderITS &i) { return i.QueryPosCallByAccount("A1"); }, "ITS|customquery|457|LoadPosCallByAccount|10|A1|"},
        {[](orderITS &i) { return i.QueryPosCallBySymbol("5", "u"); },
         "ITS|customquery|457|LoadPosCallBySymbol|13|u|0|5|1|5|"},
        {[](orderITS &i) { return i.QueryRiskManAttributeValue("a", "b", "c", "d"); },
         "ITS|customquery|457|LoadRiskManAttributeValue|200|a|201|b|202|c|203|d|"},
        {[](orderITS &i) { return i.QueryAccountBankList("A1"); }, "ITS|customquery|457|LoadAccountBankList|10|A1|"},
        {[](orderITS &i) { return i.QueryClosePosDate("a", "b", "c", "d", "e", "f"); },
         "ITS|customquery|457|LoadClosePosDate|0|a|141|b|200|c|201|d|202|e|203|f|"},
        {[](orderITS &i) { return i.QueryClosingDate("a", "b", "c", 7); },
         "ITS|customquery|457|LoadClosingDate|20|b|29|c|4|7|0|a|"},
        {[](orderITS &i) { return i.QueryCommission("A1", "B"); }, "ITS|customquery|457|LoadCommission|10|A1|11|B|"},
        {[](orderITS &i) { return i.QueryCTFAllData("a", "b", "c"); },
         "ITS|customquery|457|LoadCTFAllData|15|a|16|b|17|c|"},
        {[](orderITS &i) { return i.QueryFee("A1"); }, "ITS|customquery|457|LoadFee|10|A1|"},
        {[](orderITS &i) { return i.LoadAcGrpFile(); }, "ITS|customquery|457|LoadAcGrpFile|"},
        {[](orderITS &i) { return i.LoadMargParaFile(); }, "ITS|customquery|457|LoadMargParaFile|"},
        {[](orderITS &i) { return i.LoadProdGrpFile(); }, "ITS|customquery|457|LoadProdGrpFile|"},
        {[](orderITS &i) { return i.QueryMarginRatio("5"); }, "ITS|customquery|457|GetMarginRatio|0|5|"},
        {[](orderITS &i) { return i.QueryMarginBySymbolAcct("5", "A1"); },
         "ITS|customquery|457|GetMarginBySymbolAcct|0|5|10|A1|"},
        {[](orderITS &i) { return i.QueryMoreAcctInfo("A1"); }, "ITS|customquery|457|GetMoreAcctInfo|10|A1|"},
        {[](orderITS &i) { return i.QuerySeedID("K"); }, "ITS|customquery|457|GetSeedID|485|K|"},
        {[](orderITS &i) { return i.QuerySystemAnnouncement("a", "b", "c", "d", "e", "f"); },
         "ITS|customquery|457|LoadAnnouncement|21|a|200|b|201|c|202|d|203|e|13||11|1|74|f|"},
        // Typed values cannot add fields to the line.
        {[](orderITS &i) { return i.QueryFee("A1|39|21"); }, "ITS|customquery|457|LoadFee|10|A1&#124;39&#124;21|"},
        {[](orderITS &i) { return i.QuerySeedID("a,b"); }, "ITS|customquery|457|GetSeedID|485|a&#44;b|"},
    };
    World world;
    for (const auto &tc : cases) {
        // A new client for each row, with no service client attached, so the line stays in the
        // pending list and is the only one there. The call returns true although the line is only
        // held.
        orderITS its{nullptr, "ITS", "ITS"};
        EXPECT_TRUE(tc.call(its)) << tc.line;
        EXPECT_EQ(its.PendingLines(), QStringList{QString::fromLatin1(tc.line)});
    }
}

TEST(CustomQuery, ValuesThatWouldBreakTheLineAreRefused)
{
    // Unlike "|" and ",", which the Lines test shows being escaped as &#124; and &#44;, a line
    // break makes the whole query fail: the call returns false and nothing is queued. A lone
    // carriage return is enough.
    World world;
    orderITS its{nullptr, "ITS", "ITS"};
    EXPECT_FALSE(its.QueryFee("A1\nITS|password|21|x|"));
    EXPECT_FALSE(its.QueryCommission("A1", QString("B\r")));
    EXPECT_TRUE(its.PendingLines().isEmpty());
}

// List forms: one query for several users or accounts; an item that would
// change the list or the line is left out, an empty list sends nothing.
TEST(CustomQuery, Lists)
{
    World world;
    orderITS its{nullptr, "ITS", "ITS"};
    EXPECT_TRUE(its.CustomQueryUserAccounts(QStringList{"U1", "U2"}));
    // One call queues two queries, the sub-orders first and then the trades. The accounts are
    // quoted one by one here, whereas the user list of LoadUserAccounts above goes out without
    // quotes.
    EXPECT_TRUE(its.RecoverSubOrderNTradeByAccount({"A1", "A2"}));
    // Only "u" survives: the others hold a comma, a quote, a field separator or a line break, or
    // are empty. In a list a "|" drops the item, while in a single value it is escaped. The
    // remaining list goes into both tag 200 and tag 201.
    EXPECT_TRUE(its.RecoverSubOrderNTradeByUser({"u", "v,w", "x'y", "z|", "t\n", ""}));
    // The only item is dropped, which leaves an empty list, so this fails just as the call with no
    // items does.
    EXPECT_FALSE(its.CustomQueryAccountTrades(QStringList{"a'b"}));
    EXPECT_FALSE(its.CustomQueryUserAccounts(QStringList{}));
    // Five lines from three successful calls: one for the user accounts and two for each of the
    // recover calls. The two refused calls add nothing.
    EXPECT_EQ(its.PendingLines(), (QStringList{
                                      "ITS|customquery|457|LoadUserAccounts|13|U1,U2|10||",
                                      "ITS|customquery|457|LoadAccountSubOrders|10|'A1','A2'|",
                                      "ITS|customquery|457|LoadAccountTrades|10|'A1','A2'|",
                                      "ITS|customquery|457|LoadUserSubOrders|200|'u'|201|'u'|",
                                      "ITS|customquery|457|LoadUserTrades|200|'u'|201|'u'|",
                                  }));
    // With false the items are joined without quotes. An empty list gives an empty string even
    // when quoting is asked for, not a pair of quotes.
    EXPECT_EQ(orderITS::CustomQueryList({"A", "B"}, false), "A,B");
    EXPECT_EQ(orderITS::CustomQueryList({}, true), "");
}

// The position-call users go inside the server's own quotes; the turnover
// filters as plain lists, empty for none.
TEST(CustomQuery, PosCallAndTurnoverLists)
{
    World world;
    orderITS its{nullptr, "ITS", "ITS"};
    // The separators carry the quotes but the ends do not: U1, U2 and U3 become U1','U2','U3. A
    // single user therefore goes out as plain U1.
    EXPECT_TRUE(its.QueryPosCallBySymbol("700", QStringList{"U1", "U2", "U3"}));
    EXPECT_TRUE(its.QueryPosCallBySymbol("700", QStringList{"U1"}));
    // The middle item holds quotes and a comma and is dropped, so the result is U1','z. When the
    // only item is dropped, as in the next call, the query is refused.
    EXPECT_TRUE(its.QueryPosCallBySymbol("700", QStringList{"U1", "x','y", "z"}));
    EXPECT_FALSE(its.QueryPosCallBySymbol("700", QStringList{"a'b"}));
    EXPECT_TRUE(its.QueryCTFAllData("3", QStringList{"SEHK", "HKFE"}, QStringList{"A1"}));
    // An empty exchange list does not stop this query: tag 16 goes out empty, as 16||. The account
    // "B|2" is dropped and only A1 remains in tag 17.
    EXPECT_TRUE(its.QueryCTFAllData("3", QStringList{}, QStringList{"A1", "B|2"}));
    EXPECT_EQ(its.PendingLines(), (QStringList{
                                      "ITS|customquery|457|LoadPosCallBySymbol|13|U1','U2','U3|0|700|1|700|",
                                      "ITS|customquery|457|LoadPosCallBySymbol|13|U1|0|700|1|700|",
                                      "ITS|customquery|457|LoadPosCallBySymbol|13|U1','z|0|700|1|700|",
                                      "ITS|customquery|457|LoadCTFAllData|15|3|16|SEHK,HKFE|17|A1|",
                                      "ITS|customquery|457|LoadCTFAllData|15|3|16||17|A1|",
                                  }));
}

TEST(CustomQuery, NotInQTX)
{
    World world;
    orderITS its{nullptr, "ITS", "ITS"};
    // With CustomView on, the two account queries, the user accounts and the currency query are
    // refused, while the user trades still go out. The flag is set back below because the profile
    // outlives this World. The checks in between are EXPECT, not ASSERT, so a failed one does not
    // skip that step.
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    EXPECT_FALSE(its.CustomQueryAccountTrades("A1"));
    EXPECT_FALSE(its.CustomQueryAccountSubOrders("A1"));
    EXPECT_FALSE(its.CustomQueryUserAccounts("u"));
    EXPECT_FALSE(its.CustomQueryCurrencyInfo());
    EXPECT_TRUE(its.CustomQueryUserTrades("u"));
    TRv7ApplicationProfile::GetInstance()->CustomView = false;
    EXPECT_EQ(its.PendingLines(), QStringList{"ITS|customquery|457|LoadUserTrades|200|u|201|u|"});
}

TEST(CustomQuery, Progress)
{
    // The two sides are compared as text and not as numbers: "a/A" counts as last, whatever the
    // letter case, and so does "/" with both sides empty. No progress at all also means last, but
    // a text without a slash, "x", does not. "10/1" shows that a shared beginning is not enough.
    const struct {
        const char *progress;
        bool last;
    } cases[] = {{"3/3", true}, {"2/3", false}, {"1/1", true}, {"", true}, {"x", false},
                 {"a/A", true}, {"/", true},    {"10/1", false}};
    for (const auto &tc : cases)
        EXPECT_EQ(orderITS::IsLastMessage(tc.progress), tc.last) << tc.progress;
}

// Three reply lines: three calls, the end after the third.
TEST(CustomQuery, RepliesOfSeveralLines)
{
    OneServer s;
    s.sim.SetCustomReply("LoadUserAccounts", "alice",
                         {"13|alice|10|A1|", "13|alice|10|A2|", "13|alice|10|A3|"});
    QStringList seen;
    // The line handler runs for each reply line, and the end handler gets the attributes of the
    // last one. Three lines therefore give four entries, A1, A2, A3 and end:A3, which is the count
    // the wait below looks for.
    s.its.OnUserAccounts.Set(&s, [&](const TAttrObject &a, const QByteArray &) { seen << a.getValue(10); });
    s.its.OnUserAccountsEnd.Set(&s, [&](const TAttrObject &a) { seen << "end:" + a.getValue(10); });
    ASSERT_TRUE(s.Start());
    s.its.CustomQueryUserAccounts("alice");
    ASSERT_TRUE(WaitUntil([&] { return seen.size() == 4; })) << seen.join(',').toStdString();
    EXPECT_EQ(seen, (QStringList{"A1", "A2", "A3", "end:A3"}));
}

// The name table: exact for the first names, any letter case after them;
// unknown names and errors in handlers leave the next reply unharmed.
TEST(CustomQuery, NameTable)
{
    World world;
    orderITS its{nullptr, "ITS", "ITS"};
    QStringList seen;
    its.OnUserAccounts.Set(&world, [&](const TAttrObject &, const QByteArray &) { seen << "accounts"; });
    its.OnUserAccountsEnd.Set(&world, [&](const TAttrObject &) { seen << "end"; });
    its.OnSeedID.Set(&world, [&](const TAttrObject &) { seen << "seed"; });
    // Throws on purpose: the exception must not leave processITSMessage, or the rows after LoadFee
    // would not run.
    its.OnFee.Set(&world, [&](const TAttrObject &) { throw std::runtime_error("receiver failed"); });
    // The test line carries no tag 405; the client puts the progress field there, so "2/3" arrives
    // as history:2/3 with the last flag off.
    its.OnHistoryOrders.Set(&world, [&](const TAttrObject &a, bool last) {
        seen << "history:" + a.getValue(405) + (last ? ":last" : "");
    });
    int loaded = 0;
    its.RegisterChannelizedCallback("CID_MASTERSUBACCOUNTLOADED", [&](void *, void *) { ++loaded; }, &world);
    // A single 1/1 reply raises both the line event and the end event. "loaduseraccounts" is found
    // in lower case, but "getseedid" is not, as GetSeedID belongs to the names matched exactly.
    const struct {
        const char *line;
        QStringList expected;
    } cases[] = {
        {"customquery|1/1|457|loaduseraccounts|10|A|", {"accounts", "end"}},
        {"customquery|1/1|457|getseedid|485|k|", {}},
        {"customquery|1/1|457|GetSeedID|485|k|", {"seed"}},
        {"customquery|1/1|457|LoadFee|10|A|", {}},
        {"customquery|1/1|457|NoSuchQuery|10|A|", {}},
        {"customquery|2/3|457|LoadQTXHistoryOrders|10|A|", {"history:2/3"}},
        {"customquery|3/3|457|LoadMasterAccounts|10|A|", {}},
    };
    for (const auto &tc : cases) {
        seen.clear();
        its.processITSMessage(nullptr, tc.line);
        EXPECT_EQ(seen, tc.expected) << tc.line;
    }
    EXPECT_EQ(loaded, 0); // no listener of the master accounts: no channel either
    // The same line as in the table's last row, now with a listener on the event: the channel
    // notice goes out once, so the count moves from 0 to 1.
    its.OnMasterAccounts.Set(&world, [&](const TAttrObject &, const QByteArray &) { seen << "master"; });
    its.processITSMessage(nullptr, "customquery|3/3|457|LoadMasterAccounts|10|A|");
    EXPECT_EQ(loaded, 1);
    its.RemoveChannelizedCallback("CID_MASTERSUBACCOUNTLOADED", &world);
}

// The AE-Mode start asks the login's members in every edition and its
// circle only in the "QTX" one; the members reply gives the installed
// profile its member list and default account and the members their names.
TEST(CustomQuery, TheAEStartAsksTheCircleOnlyInTheQTXEdition)
{
    const struct {
        bool qtx;
        QList<QByteArray> asked;
    } cases[] = {
        {false, {"ITS|customquery|457|LoadUserMembers|13|alice|"}},
        {true,
         {"ITS|customquery|457|LoadUserMembers|13|alice|", "ITS|customquery|457|LoadUserCircleMembers|13|alice|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qtx ? "QTX" : "default");
        // Set before the client is built and started, because the start sequence decides from this
        // flag whether to ask for the circle.
        TRv7ApplicationProfile::GetInstance()->CustomView = c.qtx;
        {
            OneServer s;
            // Replaces the i-Mode source that the World inside OneServer has just installed. It
            // has to happen before Start, since the members are asked for as part of the AE-Mode
            // start.
            SetRv7ConnectionModeSource([] { return int(cmAEMode); });
            // Tag 10 is the default account and 200 the login's full name. Tags 201 and 202 are
            // parallel lists matched by position, so bob gets "Bob B" and carol "Carol C".
            s.sim.SetCustomReply("LoadUserMembers", "alice",
                                 {"13|alice|10|AC0|200|Alice A|201|bob,carol|202|Bob B,Carol C|"});
            int members = 0;
            s.its.OnQueryMembers.Set(&s, [&](QObject *) { ++members; });
            ASSERT_TRUE(s.Start());
            ASSERT_TRUE(WaitUntil([&] { return members == 1; })) << "the members reply";
            // Gives a circle query that should not be there time to reach the server. Without this
            // pause the default edition could pass merely because the check came too early.
            testsupport::Pump(100);
            QList<QByteArray> users;
            // Keeps only the user queries, so other custom queries of the start do not disturb the
            // comparison.
            for (const QByteArray &q : s.sim.CustomQueries())
                if (q.contains("|LoadUser"))
                    users << q;
            EXPECT_EQ(users, c.asked);
            TUserProfile *me = TUserProfile::GetInstance();
            EXPECT_EQ(me->DummyAccount, "AC0");
            // The comma list of the reply is stored with line breaks between the names: bob,carol
            // becomes bob, CR LF, carol.
            EXPECT_EQ(me->Member, "bob\r\ncarol");
            EXPECT_TRUE(me->isAccessableUser("bob"));
            EXPECT_TRUE(me->isAccessableUser("carol"));
            EXPECT_EQ(me->FullName, "Alice A");
            EXPECT_EQ(TUserProfileList::GetInstance()->GetUserProfile("bob")->FullName, "Bob B");
            EXPECT_EQ(TUserProfileList::GetInstance()->GetUserProfile("carol")->FullName, "Carol C");
            // The handler refers to the local counter, which is destroyed before `s`, so it is
            // removed first.
            s.its.OnQueryMembers.Clear(&s);
        }
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
    }
}

// A circle lists its members; each member not yet known is asked for once,
// and its circle in turn; their accounts enter the account model.
TEST(CustomQuery, CircleMembers)
{
    OneServer s;
    // The blanks and the trailing comma are deliberate: " carol" must be asked for as carol, the
    // empty last item must cause no query, and " Alice A " must lose its outer blanks. Bob and
    // carol name each other and bob names alice, so the circles loop and would be asked for
    // without end if known members were not skipped.
    s.sim.SetCustomReply("LoadUserCircleMembers", "alice",
                         {"13|alice|200|bob, carol,|201| Alice A |202|alice|203|BR1|205|AC1|209|0|206|HG1|"});
    s.sim.SetCustomReply("LoadUserCircleMembers", "bob", {"13|bob|200|alice,carol|201|Bob|202|bob|205|BC1|"});
    s.sim.SetCustomReply("LoadUserCircleMembers", "carol", {"13|carol|200|bob|201|Carol|202|carol|205|CC1|"});
    QStringList backs;
    s.its.RegisterChannelizedCallback(
        "CID_USERPROFILEBACK", [&](void *p, void *) { backs << static_cast<TUserProfile *>(p)->UserId; }, &s);
    s.its.RegisterChannelizedCallback(
        "CID_SELFACCOUNTBACK", [&](void *, void *) { backs << "self"; }, &s);
    ASSERT_TRUE(s.Start());
    s.its.CustomQueryUserCircleMembers("alice");
    // Four notices are expected: one for the login's own account and one for each of the three
    // profiles. The wait accepts more than four, and the pause after it lets surplus notices or
    // queries arrive, so that the exact comparisons below can catch them.
    ASSERT_TRUE(WaitUntil([&] { return backs.count() >= 4; })) << backs.join(',').toStdString();
    testsupport::Pump(100);
    QList<QByteArray> circles;
    for (const QByteArray &q : s.sim.CustomQueries())
        if (q.contains("LoadUserCircleMembers"))
            circles << q;
    EXPECT_EQ(circles,
              (QList<QByteArray>{"ITS|customquery|457|LoadUserCircleMembers|13|alice|",
                                 "ITS|customquery|457|LoadUserCircleMembers|13|bob|",
                                 "ITS|customquery|457|LoadUserCircleMembers|13|carol|"}));
    // The notice of the own account comes before the one of alice's profile; the members follow in
    // the order in which they were asked for.
    EXPECT_EQ(backs, (QStringList{"self", "alice", "bob", "carol"}));
    TUserProfile *alice = TUserProfileList::GetInstance()->GetUserProfile("alice");
    EXPECT_EQ(alice->FullName, "Alice A");
    EXPECT_EQ(alice->SelfAccount, "AC1");
    EXPECT_EQ(alice->SecondAccount, "HG1");
    EXPECT_EQ(alice->BranchUserRefValue, "BR1");
    // Each names itself in 202: a member firm, its own member.
    EXPECT_EQ(alice->MemberId, "alice");
    EXPECT_EQ(TUserProfileList::GetInstance()->GetUserProfile("bob")->MemberId, "bob");
    EXPECT_TRUE(alice->IsLoadedUser);
    const TAccountModel &m = s.world.accounts;
    // ASSERT here, because the next lines use the item and a missing account would otherwise crash
    // the test. The account types differ by origin: AC1 from alice's tag 205 gets 0, HG1 from her
    // tag 206 gets 2, and BC1 of the member bob gets 3.
    ASSERT_NE(m.Accounts.GetItem("AC1"), nullptr);
    EXPECT_EQ(m.Accounts.GetItem("AC1")->AcctType, 0);
    EXPECT_EQ(m.Accounts.GetItem("AC1")->DisplayAcctName, "Alice A");
    ASSERT_NE(m.Accounts.GetItem("HG1"), nullptr);
    EXPECT_EQ(m.Accounts.GetItem("HG1")->AcctType, 2);
    ASSERT_NE(m.Accounts.GetItem("BC1"), nullptr);
    EXPECT_EQ(m.Accounts.GetItem("BC1")->AcctType, 3);
    EXPECT_EQ(m.Accounts.GetItem("BC1")->UserId, "bob");
    ASSERT_NE(m.GetUserAccountList("alice"), nullptr);
    EXPECT_NE(m.GetUserAccountList("alice")->GetItem("AC1"), nullptr);
    s.its.RemoveChannelizedCallback("CID_USERPROFILEBACK", &s);
    s.its.RemoveChannelizedCallback("CID_SELFACCOUNTBACK", &s);
}

TEST(CustomQuery, CurrencySettings)
{
    World world;
    orderITS its{nullptr, "ITS", "ITS"};
    int done = 0;
    its.OnCurrencyInfo.Set(&world, [&](QObject *) { ++done; });
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The first of two lines already changes the setting, but the event waits for the last line,
    // so the count is still 0.
    its.processITSMessage(nullptr, "customquery|1/2|457|LoadCurrencyInfo|200|TOLVBaseCurrency|201|USD|");
    EXPECT_EQ(config->BaseCurrency, "USD");
    EXPECT_EQ(done, 0);
    // An empty value does not leave the USD of the line before in place: the base currency falls
    // back to HKD. This is the last line, 2/2, so the event is raised once.
    its.processITSMessage(nullptr, "customquery|2/2|457|LoadCurrencyInfo|200|TOLVBaseCurrency|201||");
    EXPECT_EQ(config->BaseCurrency, "HKD");
    EXPECT_EQ(done, 1);
}

// The core's seed queries go out through the client, and the replies come
// back to the core's handler.
TEST(CustomQuery, SeedLink)
{
    World world;
    {
        // The link exists only as long as the client does: it is there once `its` is built and
        // gone after this block, which the last check of the test confirms.
        orderITS its{nullptr, "ITS", "ITS"};
        TSeedQueryLink *link = TSeedQueryLink::GetInstance();
        ASSERT_NE(link, nullptr);
        QStringList seeds;
        link->SetOnSeedID(&seeds, [&](const TAttrObject &r) { seeds << r.getValue(485); });
        link->QuerySeedID("K1");
        // An empty key sends nothing, so only the K1 line is pending below.
        link->QuerySeedID(QString());
        EXPECT_EQ(its.PendingLines(), QStringList{"ITS|customquery|457|GetSeedID|485|K1|"});
        its.processITSMessage(nullptr, "customquery|1/1|457|GetSeedID|485|K1|");
        EXPECT_EQ(seeds, QStringList{"K1"});
        // Removes the handler while `seeds` still exists, because the handler refers to it and it
        // is destroyed before `its`.
        link->ClearOnSeedID(&seeds);
    }
    EXPECT_EQ(TSeedQueryLink::GetInstance(), nullptr);
}
