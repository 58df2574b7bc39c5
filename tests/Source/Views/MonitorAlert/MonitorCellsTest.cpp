// The cell texts of the fund and position monitors, without a grid: one
// table per monitor kind, each case an account (or position) and the text a
// column shows for it, and the columns an update of each account type
// writes at the member level.
#include "tests/Source/Views/MonitorAlert/MonitorWorld.h"

#include "Source/Core/Prices/TFormatter.h"
#include "Source/Views/Account/TMonitorCells.h"

#include <gtest/gtest.h>

#include <functional>

using namespace MonitorCells;
using monitortest::MonitorWorld;

namespace {

// The level selects the rules as much as the column does: the same attr can show a text at one
// level and stay blank at the other.
struct FundCase {
    const char *name;
    int level;
    int attr;
    std::function<void(MonitorWorld &)> setUp; // makes account "A"
    const char *text;
};

// Makes "A" a client account (type 0) of member M1, with the values keyed by attribute number.
void Client(MonitorWorld &w, const QHash<int, double> &values)
{
    w.Account("A", "M1", 0, values);
}

// Derived columns are worked out from raw values: 5026 is 1000 * 0.5 = 500.00, 5025 is 1000 - 250
// = 750.00 and 5023 is 100 - 30 = 70.00. Column 5024 shows the difference of 3310 and 1502 as a
// negative amount whichever is larger: 20 and 12.5 give -7.50, 10 and 12.5 give -2.50. Margins of
// 10 and -10 sum to 0 and count as no margin. Column 155 is cut, not rounded: 1234.567 ends in
// .56.
const FundCase kFundCases[] = {
    {"RiskRatioWithoutMargin", mlClient, 5017, [](MonitorWorld &w) { Client(w, {{3320, 0.5}}); }, "N/A"},
    {"RiskRatioMarginsCancelOut", mlClient, 5017,
     [](MonitorWorld &w) { Client(w, {{606, 10}, {604, -10}, {3320, 0.5}}); }, "N/A"},
    {"RiskRatioPercent", mlClient, 5017, [](MonitorWorld &w) { Client(w, {{606, 100}, {3320, 0.1234}}); }, "12.34%"},
    {"MemberRiskRatioNone", mlMember, 5017, [](MonitorWorld &w) { w.Account("A", "M1", 3, {{3320, 999999}}); },
     "N/A"},
    {"MemberRiskRatio", mlMember, 5017, [](MonitorWorld &w) { w.Account("A", "M1", 3, {{3320, 0.25}}); }, "25.00%"},
    {"MemberRiskRatioNotTrading", mlMember, 5017, [](MonitorWorld &w) { w.Account("A", "M1", 2, {{3320, 0.25}}); },
     ""},
    {"ChargesShownAsTaken", mlClient, 1502, [](MonitorWorld &w) { Client(w, {{1502, 12.5}}); }, "-12.50"},
    {"NoCharges", mlClient, 1502, [](MonitorWorld &w) { Client(w, {}); }, "0.00"},
    {"FrozenCharges", mlClient, 5024, [](MonitorWorld &w) { Client(w, {{3310, 20}, {1502, 12.5}}); }, "-7.50"},
    {"FrozenChargesBelowCharged", mlClient, 5024, [](MonitorWorld &w) { Client(w, {{3310, 10}, {1502, 12.5}}); },
     "-2.50"},
    {"CashInOut", mlClient, 5025, [](MonitorWorld &w) { Client(w, {{895, 1000}, {894, 250}}); }, "750.00"},
    {"MaxRiskValue", mlClient, 5026, [](MonitorWorld &w) { Client(w, {{1503, 1000}, {3321, 0.5}}); }, "500.00"},
    {"RealizedPL", mlClient, 5023, [](MonitorWorld &w) { Client(w, {{607, 100}, {446, 30}}); }, "70.00"},
    {"MoneyGrouped", mlClient, 1503, [](MonitorWorld &w) { Client(w, {{1503, 1234567.891}}); }, "1,234,567.89"},
    {"NegativeMoney", mlClient, 446, [](MonitorWorld &w) { Client(w, {{446, -0.5}}); }, "-0.50"},
    {"LimitCutNotRounded", mlClient, 155, [](MonitorWorld &w) { Client(w, {{155, 1234.567}}); }, "1,234.56"},
    {"Online", mlClient, 5041,
     [](MonitorWorld &w) {
         Client(w, {});
         // Each entry is a device name and a 1 or 0. This case and the next use the same list:
         // 5041 shows the internet entry, 5042 the mobile one.
         w.accounts["A"]->DeviceStatus = {"internet:1", "Mobile:0"};
     },
     "Online"},
    {"Offline", mlClient, 5042,
     [](MonitorWorld &w) {
         Client(w, {});
         w.accounts["A"]->DeviceStatus = {"internet:1", "Mobile:0"};
     },
     "Offline"},
    {"MemberNameFromProfile", mlClient, 5012,
     [](MonitorWorld &w) {
         Client(w, {});
         // The name is found through the account's member id M1. The accounts T1 and H1 that the
         // profile names need not exist.
         w.Member("M1", "T1", "H1", "Member One");
     },
     "Member One"},
    {"MemberNameWithoutProfile", mlClient, 5012, [](MonitorWorld &w) { Client(w, {}); }, ""},
    {"NetPLTradingWithoutPartner", mlMember, 5020,
     [](MonitorWorld &w) {
         // The profile names H1 but no such account was made, so the net is A's own 100. The alert
         // level differs here: it skips the column when the profile has no hedge id.
         w.Account("A", "M1", 3, {{607, 100}});
         w.Member("M1", "A", "H1");
     },
     "100.00"},
    {"NetPLTradingWithHedge", mlMember, 5020,
     [](MonitorWorld &w) {
         // Both accounts exist, so the net is 100 + 50.
         w.Account("A", "M1", 3, {{607, 100}});
         w.Account("H1", "M1", 2, {{607, 50}});
         w.Member("M1", "A", "H1");
     },
     "150.00"},
    {"NetPLHedgeWithTrading", mlMember, 5020,
     [](MonitorWorld &w) {
         // The same sum seen from the hedge account: -50 + 100 = 50.
         w.Account("A", "M1", 2, {{607, -50}});
         w.Account("T1", "M1", 3, {{607, 100}});
         w.Member("M1", "T1", "A");
     },
     "50.00"},
    {"NetPLAgent", mlMember, 5020, [](MonitorWorld &w) { w.Account("A", "M1", 5, {{607, 7}}); }, "7.00"},
    {"NetPLClientAccount", mlMember, 5020, [](MonitorWorld &w) { w.Account("A", "M1", 0, {{607, 7}}); }, ""},
    {"HedgePL", mlMember, 5019, [](MonitorWorld &w) { w.Account("A", "M1", 2, {{607, 7}}); }, "7.00"},
    {"HedgePLOfTrading", mlMember, 5019, [](MonitorWorld &w) { w.Account("A", "M1", 3, {{607, 7}}); }, ""},
    {"PositionPL", mlMember, 5018, [](MonitorWorld &w) { w.Account("A", "M1", 8, {{607, 7}}); }, "7.00"},
    {"Difference", mlMember, 5032, [](MonitorWorld &w) { w.Account("A", "M1", 3, {{1503, 1000}, {3321, 0.25}}); },
     "750.00"},
    {"MemberEquityNotTrading", mlMember, 1503, [](MonitorWorld &w) { w.Account("A", "M1", 2, {{1503, 5}}); }, ""},
    {"Withdrawable", mlMember, 700, [](MonitorWorld &w) { w.Account("A", "M1", 6, {{700, 5}}); }, "5.00"},
    {"MemberId", mlMember, 13, [](MonitorWorld &w) { w.Account("A", "M1", 2, {}); }, "M1"},
    {"AccountId", mlClient, 10, [](MonitorWorld &w) { Client(w, {}); }, "A"},
    {"NoRule", mlClient, 4242, [](MonitorWorld &w) { Client(w, {{607, 1}}); }, ""},
};

class FundCells : public ::testing::TestWithParam<FundCase>
{
};

} // namespace

