// The order loaders, trade-warning ranges and reject reasons against the test
// PostgreSQL server: the broker's order tables made by the shared fixture
// script in a schema of the test's own, reached through a database module
// installed as the core's database link.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TOrderLoader.h"
#include "Source/Orders/TRejectReason.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/Orders/TTradeWarnTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using testsupport::TestDatabase;

// Fixture for the loader tests. Each test gets its own schema, an ini file describing it and a
// TTolvDM installed as the core's database link. The loaders take no connection argument, so they
// reach the test rows only through that link. A test inserts rows with Order, Exch and Trade, runs
// a loader into a Collected and compares what arrived.
class OrderDatabaseTest : public ::testing::Test
{
protected:
    // The order matters: the schema and its tables must exist before the ini section can describe
    // them, and the ini file before the module is given its name. A fatal failure here makes gtest
    // skip the test body, so no test runs against a half-built database.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        ASSERT_TRUE(tdb.ExecScript("orderdb.sql")) << tdb.Error().toStdString();
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tdb.SettingsSection(QStringLiteral("ORDERDB")).toUtf8());
        // Closing flushes the section to disk; the module opens the file by name and would
        // otherwise find it empty or cut short.
        f.close();
        // Stands in for the application's settings lookup: the alias TOLVDATA leads to section
        // ORDERDB, and any other key gets an empty string.
        dm = std::make_unique<TTolvDM>(f.fileName(), [](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("ORDERDB") : QString();
        });
        // The link holds a plain pointer, so dm keeps the ownership and has to stay alive for as
        // long as it is installed.
        TDatabaseLink::SetInstance(dm.get());
        // The profile is one object for the whole process, so the flag is put in a known state
        // before the test and again after it.
        TRv7ApplicationProfile::GetInstance()->OrderUserByAcct = false;
    }
    // Runs even when SetUp failed, in which case dm may still be null; resetting a null pointer is
    // harmless. The module is destroyed here, ahead of the schema and the folder, which go with
    // the fixture's members.
    void TearDown() override
    {
        TRv7ApplicationProfile::GetInstance()->OrderUserByAcct = false;
        dm.reset();
    }

    // Adds one order of 1000 of symbol 700 on side 0. The runner goes into the statement as it
    // stands, so that NULL can be given; a real name must bring its own quotes, as in "'U1'". The
    // number, account and user are escaped here. A failed insert ends only this helper, not the
    // test that called it.
    void Order(const QString &no, const QString &account, const QString &user, const QString &runner = "NULL",
               const QString &status = "Pending")
    {
        ASSERT_TRUE(tdb.Exec(QStringLiteral(
            "insert into TOLVTrade_File (Order_No, Account, Order_Type, Symbol, Quantity, Limit_Price, User_No, "
            "runner, Hedge, Origin, DateTime_Modified, DateTime_Created, Status) values ('%1', '%2', 0, '700', "
            "1000, 320.2, '%3', %4, 0, 1, '2026-12-01 09:31:05', '2026-12-01 09:30:00', '%5')")
                                 .arg(Sql(no), Sql(account), Sql(user), runner, status)))
            << tdb.Error().toStdString();
    }
    // Adds a sub-order under an existing order number. The last digit of its number becomes the
    // last digit of the creation second, so E2 is created at 09:30:02 and higher numbers are
    // later. A number that ends in a letter counts as 0.
    void Exch(const QString &order, const QString &no, const QString &account, const QString &user)
    {
        ASSERT_TRUE(tdb.Exec(QStringLiteral(
            "insert into Exch_File (Order_No, Exch_No, Account, Symbol, Quantity, Price, user_no, Hedge, Origin, "
            "DateTime_Modified, DateTime_Created, Exchange, ExchangeDest, Status) values ('%1', '%2', '%3', '700', "
            "1000, 320.2, '%4', 0, 1, '2026-12-01 09:31:05', '2026-12-01 09:30:0%5', 'HKEX', '1234', 'Pending')")
                                 .arg(order, no, Sql(account), Sql(user), QString::number(no.right(1).toInt() % 10))))
            << tdb.Error().toStdString();
    }
    // Adds a trade under a sub-order; the order itself is not named, so a loader can find it only
    // through Exch_File. A type of 1 makes it a manual trade. The last digit of the number gives
    // the minute: T3 is created at 10:03:00.
    void Trade(const QString &exch, const QString &no, const QString &account, const QString &user, int type = 0)
    {
        ASSERT_TRUE(tdb.Exec(QStringLiteral(
            "insert into Trans_File (Exch_No, Tran_No, Account, Symbol, Quantity, Trans_Price, user_no, Order_Type, "
            "Hedge, Origin, Trade_Type, BrokerID, exchange, DateTime_Created, Status) values ('%1', '%2', '%3', "
            "'700', 500, 320.4, '%4', 0, 0, 1, %5, '9999', 'HKEX', '2026-12-01 10:0%6:00', 'Complete')")
                                 .arg(exch, no, Sql(account), Sql(user))
                                 .arg(type)
                                 .arg(no.right(1).toInt() % 10)))
            << tdb.Error().toStdString();
    }

    // A text as an SQL literal's body, for the test's own inserts.
    static QString Sql(QString text) { return text.replace("'", "''"); }

    // Keeps the order in which the rows were delivered, so comparing the list checks the sequence
    // as well as the selection.
    static QStringList Numbers(const std::vector<std::unique_ptr<TtolvOrder>> &orders)
    {
        QStringList n;
        for (const auto &o : orders)
            n << o->TolvOrderNo;
        return n;
    }

    // Members are destroyed in reverse order: the module first, then the schema, then the folder
    // with the ini file.
    QTemporaryDir dir;
    TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
};

