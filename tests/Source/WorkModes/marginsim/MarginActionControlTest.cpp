// The margin simulation's actions: the lines of a run, where they go, what
// the log shows of them, the confirmation of a submit, and a run against the
// simulator's engine whose simulated account comes back with the run's id.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Links/TServerLineLink.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TiSimAccountModel.h"
#include "platform/CodePage.h"
#include "platform/ProcessId.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace workmodetest;
using testsupport::LogCapture;
using testsupport::WaitUntil;

namespace {

struct OrderSpec {
    const char *number;
    const char *symbol;
    double price;
    double price41;
    int side;
    int quantity;
    int status;
    const char *kind; // tag 457
    int openClose;
};

// The orders of a run, owned here and handed over as the table the windows
// build.
struct Orders {
    std::vector<std::unique_ptr<TtolvOrder>> owned;
    TMarginActionControl::TOrderTable table;

    TtolvOrder *Add(const OrderSpec &s, const char *account = "B1", const char *user = "bob")
    {
        auto order = std::make_unique<TtolvOrder>();
        order->TolvOrderNo = s.number;
        order->Symbol = s.symbol;
        order->Account = account;
        order->User = user;
        order->Price = s.price;
        order->StopPrice = s.price41;
        order->Side = s.side;
        order->Quantity = s.quantity;
        order->Status = s.status;
        order->Text457 = s.kind;
        order->OpenClose = s.openClose;
        order->OrderSource = "OP1";
        TtolvOrder *raw = order.get();
        table.AddItem(s.number, raw);
        owned.push_back(std::move(order));
        return raw;
    }
};

// A logged-in "alice" with process number 4242 and a clock at 09:05:03.
struct World {
    TRv7TestingSessionModel session;
    platform::ScopedProcessId pid{4242};
    std::unique_ptr<TMarginActionControl> control;
    QList<QPair<QString, QString>> sent; // (line, account)

    explicit World(TOrderSettingReader reader = [](const QString &, const QString &) { return QString(); })
    {
        session.LoginID = "alice";
        session.SessionID = "S-77";
        TRv7BaseSessionModel::SetInstance(&session);
        control = std::make_unique<TMarginActionControl>(reader);
        control->Clock = [] { return QTime(9, 5, 3); };
    }
    ~World()
    {
        control.reset();
        TRv7BaseSessionModel::SetInstance(nullptr);
    }
    void Capture()
    {
        control->OnSendMessage.Set(static_cast<const void *>(this), [this](const QString &line, const QString &acct) {
            sent << qMakePair(line, acct);
        });
    }
    QStringList Lines() const
    {
        QStringList out;
        for (const auto &s : sent)
            out << s.first;
        return out;
    }
};

const OrderSpec kLimit{"N1", "700", 380.5, 0, 0, 1000, 1, "", 1};
const OrderSpec kDone{"N2", "5", 45.25, 0, 1, 400, 3, "LIMIT", 2};
const OrderSpec kPriced{"N3", "HSIZ6", 0.123456789123, 20001.5, 0, 2, 3, "price", 0};

} // namespace

// One run: its id is the prefix, the digits of 09:05:03 unpadded and the
// counter; a completed order carries "34|" with its quantity, a "price"
// order (any case) goes as "simprice" whatever its status; prices have nine
// decimals; every line travels as "MAM|" + line for the first order's
// account.
TEST(MarginActionControl, ARunSendsItsLinesThroughTheSendHook)
{
    World w;
    w.Capture();
    Orders orders;
    orders.Add(kLimit);
    orders.Add(kDone);
    orders.Add(kPriced, "OTHER", "carol");
    EXPECT_EQ(w.control->KeyPrefix(), "alice=4242=");
    EXPECT_TRUE(w.control->SimulationId().isEmpty());
    ASSERT_TRUE(w.control->SimulateOrder(nullptr, orders.table));
    EXPECT_EQ(w.control->SimulationId(), "alice=4242=953=1");
    EXPECT_EQ(w.Lines(),
              (QStringList{
                  "MAM|beginsim|455|alice=4242=953=1|10|B1|13|bob|",
                  "MAM|simtrade|0|700|10|B1|13|bob|3|380.500000000|11|0|4|1000|400|OP1|455|alice=4242=953=1|502|TRADE|"
                  "12|1|5|1|",
                  "MAM|simtrade|0|5|10|B1|13|bob|3|45.250000000|11|1|4|400|400|OP1|455|alice=4242=953=1|502|TRADE|"
                  "12|2|5|3|34|400|",
                  "MAM|simprice|0|HSIZ6|10|B1|13|bob|1|0.123456789|2|20001.500000000|400|OP1|455|alice=4242=953=1|",
                  "MAM|endsim|455|alice=4242=953=1|10|B1|13|bob|",
              }));
    for (const auto &s : w.sent)
        EXPECT_EQ(s.second, "B1") << qPrintable(s.first);

    // The next run has an id of its own; a suffix ends every line.
    w.sent.clear();
    w.control->Clock = [] { return QTime(14, 30, 0); };
    w.control->OnSimSuffix.Set(static_cast<const void *>(&w), [] { return QStringLiteral("999|X|"); });
    Orders one;
    one.Add(kLimit);
    ASSERT_TRUE(w.control->SimulateOrder(nullptr, one.table));
    EXPECT_EQ(w.control->SimulationId(), "alice=4242=14300=2");
    ASSERT_EQ(w.sent.size(), 3);
    for (const QString &line : w.Lines())
        EXPECT_TRUE(line.endsWith("|999|X|")) << qPrintable(line);
}

