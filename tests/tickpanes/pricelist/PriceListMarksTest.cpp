// What the price list keeps of each update: arrows and changed cells.
#include "tickpanes/PriceListMarks.h"
#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace pricelist;

namespace {

struct MarkStep {
    QByteArray line;
    char arrow;       // of the bid column
    unsigned bid;     // CellChange bits of the bid column
    unsigned change;  // of the change column (48), derived from last and close
};

TEST(PriceListMarks, ArrowsAndChangesFollowTheValues)
{
    const MarkStep steps[] = {
        {"image|K|1|10.0|3|10.0|31|9.0|", 0, CellChanged, CellChanged},
        {"update|K|1|10.5|", 1, CellChanged | CellReplaced, 0},
        {"update|K|1|10.5|17|3|", 1, 0, 0},            // equal bid keeps its arrow
        {"update|K|3|10.1|", 1, 0, CellChanged | CellReplaced},
        {"update|K|1|10.25|", 2, CellChanged | CellReplaced, 0},
        {"update|K|1||", 0, CellChanged | CellReplaced, 0}, // no bid: no arrow
        {"update|K|1|10.3|", 0, CellChanged, 0},        // nothing to compare with
        {"update|K|48|1.5|", 0, 0, CellChanged | CellReplaced}, // sent instead of derived
    };
    TsubItem item;
    CellMarks bid, change;
    for (const MarkStep &s : steps) {
        SCOPED_TRACE(s.line.constData());
        item.processCommand(s.line);
        EXPECT_EQ(NoteCell(bid, &item, 1), s.bid);
        EXPECT_EQ(bid.arrow, s.arrow);
        EXPECT_EQ(NoteCell(change, &item, 48), s.change);
    }
}

TEST(PriceListMarks, TickFollowsTheLastPrice)
{
    TsubItem item;
    const struct {
        QByteArray line;
        const char *tick;
    } steps[] = {
        {"image|K|3|10.0|", "0"}, {"update|K|3|10.1|", "1"}, {"update|K|17|5|", "1"},
        {"update|K|3|9.9|", "2"}, {"update|K|3|9.9|", "2"},
    };
    for (const auto &s : steps) {
        item.processCommand(s.line);
        UpdateTick(&item);
        EXPECT_EQ(item.getValue(kTickAttr), QString::fromLatin1(s.tick)) << s.line.constData();
    }
}

// Prices written as plain decimals are compared without parsing: the tick
// must come out as the parsed numbers give it.
TEST(PriceListMarks, TickComparesPricesAsTheirNumbers)
{
    const char *texts[] = {"10",     "10.0",   "10.00",  "010.5", "10.50",  ".5",      "0.5",    "0",
                           "0.000",  "9.99",   "10.01",  "10.",   "1e1",    " 10.01 ", "-10.01", "10.000001",
                           "10.00001", "abc",  "",       "123456789012345", "1234567890.12345", "99999.99999"};
    for (const char *seen : texts) {
        for (const char *last : texts) {
            TsubItem item;
            item.processCommand(QByteArray("image|K|3|") + seen + "|");
            UpdateTick(&item);
            item.processCommand(QByteArray("update|K|3|") + last + "|");
            UpdateTick(&item);
            const double s = platform::ParseDouble(QString::fromLatin1(seen), 0.0);
            const double l = platform::ParseDouble(QString::fromLatin1(last), 0.0);
            const char *expected = "0";
            if (QByteArray(seen) != QByteArray(last) && std::fabs(s) > kEpsilon)
                expected = l - s > kEpsilon ? "1" : s - l > kEpsilon ? "2" : "0";
            EXPECT_EQ(item.getValue(kTickAttr), QString::fromLatin1(expected)) << seen << " -> " << last;
        }
    }
}

// Told that a line changed a cell's value, the marks take it as changed and
// the arrow still follows the numbers; a full look afterwards does not take
// the cell for unchanged against the value before.
TEST(PriceListMarks, ChangedCellsFollowTheValues)
{
    TsubItem item;
    CellMarks bid;
    item.processCommand("image|K|1|10.0|");
    EXPECT_EQ(NoteCell(bid, &item, 1), unsigned(CellChanged));
    item.processCommand("update|K|1|10.5|");
    EXPECT_EQ(NoteChangedCell(bid, &item, 1), unsigned(CellChanged));
    EXPECT_EQ(bid.arrow, 1);
    item.processCommand("update|K|1|10.50|"); // the same number: the arrow stays
    NoteChangedCell(bid, &item, 1);
    EXPECT_EQ(bid.arrow, 1);
    item.processCommand("update|K|1|10.0|");
    NoteChangedCell(bid, &item, 1);
    EXPECT_EQ(bid.arrow, 2);
    EXPECT_TRUE(NoteCell(bid, &item, 1) & CellChanged); // back to the image's value
    // The number kept is the one the parser reads, for plain texts and others.
    for (const char *text : {"10.25", "0.1", "123456789.123", " 7.5 ", "1e2", "+3", "1.5.1", "9007199254740993"}) {
        item.processCommand(QByteArray("update|K|1|") + text + "|");
        NoteChangedCell(bid, &item, 1);
        double expected = 0;
        const bool reads = platform::TryParseDouble(QStringView(item.getValue(1)).trimmed(), expected);
        EXPECT_EQ(bid.hasNumber, reads) << text;
        if (reads) {
            EXPECT_EQ(bid.number, expected) << text;
        }
    }
}

TEST(PriceListMarks, DerivedColumnsNameWhatTheyAreMadeOf)
{
    EXPECT_EQ(CellDeps(17), std::vector<int>{17});
    EXPECT_EQ(CellDeps(48), (std::vector<int>{48, 3, 31}));
    EXPECT_EQ(CellDeps(kTickAttr), (std::vector<int>{kTickAttr, 3}));
    // A price also reads the denominator and the symbol.
    EXPECT_EQ(CellDeps(1), (std::vector<int>{1, 1500, 0}));
}

} // namespace
