// The account-group model over the simulated trading server: the group
// lists asked per accessible user, the paced group queries, the users asked
// by name, and the group-account lines entering the account model.
#include "tests/Source/WorkModes/accountgroups/AccountGroupSite.h"

#include "platform/CodePage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using accountgrouptest::GroupSite;

namespace {

// Prefixes for counting what the server received. A group id used in these tests has to start with
// AGRP, or its query would not be counted.
const QByteArray kGroupLists = "DDS|list|GROUP_";
const QByteArray kGroupQueries = "DDS|list|AGRP";

// Builds the line that tells the model of one group of one user: the topic, then tag and value
// pairs, with the group under 0, the user under 13 and the role under 43. For AGRP_b1 and bob it
// reads "image|GROUP_bob|0|AGRP_b1|13|bob|43|ROLE.CLIENT|".
QByteArray GroupImage(const QByteArray &group, const QByteArray &user, const QByteArray &role = "ROLE.CLIENT")
{
    return "image|GROUP_" + user + "|0|" + group + "|13|" + user + "|43|" + role + '|';
}

} // namespace

TEST(AccountGroupModel, AsksTheGroupsOfEveryAccessibleUserOnce)
{
    GroupSite site;
    // With no groups in the simulator no images come back, so the only traffic counted is what the
    // test itself causes.
    site.sim.Groups.Clear();
    ASSERT_TRUE(site.Start());
    TRv7QTXAccountModel &model = site.Build();
    ASSERT_TRUE(site.Settle(kGroupLists, 3));
    EXPECT_EQ(workmodetest::SentLines(site, kGroupLists),
              (QList<QByteArray>{"DDS|list|GROUP_alice|GROUP_alice|mode|both|",
                                 "DDS|list|GROUP_bob|GROUP_bob|mode|both|",
                                 "DDS|list|GROUP_carol|GROUP_carol|mode|both|"}));
    // The flag on each accessible user records that the list request has gone out.
    for (const QString user : {"alice", "bob", "carol"})
        EXPECT_TRUE(TUserProfile::GetInstance()->GetAccessableUser().GetItem(user)->Flags &
                    TRv7QTXAccountModel::GroupsRequested);

    // A returned profile is announced every time; its groups are asked
    // only for a user not asked yet.
    QStringList announced;
    // The address of the list serves as the key of the registration; the same key removes it at
    // the end, before the list it writes to goes out of scope.
    model.RegisterChannelizedCallback(TRv7QTXAccountModel::NewUserChannel, &announced,
                                      [&](void *data, void *) { announced << static_cast<TUserProfile *>(data)->UserId; });
    TiUserProfile bob("bob", QString());
    site.its.FireChannelizedEvent("CID_USERPROFILEBACK", &bob);
    // dave becomes accessible only after the model was built, so he has not been asked yet. His
    // first returned profile sends the fourth list request, his second sends none, and bob,
    // already asked, adds none either.
    TUserProfile::GetInstance()->AddAccessableUser("dave");
    TiUserProfile dave("dave", QString());
    site.its.FireChannelizedEvent("CID_USERPROFILEBACK", &dave);
    site.its.FireChannelizedEvent("CID_USERPROFILEBACK", &dave);
    EXPECT_EQ(announced, (QStringList{"bob", "dave", "dave"}));
    ASSERT_TRUE(site.Settle(kGroupLists, 4));
    EXPECT_EQ(workmodetest::SentLines(site, kGroupLists).last(), "DDS|list|GROUP_dave|GROUP_dave|mode|both|");
    model.RemoveChannelizedCallback(TRv7QTXAccountModel::NewUserChannel, &announced);
}

