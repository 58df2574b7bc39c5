// The risk models of DB-Mode (the test PostgreSQL server's "Riskman_File"
// and two procedures, read through the database module under "tolvdata")
// and of the network modes (the simulated trading server): records, their
// states, the closing date of a product and the pushed "attribute" item.
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/WorkModes/TAERiskManModel.h"
#include "Source/WorkModes/TDBRiskManModel.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using testsupport::TestDatabase;
using testsupport::WaitUntil;
using workmodetest::Site;

namespace {

const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\n"));

using State = TRiskManRecordStatus;

// The price items the models read their products from: the last created
// subscription manager, here one without a server.
struct Prices {
    TsubMgr manager{nullptr};
    // An item with data: exchange (20), last date (29) and underlying (141),
    // each left out when empty.
    void Product(const QString &symbol, const QString &exchange, const QString &lastDate, const QString &underlying)
    {
        TsubItem *item = manager.SymbolOfStatic(symbol);
        item->setValue(1, symbol); // data even when the three are all left out
        if (!exchange.isEmpty())
            item->setValue(20, exchange);
        if (!lastDate.isEmpty())
            item->setValue(29, lastDate);
        if (!underlying.isEmpty())
            item->setValue(141, underlying);
    }
};

// Installs the model as the main window does and takes it back at the end.
template <class T>
struct Installed {
    T *model;
    template <class... Args>
    explicit Installed(Args &&...args)
    {
        auto made = TRiskManModel::Create<T>(std::forward<Args>(args)...);
        model = made.get();
        TRiskManModel::SetInstance(std::move(made));
    }
    ~Installed() { TRiskManModel::SetInstance(nullptr); }
    T *operator->() const { return model; }
};

// Counts the announcements, with what each said.
struct Announcements {
    QStringList seen; // attribute "=" value "/" state
    TRiskManModel *model;
    explicit Announcements(TRiskManModel *m) : model(m)
    {
        model->RegisterAttributeCallBack(this, [this](void *data, void *) {
            const auto *r = static_cast<const TRiskManRecord *>(data);
            // The item's empty first image announces a nameless record.
            if (!r->AttrName.isEmpty())
                seen << QStringLiteral("%1=%2/%3").arg(r->AttrName, r->Value).arg(int(r->State));
        });
    }
    ~Announcements() { model->RemoveAttributeCallBack(this); }
};

class DbRiskTest : public ::testing::Test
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
        ASSERT_TRUE(tdb.ExecScript("riskman.sql")) << tdb.Error().toStdString();
        session.LoginID = "alice";
        session.OperatorCode = "I";
        TRv7BaseSessionModel::SetInstance(&session);
    }
    void TearDown() override
    {
        TRv7BaseSessionModel::SetInstance(nullptr);
        TDatabaseLink::SetInstance(nullptr);
        dm.reset();
    }
    void Exec(const QString &sql) { ASSERT_TRUE(tdb.Exec(sql)) << tdb.Error().toStdString(); }
    void Attribute(const QString &target, const QString &type, const QString &id, const QString &name,
                   const QString &value)
    {
        Exec(QStringLiteral("insert into Riskman_File values ('%1', '%2', '%3', '%4', '%5')")
                 .arg(target, type, id, name, value));
    }
    // The trade-date calls: exchange|market|start|days|end|product.
    QStringList TradeDateCalls()
    {
        QStringList calls;
        QSqlQuery q(tdb.Database());
        EXPECT_TRUE(q.exec("select exchange, market, startdate, days, enddate, handle from trade_date_call"));
        while (q.next())
            calls << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(q.value(0).toString(), q.value(1).toString(),
                              q.value(2).toDate().toString(Qt::ISODate), q.value(3).toString(),
                              q.value(4).toDate().toString(Qt::ISODate), q.value(5).toString());
        return calls;
    }

    QTemporaryDir dir;
    TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
    TRv7TestingSessionModel session;
};

} // namespace

