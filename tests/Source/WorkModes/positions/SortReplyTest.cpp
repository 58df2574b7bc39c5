// The monitors' server sort: the reply record, the request sent through the
// model to the simulated trading server and its answer on "customsort_" +
// user, and the refusal of a request that would split into two commands.
#include "Source/WorkModes/DataModel/TSortRecord.h"
#include "tests/Source/WorkModes/positions/PositionSite.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using positiontest::PositionSite;
using testsupport::WaitUntil;

// Each line is read into its own record, and all six checked fields are compared, so a field the
// reply leaves out must come back at its default.
TEST(SortRecord, ReadsTheReplyPairs)
{
    struct Case {
        const char *line;
        // Comes from tag 13, not from the item name: the line for customsort_U1 that carries 13|U2
        // gives U2, and without the tag the user is empty.
        const char *user;
        // Tag 25 with 1 gives ascending; with 0, or without the tag, the order is descending.
        bool descending;
        // Tag 11 carries a code that is mapped to an attribute: 1 to 1503, 2 to 185, 3 to 607, 4
        // to 5017, 5 to 155. The unmapped 9 gives 0.
        int attr;
        // Tags 3 and 4 fill the start and the row count; text that is no whole number, such as x
        // or 2.5, gives 0.
        int start;
        int rows;
        QStringList values;
    };
    const Case cases[] = {
        {"image|customsort_U1|13|U1|25|0|11|3|200|A9|201|A3|", "U1", true, 607, 0, 0, {"A9", "A3"}},
        {"image|customsort_U1|13|U1|25|1|11|9|3|20|4|40|", "U1", false, 0, 20, 40, {}},
        {"image|customsort_U1|11|1|3|x|4|2.5|", "", true, 1503, 0, 0, {}},
        {"image|customsort_U1|11|2|", "", true, 185, 0, 0, {}},
        {"image|customsort_U1|11|4|", "", true, 5017, 0, 0, {}},
        {"image|customsort_U1|11|5|250|Z|", "", true, 155, 0, 0, {"Z"}},
        // Reading stops at a tag without a value; unknown tags are skipped.
        {"image|customsort_U1|13|U2|99|q|200|A1|201", "U2", true, 0, 0, 0, {"A1"}},
        {"image|customsort_U1", "", true, 0, 0, 0, {}},
    };
    for (const Case &c : cases) {
        TSortRecord r;
        // A leftover value shows that a read replaces the list instead of adding to it, even when
        // the reply has no pairs.
        r.Values << "old";
        ASSERT_TRUE(r.ReadReply(c.line)) << c.line;
        EXPECT_EQ(r.UserId, c.user) << c.line;
        EXPECT_EQ(r.Descending, c.descending) << c.line;
        EXPECT_EQ(r.SortAttr, c.attr) << c.line;
        EXPECT_EQ(r.StartIndex, c.start) << c.line;
        EXPECT_EQ(r.RowCount, c.rows) << c.line;
        EXPECT_EQ(r.Values, c.values) << c.line;
    }
    TSortRecord r;
    r.ReadReply("image|customsort_U1|0|M1|74|K7|33|note|");
    EXPECT_EQ(r.MemberKey, "M1");
    EXPECT_EQ(r.RequestKey, "K7");
    EXPECT_EQ(r.Extra, "note");
    EXPECT_FALSE(r.ReadReply("image")) << "fewer than two fields";
    EXPECT_EQ(r.MemberKey, "M1") << "left as it was";
}

TEST(PositionFundMonModel, ServerSortComesBackOnTheUsersSortItem)
{
    PositionSite site;
    // X1 has the largest 607 value but belongs to U2, so it would come first if the sort were not
    // limited to U1's accounts.
    site.sim.Accounts.Accounts = {{"A3", "U1", "A3", 0, "607|300|", "", {}},
                                  {"A9", "U1", "A9", 0, "607|900|", "", {}},
                                  {"X1", "U2", "X1", 0, "607|5000|", "", {}}};
    ASSERT_TRUE(site.Start());
    site.Build();
    TRv7PositionFundMonModel &m = *site.monitor;
    int fired = 0;
    // The address of the counter is the key of this registration; the removal at the end must pass
    // the same one.
    m.RegisterChannelizedCallback(TRv7PositionFundMonModel::ClientFundSortChannel, [&](void *data, void *) {
        EXPECT_EQ(data, &m.SortResult());
        ++fired;
    }, &fired);

    // Code 3 under tag 11 asks for attribute 607, descending: A9 with 900 comes before A3 with
    // 300.
    EXPECT_TRUE(m.SortAcctListServer("SORT|customsort|13|U1|25|0|0||11|3|3|0|4|20|74|K1|"));
    ASSERT_TRUE(WaitUntil([&] { return fired == 1; }));
    const TSortRecord &r = m.SortResult();
    EXPECT_EQ(r.UserId, "U1");
    EXPECT_TRUE(r.Descending);
    EXPECT_EQ(r.SortAttr, 607);
    EXPECT_EQ(r.RowCount, 20);
    EXPECT_EQ(r.RequestKey, "K1");
    EXPECT_EQ(r.Values, (QStringList{"A9", "A3"}));

    // A reply of one field says nothing.
    m.HandleClientFundSort("customsort_U1");
    EXPECT_EQ(fired, 1);
    // The callback holds references to locals of this test, so it is taken off while they still
    // exist.
    m.RemoveChannelizedCallback(TRv7PositionFundMonModel::ClientFundSortChannel, &fired);
}

TEST(PositionFundMonModel, SortRequestWithAControlCharacterIsRefused)
{
    PositionSite site;
    ASSERT_TRUE(site.Start());
    site.Build();
    testsupport::LogCapture log;
    // The first line would put an ORD command on a line of its own; the others carry a bare line
    // feed, a tab and the character 1.
    for (const char *line : {"SORT|customsort|13|U1\r\nORD|add|0|700|10|B1|", "SORT|customsort|13|U1\n|",
                             "SORT|customsort|13|U1\t|25|0|", "SORT|customsort|13|U\x01|"}) {
        EXPECT_FALSE(site.monitor->SortAcctListServer(QString::fromLatin1(line))) << line;
    }
    EXPECT_EQ(log.Count("Monitor sort request refused"), 4);
    // A request that goes out after them arrives alone.
    EXPECT_TRUE(site.monitor->SortAcctListServer("SORT|customsort|13|U1|"));
    // Had a refused SORT line gone out as well, the count would pass 1.
    ASSERT_TRUE(WaitUntil([&] { return site.CountSent("SORT|") == 1; }));
    EXPECT_EQ(site.CountSent("ORD|"), 0);
    EXPECT_TRUE(site.sim.Orders().isEmpty());
}
