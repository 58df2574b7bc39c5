// The two product masters of the Marvo edition run against one set of margin
// tables: DB-Mode reads them from the test PostgreSQL server when it is made,
// AE-Mode asks the simulated trading server for them. Both answer the same
// seven-level lookups.
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Orders/TTolvDM.h"
#include "Source/WorkModes/TAEMarvoProductMaster.h"
#include "Source/WorkModes/TMarvoProductMaster.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using workmodetest::Site;
using testsupport::TestDatabase;
using testsupport::WaitUntil;

namespace {

// Feeds one set of group and parameter rows to both product masters and checks that the two give
// the same answers. The static arrays are the shared input: Fill turns them into SQL inserts, the
// trading-server test turns them into tag and value rows, and CheckLookups then runs the lookups
// table against whichever master was loaded. Rows have to be in place before a master is made, and
// a log capture has to exist before the load it watches. The remaining tests cover a load that
// breaks off, a missing connection and single reply rows.
const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\n"));

struct AccountGroupRow {
    const char *account, *group;
};
struct ProductGroupRow {
    const char *product, *group, *exchange;
};
// The priority is text because it names a table of its own. It also decides which columns form the
// key: 1 account and product, 2 account group and product, 3 account and product group, 4 both
// groups, 5 account, 6 account group, 7 product group.
struct ParameterRow {
    const char *priority, *account, *accountGroup, *product, *productGroup;
    double pending, margin, shortMargin;
};

const AccountGroupRow accountGroups[] = {
    {"A1", "G1"}, {"A2", "G2"}, {"A6", "G1"}, {"A7", "G7"}, {"A1", "GX"}, // A1's first group stays
};
// 700 is listed twice on purpose. Only BLUE has a level 7 row, so the lookup of 700 for A7 gives 7
// only while the first group is kept; with RED it would find nothing.
const ProductGroupRow productGroups[] = {
    {"HSIZ6", "HSI", "HKFE"}, {"MHIZ6", "HSI", "HKFE"}, {"700", "BLUE", "HKEX"}, {"700", "RED", "HKEX"},
};
const ParameterRow parameters[] = {
    {"1", "A1", "", "HSIZ6", "", 0.9, 1, 1.1},
    {"2", "", "G1", "HSIZ6", "", 0, 2, 0},
    {"3", "A1", "", "", "HSI", 0, 3, 0},
    {"4", "", "G2", "", "HSI", 0, 4, 0},
    {"5", "A1", "", "", "", 0, 5, 0},
    {"5", "A1", "", "", "", 0, 55, 0}, // one key twice: the first stays
    {"6", "", "G1", "", "", 0, 6, 0},
    {"7", "", "", "", "BLUE", 0, 7, 0},
    // Accounts and products without a group count as "_".
    {"2", "", "_", "X1", "", 0, 22, 0},
    {"3", "A5", "", "", "_", 0, 33, 0},
    {"4", "", "_", "", "_", 0, 44, 0},
    {"6", "", "_", "", "", 0, 66, 0},
    {"7", "", "", "", "_", 0, 77, 0},
    // Outside "1" to "7": stored, never read.
    {"8", "A7", "", "MHIZ6", "", 0, 88, 0},
    {"0", "A7", "", "MHIZ6", "", 0, 80, 0},
};

// An empty margin means that the master must return no record at all, which is different from a
// record whose margin is 0.
struct Lookup {
    const char *symbol, *account;
    std::optional<double> margin;
};
// The order of the levels decides each result. For X2 and A5, both without a group, levels 1 and 2
// hold no such key, level 3 has A5 with "_" and gives 33, so the 44 of level 4 and the 66 of level
// 6 are not reached. A new parameter row can change several of these results.
const Lookup lookups[] = {
    {"HSIZ6", "A1", 1},          // level 1 wins over all (A1 has 2, 3, 5, 6 too)
    {"HSIZ6", "A6", 2},          // level 2: the account's group and the product
    {"MHIZ6", "A1", 3},          // level 3: the account and the product's group
    {"MHIZ6", "A2", 4},          // level 4: both groups
    {"700", "A1", 5},            // level 5 over 6 (G1) and 7 (BLUE)
    {"700", "A6", 6},            // level 6 over 7
    {"700", "A7", 7},            // level 7
    {"X1", "A4", 22},            // neither has a group: "_" in level 2
    {"X2", "A5", 33},            // ... in level 3
    {"X3", "A8", 44},            // ... in level 4
    {"MHIZ6", "A9", 66},         // an account without a group: level 6
    {"X4", "A7", 77},            // a product without a group: level 7
    {"MHIZ6", "A7", std::nullopt}, // no level matches (8 and 0 are never read)
};

void CheckLookups(TProductMaster &master)
{
    // Comparing optionals lets one check cover both a wrong margin and a record that is there when
    // it should not be, or the reverse.
    for (const Lookup &l : lookups) {
        const TProductRecord *r = master.GetProductbySymbolAcct(l.symbol, l.account);
        EXPECT_EQ(r ? std::optional<double>(r->Margin) : std::nullopt, l.margin) << l.symbol << " " << l.account;
    }
    const TProductRecord *r = master.GetProductbySymbolAcct("HSIZ6", "A1");
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->PendingMargin, 0.9);
    EXPECT_DOUBLE_EQ(r->ShortMargin, 1.1);
    // Unlike the masters that create a record for every symbol or pair asked, this lookup must
    // leave both base tables empty, even after the pair that matched nothing.
    EXPECT_EQ(master.Products.Count(), 0) << "no base table is touched";
    EXPECT_EQ(master.AcctProducts.Count(), 0);
}

