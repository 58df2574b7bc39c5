// Every indicator against the values worked out on their own for the fixture
// bars (expected/make_expected.py): a week without bars, a flat stretch of
// six bars and a bar that closed at 0, drawn over a period that starts at
// the ninth bar so that each indicator warms up on the bars before it.
#include "tests/tolvPlotvane/indicators/IndicatorFixture.h"
#include "tolvPlotvane/tolvPlotvane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace plotvane_test;

namespace {

// One line of cases.csv, kept as text; start and end are ISO dates that the test turns into day
// numbers.
struct Case {
    QString table, className, param, start, end;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    const std::vector<QStringList> rows = ReadCsv(QStringLiteral("cases.csv"));
    for (size_t i = 1; i < rows.size(); ++i)
        cases.push_back({rows[i][0], rows[i][1], rows[i][2], rows[i][3], rows[i][4]});
    return cases;
}

bool Near(double expected, double actual)
{
    // The tolerance is relative above 1 and absolute below: 2.5e-5 for an expected 25000, 1e-9 for
    // 0.5. A NaN on either side compares false and so fails.
    return std::fabs(expected - actual) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

class IndicatorTables : public ::testing::TestWithParam<Case>
{
};

TEST_P(IndicatorTables, DeliversTheWorkedOutValues)
{
    const Case c = GetParam();
    // Both stores are declared before the indicator and so outlive it, which matters because it is
    // handed plain pointers to them.
    auto store = StoreFromCsv(QStringLiteral("bars.csv"));
    auto other = StoreFromCsv(QStringLiteral("other.csv"));
    ASSERT_EQ(store->GetItemCount(), 32);
    auto f = CreateByName(c.className, store.get());
    ASSERT_TRUE(f) << c.className.toStdString();
    f->SetParam(c.param);
    // Serves an indicator that needs a second symbol; a request for another name gets null.
    f->OnDataRequire = [&](TStockFunction &, const QString &symbol) {
        return symbol == QStringLiteral("OTHER") ? other.get() : nullptr;
    };
    const double start = Day(c.start), end = Day(c.end);

    const std::vector<Delivered> got = Draw(*f, start, end);
    const std::vector<QStringList> rows = ReadCsv(c.table);
    ASSERT_FALSE(rows.empty()) << c.table.toStdString();
    const int sets = f->GetValueSetCount();
    // A table has the date and the bar index in its first two columns, then one column per value
    // set.
    ASSERT_EQ(int(rows[0].size()) - 2, sets) << c.table.toStdString();
    // The counts must agree before the loop below indexes into got.
    ASSERT_EQ(got.size(), (rows.size() - 1) * size_t(sets)) << c.table.toStdString();

    double lo = 0, hi = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        for (int j = 0; j < sets; ++j) {
            // Values come bar by bar, with the sets of one bar side by side: with two sets, row 3
            // and set 1 is element (3 - 1) * 2 + 1 = 5.
            const Delivered &v = got[(r - 1) * size_t(sets) + size_t(j)];
            const double expected = row[2 + j].toDouble();
            SCOPED_TRACE(testing::Message() << c.table.toStdString() << " row " << r << " set " << j);
            EXPECT_EQ(v.date, Day(row[0]));
            EXPECT_EQ(v.index, row[1].toInt());
            EXPECT_TRUE(Near(expected, v.value)) << "expected " << expected << " got " << v.value;
            // Starting from the first cell keeps a 0 that is not in the table out of the range.
            if (r == 1 && j == 0)
                lo = hi = expected;
            lo = std::min(lo, expected);
            hi = std::max(hi, expected);
        }
    }

    // The range pass folds the same values; a drawing pass after it is
    // unchanged.
    double max = -1, min = -1;
    const bool fixed = f->GetFunctionRange(start, end, max, min);
    // This indicator reports the fixed scale 0 to 100 and returns true; the others return false
    // with the extremes of their values.
    if (c.className == QStringLiteral("TRelativeStrengthFunction")) {
        EXPECT_TRUE(fixed);
        EXPECT_EQ(max, 100);
        EXPECT_EQ(min, 0);
    } else {
        EXPECT_FALSE(fixed);
        EXPECT_TRUE(Near(hi, max)) << hi << " " << max;
        EXPECT_TRUE(Near(lo, min)) << lo << " " << min;
    }
    // Compared exactly, without Near: the same calculation has to repeat to the last bit, so state
    // left over from the range pass would show.
    const std::vector<Delivered> again = Draw(*f, start, end);
    ASSERT_EQ(again.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(again[i].value, got[i].value);
        EXPECT_EQ(again[i].index, got[i].index);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, IndicatorTables, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             // Test names must be unique within the suite, so a class can have one
                             // line in cases.csv.
                             return info.param.className.toStdString();
                         });

TEST(IndicatorTablesFiles, EveryIndicatorHasATable)
{
    // Equals the number of classes CreateByName knows. It also catches an unreadable cases.csv,
    // which would leave the suite above without cases.
    EXPECT_EQ(Cases().size(), 18u);
}

} // namespace
