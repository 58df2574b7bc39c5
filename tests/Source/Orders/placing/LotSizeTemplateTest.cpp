// The lot-size and price template of the preferences: its entries, the entry
// an order finds, and the limits that count.
#include "Source/Orders/TLotSizeTemplate.h"

#include <gtest/gtest.h>

namespace {

TEST(LotSizeTemplate, EntriesAreTrimmedAndEmptyOnesSkipped)
{
    TLotSizeTemplate t;
    t.Parse(" HSI,2,1.5,100,20 ;; ;MHI ,, ; X");
    ASSERT_EQ(t.Entries().size(), 3u);
    EXPECT_EQ(t.Entries()[0].seriesKey, "HSI");
    EXPECT_EQ(t.Entries()[0].productType, "2");
    EXPECT_EQ(t.Entries()[0].rate, "1.5");
    EXPECT_EQ(t.Entries()[0].deviation, "100");
    EXPECT_EQ(t.Entries()[0].maxQty, "20");
    EXPECT_EQ(t.Entries()[1].seriesKey, "MHI");
    EXPECT_TRUE(t.Entries()[1].productType.isEmpty());
    EXPECT_TRUE(t.Entries()[2].maxQty.isEmpty());
    // A new text replaces the entries.
    t.Parse("");
    EXPECT_TRUE(t.IsEmpty());
}

TEST(LotSizeTemplate, TheEntryAnOrderFinds)
{
    struct Case {
        const char *text;
        const char *series;
        const char *type;
        const char *found; // the entry's maximum quantity field, or nullptr
    };
    const Case cases[] = {
        {"HSI,2,,,1", "HSI", "2", "1"},
        {"HSI MHI,2,,,1", "MHI", "2", "1"},           // the series occurs in the key
        {"HSI,3,,,1", "HSI", "2", nullptr},           // another product type
        {"HSI,,,,1;HSI,2,,,2", "HSI", "2", "2"},      // the exact type wins
        {"HSI,,,,1;XXX,,,,2", "HSI", "2", "2"},       // of the empty types the last
        {"HSI,2,,,1;HSI,2,,,2", "HSI", "2", "1"},     // of the exact ones the first
        {"XXX,2,,,1", "HSI", "2", nullptr},
        {"", "HSI", "2", nullptr},
    };
    for (const Case &k : cases) {
        TLotSizeTemplate t;
        t.Parse(QString::fromLatin1(k.text));
        const TLotSizeTemplateEntry *entry = t.Find(QString::fromLatin1(k.series), QString::fromLatin1(k.type));
        if (!k.found) {
            EXPECT_EQ(entry, nullptr) << k.text;
            continue;
        }
        ASSERT_NE(entry, nullptr) << k.text;
        EXPECT_EQ(entry->maxQty, QString::fromLatin1(k.found)) << k.text;
    }
}

TEST(LotSizeTemplate, LimitsThatAreNoNumberOrZeroAreNone)
{
    struct Case {
        const char *field;
        bool limit;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {"-2", true, -2}, {"0", false, 0}, {"0.0000001", false, 0},
        {"", false, 0},     {"abc", false, 0}, {"1,5", false, 0},
    };
    for (const Case &k : cases) {
        TLotSizeTemplateEntry entry;
        entry.rate = entry.deviation = QString::fromLatin1(k.field);
        ASSERT_EQ(entry.Rate().has_value(), k.limit) << k.field;
        ASSERT_EQ(entry.Deviation().has_value(), k.limit) << k.field;
        if (k.limit) {
            EXPECT_DOUBLE_EQ(*entry.Rate(), k.value);
        }
    }
    TLotSizeTemplateEntry entry;
    for (const auto &[text, value] : {std::pair<const char *, int>{"20", 20}, {" 7 ", 7}, {"$10", 16}}) {
        entry.maxQty = QString::fromLatin1(text);
        ASSERT_TRUE(entry.MaxQty().has_value()) << text;
        EXPECT_EQ(*entry.MaxQty(), value);
    }
    for (const char *none : {"0", "", "2.5", "x"}) {
        entry.maxQty = QString::fromLatin1(none);
        EXPECT_FALSE(entry.MaxQty().has_value()) << none;
    }
}

} // namespace