// Seventeen significant digits bring any double back unchanged from text, so 0.9 survives the way
// through SQL or a reply row.
QString Number(double d) { return QString::number(d, 'g', 17); }

class MarvoDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
        ASSERT_TRUE(tdb.ExecScript("marvo.sql")) << tdb.Error().toStdString();
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tdb.SettingsSection(QStringLiteral("BROKERDB")).toUtf8());
        f.close();
        // The data module finds its database in two steps: the map sends the alias TOLVDATA to
        // BROKERDB, and the section of that name was written to the file above. The two names must
        // agree, and the file is closed first so that its content is on disk when it is read.
        dm = std::make_unique<TTolvDM>(f.fileName(), [](const QString &section, const QString &key) {
            return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("BROKERDB") : QString();
        });
        TDatabaseLink::SetInstance(dm.get());
    }
    void TearDown() override
    {
        // The link is taken out before the module is destroyed, so the global pointer never refers
        // to a dead object. This also runs when SetUp stopped early, with dm still null.
        TDatabaseLink::SetInstance(nullptr);
        dm.reset();
    }
    // ASSERT_TRUE returns from the function it stands in, so this helper must be void, and a
    // failed statement does not by itself stop the caller.
    void Exec(const QString &sql) { ASSERT_TRUE(tdb.Exec(sql)) << tdb.Error().toStdString(); }
    void Fill()
    {
        for (const AccountGroupRow &r : accountGroups)
            Exec(QString("insert into AcGrp_FIle values ('%1', '%2')").arg(r.account, r.group));
        for (const ProductGroupRow &r : productGroups)
            Exec(QString("insert into ProdGrp_File values ('%1', '%2', '%3')").arg(r.product, r.group, r.exchange));
        for (const ParameterRow &r : parameters)
            Exec(QString("insert into MargPara_File values ('%1', '%2', '%3', '%4', '%5', %6, %7, %8)")
                     .arg(r.priority, r.account, r.accountGroup, r.product, r.productGroup, Number(r.pending),
                          Number(r.margin), Number(r.shortMargin)));
    }

    QTemporaryDir dir;
    TestDatabase tdb;
    std::unique_ptr<TTolvDM> dm;
};

TEST_F(MarvoDatabase, TheSevenLevels)
{
    Fill();
    // The constructor does the loading, so Fill has to come first.
    TMarvoProductMaster master;
    EXPECT_EQ(master.Tables.ProductGroups.GetItem("700")->Exchange, "HKEX");
    EXPECT_EQ(master.Tables.ProductGroups.GetItem("700")->ProductGroup, "BLUE") << "the first group stays";
    EXPECT_NE(master.Tables.Priorities.GetItem("8"), nullptr) << "a table of its own, never read";
    CheckLookups(master);
}

// A failed load is logged, keeps what was read and throws nothing.
TEST_F(MarvoDatabase, AFailedLoadKeepsWhatWasRead)
{
    Fill();
    Exec("drop table ProdGrp_File");
    testsupport::LogCapture log;
    TMarvoProductMaster master;
    EXPECT_TRUE(log.Contains("Error while loading Marvo margin tables due to [")) << log.Lines().join('\n').toStdString();
    // Five rows with A1 twice make four accounts. The zero counts below show the reading order:
    // account groups, then product groups, where the missing table ends the load, so the
    // parameters are not reached.
    EXPECT_EQ(master.Tables.AccountGroups.Count(), 4);
    EXPECT_EQ(master.Tables.ProductGroups.Count(), 0);
    EXPECT_EQ(master.Tables.Priorities.Count(), 0);
    EXPECT_EQ(master.GetProductbySymbolAcct("HSIZ6", "A1"), nullptr);
}

