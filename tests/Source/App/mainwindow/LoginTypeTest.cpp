// The login's type as the trading server gives it in the login account's
// details (tag 206), in a logged-in i-Mode main window against the
// simulator: what the session then is (master, sub-account or plain), whose
// records the order store keeps, and the master's marks on a cancel and a
// new order for another account.
#include "Source/App/TFormMain.h"
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::WaitUntil;

namespace {

// The pointer exists so that the registration runs during static initialisation, before any test
// starts; googletest takes ownership of the environment and deletes it.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\nConfirmationPlaceOrd=N\nConfirmationCancelOrd=N\n"));

// One row of the test: `type` is the input given to the simulator, `master` and `sub` are the
// answers expected from the profile. A plain login has both false.
struct LoginCase {
    const char *name;
    int type; // tag 206 of DEMO's details
    bool master;
    bool sub;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoginCase; failures then show the case's name instead of raw bytes.
void PrintTo(const LoginCase &c, std::ostream *out)
{
    *out << c.name;
}

class LoginTypeTest : public apptest::MainWindowWorld, public ::testing::WithParamInterface<LoginCase>
{
protected:
    void SetUp() override
    {
        site.AddService("ITS", "ordertrading");
        site.AddService("PRCDDS", "feed");
        site.AddService("DEPTH", "feed");
        LogIn("SIM-SESSION-1", cmIMode);
        // The profile is a singleton that outlives a case, so a type left by an earlier one must
        // not pass for this login's.
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
        brokersim::SimTradingServer *its = site.TradingServer("ITS");
        // DEMO's type as the case gives it, and two sub-accounts of DEMO.
        its->Accounts.Accounts.removeIf([](const brokersim::SimAccount &a) { return a.code.startsWith("SUB"); });
        // Only DEMO's type varies between the cases; the sub-accounts and the orders are the same
        // in all four, so any difference in the session comes from the type.
        for (brokersim::SimAccount &account : its->Accounts.Accounts)
            if (account.code == "DEMO")
                account.type = GetParam().type;
        its->Accounts.Accounts.append({"SUB1", "DEMO", "SUB ONE", 1, "607|10|", "", {}});
        its->Accounts.Accounts.append({"SUB2", "DEMO", "SUB TWO", 1, "607|20|", "", {}});
        // One order for each of SUB1 and DEMO and none for SUB2, with the account in tag 10. They
        // are in the book before the window is made.
        site.Book().Add("add|0|700|10|SUB1|11|0|3|379|4|1000|13|SUB1|20|SEHK|");
        site.Book().Add("add|0|5|10|DEMO|11|1|3|45.5|4|2000|13|DEMO|20|SEHK|");
    }
    void TearDown() override
    {
        MainWindowWorld::TearDown();
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
    }

