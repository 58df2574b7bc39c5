// The result view of the margin simulation: which simulated records it
// shows (this login's current run for the shown account, while simulating),
// the marks on changed values, the margin-sufficiency colours of the
// simulated figures, and the way back to the real values.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Account/TRv7MarginSimulationInfoView.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TMarginSimList.h"
#include "Source/WorkModes/TSimAccountModel.h"
#include "platform/FormatSettings.h"
#include "tests/Source/Views/Account/AccountListSite.h"
#include "tests/support/LogCapture.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Fixture that plays a simulation against the result view without a server. Open selects an
// account and builds the view on its real record, Run draws a new simulation id from the control,
// and Reply changes the simulated record, stamps it with a login and a run id and fires the event
// the view listens to. The tests then read the view back by row caption. The view only takes
// replies between DoingSimulation and ClearSimulationInfo, so those calls must frame a Reply that
// should show.
class MarginSimResult : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::FormatSettings &fs = platform::GlobalFormatSettings();
        // The format settings are global, so the old ones are kept for TearDown. Fixed separators
        // make texts such as "1,000.00" independent of the machine's locale.
        m_savedFormat = fs;
        fs.ThousandSeparator = u',';
        fs.DecimalSeparator = u'.';
        session.LoginID = "alice";
        // The singletons are pointed at members of this fixture, so TearDown has to detach each of
        // them before the members are destroyed.
        TRv7BaseSessionModel::SetInstance(&session);
        TAccountModel::SetInstance(&accounts);
        TSimAccountModel::SetInstance(&simulated);
        TMarginActionControl::SetInstance(&control);
        real = Add("ACC1");
        Add("ACC2");
        // The real figures: P&L 1000 in 607, 500 in 186 which NAV adds to it, margin 100 in 604
        // and cash 10000 in 156.
        Field(real, 607, "1000");
        Field(real, 186, "500");
        Field(real, 604, "100");
        Field(real, 156, "10000");
    }
    void TearDown() override
    {
        // The view goes first, while the models and the session it works with are still in place.
        view.reset();
        TGlobalSelection::GetInstance()->setValue(10, QString());
        // The preferences are shared between tests, so the margin check set by one must not reach
        // the next.
        for (const char *key : {"InsufficientMarginCheck", "InsuffMarginCallWMode", "InsuffMarginCallWValue"})
            TUserConfigMgr::GetInstance()->StoreIniValue("Preference", key, "");
        TMarginActionControl::SetInstance(nullptr);
        TSimAccountModel::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        platform::GlobalFormatSettings() = m_savedFormat;
    }

    // The model takes the account over, so the pointer returned is looked up in the model
    // afterwards. The account's user is bob while the session's login is alice; replies are
    // matched on the login.
    TAccount *Add(const QString &id)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = "bob";
        a->DisplayAcctName = "NAME " + id;
        accounts.AddNewAccount(std::move(a));
        return accounts.GetAccountInfo(id);
    }
    void Field(TAccount *a, int tag, const char *value) { accounts.UpdateField(QString::number(tag), value, a); }

    TRv7MarginSimulationInfoView &Open(const QString &account = "ACC1")
    {
        // The selection has to be set before the view is built, as the view starts with the
        // selected account.
        TGlobalSelection::GetInstance()->setValue(10, account);
        view = std::make_unique<TRv7MarginSimulationInfoView>();
        return *view;
    }
    // A run of the control: its id is the one replies must carry.
    QString Run()
    {
        TMarginActionControl::TOrderTable none;
        QString text;
        // The message text is thrown away; the call is made for the new simulation id it leaves in
        // the control.
        control.formatSimMsg(none, text);
        return control.SimulationId();
    }
    // The simulated record of the account, as an "ACCTSIM_" image leaves it.
    void Reply(const QString &account, const QString &user, const QString &run, const char *pl)
    {
        TAccount *sim = simulated.GetAccountInfo(account);
        ASSERT_NE(sim, nullptr);
        Field(sim, 607, pl);
        sim->SimUser() = user;
        sim->SimReference() = run;
        // Fired last, when the figure, login and run id are all in the record, since the view
        // judges the reply by them.
        simulated.FireEvent(sim);
    }
    int RowOf(const QString &caption) const
    {
        for (int i = 0; i < view->RowCount(); ++i)
            if (view->CellText(i, 0) == caption)
                return i;
        // No such caption; the rows are searched because their positions are not fixed here.
        return -1;
    }
    QString Value(const QString &caption) const { return view->CellText(RowOf(caption), 1); }

    accountlisttest::Login login{{"bob"}};
    TRv7TestingSessionModel session;
    TAEAccountModel accounts;
    TSimAccountModel simulated;
    TMarginActionControl control{[](const QString &, const QString &) { return QString(); }};
    TAccount *real = nullptr;
    std::unique_ptr<TRv7MarginSimulationInfoView> view;

