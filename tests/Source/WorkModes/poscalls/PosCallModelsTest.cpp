// Position calls of AE-Mode (the simulated trading server) and DB-Mode (the
// test PostgreSQL server under "tolvdata"), and what every listed position
// follows: its price item (names from Big5 and GBK) and its currency ratio.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/WorkModes/TAEPosCallPortfolio.h"
#include "Source/WorkModes/TDBPosCallPortfolio.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/poscalls/PosCallSupport.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <memory>

using poscalltest::BrokerDb;
using poscalltest::Prices;
using poscalltest::Ratios;
using testsupport::WaitUntil;
using workmodetest::Site;
using Position = brokersim::SimPosCallBook::Position;

namespace {

const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\n"));

// The login's accessible users become exactly these (its own id stays what
// the profile says).
void SetAccessibleUsers(const QStringList &users)
{
    TUserProfile *profile = TUserProfile::GetInstance();
    profile->AccessibleUsers.Clear();
    for (const QString &user : users)
        profile->AccessibleUsers.Add(user, std::make_unique<TCustomRecord>(user));
}

// The lists a portfolio announced, and the positions it said changed.
struct Heard {
    int lists = 0;
    int changes = 0;
    const TPositionCallList *last = nullptr;
    explicit Heard(TPosCallPortfolio &p)
    {
        p.Notifier().Listen(TPosCallPortfolio::AcctUpdateChannel, this, [this](const TPosCallUpdate &u) {
            if (u.List) {
                ++lists;
                last = u.List;
            } else {
                ++changes;
            }
        });
        p.Notifier().Listen(TPosCallPortfolio::SymUpdateChannel, this, [this](const TPosCallUpdate &u) {
            if (!u.List)
                ++changes;
        });
    }
};

// "account/user cl/cs/bl/bs" of every row of a list, in order.
QStringList Rows(const TPositionCallList &list)
{
    QStringList rows;
    for (int i = 0; i < list.Count(); ++i) {
        const TPositionCallData *d = list.At(i);
        rows << QStringLiteral("%1 %2/%3 %4/%5/%6/%7")
                    .arg(list.KeyAt(i), d->Account, d->User)
                    .arg(d->CurrentLong)
                    .arg(d->CurrentShort)
                    .arg(d->BODLong)
                    .arg(d->BODShort);
    }
    return rows;
}

struct AESite {
    Site site;
    std::unique_ptr<TAEPosCallPortfolio> portfolio;
    std::unique_ptr<Heard> heard;
    bool Start()
    {
        site.sim.PosCalls.Clear();
        site.sim.PosCalls.Positions = {
            Position{"A1", "U1", "700", true, true, 2000, 0, 1000, 0},
            Position{"A1", "U1", "5", true, false, 400, 0, 0, 0},
            Position{"A2", "U2", "700", true, true, 0, 300, 0, 100},
            Position{"A3", "U3", "700", false, true, 0, 0, 800, 0}, // beginning of day only
            Position{"A9", "U9", "700", true, true, 1, 1, 1, 1},    // a user the login cannot see
        };
        if (!site.Start())
            return false;
        portfolio = std::make_unique<TAEPosCallPortfolio>(&site.its);
        heard = std::make_unique<Heard>(*portfolio);
        return true;
    }
    QList<QByteArray> Asked(const QByteArray &name) const
    {
        QList<QByteArray> out;
        for (const QByteArray &q : site.sim.CustomQueries())
            if (q.startsWith("ITS|customquery|457|" + name + '|'))
                out << q;
        return out;
    }
};

} // namespace

