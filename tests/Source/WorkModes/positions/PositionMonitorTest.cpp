// The fund and position monitor model against the simulated trading
// server: paging of accounts and positions into the shared lists, the
// position indexes, batched position loads of new accounts, member
// profiles and statistics.
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/positions/PositionSite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using positiontest::PositionSite;
using testsupport::WaitUntil;

namespace {

const int kFund = TRv7PositionFundMonModel::mkFund;
const int kPosition = TRv7PositionFundMonModel::mkPosition;
const int kClient = TRv7PositionFundMonModel::mlClient;
const int kMember = TRv7PositionFundMonModel::mlMember;

const auto *kWorld = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\nBatchPositionCount=500\n"));

QString Code(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i).rightJustified(2, u'0');
}

} // namespace

TEST(PositionFundMonModel, ClientFundPagesOfTwentyAccounts)
{
    PositionSite site;
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    for (int i = 1; i <= 41; ++i)
        site.AddAccount(Code("B", i), "bob");

    EXPECT_EQ(m.GetTotalPageCount("bob", "", "", kFund, kClient), 3);
    EXPECT_EQ(m.GetTotalPageCount("bob", "", "", kFund, kMember), 0) << "member level";
    EXPECT_EQ(m.GetTotalPageCount("bob", "B01", "", kFund, kClient), 1) << "accounts given";
    EXPECT_EQ(m.GetTotalPageCount("nobody", "", "", kFund, kClient), 0);
    EXPECT_EQ(m.GetTotalPageCount("", "", "", kFund, kClient), 3) << "all accounts";

    m.Monitor("bob", "", "", 3, kFund, kClient);
    EXPECT_EQ(site.Held(4006), QStringList{"B41"});
    EXPECT_TRUE(m.IsMonitorAccount("B41"));
    EXPECT_EQ(site.groups.subscribed, QStringList{"bob"});
    EXPECT_EQ(m.ClientFund().Page, 3);
    EXPECT_EQ(m.ClientFund().Active, 1);

    m.UnMonitor("bob", "", "", 3, kFund, kClient);
    EXPECT_TRUE(site.Held(4006).isEmpty());
    EXPECT_EQ(m.ClientFund().Active, 0);
    m.Monitor("bob", "", "", 4, kFund, kClient);
    EXPECT_TRUE(site.Held(4006).isEmpty()) << "page 4 holds no account";

    // Page 2, then page 3 without stopping: page 2's references stay.
    m.UnMonitor("bob", "", "", 4, kFund, kClient);
    m.Monitor("bob", "", "", 2, kFund, kClient);
    EXPECT_EQ(site.Held(4006).size(), 20);
    EXPECT_EQ(site.Held(4006).first(), "B21");
    m.Monitor("bob", "", "", 3, kFund, kClient);
    EXPECT_EQ(site.Held(4006).size(), 21);
    EXPECT_EQ(site.Refs(4006, "B21"), 1);
    EXPECT_EQ(site.Refs(4006, "B41"), 1);
    m.UnMonitor("bob", "", "", 3, kFund, kClient);
    EXPECT_TRUE(site.Held(4006).isEmpty());
}

TEST(PositionFundMonModel, AccountListsAddOnlyTheirTrimmedCodes)
{
    PositionSite site;
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    site.AddAccount("A1", "bob");
    site.AddAccount("A2", "bob");
    struct Case {
        int kind;
        int key;
    };
    for (const Case c : {Case{kFund, 4006}, Case{kPosition, 4007}}) {
        m.Monitor("", " A1 , ,A2", "", 0, c.kind, kClient);
        EXPECT_EQ(site.Held(c.key), (QStringList{"A1", "A2"})) << c.key;
        EXPECT_EQ(site.Refs(c.key, ""), 0);
        m.UnMonitor("", " A1 , ,A2", "", 0, c.kind, kClient);
        EXPECT_TRUE(site.Held(c.key).isEmpty()) << c.key;
    }
    // The list form watches exactly the known accounts.
    m.Monitor(QStringList{"A2", "", "X9"}, kFund, kClient);
    EXPECT_EQ(site.Held(4006), QStringList{"A2"});
    EXPECT_TRUE(m.IsMonitorAccount("A2"));
    m.Monitor(QStringList{"A1"}, kPosition, kClient);
    EXPECT_EQ(site.Held(4007), QStringList{}) << "positions have no list form";
}

