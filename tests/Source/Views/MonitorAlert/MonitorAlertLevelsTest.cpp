// The alert levels of the fund monitors, without a grid: the level one
// condition gives a value, the level of a row over its conditions and the
// deciding column, which columns a condition applies to at each level, the
// level kept per row and the one cell it colours.
#include "tests/Source/Views/MonitorAlert/MonitorWorld.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TMonitorAlertLevels.h"

#include <gtest/gtest.h>

#include <optional>

using namespace MonitorAlertLevels;
using MonitorCells::mlClient;
using MonitorCells::mlMember;
using monitortest::MonitorWorld;

namespace {

// A condition; a threshold given as nullopt is not entered.
std::unique_ptr<TMMAlertDetailRecord> Condition(int attr, int side, std::optional<double> first,
                                                std::optional<double> second, std::optional<double> third)
{
    auto c = std::make_unique<TMMAlertDetailRecord>();
    c->AlertFieldID = attr;
    c->AlertSide = side;
    // A threshold not entered keeps the value 0 with its flag off. LevelOf therefore has to look
    // at the flag: otherwise -1e9 in the NothingEntered case would count as below 0.
    c->FirstLvlEnable = first.has_value();
    c->FirstLvlValue = first.value_or(0);
    c->SecondLvlEnable = second.has_value();
    c->SecondLvlValue = second.value_or(0);
    c->ThirdLvlEnable = third.has_value();
    c->ThirdLvlValue = third.value_or(0);
    return c;
}

// Side 0 alerts below the thresholds, 1 above them, and -1 stands for no side chosen, which gives
// level 0 whatever the value.
struct LevelCase {
    const char *name;
    int side;
    std::optional<double> first, second, third;
    double value;
    int level;
};

// The furthest threshold passed decides: 40 is below 100 and 50 but not below 20, so level 2. A
// value equal to a threshold has not passed it, so 50 against 100, 50, 20 is level 1. Levels do
// not build on each other: 81 above a lone third threshold of 80 is level 3 at once.
const LevelCase kLevelCases[] = {
    {"BelowSecond", 0, 100, 50, 20, 40, 2},
    {"BelowThird", 0, 100, 50, 20, 10, 3},
    {"BelowAtFirstIsNothing", 0, 100, 50, 20, 100, 0},
    {"BelowAtSecondIsFirst", 0, 100, 50, 20, 50, 1},
    {"AboveOnlyThird", 1, std::nullopt, std::nullopt, 80, 81, 3},
    {"AboveAtThirdIsNothing", 1, std::nullopt, std::nullopt, 80, 80, 0},
    {"AboveFirst", 1, 10, 20, std::nullopt, 15, 1},
    {"NoSide", -1, 100, 50, 20, 10, 0},
    {"NothingEntered", 0, std::nullopt, std::nullopt, std::nullopt, -1e9, 0},
};

class ConditionLevel : public ::testing::TestWithParam<LevelCase>
{
};

} // namespace

TEST_P(ConditionLevel, StrictlyBeyondTheEnteredThresholds)
{
    const LevelCase &c = GetParam();
    EXPECT_EQ(LevelOf(*Condition(1503, c.side, c.first, c.second, c.third), c.value), c.level);
}

