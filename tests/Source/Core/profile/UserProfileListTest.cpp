// The profile list: one per process, the kind decided by the first asker.
#include "Source/Core/Accounts/TUserProfileList.h"
#include "tests/Source/Core/profile/ProfileWorld.h"

#include <gtest/gtest.h>

namespace {

using profiletest::ProfileWorld;

TEST_F(ProfileWorld, ListKeepsProfilesInInsertionOrder)
{
    // The first call fixes the kind of list, and with it the kind of profile that GetUserProfile
    // makes for an unknown id.
    TUserProfileList *list = TiUserProfileList::GetInstance();
    ASSERT_NE(dynamic_cast<TiUserProfileList *>(list), nullptr);
    // Asked afterwards, the base class gives the same list.
    EXPECT_EQ(TUserProfileList::GetInstance(), list);

    TUserProfile *a = list->GetUserProfile("A1");
    ASSERT_NE(dynamic_cast<TiUserProfile *>(a), nullptr);
    TUserProfile *b = list->GetUserProfile("B2");
    EXPECT_EQ(list->GetUserProfile("A1"), a);
    EXPECT_EQ(list->GetUserListCount(), 2);
    EXPECT_EQ(list->GetUserProfileByIndex(0), a);
    EXPECT_EQ(list->GetUserProfileByIndex(1), b);
    // An index outside 0 to count - 1 gives null, on either side.
    EXPECT_EQ(list->GetUserProfileByIndex(2), nullptr);
    EXPECT_EQ(list->GetUserProfileByIndex(-1), nullptr);
    EXPECT_TRUE(list->GetIsExistUserProfile("B2"));
    EXPECT_FALSE(list->GetIsExistUserProfile("C3"));

    // Being in the list and being loaded are separate: A1 exists, but counts as loaded only once
    // its flag is set.
    EXPECT_FALSE(list->GetIsLoadedUser("A1"));
    a->IsLoadedUser = true;
    EXPECT_TRUE(list->GetIsLoadedUser("A1"));
    EXPECT_FALSE(list->GetIsLoadedUser("C3"));
}

TEST_F(ProfileWorld, AnExistingEntryWinsButTheNewProfileStaysAlive)
{
    TUserProfileList *list = TiUserProfileList::GetInstance();
    TiUserProfile *first = TiUserProfile::Create("A1", "old");
    // Create adds the profile to the list itself. With the id already taken, lookups still give
    // the first one, yet the list owns the second too, so this pointer stays valid.
    TiUserProfile *second = TiUserProfile::Create("A1", "new");
    ASSERT_NE(first, second);
    EXPECT_EQ(list->GetUserProfile("A1"), first);
    EXPECT_EQ(list->GetUserListCount(), 1);
    EXPECT_EQ(second->Password, "new");
    EXPECT_TRUE(list->Owns(second));

    auto third = std::make_unique<TiUserProfile>("A1", "");
    // The return value is the entry that holds the id, not the profile handed in.
    EXPECT_EQ(list->AddUserProfile(std::move(third)), first);
}

TEST_F(ProfileWorld, ReplacingTheListUninstallsItsProfile)
{
    TUserProfile::setInstance(TiUserProfile::Create("A1", ""));
    EXPECT_TRUE(TUserProfile::IsInstalled());
    // The installed profile belongs to the list, so dropping the list must clear the installed
    // pointer as well.
    TUserProfileList::SetInstance(nullptr);
    EXPECT_FALSE(TUserProfile::IsInstalled());
    // The base class, asked first, makes a list of database profiles.
    EXPECT_EQ(dynamic_cast<TiUserProfileList *>(TUserProfileList::GetInstance()), nullptr);
}

} // namespace
