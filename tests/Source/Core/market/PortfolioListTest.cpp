/*
 * Drives the portfolio list over the test feed and checks which accounts get a portfolio, which
 * symbols stay subscribed and when a portfolio is announced as changed. The account selection
 * decides what the list creates and polls; prices sent through the feed mark their price objects,
 * and allowUpdate turns those marks into callbacks. The fixture's callback gathers the announced
 * account names in one vector, which Announced() empties, so an expectation covers just what came
 * since the last drain. The fixture puts the currency processor and the market status control on
 * the test's link before it builds the list, and frees the list before the feed goes down.
 */
#include "Source/Core/Accounts/TPortfolioList.h"
#include "tests/Source/Core/market/MarketFeed.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using markettest::MarketFeed;

// The first character decides: N in either case turns the setting off, so "no" is off too. An
// empty value and other text leave it on, and nothing is trimmed: " N" begins with a space and
// stays on.
TEST(PortfolioSetting, JustCalcCurrentAccountUnlessNo)
{
    const struct {
        const char *value;
        bool on;
    } cases[] = {{"", true}, {"Y", true}, {"N", false}, {"no", false}, {"x", true}, {" N", true}};
    for (const auto &c : cases)
        EXPECT_EQ(TPortfolioList::JustCalcFromSetting(QString::fromLatin1(c.value)), c.on) << c.value;
}

// GetQty is long minus short: 500 - 200 = 300. The copy is checked through sums of distinct
// values, 1 + 2 + 3 + 4 = 10 and 1.5 + 2.5 = 4.0, so a field dropped by assign would show.
TEST(PositionData, QuantityAndCopy)
{
    TPositionDataClass a;
    a.LongQty = 500;
    a.ShortQty = 200;
    a.PosInt1 = 1;
    a.PosInt2 = 2;
    a.PosInt3 = 3;
    a.PosInt4 = 4;
    a.PosValue1 = 1.5;
    a.PosValue2 = 2.5;
    a.Symbol = "0005";
    a.Account = "A1";
    EXPECT_EQ(a.GetQty(), 300);
    TPositionDataClass b;
    b.assign(a);
    EXPECT_EQ(b.GetQty(), 300);
    EXPECT_EQ(b.PosInt1 + b.PosInt2 + b.PosInt3 + b.PosInt4, 10);
    EXPECT_DOUBLE_EQ(b.PosValue1 + b.PosValue2, 4.0);
    EXPECT_EQ(b.Symbol, "0005");
    EXPECT_EQ(b.Account, "A1");
    EXPECT_EQ(b.Price, nullptr) << "the price link is not copied";
}

// Holds a list that is not installed as the process's own one, together with the selection it
// listens to and the names it has announced.
class PortfolioListTest : public MarketFeed
{
protected:
    void SetUp() override
    {
        MarketFeed::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before the link is used.
        if (HasFatalFailure())
            return;
        TCurrencyProcessor::SetInstance(std::make_unique<TCurrencyProcessor>(QStringList{}, Link()));
        TMarketStatusControl::SetInstance(std::make_unique<TMarketStatusControl>(Link()));
        list = std::make_unique<TPortfolioList>(&selection);
        // The callback's data is the changed portfolio as a void pointer, hence the cast. Its
        // account name is copied out, so the record does not depend on the portfolio living on.
        list->RegisterPortfolioChange(this, [this](void *data, void *) {
            announced.push_back(static_cast<TPortfolioClass *>(data)->Account);
        });
    }
    void TearDown() override
    {
        // The list goes first, while the feed and the process instances it worked with are still
        // there.
        list.reset();
        MarketFeed::TearDown();
    }

    // A position of the account in a symbol of its own, its price live.
    TPositionDataClass *Position(const QString &account, const QString &symbol)
    {
        // Creates the portfolio on demand. A creation is itself announced, so tests that count
        // later changes call Announced() after placing their positions.
        TPortfolioClass *portfolio = list->getPortfolio(account);
        if (!portfolio) {
            list->CreatePortfolioByAcct(account);
            portfolio = list->getPortfolio(account);
        }
        auto position = std::make_unique<TPositionDataClass>();
        position->Account = account;
        position->setSymbol(symbol);
        // The portfolio takes ownership and hands back a plain pointer, or null when it already
        // holds the symbol.
        return portfolio->AddPosData(std::move(position));
    }
    void Price(const QString &symbol, const QByteArray &last)
    {
        // Pair 3 is the last price, so Price(s, "10") sends "update|s|3|10|" with the symbol in
        // place of s.
        Feed(symbol, "update|" + symbol.toUtf8() + "|3|" + last + "|");
    }
    std::vector<QString> Announced()
    {
        std::vector<QString> out;
        // The swap returns the names and leaves the record empty for the next check.
        out.swap(announced);
        return out;
    }

    // Declared before the list, which keeps its address, so it is also destroyed after it.
    TGlobalSelection selection;
    std::unique_ptr<TPortfolioList> list;
    std::vector<QString> announced;
};