// Checks how the BatchGroupCount setting splits a burst of groups over timer ticks. The test calls
// LoadTimer itself, since GroupSite stretches the real timer to a day.
TEST(AccountGroupModel, GroupsGoOutInBatchesPerTick)
{
    struct Case {
        const char *setting;
        int batch;
        QList<int> perTick;
    };
    // An empty or non-numeric setting falls back to 10, so fifteen groups take ticks of 10 and 5;
    // a setting of 3 takes five ticks of 3.
    const Case cases[] = {
        {"", 10, {10, 5}},
        {"abc", 10, {10, 5}},
        {"3", 3, {3, 3, 3, 3, 3}},
    };
    for (const Case &c : cases) {
        GroupSite site(c.setting);
        site.sim.Groups.Clear();
        ASSERT_TRUE(site.Start());
        TRv7QTXAccountModel &model = site.Build();
        EXPECT_EQ(model.BatchGroupCount(), c.batch) << c.setting;
        // Fifteen groups arriving without a pause: all wait for the ticks.
        for (int i = 0; i < 15; ++i)
            model.processAccountGroups(nullptr, GroupImage("AGRP_Z" + QByteArray::number(i), "zed"));
        // The test's clock stands still, so no pause ever passes and nothing goes out before the
        // first tick.
        EXPECT_EQ(model.PendingGroups().Count(), 15) << c.setting;
        EXPECT_TRUE(model.BatchTimerActive());
        int total = 0;
        for (int n : c.perTick) {
            model.LoadTimer();
            total += n;
            // total is the running sum, for instance 10 and then 15. Settle wants exactly that
            // many lines, so a batch that is too large fails as well as one that is too small.
            EXPECT_TRUE(site.Settle(kGroupQueries, total)) << c.setting << " " << total;
        }
        // The tick that empties the queue also stops the timer; no extra empty tick is needed.
        EXPECT_FALSE(model.BatchTimerActive()) << c.setting;
        EXPECT_EQ(model.PendingGroups().Count(), 0);
        EXPECT_EQ(workmodetest::SentLines(site, kGroupQueries).first(), "DDS|list|AGRP_Z0|AGRP_Z0|mode|both|");
        // Another tick sends nothing more.
        model.LoadTimer();
        EXPECT_TRUE(site.Settle(kGroupQueries, 15));
    }
}

TEST(AccountGroupModel, AGroupAfterAPauseGoesAtOnceAndTheNextWaitsForTheTick)
{
    GroupSite site;
    site.sim.Groups.Clear();
    ASSERT_TRUE(site.Start());
    TRv7QTXAccountModel &model = site.Build();
    // Five seconds without a group is long enough a pause for the next one to skip the queue.
    site.Seconds(5);
    model.processAccountGroups(nullptr, GroupImage("AGRP_Z1", "zed"));
    ASSERT_TRUE(site.Settle(kGroupQueries, 1));
    // An immediate send counts as a batch and stamps its time, so the group one second later falls
    // inside the pause and is queued, which starts the timer.
    EXPECT_EQ(model.LastBatchTime(), site.now);
    site.Seconds(1);
    model.processAccountGroups(nullptr, GroupImage("AGRP_Z2", "zed"));
    // Still one line: Settle keeps pumping for a while after the count is reached, so a query sent
    // too early would show up here.
    EXPECT_TRUE(site.Settle(kGroupQueries, 1));
    EXPECT_TRUE(model.BatchTimerActive());
    model.LoadTimer();
    ASSERT_TRUE(site.Settle(kGroupQueries, 2));
    EXPECT_EQ(workmodetest::SentLines(site, kGroupQueries).last(), "DDS|list|AGRP_Z2|AGRP_Z2|mode|both|");
    EXPECT_FALSE(model.BatchTimerActive());
}

TEST(AccountGroupModel, SubscribeGroupsAsksTheUsersGroupsAtOnce)
{
    GroupSite site;
    site.sim.Groups.Clear();
    ASSERT_TRUE(site.Start());
    TRv7QTXAccountModel &model = site.Build();
    ASSERT_TRUE(site.Settle(kGroupLists, 3));
    // The groups of bob and carol are interleaved on purpose of order: b1, c1, b2. Taking bob's
    // out must leave the one between them in place.
    model.processAccountGroups(nullptr, GroupImage("AGRP_b1", "bob"));
    model.processAccountGroups(nullptr, GroupImage("AGRP_c1", "carol"));
    model.processAccountGroups(nullptr, GroupImage("AGRP_b2", "bob"));
    ASSERT_EQ(model.PendingGroups().Count(), 3);

    // A user the login may not access: nothing.
    model.SubscribeGroups("nobody");
    // bob's groups not yet asked go at once and leave the queue; carol's wait.
    model.SubscribeGroups("bob");
    ASSERT_TRUE(site.Settle(kGroupQueries, 2));
    EXPECT_EQ(workmodetest::SentLines(site, kGroupQueries),
              (QList<QByteArray>{"DDS|list|AGRP_b1|AGRP_b1|mode|both|", "DDS|list|AGRP_b2|AGRP_b2|mode|both|"}));
    EXPECT_EQ(model.PendingGroups().Count(), 1);
    // What remains is carol's group, still waiting for a tick that this test never gives.
    EXPECT_NE(model.PendingGroups().GetItem("AGRP_c1"), nullptr);
    // Again: nothing left to ask.
    model.SubscribeGroups("bob");
    EXPECT_TRUE(site.Settle(kGroupQueries, 2));
    // A group of bob arriving now is asked at once, not queued.
    model.processAccountGroups(nullptr, GroupImage("AGRP_b3", "bob"));
    ASSERT_TRUE(site.Settle(kGroupQueries, 3));
    // b3 went straight to the server, so the queue still holds only carol's group.
    EXPECT_EQ(model.PendingGroups().Count(), 1);
    // The role of a group image goes to the user's profile.
    model.processAccountGroups(nullptr, GroupImage("AGRP_b3", "bob", "ROLE.SENIORMEM"));
    // The same group arrives a second time with another role, and the profile has to show the
    // later one.
    EXPECT_EQ(TUserProfileList::GetInstance()->GetUserProfile("bob")->RoleText, "ROLE.SENIORMEM");
    EXPECT_FALSE(TUserProfileList::GetInstance()->GetIsExistUserProfile("zed"));
}