TEST(MarvoWithoutDatabase, LogsAndAnswersNil)
{
    TDatabaseLink::SetInstance(nullptr);
    testsupport::LogCapture log;
    TMarvoProductMaster master;
    EXPECT_EQ(log.Count("no connection to tolvdata"), 1);
    EXPECT_EQ(master.GetProductbySymbolAcct("HSIZ6", "A1"), nullptr);
}

TEST(MarvoTradingServer, TheSevenLevels)
{
    Site site;
    // Makes a QByteArray of the first piece, so that each + joins text; two plain C strings cannot
    // be added.
    auto text = [](const char *s) { return QByteArray(s); };
    for (const AccountGroupRow &r : accountGroups)
        site.sim.Margins.AccountGroups << "10|" + text(r.account) + "|200|" + r.group + '|';
    for (const ProductGroupRow &r : productGroups)
        site.sim.Margins.ProductGroups << "22|" + text(r.product) + "|200|" + r.group + "|20|" + r.exchange + '|';
    // The tags follow the columns of ParameterRow: 200 priority, 10 account, 201 account group, 22
    // product, 202 product group, 203 pending, 204 margin, 205 short margin. In the two group
    // tables above, tag 200 carries the group instead.
    for (const ParameterRow &r : parameters)
        site.sim.Margins.MarginParameters << "200|" + text(r.priority) + "|10|" + r.account + "|201|" +
                                                 r.accountGroup + "|22|" + r.product + "|202|" + r.productGroup +
                                                 "|203|" + Number(r.pending).toLatin1() + "|204|" +
                                                 Number(r.margin).toLatin1() + "|205|" +
                                                 Number(r.shortMargin).toLatin1() + '|';
    ASSERT_TRUE(site.Start());
    testsupport::LogCapture log;
    TAEMarvoProductMaster master;
    EXPECT_EQ(master.GetProductbySymbolAcct("HSIZ6", "A1"), nullptr) << "nothing before the replies";
    // The replies come in through the event loop, and the completion lines in the log are the sign
    // that a table is whole. All three are awaited, since a lookup needs the groups as well as the
    // parameters.
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("Load MargPara_File Complete!"); }))
        << log.Lines().join('\n').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("Load AcGrp_File Complete!"); }));
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("Load ProdGrp_File Complete!"); }));
    // MarginQueries picks queries containing "Margin", which LoadMargParaFile does not, so an
    // empty list proves that no single product was asked for.
    EXPECT_EQ(site.MarginQueries(), (QList<QByteArray>{})) << "the Load queries name no margin";
    EXPECT_EQ(site.Queries("LoadAcGrpFile"), 1);
    EXPECT_EQ(site.Queries("LoadProdGrpFile"), 1);
    EXPECT_EQ(site.Queries("LoadMargParaFile"), 1);
    CheckLookups(master);
}

// Each reply row on its own: the priority is trimmed; margins that are no
// numbers read as 0; only the last row of a reply logs.
TEST(MarvoTradingServer, ReplyRows)
{
    orderITS::SetInstance(nullptr);
    testsupport::LogCapture log;
    TAEMarvoProductMaster master;
    auto row = [](const QByteArray &pairs) {
        TAttrObject a;
        a.processCommand("image|row|" + pairs);
        return a;
    };
    // The lookup below finds this row at level 5 under A1 alone, which works only if " 5 " was
    // stored as "5". Tag 203 holds "x" and tag 205 nothing, hence the two zeros beside the margin
    // of 2.5.
    master.HandleMargParaQuery(row("200| 5 |10|A1|203|x|204|2.5|205||"), false);
    master.HandleMargParaQuery(row("200|9|10|A1|204|3|"), false);
    // Both rows so far were passed with false as the last-row flag; the account group row that
    // follows passes true and logs at once.
    EXPECT_FALSE(log.Contains("Complete!"));
    master.HandleAcGrpQuery(row("10|A1|200|G1|"), true);
    EXPECT_EQ(log.Count("Load AcGrp_File Complete!"), 1);
    const TProductRecord *r = master.GetProductbySymbolAcct("HSIZ6", "A1");
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->Margin, 2.5);
    EXPECT_DOUBLE_EQ(r->PendingMargin, 0);
    EXPECT_DOUBLE_EQ(r->ShortMargin, 0);
    ASSERT_NE(master.Tables.Priorities.GetItem("9"), nullptr);
    EXPECT_NE(master.Tables.Priorities.GetItem("9")->GetItem(""), nullptr) << "another priority: an empty key";
}

} // namespace
