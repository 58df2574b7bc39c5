// The trading-server client's inbound side: lines to events, channels,
// records and subscribed items; the forced end of the program; the log
// masking; and pushes arriving through a real socket from the simulated
// trading server.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogFiles.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\n"));

struct World {
    TRv7TestingSessionModel session;
    explicit World(int mode = cmIMode)
    {
        session.LoginID = "alice";
        session.ServerLoginID = "alice";
        session.SessionID = "S-77";
        TRv7BaseSessionModel::SetInstance(&session);
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([mode] { return mode; });
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    }
    ~World()
    {
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }
};

// Listens to every event and channel and writes down what arrived as
// "name:payload".
struct Recorder {
    orderITS &its;
    QStringList seen;
    std::vector<std::unique_ptr<TtolvOrder>> orders;
    std::vector<std::unique_ptr<TexchOrder>> exchOrders;
    std::vector<std::unique_ptr<TtolvTrade>> trades;

    explicit Recorder(orderITS &i) : its(i)
    {
        auto order = [this](const char *name) {
            return [this, name](std::unique_ptr<TtolvOrder> o) {
                seen << QString::fromLatin1(name) + ':' + o->Symbol;
                orders.push_back(std::move(o));
            };
        };
        auto exch = [this](const char *name) {
            return [this, name](std::unique_ptr<TexchOrder> o) {
                seen << QString::fromLatin1(name) + ':' + o->Symbol;
                exchOrders.push_back(std::move(o));
            };
        };
        auto trade = [this](const char *name) {
            return [this, name](std::unique_ptr<TtolvTrade> t) {
                seen << QString::fromLatin1(name) + ':' + t->Symbol;
                trades.push_back(std::move(t));
            };
        };
        auto attrs = [this](const char *name) {
            return [this, name](const TAttrObject &a) { seen << QString::fromLatin1(name) + ':' + a.getValue(10); };
        };
        its.OnOrder.Set(this, order("OnOrder"));
        its.OnAcctOrder.Set(this, order("OnAcctOrder"));
        its.OnOrderError.Set(this, order("OnOrderError"));
        its.OnExchOrder.Set(this, exch("OnExchOrder"));
        its.OnSubOrderError.Set(this, exch("OnSubOrderError"));
        its.OnTrade.Set(this, trade("OnTrade"));
        its.OnCMPTrade.Set(this, trade("OnCMPTrade"));
        its.OnComm.Set(this, [this](TtolvOrder *o) { seen << "OnComm:" + o->Symbol; });
        its.OnAccountPosition.Set(this, attrs("OnAccountPosition"));
        its.OnQueryPosition.Set(this, attrs("OnQueryPosition"));
        its.OnGeneralErr.Set(this, [this](const TAttrObject &a) { seen << "OnGeneralErr:" + a.getValue(39); });
        its.OnBODQueryPosition.Set(this, [this](const TAttrObject &a, bool last) {
            seen << "OnBODQueryPosition:" + a.getValue(10) + (last ? "/last" : "");
        });
        its.OnStatus.Set(this, [this](QObject *) { seen << "OnStatus:" + (its.Summary ? its.Summary->getValue(5) : QString()); });
        its.OnHeartBeat.Set(this, [this](QObject *, int v) { seen << "OnHeartBeat:" + QString::number(v); });
        its.OnAcctDeviceMsg.Set(this,
                                [this](QObject *, const QByteArray &t) { seen << "OnAcctDeviceMsg:" + QString(t); });
        its.OnAccountGroup.Set(this, [this](QObject *, const QByteArray &l) { seen << "OnAccountGroup:" + QString(l); });
        its.OnGroupAccounts.Set(this,
                                [this](QObject *, const QByteArray &l) { seen << "OnGroupAccounts:" + QString(l); });
        its.OnCutLossFail.Set(this, [this](QObject *, const QByteArray &l) { seen << "OnCutLossFail:" + QString(l); });
        its.OnCustomSort.Set(this, [this](QObject *, const QByteArray &l) { seen << "OnCustomSort:" + QString(l); });
        its.OnSettlement.Set(this, [this](const QString &l) { seen << "OnSettlement:" + l; });
        its.OnITSVerifyFailed.Set(this, [this](QObject *) { seen << "OnITSVerifyFailed:"; });
        its.OnSessionDisconnect.Set(this, [this](const TResponceObject &r) {
            seen << QStringLiteral("OnSessionDisconnect:%1/%2/%3").arg(r.Kind).arg(r.Code).arg(r.Text);
        });
        for (const QString &name : Channels()) {
            its.RegisterChannelizedCallback(
                name,
                [this, name](void *data, void *) {
                    const auto *a = static_cast<TAttrObject *>(data);
                    seen << name + ':' + a->getValue(10) + '/' + a->getValue(23);
                },
                this);
        }
    }
    ~Recorder()
    {
        for (const QString &name : Channels())
            its.RemoveChannelizedCallback(name, this);
    }
    static QStringList Channels()
    {
        return {"CID_ACCOUNTINFOUPDATE", "CID_ACCOUNTCURRENCYUPDATE", "CID_ACCOUNTSIMUPDATE",
                "CID_ACCOUNTCURRENCYSIMUPDATE", "CID_USERSTATISTICMSG", "CID_CUSTOMQUERYERROR"};
    }
};

