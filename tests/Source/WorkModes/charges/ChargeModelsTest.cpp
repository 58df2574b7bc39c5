// The commission and fee models of DB-Mode (two procedures of the test
// PostgreSQL server, read through the database module under "tolvdata") and
// of AE-Mode (two queries of the simulated trading server).
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/WorkModes/AETolvCharge.h"
#include "Source/WorkModes/dbTolvCharge.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using testsupport::TestDatabase;
using testsupport::WaitUntil;
using workmodetest::Site;

namespace {

const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\nNewORD=yes\n"));

std::unique_ptr<TtolvOrder> Order(const QString &account, const QString &operatorCode)
{
    auto order = std::make_unique<TtolvOrder>();
    order->Account = account;
    order->OrderSource = operatorCode;
    return order;
}

class DbChargeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tdb.SettingsSection(QStringLiteral("BROKERDB")).toUtf8());
        f.close();
        dm = std::make_unique<TTolvDM>(f.fileName(), [](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("BROKERDB") : QString();
        });
        TDatabaseLink::SetInstance(dm.get());
        ASSERT_TRUE(tdb.ExecScript("charges.sql")) << tdb.Error().toStdString();
        Exec("insert into account_commission values ('A1', 'I', 0.0025, 50), ('A1', NULL, 0.003, 80), "
             "('A2', 'D', 0.001, 30)");
        Exec("insert into account_fee values ('A1', 1, 0.0027, 0.00002, 2, 100)");
    }
    void TearDown() override
    {
        TDatabaseLink::SetInstance(nullptr);
        dm.reset();
    }
    void Exec(const QString &sql) { ASSERT_TRUE(tdb.Exec(sql)) << tdb.Error().toStdString(); }
    // The calls the procedures noted: procedure, account, operator flag
    // ("<null>" for null) and the number of arguments.
    QStringList Calls()
    {
        QStringList calls;
        QSqlQuery q(tdb.Database());
        EXPECT_TRUE(q.exec("select procedure_name, account, operatorflag, arguments from charge_call"));
        while (q.next())
            calls << QStringLiteral("%1 %2 %3 %4")
                         .arg(q.value(0).toString(), q.value(1).toString(),
                              q.value(2).isNull() ? QStringLiteral("<null>") : q.value(2).toString())
                         .arg(q.value(3).toInt());
        return calls;
    }

    QTemporaryDir dir;
    TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
};

} // namespace

// Each record is read once, when first asked for, and is complete when the
// request returns. The operator code is bound only when the operator-code
// flag gives the record one; an empty one goes as null.
TEST_F(DbChargeTest, CommissionAndFeeAreReadOnceThroughTheProcedures)
{
    struct Case {
        bool byOperator;
        const char *account;
        const char *operatorCode;
        double rate;
        double minimum;
        const char *call;
    };
    const Case cases[] = {
        {true, "A1", "I", 0.0025, 50, "sp_getCommission A1 I 4"},
        {false, "A1", "I", 0.003, 80, "sp_getCommission A1 <null> 4"},
        {true, "A2", "D", 0.001, 30, "sp_getCommission A2 D 4"},
        {true, "A3", "I", 0, 0, "sp_getCommission A3 I 4"}, // no row: the procedure answers nulls
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.account) + "." + c.operatorCode + (c.byOperator ? " by operator" : ""));
        Exec("delete from charge_call");
        dbTolvCharge charge(false);
        charge.CommissionByMarket = c.byOperator;
        const tolvCommission *record = charge.ordCommisionOf(*Order(c.account, c.operatorCode));
        EXPECT_DOUBLE_EQ(record->CmsRate, c.rate);
        EXPECT_DOUBLE_EQ(record->MinCms, c.minimum);
        EXPECT_EQ(charge.ordCommisionOf(*Order(c.account, c.operatorCode)), record);
        EXPECT_EQ(Calls(), QStringList{c.call}) << "asked once";
    }

    Exec("delete from charge_call");
    dbTolvCharge charge(false);
    const tolvAcctFee *fee = charge.feeof("A1");
    EXPECT_DOUBLE_EQ(fee->StampR, 1);
    EXPECT_DOUBLE_EQ(fee->LevyR, 0.0027);
    EXPECT_DOUBLE_EQ(fee->CCASSR, 0.00002);
    EXPECT_DOUBLE_EQ(fee->CCASSmin, 2);
    EXPECT_DOUBLE_EQ(fee->CCASSmax, 100);
    EXPECT_EQ(charge.feeof("A1"), fee);
    const tolvAcctFee *none = charge.feeof("A9");
    EXPECT_DOUBLE_EQ(none->StampR + none->LevyR + none->CCASSR + none->CCASSmin + none->CCASSmax, 0);
    EXPECT_EQ(Calls(), (QStringList{"sp_getFee A1 <null> 6", "sp_getFee A9 <null> 6"}));
}