private:
    platform::FormatSettings m_savedFormat;
};

} // namespace

TEST_F(MarginSimResult, WhichRepliesAreShown)
{
    struct Case {
        const char *name;
        const char *account;
        const char *user;
        bool currentRun;
        bool simulating;
        bool shown;
    };
    // The first case matches in every respect and each of the others breaks one condition, so a
    // reply that wrongly shows points to the condition that was not checked.
    const Case cases[] = {
        {"all matching", "ACC1", "alice", true, true, true},
        {"another account", "ACC2", "alice", true, true, false},
        {"another login", "ACC1", "carol", true, true, false},
        {"another run", "ACC1", "alice", false, true, false},
        {"after clearing", "ACC1", "alice", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRv7MarginSimulationInfoView &v = Open();
        ASSERT_EQ(Value("P&L"), "1,000.00");
        // Taken before Run replaces it, to build an id from another run. The added "x" keeps that
        // id from being empty if there was no run before.
        const QString previous = control.SimulationId();
        const QString run = Run();
        v.DoingSimulation();
        if (!c.simulating)
            v.ClearSimulationInfo();
        Reply(c.account, c.user, c.currentRun ? run : previous + "x", "-250");
        const int row = RowOf("P&L");
        if (c.shown) {
            // Reply changes only 607, and the simulated record still has the real 500 in 186, so
            // NAV is -250 + 500 = 250.
            EXPECT_EQ(Value("P&L"), "-250.00");
            EXPECT_EQ(Value("NAV"), "250.00") << "607 + 186 of the simulated record";
            EXPECT_TRUE(v.ValueMarked(row));
            EXPECT_EQ(v.ValueHint(row), "Before Simulation:1,000.00");
        } else {
            EXPECT_EQ(Value("P&L"), "1,000.00");
            EXPECT_FALSE(v.ValueMarked(row));
            EXPECT_TRUE(v.ValueHint(row).isEmpty());
        }
        view.reset();
        // The simulated records outlive the view, so P&L goes back to its real value before the
        // next case.
        for (const char *id : {"ACC1", "ACC2"})
            Field(simulated.GetAccountInfo(id), 607, "1000");
    }
}

// Marks and hints show a difference, not the mere arrival of a reply. Clearing returns to the real
// values and closes the view to further replies, even those with the right run id.
TEST_F(MarginSimResult, EqualValuesKeepTheirLookAndClearingShowsTheRealOnes)
{
    TRv7MarginSimulationInfoView &v = Open();
    v.DoingSimulation();
    Reply("ACC1", "alice", Run(), "1000");
    const int pl = RowOf("P&L");
    EXPECT_EQ(Value("P&L"), "1,000.00");
    EXPECT_FALSE(v.ValueMarked(pl)) << "an equal value takes no colour";
    EXPECT_TRUE(v.ValueHint(pl).isEmpty()) << "and no hint";

    // A second reply under the same id is still taken, so a run may update its figures more than
    // once.
    Reply("ACC1", "alice", control.SimulationId(), "400");
    EXPECT_TRUE(v.ValueMarked(pl));
    EXPECT_FALSE(v.ValueMarked(RowOf("CashBal"))) << "unchanged rows stay plain";
    v.ClearSimulationInfo();
    EXPECT_EQ(v.DoingSim(), 0);
    EXPECT_EQ(Value("P&L"), "1,000.00");
    EXPECT_FALSE(v.ValueMarked(pl));
    EXPECT_TRUE(v.ValueHint(pl).isEmpty());

    // A late reply of the same run after clearing changes nothing.
    Reply("ACC1", "alice", control.SimulationId(), "-9");
    EXPECT_EQ(Value("P&L"), "1,000.00");
}

TEST_F(MarginSimResult, SufficiencyFollowsTheSimulatedFigures)
{
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "InsufficientMarginCheck", "Y");
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "InsuffMarginCallWMode", "0");
    // With the value 5 the margin of 100 counts as 500. The real cash of 10000 covers that and
    // raises no warning; the simulated -1000 does not.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "InsuffMarginCallWValue", "5");
    TRv7MarginSimulationInfoView &v = Open();
    EXPECT_FALSE(v.MarginWarningOn);
    v.DoingSimulation();
    TAccount *sim = simulated.GetAccountInfo("ACC1");
    // Written before Reply, because the event fired there makes the view judge the figures.
    Field(sim, 156, "-1000");
    Reply("ACC1", "alice", Run(), "1000");
    EXPECT_TRUE(v.MarginWarningOn) << "simulated cash -1000 against 5 x 100 margin";
    v.ClearSimulationInfo();
    EXPECT_FALSE(v.MarginWarningOn);
}