// A run that cannot go out says so: nothing sent, an error logged, false.
TEST(MarginActionControl, ARunThatCannotGoOutIsRefused)
{
    struct Case {
        const char *name;
        bool link;
        const char *symbol;
        const char *logged;
    } cases[] = {
        {"no send hook", false, "700", "no simulation link"},
        // A symbol that would add pairs of its own to the run.
        {"unsafe symbol", true, "700|10|Z9", "not sent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        if (c.link)
            w.Capture();
        Orders orders;
        OrderSpec spec = kLimit;
        spec.symbol = c.symbol;
        orders.Add(spec);
        LogCapture log;
        EXPECT_FALSE(w.control->SimulateOrder(nullptr, orders.table));
        EXPECT_TRUE(w.sent.isEmpty());
        EXPECT_TRUE(log.Contains(c.logged)) << qPrintable(log.Lines().join('\n'));
    }
}

// The control has no link of its own: without the order actions bound an
// order line goes nowhere, and says so without showing its secrets.
TEST(MarginActionControl, AnOrderLineWithoutOrderActionsIsRefused)
{
    World w;
    w.Capture();
    LogCapture log;
    EXPECT_FALSE(w.control->SendCommandToORD("add|0|700|10|B1|1510|cpw|"));
    EXPECT_TRUE(w.sent.isEmpty());
    EXPECT_TRUE(log.Contains("no order actions bound")) << qPrintable(log.Lines().join('\n'));
    EXPECT_FALSE(log.Lines().join('\n').contains("cpw"));
}

// Bound as the main window binds it, against the simulator through the
// program's line link: an order line of the margin simulation reaches the
// trading server finished once (one 191, the password, "ORD|"), the log
// never shows the session id nor a password, and the run's lines travel
// beside it through the trading-server client.
TEST(MarginActionControl, OrderLinesReachTheSimulatorThroughTheLineLink)
{
    Site site;
    site.session.Password = "pw1";
    TServerLineLink::Install();
    TMsgSenderControl sender;
    TOrderActionControl actions([](const QString &, const QString &) { return QString(); });
    sender.SetLinkState(&actions);
    actions.OnSendMessage.Set(static_cast<const void *>(&site),
                              [&](const QByteArray &line, const QString &key, bool isAccount, int target) {
                                  return sender.HandleSendMessage(line, key, isAccount, std::uint8_t(target));
                              });
    ASSERT_TRUE(site.Start());
    platform::ScopedProcessId pid(4242);
    TMarginActionControl control([](const QString &, const QString &) { return QString(); });
    control.Clock = [] { return QTime(9, 5, 3); };
    control.BindOrderActions(&actions);
    control.BindTradingServer(&site.its);
    LogCapture log;
    ASSERT_TRUE(control.SendCommandToORD("add|0|700|10|alice|4|100|1510|cpw|"));
    Orders orders;
    orders.Add(kLimit, "alice", "alice");
    ASSERT_TRUE(control.SimulateOrder(nullptr, orders.table));
    ASSERT_TRUE(WaitUntil([&] { return site.sim.Orders().size() == 1 && SentLines(site, "MAM|").size() == 3; }))
        << site.server.Transcript().toStdString();
    EXPECT_EQ(site.sim.Orders().first(), "ORD|add|0|700|10|alice|4|100|1510|cpw|191|S-77|510|pw1|");
    EXPECT_EQ(SentLines(site, "MAM|").first(), "MAM|beginsim|455|alice=4242=953=1|10|alice|13|alice|");
    const QString logged = log.Lines().join('\n');
    EXPECT_TRUE(logged.contains(">ITS|ORD|add|0|700|10|alice|4|100|1510|****|191|****|510|****|")) << qPrintable(logged);
    for (const char *secret : {"S-77", "pw1", "cpw"})
        EXPECT_FALSE(logged.contains(secret)) << secret;
    control.BindOrderActions(nullptr);
    EXPECT_FALSE(control.SendCommandToORD("add|0|700|10|alice|4|100|"));
    TLineLink::SetInstance(nullptr);
}

// The confirmation: the header by the number of orders, each order numbered
// with a currency line only when more than one currency is configured; a
// declined one places nothing; without a placing hook nothing is asked.
TEST(MarginActionControl, SubmitConfirmsOnceAndPlacesEveryOrder)
{
    TFormatter formatter;
    auto block = [&](int n, TtolvOrder *o, const QString &currency) {
        return QStringLiteral("Order :  %1\r\nSymbol : %2\r\nQty : %3\r\nPrice : %4\r\nSide : %5\r\n%6\r\n")
            .arg(n)
            .arg(o->Symbol, formatter.OrderFormat(o, "RQty"), formatter.OrderFormat(o, "RPrice"),
                 formatter.OrderFormat(o, "RSide"), currency);
    };
    struct Case {
        const char *name;
        int orders;
        const char *currencies;
        int answer;
        bool hook;
        bool result;
    } cases[] = {
        {"one order", 1, "HKD", platform::mrYes, true, true},
        {"two orders, two currencies", 2, "HKD,USD", platform::mrOk, true, true},
        {"declined", 2, "HKD", platform::mrNo, true, false},
        {"no placing hook", 1, "HKD", platform::mrYes, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TUserConfigMgr::GetInstance()->SetMultiCurrencyList(c.currencies);
        World w;
        Orders orders;
        TtolvOrder *first = orders.Add(kLimit);
        first->Currency = "USD";
        TtolvOrder *second = c.orders > 1 ? orders.Add(kDone) : nullptr;
        if (second)
            second->Currency = "HKD";
        QStringList asked;
        w.control->OnMessageBox.Set(static_cast<const void *>(&w),
                                    [&](const QString &text, platform::MsgDlgType type, int buttons, int) {
                                        EXPECT_EQ(type, platform::MsgDlgType::Confirmation);
                                        EXPECT_EQ(buttons, platform::mbYes | platform::mbNo);
                                        asked << text;
                                        return c.answer;
                                    });
        QList<TtolvOrder *> placed;
        if (c.hook)
            w.control->OnAddOrder.Set(static_cast<const void *>(&w), [&](void *, TtolvOrder *o) {
                placed << o;
                return true;
            });
        EXPECT_EQ(w.control->SubmitOrder(nullptr, orders.table), c.result);
        if (!c.hook) {
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_TRUE(placed.isEmpty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1);
        const bool multi = QString(c.currencies).contains(',');
        QString expected = c.orders == 1 ? QStringLiteral("Place this order?\r\nAccount : B1\r\n")
                                         : QStringLiteral("Place these orders?\r\nAccount : B1\r\n");
        expected += block(1, first, multi ? QStringLiteral("Currency : USD") : QString());
        if (second)
            expected += block(2, second, multi ? QStringLiteral("Currency : HKD") : QString());
        EXPECT_EQ(asked.first(), expected);
        if (c.result)
            EXPECT_EQ(placed.size(), c.orders);
        else
            EXPECT_TRUE(placed.isEmpty());
    }
    TUserConfigMgr::GetInstance()->SetMultiCurrencyList(QString());
}

// The default box: the order confirmation box captioned "Comfirm?", with
// the focus on the refusing button when "TRADEWARNINGDefaultNo" is set.
TEST(MarginActionControl, TheDefaultBoxFocusesAsConfigured)
{
    struct Seam : TOrderDialogSeam {
        QList<TWarningBoxRequest> boxes;
        int WarningBox(TWarningBoxRequest &request) override
        {
            boxes << request;
            return platform::mrOk;
        }
    } seam;
    TScopedOrderDialogSeam installed(&seam);
    for (const char *value : {"Y", "n", ""}) {
        SCOPED_TRACE(value);
        seam.boxes.clear();
        World w([value](const QString &section, const QString &key) {
            return section == "CLIENT APP" && key == "TRADEWARNINGDefaultNo" ? QString(value) : QString();
        });
        EXPECT_EQ(w.control->DefaultNo(), QString(value) == "Y");
        Orders orders;
        orders.Add(kLimit);
        bool placed = false;
        w.control->OnAddOrder.Set(static_cast<const void *>(&w), [&](void *, TtolvOrder *) { return placed = true; });
        EXPECT_TRUE(w.control->SubmitOrder(nullptr, orders.table));
        EXPECT_TRUE(placed);
        ASSERT_EQ(seam.boxes.size(), 1);
        EXPECT_EQ(seam.boxes[0].caption, "Comfirm?");
        EXPECT_EQ(seam.boxes[0].mode, QString(value) == "Y" ? int(platform::mrCancel) : int(platform::mrOk));
        EXPECT_FALSE(seam.boxes[0].passwordRow);
    }
}

// Against the simulator: the run goes through the trading-server client,
// and the simulated account of the run's account comes back with its id
// and the P&L its fills would realise.
TEST(MarginActionControl, TheSimulatorAnswersARunWithTheSimulatedAccount)
{
    Site site;
    SetWorkMode(cmAEMode);
    UseTestAccounts(site);
    // B1 holds 20 of "5" bought at 38.
    site.sim.Positions.Positions << brokersim::SimPosition{"B1", "5", "16|20|19|0|479|0|480|0|1|38|2|0|"};
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", QLatin1String(TAEAccountModel::FollowKey), "N");
    auto real = std::make_unique<TAEAccountModel>(&site.its);
    TAccountModel::SetInstance(real.get());
    ASSERT_TRUE(site.Start());
    real->EnumAccountByUserNMember(false, 0, 0, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return real->Accounts.Count() == 4; }));
    real->SubscribeAcctInfo(QString());
    ASSERT_TRUE(WaitUntil([&] { return real->GetAccountInfo("B1")->IsInfoReceived(); }));
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", QLatin1String(TAEAccountModel::FollowKey), "");
    {
        TiSimAccountModel simulated(&site.its);
        TAccount *b1 = simulated.GetAccountInfo("B1");
        ASSERT_NE(b1, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return b1->SimReference() == "SIM7"; }));

        platform::ScopedProcessId pid(4242);
        TMarginActionControl control([](const QString &, const QString &) { return QString(); });
        control.Clock = [] { return QTime(9, 5, 3); };
        control.BindTradingServer(&site.its);
        Orders orders;
        orders.Add({"N1", "700", 50, 0, 0, 10, 1, "", 1}, "B1", "alice");
        orders.Add({"N2", "5", 40, 0, 1, 5, 3, "", 2}, "B1", "alice");
        ASSERT_TRUE(control.SimulateOrder(nullptr, orders.table));
        ASSERT_TRUE(WaitUntil([&] { return b1->SimReference() == control.SimulationId(); }));
        EXPECT_EQ(control.SimulationId(), "alice=4242=953=1");
        // The buy opens and realises nothing; the sale closes 5 of the 20:
        // 1,200 + (40 - 38) × 5.
        EXPECT_DOUBLE_EQ(b1->Amount9, 1210);
        EXPECT_EQ(b1->SimUser(), "alice");
        EXPECT_EQ(SentLines(site, "MAM|").size(), 4);
        ASSERT_EQ(site.sim.MarginRuns.Runs().size(), 1);
        EXPECT_TRUE(site.sim.MarginRuns.Refused().isEmpty());
    }
    TAccountModel::SetInstance(nullptr);
}