// With "NewORD" the newer procedures are called with their extra
// parameters; what those answer is not read.
TEST_F(DbChargeTest, NewOrdDeclaresTheNewerParameters)
{
    dbTolvCharge fromSettings;
    EXPECT_EQ(fromSettings.CommissionParameters().size(), 7) << "\"NewORD\" starts with y";
    EXPECT_EQ(fromSettings.FeeParameters().size(), 12);
    EXPECT_EQ(dbTolvCharge(false).CommissionParameters().size(), 4);

    fromSettings.CommissionByMarket = true;
    const tolvCommission *record = fromSettings.ordCommisionOf(*Order("A1", "I"));
    EXPECT_DOUBLE_EQ(record->CmsRate, 0.0025);
    EXPECT_DOUBLE_EQ(record->MinCms, 50);
    const tolvAcctFee *fee = fromSettings.feeof("A1");
    EXPECT_DOUBLE_EQ(fee->LevyR, 0.0027);
    EXPECT_DOUBLE_EQ(fee->CCASSmax, 100);
    EXPECT_EQ(Calls(), (QStringList{"sp_getCommission A1 I 7", "sp_getFee A1 <null> 12"}));
}

// A procedure that fails is logged with the account; the record keeps the
// values it had and nothing reaches the caller.
TEST_F(DbChargeTest, AFailingProcedureIsLoggedAndKeepsTheValues)
{
    Exec("drop table account_commission cascade");
    Exec("drop table account_fee cascade");
    testsupport::LogCapture log;
    dbTolvCharge charge(false);
    charge.CommissionByMarket = true;
    const tolvCommission *record = charge.ordCommisionOf(*Order("A1", "I"));
    EXPECT_DOUBLE_EQ(record->CmsRate, 0);
    EXPECT_DOUBLE_EQ(record->MinCms, 0);
    const tolvAcctFee *fee = charge.feeof("A1");
    EXPECT_DOUBLE_EQ(fee->StampR, 0);
    const QStringList commissionLog = log.Matching("Cannot get Commission: ");
    ASSERT_EQ(commissionLog.size(), 1);
    EXPECT_TRUE(commissionLog.first().endsWith(" for A1")) << commissionLog.first().toStdString();
    EXPECT_TRUE(commissionLog.first().contains("account_commission")) << "the database's own text";
    const QStringList feeLog = log.Matching("Cannot get Account fee: ");
    ASSERT_EQ(feeLog.size(), 1);
    EXPECT_TRUE(feeLog.first().endsWith(" for A1")) << feeLog.first().toStdString();

    // Without a connection the same holds.
    TDatabaseLink::SetInstance(nullptr);
    log.Clear();
    const tolvAcctFee *other = charge.feeof("A2");
    EXPECT_DOUBLE_EQ(other->StampR, 0);
    EXPECT_EQ(log.Count("Cannot get Account fee: "), 1);
}