struct Client {
    World world;
    orderITS its{nullptr, "ITS", "S1"};
    Recorder rec{its};
    QStringList Feed(const QByteArray &line)
    {
        rec.seen.clear();
        its.processITSMessage(nullptr, line);
        return rec.seen;
    }
};

} // namespace

// Raw lines to what they raise, in i-Mode as user alice.
TEST(InboundDispatch, LinesToEventsAndChannels)
{
    const struct {
        const char *line;
        QStringList expected;
    } cases[] = {
        {"image|ORD_U1|0|0005|6|T1|", {"OnOrder:0005"}},
        {"image|ORS_ORD_U1|0|0005|6|T1|", {"OnOrder:0005"}},
        {"DDS|image|ORD_U1|0|0005|", {"OnOrder:0005"}},
        {"update|#ORD_U1#|0|0006|", {"OnOrder:0006"}},
        {"image|ORDA_X|0|0007|", {"OnAcctOrder:0007"}},
        {"image|ERRORD_U1|0|0008|", {"OnOrderError:0008"}},
        {"image|SUBORDER_alice|0|0009|13|alice|10|AC1|", {"OnExchOrder:0009"}},
        {"image|SUBORDER_x|0|0009|13|bob|10|alice|", {"OnExchOrder:0009"}},
        {"image|SUBORDER_x|0|0009|13|bob|10|AC9|", {}}, // another user's order on another account
        {"querysuborder|x|0|0010|7|123|13|alice|", {"OnExchOrder:0010"}},
        {"image|TRADE_U1|0|0011|", {"OnTrade:0011"}},
        {"querytrade|x|0|0012|", {"OnTrade:0012"}},
        {"image|CMPTRD_U1|0|0013|", {"OnCMPTrade:0013"}},
        {"image|SUBERROR_U1|0|0014|", {"OnSubOrderError:0014"}},
        {"image|CALC_U1|0|0015|", {"OnComm:0015"}},
        {"image|ACCTPOS_X|10|AC1|", {"OnAccountPosition:AC1"}},
        {"image|ACCT_A1_USD|5|1|", {"CID_ACCOUNTCURRENCYUPDATE:A1/USD"}},
        {"image|ACCT_A1|5|1|", {"CID_ACCOUNTINFOUPDATE:A1/"}},
        {"image|ACCT_M*_A1|5|1|", {"CID_ACCOUNTINFOUPDATE:A1/"}},
        // The "#" of the key's first "#_" is dropped.
        {"image|ACCT_A1#_USD|5|1|", {"CID_ACCOUNTCURRENCYUPDATE:A1/USD"}},
        {"image|ACCT_A#1#_USD|5|1|", {"CID_ACCOUNTCURRENCYUPDATE:A#1/USD"}},
        {"image|ACCT_A1_USD|10|Z9|23|EUR|", {"CID_ACCOUNTCURRENCYUPDATE:Z9/EUR"}},
        {"image|ACCTSIM_A1|5|1|", {"CID_ACCOUNTSIMUPDATE:A1/"}},
        {"image|ACCTSIM_A1_HKD|5|1|", {"CID_ACCOUNTCURRENCYSIMUPDATE:A1/HKD"}},
        {"queryaccount|10|A2|", {"CID_ACCOUNTINFOUPDATE:A2/"}},
        {"position|p|10|A3|", {"OnQueryPosition:A3"}},
        {"boddata|2/3|10|A4|", {"OnBODQueryPosition:A4"}},
        {"boddata|3/3|10|A4|", {"OnBODQueryPosition:A4/last"}},
        {"image|STATISTIC_U1|10|A5|", {"CID_USERSTATISTICMSG:A5/"}},
        {"image|SUMMARY_ITS|5|7|", {"OnHeartBeat:7"}},
        {"image|SUMMARY_ITS|5|x|", {"OnHeartBeat:1"}},
        {"image|SUMMARY_S1|5|9|", {"OnStatus:9"}},
        {"image|SUMMARY_X|5|8|", {"OnStatus:8"}},
        {"image|ACCT_DEVICE|25|1:SMS|", {"OnAcctDeviceMsg:1:SMS"}},
        {"image|ACCT_DEVICE|5|1|", {}},
        {"image|GROUP_G|1|a|", {"OnAccountGroup:image|GROUP_G|1|a|"}},
        {"image|AGRP_G|1|a|", {"OnGroupAccounts:image|AGRP_G|1|a|"}},
        {"image|cutlossfail_U|1|a|", {"OnCutLossFail:image|cutlossfail_U|1|a|"}},
        {"image|customsort_U|1|a|", {"OnCustomSort:image|customsort_U|1|a|"}},
        {"sendmessage|x|text|", {"OnSettlement:sendmessage|x|text|"}},
        {"error|ITS|39|30|", {"OnITSVerifyFailed:"}},
        {"error|ITS|39|7|", {"OnGeneralErr:7"}},
        {"error|5|x|39|8|", {"OnGeneralErr:8"}},
        {"error|ITS|39|9|9|CUSTOMQUERY|74|LoadFee|10|A6|", {"CID_CUSTOMQUERYERROR:A6/"}},
        // The fields after the second are the record's key and pairs.
        {"error|SUBORDER_U|K|39|4|10|alice|0|0016|", {"OnGeneralErr:", "OnExchOrder:0016"}},
        {"error|TRADE_U|39|4|0|0017|", {"OnGeneralErr:4", "OnTrade:"}},
        {"disconnect|39|12|25|bye|", {"OnSessionDisconnect:6/12/bye"}},
        {"disconnect|25|bye|", {"OnSessionDisconnect:6/0/bye"}},
        // Unknown commands and keys, short lines: nothing.
        {"verified|x|", {}},
        {"PING|", {}},
        {"image|", {}},
        {"image|ORD_U1", {}},
        {"", {}},
        {"image|CURRENCY_1|0|HKD|", {}},
        {"image|NOSUCH|0|1|", {}},
    };
    Client c;
    for (const auto &tc : cases)
        EXPECT_EQ(c.Feed(tc.line), tc.expected) << tc.line;
}