// Submitted against the simulator: once confirmed, each order goes out
// through the order actions as a new order, which the simulator takes and
// echoes.
TEST(MarginActionControl, SubmittedOrdersReachTheSimulatorAsNewOrders)
{
    Site site;
    ASSERT_TRUE(site.Start());
    TOrderActionControl actions([](const QString &, const QString &) { return QString(); });
    actions.OnSendMessage.Set(static_cast<const void *>(&site), [&](const QByteArray &line, const QString &, bool, int) {
        site.its.sendITSMessage(platform::ToUnicode(line), QString(), QString(), 0, QString());
        return true;
    });
    TMarginActionControl control([](const QString &, const QString &) { return QString(); });
    control.BindOrderActions(&actions);
    control.OnMessageBox.Set(static_cast<const void *>(&site),
                             [](const QString &, platform::MsgDlgType, int, int) { return int(platform::mrYes); });
    Orders orders;
    orders.Add(kLimit, "alice", "alice");
    orders.Add(kDone, "alice", "alice");
    ASSERT_TRUE(control.SubmitOrder(nullptr, orders.table));
    ASSERT_TRUE(WaitUntil([&] { return site.sim.Orders().size() == 2; }));
    EXPECT_TRUE(site.sim.Orders()[0].startsWith("ORD|add|"));
    EXPECT_TRUE(site.sim.Orders()[0].contains("|0|700|"));
    EXPECT_TRUE(site.sim.Orders()[1].contains("|0|5|"));
    EXPECT_TRUE(site.sim.MarginRuns.Runs().isEmpty());
}
