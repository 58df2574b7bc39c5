/*
 * Keeps one profile per user id in a process-wide list that is created on first request.
 * GetUserProfile looks the id up and, on a miss, builds a profile and passes it to AddUserProfile,
 * which decides which object ends up stored. The derived class shares the same singleton slot and
 * differs in the profile type it builds for new ids. Profiles that lose to an existing entry move
 * to m_unlisted, so Owns has to search both containers.
 */
#include "Source/Core/Accounts/TUserProfileList.h"

#include "Source/Core/Accounts/TUserProfile.h"

#include <algorithm>

TUserProfileList::TUserProfileList() = default;

// Freeing an installed profile uninstalls it (~TUserProfile).
TUserProfileList::~TUserProfileList() = default;

std::unique_ptr<TUserProfileList> &TUserProfileList::Singleton()
{
    static std::unique_ptr<TUserProfileList> list;
    return list;
}

TUserProfileList *TUserProfileList::GetInstance()
{
    if (!Singleton())
        Singleton() = std::make_unique<TUserProfileList>();
    return Singleton().get();
}

void TUserProfileList::SetInstance(std::unique_ptr<TUserProfileList> list)
{
    // The old list is held in a local until the new one is in place, so whatever runs while it is
    // destroyed sees the new list in the slot.
    std::unique_ptr<TUserProfileList> old = std::move(Singleton());
    Singleton() = std::move(list);
}

TUserProfile *TUserProfileList::GetUserProfile(const QString &userId)
{
    if (TUserProfile *held = Profiles.GetItem(userId))
        return held;
    return AddUserProfile(std::make_unique<TUserProfile>(userId, QString()));
}

TUserProfile *TUserProfileList::AddUserProfile(std::unique_ptr<TUserProfile> profile)
{
    if (!profile)
        return nullptr;
    if (TUserProfile *held = Profiles.GetItem(profile->UserId)) {
        if (held != profile.get())
            m_unlisted.push_back(std::move(profile));
        return held;
    }
    // The key is copied first because the next call moves the profile away, and its UserId must
    // not be read through an emptied pointer.
    const QString key = profile->UserId;
    return Profiles.Add(key, std::move(profile));
}

bool TUserProfileList::GetIsExistUserProfile(const QString &userId) const
{
    return Profiles.Contains(userId);
}

bool TUserProfileList::GetIsLoadedUser(const QString &userId) const
{
    const TUserProfile *p = Profiles.GetItem(userId);
    return p && p->IsLoadedUser;
}

int TUserProfileList::GetUserListCount() const
{
    return Profiles.Count();
}

TUserProfile *TUserProfileList::GetUserProfileByIndex(int index) const
{
    return Profiles.GetByIndex(index);
}

bool TUserProfileList::Owns(const TUserProfile *profile) const
{
    // Compares addresses only, so the argument is not dereferenced.
    for (int i = 0; i < Profiles.Count(); ++i)
        if (Profiles.GetByIndex(i) == profile)
            return true;
    return std::any_of(m_unlisted.begin(), m_unlisted.end(), [profile](const auto &p) { return p.get() == profile; });
}

TUserProfileList *TiUserProfileList::GetInstance()
{
    // An existing list is returned whatever its class; GetUserProfile is virtual, so that list's
    // own class decides how new users are built.
    if (!Singleton())
        Singleton() = std::make_unique<TiUserProfileList>();
    return Singleton().get();
}

TUserProfile *TiUserProfileList::GetUserProfile(const QString &userId)
{
    if (TUserProfile *held = Profiles.GetItem(userId))
        return held;
    return AddUserProfile(std::make_unique<TiUserProfile>(userId, QString()));
}