TEST(PositionFundMonModel, PositionsAreIndexedAndPagedFromTheServer)
{
    PositionSite site;
    ASSERT_TRUE(site.Start());
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    site.AddAccount("C1", "bob");
    site.AddAccount("C2", "carol");
    site.AddAccount("H1", "bob", 3); // a house account: relayed, never indexed
    for (int i = 1; i <= 21; ++i)
        site.sim.Positions.Positions << brokersim::SimPosition{"C1", "S" + QByteArray::number(i), "16|" + QByteArray::number(i) + "|"};
    site.sim.Positions.Positions << brokersim::SimPosition{"C2", "S1", "16|5|"}
                                 << brokersim::SimPosition{"H1", "S1", "16|9|"};
    int added = 0;
    QStringList updates;
    m.RegisterChannelizedCallback(TRv7PositionFundMonModel::PositionDataAddChannel, [&](void *, void *) { ++added; },
                                  &added);
    m.RegisterChannelizedCallback(
        TRv7PositionFundMonModel::PositionUpdateChannel,
        [&](void *data, void *) { updates << static_cast<TPositionDataClass *>(data)->Account; }, &updates);

    m.Monitor("", "", "", 2, kPosition, kClient); // no positions yet: nothing on page 2
    EXPECT_TRUE(site.Held(4007).isEmpty());
    for (const char *account : {"C1", "C2", "H1"})
        site.portfolios->SubscribePosition(account);
    // H1 was asked for last: its position comes after the others. (The
    // accounts the page takes into list 4007 are asked for again.)
    ASSERT_TRUE(WaitUntil([&] { return updates.contains("H1"); }));
    EXPECT_EQ(added, 22);
    EXPECT_EQ(updates.count("H1"), 1);
    EXPECT_EQ(m.AllPositions().Count(), 22);
    EXPECT_EQ(m.AllPositions().GetIndex("C2_S1"), 21);
    ASSERT_NE(m.PositionsByUser("bob"), nullptr);
    EXPECT_EQ(m.PositionsByUser("bob")->Count(), 21);
    EXPECT_EQ(m.PositionsBySymbol("S1")->Count(), 2);
    EXPECT_EQ(m.PositionsByUserSymbol("carol", "S1")->Count(), 1);
    EXPECT_EQ(m.PositionsByUser("bob")->GetItem("H1_S1"), nullptr);

    // The record of page 2 caught the positions as they came: rows 21 and 22.
    EXPECT_EQ(site.Held(4007), (QStringList{"C1", "C2"}));
    const TPositionDataClass *c1s21 = site.portfolios->getPortfolio("C1")->getPosData("S21");
    const TPositionDataClass *c1s1 = site.portfolios->getPortfolio("C1")->getPosData("S1");
    const TPositionDataClass *h1 = site.portfolios->getPortfolio("H1")->getPosData("S1");
    EXPECT_TRUE(m.IsMonitorPosition(c1s21));
    EXPECT_FALSE(m.IsMonitorPosition(c1s1));
    EXPECT_FALSE(m.IsMonitorPosition(h1));

    struct Count {
        const char *user;
        const char *symbol;
        int pages;
    };
    for (const Count c : {Count{"", "", 2}, Count{"bob", "", 2}, Count{"carol", "", 1}, Count{"", "S1", 1},
                          Count{"bob", "S2", 1}, Count{"zed", "", 0}, Count{"", "NONE", 0}})
        EXPECT_EQ(m.GetTotalPageCount(c.user, "", c.symbol, kPosition, kClient), c.pages) << c.user << c.symbol;

    // A symbol filter: only that symbol's positions are on the page.
    m.UnMonitor("", "", "", 2, kPosition, kClient);
    EXPECT_TRUE(site.Held(4007).isEmpty());
    m.Monitor("carol", "", "S1", 1, kPosition, kClient);
    EXPECT_EQ(site.Held(4007), QStringList{"C2"});
    EXPECT_FALSE(m.IsMonitorPosition(c1s1)) << "another user";
    EXPECT_TRUE(m.IsMonitorPosition(site.portfolios->getPortfolio("C2")->getPosData("S1")));
    m.UnMonitor("carol", "", "S1", 1, kPosition, kClient);
    m.RemoveChannelizedCallback(TRv7PositionFundMonModel::PositionDataAddChannel, &added);
    m.RemoveChannelizedCallback(TRv7PositionFundMonModel::PositionUpdateChannel, &updates);
}

