// Risk and order alerts against the real account model and order store: a
// risk alert subscribes its account once through the shared account list
// and fires on the balance the simulated trading server pushes; an order
// fires the first matching order alert once; another edition evaluates no
// model change.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tests/Source/Orders/store/StoreWorld.h"
#include "tests/Source/WorkModes/alerts/AlertWorld.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

using namespace alerttest;
using namespace workmodetest;
using testsupport::Pump;

namespace {

// Drops every holder of the shared account list (key 10). The shared
// selection lives as long as the process, and an alert model that goes
// without stopping its risk alerts leaves their accounts held there: the
// next account model would then never hear the account added, and never
// subscribe it.
void ReleaseSharedAccountList()
{
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    const TListObjectList *list = selection->GetAttrDataList(10);
    if (!list)
        return;
    QList<QPair<QString, int>> held;
    for (int i = 0; i < list->Count(); ++i)
        if (const TListObject *entry = list->GetByIndex(i); entry->RefCount > 0)
            held.append({entry->Value, entry->RefCount});
    for (const auto &[value, holders] : held)
        for (int n = 0; n < holders; ++n)
            selection->RemoveListValue(10, value);
}

// An AE-Mode login that may act for the demo user DEMO, with its accounts
// loaded. Each case starts and ends with no account held in the shared
// list, whatever a case before it left there.
struct DemoAccounts {
    Site site;
    std::unique_ptr<TAEAccountModel> model;
    DemoAccounts()
    {
        ReleaseSharedAccountList();
        SetWorkMode(cmAEMode);
        site.sim.Accounts = brokersim::SimAccountBook::Demo();
        TUserProfile::GetInstance()->AddAccessableUser("DEMO");
        model = std::make_unique<TAEAccountModel>(&site.its);
        TAccountModel::SetInstance(model.get());
    }
    ~DemoAccounts()
    {
        TAccountModel::SetInstance(nullptr);
        model.reset();
        ReleaseSharedAccountList();
    }
    bool Load()
    {
        if (!site.Start())
            return false;
        model->EnumAccountByUserNMember(false, 0, 0, nullptr);
        return WaitUntil([&] { return model->GetAccountInfo("ACC1") != nullptr; });
    }
    int Sent(const QByteArray &line) const { return int(SentLines(site, line).size()); }
};

TPriceAlertObj RiskAlert(const QString &account)
{
    TPriceAlertObj a;
    a.Type = TPriceAlertObj::tyRisk;
    a.Account = account;
    a.IsMonitor = true;
    return a;
}

TEST(AlertSite, ARiskAlertSubscribesItsAccountOnceAndFiresOnTheBalance)
{
    DemoAccounts demo;
    ASSERT_TRUE(demo.Load());
    TRV7PriceAlertModel model(true, QString(), [] { return At(12, 0); });
    Recorder rec(model);
    TPriceAlertObj a = RiskAlert("ACC1");
    // Every above condition of ACC1's balance is met.
    a.IsCheckAbvRisk = a.IsCheckAbvEquity = a.IsCheckAbvPL = a.IsCheckAbvMMargin = a.IsCheckAbvCash = true;
    a.AboveRisk = 0.8;
    a.AboveEquity = 10000;
    a.AbovePL = -2000;
    a.AboveMMargin = 9000;
    a.AboveCash = 100;
    a.IsCheckBlwPL = true; // met too, but its pair's above fired: no second P/L
    a.BelowPL = 0;
    QString first, second, orders;
    // An order alert counts the account first without wanting its data; the
    // risk alert after it still brings the account into the shared list.
    TPriceAlertObj orderAlert = RiskAlert("ACC1");
    orderAlert.Type = TPriceAlertObj::tyPosition;
    orderAlert.IsCheckOrderAlert = true;
    model.HandleAddAlert(&orderAlert, orders);
    EXPECT_FALSE(TGlobalSelection::GetInstance()->IsInDataList(10, "ACC1"));
    model.HandleAddAlert(&a, first);
    TPriceAlertObj quiet = RiskAlert("ACC1");
    model.HandleAddAlert(&quiet, second);
    const QByteArray open = "DDS|open|ACCT_ACC1|ACCT_ACC1|mode|both|";
    ASSERT_TRUE(WaitUntil([&] { return rec.seen.filter("record:").size() == 1; }))
        << demo.site.server.Transcript().toStdString();
    EXPECT_EQ(rec.Records(), QStringList{"Risk ratio:85.12%,Net equity:18,765.5,Total PL:-1,234.5,"
                                         "Maintenance margin:858,408,Cash in/out:3,800"});
    EXPECT_EQ(demo.Sent(open), 1);
    EXPECT_TRUE(TGlobalSelection::GetInstance()->IsInDataList(10, "ACC1"));
    EXPECT_EQ(model.AccountSubscription("ACC1")->RefCount, 3);

    // A later balance update evaluates again; the conditions still hold.
    demo.site.server.Send(brokersim::SimAccountBook::Update("ACCT_ACC1", "ACC1", "1503|18000|"));
    ASSERT_TRUE(WaitUntil([&] { return demo.model->GetAccountInfo("ACC1")->Amount19 == 18000; }));
    EXPECT_TRUE(rec.Records().isEmpty());

    model.HandleStopAllAlert();
    EXPECT_FALSE(TGlobalSelection::GetInstance()->IsInDataList(10, "ACC1"));
}

TEST(AlertSite, AnotherEditionEvaluatesNoBalanceChange)
{
    DemoAccounts demo;
    ASSERT_TRUE(demo.Load());
    TRV7PriceAlertModel model(false, QString(), [] { return At(12, 0); });
    Recorder rec(model);
    TPriceAlertObj a = RiskAlert("ACC1");
    a.IsCheckAbvEquity = true;
    a.AboveEquity = 10000;
    QString id;
    model.HandleAddAlert(&a, id);
    ASSERT_TRUE(demo.site.server.WaitForLine("DDS|open|ACCT_ACC1|ACCT_ACC1|mode|both|") >= 0);
    ASSERT_TRUE(WaitUntil([&] { return demo.model->GetAccountInfo("ACC1")->IsInfoReceived(); }));
    Pump(50);
    EXPECT_TRUE(rec.Records().isEmpty()) << "the balance came after the start, and nobody told this edition";
    // An alert that starts now is evaluated at its start.
    QString second;
    model.HandleAddAlert(&a, second);
    EXPECT_EQ(rec.Records(), QStringList{"Net equity:18,765.5"});
}

TPriceAlertObj OrderAlert(const QString &account, std::uint8_t frequency = 0)
{
    TPriceAlertObj a;
    a.Type = TPriceAlertObj::tyPosition;
    a.Account = account;
    a.IsCheckOrderAlert = true;
    a.Frequency = frequency;
    a.IsMonitor = true;
    return a;
}

TEST(AlertSite, AnOrderFiresTheFirstMatchingAlertOnce)
{
    storetest::Store s;
    TRV7PriceAlertModel model(true, QString(), [] { return At(12, 0); });
    Recorder rec(model);
    TPriceAlertObj a = OrderAlert("AC1", 1);
    QString first, second, other;
    model.HandleAddAlert(&a, first);
    model.HandleAddAlert(&a, second);
    TPriceAlertObj elsewhere = OrderAlert("AC2");
    model.HandleAddAlert(&elsewhere, other);
    rec.Take();
    s.Feed(storetest::OrderLine("O1", "alice"));
    EXPECT_EQ(rec.Take(), (QStringList{"CID_ALERTTRIGGER:" + first, "record:Place Order:O1"}));
    ASSERT_EQ(model.TriggerCount(), 1);
    EXPECT_TRUE(model.TriggerAt(0)->IsPlaceOrder);
    EXPECT_EQ(model.TriggerAt(0)->RepeatCount, 0) << "taken once whatever the frequency";
    EXPECT_EQ(model.TriggerAt(0)->SeqNo, 0);
    // A later change of the same order fires nothing.
    s.Feed(storetest::OrderLine("O1", "alice", "5|2|"));
    EXPECT_TRUE(rec.Take().isEmpty());
    s.Feed(storetest::OrderLine("O2", "alice"));
    EXPECT_EQ(rec.Records(), QStringList{"Place Order:O2"});
}

// The legs of a linked group fire as their group, once.
TEST(AlertSite, ALinkedGroupFiresOnceAsItsGroup)
{
    storetest::Store s;
    TRV7PriceAlertModel model(true, QString(), [] { return At(12, 0); });
    Recorder rec(model);
    TPriceAlertObj a = OrderAlert("AC1");
    QString id;
    model.HandleAddAlert(&a, id);
    const QByteArray member = "489|134217728|490|8388608|5|1|";
    s.Feed(storetest::OrderLine("L1", "alice", member + "440|OCO:OCOGroup=G1|"));
    s.Feed(storetest::OrderLine("L2", "alice", member + "440|OAO:SEQ=1;OCO:OCOGroup=G1|"));
    EXPECT_EQ(rec.Records(), QStringList{"Place Order:G1"});
}

TEST(AlertSite, AnotherEditionTakesNoOrders)
{
    storetest::Store s;
    TRV7PriceAlertModel model(false, QString(), [] { return At(12, 0); });
    Recorder rec(model);
    TPriceAlertObj a = OrderAlert("AC1");
    QString id;
    model.HandleAddAlert(&a, id);
    s.Feed(storetest::OrderLine("O1", "alice"));
    EXPECT_TRUE(rec.Records().isEmpty());
}

} // namespace