// A record is read once: two rows keep the second, no row leaves state 2,
// and rows added later are not seen.
TEST_F(DbRiskTest, AttributesAreReadOnceAndTheLastRowWins)
{
    Attribute("ORD", "13", "alice", "APPRLMTUP", "5000");
    Attribute("ORD", "13", "alice", "APPRLMTUP", "7000");
    Attribute("ORD", "13", "bob", "APPRLMTUP", "1");
    Installed<TDBRiskManModel> model;
    struct Case {
        const char *user;
        State state;
        const char *value;
    };
    const Case cases[] = {
        {"alice", State::rmRecStatusTrue, "7000"},
        {"bob", State::rmRecStatusTrue, "1"},
        {"carol", State::rmRecStatusFalse, ""},
        {"x' or '1'='1", State::rmRecStatusFalse, ""}, // a value, never SQL
    };
    for (const Case &c : cases) {
        const TRiskManRecord *r = model->GetRiskmanRecord("ORD", "13", c.user, "APPRLMTUP");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->State, c.state) << c.user;
        EXPECT_EQ(r->Value, c.value) << c.user;
    }
    Attribute("ORD", "13", "carol", "APPRLMTUP", "9");
    EXPECT_EQ(model->GetRiskmanRecord("ORD", "13", "carol", "APPRLMTUP")->State, State::rmRecStatusFalse);
    TUserRiskManModel reader;
    EXPECT_DOUBLE_EQ(reader.GetApprovalLimitUpperBound("alice"), 7000) << "through the installed model";
}

// A statement that fails is logged and leaves the record new: the next
// request reads again.
TEST_F(DbRiskTest, AFailedReadIsLoggedAndAskedAgain)
{
    Exec("alter table Riskman_File rename to Riskman_Gone");
    Installed<TDBRiskManModel> model;
    testsupport::LogCapture log;
    const TRiskManRecord *r = model->GetRiskmanRecord("ORD", "13", "alice", "APPRLMTUP");
    EXPECT_EQ(r->State, State::rmRecStatusNull);
    EXPECT_EQ(log.Count("Risk model: cannot read Riskman_File"), 1);
    Exec("alter table Riskman_Gone rename to Riskman_File");
    Attribute("ORD", "13", "alice", "APPRLMTUP", "5000");
    r = model->GetRiskmanRecord("ORD", "13", "alice", "APPRLMTUP");
    EXPECT_EQ(r->State, State::rmRecStatusTrue);
    EXPECT_EQ(r->Value, "5000");
}

// The closing date is n trading days before the product's last date, n
// from the product's (or else its underlying's) "ClosePosDate" entry of
// the session's operator code.
TEST_F(DbRiskTest, ClosingDateIsTradingDaysBeforeTheLastDate)
{
    Prices prices;
    prices.Product("HSIZ6", "HKFE", "2026/12/24", "HSI");
    prices.Product("MHIZ6", "HKFE", "2026/12/24", "MHI");
    prices.Product("HHIZ6", "HKFE", "2026/12/24", "HHI");
    prices.Product("NOLAST", "HKFE", "", "HSI");
    Attribute("ORD", "0", "HSIZ6", "ClosePosDate", "D=2,I=3");
    Attribute("ORD", "141", "MHI", "ClosePosDate", "I=1");
    Attribute("ORD", "0", "HHIZ6", "ClosePosDate", "D=2");
    Attribute("ORD", "141", "HSI", "ClosePosDate", "I=9");
    Exec("insert into trade_holiday values ('HKFE', '2026-12-22')");
    Installed<TDBRiskManModel> model;

    struct Case {
        const char *product;
        State state;
        const char *value;
    };
    const Case cases[] = {
        {"HSIZ6", State::rmRecStatusTrue, "2026-12-18"}, // 23, 21, 18: the 22nd is a holiday
        {"MHIZ6", State::rmRecStatusTrue, "2026-12-23"}, // the underlying's entry
        {"HHIZ6", State::rmRecStatusFalse, ""},          // no entry for I: not asked
        {"NOLAST", State::rmRecStatusFalse, ""},         // no last date: never filled
        {"NOITEM", State::rmRecStatusNull, ""},          // no price data yet: asked later
    };
    for (const Case &c : cases) {
        const TRiskManRecord *r = model->GetSymbolClosingDateTime(c.product);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->State, c.state) << c.product;
        EXPECT_EQ(r->Value, c.value) << c.product;
        EXPECT_EQ(model->GetSymbolClosingDateTime(c.product), r);
    }
    EXPECT_EQ(TradeDateCalls(), (QStringList{"HKFE||2026-12-24|-3|2026-12-24|HSIZ6",
                                             "HKFE||2026-12-24|-1|2026-12-24|MHIZ6"}));
    EXPECT_EQ(model->GetRiskmanRecord("ORD", "0", "HSIZ6", "ClosePosDate")->Value, "D=2,I=3");
    EXPECT_EQ(model->FindRecord(TRiskManRecord::MakeKey("ORD", "0", "NOITEM", "ClosePosDate")), nullptr)
        << "without price data the parameter is not read";

    // Price data arriving makes the next request read.
    prices.Product("NOITEM", "HKFE", "2026/12/24", "HSI");
    EXPECT_EQ(model->GetSymbolClosingDateTime("NOITEM")->Value, "2026-12-10") << "nine days back, by HSI";
}

