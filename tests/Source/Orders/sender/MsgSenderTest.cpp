// The message sender over the program's line link and real sockets to the
// broker simulator: which socket each target reaches, the host check of
// single- and multi-instance logins, the order server's connection-failure
// box, the log lines, and the feed managers' table. The trading server's
// lines pass the trading-server client's session gate, accepted here.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderLinkState.h"
#include "platform/BoxPlace.h"
#include "platform/HandlerMark.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using brokersim::BrokerSim;

const QString kHostBox = QStringLiteral(
    "Error:Cannot place order at the moment. Please try again later after host status resumes normal.");
const QString kOrdBox = QStringLiteral("Connection failure, place/amend/cancel of orders are blocked.  Print order "
                                       "book, log out Halvex and wait until system service's advise");

struct LinkFlags : TOrderLinkState {
    bool host = true, link = true;
    bool HostStatusNormal() const override { return host; }
    bool TradingLinkUp() const override { return link; }
};

class MsgSender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made first: making it installs the configured work mode.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        session.LoginID = "alice";
        TRv7BaseSessionModel::SetInstance(&session);
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TServerLineLink::Install();
        trading = std::make_unique<orderITS>(nullptr, QStringLiteral("ITS"), QString());
        trading->Verified = true;
        orderITS::SetInstance(trading.get());
    }
    void TearDown() override
    {
        orderITS::SetInstance(nullptr);
        trading.reset();
        TLineLink::SetInstance(nullptr);
        clients.clear();
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
    }

    // A socket of the instance on a simulated service; connected unless told.
    TSocketInstance *Socket(const QString &instance, const QByteArray &service, bool connect = true)
    {
        sim.AddService(service + '_' + instance.toLatin1());
        TServerInstance *server = TRv7ConnectionManager::GetInstance()->AddServerInstance(instance);
        const quint16 port = sim.Port(service + '_' + instance.toLatin1());
        TSocketInstance *socket =
            server->AddNewServer(QString::fromLatin1(service), "127.0.0.1", port, QString::fromLatin1(service), false, false);
        clients.push_back(std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), port, false));
        socket->AssignedSocket(clients.back().get());
        if (connect) {
            clients.back()->Connect();
            EXPECT_TRUE(testsupport::WaitUntil([&] { return socket->Connected; }));
        }
        return socket;
    }
    // Every socket of instance I1, the accounts "acc1" (I1) and "acc2" (I2).
    void OneInstance()
    {
        for (const char *name : {"ITS", "ORD", "ORDDDS"})
            Socket("I1", name);
        TRv7ConnectionManager::GetInstance()->AddTolvId("acc1", true, "I1");
        TRv7ConnectionManager::GetInstance()->AddTolvId("alice", false, "I1");
    }
    testsupport::LineServer &Service(const char *service, const char *instance = "I1")
    {
        return *sim.Service(QByteArray(service) + '_' + instance);
    }
    // The lines each service of the instance received, waiting a little.
    QList<QByteArray> Received(const char *service, const char *instance = "I1", int expected = 0)
    {
        testsupport::WaitUntil([&] { return Service(service, instance).LineCount() >= expected; }, 2000);
        testsupport::Pump(20);
        return Service(service, instance).Lines();
    }

    TRv7TestingSessionModel session;
    std::unique_ptr<orderITS> trading;
    BrokerSim sim;
    std::vector<std::unique_ptr<tolvServiceClient>> clients;
    LinkFlags flags;
    testsupport::LogCapture log;
    QStringList boxes;
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &r) {
        boxes << r.text;
        EXPECT_EQ(r.type, platform::MsgDlgType::Error);
        EXPECT_EQ(r.buttons, int(platform::mbOK));
        return int(platform::mrOk);
    }};
};