// An account record handed to the listeners holds its own line's key and
// pairs and nothing of the lines before it, whatever command or key came
// before; the account and currency of the key fill tags 10 and 23 only
// when the line leaves them out.
TEST(InboundDispatch, AccountRecordsHoldOnlyTheirOwnLine)
{
    Client c;
    QStringList seen;
    c.its.RegisterChannelizedCallback(
        "CID_ACCOUNTINFOUPDATE",
        [&seen](void *data, void *) { seen << static_cast<TAttrObject *>(data)->getAttrValueList(); }, &seen);
    c.its.RegisterChannelizedCallback(
        "CID_ACCOUNTCURRENCYUPDATE",
        [&seen](void *data, void *) { seen << static_cast<TAttrObject *>(data)->getAttrValueList(); }, &seen);
    const struct {
        const char *line;
        const char *record;
    } cases[] = {
        {"image|ACCT_A1|10|A1|3324|note|185|1.5|", "ACCT_A1|10|A1|185|1.5|3324|note|"},
        {"image|ACCT_A2|185|2.5|", "ACCT_A2|10|A2|185|2.5|"},
        {"image|ACCT_A3_USD|185|3|", "ACCT_A3_USD|10|A3|185|3|23|USD|"},
        {"image|ACCT_A4|10|A4|185|4|", "ACCT_A4|10|A4|185|4|"},
        {"update|ACCT_A5|607|5|", "ACCT_A5|10|A5|607|5|"},
        {"image|ACCT_A6|3324|x|", "ACCT_A6|10|A6|3324|x|"},
        {"queryaccount|10|A7|", "|10|A7|"},
        {"image|ACCT_A8|185|8|185|9|", "ACCT_A8|10|A8|185|9|"},
        {"image|ACCT_A9|", "ACCT_A9|10|A9|"},
    };
    for (const auto &tc : cases) {
        seen.clear();
        c.its.processITSMessage(nullptr, tc.line);
        EXPECT_EQ(seen, QStringList{tc.record}) << tc.line;
    }
    c.its.RemoveChannelizedCallback("CID_ACCOUNTINFOUPDATE", &seen);
    c.its.RemoveChannelizedCallback("CID_ACCOUNTCURRENCYUPDATE", &seen);
}

