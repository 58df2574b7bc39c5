/*
 * Exercises a store of selections under integer keys, which holds single values, reference-counted
 * lists and object pointers, and announces changes on a channel named by the key in decimal. The
 * kinds share that channel but not their data, so a listener has to know, or be told by the typed
 * form, what it receives. Setting a value also reaches the listeners that are tied to no key. The
 * tests build their own store, so apart from the check of the process-wide instance no state
 * passes between them.
 */
#include "Source/Core/Events/TGlobalSelection.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records every announcement of one channel: list states, or values.
class Watcher
{
public:
    // Only registers; the mode flags are set by the test afterwards, and must be set before the
    // first announcement because they decide how the data pointer is cast.
    Watcher(TGlobalSelection &s, int key) : m_key(key)
    {
        s.RegisterChannelizedCallback(QString::number(key), this, &Watcher::OnChange);
    }
    void OnChange(void *data, void *)
    {
        ++calls;
        lastData = data;
        // This check comes first because the pointer is then a QObject, and casting it to either
        // of the types below would be undefined.
        if (pointerMode)
            return; // a window reference: only its identity matters
        if (listMode)
            states.push_back(static_cast<TListObject *>(data)->State);
        else if (data)
            values.push_back(static_cast<TAttrObject *>(data)->getValue(m_key));
    }
    bool listMode = false;
    bool pointerMode = false;
    int calls = 0;
    void *lastData = nullptr;
    std::vector<int> states;
    std::vector<QString> values;

private:
    int m_key;
};

TEST(GlobalSelectionTest, ReferenceCountedListAnnouncesEveryHolderChange)
{
    TGlobalSelection s;
    Watcher w(s, 10);
    w.listMode = true;
    s.AddListValue(10, "A"); // first view
    s.AddListValue(10, "A"); // second view
    // One of two holders leaves, so the value stays in the list until the second removal.
    s.RemoveListValue(10, "A");
    EXPECT_TRUE(s.IsInDataList(10, "A"));
    s.RemoveListValue(10, "A");
    EXPECT_FALSE(s.IsInDataList(10, "A"));
    s.RemoveListValue(10, "A"); // no holder left: silent
    // The holder count runs 1, 2, 1, 0, giving added, more, less and removed; the third removal
    // finds no holder and adds no fifth state.
    EXPECT_EQ(w.states, (std::vector<int>{TListObject::lsAdded, TListObject::lsMore, TListObject::lsLess,
                                          TListObject::lsRemoved}));

    // The object stays and is reused when the value comes back.
    TListObjectList *list = s.GetAttrDataList(10);
    ASSERT_NE(list, nullptr);
    TListObject *object = list->GetItem("A");
    ASSERT_NE(object, nullptr);
    // At zero holders the object remains in the list, so IsInDataList must go by the holder count
    // and not by mere presence.
    EXPECT_EQ(object->RefCount, 0);
    s.AddListValue(10, "A");
    EXPECT_EQ(list->GetItem("A"), object);
    EXPECT_EQ(w.lastData, object);
    EXPECT_EQ(object->State, TListObject::lsAdded);
    // Adding the value again revived the old entry, so there is still one object, and pointers to
    // it held by listeners stay good.
    EXPECT_EQ(list->Count(), 1);
}

TEST(GlobalSelectionTest, EmptyAndUnknownListValuesDoNothing)
{
    TGlobalSelection s;
    Watcher w(s, 4004);
    w.listMode = true;
    s.AddListValue(4004, "");
    s.RemoveListValue(4004, "");
    s.RemoveListValue(4004, "never");
    s.RemoveListValue(4005, "never");
    EXPECT_EQ(w.calls, 0);
    // Ignored calls must not create the list for the key either.
    EXPECT_EQ(s.GetAttrDataList(4004), nullptr);
    EXPECT_FALSE(s.IsInDataList(4004, "never"));
    s.AddListValue(4004, "B");
    s.RemoveListValue(4004, "C");
    // The single call is the adding of B; removing C, which the existing list does not hold, is
    // silent.
    EXPECT_EQ(w.calls, 1);
}

