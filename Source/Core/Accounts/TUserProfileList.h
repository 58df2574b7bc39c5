#pragma once
// The profiles of the users the client has met, by user id, in insertion
// order; the list owns them. One list per process, shared by both variants:
// whichever class asks first decides the kind.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

#include <memory>
#include <vector>

class TUserProfile;

class TUserProfileList
{
public:
    TUserProfileList();
    virtual ~TUserProfileList();
    TUserProfileList(const TUserProfileList &) = delete;
    TUserProfileList &operator=(const TUserProfileList &) = delete;

    // The list, made as a TUserProfileList when there is none.
    static TUserProfileList *GetInstance();
    // Replaces (and frees) the list; an installed profile it owned is
    // uninstalled.
    static void SetInstance(std::unique_ptr<TUserProfileList> list);

    // The stored profile of the user, or a new one (no password) made,
    // loaded and stored.
    virtual TUserProfile *GetUserProfile(const QString &userId);
    // Stores the profile under its UserId and returns the stored one: an
    // existing entry wins, and the list then keeps the new profile alive
    // unlisted, for whoever made it.
    TUserProfile *AddUserProfile(std::unique_ptr<TUserProfile> profile);

    bool GetIsExistUserProfile(const QString &userId) const;
    // The stored profile's IsLoadedUser; false when absent.
    bool GetIsLoadedUser(const QString &userId) const;
    int GetUserListCount() const;
    // In insertion order; nullptr when the index is not below the count.
    TUserProfile *GetUserProfileByIndex(int index) const;
    // True for a profile the list owns, listed or not.
    bool Owns(const TUserProfile *profile) const;

    TOwnedElHashList<TUserProfile> Profiles;

protected:
    static std::unique_ptr<TUserProfileList> &Singleton();

private:
    std::vector<std::unique_ptr<TUserProfile>> m_unlisted;
};

class TiUserProfileList : public TUserProfileList
{
public:
    // The shared list, made as a TiUserProfileList when there is none.
    static TUserProfileList *GetInstance();
    static void SetInstance(std::unique_ptr<TUserProfileList> list) { TUserProfileList::SetInstance(std::move(list)); }

    // New users get a server-filled profile.
    TUserProfile *GetUserProfile(const QString &userId) override;
};