// A typed listener of the balance channel gets the line and the key's
// account; the attribute object is read only when one asks for it, and an
// untyped listener beside it gets that same object.
TEST(InboundDispatch, BalanceNoticesCarryTheirLine)
{
    Client c;
    QStringList typed, untyped;
    c.its.Listen(orderITS::AccountInfoChannel, &typed, [&typed](const TAccountInfoNotice &n) {
        typed << (n.Line() ? QString::fromLatin1(*n.Line()) : QStringLiteral("-")) + " " + n.KeyAccount();
        if (n.KeyAccount() == "A2" || !n.Line())
            typed << n.Attributes().getAttrValueList();
    });
    c.its.processITSMessage(nullptr, "image|ACCT_A1|185|1|");
    c.its.processITSMessage(nullptr, "image|ACCT_A2|185|2|");
    c.its.processITSMessage(nullptr, "queryaccount|10|A7|");
    EXPECT_EQ(typed, (QStringList{"image|ACCT_A1|185|1| A1", "image|ACCT_A2|185|2| A2", "ACCT_A2|10|A2|185|2|",
                                  "- ", "|10|A7|"}));
    const TAttrObject *given = nullptr;
    c.its.RegisterChannelizedCallback(
        "CID_ACCOUNTINFOUPDATE",
        [&](void *data, void *) {
            given = static_cast<TAttrObject *>(data);
            untyped << given->getAttrValueList();
        },
        &untyped);
    c.its.Listen(orderITS::AccountInfoChannel, &given,
                 [&](const TAccountInfoNotice &n) { EXPECT_EQ(&n.Attributes(), given); });
    c.its.processITSMessage(nullptr, "image|ACCT_A3|185|3|");
    EXPECT_EQ(untyped, QStringList{"ACCT_A3|10|A3|185|3|"});
    c.its.RemoveChannelizedCallback("CID_ACCOUNTINFOUPDATE", &typed);
    c.its.RemoveChannelizedCallback("CID_ACCOUNTINFOUPDATE", &untyped);
    c.its.RemoveChannelizedCallback("CID_ACCOUNTINFOUPDATE", &given);
}