// A procedure answering an infinite or undefined rate is refused like any
// value that is no number: logged, the record left at zero.
TEST_F(DbChargeTest, AnInfiniteOrUndefinedRateIsNoNumber)
{
    Exec("insert into account_commission values ('A4', 'I', 'NaN', 50), ('A5', 'I', 0.001, '-Infinity')");
    Exec("insert into account_fee values ('A4', 1, 'Infinity', 0, 0, 0)");
    testsupport::LogCapture log;
    dbTolvCharge charge(false);
    charge.CommissionByMarket = true;
    for (const char *account : {"A4", "A5"}) {
        SCOPED_TRACE(account);
        const tolvCommission *record = charge.ordCommisionOf(*Order(account, "I"));
        EXPECT_DOUBLE_EQ(record->CmsRate, 0);
        EXPECT_DOUBLE_EQ(record->MinCms, 0);
    }
    const tolvAcctFee *fee = charge.feeof("A4");
    EXPECT_DOUBLE_EQ(fee->StampR + fee->LevyR, 0);
    EXPECT_EQ(log.Count("is not a valid floating point value for @CmsRate for A4"), 1);
    EXPECT_EQ(log.Count("is not a valid floating point value for @MinCms for A5"), 1);
    EXPECT_EQ(log.Count("is not a valid floating point value for @LevyR for A4"), 1);
}

// AE-Mode: a commission is asked by account and operator code, a fee by
// account; the replies fill the records and fire "CommissionNFee".
TEST(AEChargeTest, RecordsAreFilledByTheReplies)
{
    Site site;
    site.sim.SetCustomReply("LoadCommission", "", {"10|A1|400|I|200|0.0025|201|50|"});
    site.sim.SetCustomReply("LoadFee", "", {"10|A1|200|1|201|0.0027|202|0.00002|203|2|204|abc|"});
    ASSERT_TRUE(site.Start());
    AETolvCharge charge(&site.its);
    charge.CommissionByMarket = true;
    int fired = 0;
    QList<QString> firedFor;
    charge.RegisterCommissionNFee(&fired, [&](void *data, void *) {
        ++fired;
        firedFor << static_cast<TAttrObject *>(data)->getValue(457);
    });

    const tolvCommission *record = charge.ordCommisionOf(*Order("A1", "I"));
    EXPECT_DOUBLE_EQ(record->CmsRate, 0) << "the values arrive later";
    const tolvAcctFee *fee = charge.feeof("A1");
    ASSERT_TRUE(WaitUntil([&] { return fired == 2; }));
    EXPECT_DOUBLE_EQ(record->CmsRate, 0.0025);
    EXPECT_DOUBLE_EQ(record->MinCms, 50);
    EXPECT_DOUBLE_EQ(fee->StampR, 1);
    EXPECT_DOUBLE_EQ(fee->LevyR, 0.0027);
    EXPECT_DOUBLE_EQ(fee->CCASSR, 0.00002);
    EXPECT_DOUBLE_EQ(fee->CCASSmin, 2);
    EXPECT_DOUBLE_EQ(fee->CCASSmax, 0) << "not a number";
    EXPECT_EQ(firedFor, (QList<QString>{"LoadCommission", "LoadFee"}));
    QList<QByteArray> asked;
    for (const QByteArray &q : site.sim.CustomQueries())
        if (q.contains("LoadCommission") || q.contains("LoadFee"))
            asked << q;
    EXPECT_EQ(asked, (QList<QByteArray>{"ITS|customquery|457|LoadCommission|10|A1|11|I|",
                                        "ITS|customquery|457|LoadFee|10|A1|"}));
    charge.RemoveCommissionNFee(&fired);
}