// The view keeps the completed orders of a run for its simulation figures, splitting combinations
// into legs, but only while it is simulating.
TEST_F(MarginSimResult, TheRunsCompletedOrdersAndTheirLegs)
{
    testsupport::LogCapture log;
    TRv7MarginSimulationInfoView &v = Open();
    TMarginSimList list;
    const auto add = [&](const char *key, const char *symbol, int status, const char *account = "ACC1") {
        auto order = std::make_unique<TtolvOrder>();
        order->Symbol = symbol;
        order->Account = account;
        order->Status = status;
        order->Side = 0;
        order->Quantity = 2;
        list.AddOrderAs(key, std::move(order));
    };
    // Status 3 is a completed order and 1 a pending one. Of these three, HSIZ6 counts once, 700 is
    // left out and XYZH4/M4 gives two legs: 1 + 0 + 2 = 3.
    add("Order_0", "HSIZ6", 3);
    add("Order_1", "700", 1);
    add("Order_2", "XYZH4/M4", 3);
    TRv7EventMgr::GetInstance()->DispathSimulationOrder(&list);
    EXPECT_EQ(v.SimOrderCount(), 0) << "not simulating: the run is not taken";
    v.DoingSimulation();
    TRv7EventMgr::GetInstance()->DispathSimulationOrder(&list);
    ASSERT_EQ(v.SimOrderCount(), 3) << "pending orders stay out; the combination has two legs";
    EXPECT_EQ(v.SimOrder(0)->Symbol, "HSIZ6");
    EXPECT_EQ(v.SimOrder(1)->Symbol, "XYZH4");
    // The combination was a buy (side 0). Its first leg is the turned one and becomes a sell,
    // while the second keeps the side of the order.
    EXPECT_EQ(v.SimOrder(1)->Side, 1);
    EXPECT_EQ(v.SimOrder(2)->Symbol, "XYZM4");
    EXPECT_EQ(v.SimOrder(2)->Side, 0);
    v.ClearSimulationInfo();
    EXPECT_EQ(v.SimOrderCount(), 0);

    // An order that yields no legs is refused: the call returns false, leaves the list empty and
    // logs the symbol.
    std::vector<std::unique_ptr<TtolvOrder>> legs;
    TtolvOrder lone;
    lone.Symbol = "HSIZ6";
    EXPECT_FALSE(v.SplitCombineOrder(lone, legs));
    EXPECT_TRUE(legs.empty());
    EXPECT_TRUE(log.Contains("Failed to add the order HSIZ6 into simulation info!"));
}