// The records handed over belong to the receiver: collected here, freed by
// the recorder (the sanitizer's leak check would catch one lost or freed
// twice); without a listener none is made.
TEST(InboundDispatch, RecordsBelongToTheReceiver)
{
    Client c;
    c.Feed("image|ORD_U1|0|0005|");
    c.Feed("image|TRADE_U1|0|0005|");
    c.Feed("image|SUBORDER_U1|0|0005|13|alice|");
    EXPECT_EQ(c.rec.orders.size(), 1u);
    EXPECT_EQ(c.rec.trades.size(), 1u);
    EXPECT_EQ(c.rec.exchOrders.size(), 1u);
    c.its.OnOrder.Clear();
    c.its.OnComm.Clear();
    EXPECT_TRUE(c.Feed("image|ORD_U1|0|0005|").isEmpty());
    EXPECT_TRUE(c.Feed("image|CALC_U1|0|0005|").isEmpty());
    EXPECT_EQ(c.rec.orders.size(), 1u);
}

// In AE-Mode and for a master login every exchange order is passed on.
TEST(InboundDispatch, ExchangeOrdersOfOthers)
{
    {
        Client c;
        TRv7ApplicationProfile::GetInstance()->LoginType = 9;
        EXPECT_EQ(c.Feed("image|SUBORDER_x|0|1|13|bob|10|AC9|"), QStringList{"OnExchOrder:1"});
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
    }
    World ae(cmAEMode);
    orderITS its{nullptr, "ITS", "ITS"};
    Recorder rec{its};
    its.processITSMessage(nullptr, "image|SUBORDER_x|0|1|13|bob|10|AC9|");
    EXPECT_EQ(rec.seen, QStringList{"OnExchOrder:1"});
}

// Subscribed items and lists take their lines; unsubscribed ones are not made.
TEST(InboundDispatch, ItemAndListUpdates)
{
    Client c;
    TsubItem *ann = c.its.SubscribeItemByITS("Announcement");
    int annCalls = 0;
    ann->AddOnData(&c, [&](TsubItem *) { ++annCalls; });
    c.its.processITSMessage(nullptr, "image|Announcement_7|25|hello|");
    EXPECT_EQ(ann->getValue(25), "hello");
    EXPECT_EQ(ann->State, 1);
    EXPECT_EQ(annCalls, 1);
    c.its.processITSMessage(nullptr, "image|refresh_1|25|x|");
    EXPECT_FALSE(c.its.Items.Contains("refresh_1"));

    TsubListData *cur = c.its.SubscribeList("CURRENCY");
    c.its.processITSMessage(nullptr, "image|CURRENCY|0|HKD|1|1.0|");
    c.its.processITSMessage(nullptr, "image|CURRENCY|0|USD|1|7.8|");
    c.its.processITSMessage(nullptr, "update|CURRENCY|0|HKD|1|1.1|");
    c.its.processITSMessage(nullptr, "image|CURRENCY_1|0|JPY|1|0.05|");
    ASSERT_EQ(cur->getDataCount(), 2);
    EXPECT_EQ(cur->getData(0)->getValue(0), "HKD");
    EXPECT_EQ(cur->getData(0)->getValue(1), "1.1");
    EXPECT_EQ(cur->getData(1)->getValue(0), "USD");
    EXPECT_EQ(cur->State, 1);

    TsubListData *ex = c.its.SubscribeList("exchange");
    c.its.processITSMessage(nullptr, "image|exchange|0|SEHK|");
    EXPECT_EQ(ex->getDataCount(), 1);
}