// Without an operator code nothing is asked and the record keeps its zeros;
// a reply for another operator code updates nothing but still fires.
TEST(AEChargeTest, EmptyOperatorCodeAsksNothingAndOtherCodesUpdateNothing)
{
    Site site;
    site.sim.SetCustomReply("LoadCommission", "", {"10|A1|400|X|200|0.5|201|99|"});
    ASSERT_TRUE(site.Start());
    AETolvCharge charge(&site.its);
    int fired = 0;
    charge.RegisterCommissionNFee(&fired, [&](void *, void *) { ++fired; });

    const tolvCommission *plain = charge.ordCommisionOf(*Order("A1", "I")); // flag off: no operator code
    testsupport::Pump(50);
    EXPECT_EQ(site.Queries("LoadCommission"), 0);
    EXPECT_DOUBLE_EQ(plain->CmsRate, 0);
    EXPECT_DOUBLE_EQ(plain->MinCms, 0);

    charge.CommissionByMarket = true;
    const tolvCommission *asked = charge.ordCommisionOf(*Order("A1", "D"));
    ASSERT_TRUE(WaitUntil([&] { return fired == 1; }));
    EXPECT_EQ(site.Queries("LoadCommission"), 1);
    EXPECT_DOUBLE_EQ(asked->CmsRate, 0) << "the reply named operator X";
    EXPECT_DOUBLE_EQ(plain->CmsRate, 0);
    charge.RemoveCommissionNFee(&fired);
}

// The model takes its handlers back when it goes: a reply after that
// reaches nothing.
TEST(AEChargeTest, ARemovedModelHearsNoReplies)
{
    Site site;
    site.sim.SetCustomReply("LoadFee", "", {"10|A1|200|1|"});
    ASSERT_TRUE(site.Start());
    {
        AETolvCharge charge(&site.its);
        charge.feeof("A1");
    }
    EXPECT_FALSE(site.its.OnFee.Assigned());
    EXPECT_FALSE(site.its.OnCommission.Assigned());
    ASSERT_TRUE(WaitUntil([&] { return site.Queries("LoadFee") == 1; }));
    testsupport::Pump(50);
}

// The simulator's demo book answers the models by account and operator
// code; what it does not hold gets no row.
TEST(AEChargeTest, TheDemoBookAnswersByAccountAndOperatorCode)
{
    Site site;
    site.sim.Charges = brokersim::SimChargeBook::Demo();
    ASSERT_TRUE(site.Start());
    AETolvCharge charge(&site.its);
    charge.CommissionByMarket = true;
    int fired = 0;
    charge.RegisterCommissionNFee(&fired, [&](void *, void *) { ++fired; });
    const tolvCommission *demoI = charge.ordCommisionOf(*Order("DEMO", "I"));
    const tolvCommission *demoD = charge.ordCommisionOf(*Order("DEMO", "D"));
    const tolvCommission *other = charge.ordCommisionOf(*Order("NOBODY", "I"));
    const tolvAcctFee *fee = charge.feeof("VIP01");
    ASSERT_TRUE(WaitUntil([&] { return fired == 3; }));
    testsupport::Pump(50);
    EXPECT_DOUBLE_EQ(demoI->CmsRate, 0.0025);
    EXPECT_DOUBLE_EQ(demoD->MinCms, 40);
    EXPECT_DOUBLE_EQ(other->CmsRate, 0);
    EXPECT_DOUBLE_EQ(fee->CCASSmax, 200);
    EXPECT_EQ(site.Queries("LoadCommission"), 3);
    charge.RemoveCommissionNFee(&fired);
}

TEST(SimChargeBook, ClosingDatesCountWeekdays)
{
    struct Case {
        const char *last;
        int days;
        const char *date;
    };
    const Case cases[] = {
        {"2026/12/24", -3, "2026-12-21"}, {"2026/12/24", -4, "2026-12-18"}, {"2026/12/24", 0, "2026-12-24"},
        {"2026/12/24", 2, "2026-12-28"},  {"2026-12-24", -1, ""},           {"2026/12/24", 99999, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(brokersim::SimChargeBook::WeekdaysFrom(c.last, c.days), c.date) << c.last << " " << c.days;
}