// Takes over the records a loader delivers and keeps them for the checks.
template <class R>
struct Collected
{
    std::vector<std::unique_ptr<R>> rows;
    // The function keeps a pointer to this object, so the object must stay in place until the
    // loader returns. Rows are appended: a second load into the same object adds to the first
    // unless rows is cleared.
    std::function<void(std::unique_ptr<R>)> sink() { return [this](std::unique_ptr<R> r) { rows.push_back(std::move(r)); }; }
};

// Fills every column of one row and checks the fields it ends up in. The insert names no columns,
// so its values rely on the column order in orderdb.sql; a column added in the middle there shifts
// the rest.
TEST_F(OrderDatabaseTest, OrderRowsMapToTheRecordFields)
{
    ASSERT_TRUE(tdb.Exec(
        "insert into TOLVTrade_File values ('O1', 'A1', 1, '700', 2000, 320.2, 'U1', 'R1', 1, 2, 3, 500, 64, 8, 319.5, "
        "320.1, 321, 'D', '2026-12-01 14:05:09', '2026-12-01 09:30:00', 'ref a', 'HKEX', 'O0', 'B1', 'W1', 'S1', 'AP', "
        "'RJ', 'hello', 'HKD', 'DLR=T1,BRK=9', 'Partial', 1)"));
    Collected<TtolvOrder> got;
    orderLoadOrders(TOrderFactory(), got.sink());
    // Fatal, because the next line takes the first row without asking whether there is one.
    ASSERT_EQ(got.rows.size(), 1u);
    const TtolvOrder &o = *got.rows[0];
    EXPECT_EQ(o.TolvOrderNo, "O1");
    EXPECT_EQ(o.Account, "A1");
    EXPECT_EQ(o.Side, 1);
    EXPECT_EQ(o.Symbol, "700");
    EXPECT_EQ(o.Quantity, 2000);
    EXPECT_DOUBLE_EQ(double(o.Price), 320.2);
    EXPECT_EQ(o.User, "U1");
    EXPECT_EQ(o.HedgeType, 1);
    EXPECT_EQ(o.PrincipalType, 2);
    EXPECT_EQ(o.ShortSellType, 3);
    EXPECT_EQ(o.FillQty, 500);
    EXPECT_EQ(o.OrderFlags, 64);
    EXPECT_EQ(o.OrderFlags2, 8);
    EXPECT_DOUBLE_EQ(double(o.StopPrice), 319.5);
    EXPECT_DOUBLE_EQ(o.FillPrice, 320.1);
    EXPECT_DOUBLE_EQ(double(o.Price494), 321);
    EXPECT_EQ(o.OrderSource, "D");
    // Only the time of day is kept from the two timestamps; the date is dropped.
    EXPECT_EQ(o.ExchTime, "14:05:09");
    EXPECT_EQ(o.OrderTime, "09:30:00");
    EXPECT_EQ(o.Exch, "HKEX");
    // The reference number is the 'O0' of the insert, not the text 'ref a' that stands before it.
    EXPECT_EQ(o.RefNo, "O0");
    EXPECT_EQ(o.BasketID, "B1");
    EXPECT_EQ(o.WaveID, "W1");
    EXPECT_EQ(o.Text457, "S1");
    EXPECT_EQ(o.ApprovalID, "AP");
    EXPECT_EQ(o.RejectID, "RJ");
    EXPECT_EQ(o.Currency, "HKD");
    // Dealer and destination broker have no column of their own here: both are picked out of the
    // text 'DLR=T1,BRK=9' by key.
    EXPECT_EQ(o.GetDealer(), "T1");
    EXPECT_EQ(o.GetDestBroker(), "9");
    // The status word becomes a number: 'Partial' gives 2, while the 'Pending' of the Order helper
    // gives 1.
    EXPECT_EQ(o.Status, 2);
    EXPECT_EQ(o.OpenClose, 1);
}