TEST(AccountGroupModel, GroupAccountLinesEnterTheAccountModel)
{
    GroupSite site;
    site.sim.Groups.Clear();
    ASSERT_TRUE(site.Start());
    TRv7QTXAccountModel &model = site.Build();
    QStringList announced;
    model.RegisterChannelizedCallback(TRv7QTXAccountModel::NewAccountChannel, &announced,
                                      [&](void *data, void *) { announced << static_cast<TAccount *>(data)->AcctId; });
    // K1 is put into the account model directly, so it is known before any group line names it,
    // and the list of announcements starts out empty.
    auto known = std::make_unique<TAccount>();
    known->AcctId = "K1";
    known->UserId = "bob";
    site.accounts.AddNewAccount(std::move(known));
    // Fetched before the lines are processed and read after them, to see the member accounts land
    // in this same profile.
    TUserProfile *bob = TUserProfileList::GetInstance()->GetUserProfile("bob");

    struct Case {
        const char *what;
        QByteArray line;
        const char *account; // nullptr: no account is made
        int type;
        int field5;
        QStringList announced;
    };
    // The rows run in order on one site, so announced holds everything announced so far, not just
    // the row's own. Tag 10 is the account, 43 its type, 21 its name and 5 the number kept in
    // Value14. A missing or unreadable tag 5 gives 2, as for N1 and H1, and an unreadable type
    // gives 0, as for N2.
    const Case cases[] = {
        {"no tag 10", "image|AGRP_G|13|bob|43|0|21|X|5|1|", nullptr, 0, 0, {}},
        {"empty topic", "image||10|E1|13|bob|43|0|", nullptr, 0, 0, {}},
        {"no tag 5", "image|AGRP_G|10|N1|13|bob|43|0|21|NAME|", "N1", 0, 2, {"N1"}},
        {"known account: updated, not announced", "image|AGRP_G|10|K1|13|bob|43|0|21|KNOWN|5|7|", "K1", 0, 7, {"N1"}},
        {"new trading account: not announced", "image|AGRP_G|10|T1|13|bob|43|3|21|TRADE|5|1|", "T1", 3, 1, {"N1"}},
        {"new hedge account", "image|AGRP_G|10|H1|13|bob|43|8|5|x|", "H1", 8, 2, {"N1"}},
        {"new normal account: announced", "image|AGRP_G|10|N2|13|bob|43|abc|5|3|", "N2", 0, 3, {"N1", "N2"}},
    };
    for (const Case &c : cases) {
        // A line that is turned down must leave the number of accounts as it was.
        const int before = site.accounts.Accounts.Count();
        model.processGroupAccounts(nullptr, c.line);
        EXPECT_EQ(announced, c.announced) << c.what;
        if (!c.account) {
            EXPECT_EQ(site.accounts.Accounts.Count(), before) << c.what;
            continue;
        }
        const TAccount *a = site.accounts.GetAccountInfo(c.account);
        ASSERT_NE(a, nullptr) << c.what;
        EXPECT_EQ(a->AcctType, c.type) << c.what;
        EXPECT_EQ(a->Value14, c.field5) << c.what;
        EXPECT_EQ(a->GroupId, "AGRP_G") << c.what;
        EXPECT_EQ(a->UserId, "bob") << c.what;
    }
    // A line for a known account changes the stored account in place.
    EXPECT_EQ(site.accounts.GetAccountInfo("K1")->DisplayAcctName, "KNOWN");
    // Type 3 becomes the user's trading account and type 8 the hedge account; these are the two
    // kinds that were not announced.
    EXPECT_EQ(bob->MemberTradingAccount, "T1");
    EXPECT_EQ(bob->MemberHedgeAccount, "H1");
    // The group itself is also filed under its user.
    EXPECT_NE(model.UserGroups().GetItem("bob")->GetItem("AGRP_G"), nullptr);
    model.RemoveChannelizedCallback(TRv7QTXAccountModel::NewAccountChannel, &announced);
}

