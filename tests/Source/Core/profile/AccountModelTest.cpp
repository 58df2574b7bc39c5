// The account model base and the account record: device lists and status,
// tagged values, bank lists, field texts.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "tests/Source/Core/profile/ProfileWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A minimal concrete model: the enumeration requests do nothing, accounts are added by hand, and
// bank loads are recorded so that a test can count them.
class TestAccountModel : public TAccountModel
{
public:
    void EnumAccountByUser(const QString &, bool, int, bool, const TAccountEnumCallback &) override {}
    void EnumAccountByUserNMember(bool, int, int, const TAccountEnumCallback &) override {}
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &acctId) override { return Accounts.GetItem(acctId); }
    // Logs the request even for an unknown account, then supplies one bank at once, so the caller
    // finds the list filled on return.
    void LoadBankList(const QString &acctId) override
    {
        BankLoads << acctId;
        if (TAccount *a = Accounts.GetItem(acctId))
            a->BankList.Add("B1", std::make_unique<TBankInfo>());
    }

    // Files the account under its code and under its user, as lookups go both ways. The returned
    // pointer stays owned by the model.
    TAccount *AddAccount(const QString &acctId, const QString &userId, int type = 0)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = acctId;
        a->UserId = userId;
        a->AcctType = type;
        // Ownership moves into Accounts here; the user's list below gets only the raw pointer to
        // the same object.
        TAccount *raw = Accounts.Add(acctId, std::move(a));
        TAccountList *list = UserAccounts.GetItem(userId);
        // The first account of a user creates that user's list; later ones join it.
        if (!list)
            list = UserAccounts.Add(userId, std::make_unique<TAccountList>());
        list->AddItem(acctId, raw);
        return raw;
    }

    QStringList BankLoads;
};

class AccountModelTest : public profiletest::ProfileWorld
{
protected:
    void SetUp() override
    {
        ProfileWorld::SetUp();
        // Accounts consult the current model, for instance for their number of device slots, so it
        // has to be in place before a test creates any.
        TAccountModel::SetInstance(&model);
    }
    TestAccountModel model;
};

TEST_F(AccountModelTest, DeviceListSetsTagsNamesAndStatusSlots)
{
    TAccount *a = model.AddAccount("A1", "U1");
    // Without a device list an account starts with one status slot.
    ASSERT_EQ(a->DeviceStatus.size(), 1);
    // The list is made of tag:name pairs. Besides the tags and names, it resizes the status slots
    // of accounts that already exist, here from one to two.
    model.processAcctDeviceMsg(nullptr, "3001:Mobile,3002:Web");
    EXPECT_EQ(model.DeviceTags, (std::vector<int>{3001, 3002}));
    EXPECT_EQ(model.DeviceNames, "Mobile,Web");
    EXPECT_EQ(a->DeviceStatus.size(), 2);

    testsupport::LogCapture log;
    // 3002 is a device tag from the list above, so the text is kept as a status: the name, then 1
    // for online or 0 for offline.
    model.UpdateField("3002", "Web:1", a);
    EXPECT_EQ(a->GetDeviceStatus("web"), "Online");
    EXPECT_EQ(a->GetDeviceStatus("Mobile"), "Offline");
    // A device that is not in the list reads as offline, just like one that has not reported yet.
    EXPECT_EQ(a->GetDeviceStatus("Desk"), "Offline");
    // The status is no number: stored as status all the same, and noted.
    EXPECT_TRUE(log.Contains("Account Update Info: Invalid value[Web:1] in attribute [3002]"));

    model.UpdateField("3002", "Web:0", a);
    EXPECT_EQ(a->GetDeviceStatus("Web"), "Offline");

    // A new account takes as many slots as the model has devices.
    EXPECT_EQ(TAccount().DeviceStatus.size(), 2);

    model.processAcctDeviceMsg(nullptr, "x:Bad,NoColon");
    // A tag that is no number becomes -1, and an entry without a colon becomes 0 and adds no name.
    // Both still take a place, and the new list replaces the old one.
    EXPECT_EQ(model.DeviceTags, (std::vector<int>{-1, 0}));
    EXPECT_EQ(model.DeviceNames, "Bad");
}