// A custom query's error names its asker (74) and reaches it whether or not
// anyone takes general errors; without such a listener nothing else of an
// error line is read.
TEST(InboundDispatch, QueryErrorsWithoutAGeneralErrorListener)
{
    Client c;
    c.its.OnGeneralErr.Clear();
    EXPECT_EQ(c.Feed("error|ITS|39|1|9|CUSTOMQUERY|74|1234|10|A6|"), QStringList{"CID_CUSTOMQUERYERROR:A6/"});
    EXPECT_EQ(c.Feed("error|ITS|39|1|9|customquery|74| 1234 |10|A7|"), QStringList{"CID_CUSTOMQUERYERROR:A7/"});
    EXPECT_TRUE(c.Feed("error|ITS|39|1|9|CUSTOMQUERY|74| |10|A8|").isEmpty()) << "no asker";
    EXPECT_TRUE(c.Feed("error|ITS|39|30|9|CUSTOMQUERY|74|1234|").isEmpty()) << "a failed verify is no query error";
    EXPECT_TRUE(c.Feed("error|ITS|39|7|10|A9|").isEmpty());
}

// Error code 21 shows its box, then ends the program through the one exit;
// both wait for the event loop, after the line's handler.
TEST(InboundDispatch, InvalidSessionEndsTheProgram)
{
    Client c;
    QStringList boxes;
    platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
        boxes << r.text;
        return int(platform::mrOk);
    });
    int exits = 0;
    int exitCode = -1;
    SetRv7TerminateHandler([&](int code) {
        ++exits;
        exitCode = code;
    });
    c.Feed("error|ITS|39|21|");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(exits, 0);
    ASSERT_TRUE(WaitUntil([&] { return exits == 1; }));
    EXPECT_EQ(boxes, QStringList{"Session invalid,the program will be closed"});
    EXPECT_EQ(exitCode, 2);
    // Not without a listener of general errors.
    c.its.OnGeneralErr.Clear();
    c.Feed("error|ITS|39|21|");
    c.Feed("error|ITS|39|30|");
    testsupport::Pump(20);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(c.rec.seen.isEmpty());
    SetRv7TerminateHandler({});
}

// Two code-21 lines and an order in one read from the server: the order is
// handled in its turn, and one box opens after the read has returned.
TEST(InboundDispatch, InvalidSessionTwiceInOneReadOneBoxAfterIt)
{
    World world;
    LineServer server;
    brokersim::SimTradingServer sim{server};
    orderITS its{nullptr, "ITS", "ITS"};
    Recorder rec{its};
    TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
    TSocketInstance *socket =
        m->AddServerInstance("I1")->AddNewServer("ITS", "127.0.0.1", server.Port(), "its", true, false);
    m->AddTolvId("alice", true, "I1");
    std::unique_ptr<tolvServiceClient> client = m->GetTolvServiceClient("127.0.0.1", server.Port(), true, false);
    socket->AssignedSocket(client.get());
    m->ITSSocket = socket;
    its.ITSClient = client.get();
    client->OnMessage.Set(&its, [&](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
    client->OnConnect.Set(&its, [&](QObject *s, bool up) { its.connected(s, up); });
    client->Connect();
    ASSERT_TRUE(WaitUntil([&] { return its.Verified; }));

    QStringList boxes;
    size_t ordersAtBox = 0;
    platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
        boxes << r.text;
        ordersAtBox = rec.orders.size();
        return int(platform::mrOk);
    });
    int exits = 0;
    SetRv7TerminateHandler([&](int) { ++exits; });
    server.SendRaw("error|ITS|39|21|\r\nerror|ITS|39|21|\r\nimage|ORD_alice|0|0005|6|T1|13|alice|\r\n");
    ASSERT_TRUE(WaitUntil([&] { return exits >= 1; }));
    testsupport::Pump(50);
    EXPECT_EQ(boxes, QStringList{"Session invalid,the program will be closed"});
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(ordersAtBox, 1u) << "the order after the two lines was handled before the box";
    SetRv7TerminateHandler({});
}