TEST_P(FundCells, Text)
{
    const FundCase &c = GetParam();
    MonitorWorld world;
    c.setUp(world);
    TFormatter formatter;
    EXPECT_EQ(AttrAccountMap(c.attr, c.level, *world.accounts.at("A"), world.Sources(), formatter),
              QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, FundCells, ::testing::ValuesIn(kFundCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

// The order of written counts too, since the lists are compared as a whole.
struct WriteCase {
    const char *name;
    int level;
    int type;
    QList<int> written;
};

// Stands before kWriteCases because that table copies it: objects in one source file are
// initialised in the order they are defined.
const QList<int> kFundColumns{13, 5012, 185, 1503, 155, 5018, 5019, 5020, 5026, 5032, 5017, 5025, 700};

// At member level the account type limits what an update writes. A hedge account leaves out the
// trading columns, and a trading account leaves out 5019, for which its text would be empty and
// could wipe the hedge account's value. Type 8 writes the full list, and so does any type tried at
// client level.
const WriteCase kWriteCases[] = {
    {"Hedge", mlMember, 2, {13, 5012, 5019, 5020}},
    {"Trading", mlMember, 3, {13, 5012, 185, 1503, 155, 5018, 5020, 5026, 5032, 5017, 5025, 700}},
    {"SeniorHedge", mlMember, 8, kFundColumns},
    {"ClientLevelHedge", mlClient, 2, kFundColumns},
};

class FundWrites : public ::testing::TestWithParam<WriteCase>
{
};

} // namespace

TEST_P(FundWrites, OnlyItsOwnColumns)
{
    const WriteCase &c = GetParam();
    MonitorWorld world;
    world.Account("A", "M1", c.type, {{607, 1}});
    TFormatter formatter;
    QList<int> written;
    // The result holds the columns to write in the order asked for. A column left out is not the
    // same as one with an empty text, which would be written.
    for (const auto &[attr, text] : DisplayAccountInfo(kFundColumns, c.level, *world.accounts.at("A"),
                                                       world.Sources(), formatter))
        written << attr;
    EXPECT_EQ(written, c.written);
}

INSTANTIATE_TEST_SUITE_P(Table, FundWrites, ::testing::ValuesIn(kWriteCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

// The text is UTF-8, which the two Chinese name cases need.
struct PositionCase {
    const char *name;
    int level;
    int attr;
    std::function<void(MonitorWorld &)> setUp; // makes the position "A/S1"
    const char *text;
};

// Client account A long 10 at 100; S1 bid 101, ask 102, no multiplier.
void LongTen(MonitorWorld &w)
{
    w.Account("A", "M1", 0);
    // The quantities are long then short, and the prices follow in the same order. A client's long
    // side is valued at the bid: (101 - 100) * 10 = 10.00.
    w.Position("A", "S1", 10, 0, 100);
    w.Item("S1", {{1, "101"}, {2, "102"}});
}

// Member M1's trading account A long 5 at 100 (no hedge account).
void MemberLongFive(MonitorWorld &w)
{
    w.Account("A", "M1", 3);
    // H1 is named in the profile but has no account, so the hedge part counts as nothing until a
    // case adds it.
    w.Member("M1", "A", "H1");
    w.Position("A", "S1", 5, 0, 100);
    w.Item("S1", {{1, "101"}, {2, "102"}});
}

// At member level the client side mirrors the member's: long 5 for the member is short 5 for the
// clients, and a short hedge of up to 5 is possible. The member's long is valued at the ask, (102
// - 100) * 5 = 10.00, where the bid would give 5.00.
const PositionCase kPositionCases[] = {
    {"LongPL", mlClient, 5008, LongTen, "10.00"},
    {"LongSide", mlClient, 11, LongTen, "Long"},
    {"NetPosition", mlClient, 5013, LongTen, "10"},
    {"TotalPL", mlClient, 5010, LongTen, "10.00"},
    {"ShortPLWithMultiplier", mlClient, 5009,
     [](MonitorWorld &w) {
         w.Account("A", "M1", 0);
         w.Position("A", "S1", 0, 4, 0, 50);
         // The short side is valued at the ask: (50 - 48) * 4 * 2 = 16.00. The bid of 47 would
         // give 24.00.
         w.Item("S1", {{1, "47"}, {2, "48"}, {504, "2"}});
     },
     "16.00"},
    {"MultiplierNotANumber", mlClient, 5008,
     [](MonitorWorld &w) {
         LongTen(w);
         // A multiplier that cannot be read counts as 1, so the result stays that of the plain
         // position.
         w.items["S1"]->setValue(504, "x");
     },
     "10.00"},
    {"ShortSide", mlClient, 11,
     [](MonitorWorld &w) {
         w.Account("A", "M1", 0);
         // The side follows the net quantity: 1 - 4 is below zero, so short, although a long part
         // is held.
         w.Position("A", "S1", 1, 4);
     },
     "Short"},
    {"Flat", mlClient, 11,
     [](MonitorWorld &w) {
         w.Account("A", "M1", 0);
         // Equal sides net to zero, which shows as a blank.
         w.Position("A", "S1", 4, 4);
     },
     ""},
    {"ClosedToday", mlClient, 5028,
     [](MonitorWorld &w) {
         w.Account("A", "M1", 0);
         TPositionDataClass &p = w.Position("A", "S1", 12, 0);
         // The expected 3 is 10 + 5 less the 12 still held.
         p.PosInt1 = 10;
         p.PosInt3 = 5;
     },
     "3"},
    {"QtyGrouped", mlClient, 5000,
     [](MonitorWorld &w) {
         w.Account("A", "M1", 0);
         w.Position("A", "S1", 1234567, 0);
     },
     "1,234,567"},
    {"MaxHoldNotANumber", mlClient, 5031,
     [](MonitorWorld &w) {
         LongTen(w);
         // A text that is no whole number gives a blank cell, not a 0 that could be taken for a
         // real limit. The fraction in the next case is refused likewise, not rounded.
         w.items["S1"]->setValue(194, "abc");
     },
     ""},
    {"MaxHoldFraction", mlClient, 5031,
     [](MonitorWorld &w) {
         LongTen(w);
         w.items["S1"]->setValue(194, "2.5");
     },
     ""},
    {"MaxHold", mlClient, 5031,
     [](MonitorWorld &w) {
         LongTen(w);
         w.items["S1"]->setValue(194, "3000");
     },
     "3,000"},
    {"AccountName", mlClient, 5016,
     [](MonitorWorld &w) {
         LongTen(w);
         w.accounts["A"]->DisplayAcctName = "Alpha";
     },
     "Alpha"},
    {"NameSimplified", mlClient, 21,
     [](MonitorWorld &w) {
         LongTen(w);
         w.language = 3;
         // fromLatin1 keeps each raw byte as one character. The column has to turn the two bytes
         // back into the single Chinese character expected, and must prefer it to the name in 21.
         w.items["S1"]->setValue(505, QString::fromLatin1("\xD6\xD0"));
         w.items["S1"]->setValue(21, "Name");
     },
     "\xE4\xB8\xAD"},
    {"NameTraditional", mlClient, 21,
     [](MonitorWorld &w) {
         LongTen(w);
         w.language = 2;
         // Language 2 reads its name from 36 and decodes other bytes to the same character, so
         // mixing up the two encodings fails one of the cases.
         w.items["S1"]->setValue(36, QString::fromLatin1("\xA4\xA4"));
         w.items["S1"]->setValue(21, "Name");
     },
     "\xE4\xB8\xAD"},
    {"NameFallsBackToEnglish", mlClient, 21,
     [](MonitorWorld &w) {
         LongTen(w);
         w.language = 3;
         // Nothing is set in 505, so the name in 21 is used even for language 3.
         w.items["S1"]->setValue(21, "Name");
     },
     "Name"},
    {"LongMember", mlMember, 5004, MemberLongFive, "5"},
    {"ShortClient", mlMember, 5002, MemberLongFive, "5"},
    {"LongClient", mlMember, 5000, MemberLongFive, "0"},
    {"MemberLongPLAtAsk", mlMember, 5008, MemberLongFive, "10.00"},
    {"MaxHedgeShortWithoutHedge", mlMember, 5039, MemberLongFive, "5"},
    {"MaxHedgeLongWithoutHedge", mlMember, 5040, MemberLongFive, "0"},
    {"MemberNet", mlMember, 5013, MemberLongFive, "5"},
    {"MemberSide", mlMember, 11, MemberLongFive, "Long"},
    {"MemberPL", mlMember, 5010, MemberLongFive, "10.00"},
    {"HedgeColumnOfTrading", mlMember, 5014, MemberLongFive, ""},
    {"MemberNetOverHedge", mlMember, 5013,
     [](MonitorWorld &w) {
         MemberLongFive(w);
         w.Account("H1", "M1", 2);
         // The net takes both accounts together: 5 long less 8 short is -3.
         w.Position("H1", "S1", 0, 8, 0, 103);
     },
     "-3"},
    {"MemberPLOverHedge", mlMember, 5010,
     [](MonitorWorld &w) {
         MemberLongFive(w);
         w.Account("H1", "M1", 2);
         // Hedge short 8 at 103 valued at the ask 102: 8.00; trading long
         // 5 at 100 valued at the ask: 10.00.
         w.Position("H1", "S1", 0, 8, 0, 103);
     },
     "18.00"},
    {"HedgeShort", mlMember, 5015,
     [](MonitorWorld &w) {
         w.Account("A", "M1", 2);
         // No member profile is set, so the hedge columns are read from the hedge account's own
         // position.
         w.Position("A", "S1", 0, 8, 0, 103);
     },
     "8"},
};

class PositionCells : public ::testing::TestWithParam<PositionCase>
{
};

} // namespace

// Positions are keyed by account and item, joined with a slash.
TEST_P(PositionCells, Text)
{
    const PositionCase &c = GetParam();
    MonitorWorld world;
    c.setUp(world);
    TFormatter formatter;
    EXPECT_EQ(AttrPositionMap(c.attr, c.level, *world.positions.at("A/S1"), world.Sources(), formatter),
              QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Table, PositionCells, ::testing::ValuesIn(kPositionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// No member profile exists here, so the split rests on the account type alone. Both types write 0,
// 11 and 5039, the hedge account adds its own columns, and the trading account adds the client and
// member quantities. Column 5031 is asked for but written by neither.
TEST(PositionWrites, MemberAccountsWriteTheirOwnColumnsAndUnknownAccountsNothing)
{
    MonitorWorld world;
    world.Account("H", "M1", 2);
    world.Account("T", "M1", 3);
    world.Position("H", "S1", 1, 0);
    world.Position("T", "S1", 1, 0);
    // "X" has a position but no account, so its type is unknown and no column may be written for
    // it.
    world.Position("X", "S1", 1, 0);
    TFormatter formatter;
    const QList<int> columns{0, 11, 5000, 5004, 5014, 5035, 5039, 5031};
    const auto written = [&](const char *key) {
        QList<int> attrs;
        for (const auto &[attr, text] :
             DisplayPositionData(columns, mlMember, *world.positions.at(key), world.Sources(), formatter))
            attrs << attr;
        return attrs;
    };
    EXPECT_EQ(written("H/S1"), (QList<int>{0, 11, 5014, 5035, 5039}));
    EXPECT_EQ(written("T/S1"), (QList<int>{0, 11, 5000, 5004, 5039}));
    EXPECT_TRUE(written("X/S1").isEmpty());
}

TEST(MemberNetQty, NoProfileIsZero)
{
    MonitorWorld world;
    world.Position("T", "S1", 5, 1);
    // Filled with non-zero numbers so that the zero sum below proves the parts are cleared even
    // when no profile is found.
    TMemberQty parts{1, 2, 3, 4};
    EXPECT_EQ(GetmemberNetQty("M1", "S1", world.Sources(), parts), 0);
    EXPECT_EQ(parts.TL + parts.TS + parts.HL + parts.HS, 0);
    world.Member("M1", "T", "H");
    world.Position("H", "S1", 2, 7);
    // Long of both accounts less short of both: 7 - 8 = -1. Neither T nor H was made as an
    // account; the profile's ids and the positions are enough.
    EXPECT_EQ(GetmemberNetQty("M1", "S1", world.Sources(), parts), (5 + 2) - (1 + 7));
    EXPECT_EQ(parts.HS, 7);
}
