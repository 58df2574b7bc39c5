#include "tolvlib/TKeyIndex.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace {

struct KeyIndexItem {
    int id;
};

// Adds and removals in random order against a plain hash: every key the
// model holds is found with its item, every other key is not, whatever the
// runs of neighbouring slots the removals had to close. Keys of every kind
// a slot tells apart: short numbers held in the slot, numbers too long for
// it, and numbers with a character beyond Latin-1 (held out of line) or
// within it, mixed in one table.
TEST(TKeyIndex, FindsWhatTheModelHoldsThroughAddsAndRemovals)
{
    struct Case {
        const char *name;
        QString (*keyOf)(int);
    };
    const Case cases[] = {
        {"order numbers", [](int i) -> QString { return QStringLiteral("2026121300%1").arg(i, 4, 10, QLatin1Char('0')); }},
        // One to three digits, the shortest a run of numbers can be.
        {"short numbers", [](int i) -> QString { return QString::number(i); }},
        // Runs of ten that differ in their last digit only, under many
        // prefixes: blocks shared by several runs overflow into the next.
        {"runs under prefixes",
         [](int i) -> QString { return QStringLiteral("P%1-%2").arg(i / 10).arg(i % 10); }},
        {"mixed kinds",
         [](int i) -> QString {
             const QString n = QString::number(i).rightJustified(4, u'0');
             switch (i % 4) {
             case 0:
                 return QStringLiteral("X") + n;
             case 1:
                 return QStringLiteral("a-number-too-long-") + n;
             case 2:
                 return n + QChar(0x0169);
             default:
                 return n + QChar(0x00E9);
             }
         }},
    };
    for (const Case &c : cases) {
        std::vector<KeyIndexItem> items(600);
        for (int i = 0; i < int(items.size()); ++i)
            items[size_t(i)].id = i;
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> pick(0, int(items.size()) - 1);
        TKeyIndex<KeyIndexItem> index;
        QHash<QString, KeyIndexItem *> model;
        for (int step = 0; step < 20000; ++step) {
            const int i = pick(rng);
            const QString key = c.keyOf(i);
            if (model.contains(key)) {
                EXPECT_TRUE(index.Remove(key));
                model.remove(key);
            } else {
                index.InsertNew(key, &items[size_t(i)]);
                model.insert(key, &items[size_t(i)]);
            }
            if (step % 1000 == 999) {
                ASSERT_EQ(index.Count(), model.size()) << c.name;
                for (int k = 0; k < int(items.size()); ++k)
                    ASSERT_EQ(index.Value(c.keyOf(k)), model.value(c.keyOf(k), nullptr)) << c.name << " " << step << " " << k;
            }
        }
        EXPECT_FALSE(index.Remove(QStringLiteral("nothing"))) << c.name;
    }
}