// A loader must leave a field alone when its column is null or not in the result. The factory
// presets values that differ from the defaults, so a field overwritten with zero or an empty text
// would show.
TEST_F(OrderDatabaseTest, NullsKeepTheDefaultsAndOptionalColumnsAreReadWhenPresent)
{
    Order("O1", "A1", "U1");
    {
        Collected<TtolvOrder> got;
        orderLoadOrders([] {
            auto o = std::make_unique<TtolvOrder>();
            o->Currency = "USD";
            o->ProgressFlags = 4;
            return o;
        }, got.sink());
        ASSERT_EQ(got.rows.size(), 1u);
        EXPECT_EQ(got.rows[0]->Currency, "USD"); // null currency
        EXPECT_EQ(got.rows[0]->ProgressFlags, 4); // no "StatusFlags" column
        EXPECT_EQ(got.rows[0]->Status, 1);
    }
    // The column is added between two loads on the same module, so its presence has to be looked
    // up for each result and not remembered from the first one.
    ASSERT_TRUE(tdb.Exec("alter table TOLVTrade_File add column StatusFlags integer"));
    ASSERT_TRUE(tdb.Exec("update TOLVTrade_File set StatusFlags = 3"));
    Collected<TtolvOrder> got;
    orderLoadOrders(TOrderFactory(), got.sink());
    ASSERT_EQ(got.rows.size(), 1u);
    EXPECT_EQ(got.rows[0]->ProgressFlags, 3);

    // Sub-orders: "remark" only when the result has it.
    Exch("O1", "E1", "A1", "U1");
    Collected<TexchOrder> exch;
    orderLoadExchOrders(TExchOrderFactory(), exch.sink());
    ASSERT_EQ(exch.rows.size(), 1u);
    EXPECT_TRUE(exch.rows[0]->Remark.isEmpty());
    ASSERT_TRUE(tdb.Exec("alter table Exch_File add column remark varchar(50)"));
    ASSERT_TRUE(tdb.Exec("update Exch_File set remark = 'late fill'"));
    // The sink appends, so without this the second load would leave two rows and the size check
    // below would fail.
    exch.rows.clear();
    orderLoadExchOrders(TExchOrderFactory(), exch.sink());
    ASSERT_EQ(exch.rows.size(), 1u);
    EXPECT_EQ(exch.rows[0]->Remark, "late fill");
    EXPECT_EQ(exch.rows[0]->TolvOrderNo, "O1");
    EXPECT_EQ(exch.rows[0]->OrderNo, "E1");
    EXPECT_EQ(exch.rows[0]->Side, 0); // from the joined order
    EXPECT_EQ(exch.rows[0]->BrokerID, "1234");
    EXPECT_EQ(exch.rows[0]->ExchTime, "09:31:05");
}