TEST_F(AccountModelTest, TaggedValuesGoToTheirFields)
{
    // Pairs a tag with the member it must fill, through a pointer to member, so one loop can check
    // all of them.
    struct Case {
        const char *tag;
        double TAccount::*field;
    };
    const Case cases[] = {
        {"185", &TAccount::Amount1},   {"471", &TAccount::Amount1},   {"155", &TAccount::Amount2},
        {"472", &TAccount::Amount2},   {"186", &TAccount::Amount3},   {"473", &TAccount::Amount3},
        {"156", &TAccount::Amount4},   {"474", &TAccount::Amount4},   {"604", &TAccount::Amount6},
        {"606", &TAccount::Amount7},   {"605", &TAccount::Amount8},   {"607", &TAccount::Amount9},
        {"446", &TAccount::Amount10},  {"894", &TAccount::Amount15},  {"895", &TAccount::Amount16},
        {"3310", &TAccount::Amount17}, {"1502", &TAccount::Amount18}, {"1503", &TAccount::Amount19},
        {"3320", &TAccount::Amount21}, {"3321", &TAccount::Amount22}, {"3322", &TAccount::Amount23},
        {"700", &TAccount::Amount700},
    };
    TAccount *a = model.AddAccount("A1", "U1");
    double value = 1.5;
    for (const Case &c : cases) {
        // The value grows by one per case, starting at 2.5, so a field already filled by the other
        // tag of its pair cannot pass with the old number.
        value += 1;
        model.UpdateField(c.tag, QString::number(value, 'f', 9), a);
        EXPECT_DOUBLE_EQ(a->*c.field, value) << c.tag;
    }
    // The second tag of a pair overwrites the first.
    model.UpdateField("185", "10", a);
    model.UpdateField("471", "20", a);
    EXPECT_DOUBLE_EQ(a->Amount1, 20);

    // This tag takes free text, so it is stored as it is without having to be a number.
    model.UpdateField("3324", "Margin call", a);
    EXPECT_EQ(a->Text3324, "Margin call");
}