TEST(PositionFundMonModel, NewAccountsLoadInBatchesThenAtOnce)
{
    PositionSite site;
    ASSERT_TRUE(site.Start());
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    ASSERT_EQ(m.BatchSize(), 500);
    const QByteArray image = "DDS|list|ACCTPOS_"; // the one-time images: none other goes out here
    int announced = 0;
    m.RegisterChannelizedCallback(TRv7PositionFundMonModel::AccountAddChannel, [&](void *, void *) { ++announced; },
                                  &announced);
    std::vector<TAccount *> added;
    for (int i = 0; i < 1200; ++i)
        added.push_back(site.AddAccount(QStringLiteral("N%1").arg(i, 4, 10, QChar(u'0')), "bob"));

    site.now += 2.0 / 86400; // within the first three seconds
    for (TAccount *a : added)
        site.groups.Announce(a);
    EXPECT_EQ(announced, 1200);
    EXPECT_TRUE(m.BatchTimerActive());
    EXPECT_EQ(m.PendingCount(), 1200);
    // The batches are taken back to back, without the event loop running in
    // between: the model's own one-second timer cannot take one of them
    // while a slow machine is still sending the one before.
    for (const int expected : {500, 1000, 1200}) {
        m.SubscribeTimer();
        EXPECT_EQ(m.PendingCount(), 1200 - expected);
        EXPECT_TRUE(m.BatchTimerActive());
    }
    // 1,200 lines through the socket: give a loaded machine time.
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent(image) == 1200; }, 30000)) << site.CountSent(image);
    const QList<QByteArray> sent = workmodetest::SentLines(site, image);
    EXPECT_EQ(sent.first(), "DDS|list|ACCTPOS_N0000|ACCTPOS_N0000|mode|image|");
    EXPECT_EQ(sent.last(), "DDS|list|ACCTPOS_N1199|ACCTPOS_N1199|mode|image|");
    m.SubscribeTimer();
    EXPECT_FALSE(m.BatchTimerActive()) << "nothing pending stops the timer";

    // After the first seconds a new account goes out at once.
    site.now += 2.0 / 86400;
    site.groups.Announce(site.AddAccount("LATE", "bob"));
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent(image) == 1201; }));
    EXPECT_EQ(workmodetest::SentLines(site, image).last(), "DDS|list|ACCTPOS_LATE|ACCTPOS_LATE|mode|image|");
    EXPECT_EQ(m.PendingCount(), 0);
    site.groups.Announce(nullptr); // not an account
    EXPECT_EQ(announced, 1201);
    m.RemoveChannelizedCallback(TRv7PositionFundMonModel::AccountAddChannel, &announced);
}

TEST(PositionFundMonModel, NewAccountOnTheWatchedPageIsWatched)
{
    PositionSite site;
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    for (int i = 1; i <= 20; ++i)
        site.AddAccount(Code("B", i), "bob");
    m.Monitor("bob", "", "", 2, kFund, kClient);
    EXPECT_TRUE(site.Held(4006).isEmpty());
    site.groups.Announce(site.AddAccount("B21", "bob"));
    site.groups.Announce(site.AddAccount("C1", "carol"));
    EXPECT_EQ(site.Held(4006), QStringList{"B21"});
    m.UnMonitor("bob", "", "", 2, kFund, kClient);
}

