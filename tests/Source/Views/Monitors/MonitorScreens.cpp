// The four monitors against the simulated trading server, for a look by
// eye (scripts/screens; suites named *Screens are no tests): the client
// fund monitor sorted by net equity with the three level colours, the
// member fund monitor over three members, and both position monitors.
#include "tests/Source/Views/Monitors/MonitorSite.h"

#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Views/Account/TMMAlertDetailRecord.h"

#include <QDir>

using namespace monitortest;

namespace {

// Builds views through the same fixture as the tests, fills them with figures and saves what they
// paint as PNG files.
class MonitorScreens : public MonitorTest
{
protected:
    void Picture(TRv7MonitorViewBase &view, const char *name)
    {
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        view.resize(view.GetDefaultSize().size());
        view.show();
        // Runs the refresh by hand before the grab, so that rows waiting for a tick are up to date
        // in the picture.
        view.Monitor()->RefreshTimerTimer();
        EXPECT_TRUE(view.grab().save(dir + '/' + QLatin1String(name) + ".png")) << name;
    }
    // Gives each client figures that fit together. Client 1 gets 20000 + 37 = 20037 at start of
    // day and 7919 * 3.5 = 27716.5 net equity, hence a total PL of 7679.5.
    void Figures(int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            TAccount *a = site->accounts.GetAccountInfo(Client(i));
            // The multiplication and remainder run before the addition, so the result stays
            // between 20000 and 28999.
            a->Amount1 = 20000 + i * 37 % 9000;       // BOD TL
            a->Amount19 = NetEquity(i) * 3.5;          // net equity
            // Must come after the two lines above, since it is their difference.
            a->Amount9 = a->Amount19 - a->Amount1;     // total PL
            a->Amount2 = a->Amount1 * 2;               // trading limit
            a->Amount6 = a->Amount1 / 10;              // frozen margin
            a->Amount7 = a->Amount1 / 14;              // maintenance margin
        }
    }
};

// Builds a condition with the field and all three levels switched on. The caller gives the levels
// from first to third, which for a below condition means falling values.
std::unique_ptr<TMMAlertDetailRecord> Condition(int attr, const char *label, int side, double l1, double l2, double l3)
{
    auto c = std::make_unique<TMMAlertDetailRecord>();
    c->AlertFieldID = attr;
    c->AlertField = QString::fromLatin1(label);
    c->AlertSide = side;
    c->FirstLvlValue = l1;
    c->SecondLvlValue = l2;
    c->ThirdLvlValue = l3;
    c->AlertFieldEnable = c->FirstLvlEnable = c->SecondLvlEnable = c->ThirdLvlEnable = true;
    return c;
}

} // namespace

TEST_F(MonitorScreens, ClientFundSortedWithLevelColours)
{
    AddClients(1, 5000);
    Figures(1, 5000);
    TRv7ClientFundMon prototype;
    // Clone() returns a new view that is handed to the fixture's list at once. TearDown clears
    // that list, by which time the local prototype is already gone.
    auto *view = static_cast<TRv7ClientFundMon *>(prototype.Clone());
    views.emplace_back(view);
    TMMAlertInfo conditions;
    // Net equity here is NetEquity(i) * 3.5, so 120 takes in spread values up to 34, 60 those up
    // to 17 and 30 those up to 8. The lowest page thus shows several colours.
    conditions.Add(Condition(1503, "Net equity", TMMAlertDetailRecord::asBelow, 120, 60, 30));
    view->Monitor()->Alerts().Apply(conditions);
    static_cast<QPushButton *>(view->Monitor()->Part("BtnOK"))->click();
    view->Monitor()->PositionGridSort(1503);
    // The second click asks for the lowest first: the coloured rows.
    view->Monitor()->PositionGridSort(1503);
    // The sorted accounts come back from the simulated server later, so the picture has to wait
    // until a full page of 20 is there.
    ASSERT_TRUE(WaitUntil([&] { return view->Monitor()->SortedAccounts().size() == 20; }));
    Picture(*view, "monitor_client_fund");
}

TEST_F(MonitorScreens, MemberFundOverThreeMembers)
{
    const char *members[] = {"DEMOMEM", "DEMOMEM2", "DEMOMEM3"};
    // Each member gets a profile first and then the trading and hedge accounts that the profile
    // names, numbered m + 1 in both places so that they match.
    for (int m = 0; m < 3; ++m) {
        const QString user = QString::fromLatin1(members[m]);
        auto profile = std::make_unique<TiUserProfile>(user, QString());
        profile->MemberId = user;
        profile->FullName = user + " LTD";
        profile->MemberTradingAccount = "DEMOM" + QString::number(m + 1);
        profile->MemberHedgeAccount = "DEMOH" + QString::number(m + 1);
        TUserProfileList::GetInstance()->AddUserProfile(std::move(profile));
        TUserProfile::GetInstance()->AddAccessableUser(user);
        TAccount *t = site->AddAccount("DEMOM" + QString::number(m + 1), user, 3);
        t->Amount1 = 5000000 + 250000 * m;
        // Equity grows more slowly than the start-of-day figure: the first member is 120000 up,
        // the second 40000 down and the third 200000 down, so the picture shows gains and losses.
        t->Amount19 = 5120000 + 90000 * m;
        t->Amount2 = 8000000;
        t->Amount700 = 3000000;
        TAccount *h = site->AddAccount("DEMOH" + QString::number(m + 1), user, 2);
        h->Amount1 = 1000000;
        // The hedge side runs the other way, from 10000 down for the first member to 20000 up for
        // the third.
        h->Amount19 = 990000 + 15000 * m;
    }
    TRv7MemberFundMon prototype;
    auto *view = static_cast<TRv7MemberFundMon *>(prototype.Clone());
    views.emplace_back(view);
    static_cast<QPushButton *>(view->Monitor()->Part("BtnOK"))->click();
    Picture(*view, "monitor_member_fund");
}

// Takes both position monitors in one test. Each view is cloned, stored in the fixture's list and
// started with OK before its picture is taken.
TEST_F(MonitorScreens, PositionMonitors)
{
    AddClients(1, 60);
    TRv7ClientPositionMon client;
    auto *clientView = static_cast<TRv7ClientPositionMon *>(client.Clone());
    views.emplace_back(clientView);
    static_cast<QPushButton *>(clientView->Monitor()->Part("BtnOK"))->click();
    Picture(*clientView, "monitor_client_position");
    TRv7MemberPositionMon member;
    auto *memberView = static_cast<TRv7MemberPositionMon *>(member.Clone());
    views.emplace_back(memberView);
    static_cast<QPushButton *>(memberView->Monitor()->Part("BtnOK"))->click();
    Picture(*memberView, "monitor_member_position");
}