TEST_F(MsgSender, EachTargetReachesItsSocketOrNothing)
{
    OneInstance();
    TMsgSenderControl sender;
    sender.SetLinkState(&flags);
    struct Case {
        std::uint8_t target;
        const char *service; // nullptr: nothing is sent
        const char *logHead;
    } cases[] = {
        {0, "ORDDDS", "->ORDDDS|"}, {1, "ORD", "->ORD|"},   {3, "ITS", "Imm>ITS|"}, {2, nullptr, nullptr},
        {4, nullptr, nullptr},      {5, nullptr, nullptr}, {6, nullptr, nullptr}, {255, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.target));
        log.Clear();
        const QByteArray line = "add|6|N" + QByteArray::number(int(c.target)) + "|510|pw|";
        EXPECT_EQ(sender.HandleSendMessage(line, "acc1", true, c.target), c.service != nullptr);
        if (c.service) {
            EXPECT_TRUE(testsupport::WaitUntil([&] { return Service(c.service).Lines().contains(line); }));
        }
        for (const char *service : {"ITS", "ORD", "ORDDDS"}) {
            const QList<QByteArray> got = Received(service);
            EXPECT_EQ(got.contains(line), c.service && QByteArray(service) == c.service) << service;
        }
        if (c.service) {
            // The trading-server client masks as every logged line is masked.
            const char *mask = c.target == 3 ? "****" : "***";
            EXPECT_EQ(log.Lines(), QStringList{QString::fromLatin1(c.logHead) +
                                               QStringLiteral("add|6|N%1|510|%2|").arg(int(c.target)).arg(QLatin1String(mask))});
        } else {
            EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
        }
    }
    EXPECT_TRUE(boxes.isEmpty());
    // An empty line has no effect at all.
    EXPECT_FALSE(sender.HandleSendMessage("", "acc1", true, 3));
    EXPECT_TRUE(boxes.isEmpty());
}

// A single-instance login: anything but both flags up refuses every target.
TEST_F(MsgSender, SingleInstanceHostCheckRefusesEveryTarget)
{
    OneInstance();
    TMsgSenderControl sender;
    struct Case {
        bool installed, host, link;
    } cases[] = {{false, true, true}, {true, false, true}, {true, true, false}, {true, false, false}};
    for (const Case &c : cases) {
        flags.host = c.host;
        flags.link = c.link;
        sender.SetLinkState(c.installed ? &flags : nullptr);
        for (std::uint8_t target : {0, 1, 3}) {
            SCOPED_TRACE(QStringLiteral("%1%2%3 target %4").arg(int(c.installed)).arg(int(c.host)).arg(int(c.link)).arg(int(target)).toStdString());
            boxes.clear();
            EXPECT_FALSE(sender.HandleSendMessage("add|6|X|", "acc1", true, target));
            EXPECT_EQ(boxes, QStringList{kHostBox});
        }
    }
    for (const char *service : {"ITS", "ORD", "ORDDDS"})
        EXPECT_TRUE(Received(service).isEmpty()) << service;
    // Both flags up: sent without looking at the instances.
    flags.host = flags.link = true;
    sender.SetLinkState(&flags);
    boxes.clear();
    EXPECT_TRUE(sender.HandleSendMessage("add|6|Y|", "acc1", true, 3));
    EXPECT_EQ(Received("ITS", "I1", 1), QList<QByteArray>{"add|6|Y|"});
    EXPECT_TRUE(boxes.isEmpty());
}

// Several instances and the global flags down: only the key's own trading
// socket counts; an instance without one lets the line through.
TEST_F(MsgSender, MultiInstanceHostCheckLooksAtTheKeysTradingSocket)
{
    session.InstanceList = "I1,I2";
    OneInstance();
    Socket("I2", "ORDDDS");
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    manager->AddTolvId("acc2", true, "I2");
    TMsgSenderControl sender;
    EXPECT_TRUE(sender.MultiInstance);
    flags.host = flags.link = false;
    sender.SetLinkState(&flags);
    TSocketInstance *its = manager->GetServerInstance("I1")->GetSocketInstance("ITS");

    EXPECT_TRUE(sender.HandleSendMessage("add|6|A|", "acc1", true, 3)) << "connected, normal host";
    EXPECT_TRUE(sender.HandleSendMessage("add|6|B|", "acc2", true, 0)) << "I2 has no trading socket";
    EXPECT_TRUE(boxes.isEmpty());
    its->HostStatus = false;
    EXPECT_FALSE(sender.HandleSendMessage("add|6|C|", "acc1", true, 0));
    its->HostStatus = true;
    its->Connected = false;
    EXPECT_FALSE(sender.HandleSendMessage("add|6|D|", "acc1", true, 1));
    EXPECT_EQ(boxes, (QStringList{kHostBox, kHostBox}));
    EXPECT_EQ(Received("ITS", "I1", 1), QList<QByteArray>{"add|6|A|"});
    EXPECT_EQ(Received("ORDDDS", "I2", 1), QList<QByteArray>{"add|6|B|"});
    EXPECT_TRUE(Received("ORDDDS").isEmpty());
    EXPECT_TRUE(Received("ORD").isEmpty());
}

