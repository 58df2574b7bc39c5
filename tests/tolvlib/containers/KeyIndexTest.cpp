#include "tolvlib/TKeyIndex.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct KeyIndexItem {
    int id;
};

// Adds and removals in random order against a plain hash: every key the
// model holds is found with its item, every other key is not, whatever the
// runs of neighbouring slots the removals had to close.
TEST(TKeyIndex, FindsWhatTheModelHoldsThroughAddsAndRemovals)
{
    std::vector<KeyIndexItem> items(600);
    for (int i = 0; i < int(items.size()); ++i)
        items[size_t(i)].id = i;
    const auto keyOf = [](int i) { return QStringLiteral("2026121300%1").arg(i, 4, 10, QLatin1Char('0')); };
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, int(items.size()) - 1);
    TKeyIndex<KeyIndexItem> index;
    QHash<QString, KeyIndexItem *> model;
    for (int step = 0; step < 20000; ++step) {
        const int i = pick(rng);
        const QString key = keyOf(i);
        if (model.contains(key)) {
            EXPECT_TRUE(index.Remove(key));
            model.remove(key);
        } else {
            index.InsertNew(key, &items[size_t(i)]);
            model.insert(key, &items[size_t(i)]);
        }
        if (step % 1000 == 999) {
            ASSERT_EQ(index.Count(), model.size());
            for (int k = 0; k < int(items.size()); ++k)
                ASSERT_EQ(index.Value(keyOf(k)), model.value(keyOf(k), nullptr)) << step << " " << k;
        }
    }
    EXPECT_FALSE(index.Remove(QStringLiteral("nothing")));
}

TEST(TKeyIndex, HoldsNullItemsAndEmptyKeys)
{
    TKeyIndex<KeyIndexItem> index;
    index.InsertNew(QString(), nullptr);
    KeyIndexItem other{1};
    KeyIndexItem *item = &other;
    EXPECT_TRUE(index.Lookup(QString(), item));
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(index.Contains(QStringLiteral("")));
    EXPECT_FALSE(index.Contains(QStringLiteral("a")));
}

TEST(TKeyIndex, RemovesTheItemsAPredicateTakes)
{
    std::vector<KeyIndexItem> items(100);
    TKeyIndex<KeyIndexItem> index;
    for (int i = 0; i < 100; ++i) {
        items[size_t(i)].id = i;
        index.InsertNew(QString::number(i), &items[size_t(i)]);
    }
    index.RemoveItemsIf([](const KeyIndexItem *item) { return item->id % 3 == 0; });
    EXPECT_EQ(index.Count(), 66);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(index.Value(QString::number(i)), i % 3 == 0 ? nullptr : &items[size_t(i)]) << i;
    index.Clear();
    EXPECT_TRUE(index.IsEmpty());
    EXPECT_EQ(index.Value(QStringLiteral("1")), nullptr);
}

// Removal in place over tables of several sizes, with runs of slots that
// wrap past the table's end and keys too long for a slot: every kept key
// stays found with its item, every removed one is gone, and the table goes
// on taking and giving keys afterwards.
TEST(TKeyIndex, RemovesInPlaceWhateverTheRunsOfSlots)
{
    struct Case {
        int count;
        int removeEvery; // 1: all, 0: none
        bool longKeys;
    };
    const Case cases[] = {{7, 2, false}, {300, 3, false}, {300, 1, false}, {300, 0, false},
                          {5000, 2, false}, {5000, 5, true}, {40, 4, true}};
    for (const Case &c : cases) {
        std::vector<KeyIndexItem> items(size_t(c.count));
        const auto keyOf = [&c](int i) {
            const QString k = QString::number(std::uint64_t(i) * 2654435761u % 1000003u);
            return c.longKeys ? QStringLiteral("a-key-longer-than-a-slot-holds-") + k : k;
        };
        TKeyIndex<KeyIndexItem> index;
        for (int i = 0; i < c.count; ++i) {
            items[size_t(i)].id = i;
            index.InsertNew(keyOf(i), &items[size_t(i)]);
        }
        const auto removed = [&c](int id) { return c.removeEvery != 0 && id % c.removeEvery == 0; };
        int asked = 0;
        index.RemoveItemsIf([&](const KeyIndexItem *item) {
            ++asked;
            return removed(item->id);
        });
        EXPECT_GE(asked, c.count) << c.count;
        int kept = 0;
        for (int i = 0; i < c.count; ++i) {
            kept += removed(i) ? 0 : 1;
            ASSERT_EQ(index.Value(keyOf(i)), removed(i) ? nullptr : &items[size_t(i)]) << c.count << " " << i;
        }
        EXPECT_EQ(index.Count(), kept);
        // Still a sound table: the removed keys go back in, the kept ones out.
        for (int i = 0; i < c.count; ++i) {
            if (removed(i))
                index.InsertNew(keyOf(i), &items[size_t(i)]);
            else
                EXPECT_TRUE(index.Remove(keyOf(i))) << c.count << " " << i;
        }
        EXPECT_EQ(index.Count(), c.count - kept);
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(index.Value(keyOf(i)), removed(i) ? &items[size_t(i)] : nullptr) << c.count << " " << i;
    }
}

} // namespace