// Keys either side of what a slot holds itself (up to 15 characters, each
// below U+0100) and pairs that would read alike if a slot kept only each
// character's low byte or its first 15: each is found as itself alone,
// after removals of its neighbours, in copies and after a move, and every
// key held out of line is freed once (the sanitizer run checks).
TEST(TKeyIndex, KeysInTheSlotAndOutOfItAreNeverTakenForEachOther)
{
    const QString fifteen = QStringLiteral("ACCTPOS_A000123");
    const QString keys[] = {
        QString(),                                  // length 0
        QStringLiteral("i"),                        // 0x69
        QString(QChar(0x0169)),                     // its low byte is "i"
        QStringLiteral("AA"),
        QStringLiteral("A") + QChar(0x0141),        // low byte "A"
        QString(QChar(0x00E9)),                     // "é" in one Latin-1 byte
        QStringLiteral("e") + QChar(0x0301),        // "é" decomposed: not the same key
        QString(QChar(0x00FF)),
        QStringLiteral("ab") + QChar(0x0100),       // length 3, beyond Latin-1
        QStringLiteral("ab") + QChar(0x0000),       // its low bytes
        QStringLiteral("abc"),
        fifteen,                                    // length 15, the last held in the slot
        fifteen.left(14),
        fifteen + u'4',                             // length 16, out of line
        fifteen.left(14) + QChar(0x0133),           // length 15, beyond Latin-1
        QString(15, QChar(0x00FF)),
        QString(16, QChar(0x00FF)),
        QStringLiteral("2026121300012345"),
        QStringLiteral("X00012345"),
    };
    const qsizetype n = qsizetype(std::size(keys));
    std::vector<KeyIndexItem> items(static_cast<size_t>(n));
    TKeyIndex<KeyIndexItem> index;
    for (qsizetype i = 0; i < n; ++i) {
        items[size_t(i)].id = int(i);
        ASSERT_FALSE(index.Contains(keys[i])) << i;
        index.InsertNew(keys[i], &items[size_t(i)]);
    }
    const QString absent[] = {QStringLiteral("ab"), QStringLiteral("abcd"), fifteen.left(13), fifteen + u'5',
                              QString(QChar(0x0100)), QString(QChar(0x00E8)), QString(14, QChar(0x00FF)),
                              QString(17, QChar(0x00FF)), QStringLiteral("e")};
    const auto expectHolds = [&](const TKeyIndex<KeyIndexItem> &table, const std::vector<bool> &held, const char *when) {
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(table.Value(keys[i]), held[size_t(i)] ? &items[size_t(i)] : nullptr) << when << " " << i;
        for (const QString &key : absent)
            EXPECT_FALSE(table.Contains(key)) << when << " " << key.toStdString();
    };
    std::vector<bool> all(size_t(n), true);
    expectHolds(index, all, "filled");

    // A copy is a table of its own: removing every other key from it leaves
    // the original whole, and assigning it over a table frees that one's keys.
    TKeyIndex<KeyIndexItem> copy(index);
    std::vector<bool> odd(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        odd[size_t(i)] = i % 2 == 1;
        if (i % 2 == 0) {
            EXPECT_TRUE(copy.Remove(keys[i])) << i;
        }
    }
    expectHolds(copy, odd, "copy less the even keys");
    expectHolds(index, all, "original of the copy");
    TKeyIndex<KeyIndexItem> assigned;
    assigned.InsertNew(QStringLiteral("a key held out of line, then dropped"), nullptr);
    assigned = copy;
    expectHolds(assigned, odd, "assigned");

    // The predicate's removal of the odd ones, and a move.
    index.RemoveItemsIf([](const KeyIndexItem *item) { return item->id % 2 == 1; });
    std::vector<bool> even(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        even[size_t(i)] = i % 2 == 0;
    expectHolds(index, even, "predicate removed the odd keys");
    TKeyIndex<KeyIndexItem> moved(std::move(index));
    expectHolds(moved, even, "moved");
    copy = std::move(moved);
    expectHolds(copy, even, "move-assigned");
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    expectHolds(assigned, odd, "assigned after the others cleared");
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
                          {5000, 2, false}, {5000, 5, true}, {40, 4, true},
                          // A table of several megabytes, in a block of huge pages.
                          {40000, 3, false}};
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

// A table big enough to lie on huge pages is copied, moved and assigned
// like a small one: each copy finds every key with its item, and the one
// moved from is empty and takes keys again.
TEST(TKeyIndex, ABigTableCopiesMovesAndAssignsLikeASmallOne)
{
    constexpr int kKeys = 40000; // over 65,536 slots of 32 bytes
    std::vector<KeyIndexItem> items(kKeys);
    TKeyIndex<KeyIndexItem> index;
    for (int i = 0; i < kKeys; ++i) {
        items[size_t(i)].id = i;
        index.InsertNew(QString::number(20261213000000LL + i), &items[size_t(i)]);
    }
    TKeyIndex<KeyIndexItem> copy(index);
    TKeyIndex<KeyIndexItem> assigned;
    assigned.InsertNew(QStringLiteral("gone"), &items[0]);
    assigned = copy;
    TKeyIndex<KeyIndexItem> moved(std::move(index));
    for (const TKeyIndex<KeyIndexItem> *table : {&copy, &assigned, &moved}) {
        ASSERT_EQ(table->Count(), kKeys);
        for (int i = 0; i < kKeys; i += 7)
            ASSERT_EQ(table->Value(QString::number(20261213000000LL + i)), &items[size_t(i)]) << i;
        EXPECT_EQ(table->Value(QStringLiteral("gone")), nullptr);
    }
    EXPECT_TRUE(index.IsEmpty());
    index.InsertNew(QStringLiteral("again"), &items[1]);
    EXPECT_EQ(index.Value(QStringLiteral("again")), &items[1]);
}

} // namespace
