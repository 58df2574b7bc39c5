// Turnover of AE-Mode (the simulated trading server's "LoadCTFAllData") and
// DB-Mode ("tradefeed_file" of the test PostgreSQL server): the done trades
// per exchange destination and order type, in the base currency.
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/TAECTFDataModel.h"
#include "Source/WorkModes/TDBCTFDataModel.h"
#include "tests/Source/WorkModes/poscalls/PosCallSupport.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TsubItem.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

using poscalltest::BrokerDb;
using poscalltest::Ratios;
using testsupport::WaitUntil;
using workmodetest::Site;
using Trade = brokersim::SimPosCallBook::Trade;

namespace {

// Sets just the fields these cases need. The account and time stay as a new TtolvTrade has them.
// The caller owns the trade until it is moved into HandleQueryCTFAllData.
std::unique_ptr<TtolvTrade> MakeTrade(const QString &no, const QString &symbol, int qty, double price, int status,
                                      int side, const QString &exchange)
{
    auto t = std::make_unique<TtolvTrade>();
    t->TradeNo = no;
    t->Symbol = symbol;
    t->FillQty = qty;
    t->FillPrice = price;
    t->Status = status;
    t->Side = side;
    t->Exch = exchange;
    return t;
}

// A model whose trades are handed in as reply rows.
struct Announced {
    // Counts announcements, so a test can tell one load that announces once from one that
    // announces for each row.
    int count = 0;
    explicit Announced(TCTFDataModel &m)
    {
        // The listener is keyed by this object's address and captures it, so the object has to
        // stay where it is for as long as the model may announce.
        m.Listen(TCTFDataModel::AllCTFDataChannel, this, [this](const TCTFDataModel *const &) { ++count; });
    }
};

// "name v0/v1/total" of every broker.
QStringList Brokers(const TCTFDataModel &m)
{
    // Keeps the order in which the model holds its brokers. A test that does not want to depend on
    // that order sorts the result.
    QStringList out;
    for (int i = 0; i < m.BrokerCount(); ++i) {
        const TBrokerInfo *b = m.BrokerAt(i);
        out << QStringLiteral("%1 %2/%3/%4").arg(b->Name).arg(b->Value0).arg(b->Value1).arg(b->Total);
    }
    return out;
}

} // namespace

// 100 at 2.5 is 250, or 200 at a ratio of 0.8; only done trades count, in
// the value of their order type; every ratio change recomputes and
// announces.
TEST(TurnoverTest, DoneTradesCountInTheBaseCurrency)
{
    Ratios ratios;
    TsubMgr manager(nullptr);
    // The manager has no client, so the item gets its currency by hand. That "USD" ties the GCZ6
    // trades to the ratio set further down. Symbol 700 gets no currency here, and its amounts stay
    // the same throughout.
    TsubItem *item = manager.SymbolOfStatic("GCZ6");
    item->setValue(23, "USD");
    // The model is installed as the shared instance, which owns it. The pointer taken on the next
    // line is borrowed and ends with SetInstance(nullptr).
    TCTFDataModel::SetInstance(std::make_unique<TAECTFDataModel>(nullptr));
    auto *model = static_cast<TAECTFDataModel *>(TCTFDataModel::GetInstance());
    Announced heard(*model);

    // The flag is true on the last row alone, and the five rows together give one announcement. T3
    // (status 4) and T4 (status 1) add nothing, which leaves SEHK with T5's 10 x 3 = 30. Side 0
    // goes into the first value and side 1 into the second.
    model->HandleQueryCTFAllData(MakeTrade("T1", "GCZ6", 100, 2.5, 3, 0, "SGX"), false);
    model->HandleQueryCTFAllData(MakeTrade("T2", "GCZ6", 100, 2.5, 3, 1, "SGX"), false);
    model->HandleQueryCTFAllData(MakeTrade("T3", "700", 100, 2.5, 4, 0, "SEHK"), false);
    model->HandleQueryCTFAllData(MakeTrade("T4", "700", 100, 2.5, 1, 1, "SEHK"), false);
    model->HandleQueryCTFAllData(MakeTrade("T5", "700", 10, 3, 3, 0, "SEHK"), true);
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(Brokers(*model), (QStringList{"SGX 250/250/500", "SEHK 30/0/30"})) << "no ratio yet: own price";

    // Set without firing, so the second announcement can come from nothing but the direct
    // UpdateRatio call.
    ratios.Set("USD", 0.8, false);
    model->UpdateRatio();
    EXPECT_EQ(heard.count, 2);
    EXPECT_EQ(Brokers(*model), (QStringList{"SGX 200/200/400", "SEHK 30/0/30"}));
    // The totals run over both brokers: 200 + 30 for side 0, 200 + 0 for side 1, and 430 together.
    EXPECT_DOUBLE_EQ(model->Total0, 230);
    EXPECT_DOUBLE_EQ(model->Total1, 200);
    EXPECT_DOUBLE_EQ(model->GrandTotal, 430);
    // Destroys the model while its listener, the price item and the ratios still exist. The
    // borrowed pointer must not be used after this.
    TCTFDataModel::SetInstance(nullptr);
}

