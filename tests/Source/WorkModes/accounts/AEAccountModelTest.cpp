// The AE-Mode account model: registration of new accounts, lookup by code
// and the enumerations.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/WorkModes/TAEAccountModel.h"

#include <gtest/gtest.h>

namespace {

// The login "alice" may access bob and carol: the model enumerates only the
// accounts of users the login may access.
struct Login {
    // The profile list and the login are installed first, because the accessible users are added
    // to the installed login.
    Login()
    {
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("alice", QString()));
        TUserProfile::GetInstance()->AddAccessableUser("bob");
        TUserProfile::GetInstance()->AddAccessableUser("carol");
    }
    // Clears both globals so that no login leaks into the next test. Tests declare the Login
    // before the model, so it is destroyed after the model.
    ~Login()
    {
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
    }
};

// Makes an account that no model owns yet; AddNewAccount takes it over.
std::unique_ptr<TAccount> Account(const QString &id, const QString &user, int type)
{
    auto a = std::make_unique<TAccount>();
    a->AcctId = id;
    a->UserId = user;
    a->AcctType = type;
    return a;
}

} // namespace

TEST(AEAccountModel, AddNewAccount)
{
    Login login;
    TAEAccountModel model;
    QStringList added;
    // In this model the key comes after the callback. The same address is needed to remove the
    // registration at the end.
    model.RegisterChannelizedCallback(
        "CID_ADDACCT", [&](void *a, void *) { added << static_cast<TAccount *>(a)->AcctId; }, &added);
    model.AddNewAccount(Account("C1", "bob", 0));
    model.AddNewAccount(Account("H1", "bob", 2));
    model.AddNewAccount(Account("C2", "bob", 0));
    auto again = Account("C1", "carol", 3);
    model.AddNewAccount(std::move(again)); // a known code: the stored account stays
    // Three announcements for four calls: the second C1 is neither stored nor announced, and the
    // check below finds bob, not carol, as its user.
    EXPECT_EQ(added, (QStringList{"C1", "H1", "C2"}));
    ASSERT_EQ(model.Accounts.Count(), 3);
    EXPECT_EQ(model.Accounts.GetItem("C1")->UserId, "bob");
    EXPECT_NE(model.ClientAccounts.GetItem("C1"), nullptr);
    // H1, of type 2, is held in Accounts but kept out of ClientAccounts, which takes C1 of type 0.
    EXPECT_EQ(model.ClientAccounts.GetItem("H1"), nullptr);
    QStringList bobs;
    // The "!" notes the account flagged as last. H1 is skipped, so the flag falls on C2.
    model.EnumAccountByUser("bob", true, 0, false, [&](TAccount *a, bool last) { bobs << a->AcctId + (last ? "!" : ""); });
    EXPECT_EQ(bobs, (QStringList{"C1", "C2!"}));
    model.RemoveChannelizedCallback("CID_ADDACCT", &added);
}

// No Login is needed here: storing an account and finding it by code do not depend on who is
// logged in.
TEST(AEAccountModel, GetAccountInfoAnswersTheStoredAccountOrNothing)
{
    TAEAccountModel model;
    model.AddNewAccount(Account("C1", "bob", 0));
    model.AddNewAccount(Account("H1", "bob", 2));
    struct Case {
        const char *code;
        const char *expected; // nullptr: no account
    };
    // The code must match exactly: "c1" does not find C1, and an empty code finds nothing.
    const Case cases[] = {{"C1", "C1"}, {"H1", "H1"}, {"c1", nullptr}, {"X9", nullptr}, {"", nullptr}};
    for (const Case &c : cases) {
        const TAccount *found = model.GetAccountInfo(c.code);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.code;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.code;
        // Compares addresses: the answer is the stored account itself, not a copy.
        EXPECT_EQ(found, model.Accounts.GetItem(c.expected));
    }
    // Through the installed base, as every view reaches it.
    TAccountModel::SetInstance(&model);
    EXPECT_EQ(TAccountModel::GetInstance()->GetAccountInfo("C1")->UserId, "bob");
    EXPECT_EQ(TAccountModel::GetInstance()->GetAccountInfo("none"), nullptr);
    // The model lives on this test's stack, so it is taken out of the global slot before it goes.
    TAccountModel::SetInstance(nullptr);
}

TEST(AEAccountModel, EnumerationsMarkTheLastAccountOnlyWhenAsked)
{
    Login login;
    TAEAccountModel model;
    // bob's accounts are added on either side of carol's, to show that the enumeration goes user
    // by user and not in the order of adding.
    model.AddNewAccount(Account("B1", "bob", 0));
    model.AddNewAccount(Account("C1", "carol", 0));
    model.AddNewAccount(Account("B2", "bob", 0));
    struct Case {
        bool byUser; // EnumAccountByUser("bob") or EnumAccountByUserNMember
        bool last;
        QStringList expected;
    };
    // Over several users the last mark is set once per user: B2 ends bob's accounts and C1 ends
    // carol's, so one run can carry two marks. When it is not asked for, the flag stays false
    // throughout.
    const Case cases[] = {
        {true, true, {"B1", "B2!"}},
        {true, false, {"B1", "B2"}},
        {false, true, {"B1", "B2!", "C1!"}},
        {false, false, {"B1", "B2", "C1"}},
    };
    for (const Case &c : cases) {
        QStringList seen;
        const TAccountModel::TAccountEnumCallback note = [&](TAccount *a, bool last) {
            seen << a->AcctId + (last ? "!" : "");
        };
        if (c.byUser)
            model.EnumAccountByUser("bob", c.last, 0, false, note);
        else
            model.EnumAccountByUserNMember(c.last, 0, 0, note);
        EXPECT_EQ(seen, c.expected) << c.byUser << c.last;
    }
    // An unknown user, or no callback, enumerates nothing.
    int calls = 0;
    // The first call names a user without accounts and the other two pass an empty callback, which
    // must be tolerated rather than called.
    model.EnumAccountByUser("nobody", true, 0, true, [&](TAccount *, bool) { ++calls; });
    model.EnumAccountByUser("bob", true, 0, false, nullptr);
    model.EnumAccountByUserNMember(true, 0, 0, nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(AEAccountModel, CustomAccountGroupsBorrowTheModelsAccounts)
{
    TAEAccountModel model;
    model.AddNewAccount(Account("C1", "bob", 0));
    model.AddNewAccount(Account("C2", "bob", 0));
    auto group = std::make_unique<TCustomAccountGroup>();
    group->Name = "Desk A";
    // The group holds plain pointers to accounts that the model owns. C2 goes in first, against
    // the model's order.
    group->Accounts.AddItem("C2", model.GetAccountInfo("C2"));
    group->Accounts.AddItem("C1", model.GetAccountInfo("C1"));
    // The model takes over the group and the local pointer is empty afterwards, so the checks
    // fetch it again by name.
    model.CustomAccountGroups.Add("Desk A", std::move(group));
    const TCustomAccountGroup *held = model.CustomAccountGroups.GetItem("Desk A");
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->Accounts.Count(), 2);
    // The group keeps its own order, with C2 at index 0, and points at the very account the model
    // holds.
    EXPECT_EQ(held->Accounts.GetByIndex(0), model.GetAccountInfo("C2"));
    EXPECT_EQ(model.CustomAccountGroups.GetItem("Desk B"), nullptr);
}
