// The option chain's own units without a pane: its months and rows, and
// how the underlying contract is chosen.
#include "tickpanes/OptionChainMonths.h"
#include "tickpanes/OptionChainUnderlying.h"
#include "tolvlib/tolvPriceText.h"

#include <gtest/gtest.h>

TEST(OptionChainUnits, MonthsGroupSeriesAndRowsAreStrikes)
{
    TOptionChainMonths chain;
    const std::pair<const char *, const char *> members[] = {
        {"HSI100A6", "2026-01"}, {"HSI95A6", "2026-01"},  {"HSI100M6", "2026-01"},
        {"HSI100B6", "2026-02"}, {"HSI100A6/HSI105A6", ""}, {"HSIBAD", ""},
    };
    // add returns the month key a symbol was filed under, or an empty string for one it does not
    // file. The separator "/" marks HSI100A6/HSI105A6 as a spread, so it joins no month.
    for (auto [member, key] : members)
        EXPECT_EQ(chain.add("HSI", member, "/", "-"), QString(key)) << member;
    ASSERT_EQ(chain.months().size(), 2u);
    EXPECT_EQ(chain.months().front().first, "2026-01");
    EXPECT_EQ(chain.months().front().second.size(), 3u);

    const TOptionMonthRecords *january = chain.show("2026-01");
    ASSERT_NE(january, nullptr);
    EXPECT_EQ(chain.shownMonth(), "2026-01");
    // The call and the put at 100 share the row after 95.
    EXPECT_EQ(chain.rowKeys().size(), 2);
    // Rows follow the strike as a number, not arrival or text: 100 was added before 95 and would
    // also sort first as a string, yet 95 takes row 0.
    EXPECT_EQ(chain.rowOf(january->at("HSI95A6")), 0);
    EXPECT_EQ(chain.rowOf(january->at("HSI100A6")), 1);
    EXPECT_EQ(chain.rowOf(january->at("HSI100M6")), 1);

    // Asking for an unlisted month returns null and also drops January's rows, so no stale keys
    // remain.
    EXPECT_EQ(chain.show("2026-03"), nullptr);
    EXPECT_TRUE(chain.rowKeys().isEmpty());
    chain.clear();
    EXPECT_TRUE(chain.months().empty());
    EXPECT_TRUE(chain.shownMonth().isEmpty());
}

TEST(OptionChainUnits, FuturesContractOfAMonth)
{
    struct Case {
        const char *name;
        QStringList futures;
        const char *month;
        const char *expected;
    };
    // The search starts at the given month and moves on: for 2026-02 there is no G6, so March's H6
    // is taken. With no match, the last code tried comes back although it is not listed, here G6
    // for January. An empty list or month gives an empty string.
    const Case cases[] = {
        {"the month's future", {"HSIG6", "HSIF6"}, "2026-01", "HSIF6"},
        {"a later month's future", {"HSIH6", "HSIX6"}, "2026-02", "HSIH6"},
        {"none listed: the last month tried", {"HSIZ9", "HSIU9"}, "2026-01", "HSIG6"},
        {"no futures", {}, "2026-01", ""},
        {"no month", {"HSIF6"}, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(optionchain::FuturesContract("HSI", c.futures, c.month), QString(c.expected)) << c.name;
}

TEST(OptionChainUnits, OptionsMapBothWays)
{
    // An entry reads underlyer=stock. Blanks around either part are trimmed, text after a comma is
    // ignored, and an entry without an equals sign is skipped.
    const QStringList map{"HSBC=00005,HSBC Holdings", " TCH = 00700 ", "no equals sign"};
    const std::pair<const char *, const char *> stocks[] = {{"HSBC", "00005"}, {"TCH", "00700"}, {"MHI", ""}};
    for (auto [underlyer, stock] : stocks)
        EXPECT_EQ(optionchain::StockOf(map, underlyer), QString(stock)) << underlyer;
    const std::optional<QString> found = optionchain::UnderlyerOf(map, Convertsymbol("00700"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, "TCH");
    EXPECT_FALSE(optionchain::UnderlyerOf(map, Convertsymbol("00388")).has_value());
}