// The query names the status and the two lists as plain comma lists; the
// reply rows become the trades; an empty time becomes "00:00".
TEST(TurnoverTest, AEModeLoadsTheServersTrades)
{
    Site site;
    // Emptied first, so that the sums below come from these five trades and no others.
    site.sim.PosCalls.Clear();
    site.sim.PosCalls.Trades = {
        Trade{"T1", "A1", "700", 100, 2.5, 3, 0, "09:31:05", "SEHK"},
        Trade{"T2", "A2", "700", 200, 2, 3, 1, "", "SEHK"},
        Trade{"T3", "A1", "HSIZ6", 1, 20000, 3, 1, "14:05:30", "HKFE"},
        Trade{"T4", "A3", "GCZ6", 1, 2000, 3, 0, "10:00:00", "SGX"},
        Trade{"T5", "A1", "700", 1, 1, 4, 0, "10:00:00", "SEHK"},
    };
    ASSERT_TRUE(site.Start());
    TAECTFDataModel model(&site.its);
    Announced heard(model);
    // The account with a quote in it does not reach the query: the line expected below ends in A3
    // alone.
    model.LoadAllData({"SEHK", "HKFE"}, {"A3", "A'9"});
    ASSERT_TRUE(WaitUntil([&] { return heard.count == 1; }));
    EXPECT_EQ(site.sim.CustomQueries().last(), "ITS|customquery|457|LoadCTFAllData|15|3|16|SEHK,HKFE|17|A3|");
    // SEHK has 100 x 2.5 = 250 on side 0 and 200 x 2 = 400 on side 1. T5 has status 4 and T4 went
    // to SGX, which was not asked for, so neither shows up.
    EXPECT_EQ(Brokers(model), (QStringList{"SEHK 250/400/650", "HKFE 0/20000/20000"}));
    EXPECT_EQ(model.Broker("SEHK")->Trade(0).ExeTime, "09:31");
    EXPECT_EQ(model.Broker("SEHK")->Trade(1).ExeTime, "00:00");

    // Empty lists still send their tags, with nothing between the bars. With no exchange named, T4
    // comes too and SGX becomes the third broker.
    model.LoadAllData({}, {});
    ASSERT_TRUE(WaitUntil([&] { return heard.count == 2; }));
    EXPECT_EQ(site.sim.CustomQueries().last(), "ITS|customquery|457|LoadCTFAllData|15|3|16||17||");
    EXPECT_EQ(model.BrokerCount(), 3) << "the load replaced the brokers";
}

// Blanks around the time are dropped, a one-digit hour is padded, and seconds are cut off rather
// than rounded. "24:00" passes as it is, and text that is no time comes back unchanged instead of
// turning into "00:00".
TEST(TurnoverTest, ReplyTimes)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "00:00"},          {"   ", "00:00"},        {"09:31:05", "09:31"}, {"9:05", "09:05"},
        {" 14:05:30.250 ", "14:05"}, {"23:59", "23:59"}, {"24:00", "24:00"},    {"abc", "abc"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TAECTFDataModel::TimeText(in), out) << in;
}