TEST_F(AccountModelTest, BadTagsAndValuesAreLoggedAndChangeNothing)
{
    TAccount *a = model.AddAccount("A1", "U1");
    model.UpdateField("185", "7", a);
    testsupport::LogCapture log;
    // A value that does not parse leaves the earlier 7 in place and logs the value together with
    // its tag.
    model.UpdateField("185", "1.2.3", a);
    EXPECT_DOUBLE_EQ(a->Amount1, 7);
    EXPECT_TRUE(log.Contains("Account Update Info: Invalid value[1.2.3] in attribute [185]"));
    // The tag is checked as a whole; 18x is not read as 18.
    model.UpdateField("18x", "5", a);
    EXPECT_TRUE(log.Contains("Account Update Info: Invalid value[5] in attribute [18x]"));
    log.Clear();
    // Without an account the update is dropped before anything is logged.
    model.UpdateField("185", "9", nullptr);
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST_F(AccountModelTest, BankListIsLoadedOncePerAccount)
{
    TAccount *a = model.AddAccount("A1", "U1");
    // The list is loaded on first use, through the current model; the second call must find it
    // marked as loaded.
    EXPECT_EQ(a->GetBankList().Count(), 1);
    EXPECT_EQ(a->GetBankList().Count(), 1);
    EXPECT_EQ(model.BankLoads, QStringList{"A1"});
    // The flag, not the number of banks, is what the test relies on to show that loading took
    // place.
    EXPECT_TRUE(a->LoadFlags & TAccount::lfBankListLoaded);
}

TEST_F(AccountModelTest, AccountsByCodeAndUser)
{
    model.AddAccount("A1", "U1");
    model.AddAccount("A2", "U1");
    EXPECT_TRUE(model.isValidateAcctID("A1"));
    // Account codes are case-sensitive.
    EXPECT_FALSE(model.isValidateAcctID("a1"));
    ASSERT_NE(model.GetUserAccountList("U1"), nullptr);
    EXPECT_EQ(model.GetUserAccountList("U1")->Count(), 2);
    // A user without accounts has no list at all, so callers must handle null and not just an
    // empty list.
    EXPECT_EQ(model.GetUserAccountList("U2"), nullptr);
}

TEST_F(AccountModelTest, FieldTexts)
{
    TAccount *a = model.AddAccount("A1", "U1", 7);
    a->AcctName = "Chan Tai Man";
    a->DisplayAcctName = "Chan T.M.";
    a->DisplayChineseName = "陳大文";
    EXPECT_EQ(a->GetFieldValue(afAcctId), "A1");
    EXPECT_EQ(a->GetFieldValue(afUserId), "U1");
    EXPECT_EQ(a->GetFieldValue(afAcctName), "Chan Tai Man");
    EXPECT_EQ(a->GetFieldValue(afDisplayAcctName), "Chan T.M.");
    EXPECT_EQ(a->GetFieldValue(afDisplayChineseName), "陳大文");
    EXPECT_EQ(a->GetFieldValue(afEmail), "");
    // Type 7 has no text of its own and falls back to the normal account, as do 0 and -1 in the
    // table below.
    EXPECT_EQ(a->GetFieldValue(afType), "Normal Account");

    const std::pair<int, const char *> types[] = {
        {2, "Member Hedge Account"}, {3, "Member Trading Account"}, {8, "Senior Hedge Account"},
        {4, "Market Marker Account"}, {5, "Agent Account"}, {6, "Register Member Account"},
        {0, "Normal Account"}, {-1, "Normal Account"},
    };
    for (const auto &[type, text] : types)
        EXPECT_EQ(TAccount::AccountTypeText(type).toStdString(), text) << type;
}

TEST_F(AccountModelTest, UserNameFollowsTheWorkMode)
{
    TAccount *a = model.AddAccount("A1", "U1");
    // DB-Mode and AE-Mode: the profile of the account's user.
    auto owner = std::make_unique<TiUserProfile>("U1", "");
    owner->FullName = "Owner Name";
    TUserProfileList::GetInstance()->AddUserProfile(std::move(owner));
    // The login carries the account code A1 while the owner is U1, so the two names show which
    // profile was consulted.
    TiUserProfile *login = TiUserProfile::Create("A1", "pw");
    login->FullName = "Login Name";
    TUserProfile::setInstance(login);

    EXPECT_EQ(a->GetFieldValue(afUserName), "Owner Name");
    // The mode is read through this source at each call, so the same account answers differently
    // once it is switched.
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
    EXPECT_EQ(a->GetFieldValue(afUserName), "Owner Name");
    // i-Mode: the login is the account, the name is the login's.
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    EXPECT_EQ(a->GetFieldValue(afUserName), "Login Name");
}

TEST_F(AccountModelTest, AssignCopiesAllButBankListAndMark)
{
    TAccount *src = model.AddAccount("A1", "U1", 3);
    // Loads one bank into the source first; otherwise the empty list in the copy would prove
    // nothing.
    src->GetBankList();
    src->Amount700 = 7;
    src->Text3324 = "t";
    src->Flag20 = true;
    // Non-zero bytes, so that the zero expected in the copy shows that the mark was left out.
    src->Mark29 = {'x', 'y'};
    src->DeviceStatus = QStringList{"Web:1"};
    TAccount copy;
    copy.assign(*src);
    EXPECT_EQ(copy.AcctId, "A1");
    EXPECT_EQ(copy.AcctType, 3);
    EXPECT_EQ(copy.Amount700, 7);
    EXPECT_EQ(copy.Text3324, "t");
    EXPECT_TRUE(copy.Flag20);
    // The load flags are copied as plain data, apart from the list they describe.
    EXPECT_EQ(copy.LoadFlags, src->LoadFlags);
    EXPECT_EQ(copy.DeviceStatus, QStringList{"Web:1"});
    EXPECT_EQ(copy.BankList.Count(), 0);
    EXPECT_EQ(copy.Mark29[0], 0);
}

// Runs outside the fixture because it needs the state in which no model is installed.
TEST(AccountWithoutModel, HasOneDeviceSlotAndDefaults)
{
    // The instance is process-wide, so it is cleared explicitly in case an earlier test left one.
    TAccountModel::SetInstance(nullptr);
    TAccount a;
    EXPECT_EQ(a.DeviceStatus.size(), 1);
    EXPECT_EQ(a.Value14, 2);
    EXPECT_FALSE(a.Flag20);
    EXPECT_EQ(a.Value30, 0);
    // Without a model there is nothing to load from.
    EXPECT_EQ(a.GetBankList().Count(), 0);
}

} // namespace
