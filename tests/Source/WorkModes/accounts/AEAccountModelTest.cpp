// The AE-Mode account model's registration of new accounts.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/WorkModes/TAEAccountModel.h"

#include <gtest/gtest.h>

namespace {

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
    TAEAccountModel model;
    QStringList added;
    model.RegisterChannelizedCallback(
        "CID_ADDACCT", [&](void *a, void *) { added << static_cast<TAccount *>(a)->AcctId; }, &added);
    model.AddNewAccount(Account("C1", "bob", 0));
    model.AddNewAccount(Account("H1", "bob", 2));
    model.AddNewAccount(Account("C2", "bob", 0));
    auto again = Account("C1", "carol", 3);
    model.AddNewAccount(std::move(again)); // a known code: the stored account stays
    EXPECT_EQ(added, (QStringList{"C1", "H1", "C2"}));
    ASSERT_EQ(model.Accounts.Count(), 3);
    EXPECT_EQ(model.Accounts.GetItem("C1")->UserId, "bob");
    EXPECT_NE(model.ClientAccounts.GetItem("C1"), nullptr);
    EXPECT_EQ(model.ClientAccounts.GetItem("H1"), nullptr);
    QStringList bobs;
    model.EnumAccountByUser("bob", false, [&](TAccount *a, bool last) { bobs << a->AcctId + (last ? "!" : ""); });
    EXPECT_EQ(bobs, (QStringList{"C1", "C2!"}));
    model.RemoveChannelizedCallback("CID_ADDACCT", &added);
}