namespace {

// Runs DB-Mode against real rows. Each test gets a new fixture object, so the database is opened
// and filled again before it and the shared database link is taken away after it.
class DbTurnoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Open();
        // The values go in by position, so they must follow the column order of the table that
        // poscalls.sql creates. Doubled quotes are SQL escapes: the stored account is A'2 and the
        // stored exchange S'GX. T5 has status 4 and must stay out of every load.
        db.Exec("insert into tradefeed_file values "
                "('T1', '700', 100, 2.5, 3, 0, 'A1', '2026-12-13 09:31:05', 'B1', 'SEHK'),"
                "('T2', '700', 200, 2, 3, 1, 'A''2', '2026-12-13 10:02:44', 'B1', 'SEHK'),"
                "('T3', 'HSIZ6', 1, 20000, 3, 1, 'A1', '2026-12-13 14:05:30', 'B2', 'HKFE'),"
                "('T4', 'GCZ6', 1, 2000, 3, 0, 'A3', '2026-12-13 11:00:00', 'B3', 'S''GX'),"
                "('T5', '700', 1, 1, 4, 0, 'A1', '2026-12-13 12:00:00', 'B1', 'SEHK')");
    }
    // The trade numbers the model holds, sorted.
    static QStringList Held(const TCTFDataModel &m)
    {
        // Walks the trades broker by broker, an order that need not match the plain select it is
        // compared with, hence the sort.
        QStringList out;
        for (int i = 0; i < m.BrokerCount(); ++i)
            for (int t = 0; t < m.BrokerAt(i)->TradeCount(); ++t)
                out << m.BrokerAt(i)->Trade(t).TradeNo;
        out.sort();
        return out;
    }
    // The trade numbers the statement, with the values written into it,
    // selects.
    QStringList Selected(const QString &filter)
    {
        // The reference for the filter test: it bypasses the model and its bound values. The
        // filter is appended after the status condition, so it has to be empty or begin with "
        // and".
        QSqlQuery q(db.tdb.Database());
        EXPECT_TRUE(q.exec("select tran_no from tradefeed_file where status = 3" + filter));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        out.sort();
        return out;
    }

    BrokerDb db;
};

} // namespace

// Each filter binds its values (quotes and all) and selects what the
// statement with the values written in selects; the status is 3.
TEST_F(DbTurnoverTest, FiltersSelectTheSameTradesAsTheStatements)
{
    // The filter has to say the same as the two lists: exchanges are the ones to take, accounts
    // the ones to leave out.
    struct Case {
        QStringList exchanges, accounts;
        const char *filter;
    };
    // Worked through on the five rows, the cases select T1 to T4, then T1, T2 and T4, then T1 and
    // T3, then T1 and T3 again.
    const Case cases[] = {
        {{}, {}, ""},
        {{"SEHK", "S'GX"}, {}, " and exch_dest in ('SEHK','S''GX')"},
        {{}, {"A'2", "A3"}, " and account not in ('A''2','A3')"},
        {{"SEHK", "HKFE"}, {"A'2"}, " and account not in ('A''2') and exch_dest in ('SEHK','HKFE')"},
    };
    // One model serves all cases, so trades left over from an earlier load would show up as a
    // difference.
    TDBCTFDataModel model;
    Announced heard(model);
    int loads = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        model.LoadAllData(c.exchanges, c.accounts);
        // The announcement has arrived by the time LoadAllData returns, so there is no waiting
        // here as there is with the trading server.
        EXPECT_EQ(heard.count, ++loads);
        EXPECT_EQ(Held(model), Selected(c.filter));
    }
    model.LoadAllData({}, {});
    QStringList brokers = Brokers(model);
    // Where S'GX sorts against SEHK depends on the database's collation. Sorting again here keeps
    // the check free of that.
    brokers.sort();
    EXPECT_EQ(brokers, (QStringList{"HKFE 0/20000/20000", "S'GX 2000/0/2000", "SEHK 250/400/650"}));
    // T2 at 10:02:44 comes before T1 at 09:31:05.
    EXPECT_EQ(model.Broker("SEHK")->Trade(0).ExeTime, "10:02") << "latest first";
    EXPECT_EQ(model.Broker("SEHK")->Trade(0).Account, "A'2");
}

