#include "tolvlib/TElHashList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Item {
    std::string name;
};

std::string OrderOf(const TElHashList<Item> &list)
{
    std::string out;
    for (int i = 0; i < list.Count(); ++i)
        out += list.GetByIndex(i)->name;
    return out;
}

TEST(TElHashList, SecondAddOfAKeyStoresNothing)
{
    Item a1{"a"}, b{"b"}, a2{"A"};
    TElHashList<Item> list;
    list.AddItem("A", &a1);
    list.AddItem("B", &b);
    list.AddItem("A", &a2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(OrderOf(list), "ab");
    EXPECT_EQ(list.GetItem("A"), &a1);
}

TEST(TElHashList, KeysAreCaseSensitive)
{
    Item lower{"l"}, upper{"u"};
    TElHashList<Item> list;
    list.AddItem("abc", &lower);
    list.AddItem("ABC", &upper);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem("abc"), &lower);
    EXPECT_EQ(list.GetItem("ABC"), &upper);
    EXPECT_EQ(list.GetItem("Abc"), nullptr);
}

TEST(TElHashList, DeletingTheMiddleKeyMovesTheRestUp)
{
    Item a{"a"}, b{"b"}, c{"c"};
    TElHashList<Item> list;
    list.AddItem("a", &a);
    list.AddItem("b", &b);
    list.AddItem("c", &c);
    list.DeleteItem("b");
    EXPECT_EQ(list.GetByIndex(1), &c);
    EXPECT_EQ(list.GetIndex("c"), 1);
    EXPECT_EQ(list.GetIndex("b"), -1);
    EXPECT_EQ(list.GetItem("b"), nullptr);
    list.DeleteItem("absent");
    EXPECT_EQ(OrderOf(list), "ac");
}

TEST(TElHashList, InsertPlacesTheItemInTheOrder)
{
    Item a{"a"}, b{"b"}, c{"c"}, d{"d"};
    TElHashList<Item> list;
    list.AddItem("a", &a);
    list.AddItem("c", &c);
    list.InsertItem(1, "b", &b);
    list.InsertItem(0, "a", &d); // existing key: nothing
    list.InsertItem(3, "d", &d); // at the end
    EXPECT_EQ(OrderOf(list), "abcd");
    EXPECT_THROW(list.InsertItem(9, "x", &a), std::out_of_range);
    EXPECT_THROW(list.InsertItem(-1, "x", &a), std::out_of_range);
    EXPECT_EQ(list.GetItem("x"), nullptr) << "a refused insert enters no key";
    EXPECT_EQ(list.Count(), 4);
}

TEST(TElHashList, IndexOutOfRangeRaises)
{
    Item a{"a"};
    TElHashList<Item> list;
    EXPECT_THROW(list.GetByIndex(0), std::out_of_range);
    list.AddItem("a", &a);
    EXPECT_THROW(list.GetByIndex(1), std::out_of_range);
    EXPECT_THROW(list.GetByIndex(-1), std::out_of_range);
    try {
        list.GetByIndex(5);
    } catch (const std::out_of_range &e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
}

TEST(TElHashList, OneItemUnderTwoKeys)
{
    Item shared{"s"}, other{"o"};
    TElHashList<Item> list;
    list.AddItem("x", &shared);
    list.AddItem("y", &other);
    list.AddItem("z", &shared);
    EXPECT_EQ(list.GetIndex("z"), 0) << "the first occurrence of the item";
    list.DeleteItem("z");
    EXPECT_EQ(OrderOf(list), "os");
    EXPECT_EQ(list.GetItem("x"), &shared);
}

TEST(TElHashList, ClearAndQuickHashFlag)
{
    Item a{"a"};
    TElHashList<Item> list;
    list.SetQuickHash(true);
    EXPECT_TRUE(list.QuickHash());
    list.AddItem("a", &a);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem("a"), nullptr);
    list.AddItem("a", &a);
    EXPECT_EQ(list.GetByIndex(0), &a);
}

} // namespace