// The users go out inside the quotes of the server's statement: several
// as "U1','U2','U3", one alone, and the login's own id always; an id that
// could leave its quotes never goes out.
TEST(AEPosCallTest, UsersTravelInTheFormTheServerQuotes)
{
    AESite s;
    ASSERT_TRUE(s.Start());
    struct Case {
        QStringList accessible;
        const char *line;
    };
    const Case cases[] = {
        {{}, "ITS|customquery|457|LoadPosCallBySymbol|13|alice|0|700|1|700|"},
        {{"alice"}, "ITS|customquery|457|LoadPosCallBySymbol|13|alice|0|700|1|700|"},
        {{"U1", "U2", "alice"}, "ITS|customquery|457|LoadPosCallBySymbol|13|U1','U2','alice|0|700|1|700|"},
        {{"U1", "O'Neil", "U2"}, "ITS|customquery|457|LoadPosCallBySymbol|13|U1','U2','alice|0|700|1|700|"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        SetAccessibleUsers(c.accessible);
        const qsizetype before = s.Asked("LoadPosCallBySymbol").size();
        s.portfolio->setSymbol("700");
        ASSERT_TRUE(WaitUntil([&] { return s.Asked("LoadPosCallBySymbol").size() > before; }));
        EXPECT_EQ(s.Asked("LoadPosCallBySymbol").last(), QByteArray(c.line));
    }
    s.portfolio->setAccount("A1");
    ASSERT_TRUE(WaitUntil([&] { return !s.Asked("LoadPosCallByAccount").isEmpty(); }));
    EXPECT_EQ(s.Asked("LoadPosCallByAccount").last(), "ITS|customquery|457|LoadPosCallByAccount|10|A1|");
}

// Symbol mode lists every visible user's account in the product, a
// beginning-of-day position too; account mode lists the account's current
// positions. Each load is announced once, as a list.
TEST(AEPosCallTest, BothModesListTheRowsOfTheirReply)
{
    AESite s;
    ASSERT_TRUE(s.Start());
    SetAccessibleUsers({"U1", "U2", "U3"});
    TUserProfile::GetInstance()->UserId = "U3";
    s.portfolio->setSymbol("700");
    ASSERT_TRUE(WaitUntil([&] { return s.heard->lists == 1; }));
    EXPECT_EQ(s.Asked("LoadPosCallBySymbol").last(),
              "ITS|customquery|457|LoadPosCallBySymbol|13|U1','U2','U3|0|700|1|700|");
    EXPECT_EQ(s.heard->last, &s.portfolio->SymbolModeList());
    EXPECT_EQ(Rows(s.portfolio->SymbolModeList()),
              (QStringList{"A1 A1/U1 2000/0/1000/0", "A2 A2/U2 0/300/0/100", "A3 A3/U3 0/0/800/0"}));
    EXPECT_EQ(s.portfolio->getPosCallDataSymMode("A3")->Symbol, "700");
    EXPECT_EQ(s.portfolio->CurrentSymbol(), "700");

    s.portfolio->setAccount("A3");
    EXPECT_EQ(s.portfolio->SymbolModeList().Count(), 0) << "one mode at a time";
    EXPECT_EQ(s.portfolio->CurrentSymbol(), "");
    s.portfolio->setAccount("A1");
    ASSERT_TRUE(WaitUntil([&] { return s.heard->lists == 2; })) << "A3 has no current position: no reply";
    EXPECT_EQ(Rows(s.portfolio->AccountModeList()), (QStringList{"700 A1/U1 2000/0/1000/0", "5 A1/U1 400/0/0/0"}));
    EXPECT_EQ(s.portfolio->getPosCallDataAcctMode("A3"), nullptr);
}

// A reply that comes after the view switched mode is still made into the
// list it names.
TEST(AEPosCallTest, RowsAfterAModeSwitchLandInTheirOwnList)
{
    AESite s;
    ASSERT_TRUE(s.Start());
    SetAccessibleUsers({"U1", "U2"});
    s.portfolio->setSymbol("700");
    s.portfolio->setAccount("A1"); // before the symbol reply came
    ASSERT_TRUE(WaitUntil([&] { return s.heard->lists == 2; }));
    EXPECT_EQ(Rows(s.portfolio->SymbolModeList()), (QStringList{"A1 A1/U1 2000/0/1000/0", "A2 A2/U2 0/300/0/100"}));
    EXPECT_EQ(s.portfolio->AccountModeList().Count(), 2);
    EXPECT_EQ(s.portfolio->CurrentAccount(), "A1");
}

// Each position follows its product's item: the names come from Big5
// (36) and GBK (505), and its price, exchange and currency with them.
TEST(PosCallDataTest, FollowsItsPriceItemWithItsChineseNames)
{
    Ratios ratios;
    Prices prices;
    ASSERT_TRUE(prices.Start());
    int changes = 0;
    TPositionCallData data([&](TPositionCallData &) { ++changes; });
    data.setSymbol("00700");
    EXPECT_TRUE(data.Subscribed());
    ASSERT_TRUE(WaitUntil([&] { return changes > 0; })) << prices.server.Transcript().toStdString();
    EXPECT_EQ(data.ChineseName, QString::fromUtf8("騰訊控股"));
    EXPECT_EQ(data.SimplifiedChineseName, QString::fromUtf8("腾讯控股"));
    EXPECT_EQ(data.Name, "TENCENT");
    EXPECT_EQ(data.Exchange, "SEHK");
    EXPECT_EQ(data.Currency, "HKD");
    EXPECT_DOUBLE_EQ(data.Price, 380.2);
    EXPECT_EQ(data.Tag22, 1);
    EXPECT_EQ(data.Tag5, 100);
    EXPECT_EQ(data.Tag14, "1");

    TPositionCallData index([&](TPositionCallData &) {});
    index.setSymbol("HSIZ6");
    ASSERT_TRUE(WaitUntil([&] { return !index.ChineseName.isEmpty(); }));
    EXPECT_EQ(index.ChineseName, QString::fromUtf8("恆生指數期貨"));
    EXPECT_EQ(index.SimplifiedChineseName, QString::fromUtf8("恒生指数期货"));
}

// A ratio of exactly 1 says nothing when the position takes it; any other
// does, and so does every later change of its own currency (not of
// another). The registrations go with the object.
TEST(PosCallDataTest, RatioChangesAreAnnouncedButAPlainOneIsNot)
{
    Ratios ratios;
    ratios.Set("HKD", 1, false);
    ratios.Set("USD", 7.8, false);
    TsubMgr manager(nullptr);
    TsubItem *hk = manager.SymbolOfStatic("700");
    hk->setValue(23, "HKD");
    hk->State = 1;
    TsubItem *us = manager.SymbolOfStatic("GCZ6");
    us->setValue(23, "USD");
    us->State = 1;

    int hkChanges = 0;
    int usChanges = 0;
    {
        TPositionCallData hkData([&](TPositionCallData &) { ++hkChanges; });
        TPositionCallData usData([&](TPositionCallData &) { ++usChanges; });
        hkData.setSymbol("700");
        usData.setSymbol("GCZ6");
        // The image handled at once: one change each, none more for HKD's 1.
        EXPECT_EQ(hkChanges, 1);
        EXPECT_EQ(usChanges, 2) << "the image and the ratio";
        EXPECT_DOUBLE_EQ(usData.CurrencyRatio, 7.8);

        ratios.Set("HKD", 1.0001);
        EXPECT_EQ(hkChanges, 2);
        EXPECT_DOUBLE_EQ(hkData.CurrencyRatio, 1.0001);
        EXPECT_EQ(usChanges, 2);
        EXPECT_EQ(hk->CallbackCount(), 1);
    }
    EXPECT_EQ(hk->CallbackCount(), 0);
    EXPECT_EQ(ratios.processor->Notifier().ChannelCallbackCount(TCurrencyProcessor::RatioUpdateChannel.Name()), 0);
    ratios.Set("HKD", 1.2);
    EXPECT_EQ(hkChanges, 2);
}

namespace {

class DbPosCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Open();
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("U1", QString()));
        SetAccessibleUsers({"U1", "O'Hara"});
        db.Exec("insert into customer_file values ('A1', 'U1'), ('A2', 'O''Hara'), ('A3', 'U1'), ('A9', 'U9')");
        db.Exec("insert into position_file values ('A1', 'X''Y', 10, 0), ('A2', 'X''Y', 0, 5), ('A1', '700', 2000, 0),"
                " ('A9', 'X''Y', 1, 1)");
        db.Exec("insert into bod_position_file values ('A1', 'X''Y', 8, 0), ('A3', 'X''Y', 30, 0)");
        portfolio = std::make_unique<TDBPosCallPortfolio>();
        heard = std::make_unique<Heard>(*portfolio);
    }
    void TearDown() override
    {
        heard.reset();
        portfolio.reset();
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
    }

    BrokerDb db;
    std::unique_ptr<TDBPosCallPortfolio> portfolio;
    std::unique_ptr<Heard> heard;
};

} // namespace

