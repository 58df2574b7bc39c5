#include "tolvlib/TQuickHash.h"

#include <thread>
#include <gtest/gtest.h>
#include <set>

namespace {

struct QuickHashItem {
    explicit QuickHashItem(int v, int *alive = nullptr) : value(v), alive(alive)
    {
        if (alive)
            ++*alive;
    }
    ~QuickHashItem()
    {
        if (alive)
            --*alive;
    }
    int value;
    int *alive;
};

TEST(QuickHashFunctions, MatchTheirDefinitions)
{
    EXPECT_EQ(HashBKDR(""), 0);
    EXPECT_EQ(HashBKDR("a"), 97);
    EXPECT_EQ(HashBKDR("ab"), 97 * 31 + 98);
    // 32-bit wrap-around: the result may be negative.
    std::uint32_t h = 0;
    for (char c : std::string("a fairly long key that overflows"))
        h = h * 31 + std::uint8_t(c);
    EXPECT_EQ(HashBKDR("a fairly long key that overflows"), int(h));
    EXPECT_EQ(HashBKDR(QString::fromUtf8("許")), 0x8A31) << "over UTF-16 code units";

    EXPECT_EQ(HashPJW("ab"), (97 << 4) + 98);
    const QString longKey = "ABCDEFGHIJKLMNOP";
    std::uint32_t e = 0;
    for (QChar c : longKey) {
        e = (e << 4) + c.unicode();
        const std::uint32_t g = e & 0xF0000000u;
        if (g) {
            e ^= g >> 24;
            e &= ~g;
        }
    }
    EXPECT_EQ(HashELF(longKey), int(e));
    EXPECT_EQ(HashPJW(longKey), int(e));
    EXPECT_GE(HashELF(longKey), 0) << "the top four bits are always cleared";
}

TEST(QuickHashSizes, RoundToPrimesOfAtLeastEleven)
{
    const struct {
        int wanted, size;
    } cases[] = {{0, 11}, {2, 11}, {11, 11}, {12, 13}, {53, 53}, {106, 107}, {26, 29}, {200, 211},
                 {16801802, 16801802}};
    for (const auto &c : cases)
        EXPECT_EQ(quickhash_detail::RoundTableSize(c.wanted), c.size) << c.wanted;
}

TEST(TQuickHash, GrowsFromFiftyThreeAndShrinksToNoLessThanEleven)
{
    std::vector<std::unique_ptr<QuickHashItem>> items;
    TQuickHash<QuickHashItem> table;
    EXPECT_EQ(table.TableSize(), 53);
    for (int i = 0; i < 36; ++i) {
        items.push_back(std::make_unique<QuickHashItem>(i));
        ASSERT_TRUE(table.AddItem(QString("key%1").arg(i), items.back().get()));
        if (i == 34) {
            EXPECT_EQ(table.TableSize(), 53) << "35 entries still fit";
        }
    }
    EXPECT_EQ(table.Count(), 36);
    EXPECT_EQ(table.TableSize(), 107);
    for (int i = 0; i < 36; ++i)
        ASSERT_EQ(table.Examine(QString("key%1").arg(i)), items[size_t(i)].get()) << i;

    std::set<int> sizes;
    for (int i = 3; i < 36; ++i) {
        ASSERT_TRUE(table.DeleteItem(QString("key%1").arg(i)));
        sizes.insert(table.TableSize());
    }
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(sizes, (std::set<int>{107, 53, 29, 17})) << "halved whenever under a sixth full";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.Examine(QString("key%1").arg(i)), items[size_t(i)].get());
    EXPECT_FALSE(table.DeleteItem("key20"));
    ASSERT_TRUE(table.DeleteItem("key0"));
    EXPECT_EQ(table.TableSize(), 11);
    ASSERT_TRUE(table.DeleteItem("key1"));
    EXPECT_EQ(table.TableSize(), 11) << "never below 11";
    EXPECT_EQ(table.Examine("key2"), items[2].get());
    ASSERT_TRUE(table.DeleteItem("key2"));
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.AddItem("again", items[0].get()));
}