// Runs the user loader over four orders with different owners. O1 belongs to U1, O2 has U1 only as
// runner, O3 has nothing to do with U1, and O4 belongs to a user whose name contains a quote.
TEST_F(OrderDatabaseTest, UserLoadersSelectByOwnerRunnerAndCustomer)
{
    Order("O1", "A1", "U1");
    Order("O2", "A2", "U2", "'U1'");
    Order("O3", "A3", "U3");
    Order("O4", "A1", "O'Neil");
    ASSERT_TRUE(tdb.Exec("insert into Customer_file values ('A1', 'U1'), ('A2', 'U9'), ('A1', 'O''Neil')"));

    struct Case
    {
        const char *name;
        bool loadAll;
        bool byAccount;
        std::optional<QStringList> users;
        QStringList expected;
    };
    // With U1 by owner or runner, O1 and O2 match. By account O2 drops out, because its account A2
    // is listed under U9, and O4 stays out although its account A1 is listed under U1, because its
    // user is another. The last name would close the quoted list and match every row if it were
    // pasted into the statement; as a plain value it matches none.
    const Case cases[] = {
        {"load all", true, false, QStringList{"U3"}, {"O1", "O2", "O3", "O4"}},
        {"owner or runner", false, false, QStringList{"U1"}, {"O1", "O2"}},
        {"owner or runner, by account", false, true, QStringList{"U1"}, {"O1"}},
        {"empty user table", false, false, QStringList{}, {}},
        {"quote in a user", false, false, QStringList{"O'Neil"}, {"O4"}},
        {"quote in a user, by account", false, true, QStringList{"O'Neil"}, {"O4"}},
        {"injection attempt", false, false, QStringList{"x') or ('1'='1"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before each load, since the loader takes the mode from the profile and not from an
        // argument.
        TRv7ApplicationProfile::GetInstance()->OrderUserByAcct = c.byAccount;
        Collected<TtolvOrder> got;
        // An unset list would be passed as null, which is not the same input as an empty list.
        // Each case here sets one; null is tested on its own below.
        orderLoadUserOrders(c.loadAll, c.users ? &*c.users : nullptr, TOrderFactory(), got.sink());
        EXPECT_EQ(Numbers(got.rows), c.expected);
    }
}

// An empty result alone would not tell a skipped query from one that matched nothing. Dropping the
// table makes the difference visible, as any query would then fail.
TEST_F(OrderDatabaseTest, WithoutAUserTableAndWithoutLoadAllNothingIsAsked)
{
    Order("O1", "A1", "U1");
    ASSERT_TRUE(tdb.Exec("drop table TOLVTrade_File"));
    // Has to exist before the load, as the check relies on the lines logged during it.
    testsupport::LogCapture log;
    Collected<TtolvOrder> got;
    orderLoadUserOrders(false, nullptr, TOrderFactory(), got.sink());
    EXPECT_TRUE(got.rows.empty());
    // A query against the dropped table would have logged its error.
    EXPECT_EQ(log.Count("Order database:"), 0) << log.Lines().join('\n').toStdString();
}

// Follows the chain order, sub-order, trade through the loaders by user, by account and by number.
// O3 and its children carry an account that contains SQL quoting, so the same text serves both as
// stored data and as a search value.
TEST_F(OrderDatabaseTest, SubOrdersAndTradesByUserAccountAndNumber)
{
    Order("O1", "A1", "U1");
    Order("O2", "A2", "U2", "'U1'");
    Order("O3", "x') or ('1'='1", "U3");
    Exch("O1", "E1", "A1", "U1");
    Exch("O2", "E2", "A2", "U2");
    Exch("O3", "E3", "x') or ('1'='1", "U3");
    Trade("E1", "T1", "A1", "U1");
    // The only trade with a type other than 0, and so the only one the manual loaders at the end
    // may return.
    Trade("E2", "T2", "A2", "U2", 1);
    Trade("E3", "T3", "x') or ('1'='1", "U3");

    const auto exchNumbers = [](const Collected<TexchOrder> &c) {
        QStringList n;
        for (const auto &e : c.rows)
            n << e->OrderNo;
        return n;
    };
    const auto tradeNumbers = [](const Collected<TtolvTrade> &c) {
        QStringList n;
        for (const auto &t : c.rows)
            n << t->TradeNo;
        return n;
    };
    const QStringList u1{"U1"};
    {
        Collected<TexchOrder> e;
        orderLoadUserExchOrders(false, &u1, TExchOrderFactory(), e.sink());
        // E2 is entered under U2, yet U1 gets it because U1 is the runner of its order O2. The
        // trade T2 comes along the same way, through E2 to O2.
        EXPECT_EQ(exchNumbers(e), QStringList({"E1", "E2"}));
        Collected<TtolvTrade> t;
        orderLoadUserTrades(false, &u1, t.sink());
        EXPECT_EQ(tradeNumbers(t), QStringList({"T1", "T2"}));
        Collected<TtolvTrade> all;
        // With load all set, a null user list is allowed and nothing is filtered.
        orderLoadUserTrades(true, nullptr, all.sink());
        EXPECT_EQ(tradeNumbers(all), QStringList({"T1", "T2", "T3"}));
    }
    {
        Collected<TtolvOrder> o;
        orderLoadAccountOrders(QStringList{"A1", "A2"}, TOrderFactory(), o.sink());
        EXPECT_EQ(Numbers(o.rows), QStringList({"O1", "O2"}));
        Collected<TtolvOrder> one;
        // Taken as a value, the text equals the account of O3 and finds just that order. Pasted
        // into the statement it would return all three.
        orderLoadAccountOrders(QStringLiteral("x') or ('1'='1"), TOrderFactory(), one.sink());
        EXPECT_EQ(Numbers(one.rows), QStringList({"O3"}));
        Collected<TtolvOrder> none;
        // An empty account list means no accounts, not all of them.
        orderLoadAccountOrders(QStringList{}, TOrderFactory(), none.sink());
        EXPECT_TRUE(none.rows.empty());
    }
    {
        Collected<TexchOrder> e;
        orderLoadAccountExchOrders(QStringLiteral("A2"), TExchOrderFactory(), e.sink());
        EXPECT_EQ(exchNumbers(e), QStringList({"E2"}));
        Collected<TexchOrder> list;
        // A plain account and the one with quotes in the same list: each has to be escaped by
        // itself for both E1 and E3 to be found.
        orderLoadAccountExchOrders(QStringList{"A1", "x') or ('1'='1"}, TExchOrderFactory(), list.sink());
        EXPECT_EQ(exchNumbers(list), QStringList({"E1", "E3"}));
        Collected<TtolvTrade> t;
        orderLoadAccountTrades(QStringList{"A2"}, t.sink());
        EXPECT_EQ(tradeNumbers(t), QStringList({"T2"}));
        Collected<TtolvTrade> one;
        orderLoadAccountTrades(QStringLiteral("A1"), one.sink());
        EXPECT_EQ(tradeNumbers(one), QStringList({"T1"}));
    }
    {
        Collected<TexchOrder> e;
        orderLoadExchOrdersByOrderNum("O2", TExchOrderFactory(), e.sink());
        EXPECT_EQ(exchNumbers(e), QStringList({"E2"}));
        Collected<TtolvTrade> byOrder;
        // The trade row holds no order number in this test, so T1 is reached from O1 by way of
        // sub-order E1.
        orderLoadTradesByOrderNum("O1", byOrder.sink());
        EXPECT_EQ(tradeNumbers(byOrder), QStringList({"T1"}));
        Collected<TtolvTrade> byExch;
        orderLoadTradesByExchNum("E3", byExch.sink());
        // Fatal, because the checks below index the first row. They also show 'Complete' read as
        // status 3 and the minute that Trade made from the 3 in T3.
        ASSERT_EQ(tradeNumbers(byExch), QStringList({"T3"}));
        EXPECT_EQ(byExch.rows[0]->Status, 3);
        EXPECT_EQ(byExch.rows[0]->ExeTime, "10:03:00");
        EXPECT_EQ(byExch.rows[0]->BrokerID, "9999");
        Collected<TtolvTrade> injected;
        // No sub-order has this text as its number, so the right answer is no row at all.
        orderLoadTradesByExchNum("x') or ('1'='1", injected.sink());
        EXPECT_TRUE(injected.rows.empty());
    }
    {
        // Manual trades and the sub-orders that have them.
        Collected<TexchOrder> e;
        orderLoadManuExches(e.sink());
        ASSERT_EQ(exchNumbers(e), QStringList({"E2"}));
        EXPECT_EQ(e.rows[0]->Value44, 1);
        Collected<TtolvSEHKManuTrade> t;
        orderLoadManuTrades(t.sink());
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0]->TradeNo, "T2");
        EXPECT_EQ(t.rows[0]->TradeType, 1);
    }
}