// Symbol mode: the users and the symbol are bound, quotes and all; a
// position of the beginning of the day only is found. Account mode lists
// only current positions, by symbol.
TEST_F(DbPosCallTest, BothModesReadTheirPositions)
{
    portfolio->setSymbol("X'Y");
    EXPECT_EQ(heard->lists, 1);
    QStringList rows = Rows(portfolio->SymbolModeList());
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"A1 A1/U1 10/0/8/0", "A2 A2/O'Hara 0/5/0/0", "A3 A3/U1 0/0/30/0"}));
    EXPECT_EQ(portfolio->getPosCallDataSymMode("A3")->Symbol, "X'Y");

    portfolio->setAccount("A3");
    EXPECT_EQ(heard->lists, 2);
    EXPECT_EQ(portfolio->SymbolModeList().Count(), 0);
    EXPECT_EQ(portfolio->AccountModeList().Count(), 0) << "no current position";
    portfolio->setAccount("A1");
    EXPECT_EQ(Rows(portfolio->AccountModeList()), (QStringList{"700 A1/ 2000/0/0/0", "X'Y A1/ 10/0/8/0"}));
    EXPECT_EQ(heard->lists, 3);
}

// A login that sees no other user still asks for its own.
TEST_F(DbPosCallTest, ALoginWithoutAccessibleUsersAsksForItself)
{
    SetAccessibleUsers({});
    portfolio->setSymbol("X'Y");
    QStringList rows = Rows(portfolio->SymbolModeList());
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"A1 A1/U1 10/0/8/0", "A3 A3/U1 0/0/30/0"}));
}

// A failing statement is logged; the list stays empty and is still
// announced, and the caller goes on.
TEST_F(DbPosCallTest, ADatabaseErrorLeavesAnEmptyAnnouncedList)
{
    db.Exec("drop table bod_position_file");
    testsupport::LogCapture log;
    portfolio->setSymbol("X'Y");
    EXPECT_EQ(portfolio->SymbolModeList().Count(), 0);
    EXPECT_EQ(heard->lists, 1);
    portfolio->setAccount("A1");
    EXPECT_EQ(portfolio->AccountModeList().Count(), 0);
    EXPECT_EQ(heard->lists, 2);
    EXPECT_EQ(log.Count("Position calls: cannot read"), 2) << log.Lines().join('\n').toStdString();
}
