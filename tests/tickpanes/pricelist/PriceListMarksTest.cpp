// What the price list keeps of each update: arrows and changed cells.
#include "tickpanes/PriceListMarks.h"
#include "tolvlib/TsubItem.h"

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

TEST(PriceListMarks, DerivedColumnsNameWhatTheyAreMadeOf)
{
    EXPECT_EQ(CellDeps(17), std::vector<int>{17});
    EXPECT_EQ(CellDeps(48), (std::vector<int>{48, 3, 31}));
    EXPECT_EQ(CellDeps(kTickAttr), (std::vector<int>{kTickAttr, 3}));
    // A price also reads the denominator and the symbol.
    EXPECT_EQ(CellDeps(1), (std::vector<int>{1, 1500, 0}));
}

} // namespace
