// The lists of a futures chain: sort order per exchange, the split into
// contracts and spreads, option months, and the two column layouts.
#include "tickpanes/FutureChain.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TcolList.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// SortChainMembers() sorts the list in place and takes the exchange with two exchange lists: the
// first switches sorting off, the second switches from maturity to text order, and the first wins
// when both name the exchange.
TEST(FutureChainSort, OrderChosenByExchange)
{
    // This year's and next year's contracts, whatever the year.
    const QString now = QString::number(QDate::currentDate().year() % 10);
    // Contract codes carry only the last digit of the year, so the digit wraps: after 9 comes 0,
    // and the maturity order still has to put next year last.
    const QString next = QString::number((QDate::currentDate().year() + 1) % 10);
    // The codes are picked so that the orders differ. A is an earlier month letter than H but
    // belongs to next year, so it comes last among the single contracts by maturity and first by
    // text. The lower case hsi would sort behind HSIZ if case counted.
    const QString a = "HSIA" + next, h = "hsiH" + now, z = "HSIZ" + now, spread = "HSIH" + now + "/Z" + now;
    // Neither sort gives this order, so a list left untouched can be told from a sorted one.
    const QStringList members{a, spread, z, h};
    struct Case {
        QStringList noSort, byStr;
        QStringList expected;
    } cases[] = {
        // by maturity: single contracts first, then year, then month letter
        {{}, {}, {h, z, a, spread}},
        // by text regardless of case, single contracts still first
        {{}, {"HKFE"}, {a, h, z, spread}},
        {{"HKFE"}, {}, members},
        // in both lists: not sorted
        {{"HKFE"}, {"HKFE"}, members},
        // lists naming other exchanges leave the default order
        {{"SGX"}, {"CME"}, {h, z, a, spread}},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, since the sort changes the list it is given.
        QStringList list = members;
        SortChainMembers(list, "HKFE", c.noSort, c.byStr);
        EXPECT_EQ(list, c.expected) << c.noSort.join(',').toStdString() << " / " << c.byStr.join(',').toStdString();
    }
}

TEST(FutureChainSplit, SpreadsByTheirSeparator)
{
    QStringList futures, spreads;
    // With "/" as the separator, HSIH6-M6 is an ordinary contract and stays among the futures, in
    // its original place.
    SplitChainMembers({"HSIH6", "HSIH6/M6", "HSIM6", "HSIH6-M6"}, "/", futures, spreads);
    EXPECT_EQ(futures, QStringList({"HSIH6", "HSIM6", "HSIH6-M6"}));
    EXPECT_EQ(spreads, QStringList({"HSIH6/M6"}));
    // Both output lists still hold the first result here; the exact match below shows that a call
    // replaces their content rather than adding to it.
    SplitChainMembers({"HSIH6", "HSIH6-M6"}, "-", futures, spreads);
    EXPECT_EQ(spreads, QStringList({"HSIH6-M6"}));
    // Without a separator nothing is a spread.
    SplitChainMembers({"HSIH6/M6"}, "", futures, spreads);
    EXPECT_EQ(futures, QStringList({"HSIH6/M6"}));
    EXPECT_TRUE(spreads.isEmpty());
}