// O2 is inserted before O1, so the expected list can only come from the loader's own sorting and
// not from the order of insertion.
TEST_F(OrderDatabaseTest, FactoriesMakeTheRecordsAndRowsComeInOrder)
{
    Order("O2", "A1", "U1");
    Order("O1", "A1", "U1");
    int made = 0;
    Collected<TtolvOrder> got;
    // The counter shows that the caller's factory is used once per row: two rows, two records.
    orderLoadAccountOrders(QStringLiteral("A1"), [&made] {
        ++made;
        return std::make_unique<TtolvOrder>();
    }, got.sink());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Numbers(got.rows), QStringList({"O1", "O2"}));
    // Without a sink the rows are dropped (and freed).
    orderLoadAccountOrders(QStringLiteral("A1"), TOrderFactory(), TOrderSink());
}

// A module whose alias leads to a section that does not exist cannot open a connection. The loader
// has to report that in one log line and return normally.
TEST_F(OrderDatabaseTest, WithoutAConnectionLoadersLogAndDeliverNothing)
{
    // The link is cleared first, because the assignment below destroys the module it points to.
    // The new module is installed only after that, since destroying a module also uninstalls it.
    TDatabaseLink::SetInstance(nullptr);
    dm = std::make_unique<TTolvDM>(dir.filePath("missing.ini"), [](const QString &, const QString &) {
        return QStringLiteral("NOSUCH");
    });
    TDatabaseLink::SetInstance(dm.get());
    testsupport::LogCapture log;
    Collected<TtolvOrder> got;
    orderLoadOrders(TOrderFactory(), got.sink());
    EXPECT_TRUE(got.rows.empty());
    EXPECT_EQ(log.Count("Order database: no open connection"), 1) << log.Lines().join('\n').toStdString();
}