// An empty account makes no portfolio, and asking again for one that exists neither adds nor
// announces a second.
TEST_F(PortfolioListTest, NewPortfolioIsAnnouncedOnce)
{
    list->CreatePortfolioByAcct("");
    EXPECT_EQ(list->PortfolioCount(), 0);
    list->CreatePortfolioByAcct("A1");
    list->CreatePortfolioByAcct("A1");
    ASSERT_EQ(list->PortfolioCount(), 1);
    EXPECT_EQ(list->getPortfolio("A1")->Account, "A1");
    EXPECT_EQ(list->getPortfolio("A2"), nullptr);
    EXPECT_EQ(Announced(), std::vector<QString>({"A1"}));
}

// setValue moves the current account, while AddListValue only adds a watched one: CurrentAccount
// stays A1. Adding A2 twice gives one portfolio and one announcement.
TEST_F(PortfolioListTest, SelectedAccountsGetPortfolios)
{
    selection.setValue(TPortfolioList::kAccountKey, "A1");
    EXPECT_EQ(list->CurrentAccount, "A1");
    selection.AddListValue(TPortfolioList::kAccountKey, "A2");
    selection.AddListValue(TPortfolioList::kAccountKey, "A2");
    EXPECT_EQ(list->CurrentAccount, "A1");
    EXPECT_NE(list->getPortfolio("A1"), nullptr);
    EXPECT_NE(list->getPortfolio("A2"), nullptr);
    EXPECT_EQ(Announced(), std::vector<QString>({"A1", "A2"}));
}

TEST_F(PortfolioListTest, PollAnnouncesOncePerPriceChange)
{
    selection.setValue(TPortfolioList::kAccountKey, "A1");
    const QString s = Fresh("PF");
    TPositionDataClass *pos = Position("A1", s);
    ASSERT_NE(pos, nullptr);
    ASSERT_EQ(pos->Price, TPriceClass::Find(s));
    EXPECT_EQ(list->getPortfolio("A1")->getPosData(s), pos);
    // Drops the announcement made when A1's portfolio was created, so the next check sees the poll
    // alone.
    Announced();

    Price(s, "10");
    // The poll runs within this call. It announces the portfolio whose price is marked, then
    // leaves both the portfolio's flag and the price's mark cleared, which is why the second call
    // stays silent.
    list->allowUpdate();
    EXPECT_EQ(Announced(), std::vector<QString>({"A1"}));
    EXPECT_FALSE(list->getPortfolio("A1")->getDirtyBitFlag());
    EXPECT_FALSE(pos->Price->Dirty) << "the poll clears every price mark";
    list->allowUpdate();
    EXPECT_TRUE(Announced().empty()) << "nothing changed since";

    Feed(s, "update|" + s.toUtf8() + "|3|10|"); // the same price again
    list->allowUpdate();
    EXPECT_TRUE(Announced().empty());

    Price(s, "11");
    list->allowUpdate();
    EXPECT_EQ(Announced(), std::vector<QString>({"A1"}));
}

TEST_F(PortfolioListTest, PositionChangeIsAnnouncedAtOnceAndNotAgainByThePoll)
{
    selection.setValue(TPortfolioList::kAccountKey, "A1");
    TPortfolioClass *portfolio = list->getPortfolio("A1");
    Announced();
    // The announcement comes from within the call and leaves nothing marked for the next poll to
    // report again.
    portfolio->PositionDataUpdate();
    EXPECT_EQ(Announced(), std::vector<QString>({"A1"}));
    list->allowUpdate();
    EXPECT_TRUE(Announced().empty());

    TPortfolioClass loose; // no list behind it: nothing happens
    loose.PositionDataUpdate();
    EXPECT_FALSE(loose.getDirtyBitFlag());
}

TEST_F(PortfolioListTest, OnlySelectedAccountsArePolled)
{
    const QString current = Fresh("CUR");
    const QString watched = Fresh("WAT");
    const QString monitored = Fresh("MON");
    const QString other = Fresh("OTH");
    selection.setValue(TPortfolioList::kAccountKey, "A1");
    selection.AddListValue(TPortfolioList::kAccountKey, "A2");
    selection.AddListValue(TPortfolioList::kMonitorAccountKey, "A3");
    Position("A1", current);
    Position("A2", watched);
    Position("A3", monitored);
    Position("A4", other);
    // The sweep follows the selection only; the rest are subscribed for this test.
    TPriceClass::priceOf(monitored);
    TPriceClass::priceOf(other);
    Announced();

    // All four prices change, yet the poll reports the current, the watched and the monitored
    // account only; A4 has a portfolio but is in no selection.
    for (const QString &s : {current, watched, monitored, other})
        Price(s, "5");
    list->allowUpdate();
    EXPECT_EQ(Announced(), std::vector<QString>({"A1", "A2", "A3"}));

    // With the restriction off every portfolio is polled. The prices have to move from 5 to 6,
    // since the first poll cleared the marks and a repeated 5 would set none.
    list->JustCalcCurrentAcct = false;
    for (const QString &s : {current, watched, monitored, other})
        Price(s, "6");
    list->allowUpdate();
    EXPECT_EQ(Announced(), std::vector<QString>({"A1", "A2", "A3", "A4"}));
}