TEST(FutureChainMonths, KeysRecordsAndSkippedCodes)
{
    // The month is padded to two digits, so 3 becomes "03", and the separator may be empty.
    EXPECT_EQ(FutureMonthKey(2026, "-", 3), "2026-03");
    EXPECT_EQ(FutureMonthKey(2026, "", 11), "202611");

    TFutureMonthMap months;
    // C and D are the March and April calls, O is the March put. The code with "/" is a spread,
    // HSIBAD and the empty text do not parse as options, and the last code repeats the second, so
    // three options in two months remain.
    const QStringList added = AddOptionMonths(
        months, {"HSI21000D6", "HSI20000C6", "HSI20000O6", "HSI20000C6/D6", "HSIBAD", "", "HSI20000C6"}, "HSI", "/",
        "-", 2026);
    ASSERT_EQ(added, QStringList({"2026-04", "2026-03"})); // in order of appearance
    ASSERT_EQ(months.size(), 2u);
    const TFutureMonth *march = FindFutureMonth(months, "2026-03");
    ASSERT_NE(march, nullptr);
    ASSERT_EQ(march->options.size(), 2u); // the repeated code counts once
    const TOptionData &call = march->options.at("HSI20000C6");
    EXPECT_EQ(call.callPut, "CALL");
    EXPECT_EQ(call.year, 2026);
    EXPECT_EQ(call.month, 3);
    EXPECT_DOUBLE_EQ(call.strike, 20000);
    EXPECT_EQ(march->options.at("HSI20000O6").callPut, "PUT");
    EXPECT_EQ(FindFutureMonth(months, "2026-05"), nullptr);
    // A digit below this year's last one is the next decade.
    months.clear();
    // Seen from 2026, the digit 6 stands for 2026 itself, while 5 is below it and gives 2035.
    AddOptionMonths(months, {"HSI20000C5"}, "HSI", "/", "-", 2026);
    ASSERT_EQ(months.size(), 1u);
    EXPECT_EQ(months.front().key, "2035-03");
}

TEST(FutureChainLayouts, ColumnsAndNameByLanguage)
{
    // The language is a global that other tests read too, so it is put back after the loop.
    const int saved = CurrentLangID;
    // Indexed directly by language; entry 0 only fills the place, as the loop starts at 1.
    const int expectedName[] = {21, 21, 36, 505}; // by language 0..3
    for (int lang = 1; lang <= 3; ++lang) {
        CurrentLangID = lang;
        TcolList futures, options;
        BuildFutureLayout(futures, false);
        BuildOptionLayout(options);
        EXPECT_EQ(futures.getColInfo(1)->attr, expectedName[lang]);
        EXPECT_EQ(options.getColInfo(1)->attr, expectedName[lang]);
    }
    CurrentLangID = saved;

    auto attrs = [](const TcolList &list) {
        std::vector<int> out;
        for (int i = 0; i < list.getCount(); ++i)
            out.push_back(list.getColInfo(i)->attr);
        return out;
    };
    TcolList futures, ticked, options;
    BuildFutureLayout(futures, false);
    BuildFutureLayout(ticked, true);
    BuildOptionLayout(options);
    // Asked after the language has been restored, so the expected lists below hold whichever
    // language the test started in.
    const int name = FutureNameAttr();
    EXPECT_EQ(attrs(futures), (std::vector<int>{0, name, 16, 1, 2, 19, 3, 48, 17, 37, 32, 31, 133, 29}));
    // The ticked layout has one more column, 50, at index 7, which moves 48 and those after it one
    // place to the right.
    EXPECT_EQ(attrs(ticked), (std::vector<int>{0, name, 16, 1, 2, 19, 3, 50, 48, 17, 37, 32, 31, 133, 29}));
    // The option layout has no 48 and ends with 171, so 31 sits at index 10 here but at index 11
    // in the futures layout.
    EXPECT_EQ(attrs(options), (std::vector<int>{0, name, 16, 1, 2, 19, 3, 17, 37, 32, 31, 133, 29, 171}));
    EXPECT_EQ(futures.getColInfo(0)->alignment, taLeft);
    EXPECT_EQ(futures.getColInfo(13)->alignment, taLeft);
    EXPECT_EQ(futures.getColInfo(3)->alignment, taRight);
    EXPECT_EQ(futures.getColInfo(2)->width, 3);
    EXPECT_EQ(ticked.getColInfo(7)->width, 2);
    EXPECT_TRUE(ticked.getColInfo(7)->showLabel.isEmpty());
    EXPECT_EQ(futures.getColInfo(11)->showLabel, "P Close");
    EXPECT_EQ(options.getColInfo(13)->showLabel, "Implied Vol");
    for (int i = 0; i < options.getCount(); ++i)
        EXPECT_EQ(options.getColInfo(i)->precision, -1);

    AppendGreekColumns(options);
    // The Greeks must come last and in this order; comparing the tail leaves the columns before
    // them to the checks above.
    const std::vector<int> all = attrs(options);
    EXPECT_EQ(std::vector<int>(all.end() - 4, all.end()), (std::vector<int>{511, 516, 517, 515}));
}

} // namespace