// A trade is inside a range when its price is within the range and quantity times price, without
// its sign, reaches Amount_To. The rows must be in the table before the TDBTradeWarnTable is made.
TEST_F(OrderDatabaseTest, TradeWarningRanges)
{
    ASSERT_TRUE(tdb.Exec("insert into tradewarn values (0, 10, 999999, 50000), (10, 100, 0, 200000)"));
    TDBTradeWarnTable table;
    ASSERT_EQ(table.Ranges().size(), 2u);
    struct Case
    {
        int quantity;
        long double price;
        bool inside;
    };
    // The amounts, worked out: 5000 at 10 is exactly 50,000 and counts, 4999 at 10 is 49,990 and
    // does not. 10000 at 5 is again 50,000, with either sign. 2000 at 100 just reaches the 200,000
    // of the second range, while 2000 at 100.01 has the amount but too high a price.
    const Case cases[] = {
        {5000, 10, true},     // at "Price_To" with the amount at "Amount_To"
        {4999, 10, false},    // just under the amount; the second range needs 200,000
        {10000, 5, true},     // "Amount_From" (999,999) plays no part
        {-10000, 5, true},    // the amount is taken whole
        {2000, 100, true},
        {2000, 100.01L, false}, // above every range
        {100, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " @ " << double(c.price));
        EXPECT_EQ(table.InsideWarnRange(c.quantity, c.price), c.inside);
    }

    // An installed table replaces the database one and is not freed by it.
    TTradeWarnTable own({{0, 1, 0, 0}});
    TTradeWarnTable::SetInstance(&own);
    EXPECT_EQ(TTradeWarnTable::GetInstance(), &own);
    // The table lives on this function's stack, so it has to be uninstalled before the function
    // ends or later callers would get a dangling pointer.
    TTradeWarnTable::SetInstance(nullptr);
    EXPECT_NE(TTradeWarnTable::GetInstance(), &own);
}

// Each row adds one text to a Chinese and one to an English list, chosen by its sort. Blanks
// around the texts are cut off, and a row with a null sort joins the reject lists, behind
// 'Refused' here.
TEST_F(OrderDatabaseTest, RejectReasonsBySortOfMessage)
{
    ASSERT_TRUE(tdb.Exec("insert into Reject_Reason values ('PEND_APPROVAL', ' 待批 ', ' Awaiting '), "
                         "('APPROVAL', '批准', 'Approved '), ('REJECT', '拒絕', 'Refused'), "
                         "(NULL, '其他', 'Other')"));
    TRejectReason reasons;
    EXPECT_EQ(reasons.PendApprovalReasonChi, QStringList({"待批"}));
    EXPECT_EQ(reasons.PendApprovalReasonEng, QStringList({"Awaiting"}));
    EXPECT_EQ(reasons.ApprovalReasonEng, QStringList({"Approved"}));
    EXPECT_EQ(reasons.ApprovalReasonChi, QStringList({"批准"}));
    EXPECT_EQ(reasons.RejectReasonEng, QStringList({"Refused", "Other"}));
    EXPECT_EQ(reasons.RejectReasonChi, QStringList({"拒絕", "其他"}));

    // i-Mode has no broker database: nothing is read.
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const short mode = profile->ConnectionMode;
    profile->ConnectionMode = TRv7ApplicationProfile::IMode;
    // The constructor does the reading, so the mode matters only during this line and is put back
    // at once for the tests that follow. The table still has its rows, which is why empty lists
    // prove that it was not read.
    TRejectReason iMode;
    profile->ConnectionMode = mode;
    EXPECT_TRUE(iMode.RejectReasonEng.isEmpty());
    EXPECT_TRUE(iMode.PendApprovalReasonEng.isEmpty());
}

} // namespace