    // Gives the first order of the account, or null both when there is no store yet and when the
    // order has not arrived, so it can be polled from the start. The order still belongs to the
    // store.
    static TtolvOrder *OrderOf(const QString &account)
    {
        TTOLVOrderBaseList *store = TTOLVOrderBaseList::GetInstance();
        for (int i = 0; store && i < store->getOrderCount(); ++i)
            if (TtolvOrder *order = store->getOrderByIndex(i); order && order->Account == account)
                return order;
        return nullptr;
    }
    // Scans the service's lines afresh on each call and keeps their order, which the first() and
    // last() checks below rely on.
    QList<QByteArray> SentToITS(const QByteArray &head) const
    {
        QList<QByteArray> out;
        for (const QByteArray &line : site.Service("ITS")->Lines())
            if (line.startsWith(head))
                out << line;
        return out;
    }
};

TEST_P(LoginTypeTest, TheLoginAccountsTypeMakesTheSession)
{
    const LoginCase &c = GetParam();
    NetworkSockets();
    AnswerBoxes();
    form = std::make_unique<TFormMain>();
    ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return form->checkSocketsStatus(true); }, 10000));
    // The login's details have come.
    ASSERT_TRUE(WaitUntil([] {
        // The account's entry alone is not enough: a filled SecondUserId is the sign that the
        // details, and the type with them, were handled.
        const TAccount *own = TAccountModel::GetInstance()->Accounts.GetItem(QStringLiteral("DEMO"));
        return own && !own->SecondUserId().isEmpty();
    }));
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    // The type is kept as sent: 9 and 10 both make a master, yet LoginType stays 9 or 10.
    EXPECT_EQ(profile->LoginType, c.type);
    EXPECT_EQ(profile->GetIsMasterLogin(), c.master);
    EXPECT_EQ(profile->GetIsSubAcctLogin(), c.sub);

    // The login's own order is kept in every case; a sub-account's only by a
    // master, whose model holds the sub-accounts.
    ASSERT_TRUE(WaitUntil([] { return OrderOf(QStringLiteral("DEMO")) != nullptr; })) << site.Transcript().toStdString();
    if (c.master) {
        ASSERT_TRUE(WaitUntil([] { return OrderOf(QStringLiteral("SUB1")) != nullptr; }))
            << site.Transcript().toStdString();
        EXPECT_NE(TAccountModel::GetInstance()->Accounts.GetItem(QStringLiteral("SUB2")), nullptr);
    } else {
        // An absence cannot be waited for, so events run for 200 ms to give a SUB1 order the time
        // to turn up before the checks.
        testsupport::Pump(200);
        EXPECT_EQ(OrderOf(QStringLiteral("SUB1")), nullptr);
        EXPECT_EQ(TAccountModel::GetInstance()->Accounts.GetItem(QStringLiteral("SUB1")), nullptr);
    }

    // A cancel of another account's order names the master; of the login's
    // own, never.
    TOrderActionControl *actions = form->OrderActions();
    // Null unless the login is a master. The sub-account's cancel goes first, so with two lines
    // first() is SUB1's and last() is DEMO's; with one line, last() is still DEMO's.
    if (TtolvOrder *sub = OrderOf(QStringLiteral("SUB1")))
        actions->CancelOrderNoCheck(nullptr, sub);
    actions->CancelOrderNoCheck(nullptr, OrderOf(QStringLiteral("DEMO")));
    const int cancels = c.master ? 2 : 1;
    ASSERT_TRUE(WaitUntil([&] { return SentToITS("ORD|cancel|").size() == cancels; }))
        << site.Transcript().toStdString();
    const QList<QByteArray> cancelled = SentToITS("ORD|cancel|");
    if (c.master) {
        EXPECT_TRUE(cancelled.first().contains("|485|LastMaster|486|DEMO|")) << cancelled.first().constData();
    }
    EXPECT_FALSE(cancelled.last().contains("|485|")) << cancelled.last().constData();

    // A new order for a sub-account carries the master's option.
    auto order = std::make_unique<TtolvOrder>();
    order->Symbol = QStringLiteral("700");
    order->Exch = QStringLiteral("SEHK");
    order->Side = 0;
    order->Quantity = 100;
    order->Price = 380;
    order->Account = QStringLiteral("SUB2");
    actions->AddOrder(nullptr, order.get(), false);
    // The order is expected to go out in every case; only its Master option depends on the type.
    ASSERT_TRUE(WaitUntil([&] { return SentToITS("ORD|add|").size() == 1; })) << site.Transcript().toStdString();
    const QByteArray added = SentToITS("ORD|add|").first();
    // Drops the four characters "ORD|", so that "ORD|add|0|700|..." is parsed from
    // "add|0|700|...".
    const std::unique_ptr<TtolvOrder> sent = TtolvOrder::CreateFromCommand(added.mid(4));
    ASSERT_TRUE(sent);
    // A null QString equals an empty one, so the other logins pass with the option either missing
    // or empty.
    EXPECT_EQ(sent->OptionValue(QStringLiteral("Master")), c.master ? QStringLiteral("DEMO") : QString())
        << added.constData();
}

INSTANTIATE_TEST_SUITE_P(ByType, LoginTypeTest,
                         ::testing::Values(LoginCase{"master", 9, true, false},
                                           LoginCase{"master of type 10", 10, true, false},
                                           LoginCase{"sub-account", 1, false, true},
                                           LoginCase{"plain", 0, false, false}),
                         [](const ::testing::TestParamInfo<LoginCase> &info) {
                             // Test names may hold only letters, digits and underscores, so a name
                             // such as "master of type 10" cannot be used here. They must also be
                             // unique: a row with a new type needs its own branch, or it becomes a
                             // second "Plain".
                             return std::string(info.param.type == 9    ? "Master"
                                                : info.param.type == 10 ? "Master10"
                                                : info.param.type == 1  ? "SubAccount"
                                                                        : "Plain");
                         });

} // namespace