TEST(InboundDispatch, LogMasking)
{
    const struct {
        const char *line;
        const char *logged;
    } cases[] = {
        {"password|ITS|21|abc|25|wxyz|13|alice|", "password|ITS|21|****|25|****|13|alice|"},
        {"password|21|abc|25|wxyz|", "password|21|****|25|****|"},
        {"error|ITS|21|abc|25|wxyz|", "error|ITS|21|****|25|wxyz|"},
        // Every copy of a secret, not only the first; no length shows.
        {"password|ITS|21|abc|21|defg|25|x|25|yy|", "password|ITS|21|****|21|****|25|****|25|****|"},
        {"error|ORD|39|110|510|pw|", "error|ORD|39|110|510|****|"},
        {"image|ORD_U1|21|abc|", "image|ORD_U1|21|abc|"},
        {"password", "password"},
        {"", ""},
    };
    for (const auto &tc : cases)
        EXPECT_EQ(orderITS::GenLogMsg(QByteArray(tc.line)), QString::fromLatin1(tc.logged)) << tc.line;
}

// Every line the trading-server client logs, received (dump) or sent (held
// or immediate), reaches the real files masked: no password, no session id.
TEST(InboundDispatch, LoggedLinesLeaveNoSecretInTheFiles)
{
    const struct {
        const char *line;
        const char *logged;
    } received[] = {
        {"error|ORD|39|110|510|Pw4Order|", "ITS>|error|ORD|39|110|510|****|"},
        {"verify|0|S-77|13|alice|", "ITS>|verify|0|****|13|alice|"},
        {"password|ITS|21|OldPw1|25|NewSecret9|", "ITS>|password|ITS|21|****|25|****|"},
        {"image|ORD_U1|0|0005|510|Pw4Order|", "ITS>|image|ORD_U1|0|0005|510|****|"},
    };
    const struct {
        const char *line;
        const char *logged;
    } sent[] = {
        {"ORD|cancel|6|O1|10|A1|510|Pw4Order|", "Pending>ITS|ORD|cancel|6|O1|10|A1|510|****|"},
        {"BANK|10|A1|1510|CashPw7|", "Pending>ITS|BANK|10|A1|1510|****|"},
    };
    testsupport::LogFiles files;
    {
        Client c;
        for (const auto &tc : sent)
            c.its.sendITSMessage(QString::fromLatin1(tc.line), QString(), QString(), 0, QString());
        for (const auto &tc : received)
            c.Feed(tc.line);
    }
    const QString dump = files.Dump(), log = files.Log();
    for (const auto &tc : received)
        EXPECT_TRUE(dump.contains(QString::fromLatin1(tc.logged))) << tc.logged << "\n" << dump.toStdString();
    for (const auto &tc : sent)
        EXPECT_TRUE(log.contains(QString::fromLatin1(tc.logged))) << tc.logged << "\n" << log.toStdString();
    for (const char *secret : {"Pw4Order", "S-77", "OldPw1", "NewSecret9", "CashPw7"})
        EXPECT_FALSE(files.All().contains(QString::fromLatin1(secret))) << secret;
}