INSTANTIATE_TEST_SUITE_P(Table, ConditionLevel, ::testing::ValuesIn(kLevelCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

// The expected fieldId is the column whose condition set the level, or -1 when the level is 0.
struct RowCase {
    const char *name;
    int level;
    std::function<void(MonitorWorld &)> setUp; // makes account "A"
    std::function<void(TMMAlertInfo &)> conditions;
    int expected;
    int fieldId;
};

// Several rows hold a value that would alert if the condition were not skipped, such as -5 against
// "below 0", so a 0 there proves the skip. RiskRatioIsTheRawRatio sets no margin, for which the
// client cell reads "N/A", yet 0.9 is above 0.8 and gives level 2: the level is taken from the
// number, not from the cell text.
const RowCase kRowCases[] = {
    {"TwoAtTheSameLevelFirstDecides", mlClient,
     [](MonitorWorld &w) { w.Account("A", "M1", 0, {{1503, 40}, {607, 40}}); },
     [](TMMAlertInfo &i) {
         // Both columns stand at 40, which is level 2. The condition added first keeps the
         // decision, because an equal level does not replace it.
         i.Add(Condition(607, 0, 100, 50, 20));
         i.Add(Condition(1503, 0, 100, 50, 20));
     },
     2, 607},
    {"HigherLaterWins", mlClient, [](MonitorWorld &w) { w.Account("A", "M1", 0, {{1503, 10}, {607, 40}}); },
     [](TMMAlertInfo &i) {
         // 607 at 40 gives level 2 first, then 1503 at 10 gives level 3 and takes over the
         // deciding column.
         i.Add(Condition(607, 0, 100, 50, 20));
         i.Add(Condition(1503, 0, 100, 50, 20));
     },
     3, 1503},
    {"ThreeEndsTheSearch", mlClient, [](MonitorWorld &w) { w.Account("A", "M1", 0, {{1503, 10}, {607, 10}}); },
     [](TMMAlertInfo &i) {
         // 607 already reaches level 3, the highest, so the later condition on 1503 cannot change
         // the result.
         i.Add(Condition(607, 0, 100, 50, 20));
         i.Add(Condition(1503, 0, 100, 50, 20));
     },
     3, 607},
    {"NoneReached", mlClient, [](MonitorWorld &w) { w.Account("A", "M1", 0, {{1503, 500}}); },
     [](TMMAlertInfo &i) { i.Add(Condition(1503, 0, 100, 50, 20)); }, 0, -1},
    {"RiskRatioIsTheRawRatio", mlClient, [](MonitorWorld &w) { w.Account("A", "M1", 0, {{3320, 0.9}}); },
     [](TMMAlertInfo &i) { i.Add(Condition(5017, 1, 0.5, 0.8, std::nullopt)); }, 2, 5017},
    {"ClientOnlyColumnAtMemberLevel", mlMember, [](MonitorWorld &w) { w.Account("A", "M1", 3, {{607, -5}}); },
     [](TMMAlertInfo &i) { i.Add(Condition(607, 0, 0, std::nullopt, std::nullopt)); }, 0, -1},
    {"MemberOnlyColumnAtClientLevel", mlClient, [](MonitorWorld &w) { w.Account("A", "M1", 3, {{607, -5}}); },
     [](TMMAlertInfo &i) { i.Add(Condition(5018, 0, 0, std::nullopt, std::nullopt)); }, 0, -1},
    {"HedgePLSkippedOnAgent", mlMember, [](MonitorWorld &w) { w.Account("A", "M1", 5, {{607, -5}}); },
     [](TMMAlertInfo &i) { i.Add(Condition(5019, 0, 0, std::nullopt, std::nullopt)); }, 0, -1},
    {"HedgePLOfTradingFromHedge", mlMember,
     [](MonitorWorld &w) {
         // The row is the trading account A, whose own 100 is not below 0. The level comes from
         // the -5 of the hedge account that the member's profile names.
         w.Account("A", "M1", 3, {{607, 100}});
         w.Account("H", "M1", 2, {{607, -5}});
         w.Member("M1", "A", "H");
     },
     [](TMMAlertInfo &i) { i.Add(Condition(5019, 0, 0, std::nullopt, std::nullopt)); }, 1, 5019},
    {"NetPLWithoutBothIdsSkipped", mlMember,
     [](MonitorWorld &w) {
         // The profile has no hedge id, so the net value is not judged at all, although A's own -5
         // is below 0.
         w.Account("A", "M1", 3, {{607, -5}});
         w.Member("M1", "A", "");
     },
     [](TMMAlertInfo &i) { i.Add(Condition(5020, 0, 0, std::nullopt, std::nullopt)); }, 0, -1},
    {"NetPLOverBothAccounts", mlMember,
     [](MonitorWorld &w) {
         // The sum 10 - 15 = -5 is below 0. A's own 10 would give no alert.
         w.Account("A", "M1", 3, {{607, 10}});
         w.Account("H", "M1", 2, {{607, -15}});
         w.Member("M1", "A", "H");
     },
     [](TMMAlertInfo &i) { i.Add(Condition(5020, 0, 0, std::nullopt, std::nullopt)); }, 1, 5020},
    {"MemberEquityOfHedgeFromTrading", mlMember,
     [](MonitorWorld &w) {
         // Here A is the hedge account. Its own 1000 is not below 10, but the trading account's 5
         // is, and member equity is the trading account's.
         w.Account("A", "M1", 2, {{1503, 1000}});
         w.Account("T", "M1", 3, {{1503, 5}});
         w.Member("M1", "T", "A");
     },
     [](TMMAlertInfo &i) { i.Add(Condition(1503, 0, 10, std::nullopt, std::nullopt)); }, 1, 1503},
    {"MemberEquityWithoutTradingSkipped", mlMember, [](MonitorWorld &w) { w.Account("A", "M1", 2, {{1503, 5}}); },
     [](TMMAlertInfo &i) { i.Add(Condition(1503, 0, 10, std::nullopt, std::nullopt)); }, 0, -1},
    {"UnknownColumnSkipped", mlClient, [](MonitorWorld &w) { w.Account("A", "M1", 0, {{185, 5}}); },
     [](TMMAlertInfo &i) { i.Add(Condition(185, 0, 10, std::nullopt, std::nullopt)); }, 0, -1},
};

class RowLevel : public ::testing::TestWithParam<RowCase>
{
};

} // namespace

TEST_P(RowLevel, LevelAndDecidingColumn)
{
    const RowCase &c = GetParam();
    MonitorWorld world;
    c.setUp(world);
    TMMAlertInfo info;
    c.conditions(info);
    // Starts at a value no case expects, so the -1 of the cases without an alert shows that
    // GetAlertLevel sets the column even when nothing is reached.
    int fieldId = 42;
    EXPECT_EQ(GetAlertLevel(info, c.level, *world.accounts.at("A"), world.Sources(), fieldId), c.expected);
    EXPECT_EQ(fieldId, c.fieldId);
}

INSTANTIATE_TEST_SUITE_P(Table, RowLevel, ::testing::ValuesIn(kRowCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Index 0 holds the colour of level 1, as level 0 has none.
TEST(LevelColours, DefaultsOfTheScheme)
{
    const TLevelColours colours = ReadLevelColours(*TUserConfigMgr::GetInstance());
    EXPECT_EQ(colours[0], platform::TColor(0x00FF8000));
    EXPECT_EQ(colours[1], platform::TColor(0x00008000));
    EXPECT_EQ(colours[2], platform::TColor(0x000000FF));
}

// Apply hands over the conditions, DoAlert then works out the rows, and CellColour answers from
// the records kept by that run. A changed account value therefore shows after UpdateRow or another
// DoAlert, not by itself.
TEST(MonitorLevels, OnlyTheDecidingCellOfAnUnselectedRowIsColoured)
{
    MonitorWorld world;
    const TAccount &a = world.Account("A", "M1", 0, {{1503, 40}, {607, 500}});
    const TAccount &b = world.Account("B", "M1", 0, {{1503, 500}, {607, 500}});
    TMonitorAlertLevels monitor(mlClient);
    TMMAlertInfo info;
    info.Add(Condition(1503, 0, 100, 50, 20));
    info.Add(Condition(607, 0, 100, 50, 20));
    monitor.Apply(info);
    monitor.DoAlert({&a, &b}, world.Sources());
    // Each colour equals its level, so the colour returned tells which level was used.
    const TLevelColours colours{1, 2, 3};

    // 40 is below 50 but not below 20, so level 2 and the second colour.
    EXPECT_EQ(monitor.CellColour(&a, 1503, false, colours), std::optional<platform::TColor>(2));
    EXPECT_EQ(monitor.CellColour(&a, 607, false, colours), std::nullopt);
    EXPECT_EQ(monitor.CellColour(&a, 1503, true, colours), std::nullopt);
    EXPECT_EQ(monitor.CellColour(&b, 1503, false, colours), std::nullopt);
    EXPECT_EQ(monitor.Record("B"), nullptr); // level 0 makes no record

    // The account recovers: its record goes to 0 and the colour with it.
    MonitorWorld::Set(world.accounts["A"].operator*(), 1503, 500);
    // UpdateRow works out one row again with the conditions already applied.
    monitor.UpdateRow(a, world.Sources());
    // Unlike B, which never alerted, A keeps its record at level 0, so callers must test the level
    // and not just whether a record exists.
    ASSERT_NE(monitor.Record("A"), nullptr);
    EXPECT_EQ(monitor.Record("A")->Level, 0);
    EXPECT_EQ(monitor.CellColour(&a, 1503, false, colours), std::nullopt);
}

// At member level the record is looked up by the member id "M1", not by the account id "T" of the
// row. The hedge "H" has no account here, which does not hinder a condition on 5018.
TEST(MonitorLevels, MemberRowsAreKeyedByMember)
{
    MonitorWorld world;
    const TAccount &t = world.Account("T", "M1", 3, {{607, -5}});
    world.Member("M1", "T", "H");
    TMonitorAlertLevels monitor(mlMember);
    TMMAlertInfo info;
    info.Add(Condition(5018, 0, 0, std::nullopt, std::nullopt));
    monitor.Apply(info);
    monitor.DoAlert({&t}, world.Sources());
    ASSERT_NE(monitor.Record("M1"), nullptr);
    EXPECT_EQ(monitor.Record("M1")->FieldId, 5018);
}

// The result is one text of quoted, comma-separated labels in the order of the given columns.
// "Account" and "BOD TL" drop out because they cannot carry a condition.
TEST(MonitorLevels, AlertableColumnsInColumnOrder)
{
    const QList<TMonitorColumn> columns{{"Account", 10},       {"Net equity", 1503}, {"BOD TL", 185},
                                        {"Risk ratio", 5017}, {"Total PL", 607},    {"Frozen charges", 5024}};
    EXPECT_EQ(GetAlertColumnList(columns), QStringLiteral("\"Net equity\",\"Risk ratio\",\"Total PL\",\"Frozen charges\""));
}
