#include "tickpanes/QuoteAttrFormat.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

TEST(YearOfDigit, FirstYearFromNowEndingInTheDigit)
{
    const std::tuple<const char *, int, int> cases[] = {
        {"8", 2026, 2028}, {"3", 2026, 2033}, {"6", 2026, 2026}, {"0", 2029, 2030}, {"", 2026, 0}, {"x", 2026, 0}};
    for (const auto &[digit, now, year] : cases)
        EXPECT_EQ(YearOfDigit(digit, now), year) << digit;
}

TEST(ProcessGetOptionSymbol, Cases)
{
    struct Case {
        const char *underlying, *code;
        bool isCall;
        int year, month;
        double strike;
    };
    const Case cases[] = {
        {"HSI", "HSI20000L8", true, 2028, 12, 20000},
        {"HSI", "HSI21000P6", false, 2026, 4, 21000},
        {"HSI", "HSI19800A7", true, 2027, 1, 19800},
        {"HSI", "HSI19800X7", false, 2027, 12, 19800},
        {"HSI", "HSI19800Z7", false, 2027, 0, 19800},
        {"HSI", "", false, 0, 0, 0},
        {"HSI", "HSIL", false, 0, 0, 0},
        {"HSI", "HS", false, 0, 0, 0},
        {"HSI", "HSI8", false, 2028, 0, 0},
        {"HSI", "HSIc8", true, 2028, 3, 0},
        {"HSI", "HSI20000c8", true, 2028, 3, 20000},
        {"HSI", "HSI20.5A8", true, 2028, 1, 20.5},
        {"HSI", "HSI20000AX", true, 0, 1, 20000},
        {"HSI", "HSI20000\xC4\xB1" "8", true, 2028, 9, 20000},
    };
    for (const Case &c : cases) {
        bool isCall = true;
        int year = -1, month = -1;
        double strike = -1;
        ProcessGetOptionSymbol(c.underlying, c.code, isCall, year, month, strike, 2026);
        EXPECT_EQ(isCall, c.isCall) << c.code;
        EXPECT_EQ(year, c.year) << c.code;
        EXPECT_EQ(month, c.month) << c.code;
        EXPECT_EQ(strike, c.strike) << c.code;
    }
}

TEST(ProcessGetFutureSymbol, Cases)
{
    const std::tuple<const char *, int, int> cases[] = {
        {"HSIZ9", 2029, 12}, {"HSIF6", 2026, 1}, {"HSIQ7", 2027, 8}, {"HSIA7", 2027, 0}, {"", 0, 0}};
    for (const auto &[code, year, month] : cases) {
        int y = -1, m = -1;
        ProcessGetFutureSymbol("HSI", code, y, m, 2026);
        EXPECT_EQ(y, year) << code;
        EXPECT_EQ(m, month) << code;
    }
}

TEST(StringListCompare, OrdersByMaturityThenStrike)
{
    QStringList list = {"HSI/Z8", "HSI21000L7", "hsi20000l7", "HSI20000A7", "HSIZ6", "HSI19000L8", "HSI20000L7"};
    std::vector<int> idx(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i)
        idx[size_t(i)] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return StringListCompare(list, a, b) < 0; });
    QStringList sorted;
    for (int i : idx)
        sorted << list[i];
    EXPECT_EQ(sorted, QStringList({"HSIZ6", "HSI20000A7", "hsi20000l7", "HSI20000L7", "HSI21000L7", "HSI19000L8", "HSI/Z8"}));
    EXPECT_EQ(StringListCompare(list, 2, 6), 0);
}

TEST(StringListCompareByStr, SlashLastThenText)
{
    const QStringList list = {"b/1", "A", "b", "a"};
    EXPECT_EQ(StringListCompareByStr(list, 0, 1), 1);
    EXPECT_EQ(StringListCompareByStr(list, 1, 2), -1);
    EXPECT_EQ(StringListCompareByStr(list, 1, 3), 0);
}

TEST(GetTickerSource, EachCodeItsOwnValue)
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QFile f("tolvProfile.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Other]\nA=zzz\n[TickerMap]\nA=Auto\nM=Manual\nE=\n");
    f.close();
    EXPECT_EQ(GetTickerSource("A"), "Auto");
    EXPECT_EQ(GetTickerSource("M"), "Manual");
    EXPECT_EQ(GetTickerSource("E"), "E");
    EXPECT_EQ(GetTickerSource("Q"), "Q");
    QDir::setCurrent(saved);
}

TEST(TextHelpers, ColourAndSplit)
{
    EXPECT_EQ(LibColToStr(0x02FFC8B8), "$02ffc8b8");
    EXPECT_EQ(LibColToStr(-16777201), "$ff00000f");
    QStringList list{"keep"};
    LibSplitStrToList("a,,b", ",", list);
    EXPECT_EQ(list, QStringList({"keep", "a", "", "b"}));
    QStringList one;
    LibSplitStrToList("", ",", one);
    EXPECT_EQ(one, QStringList({""}));
}

TEST(TextHelpers, ColumnWidths)
{
    QStandardItemModel model(1, 3);
    QTableView view;
    view.setModel(&model);
    QHeaderView &h = *view.horizontalHeader();
    h.setMinimumSectionSize(5);
    h.resizeSection(0, 40);
    h.resizeSection(1, 50);
    h.resizeSection(2, 60);
    EXPECT_EQ(LibColWidthToString(h), "40,50,60");
    QString message;
    EXPECT_TRUE(LibColWidthFromString(h, "41,x,-3", message));
    EXPECT_EQ(LibColWidthToString(h), "41,50,60");
    EXPECT_FALSE(LibColWidthFromString(h, "1,2", message));
    EXPECT_EQ(message, "The count of columns is not the same.");
}