TEST(BatchPositionCount, TextThatIsNotANumberGivesTheDefault)
{
    struct Case {
        const char *text;
        int size;
    };
    for (const Case c : {Case{"500", 500}, Case{"abc", 500}, Case{"", 500}, Case{" 20 ", 20}, Case{"1.5", 500}})
        EXPECT_EQ(TRv7PositionFundMonModel::BatchSizeFromSetting(c.text), c.size) << c.text;
}

TEST(PositionFundMonModel, MemberProfilesFeedTheMemberMonitors)
{
    PositionSite site;
    // M1 is a member firm (its row names itself as the member): it has
    // statistics. M2 belongs to M1.
    site.sim.Positions.Members = {{"M1", "MA1", "MA2", "3330|12|3331|2|3332|x|", ""}, {"M2", "", "MB2", "", "M1"}};
    TUserProfile *m1 = TUserProfileList::GetInstance()->GetUserProfile("M1");
    ASSERT_TRUE(site.Start());
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    const TUserProfile *updated = nullptr;
    m.RegisterChannelizedCallback(
        TRv7PositionFundMonModel::MemberStatisticUpdateChannel,
        [&](void *data, void *) { updated = static_cast<TUserProfile *>(data); }, &updated);

    m.Monitor("", "", "", 0, kFund, kMember);
    EXPECT_EQ(m.MemberFund().Active, 1);
    site.its.CustomQueryUserCircleMembers("M1");
    ASSERT_TRUE(WaitUntil([&] { return site.Held(4006).size() == 2; }));
    EXPECT_EQ(site.Held(4006), (QStringList{"MA1", "MA2"}));
    ASSERT_TRUE(WaitUntil([&] { return updated == m1; }));
    EXPECT_EQ(m1->MemberId, "M1");
    EXPECT_EQ(m1->TotalClients, 12);
    EXPECT_EQ(m1->NewClients, 2);
    EXPECT_EQ(m1->CancelledClients, 0);
    EXPECT_EQ(site.CountSent("DDS|open|M1|customsort_M1|mode|both|"), 1);
    EXPECT_EQ(site.CountSent("DDS|open|M1|STATISTIC_M1|mode|both|"), 1);

    // The same member again: no new references, the subscriptions again.
    site.its.CustomQueryUserCircleMembers("M1");
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent("DDS|open|M1|customsort_M1|mode|both|") == 2; }));
    EXPECT_EQ(site.Refs(4006, "MA1"), 1);
    EXPECT_EQ(site.Refs(4006, "MA2"), 1);

    // A member that is not a member firm: its second account, no statistics.
    m.Monitor("M2", "", "", 0, kPosition, kMember);
    site.its.CustomQueryUserCircleMembers("M2");
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent("DDS|open|M2|customsort_M2|mode|both|") == 1; }));
    EXPECT_EQ(site.Held(4007), QStringList{"MB2"});
    EXPECT_EQ(TUserProfileList::GetInstance()->GetUserProfile("M2")->MemberId, "M1");
    EXPECT_EQ(site.CountSent("DDS|open|M2|STATISTIC_M2"), 0);

    m.UnMonitor("", "", "", 0, kFund, kMember);
    EXPECT_TRUE(site.Held(4006).isEmpty());
    EXPECT_EQ(m.MemberFund().Active, 0);
    m.UnMonitor("M2", "", "", 0, kPosition, kMember);
    EXPECT_TRUE(site.Held(4007).isEmpty());
    m.RemoveChannelizedCallback(TRv7PositionFundMonModel::MemberStatisticUpdateChannel, &updated);
}

TEST(PositionFundMonModel, AccountUpdatesAreRelayed)
{
    PositionSite site;
    site.Build();
    void *seen = nullptr;
    site.monitor->RegisterChannelizedCallback(TRv7PositionFundMonModel::FundUpdateChannel,
                                              [&](void *data, void *) { seen = data; }, &seen);
    TAccount *a = site.AddAccount("B1", "bob");
    site.accounts.FireEvent(a);
    EXPECT_EQ(seen, a);
    site.monitor->RemoveChannelizedCallback(TRv7PositionFundMonModel::FundUpdateChannel, &seen);
}