TEST(GlobalSelectionTest, ValuesAreAnnouncedOnlyWhenChangedExceptTheAlwaysAnnouncedKeys)
{
    // Two equal sets give one announcement for most of these keys, but two for 4001, 4002 and
    // 4003, which announce even an unchanged value.
    struct Case { int key; int announcementsForTwoEqualSets; } cases[] = {
        {0, 1}, {3, 1}, {10, 1}, {4001, 2}, {4002, 2}, {4003, 2}, {4004, 1},
    };
    for (const Case &c : cases) {
        // A fresh store per key, so the first set is a real change and the counts start at zero.
        TGlobalSelection s;
        Watcher w(s, c.key);
        int plain = 0;
        s.RegisterCallback([&](void *data, void *) {
            ++plain;
            // The plain listener gets the whole set of values, not the one that changed.
            EXPECT_EQ(data, &s.Values());
        }, &plain);
        s.setValue(c.key, "ACC1");
        s.setValue(c.key, "ACC1");
        EXPECT_EQ(w.calls, c.announcementsForTwoEqualSets) << c.key;
        EXPECT_EQ(plain, c.announcementsForTwoEqualSets) << c.key;
        EXPECT_EQ(s.getValue(c.key), "ACC1");
        ASSERT_FALSE(w.values.empty());
        // The watcher reads the value back through the data pointer during the call, so this would
        // fail if the store announced first and stored later.
        EXPECT_EQ(w.values.back(), "ACC1") << "the new value is stored before the announcement";
    }
}

TEST(GlobalSelectionTest, ValueAndListOfTheSameKeyShareTheChannelButNotTheData)
{
    TGlobalSelection s;
    int calls = 0;
    s.RegisterChannelizedCallback("10", [&](void *, void *) { ++calls; }, &calls);
    s.setValue(10, "CURRENT");
    s.AddListValue(10, "SHOWN");
    // One call comes from the value and one from the list, although neither shows up in the
    // other's data.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.getValue(10), "CURRENT");
    EXPECT_FALSE(s.IsInDataList(10, "CURRENT"));
    EXPECT_TRUE(s.IsInDataList(10, "SHOWN"));
    // Starts non-empty to prove that reading a key never set overwrites the caller's string with
    // an empty one.
    QString out = "x";
    s.getValue(11, out);
    EXPECT_EQ(out, "");
}

TEST(GlobalSelectionTest, SettingAValueToEmptyOnANeverSetKeyIsNoChange)
{
    TGlobalSelection s;
    Watcher w(s, 0);
    // A key never set already reads as empty, so there is no difference to announce.
    s.setValue(0, "");
    EXPECT_EQ(w.calls, 0);
}

TEST(GlobalSelectionTest, PointerSlotsAnnounceChangesOnly)
{
    TGlobalSelection s;
    Watcher w(s, 10000);
    w.pointerMode = true;
    QObject entry, other;
    s.SetPointerValue(10000, &entry);
    s.SetPointerValue(10000, &entry);
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(w.lastData, &entry);
    EXPECT_EQ(s.GetPointerValue(10000), &entry);
    s.SetPointerValue(10000, &other);
    s.SetPointerValue(10000, nullptr);
    // Three calls: the first entry, the change to other, and the change to null. The repeated
    // entry was not announced.
    EXPECT_EQ(w.calls, 3);
    EXPECT_EQ(w.lastData, nullptr);
    s.SetPointerValue(10000, &entry);
    // Setting null announces, as seen above, while removing does not; the fourth call belongs to
    // the set just before this line.
    s.RemovePointerValue(10000);
    EXPECT_EQ(w.calls, 4) << "removal is silent";
    EXPECT_EQ(s.GetPointerValue(10000), nullptr);
    s.RemovePointerValue(12001); // never set
    EXPECT_EQ(s.GetPointerValue(12001), nullptr);
}

TEST(GlobalSelectionTest, AWindowDestroyedWithoutRemovingItselfReadsAsNothing)
{
    TGlobalSelection s;
    auto book = std::make_unique<QObject>();
    s.SetPointerValue(10001, book.get());
    // The object dies while the store still refers to it, so the store has to notice the
    // destruction instead of handing out a dangling pointer.
    book.reset();
    EXPECT_EQ(s.GetPointerValue(10001), nullptr);
}

