// The user alert model: the daily window, edge-triggered evaluation of price
// alerts on a live feed, member position alerts, counted price
// subscriptions, the window check and the commands' channels.
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/alerts/AlertWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace alerttest;

namespace {

// One configuration for the whole program (the other files share it).
const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\n"));

// When Begin is before End, the window is the span between them, both ends included, so 17:00 is
// still open for 9:00 to 17:00. When Begin is after End it runs over midnight: 22:00 to 2:00 holds
// 23:30 and 1:00 but not 12:00. Equal times, or a negative one on either side, mean no limit.
TEST(AlertModel, TheDailyWindow)
{
    struct Case {
        double begin, end, now;
        bool open;
    };
    const Case cases[] = {
        {At(22, 0), At(2, 0), At(23, 30), true},  {At(22, 0), At(2, 0), At(1, 0), true},
        {At(22, 0), At(2, 0), At(12, 0), false},  {At(9, 0), At(17, 0), At(12, 0), true},
        {At(9, 0), At(17, 0), At(18, 0), false},  {At(9, 0), At(17, 0), At(17, 0), true},
        {At(10, 0), At(10, 0), At(12, 0), true},  {-1.0, At(2, 0), At(12, 0), true},
        {At(22, 0), -1.0, At(12, 0), true},
    };
    double now = 0;
    // The model asks this function for the time and holds `now` by reference, so assigning to
    // `now` moves its clock without waiting. The other tests steer time the same way.
    TRV7PriceAlertModel model(false, QString(), [&] { return now; });
    for (const Case &c : cases) {
        TPriceAlertObj a;
        a.Begin = c.begin;
        a.End = c.end;
        now = c.now;
        EXPECT_EQ(model.IsInDuration(a), c.open) << c.begin << " " << c.end << " " << c.now;
    }
}

// One running price alert on S1, then price lines (bid, attribute 1) in
// order, each with the records it must make.
TEST(AlertModel, PriceEvaluationTable)
{
    struct Step {
        QByteArray pairs; // the pairs of an update line for S1
        double now;
        // Only the records made since the previous step, so an empty list means that this line
        // fired nothing.
        QStringList records;
    };
    struct Case {
        const char *name;
        std::function<void(TPriceAlertObj &)> set;
        std::vector<Step> steps;
    };
    const double noon = At(12, 0);
    const auto above10 = [](TPriceAlertObj &a) {
        a.IsCheckAbvPrc = true;
        a.AbovePrice = 10;
    };
    // Firing depends on the condition turning from false to true. In the first case 9.99 is below,
    // 10.0 fires, 10.5 is still true and stays silent, 9 makes it false again, and 10 fires once
    // more. The bound itself counts, with a small tolerance: 9.9999995 fires against 10 and is
    // shown as 10.
    const Case cases[] = {
        {"above 10 fires once per crossing", above10,
         {{"1|9.99|", noon, {}},
          {"1|10.0|", noon, {"Bid:10"}},
          {"1|10.5|", noon, {}},
          {"1|9|", noon, {}},
          {"1|10|", noon, {"Bid:10"}}}},
        {"within the tolerance", above10, {{"1|9|", noon, {}}, {"1|9.9999995|", noon, {"Bid:10"}}}},
        {"lines that leave the bid change nothing",
         above10,
         {{"1|11|17|5|", noon, {"Bid:11"}},
          {"17|6|", noon, {}},
          {"1|9|", noon, {}},
          {"2|7|17|7|", noon, {}},
          {"1|10|", noon, {"Bid:10"}}}},
        {"both conditions name the price once",
         [](TPriceAlertObj &a) {
             // At exactly 10 both conditions are true, since each includes its bound. They still
             // make one record with one "Bid:10" in it, not one for each condition.
             a.IsCheckAbvPrc = a.IsCheckBlwPrc = true;
             a.AbovePrice = a.BelowPrice = 10;
         },
         {{"1|10|", noon, {"Bid:10"}}}},
        {"no bid reads 0",
         [](TPriceAlertObj &a) {
             // The line carries only attribute 2, the ask. The missing bid counts as 0, which
             // meets "at or below 0", so the alert fires without a bid ever having come.
             a.IsCheckBlwPrc = true;
             a.BelowPrice = 0;
         },
         {{"2|5|", noon, {"Bid:0"}}}},
        {"the ask",
         [](TPriceAlertObj &a) {
             // Side 2 watches the ask. The first line has a bid of 4, which is under 5, but an ask
             // of 6, so nothing fires until the ask itself falls to 4.5.
             a.Side = 2;
             a.IsCheckBlwPrc = true;
             a.BelowPrice = 5;
         },
         {{"1|4|2|6|", noon, {}}, {"2|4.5|", noon, {"Ask:4.5"}}}},
        {"outside the window nothing fires",
         [&](TPriceAlertObj &a) {
             // A condition that is true outside the window is not used up. The bid is already
             // above 10 at noon, yet 12 at 23:30 still fires as the first true price inside. At
             // 1:00 the 9 resets it and the 11 fires again.
             above10(a);
             a.Begin = At(22, 0);
             a.End = At(2, 0);
         },
         {{"1|11|", noon, {}}, {"1|12|", At(23, 30), {"Bid:12"}}, {"1|9|", At(1, 0), {}}, {"1|11|", At(1, 0), {"Bid:11"}}}},
        {"large amounts are grouped",
         [](TPriceAlertObj &a) {
             // The record rounds to two decimals and groups thousands, so 12345.678 becomes
             // 12,345.68.
             a.IsCheckAbvPrc = true;
             a.AbovePrice = 1000;
         },
         {{"1|12345.678|", noon, {"Bid:12,345.68"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own feed, so the last prices of one case cannot be the starting
        // prices of the next.
        Feed feed;
        // The item has no data yet when the alert starts.
        double now = noon;
        TRV7PriceAlertModel model(false, QString(), [&] { return now; });
        Recorder rec(model);
        TPriceAlertObj a = PriceAlert("S1");
        c.set(a);
        QString id;
        ASSERT_TRUE(model.HandleAddAlert(&a, id));
        // Adding the alert is announced too. Taking that off here leaves only what the price lines
        // cause.
        rec.Take();
        for (const Step &s : c.steps) {
            now = s.now;
            feed.Send("S1", "update|S1|" + s.pairs);
            EXPECT_EQ(rec.Records(), s.records) << s.pairs.constData();
        }
    }
}

TEST(AlertModel, AFiringMakesOneRecordAnnouncedInOrder)
{
    Feed feed;
    // The item has a bid of 9 before the alert is added, so the evaluation at the start finds the
    // condition false and the later 10 is a true crossing.
    feed.Send("S1", "image|S1|1|9|");
    double now = At(10, 15, 30);
    TRV7PriceAlertModel model(false, QString(), [&] { return now; });
    std::vector<TTriggerRecord *> taken;
    model.OnTrigger = [&](TTriggerRecord *r) { taken.push_back(r); };
    TPriceAlertObj a = PriceAlert("S1");
    a.IsCheckAbvPrc = true;
    a.AbovePrice = 10;
    a.Frequency = 1;
    QString id;
    model.HandleAddAlert(&a, id);
    // Created after the alert was added, so the list below holds the firing alone: first the alert
    // on the trigger channel, then its record.
    Recorder rec(model);
    feed.Send("S1", "update|S1|1|10|");
    EXPECT_EQ(rec.Take(), (QStringList{"CID_ALERTTRIGGER:" + id, "record:Bid:10"}));
    ASSERT_EQ(model.TriggerCount(), 1);
    const TTriggerRecord *r = model.TriggerAt(0);
    // The handler gets the model's own record and not a copy, so the pointer equals the one
    // TriggerAt returns.
    EXPECT_EQ(taken, std::vector<TTriggerRecord *>{model.TriggerAt(0)});
    EXPECT_EQ(r->AlertId, id);
    // Frequency 1 stands for three times, as it does in the alert file.
    EXPECT_EQ(r->RepeatCount, 3);
    EXPECT_EQ(r->SeqNo, 1);
    EXPECT_DOUBLE_EQ(r->TriggerTime, now);
    // The alert and its record are stamped with the same clock time.
    EXPECT_DOUBLE_EQ(model.GetRecordByID(id)->AlertedTime, now);
    EXPECT_FALSE(r->IsPlaceOrder);
}

TEST(AlertModel, StoppingAndRestartingWhileTrueFiresNothing)
{
    Feed feed;
    feed.Send("S1", "image|S1|1|11|");
    TRV7PriceAlertModel model(false, QString(), [] { return At(12, 0); });
    Recorder rec(model);
    TPriceAlertObj a = PriceAlert("S1");
    a.IsCheckAbvPrc = true;
    a.AbovePrice = 10;
    QString id;
    model.HandleAddAlert(&a, id);
    EXPECT_EQ(rec.Records(), QStringList{"Bid:11"}) << "a live item is evaluated at the start";
    model.HandleStopAlert(*model.GetRecordByID(id));
    // Stopping does not make the condition count as false. The bid is 11 before and after the
    // restart, so no crossing has happened, and the update to 12 does not make one either.
    model.HandleRunAlert(*model.GetRecordByID(id));
    feed.Send("S1", "update|S1|1|12|");
    EXPECT_TRUE(rec.Records().isEmpty());
}

TEST(AlertModel, TwoAlertsOnASymbolShareOneCallbackUntilBothStop)
{
    Feed feed;
    TRV7PriceAlertModel model(false, QString(), [] { return At(12, 0); });
    QString first, second;
    TPriceAlertObj a = PriceAlert("S1");
    model.HandleAddAlert(&a, first);
    model.HandleAddAlert(&a, second);
    TsubItem *item = feed.mgr->FindItem("S1");
    ASSERT_NE(item, nullptr);
    // Two running alerts share one callback on the item, and the model counts its users itself.
    // Were each alert to register, every price line would evaluate the symbol twice.
    EXPECT_EQ(item->CallbackCount(), 1);
    EXPECT_EQ(model.PriceSubscription("S1")->RefCount, 2);
    // Waits until the server has the open line, so that the count of open lines at the end of the
    // test has something to count.
    ASSERT_TRUE(feed.server.WaitForLine("open|S1|S1|mode|both|") >= 0);

    // A stopped alert added or changed on the symbol takes nothing away.
    TPriceAlertObj stopped = PriceAlert("S1", false);
    QString third;
    model.HandleAddAlert(&stopped, third);
    // HandleChgAlert finds the alert to change by its Id, so the local copy needs the one that was
    // just given out.
    stopped.Id = third;
    model.HandleChgAlert(stopped);
    // If adding or changing a stopped alert gave back a share it never took, the count would fall
    // below the number of running alerts, and a later stop would cut off one that still runs.
    EXPECT_EQ(model.PriceSubscription("S1")->RefCount, 2);

    model.HandleStopAlert(*model.GetRecordByID(first));
    EXPECT_EQ(item->CallbackCount(), 1);
    EXPECT_EQ(model.PriceSubscription("S1")->RefCount, 1);
    model.HandleStopAlert(*model.GetRecordByID(second));
    EXPECT_EQ(item->CallbackCount(), 0);
    // The entry stays with a count of zero, so the next run can use it again.
    EXPECT_EQ(model.PriceSubscription("S1")->RefCount, 0);
    model.HandleRunAllAlert();
    EXPECT_EQ(item->CallbackCount(), 1);
    // Running all includes the third alert, which has been stopped until now, hence 3 and not 2.
    EXPECT_EQ(model.PriceSubscription("S1")->RefCount, 3);
    model.HandleStopAllAlert();
    EXPECT_EQ(item->CallbackCount(), 0);
    // The callback was dropped and set again along the way, yet the server saw a single open line
    // for the symbol.
    EXPECT_EQ(feed.OpenLines("S1"), 1);
}

TEST(AlertModel, CommandsAnnounceOnTheirChannels)
{
    TRV7PriceAlertModel model(false, QString(), [] { return At(12, 0); });
    Recorder rec(model);
    TPriceAlertObj a = PriceAlert("S1", false);
    QString id1, id2;
    model.HandleAddAlert(&a, id1);
    model.HandleAddAlert(&a, id2);
    EXPECT_EQ(id1, "1");
    EXPECT_EQ(id2, "2");
    model.HandleRunAlert(*model.GetRecordByID(id1));
    model.HandleRunAlert(*model.GetRecordByID(id1)); // running already: nothing
    // A copy, so the edit reaches the model only through HandleChgAlert.
    TPriceAlertObj changed = *model.GetRecordByID(id2);
    changed.Remark = "moved";
    model.HandleChgAlert(changed);
    model.HandleDeleteAlert(std::vector<const TPriceAlertObj *>{model.GetRecordByID(id1), model.GetRecordByID(id2)});
    // Running alert 1 gives the first CHANGE. Changing alert 2 is announced as DEL and then
    // CHANGE. Deleting both stops the running alert 1 first, which gives its second CHANGE, and
    // then come the two DELs. Alert 2 was not running, so it has no CHANGE at that point.
    EXPECT_EQ(rec.Take(), (QStringList{"CID_ALERTADD:1", "CID_ALERTADD:2", "CID_ALERTCHANGE:1", "CID_ALERTDEL:2",
                                       "CID_ALERTCHANGE:2", "CID_ALERTCHANGE:1", "CID_ALERTDEL:1", "CID_ALERTDEL:2"}));
    EXPECT_EQ(model.AlertCount(), 0);
    // A fresh id is never one in use.
    model.HandleAddAlert(&a, id1);
    // The list is empty by now, but the numbering goes on after the ids already given out and does
    // not start again at 1.
    EXPECT_EQ(id1, "3");
}

TEST(AlertModel, TheWindowCheckRunsEveryFiveSecondsOnTheClock)
{
    Feed feed;
    feed.Send("S1", "image|S1|1|11|");
    double now = At(12, 0);
    TRV7PriceAlertModel model(false, QString(), [&] { return now; });
    // Only the timer's setup is checked. The test calls CheckExpired itself, so it need not wait
    // five seconds for each step.
    EXPECT_TRUE(model.ExpiryTimer().isActive());
    EXPECT_EQ(model.ExpiryTimer().interval(), 5000);
    TPriceAlertObj a = PriceAlert("S1");
    a.IsCheckAbvPrc = true;
    a.AbovePrice = 10;
    a.Begin = At(13, 0);
    a.End = At(14, 0);
    QString id;
    model.HandleAddAlert(&a, id);
    // The alert runs, but at 12:00 it is outside 13:00 to 14:00, so it is marked expired as soon
    // as it is added, and the bid of 11 fires nothing.
    EXPECT_TRUE(model.GetRecordByID(id)->IsExpired);
    Recorder rec(model);
    model.CheckExpired();
    // The check announces only a change of the mark. Still being outside is no change.
    EXPECT_TRUE(rec.Take().isEmpty());
    now = At(13, 0);
    model.CheckExpired();
    // The start of the window belongs to it, so 13:00 sharp is inside. No new price line arrives:
    // the check uses the bid of 11 that the item already has, and the change is announced before
    // the firing.
    EXPECT_EQ(rec.Take(), (QStringList{"CID_ALERTCHANGE:" + id, "CID_ALERTTRIGGER:" + id, "record:Bid:11"}))
        << "entering the window evaluates the running alert";
    // One second past the end, because 14:00 sharp still counts as inside.
    now = At(14, 0, 1);
    model.CheckExpired();
    EXPECT_EQ(rec.Take(), QStringList{"CID_ALERTCHANGE:" + id});
    EXPECT_TRUE(model.GetRecordByID(id)->IsExpired);
}

// A listener that deletes alerts while a price line evaluates them.
TEST(AlertModel, DeletingFromATriggerListenerIsSafe)
{
    Feed feed;
    feed.Send("S1", "image|S1|1|9|");
    TRV7PriceAlertModel model(false, QString(), [] { return At(12, 0); });
    TPriceAlertObj a = PriceAlert("S1");
    a.IsCheckAbvPrc = true;
    a.AbovePrice = 10;
    QString ids[3];
    // Three equal alerts on one symbol, so a single price line makes all of them true in the same
    // pass.
    for (QString &id : ids)
        model.HandleAddAlert(&a, id);
    QStringList fired;
    model.Notifier().Listen(TRV7PriceAlertModel::AlertTriggerChannel, &fired, [&](TPriceAlertObj *x) {
        fired << x->Id;
        // While alert 0 is being announced, the listener deletes it together with alert 1, whose
        // turn has not come. The pass must neither touch the deleted alerts again nor stop early.
        if (x->Id == ids[0])
            model.HandleDeleteAlert(std::vector<const TPriceAlertObj *>{model.GetRecordByID(ids[0]),
                                                                        model.GetRecordByID(ids[1])});
    });
    feed.Send("S1", "update|S1|1|10|");
    // Alert 1 was deleted before its turn and must not fire, while alert 2 still gets its
    // evaluation.
    EXPECT_EQ(fired, (QStringList{ids[0], ids[2]}));
    EXPECT_EQ(model.AlertCount(), 1);
}

// Member position alerts: net over both member accounts, long and short
// from the account of the user's role.
TEST(AlertModel, MemberPositionPerRole)
{
    struct Case {
        const char *role;
        QString record, again;
    };
    // SM1 holds 5 long and 1 short, SY1 holds 2 long and 10 short. The net over both is 7 - 11 =
    // -4, compared and shown without its sign as 4. The senior role takes SM1's own figures, so
    // Long 5 fires and Short 1 does not. The synthetic role takes SY1's, so Short 10 fires and
    // Long 2 does not.
    const Case cases[] = {{"ROLE.SENIORMEM", "Long:5,Net:4", "Net:5"},
                          {"ROLE.SYNTHETICMEM", "Short:10,Net:4", "Short:11,Net:5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.role);
        TUserProfile *profile = TiUserProfile::Create("alice", "");
        profile->SeniorMemberAccount = "SM1";
        profile->SyntheticMemberAccount = "SY1";
        profile->RoleText = c.role;
        TUserProfile::setInstance(profile);
        // The list is given a pointer to this object, so the instance is cleared at the end of the
        // pass, before the selection goes out of scope.
        TGlobalSelection selection;
        auto owned = std::make_unique<TPortfolioList>(&selection);
        TPortfolioList *list = owned.get();
        TPortfolioList::SetInstance(std::move(owned));
        const auto position = [&](const QString &account, int longQty, int shortQty) {
            list->CreatePortfolioByAcct(account);
            TPortfolioClass *p = list->getPortfolio(account);
            p->ModelFlag1 = p->ModelFlag2 = true;
            auto pos = std::make_unique<TPositionDataClass>();
            pos->Symbol = "700";
            pos->Account = account;
            pos->LongQty = longQty;
            pos->ShortQty = shortQty;
            p->AddPosData(std::move(pos));
        };
        position("SM1", 5, 1);
        position("SY1", 2, 10);
        {
            // The inner block ends the model's life before the portfolio list and the user profile
            // are cleared.
            TRV7PriceAlertModel model(true, QString(), [] { return At(12, 0); });
            Recorder rec(model);
            TPriceAlertObj a;
            a.Type = TPriceAlertObj::tyPosition;
            a.IsUserAlert = true;
            a.Account = "SM1";
            a.Symbol = "700";
            a.IsMonitor = true;
            a.IsCheckPositionAlert = true;
            a.IsCheckLongPosition = a.IsCheckShortPosition = a.IsCheckNetPosition = true;
            a.LongPosition = 5;
            a.ShortPosition = 10;
            a.NetPosition = 4;
            QString id;
            model.HandleAddAlert(&a, id);
            EXPECT_EQ(rec.Records(), QStringList{c.record});
            // The alert names only SM1, but its net needs both member accounts, so the model
            // subscribes to each of them once.
            EXPECT_EQ(model.AccountSubscription("SM1")->RefCount, 1);
            EXPECT_EQ(model.AccountSubscription("SY1")->RefCount, 1);
            // A portfolio change of a member account evaluates it again:
            // the net position drops below its threshold, then comes back.
            list->getPortfolio("SY1")->getPosData("700")->ShortQty = 5;
            // The quantity is changed in place, so this call is what makes the model evaluate.
            // Without it between the two changes, the drop would go unseen and nothing would fire
            // the second time.
            list->PortfolioUpdate(list->getPortfolio("SY1"));
            list->getPortfolio("SY1")->getPosData("700")->ShortQty = 11;
            list->PortfolioUpdate(list->getPortfolio("SY1"));
            EXPECT_EQ(rec.Records(), QStringList{c.again});
        }
        TPortfolioList::SetInstance(nullptr);
        TUserProfile::setInstance(nullptr);
    }
}

} // namespace