namespace {

// What the monitor's list of every client position holds, kept the plain
// way: the keys in the order they were listed and the position under each.
struct ListedPositions {
    QStringList keys;
    std::vector<const TPositionDataClass *> items;

    // A position of a client account as the model takes it.
    void Take(const TPositionDataClass &p)
    {
        const QString key = p.Account + u'_' + p.Symbol;
        if (!keys.contains(key)) {
            keys << key;
            items.push_back(&p);
        }
    }
    // The row the list answers for the position's key: the first row of the
    // position held under it; -1 when the key is not listed.
    int Row(const TPositionDataClass &p) const
    {
        const qsizetype at = keys.indexOf(p.Account + u'_' + p.Symbol);
        if (at < 0)
            return -1;
        return int(std::find(items.begin(), items.end(), items[size_t(at)]) - items.begin());
    }
};

// Whether the position monitor on the page watches the position.
bool PageWatches(TRv7PositionFundMonModel &m, const TPositionDataClass &p, int page)
{
    m.Monitor("", "", "", page, kPosition, kClient);
    const bool watched = m.IsMonitorPosition(&p);
    m.UnMonitor("", "", "", page, kPosition, kClient);
    return watched;
}

} // namespace

TEST(PositionFundMonModel, RowsFollowEachPositionsKeyThroughRenamesAndGrowth)
{
    PositionSite site;
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    site.AddAccount("A1", "bob");
    site.AddAccount("A2", "carol");
    site.AddAccount("H1", "bob", 3); // a house account: never listed
    std::vector<std::unique_ptr<TPositionDataClass>> positions;
    for (int i = 0; i < 4; ++i)
        positions.push_back(std::make_unique<TPositionDataClass>());
    // The four above are fed by the steps; positions fed by the test itself
    // follow them.
    ListedPositions listed;
    const auto feed = [&](TPositionDataClass &p) {
        if (const TAccount *a = site.accounts.GetAccountInfo(p.Account); a && a->AcctType == 0)
            listed.Take(p);
        m.PositionDataUpdate(&p);
    };
    // Each position on the page of its row, and not on the pages beside it.
    const auto check = [&](const std::string &step) {
        EXPECT_EQ(m.AllPositions().Count(), listed.keys.size()) << step;
        for (const auto &p : positions) {
            const int row = listed.Row(*p);
            const std::string name = step + ": " + p->Account.toStdString() + "_" + p->Symbol.toStdString();
            if (row < 0) {
                EXPECT_FALSE(PageWatches(m, *p, 1)) << name;
                continue;
            }
            EXPECT_EQ(m.AllPositions().GetIndex(p->Account + u'_' + p->Symbol), row) << name;
            const int page = row / TRv7PositionFundMonModel::kPageSize + 1;
            EXPECT_TRUE(PageWatches(m, *p, page)) << name;
            EXPECT_FALSE(PageWatches(m, *p, page + 1)) << name;
            if (page > 1) {
                EXPECT_FALSE(PageWatches(m, *p, page - 1)) << name;
            }
        }
    };
    // Rows 0..18 taken, so that the positions below start at the end of the
    // first page and a second listing lands on the next.
    for (int i = 0; i < 19; ++i) {
        auto p = std::make_unique<TPositionDataClass>();
        p->Account = QStringLiteral("A2");
        p->Symbol = QStringLiteral("F%1").arg(i);
        positions.push_back(std::move(p));
        feed(*positions.back());
    }

    struct Step {
        const char *what;
        int position;
        const char *account;
        const char *symbol;
    };
    const Step steps[] = {
        {"a first position", 0, "A1", "S1"},
        {"a second one", 1, "A1", "S2"},
        {"the first again", 0, "A1", "S1"},
        {"the first under a new symbol: listed again, found on its first row", 0, "A1", "S3"},
        {"another object under a key that is listed", 2, "A1", "S2"},
        {"the second under another account", 1, "A2", "S1"},
        {"the second back under its first key, in new text", 1, "A1", "S2"},
        {"a house account's position", 3, "H1", "S1"},
        {"the first under the key the second holds", 0, "A1", "S2"},
        {"the house position under a client account", 3, "A2", "S9"},
    };
    for (const Step &s : steps) {
        TPositionDataClass &p = *positions[size_t(s.position)];
        // Fresh text every time, as a message brings it.
        p.Account = QString::fromLatin1(s.account);
        p.Symbol = QString::fromLatin1(s.symbol);
        feed(p);
        check(s.what);
    }

    // Far past the first table sizes, positions of both accounts in turn,
    // each fed twice; then every position is found on its own page.
    for (int i = 0; i < 300; ++i) {
        auto p = std::make_unique<TPositionDataClass>();
        p->Account = i % 2 ? QStringLiteral("A1") : QStringLiteral("A2");
        p->Symbol = QStringLiteral("G%1").arg(i);
        positions.push_back(std::move(p));
        feed(*positions.back());
        feed(*positions.back());
    }
    EXPECT_EQ(m.AllPositions().Count(), listed.keys.size());
    check("after growth");
}