// A trade-date procedure that fails leaves the closing date new.
TEST_F(DbRiskTest, AFailedTradeDateIsAskedAgain)
{
    Prices prices;
    prices.Product("HSIZ6", "HKFE", "2026/12/24", "HSI");
    Attribute("ORD", "0", "HSIZ6", "ClosePosDate", "I=3");
    Exec("alter table trade_date_call rename to trade_date_gone");
    Installed<TDBRiskManModel> model;
    testsupport::LogCapture log;
    EXPECT_EQ(model->GetSymbolClosingDateTime("HSIZ6")->State, State::rmRecStatusNull);
    EXPECT_EQ(log.Count("Risk model: cannot read the closing date of HSIZ6"), 1);
    Exec("alter table trade_date_gone rename to trade_date_call");
    EXPECT_EQ(model->GetSymbolClosingDateTime("HSIZ6")->Value, "2026-12-21");
}

// The pushed attributes come on the item "attribute" of the login
// instance's order data feed.
TEST_F(DbRiskTest, PushedAttributesComeFromTheOrderDataFeed)
{
    Attribute("ORD", "13", "alice", "APPRLMTUP", "5000");
    TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
    TRv7ConnectionManager::GetInstance()->AddServerInstance("I1");
    TRv7ConnectionManager::GetInstance()->AddTolvId("alice", false, "I1");
    TsubMgr feed(nullptr);
    ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr(TSubMgrTable::OrderDataKey("I1"), &feed));
    {
        Installed<TDBRiskManModel> model;
        ASSERT_TRUE(feed.containSymbol("attribute"));
        TsubItem *item = feed.symbolOf("attribute");
        EXPECT_EQ(item->CallbackCount(), 1);
        const TRiskManRecord *r = model->GetRiskmanRecord("ORD", "13", "alice", "APPRLMTUP");
        Announcements heard(model.model);
        item->processCommand("update|attribute|0|APPRLMTUP|9|alice|11|13|20|ORD|25|8000|187|1|");
        item->DispatchData("update|attribute|");
        EXPECT_EQ(r->Value, "8000");
        EXPECT_EQ(heard.seen, QStringList{"APPRLMTUP=8000/1"});
    }
    EXPECT_EQ(feed.symbolOf("attribute")->CallbackCount(), 0) << "taken back with the model";
    TRv7ConnectionManager::SetInstance(nullptr);
}

