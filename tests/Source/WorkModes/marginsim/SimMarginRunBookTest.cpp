// The simulator's margin simulation engine: what a run books, when the
// image goes out, and the lines it refuses.
#include "tests/support/brokersim/SimMarginRunBook.h"

#include <gtest/gtest.h>

using brokersim::SimAccountBook;
using brokersim::SimMarginRunBook;

namespace {

const QList<QByteArray> kRun = {
    "MAM|beginsim|455|R1|10|B1|13|alice|",
    "MAM|simtrade|0|700|10|B1|13|alice|3|50.000000000|11|0|4|10|400|OP|455|R1|502|TRADE|12|1|5|1|",
    "MAM|simprice|0|700|10|B1|13|alice|1|55.000000000|2|0.000000000|400|OP|455|R1|",
    "MAM|simtrade|0|5|10|B1|13|alice|3|40.500000000|11|1|4|2|400|OP|455|R1|502|TRADE|12|2|5|3|34|2|",
    "MAM|endsim|455|R1|10|B1|13|alice|",
};

QList<QByteArray> Play(SimMarginRunBook &engine, SimAccountBook &accounts, const QList<QByteArray> &lines)
{
    QList<QByteArray> replies;
    for (const QByteArray &line : lines) {
        QList<QByteArray> out;
        engine.Answer(line, accounts, out);
        replies << out;
    }
    return replies;
}

} // namespace

// A run books the cash moved by its trades (prices move nothing), its id
// and user; the image goes out only while the client has the item open.
TEST(SimMarginRunBook, ARunBecomesTheSimulatedImage)
{
    SimAccountBook accounts = SimAccountBook::Tests();
    SimMarginRunBook engine;
    EXPECT_TRUE(Play(engine, accounts, kRun).isEmpty()) << "the item is not open";
    ASSERT_EQ(engine.Runs().size(), 1);
    EXPECT_EQ(engine.Runs()[0].orders.size(), 3);
    // 1200 - 10 × 50 + 2 × 40.5
    EXPECT_EQ(accounts.Find("B1")->simulated, "607|781|474|300|155|40000|455|R1|13|alice|");

    QList<QByteArray> out;
    EXPECT_FALSE(engine.Answer("DDS|open|ACCTSIM_B1|ACCTSIM_B1|mode|both|", accounts, out));
    QList<QByteArray> run = kRun;
    for (QByteArray &line : run)
        line.replace("|R1|", "|R2|");
    EXPECT_EQ(Play(engine, accounts, run),
              QList<QByteArray>{"image|ACCTSIM_B1|10|B1|607|781|474|300|155|40000|455|R2|13|alice|"});
    EXPECT_FALSE(engine.Answer("DDS|close|ACCTSIM_B1|", accounts, out));
    for (QByteArray &line : run)
        line.replace("|R2|", "|R3|");
    EXPECT_TRUE(Play(engine, accounts, run).isEmpty());
    EXPECT_TRUE(engine.Refused().isEmpty());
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
        SimAccountBook accounts = SimAccountBook::Tests();
        const QByteArray before = accounts.Find("B1")->simulated;
        SimMarginRunBook engine;
        Play(engine, accounts, c.lines);
        EXPECT_EQ(engine.Refused().size(), 1);
        EXPECT_TRUE(engine.Runs().isEmpty());
        EXPECT_EQ(accounts.Find("B1")->simulated, before);
    }
}