// Parses a line whose name ends in the byte 0x7C, which is also the separator '|'. Splitting byte
// by byte would end the name one byte early and shift each tag after it; types and numbers are
// therefore placed behind the name and checked too.
TEST(AccountGroupModel, ANameWithTheSeparatorAsTrailByteStaysWhole)
{
    // Code page 54936 is GB18030, where the second byte of a two-byte character may be 0x7C.
    platform::SetSystemCodePage(54936);
    // 王晐: the last byte of 晐 is 0x7C.
    const QByteArray line("image|AGRP_G|10|W1|13|bob|21|\xcd\xf5\x95\x7c|43|0|5|4|");
    const TGroupAccountLine read = TGroupAccountLine::Parse(line);
    // Back to single-byte before the name is read: DisplayName() must give the right text although
    // the code page has changed since the parse.
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    EXPECT_EQ(read.AcctId, "W1");
    EXPECT_EQ(read.DisplayName(), QString::fromUtf8("王晐"));
    EXPECT_EQ(read.AcctType, 0);
    EXPECT_EQ(read.Field5, 4);
}

TEST(AccountGroupModel, IdsThatCannotTravelInARequestAreLoggedAndNotSent)
{
    GroupSite site;
    site.sim.Groups.Clear();
    // Added before the model is built, so that Build meets four accessible users and sends only
    // three requests. A '|' inside an id would split the request into extra fields.
    TUserProfile::GetInstance()->AddAccessableUser("ev|il");
    ASSERT_TRUE(site.Start());
    // Capture starts before Build, because that is when the lists are asked for and the bad id is
    // logged.
    testsupport::LogCapture log;
    TRv7QTXAccountModel &model = site.Build();
    ASSERT_TRUE(site.Settle(kGroupLists, 3));
    EXPECT_EQ(workmodetest::SentLines(site, "DDS|list|GROUP_ev"), QList<QByteArray>{});
    EXPECT_TRUE(log.Contains("Account groups of user [ev|il] not requested"));
    // From here on bob's groups are asked at once, so the two images below need no tick.
    model.SubscribeGroups("bob");
    // The escape ends before the y, which is not a hex digit, so the id holds the control
    // character 0x01. It is logged and dropped, and the good id after it still goes out.
    model.processAccountGroups(nullptr, "image|GROUP_bob|0|AGRP_x\x01y|13|bob|43|R|");
    model.processAccountGroups(nullptr, GroupImage("AGRP_ok", "bob"));
    ASSERT_TRUE(site.Settle(kGroupQueries, 1));
    EXPECT_EQ(workmodetest::SentLines(site, kGroupQueries).first(), "DDS|list|AGRP_ok|AGRP_ok|mode|both|");
    EXPECT_TRUE(log.Contains("not requested: the id cannot travel"));
}

// The whole way round with the simulator's own groups left in place: group lists, group images,
// queries, then accounts.
TEST(AccountGroupModel, TheSimulatorsGroupsFillTheAccountModel)
{
    GroupSite site;
    ASSERT_TRUE(site.Start());
    TRv7QTXAccountModel &model = site.Build();
    QStringList announced;
    model.RegisterChannelizedCallback(TRv7QTXAccountModel::NewAccountChannel, &announced,
                                      [&](void *data, void *) { announced << static_cast<TAccount *>(data)->AcctId; });
    // The images arrive at once after creation: a pause of more than three
    // seconds has not passed, so the next tick sends the queries.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return model.PendingGroups().Count() == 3; }));
    EXPECT_TRUE(model.BatchTimerActive());
    EXPECT_EQ(site.Count(kGroupQueries), 0);
    // The names in the replies are GB18030 bytes, so the code page has to be set before the tick
    // that asks for them and kept until the accounts have arrived.
    platform::SetSystemCodePage(54936);
    model.LoadTimer();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return site.accounts.Accounts.Count() == 5; }));
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    // Five accounts arrive but three are announced: B2 and BH, the trading and hedge accounts
    // checked below, enter the model silently.
    EXPECT_EQ(announced, (QStringList{"B1", "B3", "C1"}));
    EXPECT_EQ(site.accounts.GetAccountInfo("B3")->DisplayAcctName, QString::fromUtf8("王晐"));
    EXPECT_EQ(site.accounts.GetAccountInfo("B1")->DisplayAcctName, QString::fromUtf8("陈大文"));
    TUserProfile *bob = TUserProfileList::GetInstance()->GetUserProfile("bob");
    EXPECT_EQ(bob->MemberTradingAccount, "B2");
    EXPECT_EQ(bob->MemberHedgeAccount, "BH");
    EXPECT_EQ(bob->RoleText, "ROLE.SENIORMEM");
    model.RemoveChannelizedCallback(TRv7QTXAccountModel::NewAccountChannel, &announced);
}