namespace {

// The network-mode model over the simulated trading server, installed.
struct AESite {
    Site site;
    Prices prices;
    std::unique_ptr<Installed<TAERiskManModel>> model;
    bool Start()
    {
        site.session.OperatorCode = "I";
        if (!site.Start())
            return false;
        model = std::make_unique<Installed<TAERiskManModel>>(&site.its);
        return true;
    }
    ~AESite() { model.reset(); }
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

// A record is asked once (state 3); its reply sets state 1 with tag 204 and
// fires the channel; a row for a record never asked is dropped.
TEST(AERiskTest, AttributesAreAskedOnceAndFilledByTheReply)
{
    AESite s;
    s.site.sim.SetCustomReply("LoadRiskManAttributeValue", "",
                              {"200|ORD|201|13|202|bob|203|APPRLMTUP|204|1|",
                               "200| ORD |201|13|202|alice|203|APPRLMTUP|204| 5000 |"});
    ASSERT_TRUE(s.Start());
    TAERiskManModel *model = s.model->model;
    Announcements heard(model);
    const TRiskManRecord *r = model->GetRiskmanRecord("ORD", "13", "alice", "APPRLMTUP");
    EXPECT_EQ(r->State, State::rmRecStatusRequested);
    EXPECT_EQ(model->GetRiskmanRecord("ORD", "13", "alice", "APPRLMTUP"), r);
    ASSERT_TRUE(WaitUntil([&] { return r->State == State::rmRecStatusTrue; }));
    EXPECT_EQ(r->Value, "5000");
    EXPECT_EQ(heard.seen, QStringList{"APPRLMTUP=5000/1"});
    EXPECT_EQ(s.Asked("LoadRiskManAttributeValue"),
              QList<QByteArray>{"ITS|customquery|457|LoadRiskManAttributeValue|200|ORD|201|13|202|alice|203|APPRLMTUP|"});
    EXPECT_EQ(model->FindRecord(TRiskManRecord::MakeKey("ORD", "13", "bob", "APPRLMTUP")), nullptr);
    EXPECT_EQ(model->Records().Count(), 1);
}

// The closing date waits for the close-position parameter: its arrival asks
// for the date (three days back for operator I) without a further call.
TEST(AERiskTest, TheParameterArrivingAsksForTheClosingDate)
{
    AESite s;
    s.site.sim.SetCustomReply("LoadClosePosDate", "", {"0|HSIZ6|200|ORD|203|ClosePosDate|204|D=2,I=3|"});
    s.site.sim.SetCustomReply("LoadClosingDate", "", {"0|HSIZ6|200| 2026-12-21 |"});
    s.prices.Product("HSIZ6", "HKFE", "2026/12/24", "HSI");
    ASSERT_TRUE(s.Start());
    TAERiskManModel *model = s.model->model;
    Announcements heard(model);
    const TRiskManRecord *closing = model->GetSymbolClosingDateTime("HSIZ6");
    EXPECT_EQ(closing->State, State::rmRecStatusNull) << "the parameter is not there yet";
    EXPECT_EQ(model->FindRecord(TRiskManRecord::MakeKey("ORD", "0", "HSIZ6", "ClosePosDate"))->State,
              State::rmRecStatusRequested);
    ASSERT_TRUE(WaitUntil([&] { return closing->State == State::rmRecStatusTrue; }));
    EXPECT_EQ(closing->Value, "2026-12-21");
    EXPECT_EQ(s.Asked("LoadClosePosDate"),
              QList<QByteArray>{
                  "ITS|customquery|457|LoadClosePosDate|0|HSIZ6|141|HSI|200|ORD|201|0|202|141|203|ClosePosDate|"});
    EXPECT_EQ(s.Asked("LoadClosingDate"),
              QList<QByteArray>{"ITS|customquery|457|LoadClosingDate|20|HKFE|29|2026/12/24|4|-3|0|HSIZ6|"});
    EXPECT_EQ(heard.seen, (QStringList{"ClosePosDate=D=2,I=3/1", "ClosingDate=2026-12-21/1"}));
    model->GetSymbolClosingDateTime("HSIZ6");
    testsupport::Pump(50);
    EXPECT_EQ(s.Asked("LoadClosingDate").size(), 1) << "asked once";
}

// Nothing is asked for a product without price data, nor for a parameter
// without an entry for the operator code (the date stays new); without a
// last date the date is given up (state 2).
TEST(AERiskTest, WhatLeavesTheClosingDateUnasked)
{
    AESite s;
    s.site.sim.SetCustomReply("LoadClosePosDate", "",
                              {"0|HHIZ6|200|ORD|203|ClosePosDate|204|D=2|",
                               "0|NOLAST|200|ORD|203|ClosePosDate|204|I=2|"});
    s.prices.Product("HHIZ6", "HKFE", "2026/12/24", "HHI");
    s.prices.Product("NOLAST", "HKFE", "", "HSI");
    ASSERT_TRUE(s.Start());
    TAERiskManModel *model = s.model->model;
    const TRiskManRecord *noItem = model->GetSymbolClosingDateTime("NOITEM");
    const TRiskManRecord *noEntry = model->GetSymbolClosingDateTime("HHIZ6");
    const TRiskManRecord *noLast = model->GetSymbolClosingDateTime("NOLAST");
    ASSERT_TRUE(WaitUntil([&] { return noLast->State == State::rmRecStatusFalse; }));
    ASSERT_TRUE(WaitUntil([&] {
        const TRiskManRecord *p = model->FindRecord(TRiskManRecord::MakeKey("ORD", "0", "HHIZ6", "ClosePosDate"));
        return p && p->State == State::rmRecStatusTrue;
    }));
    testsupport::Pump(50);
    EXPECT_EQ(noItem->State, State::rmRecStatusNull);
    EXPECT_EQ(noEntry->State, State::rmRecStatusNull);
    EXPECT_TRUE(s.Asked("LoadClosingDate").isEmpty());
    EXPECT_EQ(s.Asked("LoadClosePosDate").size(), 2) << "nothing for the product without price data";
}

// The pushed attributes come on the trading server's item "attribute".
TEST(AERiskTest, PushedAttributesComeOnTheAttributeItem)
{
    AESite s;
    s.site.sim.SetCustomReply("LoadRiskManAttributeValue", "", {});
    ASSERT_TRUE(s.Start());
    TAERiskManModel *model = s.model->model;
    ASSERT_TRUE(s.site.server.WaitForLine("DDS|open|attribute|attribute|mode|both|") >= 0);
    const TRiskManRecord *r = model->GetRiskmanRecord("ORD", "13", "alice", "APPRLMTUP");
    {
        Announcements heard(model);
        s.site.server.Send("update|attribute|0|APPRLMTUP|9|alice|11|13|20|ORD|25|8000|187|1|");
        ASSERT_TRUE(WaitUntil([&] { return r->Value == "8000"; }));
        EXPECT_EQ(r->State, State::rmRecStatusTrue);
        EXPECT_EQ(heard.seen, QStringList{"APPRLMTUP=8000/1"});
    }
    s.model.reset();
    TsubItem *item = s.site.its.Items.GetItem("attribute");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->CallbackCount(), 0) << "taken back with the model";
}

// The simulator's demo book answers the model: an approval limit, and the
// product's own close-position parameter before its underlying's.
TEST(AERiskTest, TheDemoBookAnswersTheModel)
{
    AESite s;
    s.site.sim.Charges = brokersim::SimChargeBook::Demo();
    s.prices.Product("HSIZ6", "HKFE", "2026/12/24", "HSI");
    s.prices.Product("MHIZ6", "HKFE", "2026/12/24", "HSI");
    ASSERT_TRUE(s.Start());
    TAERiskManModel *model = s.model->model;
    const TRiskManRecord *limit = model->GetRiskmanRecord("ORD", "13", "DEMO", "APPRLMTUP");
    const TRiskManRecord *own = model->GetSymbolClosingDateTime("HSIZ6");
    const TRiskManRecord *underlying = model->GetSymbolClosingDateTime("MHIZ6");
    ASSERT_TRUE(WaitUntil([&] {
        return limit->State == State::rmRecStatusTrue && own->State == State::rmRecStatusTrue &&
               underlying->State == State::rmRecStatusTrue;
    }));
    EXPECT_EQ(limit->Value, "1000000");
    EXPECT_EQ(own->Value, "2026-12-22") << "I=2 of HSIZ6";
    EXPECT_EQ(underlying->Value, "2026-12-21") << "I=3 of HSI";
}
