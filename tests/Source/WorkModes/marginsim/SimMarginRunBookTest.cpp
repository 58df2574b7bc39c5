// The simulator's margin simulation engine: a run books, on a copy of the
// account and its positions, what filling its trades would book on the
// account itself; when the image goes out; the lines it refuses.
#include "tests/support/LineServer.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimPairs.h"
#include "tests/support/brokersim/SimTradingServer.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brokersim;

namespace {

const QList<QByteArray> kRun = {
    "MAM|beginsim|455|R1|10|B1|13|alice|",
    "MAM|simtrade|0|700|10|B1|13|alice|3|50.000000000|11|0|4|10|400|OP|455|R1|502|TRADE|12|1|5|1|",
    "MAM|simprice|0|700|10|B1|13|alice|1|55.000000000|2|0.000000000|400|OP|455|R1|",
    "MAM|simtrade|0|5|10|B1|13|alice|3|40.500000000|11|1|4|2|400|OP|455|R1|502|TRADE|12|2|5|3|34|2|",
    "MAM|endsim|455|R1|10|B1|13|alice|",
};

QList<QByteArray> Play(SimTradingServer &sim, const QList<QByteArray> &lines)
{
    QList<QByteArray> replies;
    for (const QByteArray &line : lines)
        replies << sim.Answer(line);
    return replies;
}

// B1 of the tests' book holds 20 of "5" bought at 38; neither "700" nor "5"
// has a margin in the demo's margin book, so each ties up its whole value
// (contract size 1).
void HoldFive(SimTradingServer &sim)
{
    sim.Accounts = SimAccountBook::Tests();
    sim.Positions.Positions << SimPosition{"B1", "5", "16|20|19|0|479|0|480|0|1|38|2|0|"};
}

} // namespace

// A run's image is the account after its fills, with its id and user; it
// goes out only while the client has the item open, and every run starts
// again from the real account, which no run moves.
TEST(SimMarginRunBook, ARunBecomesTheSimulatedImage)
{
    testsupport::LineServer server;
    SimTradingServer sim(server);
    HoldFive(sim);
    const QByteArray realBalances = sim.Accounts.Find("B1")->balances;
    const QByteArray realFive = sim.Positions.Find("B1", "5")->values;
    EXPECT_TRUE(Play(sim, kRun).isEmpty()) << "the item is not open";
    ASSERT_EQ(sim.MarginRuns.Runs().size(), 1);
    EXPECT_EQ(sim.MarginRuns.Runs()[0].orders.size(), 3);
    // The buy opens 10 × 50 = 500 of margin; the sale closes 2 of the 20 at
    // 38: (40.50 - 38) × 2 = 5 realised, 2 × 38 = 76 freed. P&L 1,205,
    // I.Margin 424, M.Margin 339.20, TradeLimit 40,000 + 5 - 424.
    const QByteArray image = "607|1205.00|474|300|155|39581.00|604|424.00|606|339.20|455|R1|13|alice|";
    EXPECT_EQ(sim.Accounts.Find("B1")->simulated, image);
    EXPECT_EQ(sim.Accounts.Find("B1")->balances, realBalances);
    EXPECT_EQ(sim.Positions.Find("B1", "5")->values, realFive);
    EXPECT_EQ(sim.Positions.Find("B1", "700"), nullptr);

    EXPECT_EQ(sim.Answer("DDS|open|ACCTSIM_B1|ACCTSIM_B1|mode|both|"), QList<QByteArray>{"image|ACCTSIM_B1|10|B1|" + image});
    QList<QByteArray> run = kRun;
    for (QByteArray &line : run)
        line.replace("|R1|", "|R2|");
    QByteArray again = image;
    again.replace("|R1|", "|R2|");
    EXPECT_EQ(Play(sim, run), QList<QByteArray>{"image|ACCTSIM_B1|10|B1|" + again});
    sim.Answer("DDS|close|ACCTSIM_B1|");
    for (QByteArray &line : run)
        line.replace("|R2|", "|R3|");
    EXPECT_TRUE(Play(sim, run).isEmpty());
    EXPECT_TRUE(sim.MarginRuns.Refused().isEmpty());
    EXPECT_EQ(sim.Accounts.Find("B1")->balances, realBalances);
}