namespace {

// The same additions into an insertion-ordered and a sorted list: the
// sorted one reads back in key order, both find every key, positions follow
// each list's order, and deletions keep it.
struct ModeCase {
    const char *name;
    TElHashListOptions options;
    std::vector<std::string> keys; // added in this order, item name = key
    std::string expectedOrder;     // item names by position
    std::vector<std::pair<std::string, int>> indexes; // key -> GetIndex
    std::string afterDeleting;     // the order after deleting keys[1]
};

class ElHashListModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ElHashListModes, OrderLookupAndDeletion)
{
    const ModeCase &c = GetParam();
    std::vector<std::unique_ptr<Item>> items;
    TElHashList<Item> list(c.options);
    for (const std::string &k : c.keys) {
        items.push_back(std::make_unique<Item>(Item{k}));
        list.AddItem(QString::fromStdString(k), items.back().get());
    }
    std::string order;
    for (int i = 0; i < list.Count(); ++i)
        order += list.GetByIndex(i)->name + ",";
    EXPECT_EQ(order, c.expectedOrder);
    for (const auto &[key, index] : c.indexes)
        EXPECT_EQ(list.GetIndex(QString::fromStdString(key)), index) << key;
    list.DeleteItem(QString::fromStdString(c.keys[1]));
    order.clear();
    for (int i = 0; i < list.Count(); ++i)
        order += list.GetByIndex(i)->name + ",";
    EXPECT_EQ(order, c.afterDeleting);
    EXPECT_EQ(list.GetIndex(QString::fromStdString(c.keys[1])), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ElHashListModes,
    ::testing::Values(
        ModeCase{"Unsorted", {}, {"30", "10", "20", "100"}, "30,10,20,100,", {{"20", 2}, {"100", 3}, {"5", -1}},
                 "30,20,100,"},
        ModeCase{"Sorted", {true, Qt::CaseSensitive}, {"30", "10", "20", "100"}, "10,100,20,30,",
                 {{"20", 2}, {"100", 1}, {"5", -1}}, "100,20,30,"},
        ModeCase{"SortedRising", {true, Qt::CaseSensitive}, {"A1", "A2", "A3", "B0"}, "A1,A2,A3,B0,",
                 {{"A3", 2}, {"B0", 3}}, "A1,A3,B0,"},
        ModeCase{"SortedCaseSensitive", {true, Qt::CaseSensitive}, {"b", "B", "a", "A"}, "A,B,a,b,",
                 {{"a", 2}, {"A", 0}}, "A,a,b,"},
        ModeCase{"CaseInsensitive", {false, Qt::CaseInsensitive}, {"b", "B", "a", "A"}, "b,a,",
                 {{"B", 0}, {"A", 1}}, "a,"},
        ModeCase{"SortedCaseInsensitive", {true, Qt::CaseInsensitive}, {"b", "C", "a", "A"}, "a,b,C,",
                 {{"c", 2}, {"B", 1}}, "a,b,"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TElHashList, CaseInsensitiveKeysFindTheFirstSpelling)
{
    Item first{"f"}, second{"s"};
    TElHashList<Item> list({false, Qt::CaseInsensitive});
    list.AddItem("ORDReset", &first);
    list.AddItem("ordreset", &second);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem("ORDRESET"), &first);
    list.DeleteItem("OrdReset");
    EXPECT_EQ(list.Count(), 0);
}

TEST(TElHashList, SortedListPlacesAnInsertByItsKey)
{
    Item a{"a"}, b{"b"}, c{"c"};
    TElHashList<Item> list({true, Qt::CaseSensitive});
    list.AddItem("c", &c);
    list.AddItem("a", &a);
    list.InsertItem(2, "b", &b);
    EXPECT_EQ(list.GetByIndex(1), &b);
    EXPECT_THROW(list.InsertItem(9, "x", &a), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetIndex("a"), -1);
    list.AddItem("a", &a);
    EXPECT_EQ(list.GetIndex("a"), 0);
}

} // namespace

// Positions are answered from an index kept across appends and removals at
// either end and rebuilt after changes in the middle: every mix of them
// must answer what a plain walk of the order answers (an item held under
// two keys included).
TEST(TElHashList, PositionsMatchAWalkOfTheOrder)
{
    std::vector<Item> items(12);
    for (size_t i = 0; i < items.size(); ++i)
        items[i].name = std::string(1, char('a' + i));
    TElHashList<Item> list;
    std::vector<Item *> order;
    std::map<QString, Item *> keys;
    auto walk = [&](const QString &key) {
        const auto k = keys.find(key);
        if (k == keys.end())
            return -1;
        const auto at = std::find(order.begin(), order.end(), k->second);
        return at == order.end() ? -1 : int(at - order.begin());
    };
    auto remove = [&](const QString &key) {
        const int at = walk(key);
        if (at >= 0)
            order.erase(order.begin() + at);
        keys.erase(key);
    };
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 4000; ++step) {
        const QString key = QString::number(next(16));
        Item *item = &items[next(unsigned(items.size()))];
        const unsigned op = next(10);
        const bool held = keys.count(key) > 0;
        if (op < 4) {
            list.AddItem(key, item);
            if (!held) {
                order.push_back(item);
                keys[key] = item;
            }
        } else if (op < 5) {
            const int at = int(next(unsigned(order.size()) + 1));
            list.InsertItem(at, key, item);
            if (!held) {
                order.insert(order.begin() + at, item);
                keys[key] = item;
            }
        } else if (op < 7 && !keys.empty()) {
            // The key of the front or the back item, as queues and stacks
            // take them.
            Item *end = next(2) ? order.front() : order.back();
            QString endKey;
            for (const auto &[k, it] : keys)
                if (it == end)
                    endKey = k;
            list.DeleteItem(endKey);
            remove(endKey);
        } else if (op < 8) {
            list.DeleteItem(key);
            remove(key);
        } else if (op < 9 && next(50) == 0) {
            list.Clear();
            order.clear();
            keys.clear();
        }
        ASSERT_EQ(list.Count(), int(order.size())) << step;
        for (int probe = 0; probe < 16; ++probe)
            ASSERT_EQ(list.GetIndex(QString::number(probe)), walk(QString::number(probe))) << step << " key " << probe;
        for (int i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list.GetByIndex(i), order[size_t(i)]) << step;
    }
}