namespace {

// The AE-Mode account model, counting the accounts it is asked for.
class CountingAccounts : public TAEAccountModel
{
public:
    TAccount *GetAccountInfo(const QString &acctId) override
    {
        ++lookups;
        return TAEAccountModel::GetAccountInfo(acctId);
    }
    TAccount *Add(const QString &code, const QString &user, int type = 0)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = code;
        a->UserId = user;
        a->AcctType = type;
        AddNewAccount(std::move(a));
        return TAEAccountModel::GetAccountInfo(code);
    }

    int lookups = 0;
};

} // namespace

TEST(PositionFundMonModel, ListedPositionsAskForTheirAccountOnlyOnTheWatchedPage)
{
    // Declared first: the site's model (which borrows it) goes first.
    CountingAccounts accounts;
    PositionSite site;
    TAccountModel::SetInstance(&accounts);
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    accounts.Add("A1", "bob");
    accounts.Add("A2", "carol");
    TAccount *house = accounts.Add("H1", "bob", 3);
    std::vector<std::unique_ptr<TPositionDataClass>> positions;
    const auto make = [&](const char *account, int symbol) -> TPositionDataClass & {
        auto p = std::make_unique<TPositionDataClass>();
        p->Account = QString::fromLatin1(account);
        p->Symbol = QStringLiteral("S%1").arg(symbol);
        positions.push_back(std::move(p));
        return *positions.back();
    };
    for (int i = 0; i < 30; ++i)
        m.PositionDataUpdate(&make("A1", i));
    TPositionDataClass &unlisted = make("H1", 0);
    m.PositionDataUpdate(&unlisted);
    ASSERT_EQ(m.AllPositions().Count(), 30);

    m.Monitor("", "", "", 2, kPosition, kClient); // rows 20 to 39
    EXPECT_EQ(site.Held(4007), QStringList{"A1"});
    struct Case {
        const char *what;
        TPositionDataClass *position;
        int lookups;
    };
    TPositionDataClass &onPage = *positions[25];
    TPositionDataClass &offPage = *positions[3];
    for (const Case &c : {Case{"a listed position off the page", &offPage, 0},
                          Case{"a listed position on the page", &onPage, 1},
                          Case{"a position never listed (a house account's)", &unlisted, 1}}) {
        accounts.lookups = 0;
        m.PositionDataUpdate(c.position);
        EXPECT_EQ(accounts.lookups, c.lookups) << c.what;
    }
    // A new client position lands on the page and brings its account in.
    m.PositionDataUpdate(&make("A2", 0));
    EXPECT_EQ(site.Held(4007), (QStringList{"A1", "A2"}));
    // The house account, made a client one: its position is listed now.
    house->AcctType = 0;
    m.PositionDataUpdate(&unlisted);
    EXPECT_EQ(m.AllPositions().Count(), 32);
    EXPECT_EQ(site.Held(4007), (QStringList{"A1", "A2", "H1"}));
    m.UnMonitor("", "", "", 2, kPosition, kClient);
    EXPECT_TRUE(site.Held(4007).isEmpty());
}