// Lines that are not of the open run change nothing.
TEST(SimMarginRunBook, StrayLinesAreRefused)
{
    struct Case {
        const char *name;
        QList<QByteArray> lines;
    } cases[] = {
        {"order outside a run", {kRun[1]}},
        {"end without begin", {kRun[4]}},
        {"order of another run", {kRun[0], "MAM|simprice|0|700|10|B1|13|alice|1|1|2|1|400|OP|455|R9|"}},
        {"begin without id", {"MAM|beginsim|10|B1|13|alice|"}},
        {"unknown account", {"MAM|beginsim|455|R1|10|NOBODY|13|alice|", "MAM|endsim|455|R1|10|NOBODY|13|alice|"}},
        {"unknown verb", {"MAM|simulate|455|R1|"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LineServer server;
        SimTradingServer sim(server);
        HoldFive(sim);
        const QByteArray before = sim.Accounts.Find("B1")->simulated;
        Play(sim, c.lines);
        EXPECT_EQ(sim.MarginRuns.Refused().size(), 1);
        EXPECT_TRUE(sim.MarginRuns.Runs().isEmpty());
        EXPECT_EQ(sim.Accounts.Find("B1")->simulated, before);
    }
}

namespace {

struct SimOrder {
    const char *symbol;
    int side; // 0 buy, 1 sell
    const char *price;
    int quantity;
    int openClose; // 12: 0 none, 1 open, 2 close, 3 force close, 4 close today
    const char *exchange;
};

// "simtrade" as the margin action control sends it (a pending order).
QByteArray SimTradeLine(const SimOrder &o)
{
    return "MAM|simtrade|0|" + QByteArray(o.symbol) + "|10|DEMO|13|DEMO|3|" +
           QByteArray::number(QByteArray(o.price).toDouble(), 'f', 9) + "|11|" + QByteArray::number(o.side) + "|4|" +
           QByteArray::number(o.quantity) + "|400|DEMO|455|RUN|502|TRADE|12|" + QByteArray::number(o.openClose) +
           "|5|1|";
}

// The same order placed for real: an order without an instruction carries
// no tag 12, as the order entry sends it.
QByteArray AddLine(const SimOrder &o)
{
    QByteArray line = "add|0|" + QByteArray(o.symbol) + "|10|DEMO|11|" + QByteArray::number(o.side) + "|3|" + o.price +
                      "|4|" + QByteArray::number(o.quantity) + "|13|DEMO|20|" + o.exchange + '|';
    if (o.openClose != 0)
        line += "12|" + QByteArray::number(o.openClose) + '|';
    return line;
}

bool PlayDemoSite(BrokerSim &site)
{
    QFile file(QStringLiteral(ZORVAL_DEMO_DIR "/site.sim"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const SimResult run = site.RunText(file.readAll());
    EXPECT_TRUE(run.ok) << run.failure.toStdString();
    return run.ok;
}

} // namespace

// DEMO's simulated figures, each run worked by hand from what DEMO logs in
// to at the demo site without a generated book (P&L 3,370.50, BOD cash 300,
// BOD trading limit 2,000,000, I.Margin 778,276.00, M.Margin 622,620.80,
// TradeLimit 1,225,094.50; 00700 long 1,200 at 375.20 (30% for DEMO), HSIZ6
// long 3 at 20,000 and short 1 at 20,150 (12% for DEMO, size 50), MHIZ6
// short 2 at 20,080 (15%, size 10), 00005 at 40%, HSIF7 "F" 120,000 a lot
// (size 50)), by the rules every fill follows:
//   margin at a ratio   = quantity x average x contract size x rate
//   margin per amount   = contracts held x the product's amount
//   realised on a close = price difference x quantity x contract size
//   TradeLimit = 2,000,000 + P&L - I.Margin; M.Margin = 80% of I.Margin;
//   NAV = P&L + 300.
// Each run leaves DEMO's own figures and positions as they were, and comes
// out as the same orders filled for real on a site of its own.
TEST(SimMarginRunBook, ARunShowsTheAccountAfterItsFills)
{
    struct Case {
        const char *name;
        QList<SimOrder> orders;
        // What the simulated Account Info shows.
        const char *pnl, *initial, *maintenance, *limit, *nav;
    } cases[] = {
        // 1 x 20,000 x 50 x 12% = 120,000 taken; nothing realised.
        {"HSIZ6 bought to open", {{"HSIZ6", 0, "20000", 1, 1, "HKFE"}}, "3370.50", "898276.00",
         "718620.80", "1105094.50", "3670.50"},
        // Without an instruction the buy closes the short 1 first:
        // (20,150 - 20,000) x 1 x 50 = 7,500 realised, 20,150 x 50 x 12% =
        // 120,900 freed.
        {"HSIZ6 bought without an instruction", {{"HSIZ6", 0, "20000", 1, 0, "HKFE"}}, "10870.50", "657376.00",
         "525900.80", "1353494.50", "11170.50"},
        // (380.20 - 375.20) x 400 = 2,000 realised; 400 x 375.20 x 30% =
        // 45,024 freed.
        {"a stock sold to close", {{"00700", 1, "380.2", 400, 2, "SEHK"}}, "5370.50", "733252.00", "586601.60",
         "1272118.50", "5670.50"},
        // 1,200 closed: 5 x 1,200 = 6,000 realised, 1,200 x 375.20 x 30% =
        // 135,072 freed; the other 300 open short: 300 x 380.20 x 30% =
        // 34,218 taken.
        {"a stock sold past what is held", {{"00700", 1, "380.2", 1500, 0, "SEHK"}}, "9370.50", "677422.00",
         "541937.60", "1331948.50", "9670.50"},
        // 1,000 x 46.10 x 40% = 18,440 taken.
        {"a stock sold short to open", {{"00005", 1, "46.1", 1000, 1, "SEHK"}}, "3370.50", "796716.00", "637372.80",
         "1206654.50", "3670.50"},
        // 2 x 120,000 = 240,000 taken, whatever the price.
        {"a future margined per amount", {{"HSIF7", 0, "20000", 2, 1, "HKFE"}}, "3370.50", "1018276.00", "814620.80",
         "985094.50", "3670.50"},
        // (20,080 - 20,000) x 2 x 10 = 1,600 realised; 2 x 20,080 x 10 x 15% =
        // 60,240 freed.
        {"a future closed today", {{"MHIZ6", 0, "20000", 2, 4, "HKFE"}}, "4970.50", "718036.00", "574428.80",
         "1286934.50", "5270.50"},
        // (381 - 375.20) x 100 = 580 realised; 100 x 375.20 x 30% = 11,256
        // freed.
        {"a stock force closed", {{"00700", 1, "381", 100, 3, "SEHK"}}, "3950.50", "767020.00", "613616.00",
         "1236930.50", "4250.50"},
        // Opened and closed in one run: 120,000 taken and freed again;
        // (20,100 - 20,000) x 1 x 50 = 5,000 realised.
        {"a round trip in one run", {{"HSIF7", 0, "20000", 1, 1, "HKFE"}, {"HSIF7", 1, "20100", 1, 2, "HKFE"}},
         "8370.50", "778276.00", "622620.80", "1230094.50", "8670.50"},
        // A price alone moves nothing.
        {"a simulated price", {}, "3370.50", "778276.00", "622620.80", "1225094.50", "3670.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BrokerSim site;
        ASSERT_TRUE(PlayDemoSite(site));
        SimTradingServer *its = site.TradingServer("ITS");
        ASSERT_NE(its, nullptr);
        const QByteArray realBalances = its->Accounts.Find("DEMO")->balances;
        const auto positionsOf = [its] {
            QList<QByteArray> held;
            for (const SimPosition &p : its->Positions.Positions)
                if (p.account == "DEMO")
                    held << p.symbol + ':' + p.values;
            return held;
        };
        const QList<QByteArray> realPositions = positionsOf();

        ASSERT_EQ(its->Answer("DDS|open|ACCTSIM_DEMO|ACCTSIM_DEMO|mode|both|").size(), 1);
        QList<QByteArray> run{"MAM|beginsim|455|RUN|10|DEMO|13|DEMO|",
                              "MAM|simprice|0|00700|10|DEMO|13|DEMO|1|390.000000000|2|390.200000000|400|DEMO|455|RUN|"};
        for (const SimOrder &o : c.orders)
            run << SimTradeLine(o);
        run << "MAM|endsim|455|RUN|10|DEMO|13|DEMO|";
        QList<QByteArray> replies;
        for (const QByteArray &line : run)
            replies << its->Answer(line);
        ASSERT_EQ(replies.size(), 1);
        const QByteArray &figures = replies.first();
        ASSERT_TRUE(figures.startsWith("image|ACCTSIM_DEMO|10|DEMO|")) << figures.constData();
        EXPECT_EQ(PairText(figures, "607"), c.pnl) << figures.constData();
        EXPECT_EQ(PairText(figures, "604"), c.initial) << figures.constData();
        EXPECT_EQ(PairText(figures, "606"), c.maintenance) << figures.constData();
        EXPECT_EQ(PairText(figures, "155"), c.limit) << figures.constData();
        EXPECT_EQ(PairText(figures, "472"), c.limit) << figures.constData();
        const double nav = PairText(figures, "607").toDouble() + PairText(figures, "186").toDouble();
        EXPECT_EQ(QByteArray::number(nav, 'f', 2), c.nav);
        EXPECT_EQ(PairText(figures, "455"), "RUN");
        EXPECT_EQ(its->Accounts.Find("DEMO")->balances, realBalances) << "the run touched the account";
        EXPECT_EQ(positionsOf(), realPositions) << "the run touched the positions";

        // The same orders filled for real book the same figures.
        for (const SimOrder &o : c.orders) {
            const SimResult filled = site.RunText("book add " + AddLine(o) + "\nbook fill {order}\n");
            ASSERT_TRUE(filled.ok) << filled.failure.toStdString();
        }
        const QList<QByteArray> real = its->Answer("DDS|open|ACCT_DEMO|ACCT_DEMO|mode|both|");
        ASSERT_EQ(real.size(), 1);
        for (const char *tag : {"607", "604", "606", "155", "472", "186"})
            EXPECT_EQ(PairText(real.first(), tag), PairText(figures, tag)) << tag << " filled: " << real.first().constData();
    }
}