// A sorted list takes keys in any order and places the ones below its last
// key at its next positional read: whatever mix of additions, deletions and
// reads comes, the list reads back in key order, as a map of the same keys.
TEST(TElHashList, SortedListFilledInAnyOrderReadsInKeyOrder)
{
    std::vector<Item> items(64);
    for (size_t i = 0; i < items.size(); ++i)
        items[i].name = std::to_string(i);
    TElHashList<Item> list({true, Qt::CaseSensitive});
    std::map<QString, Item *> expected;
    unsigned seed = 11;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        const unsigned k = next(unsigned(items.size()));
        const QString key = QStringLiteral("K%1").arg(k, 3, 10, QLatin1Char('0'));
        const unsigned op = next(12);
        if (op < 7) {
            list.AddItem(key, &items[k]);
            expected.emplace(key, &items[k]);
        } else if (op < 8) {
            list.DeleteItem(key);
            expected.erase(key);
        } else if (op < 9) {
            // A few items at once, as the order store takes a user's orders.
            std::set<const Item *> taken;
            for (int n = 0; n < 3; ++n) {
                const QString other = QStringLiteral("K%1").arg(next(unsigned(items.size())), 3, 10, QLatin1Char('0'));
                if (const auto it = expected.find(other); it != expected.end()) {
                    taken.insert(it->second);
                    expected.erase(it);
                }
            }
            struct Set {
                const std::set<const Item *> &items;
                bool empty() const { return items.empty(); }
                bool contains(const Item *item) const { return items.count(item) > 0; }
            };
            list.DeleteItems(Set{taken});
        } else if (op < 10) {
            EXPECT_EQ(list.GetIndex(key), expected.count(key) ? int(std::distance(expected.begin(), expected.find(key))) : -1)
                << step;
        } else if (next(4) == 0) {
            ASSERT_EQ(list.Count(), int(expected.size())) << step;
            int i = 0;
            for (const auto &[key, item] : expected) {
                ASSERT_EQ(list.GetByIndex(i), item) << step << " at " << i;
                ++i;
            }
        }
        ASSERT_EQ(list.Count(), int(expected.size())) << step;
        for (const auto &[key, item] : expected)
            ASSERT_EQ(list.GetItem(key), item) << step;
    }
}
