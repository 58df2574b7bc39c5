// The shared routines of the global profile: reading a yes/no text, picking
// an account the login may use, and moving the focus along a row of fields.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TVedizErezozi.h"

#include <gtest/gtest.h>

namespace {

class FakeAccounts : public TAccountModel
{
public:
    FakeAccounts() { TAccountModel::SetInstance(this); }
    ~FakeAccounts() override { TAccountModel::SetInstance(nullptr); }
    void Add(const QString &user, const QString &id)
    {
        auto account = std::make_unique<TAccount>();
        account->AcctId = id;
        account->UserId = user;
        Accounts.Add(id, std::move(account));
    }
    void EnumAccountByUser(const QString &, bool, int, bool, const TAccountEnumCallback &) override {}
    void EnumAccountByUserNMember(bool, int, int, const TAccountEnumCallback &) override {}
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &acctId) override { return Accounts.GetItem(acctId); }
};

// A DEMO login that may also use the accounts of MEMBER1, with the given dummy account. It is
// filled before it is registered.
struct Profile {
    TUserProfile profile{"DEMO", ""};
    Profile(const QString &dummy)
    {
        profile.DummyAccount = dummy;
        profile.AddAccessableUser("MEMBER1");
        TUserProfile::setInstance(&profile);
    }
    ~Profile() { TUserProfile::setInstance(nullptr); }
};

} // namespace

TEST(GlobalProfile, StrToBool)
{
    // Only the first character counts, in either case: "Yx" is yes, while " Y" and "true" are no.
    for (const char *yes : {"yes", "Y", "y", "Yx"})
        EXPECT_TRUE(strToBool(yes)) << yes;
    for (const char *no : {"N", "1", "", " Y", "true"})
        EXPECT_FALSE(strToBool(no)) << no;
}

TEST(GlobalProfile, SetAccountAccessable)
{
    struct Case {
        const char *name;
        const char *dummy;
        const char *in;
        const char *out;
    } cases[] = {
        {"own account kept", "DUMMY", "DEMO-1", "DEMO-1"},
        {"accessible user's account kept", "DUMMY", "M1-A", "M1-A"},
        {"unknown account becomes the dummy", "DUMMY", "NOPE", "DUMMY"},
        {"unknown account with an empty dummy: then the first usable", "", "NOPE", "DEMO-1"},
        {"another user's account becomes the dummy", "DUMMY", "OTHER-1", "DUMMY"},
        // The first of the model's list belongs to a user the login may not
        // use: the first one it may use is taken instead.
        {"empty becomes the first usable account", "", "", "DEMO-1"},
    };
    FakeAccounts model;
    // OTHER is neither the login nor an accessible user. With an empty account and an empty dummy,
    // OTHER-1 is passed over and DEMO-1 is taken.
    model.Add("OTHER", "OTHER-1");
    model.Add("DEMO", "DEMO-1");
    model.Add("MEMBER1", "M1-A");
    for (const Case &c : cases) {
        // Built anew for each row, so one row's dummy account does not carry over to the next.
        Profile profile(c.dummy);
        QString account = c.in;
        setAccountAccessable(account);
        EXPECT_EQ(account, c.out) << c.name;
    }
}

TEST(GlobalProfile, SetAccountAccessableWithoutModel)
{
    // No FakeAccounts is alive here, so "ANY" cannot be looked up and the dummy replaces it.
    Profile profile("DUMMY");
    QString account = "ANY";
    setAccountAccessable(account);
    EXPECT_EQ(account, "DUMMY");
}

TEST(GlobalProfile, Instance)
{
    EXPECT_EQ(TVedizErezozi::GetInstance(), nullptr);
    {
        TVedizErezozi profile;
        TVedizErezozi::SetInstance(&profile);
        EXPECT_EQ(TVedizErezozi::GetInstance(), &profile);
        EXPECT_EQ(profile.FileName, "VedizErezozi.ini");
    }
    // The test never clears the instance itself; the end of the registered object has to do it.
    EXPECT_EQ(TVedizErezozi::GetInstance(), nullptr);
}
