#include "tolvlib/TKeyIndex.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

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

} // namespace