TEST(TQuickHash, TextAndIntegerKeys)
{
    QuickHashItem a(1), b(2), c(3);
    TQuickHash<QuickHashItem> text;
    EXPECT_TRUE(text.AddItem("a", &a));
    EXPECT_FALSE(text.AddItem("a", &b)) << "the first item stays";
    EXPECT_EQ(text.Examine("a"), &a);
    EXPECT_EQ(text.Examine("A"), nullptr) << "case-sensitive by default";
    QuickHashItem *found = &c;
    EXPECT_FALSE(text.Search("none", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(text.Search("a", found));
    EXPECT_EQ(found, &a);
    EXPECT_TRUE(text.UpdateItem("a", &b));
    EXPECT_TRUE(text.UpdateItem("new", &c));
    EXPECT_EQ(text.Examine("a"), &b);
    EXPECT_EQ(text.Count(), 2);

    TQuickHash<QuickHashItem> numbers;
    for (int key : {0, -1, 7, 53, 106, 0x55555555, -0x7FFFFFFF - 1})
        EXPECT_TRUE(numbers.AddItem(key, &a)) << key;
    EXPECT_FALSE(numbers.AddItem(53, &b));
    EXPECT_TRUE(numbers.Insert(54, &b));
    EXPECT_EQ(numbers.Examine(54), &b);
    EXPECT_EQ(numbers.Examine(-1), &a);
    EXPECT_EQ(numbers.Examine(8), nullptr);
    EXPECT_TRUE(numbers.DeleteItem(-1));
    EXPECT_FALSE(numbers.DeleteItem(-1));
    EXPECT_EQ(numbers.Count(), 7);
}

TEST(TQuickHash, ManyIntegerKeysSurviveGrowthAndShrink)
{
    QuickHashItem x(0);
    TQuickHash<QuickHashItem> table;
    for (int k = 0; k < 5000; ++k)
        ASSERT_TRUE(table.AddItem(k * 7919, &x));
    EXPECT_EQ(table.Count(), 5000);
    for (int k = 0; k < 5000; k += 2)
        ASSERT_TRUE(table.DeleteItem(k * 7919));
    for (int k = 0; k < 5000; ++k)
        ASSERT_EQ(table.Examine(k * 7919) != nullptr, k % 2 == 1) << k;
}

// Text keys that differ only in their last characters (their hashes are
// neighbours), with case ignored: every one is found, also after growth,
// deletions and shrinking.
TEST(TQuickHash, NearEqualTextKeys)
{
    QuickHashItem x(0);
    TQuickHash<QuickHashItem> table;
    table.htlSetIgnoreCase(true);
    for (int k = 0; k < 6000; ++k)
        ASSERT_TRUE(table.AddItem(QStringLiteral("Row%1").arg(k), &x)) << k;
    EXPECT_FALSE(table.AddItem(QStringLiteral("ROW17"), &x));
    for (int k = 0; k < 6000; k += 3)
        ASSERT_TRUE(table.DeleteItem(QStringLiteral("row%1").arg(k)));
    for (int k = 0; k < 6000; ++k)
        ASSERT_EQ(table.Examine(QStringLiteral("Row%1").arg(k)) != nullptr, k % 3 != 0) << k;
    EXPECT_EQ(table.Count(), 4000);
}

TEST(TQuickHash, NextItemVisitsEveryItemOnce)
{
    std::vector<std::unique_ptr<QuickHashItem>> items;
    TQuickHash<QuickHashItem> table;
    for (int i = 0; i < 40; ++i) {
        items.push_back(std::make_unique<QuickHashItem>(i));
        table.AddItem(i * 13, items.back().get());
    }
    table.DeleteItem(13 * 5);
    std::multiset<int> seen;
    int pos = 0;
    QuickHashItem *item = nullptr;
    while (table.NextItem(item, pos))
        seen.insert(item->value);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(seen.size(), 39u);
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 39u);
    EXPECT_FALSE(seen.count(5));
    TQuickHash<QuickHashItem> empty;
    pos = 0;
    EXPECT_FALSE(empty.NextItem(item, pos));
}

TEST(TQuickHash, IgnoreCaseAndHashFunctionRebuild)
{
    QuickHashItem a(1), b(2);
    TQuickHash<QuickHashItem> table;
    table.htlSetIgnoreCase(true);
    EXPECT_TRUE(table.AddItem("Preference", &a));
    EXPECT_EQ(table.Examine("PREFERENCE"), &a);
    EXPECT_FALSE(table.AddItem("preference", &b));
    for (THashFunction f : {&HashPJW, &HashELF, &HashBKDR}) {
        table.htlSetHashFunction(f);
        EXPECT_EQ(table.HashFunction(), f);
        EXPECT_EQ(table.Examine("preference"), &a);
    }
    table.htlSetTableSize(200);
    EXPECT_EQ(table.TableSize(), 211);
    EXPECT_EQ(table.Examine("Preference"), &a);
}

TEST(TQuickHash, ResizingNeverLosesEntries)
{
    QuickHashItem x(0);
    TQuickHash<QuickHashItem> table;
    for (int k = 0; k < 30; ++k)
        table.AddItem(k, &x);
    table.htlSetTableSize(11);
    EXPECT_GE(table.TableSize(), 47);
    EXPECT_EQ(table.Count(), 30);
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(table.Examine(k), &x) << k;
}

TEST(TQuickHash, TurningIgnoreCaseOnKeepsTheFirstOfEqualKeys)
{
    int alive = 0;
    {
        TQuickHash<QuickHashItem> table(true);
        table.AddItem("abc", new QuickHashItem(1, &alive));
        table.AddItem("ABC", new QuickHashItem(2, &alive));
        EXPECT_EQ(alive, 2);
        table.htlSetIgnoreCase(true);
        EXPECT_EQ(table.Count(), 1);
        EXPECT_EQ(alive, 1) << "the owned duplicate is disposed, not leaked";
    }
    EXPECT_EQ(alive, 0);
}

TEST(TQuickHash, OwnerDisposesClearedAndReplacedItemsButNotDeletedOnes)
{
    int alive = 0;
    int disposed = 0;
    QuickHashItem *handedBack = nullptr;
    {
        TQuickHash<QuickHashItem> table(true);
        EXPECT_TRUE(table.IsDataOwner());
        table.SetDisposeData([&](QuickHashItem *p) {
            ++disposed;
            delete p;
        });
        table.AddItem("a", new QuickHashItem(1, &alive));
        table.AddItem("b", new QuickHashItem(2, &alive));
        handedBack = table.Examine("b");
        EXPECT_TRUE(table.DeleteItem("b"));
        EXPECT_EQ(disposed, 0) << "DeleteItem hands the item back";
        table.UpdateItem("a", new QuickHashItem(3, &alive));
        EXPECT_EQ(disposed, 1) << "the replaced item";
        QuickHashItem *same = table.Examine("a");
        table.UpdateItem("a", same);
        EXPECT_EQ(disposed, 1) << "updating with the same item keeps it";
        table.AddItem(7, new QuickHashItem(4, &alive));
        table.Clear();
        EXPECT_EQ(disposed, 3);
        EXPECT_EQ(table.Count(), 0);
        table.AddItem("c", new QuickHashItem(5, &alive));
    }
    EXPECT_EQ(disposed, 4) << "destruction disposes the rest";
    EXPECT_EQ(alive, 1);
    delete handedBack;
    EXPECT_EQ(alive, 0);

    int borrowedAlive = 0;
    QuickHashItem borrowed(9, &borrowedAlive);
    {
        TQuickHash<QuickHashItem> table;
        table.AddItem("x", &borrowed);
        table.Clear();
    }
    EXPECT_EQ(borrowedAlive, 1) << "a table that does not own frees nothing";
}

TEST(TQuickHash, CopiesEntriesAndRoutines)
{
    int alive = 0;
    TQuickHash<QuickHashItem> source(true);
    source.htlSetIgnoreCase(true);
    source.SetDupData([&](const QuickHashItem *p) { return new QuickHashItem(p->value * 10, &alive); });
    source.AddItem("one", new QuickHashItem(1, &alive));
    source.AddItem(2, new QuickHashItem(2, &alive));

    TQuickHash<QuickHashItem> owning(source, true);
    EXPECT_TRUE(owning.IgnoreCase());
    EXPECT_EQ(owning.Count(), 2);
    EXPECT_EQ(owning.Examine("ONE")->value, 10);
    EXPECT_EQ(owning.Examine(2)->value, 20);
    EXPECT_EQ(alive, 4);

    TQuickHash<QuickHashItem> borrowing(source, false);
    EXPECT_EQ(borrowing.Examine("one"), source.Examine("one"));

    TQuickHash<QuickHashItem> noDup(false);
    QuickHashItem x(1);
    noDup.AddItem("x", &x);
    EXPECT_THROW(TQuickHash<QuickHashItem>(noDup, true), std::logic_error);
}

TEST(TThreadsafeQuickHash, SerialisesAccess)
{
    TThreadsafeQuickHash<QuickHashItem> shared;
    std::vector<std::unique_ptr<QuickHashItem>> items;
    for (int i = 0; i < 4000; ++i)
        items.push_back(std::make_unique<QuickHashItem>(i));
    auto work = [&](int from) {
        for (int i = from; i < from + 1000; ++i) {
            TQuickHash<QuickHashItem> &t = shared.AcquireAccess();
            t.AddItem(i, items[size_t(i)].get());
            shared.ReleaseAccess();
        }
    };
    // Standard threads: their join is a synchronisation ThreadSanitizer sees.
    std::vector<std::thread> threads;
    for (int n = 0; n < 4; ++n)
        threads.emplace_back(work, n * 1000);
    for (auto &t : threads)
        t.join();
    auto locked = shared.Lock();
    EXPECT_EQ(locked->Count(), 4000);
    for (int i = 0; i < 4000; ++i)
        ASSERT_EQ(locked->Examine(i), items[size_t(i)].get());
}

} // namespace