TEST(GlobalSelectionTest, ListenerLeavingDuringAnAnnouncementDoesNotHideOthers)
{
    TGlobalSelection s;
    std::vector<int> order;
    int first = 1, second = 2;
    // The address of a local int serves as the listener's identity, both for registering and for
    // leaving.
    s.RegisterChannelizedCallback(
        "4007", [&](void *, void *) { order.push_back(1), s.RemoveChannelizedCallback("4007", &first); }, &first);
    s.RegisterChannelizedCallback("4007", [&](void *, void *) { order.push_back(2); }, &second);
    s.AddListValue(4007, "A");
    s.AddListValue(4007, "A");
    // The first add calls both, the second only the one that stayed. The second add is announced
    // too, as another holder of the same value.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

// A view that takes the key's announcements typed and leaves by its own
// identity, as every listener does.
class TypedView : public QObject
{
public:
    void OnShownAccounts(const TSelectionChange &change)
    {
        // The variant holds a pointer, so get_if yields a pointer to that pointer, or null when
        // another kind was announced.
        if (const auto *const *entry = std::get_if<const TListObject *>(&change))
            seen << QStringLiteral("list:%1/%2").arg((*entry)->Value).arg((*entry)->State);
        else if (const auto *const *values = std::get_if<const TAttrObject *>(&change))
            seen << QStringLiteral("value:") + (*values)->getValue(10);
        else
            seen << (std::get<QObject *>(change) ? QStringLiteral("ref") : QStringLiteral("ref:none"));
    }
    QStringList seen;
};

TEST(GlobalSelectionTest, TypedListenersSeeWhichKindOfChangeTheKeyAnnounced)
{
    TGlobalSelection s;
    TypedView view;
    // Code written against the untyped form still gets the same pointers.
    std::vector<const void *> untyped;
    s.RegisterChannelizedCallback("10", [&](void *data, void *) { untyped.push_back(data); }, &untyped);
    // The same channel serves typed and untyped listeners, each removed by its own identity.
    s.Listen(TGlobalSelection::Channel(10), &view, &TypedView::OnShownAccounts);
    QStringList plain;
    s.Listen(TGlobalSelection::ValueSet, &plain,
             [&](const TAttrObject *const &values) { plain << values->getValue(10); });

    s.setValue(10, "CUR");
    s.AddListValue(10, "A");
    s.RemoveListValue(10, "A");
    // The state numbers follow from the sole holder coming and going: 0 is added and 1 is removed.
    // The value announcement is told apart by its type alone.
    EXPECT_EQ(view.seen, (QStringList{"value:CUR", "list:A/0", "list:A/1"}));
    // List changes do not reach the value-set listener, so only the set of CUR is seen.
    EXPECT_EQ(plain, QStringList{"CUR"});
    ASSERT_EQ(untyped.size(), 3u);
    EXPECT_EQ(untyped[0], &s.Values());
    EXPECT_EQ(untyped[1], s.GetAttrDataList(10)->GetItem("A"));

    s.Listen(TGlobalSelection::Channel(10000), &view, &TypedView::OnShownAccounts);
    QObject window;
    s.SetPointerValue(10000, &window);
    s.SetPointerValue(10000, nullptr);
    // Skips the three entries from key 10; a null reference still arrives as the pointer kind.
    EXPECT_EQ(view.seen.mid(3), (QStringList{"ref", "ref:none"}));

    s.Remove(TGlobalSelection::Channel(10), &view);
    s.Remove(TGlobalSelection::ValueSet, &plain);
    s.setValue(10, "NEXT");
    EXPECT_EQ(view.seen.size(), 5);
    EXPECT_EQ(plain.size(), 1);
    // The untyped listener was not removed, so its fourth entry proves that NEXT was announced
    // while the two removed listeners stayed at 5 and 1.
    EXPECT_EQ(untyped.size(), 4u);
}

TEST(GlobalSelectionTest, OneProcessWideInstance)
{
    EXPECT_EQ(TGlobalSelection::GetInstance(), TGlobalSelection::GetInstance());
    EXPECT_NE(TGlobalSelection::GetInstance(), nullptr);
}

} // namespace