TEST_F(MsgSender, InactiveOrderServerLinkIsToldAndNothingSent)
{
    Socket("I1", "ORD", false);
    TRv7ConnectionManager::GetInstance()->AddTolvId("acc1", true, "I1");
    TMsgSenderControl sender;
    sender.SetLinkState(&flags);
    EXPECT_FALSE(sender.HandleSendMessage("add|6|X|", "acc1", true, 1));
    EXPECT_EQ(boxes, QStringList{kOrdBox});
    EXPECT_TRUE(Received("ORD").isEmpty());
    EXPECT_FALSE(log.Contains("->ORD|"));
}

// A line that cannot be delivered is logged, told and answered false.
TEST_F(MsgSender, DroppedLinesAreLoggedToldAndAnswered)
{
    OneInstance();
    TServerInstance *bare = TRv7ConnectionManager::GetInstance()->AddServerInstance("I3");
    bare->AddNewServer("ORD", "127.0.0.1", 1, "ORD", false, false); // no line client
    TRv7ConnectionManager::GetInstance()->AddTolvId("acc3", true, "I3");
    TMsgSenderControl sender;
    sender.SetLinkState(&flags);
    struct Case {
        QString key;
        std::uint8_t target;
        QString logged;
    } cases[] = {
        {"nobody", 3, "Account nobody can not get the Server Instance!"},
        {"acc3", 3, "Account acc3 can not get the ITS socket!"},
        {"acc3", 0, "Account acc3 can not get the ORDDDS socket!"},
        {"acc3", 1, "Account acc3 can not use the ORD socket: it has no line client"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.logged.toStdString());
        log.Clear();
        boxes.clear();
        EXPECT_FALSE(sender.HandleSendMessage("add|6|X|", c.key, true, c.target));
        EXPECT_TRUE(log.Contains(c.logged)) << log.Lines().join('\n').toStdString();
        EXPECT_EQ(boxes, QStringList{kHostBox});
    }
    // No key and no login id to stand for it.
    session.LoginID.clear();
    log.Clear();
    boxes.clear();
    EXPECT_FALSE(sender.HandleSendMessage("add|6|X|", "", false, 3));
    EXPECT_TRUE(log.Contains("Invalid server instance ID key detected while sending message"));
    EXPECT_EQ(boxes, QStringList{kHostBox});
}

// An empty key stands for the login id: a user key outside i-Mode.
TEST_F(MsgSender, EmptyKeyIsTheLoginsUserKey)
{
    OneInstance();
    TMsgSenderControl sender;
    sender.SetLinkState(&flags);
    EXPECT_TRUE(sender.HandleSendMessage("add|6|U|", "", true, 3));
    EXPECT_EQ(Received("ITS", "I1", 1), QList<QByteArray>{"add|6|U|"});
}

// Refusals inside a line, price or store handler (the combined-order model
// cancelling children from the order feed): no box there, and one box for
// the burst afterwards, with its count; the link check is the same.
TEST_F(MsgSender, RefusalsInsideAHandlerOpenOneBoxAfterIt)
{
    OneInstance();
    TMsgSenderControl sender;
    flags.host = false;
    sender.SetLinkState(&flags);
    {
        const platform::HandlerMark dispatch;
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(sender.HandleSendMessage("cancel|6|C|", "acc1", true, 1));
        EXPECT_TRUE(boxes.isEmpty());
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] { return platform::DeferredMessageCount() == 0; }));
    EXPECT_EQ(boxes, QStringList{kHostBox + QStringLiteral("\n\n(5 times)")});
    EXPECT_TRUE(Received("ORD").isEmpty());
}

TEST_F(MsgSender, LogLinesNameTheInstanceWhenThereAreSeveral)
{
    OneInstance();
    TSocketInstance *its = TRv7ConnectionManager::GetInstance()->GetServerInstance("I1")->GetSocketInstance("ITS");
    struct Case {
        QString instanceList;
        std::uint8_t target;
        QString logged;
    } cases[] = {
        {"", 3, "Imm>ITS|ORD|add|510|****|13|alice|"},
        {"I1", 3, "Imm>I1|ORD|add|510|****|13|alice|"},
        {"I1", 1, "->ORD|ORD|add|510|***|13|alice|"},
        {"I1", 0, "->ORDDDS|ORD|add|510|***|13|alice|"},
    };
    for (const Case &c : cases) {
        session.InstanceList = c.instanceList;
        // The trading-server client serves the instances by id once the
        // session lists several.
        if (!c.instanceList.isEmpty() && trading->ITSServerCount() == 0) {
            trading->AddITSServer("I1", its->Client());
            its->ITSVerified = true;
        }
        TMsgSenderControl sender;
        sender.SetLinkState(&flags);
        log.Clear();
        EXPECT_TRUE(sender.HandleSendMessage("ORD|add|510|s3cret|13|alice|", "acc1", true, c.target));
        EXPECT_EQ(log.Lines(), QStringList{c.logged});
    }
    // The wire keeps the password.
    EXPECT_EQ(Received("ITS", "I1", 2).count("ORD|add|510|s3cret|13|alice|"), 2);
}