// Error lines about a sub-order or a trade with words between the key and the
// pairs, read into their records (no one listens to the general errors, which
// would refuse the words as tags): the record reads the pairs where the log's
// masking does, so neither its record nor its log of the values it could not
// read shows a secret the mask hides.
TEST(InboundDispatch, ErrorRecordsReadThePairsWhereTheMaskDoes)
{
    const struct {
        const char *line;
        const char *secret;
        const char *seen;
    } cases[] = {
        {"error|SUBORDER_X|K|Y|21|secret99|25|x|10|alice|", "secret99", "OnExchOrder:"},
        {"error|SUBORDER_X|K|Y|21|secret99|10|alice|0|0018|3|bad|", "secret99", "OnExchOrder:0018"},
        {"error|TRADE_X|K|Y|Z|21|Trd5ecret|25|x|0|0019|", "Trd5ecret", "OnTrade:0019"},
        // A key that reads as a tag: the record's reading still turns the
        // password into a tag, which its log of the pair does not show.
        {"error|SUBORDER_X|7|Y|21|secret99|3|10|alice|", "secret99", "OnExchOrder:"},
        // Pairs right after the key, as the server sends them, stay as read.
        {"error|SUBORDER_U|K|39|4|10|alice|0|0016|", "", "OnExchOrder:0016"},
    };
    for (const auto &tc : cases) {
        testsupport::LogFiles files;
        World world;
        orderITS its{nullptr, "ITS", "S1"};
        QStringList seen;
        std::vector<std::unique_ptr<TexchOrder>> orders;
        std::vector<std::unique_ptr<TtolvTrade>> trades;
        its.OnExchOrder.Set(&seen, [&](std::unique_ptr<TexchOrder> o) {
            seen << "OnExchOrder:" + o->Symbol;
            orders.push_back(std::move(o));
        });
        its.OnTrade.Set(&seen, [&](std::unique_ptr<TtolvTrade> t) {
            seen << "OnTrade:" + t->Symbol;
            trades.push_back(std::move(t));
        });
        its.processITSMessage(nullptr, tc.line);
        EXPECT_EQ(seen, QStringList{QString::fromLatin1(tc.seen)}) << tc.line;
        if (*tc.secret) {
            EXPECT_FALSE(files.All().contains(QString::fromLatin1(tc.secret))) << tc.line << "\n"
                                                                             << files.All().toStdString();
        }
    }
}

// Pushes through a real socket from the simulated trading server.
TEST(InboundDispatch, PushesFromTheServer)
{
    World world;
    LineServer server;
    brokersim::SimTradingServer sim{server};
    orderITS its{nullptr, "ITS", "ITS"};
    Recorder rec{its};
    TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
    TSocketInstance *socket =
        m->AddServerInstance("I1")->AddNewServer("ITS", "127.0.0.1", server.Port(), "its", true, false);
    m->AddTolvId("alice", true, "I1");
    std::unique_ptr<tolvServiceClient> client = m->GetTolvServiceClient("127.0.0.1", server.Port(), true, false);
    socket->AssignedSocket(client.get());
    m->ITSSocket = socket;
    its.ITSClient = client.get();
    client->OnMessage.Set(&its, [&](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
    client->OnConnect.Set(&its, [&](QObject *s, bool up) { its.connected(s, up); });
    client->Connect();
    ASSERT_TRUE(WaitUntil([&] { return its.Verified; }));
    server.Send("image|ORD_alice|0|0005|6|T1|13|alice|");
    server.Send("image|TRADE_alice|0|0005|6|T1|");
    ASSERT_TRUE(WaitUntil([&] { return rec.trades.size() == 1; }));
    ASSERT_EQ(rec.orders.size(), 1u);
    EXPECT_EQ(rec.orders.front()->Symbol, "0005");
}

// A list line goes to the row of its key; rows of a list emptied in between
// start again at 0.
TEST(InboundDispatch, ListRowsByKeyAcrossAClear)
{
    Client c;
    TsubListData *cur = c.its.SubscribeList("CURRENCY");
    for (const char *key : {"HKD", "USD", "JPY"})
        c.its.processITSMessage(nullptr, QByteArray("image|CURRENCY|0|") + key + "|1|first|");
    c.its.processITSMessage(nullptr, "update|CURRENCY|0|USD|1|second|");
    ASSERT_EQ(cur->getDataCount(), 3);
    EXPECT_EQ(cur->getData(1)->getValue(1), "second");
    cur->Clear();
    c.its.processITSMessage(nullptr, "image|CURRENCY|0|JPY|1|third|");
    c.its.processITSMessage(nullptr, "image|CURRENCY|0|HKD|1|third|");
    c.its.processITSMessage(nullptr, "update|CURRENCY|0|JPY|1|fourth|");
    ASSERT_EQ(cur->getDataCount(), 2);
    EXPECT_EQ(cur->getData(0)->getValue(0), "JPY");
    EXPECT_EQ(cur->getData(0)->getValue(1), "fourth");
    EXPECT_EQ(cur->getData(1)->getValue(0), "HKD");
}
