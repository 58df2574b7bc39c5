#include "tolvlib/TElHashList.h"

#include <gtest/gtest.h>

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