// Until the trading server accepts the session, its lines wait in the
// trading-server client and count as handed on.
TEST_F(MsgSender, TradingLinesWaitForTheSession)
{
    OneInstance();
    trading->Verified = false;
    TMsgSenderControl sender;
    sender.SetLinkState(&flags);
    EXPECT_TRUE(sender.HandleSendMessage("ORD|cancel|6|N1|510|pw|", "acc1", true, 3));
    EXPECT_TRUE(Received("ITS").isEmpty());
    EXPECT_EQ(trading->PendingLines(), QStringList{"ORD|cancel|6|N1|510|pw|"});
    EXPECT_TRUE(log.Contains("Pending>ITS|ORD|cancel|6|N1|510|****|"));
    EXPECT_TRUE(boxes.isEmpty());
}

// Without a trading-server client or a line link nothing can go out: told
// and answered false.
TEST_F(MsgSender, NoTradingClientOrNoLinkIsToldAndNothingSent)
{
    OneInstance();
    TMsgSenderControl sender;
    sender.SetLinkState(&flags);
    orderITS::SetInstance(nullptr);
    EXPECT_FALSE(sender.HandleSendMessage("ORD|add|6|A|", "acc1", true, 3));
    EXPECT_TRUE(log.Contains("No trading-server client, line not sent: ORD|add|6|A|"));
    TLineLink::SetInstance(nullptr);
    EXPECT_FALSE(sender.HandleSendMessage("add|6|B|", "acc1", true, 0));
    EXPECT_TRUE(log.Contains("No line link installed, line not sent: add|6|B|"));
    EXPECT_EQ(boxes, (QStringList{kHostBox, kHostBox}));
    EXPECT_TRUE(Received("ITS").isEmpty());
    EXPECT_TRUE(Received("ORDDDS").isEmpty());
}

TEST_F(MsgSender, AllOrderDataSocketsTakeTheLine)
{
    Socket("I1", "ORDDDS");
    Socket("I2", "ORDDDS");
    Socket("I3", "ITS");
    TRv7ConnectionManager::GetInstance()->AddServerInstance("I4")->AddNewServer("ORDDDS", "127.0.0.1", 1, "O", false,
                                                                               false);
    TMsgSenderControl sender;
    // I3 has no order data socket, I4's has no line client: both missed.
    const TLineLink::Reach reach = sender.SendMessageToAllOrdDDS("broadcast|25|hello|");
    EXPECT_EQ(reach.reached, (QStringList{"I1", "I2"}));
    EXPECT_EQ(reach.missed, (QStringList{"I3", "I4"}));
    EXPECT_EQ(Received("ORDDDS", "I1", 1), QList<QByteArray>{"broadcast|25|hello|"});
    EXPECT_EQ(Received("ORDDDS", "I2", 1), QList<QByteArray>{"broadcast|25|hello|"});
    EXPECT_EQ(log.Count("->ORDDDS|broadcast|25|hello|"), 2);
    EXPECT_TRUE(boxes.isEmpty());
}

// Registrations of feed managers pass to the feed table the core's readers
// find, where the first manager under a key stays.
TEST_F(MsgSender, FeedManagersGoToTheFeedTableAndTheFirstStays)
{
    TsubMgr first(nullptr), second(nullptr);
    TMsgSenderControl *sender = TMsgSenderControl::GetInstance();
    EXPECT_TRUE(sender->AddSubMgr(TSubMgrTable::FeedKey("F1", "ORDDDS"), &first));
    EXPECT_FALSE(sender->AddSubMgr("F1_ORDDDS", &second));
    EXPECT_EQ(TSubMgrTable::GetInstance()->Examine("F1_ORDDDS"), &first);
    EXPECT_EQ(sender->Examine("F1_ORDDDS"), &first);
}

} // namespace