// The first argument counts exchanges and the second accounts, yet the account clause stands first
// in the text. The placeholders are positional, so account values have to be bound before exchange
// values.
TEST(DbTurnoverStatementTest, TwoBlanksBeforeFromOnlyWithoutFilters)
{
    EXPECT_TRUE(TDBCTFDataModel::Statement(0, 0).contains("exch_dest  from tradefeed_file where status = ?"));
    EXPECT_TRUE(TDBCTFDataModel::Statement(2, 0).contains(
        "exch_dest from tradefeed_file where status = ?  and exch_dest in ( ?,?) ORDER BY"));
    EXPECT_TRUE(TDBCTFDataModel::Statement(1, 3).contains(
        "status = ?  and account not in ( ?,?,?)  and exch_dest in ( ?) ORDER BY exch_dest asc, datetime_created desc"));
}

// A failing statement is logged; the model is still announced, empty.
TEST_F(DbTurnoverTest, ADatabaseErrorAnnouncesAnEmptyModel)
{
    db.Exec("drop table tradefeed_file");
    testsupport::LogCapture log;
    TDBCTFDataModel model;
    Announced heard(model);
    model.LoadAllData({"SEHK"}, {});
    // Listeners hear of a failed load as well, and find no brokers instead of the rows of an
    // earlier one.
    EXPECT_EQ(heard.count, 1);
    EXPECT_EQ(model.BrokerCount(), 0);
    EXPECT_DOUBLE_EQ(model.GrandTotal, 0);
    EXPECT_TRUE(log.Contains("Turnover: cannot read tradefeed_file"));
}

// A quantity the trade's 64 bits cannot hold is no quantity: the row, and so
// the load, is refused and logged (rounding it gave a negative quantity).
TEST_F(DbTurnoverTest, AQuantityPastSixtyFourBitsLoadsNoTrade)
{
    // A float8 column can hold values beyond the 64-bit integer range, which ends near 9.22e18:
    // 9e18 still fits, 1e19 does not.
    db.Exec("alter table tradefeed_file alter column Quantity type float8");
    db.Exec("delete from tradefeed_file");
    struct Case {
        const char *quantity;
        int brokers;
    };
    for (const Case c : {Case{"9e18", 1}, Case{"-9e18", 1}, Case{"1e19", 0}, Case{"-1e19", 0}}) {
        SCOPED_TRACE(c.quantity);
        db.Exec(QStringLiteral("insert into tradefeed_file values ('T9', '700', %1, 1, 3, 0, 'A1', "
                               "'2026-12-13 12:00:00', 'B1', 'SEHK')")
                    .arg(QLatin1String(c.quantity)));
        // A new capture for each case, so a message logged for an earlier quantity cannot satisfy
        // this one.
        testsupport::LogCapture log;
        TDBCTFDataModel model;
        Announced heard(model);
        model.LoadAllData({}, {});
        EXPECT_EQ(heard.count, 1);
        // Asserted rather than expected, because broker 0 is read next. 9e18 is exact as a double,
        // so the quantities can be compared for equality.
        ASSERT_EQ(model.BrokerCount(), c.brokers);
        if (c.brokers)
            EXPECT_EQ(model.BrokerAt(0)->Trade(0).FillQty, TQuantity(QByteArray(c.quantity).toDouble()));
        else
            EXPECT_TRUE(log.Contains("is not a quantity in field Quantity"));
        db.Exec("delete from tradefeed_file");
    }
}