TEST_F(PortfolioListTest, SubscriptionsFollowTheSelectedAccounts)
{
    const QString x = Fresh("X");
    const QString y = Fresh("Y");
    const QString shared = Fresh("SH");
    selection.setValue(TPortfolioList::kAccountKey, "A1");
    Position("A1", x);
    Position("A1", shared);
    Position("A2", y);
    Position("A2", shared);
    TPriceClass *px = TPriceClass::Find(x);
    TPriceClass *py = TPriceClass::Find(y);
    TPriceClass *ps = TPriceClass::Find(shared);
    // Placing a position subscribes its symbol even for A2, which is not selected. Only the sweep
    // that follows compares the subscriptions with the selection.
    ASSERT_TRUE(px->Subscribed && py->Subscribed && ps->Subscribed);

    list->SubscribeAcctSymList();
    EXPECT_EQ(list->WantedSymbols(), QStringList({x, shared}));
    EXPECT_TRUE(px->Subscribed);
    EXPECT_FALSE(py->Subscribed) << "A2 is not selected";

    selection.AddListValue(TPortfolioList::kAccountKey, "A2");
    // The order is part of the check: A2's symbols come first, the shared one is listed once, and
    // A1 adds what is left, x.
    EXPECT_EQ(list->WantedSymbols(), QStringList({y, shared, x}));
    EXPECT_TRUE(py->Subscribed);

    // The current account moves on; A1 is watched by no view, so its
    // symbols go, and the shared one stays for A2.
    selection.setValue(TPortfolioList::kAccountKey, "A3");
    EXPECT_EQ(list->CurrentAccount, "A3");
    EXPECT_FALSE(px->Subscribed);
    EXPECT_TRUE(py->Subscribed);
    EXPECT_TRUE(ps->Subscribed);
    EXPECT_NE(list->getPortfolio("A3"), nullptr);

    selection.RemoveListValue(TPortfolioList::kAccountKey, "A2");
    EXPECT_FALSE(py->Subscribed);
    EXPECT_FALSE(ps->Subscribed);
    // The subscription flag alone would not show that the callback was really taken off the item.
    EXPECT_EQ(mgr->symbolOf(y)->CallbackCount(), 0);
}

TEST_F(PortfolioListTest, TimerPollsOnItsOwn)
{
    EXPECT_EQ(list->TimerInterval(), 5000);
    // Zero and negative intervals are refused and the old one stays in force.
    list->setTimerInterval(0);
    list->setTimerInterval(-5);
    EXPECT_EQ(list->TimerInterval(), 5000);
    selection.setValue(TPortfolioList::kAccountKey, "A1");
    const QString s = Fresh("TM");
    Position("A1", s);
    Announced();
    list->setTimerInterval(20);
    Price(s, "7");
    // Looks at the vector itself, because Announced() would empty it while waiting. The drain
    // above matters as well: with A1's creation still recorded the wait would end at once.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !announced.empty(); }));
    EXPECT_EQ(Announced(), std::vector<QString>({"A1"}));
}

TEST_F(PortfolioListTest, InstalledListIsTheProcessOne)
{
    // The fixture's list is never installed, so there is no process instance at the start.
    EXPECT_EQ(TPortfolioList::GetInstance(), nullptr);
    auto own = std::make_unique<TPortfolioList>(&selection);
    TPortfolioList *installed = own.get();
    TPortfolioList::SetInstance(std::move(own));
    EXPECT_EQ(TPortfolioList::GetInstance(), installed);
    // Setting null frees the installed list. Both lists listen to the same selection, so the freed
    // one must have taken its callbacks back before the next setValue.
    TPortfolioList::SetInstance(nullptr);
    EXPECT_EQ(TPortfolioList::GetInstance(), nullptr);
    selection.setValue(TPortfolioList::kAccountKey, "A9"); // the freed list hears nothing
    EXPECT_EQ(list->CurrentAccount, "A9");
}

TEST_F(PortfolioListTest, PositionsBelongToTheirPortfolio)
{
    list->CreatePortfolioByAcct("A1");
    TPortfolioClass *p = list->getPortfolio("A1");
    const QString s = Fresh("OWN");
    EXPECT_NE(Position("A1", s), nullptr);
    auto twice = std::make_unique<TPositionDataClass>();
    twice->Symbol = s;
    // The refused position is reported by null, and the one already held stays in place.
    EXPECT_EQ(p->AddPosData(std::move(twice)), nullptr) << "one position per symbol";
    EXPECT_EQ(p->AddPosData(nullptr), nullptr);
    p->DeletePosData(s);
    // Deleting a symbol that is no longer there does nothing.
    p->DeletePosData(s);
    EXPECT_EQ(p->getPosData(s), nullptr);
    EXPECT_EQ(p->Positions.Count(), 0);
}

} // namespace
