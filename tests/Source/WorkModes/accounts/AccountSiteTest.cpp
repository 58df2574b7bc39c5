// The account models of i-Mode and AE-Mode against the simulated trading
// server: what they ask, when, and how the replies and images fill the
// accounts and fire the model's channels.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TiAccountModel.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <functional>
#include <memory>

using namespace workmodetest;
using brokersim::SimAccountBook;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

const auto *g_world =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\n"));

const QByteArray kChanTaiMan("\xb3\xc2\xb4\xf3\xce\xc4");
const QByteArray kAccountSiteWongWithBar("\xcd\xf5\x95\x7c");
const QString kChanTaiManText = QString::fromUtf8("陈大文");
const QString kWongText = QString::fromUtf8("王晐");

void SetFollow(const char *value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"),
                                                 QLatin1String(TAEAccountModel::FollowKey), value);
}

// Counts what a model fires, channel by channel, by account code.
struct Fired {
    TAccountModel &model;
    QStringList plain;
    QHash<QString, QStringList> channels;
    explicit Fired(TAccountModel &m) : model(m)
    {
        model.RegisterCallback([this](void *a, void *) { plain << Code(a); }, this);
        for (const char *c : {"CID_RISKRATIOALERT", "CID_QUERYBANKLISTEND", "CID_ACCTQUERYADD", "CID_ITSQUERYBACK",
                              "CID_ADDACCT", "CID_CUSTOMQUERYEND", "CID_CUTLOSSFAIL"})
            model.RegisterChannelizedCallback(
                c, [this, c](void *a, void *) { channels[QLatin1String(c)] << Code(a); }, this);
    }
    ~Fired()
    {
        model.RemoveCallback(this);
        for (const char *c : {"CID_RISKRATIOALERT", "CID_QUERYBANKLISTEND", "CID_ACCTQUERYADD", "CID_ITSQUERYBACK",
                              "CID_ADDACCT", "CID_CUSTOMQUERYEND", "CID_CUTLOSSFAIL"})
            model.RemoveChannelizedCallback(c, this);
    }
    static QString Code(void *a) { return a ? static_cast<TAccount *>(a)->AcctId : QStringLiteral("-"); }
};

// An AE-Mode site: the test accounts, the client verified, and the model
// with the accounts of the users alice may access loaded (her own, bob's
// and carol's).
struct AESite {
    Site site;
    std::unique_ptr<TAEAccountModel> model;
    explicit AESite(const char *follow = "")
    {
        SetWorkMode(cmAEMode);
        UseTestAccounts(site);
        SetFollow(follow);
        model = std::make_unique<TAEAccountModel>(&site.its);
        TAccountModel::SetInstance(model.get());
    }
    ~AESite()
    {
        TAccountModel::SetInstance(nullptr);
        model.reset();
        TGlobalSelection::GetInstance()->setValue(10, QString());
        SetFollow("");
    }
    bool Load()
    {
        if (!site.Start())
            return false;
        model->EnumAccountByUserNMember(false, 0, 0, nullptr);
        const bool loaded = WaitUntil([&] { return model->Accounts.Count() == 4; });
        if (!loaded)
            ADD_FAILURE() << site.server.Transcript().toStdString();
        return loaded;
    }
    // Waits until the client has sent a line (and the replies came back).
    bool WaitSent(const QByteArray &line, int count = 1)
    {
        return WaitUntil([&] { return SentLines(site, line).size() >= count; });
    }
};

} // namespace

// The user-accounts reply fills the accounts, their names cut from the raw
// bytes (a trail byte 0x7C included) and decoded from GB18030.
TEST(AccountSite, UserAccountsFillTheAccountsWithWholeNames)
{
    AESite ae;
    Fired fired(*ae.model);
    ASSERT_TRUE(ae.Load());
    ASSERT_TRUE(WaitUntil([&] { return fired.channels.value("CID_CUSTOMQUERYEND").size() == 1; }));
    EXPECT_EQ(fired.channels.value("CID_ACCTQUERYADD"), (QStringList{"alice", "B1", "B2", "C1"}));
    struct Case {
        const char *code, *user;
        QByteArray name;
        QString display;
        int type;
    };
    const Case cases[] = {{"B1", "bob", kChanTaiMan, kChanTaiManText, 0},
                          {"B2", "bob", kAccountSiteWongWithBar, kWongText, 3},
                          {"C1", "carol", "CAROL ONE", "CAROL ONE", 0}};
    for (const Case &c : cases) {
        const TAccount *a = ae.model->GetAccountInfo(c.code);
        ASSERT_NE(a, nullptr) << c.code;
        EXPECT_EQ(a->UserId, c.user);
        EXPECT_EQ(a->AcctName, c.name) << c.code;
        EXPECT_EQ(a->DisplayAcctName, c.display) << c.code;
        EXPECT_EQ(a->DisplayChineseName, c.display) << c.code;
        EXPECT_EQ(a->AcctType, c.type);
        EXPECT_TRUE(a->IsOwnAccount());
        EXPECT_DOUBLE_EQ(a->ListBalances[0], 1000.5);
        EXPECT_EQ(a->Value32, 3);
        EXPECT_EQ(a->Text11, "HKD");
    }
    QStringList bobs;
    ae.model->EnumAccountByUser("bob", true, 0, false, [&](TAccount *a, bool last) { bobs << a->AcctId + (last ? "!" : ""); });
    EXPECT_EQ(bobs, (QStringList{"B1", "B2!"}));
}

// Balance images: tag 1503 when it is a number, else 607 + 474 (156 fills
// 474's field); the risk alert only for the self account in AE-Mode; the
// self account also loads its bank list, cut with the double-byte rule of
// a Chinese system's code page.
TEST(AccountSite, BalanceImagesOfTheAEModel)
{
    platform::SetSystemCodePage(54936);
    AESite ae;
    Fired fired(*ae.model);
    ASSERT_TRUE(ae.Load());
    TUserProfile::GetInstance()->SelfAccount = "B1";
    ae.site.its.FireChannelizedEvent("CID_SELFACCOUNTBACK", TUserProfile::GetInstance());
    EXPECT_EQ(ae.model->SelfAccount, "B1");
    TGlobalSelection::GetInstance()->AddListValue(4006, "B2");
    TGlobalSelection::GetInstance()->AddListValue(4006, "C1");
    struct Case {
        const char *code;
        double equity;
        bool alert;
    };
    const Case cases[] = {{"B1", 1500, true}, {"B2", 999, false}, {"C1", 3, false}};
    ASSERT_TRUE(WaitUntil([&] { return fired.plain.size() == 3; })) << fired.plain.join(',').toStdString();
    for (const Case &c : cases) {
        const TAccount *a = ae.model->GetAccountInfo(c.code);
        EXPECT_TRUE(a->IsSubscribed()) << c.code;
        EXPECT_TRUE(a->IsInfoReceived()) << c.code;
        EXPECT_DOUBLE_EQ(a->Amount19, c.equity) << c.code;
        EXPECT_EQ(fired.channels.value("CID_RISKRATIOALERT").contains(c.code), c.alert) << c.code;
    }
    EXPECT_DOUBLE_EQ(ae.model->GetAccountInfo("B2")->Amount4, 5) << "156 fills 474's field";
    // The self account's bank list, names decoded whole.
    ASSERT_TRUE(WaitUntil([&] { return fired.channels.value("CID_QUERYBANKLISTEND").size() == 1; }));
    EXPECT_EQ(fired.channels.value("CID_QUERYBANKLISTEND"), QStringList{"B1"});
    TAccount *b1 = ae.model->GetAccountInfo("B1");
    ASSERT_EQ(b1->BankList.Count(), 2);
    EXPECT_EQ(b1->BankList.GetItem("BOC")->BankName, kWongText);
    EXPECT_EQ(b1->BankList.GetItem("HSBC")->BankName, kChanTaiManText);
    EXPECT_EQ(b1->BankList.GetItem("BOC")->BankAcct, "012-2");
    EXPECT_EQ(b1->BankList.GetItem("BOC")->MerchantID, "USD");
    // An update merges into the account.
    ae.site.server.Send(SimAccountBook::Update("ACCT_C1", "C1", "474|10|"));
    ASSERT_TRUE(WaitUntil([&] { return fired.plain.size() == 4; }));
    EXPECT_DOUBLE_EQ(ae.model->GetAccountInfo("C1")->Amount19, 11);
    TGlobalSelection::GetInstance()->RemoveListValue(4006, "B2");
    TGlobalSelection::GetInstance()->RemoveListValue(4006, "C1");
    EXPECT_TRUE(ae.WaitSent("DDS|close|ACCT_C1|"));
    EXPECT_EQ(SentLines(ae.site, "DDS|close|ACCT_B2|").size(), 1);
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

// An image of an account whose user the login may not access closes that
// account's subscription.
TEST(AccountSite, AnImageOfAnInaccessibleUsersAccountClosesIt)
{
    AESite ae;
    ASSERT_TRUE(ae.Load());
    auto zed = std::make_unique<TAccount>();
    zed->AcctId = "Z1";
    zed->UserId = "zed";
    ae.model->AddNewAccount(std::move(zed));
    ae.model->SubscribeAcctInfo(QString());
    ASSERT_TRUE(ae.WaitSent("DDS|close|ACCT_Z1|"));
    EXPECT_EQ(SentLines(ae.site, "DDS|open|ACCT_").size(), 6) << "five accounts and the device list";
    EXPECT_FALSE(ae.model->GetAccountInfo("Z1")->IsSubscribed());
    EXPECT_FALSE(ae.model->GetAccountInfo("Z1")->IsInfoReceived());
    EXPECT_TRUE(ae.model->GetAccountInfo("B1")->IsSubscribed());
}

// Following the selected account: with "JustSubscribeCurrentAcct" N nothing
// is subscribed; otherwise A then B closes A, unless A is shown (list 10),
// monitored (list 4006) or the self account.
TEST(AccountSite, TheSelectedAccountIsFollowed)
{
    struct Case {
        const char *name;
        const char *follow;
        int keepList; // 0: none, -1: the self account
        QList<QByteArray> opened;
        bool closed;
    };
    const Case cases[] = {
        {"N", "N", 0, {}, false},
        {"missing", "", 0, {"B1", "B2"}, true},
        {"shown", "", 10, {"B1", "B2"}, false},
        {"monitored", "", 4006, {"B1", "B2"}, false},
        {"self", "", -1, {"B1", "B2"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AESite ae(c.follow);
        ASSERT_TRUE(ae.Load());
        TGlobalSelection *selection = TGlobalSelection::GetInstance();
        if (c.keepList == -1)
            ae.model->SelfAccount = "B1";
        selection->setValue(10, "B1");
        if (c.keepList > 0)
            selection->AddListValue(c.keepList, "B1");
        selection->setValue(10, "B2");
        // A marker query, answered after everything before it.
        ae.site.its.QueryMoreAcctInfo("C1");
        ASSERT_TRUE(ae.WaitSent("ITS|customquery|457|GetMoreAcctInfo|10|C1|"));
        QList<QByteArray> opened;
        for (const QByteArray &line : SentLines(ae.site, "DDS|open|ACCT_"))
            if (!line.startsWith("DDS|open|ACCT_DEVICE|"))
                opened << line.split('|').value(2).mid(5);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(SentLines(ae.site, "DDS|close|ACCT_B1|").size(), c.closed ? 1 : 0);
        EXPECT_EQ(ae.model->CurrentAccount, c.follow[0] == 'N' ? QString() : QStringLiteral("B2"));
        if (c.keepList > 0)
            selection->RemoveListValue(c.keepList, "B1");
    }
}

// A user-accounts row of the selected account that is not subscribed yet
// opens its subscription.
TEST(AccountSite, AReplyRowOfTheSelectedAccountSubscribesIt)
{
    AESite ae;
    TGlobalSelection::GetInstance()->setValue(10, "C1");
    Fired fired(*ae.model);
    ASSERT_TRUE(ae.Load());
    ASSERT_TRUE(ae.WaitSent("DDS|open|ACCT_C1|ACCT_C1|mode|both|"));
    EXPECT_EQ(fired.channels.value("CID_ITSQUERYBACK"), QStringList{"C1"});
    EXPECT_EQ(ae.model->CurrentAccount, "C1");
}

// One query for every user not asked yet, none again unless requery.
TEST(AccountSite, UserAccountsAreAskedOnceUnlessRequeried)
{
    AESite ae;
    ASSERT_TRUE(ae.Load());
    ae.model->EnumAccountByUserNMember(true, 0, 0, nullptr);
    ae.model->EnumAccountByUser("bob", true, 0, false, nullptr);
    ae.model->EnumAccountByUser("zed", true, 0, true, nullptr); // not accessible
    ae.model->EnumAccountByUser("bob", true, 0, true, nullptr);
    ASSERT_TRUE(ae.WaitSent("ITS|customquery|457|LoadUserAccounts|13|bob|10||"));
    EXPECT_EQ(SentLines(ae.site, "ITS|customquery|457|LoadUserAccounts|"),
              (QList<QByteArray>{"ITS|customquery|457|LoadUserAccounts|13|alice,bob,carol|10||",
                                 "ITS|customquery|457|LoadUserAccounts|13|bob|10||"}));
    EXPECT_EQ(ae.model->Accounts.Count(), 4);
}

// List 4009: a user added subscribes the user's cut-loss failures, whose
// messages fill the accounts' cut-loss values; removed, it unsubscribes.
TEST(AccountSite, CutLossFailuresFollowList4009)
{
    AESite ae;
    Fired fired(*ae.model);
    ASSERT_TRUE(ae.Load());
    TGlobalSelection::GetInstance()->AddListValue(4009, "bob");
    ASSERT_TRUE(WaitUntil([&] { return fired.channels.value("CID_CUTLOSSFAIL").size() == 2; }));
    EXPECT_EQ(SentLines(ae.site, "DDS|list|cutlossfail_"),
              QList<QByteArray>{"DDS|list|cutlossfail_bob|cutlossfail_bob|mode|both|"});
    EXPECT_EQ(fired.channels.value("CID_CUTLOSSFAIL"), (QStringList{"B1", "B2"}));
    const TAccount *b1 = ae.model->GetAccountInfo("B1");
    EXPECT_EQ(b1->CutLossState(), 2);
    EXPECT_DOUBLE_EQ(b1->CutLossValue(), 1500.25);
    EXPECT_EQ(b1->CutLossTime(), "10:15:00");
    const TAccount *b2 = ae.model->GetAccountInfo("B2");
    EXPECT_EQ(b2->CutLossState(), 0) << "not a number";
    EXPECT_DOUBLE_EQ(b2->CutLossValue(), 0);
    TGlobalSelection::GetInstance()->RemoveListValue(4009, "bob");
    ASSERT_TRUE(ae.WaitSent("DDS|close|cutlossfail_bob|"));
}

// DB-Mode runs the model without a trading-server client: nothing is sent.
TEST(AccountSite, WithoutAClientNothingIsSent)
{
    Site site;
    SetWorkMode(cmAEMode);
    UseTestAccounts(site);
    ASSERT_TRUE(site.Start());
    // The site's own login goes on after the start: its last request in,
    // nothing more comes from it.
    ASSERT_GE(site.server.WaitForLine("ITS|customquery|457|LoadUserMembers|{any}"), 0);
    const int before = site.server.LineCount();
    TAEAccountModel model(nullptr);
    auto b1 = std::make_unique<TAccount>();
    b1->AcctId = "B1";
    b1->UserId = "bob";
    model.AddNewAccount(std::move(b1));
    int calls = 0;
    model.EnumAccountByUserNMember(true, 0, 0, [&](TAccount *, bool) { ++calls; });
    model.EnumAccountByUser("bob", true, 0, true, [&](TAccount *, bool) { ++calls; });
    model.SubscribeAcctInfo(QString());
    model.SubscribeSingleAccount("B1");
    model.LoadBankList("B1");
    TGlobalSelection::GetInstance()->AddListValue(4009, "bob");
    TGlobalSelection::GetInstance()->RemoveListValue(4009, "bob");
    Pump(100);
    EXPECT_EQ(site.server.LineCount(), before) << site.server.Transcript().toStdString();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(model.GetAccountInfo("B1")->IsSubscribed());
}

// i-Mode on a Chinese system: the login's account, its details (the name
// cut from the raw bytes, a trail byte 0x7C included), its bank list and
// its balances; the risk alert fires with every image.
TEST(AccountSite, TheIModeLoginAccount)
{
    platform::SetSystemCodePage(54936);
    Site site;
    UseTestAccounts(site, {});
    TiAccountModel model(&site.its);
    TAccountModel::SetInstance(&model);
    Fired fired(model);
    ASSERT_TRUE(site.Start());
    ASSERT_TRUE(WaitUntil([&] { return !fired.plain.isEmpty() && !model.GetAccountInfo("alice")->SecondUserId().isEmpty()
                                       && fired.channels.value("CID_QUERYBANKLISTEND").size() == 1; }))
        << site.server.Transcript().toStdString();
    const TAccount *me = model.GetAccountInfo("alice");
    EXPECT_EQ(me->AcctName, kAccountSiteWongWithBar);
    EXPECT_EQ(me->DisplayAcctName, kWongText);
    EXPECT_EQ(me->SecondUserId(), "alice");
    EXPECT_EQ(me->AcctType, 3);
    EXPECT_EQ(me->Value32, 1);
    EXPECT_EQ(me->Value33, 2);
    EXPECT_EQ(TUserProfile::GetInstance()->FullName, kWongText);
    EXPECT_EQ(TUserProfile::GetInstance()->SelfAccount, "alice");
    EXPECT_DOUBLE_EQ(me->Amount19, 120) << "607 + 156";
    EXPECT_EQ(fired.channels.value("CID_RISKRATIOALERT"), QStringList{"alice"});
    ASSERT_EQ(me->BankList.Count(), 1);
    EXPECT_EQ(me->BankList.GetItem("HSBC")->BankName, kChanTaiManText);
    EXPECT_EQ(site.Queries("GetMoreAcctInfo"), 1);
    EXPECT_EQ(site.Queries("LoadAccountBankList"), 1);
    QStringList listed;
    model.EnumAccountByUserNMember(true, 0, 0, [&](TAccount *a, bool last) { listed << a->AcctId + (last ? "!" : ""); });
    EXPECT_EQ(listed, QStringList{"alice!"});
    EXPECT_EQ(site.Queries("LoadUserAccounts"), 0);
    // The login's type is the session's; type 3 is neither master nor
    // sub-account, so no sub-accounts are asked for.
    EXPECT_EQ(TRv7ApplicationProfile::GetInstance()->LoginType, 3);
    EXPECT_EQ(site.Queries("LoadMasterAccounts"), 0);
    TRv7ApplicationProfile::GetInstance()->LoginType = 0;
    TAccountModel::SetInstance(nullptr);
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

// The detail reply's names are cut from the raw line between their tags, so
// a trail byte 0x7C neither cuts a name nor shifts the values after it,
// whatever the system code page; without the closing tag the parsed value
// stands, its trailing blanks removed.
TEST(AccountSite, DetailNamesAreCutFromTheRawLine)
{
    struct Case {
        int codePage;
        QByteArray line;
        QByteArray name;
        int type;
    };
    const Case cases[] = {
        {0, "image|1/1|457|GetMoreAcctInfo|10|alice|13|alice|201|" + kAccountSiteWongWithBar + "|11|1|206|3|208|" + kAccountSiteWongWithBar +
                "|209|B|", kAccountSiteWongWithBar, 3},
        {54936, "image|1/1|457|GetMoreAcctInfo|10|alice|13|alice|201|" + kAccountSiteWongWithBar + "|11|1|206|3|", kAccountSiteWongWithBar, 3},
        {0, "image|1/1|457|GetMoreAcctInfo|10|alice|13|alice|206|4|201|PLAIN NAME  |", "PLAIN NAME", 4},
    };
    Site site;
    TiAccountModel model(nullptr);
    for (const Case &c : cases) {
        platform::SetSystemCodePage(c.codePage);
        TAttrObject parsed;
        try {
            parsed.processCommand(c.line);
        } catch (const EInvalidAttrId &) {
        }
        model.HandleQueryMoreAcctInfo(parsed, c.line);
        const TAccount *me = model.GetAccountInfo("alice");
        EXPECT_EQ(me->AcctName, c.name) << c.line.toStdString();
        EXPECT_EQ(me->DisplayAcctName, platform::ToUnicode(c.name, 54936));
        EXPECT_EQ(me->AcctType, c.type) << c.line.toStdString();
        EXPECT_EQ(me->SecondUserId(), "alice");
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    EXPECT_EQ(TUserProfile::GetInstance()->FullName, kWongText);
    TRv7ApplicationProfile::GetInstance()->LoginType = 0;
}

// The login account's type (tag 206, when a number) is the session's login
// type; another account's details leave it; a login that becomes a master
// asks once for its sub-accounts, which join the login's list as its own.
TEST(AccountSite, TheLoginsTypeIsTheSessions)
{
    Site site;
    UseTestAccounts(site, {});
    site.sim.SetMasterAccounts("alice", {"M1", "M2"});
    TiAccountModel model(&site.its);
    TAccountModel::SetInstance(&model);
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    profile->LoginType = 0;
    struct Case {
        QByteArray pairs;
        int type;
    };
    const Case cases[] = {
        {"10|alice|13|alice|206|x|", 0},   // not a number: unchanged
        {"10|alice|13|alice|206|1|", 1},   // a sub-account login
        {"10|B1|13|bob|206|9|", 1},        // another account's type
        {"10|alice|13|alice|206|0|", 0},   // a plain login
        {"10|alice|13|alice|206|9|", 9},   // a master
        {"10|alice|13|alice|206|10|", 10}, // still a master: asked once
    };
    ASSERT_TRUE(site.Start());
    // The server's own answer first (alice is of type 3 there).
    ASSERT_TRUE(WaitUntil([&] { return !model.Accounts.GetItem("alice")->SecondUserId().isEmpty(); }));
    EXPECT_EQ(profile->LoginType, 3);
    profile->LoginType = 0;
    for (const Case &c : cases) {
        const QByteArray line = "image|1/1|457|GetMoreAcctInfo|" + c.pairs;
        TAttrObject parsed;
        try {
            parsed.processCommand(line);
        } catch (const EInvalidAttrId &) {
        }
        model.HandleQueryMoreAcctInfo(parsed, line);
        EXPECT_EQ(profile->LoginType, c.type) << c.pairs.constData();
    }
    ASSERT_TRUE(WaitUntil([&] { return model.Accounts.GetItem("M2") != nullptr; }))
        << site.server.Transcript().toStdString();
    EXPECT_EQ(site.Queries("LoadMasterAccounts"), 1);
    EXPECT_TRUE(site.sim.CustomQueries().contains("ITS|customquery|457|LoadMasterAccounts|13|alice|"));
    for (const char *code : {"M1", "M2"}) {
        const TAccount *sub = model.Accounts.GetItem(code);
        ASSERT_NE(sub, nullptr) << code;
        EXPECT_TRUE(sub->IsOwnAccount()) << code;
    }
    QStringList listed;
    model.EnumAccountByUserNMember(false, 0, 0, [&](TAccount *a, bool) { listed << a->AcctId; });
    EXPECT_EQ(listed, (QStringList{"alice", "M1", "M2"}));
    EXPECT_TRUE(profile->GetIsMasterLogin());
    profile->LoginType = 0;
    TAccountModel::SetInstance(nullptr);
}

// A master's sub-account a view shows: once the sub-accounts are known, its
// details fill its name and user (the login's profile keeps its own; its
// type stays that of an account the master trades)
// and its balances are subscribed, whether the view showed it before they
// came or after; a view that lets it go closes it; the login's own account
// is never subscribed nor closed this way.
TEST(AccountSite, AMastersShownSubAccountHasItsOwnBalances)
{
    Site site;
    UseTestAccounts(site, {});
    for (brokersim::SimAccount &account : site.sim.Accounts.Accounts)
        if (account.code == "alice")
            account.type = 9;
    site.sim.Accounts.Accounts.append({"M1", "alice", "SUB ONE", 1, "607|800|155|60000|", "", {}});
    site.sim.Accounts.Accounts.append({"M2", "alice", "SUB TWO", 1, "607|-150|155|40000|", "", {}});
    site.sim.SetMasterAccounts("alice", {"M1", "M2"});
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // A view of the saved desktop shows M1 before the sub-accounts are known.
    selection->AddListValue(10, "M1");
    TiAccountModel model(&site.its);
    TAccountModel::SetInstance(&model);
    Fired fired(model);
    const auto cleanup = qScopeGuard([&] {
        for (const char *code : {"M1", "M2", "alice"})
            while (selection->IsInDataList(10, code))
                selection->RemoveListValue(10, code);
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
        TAccountModel::SetInstance(nullptr);
    });
    ASSERT_TRUE(site.Start());
    const auto received = [&](const char *code) {
        const TAccount *account = model.Accounts.GetItem(code);
        return account && account->IsInfoReceived() && !account->SecondUserId().isEmpty();
    };
    ASSERT_TRUE(WaitUntil([&] { return received("M1") && model.Accounts.GetItem("M2"); }))
        << site.server.Transcript().toStdString();
    const TAccount *m1 = model.Accounts.GetItem("M1");
    EXPECT_EQ(m1->DisplayAcctName, "SUB ONE");
    EXPECT_EQ(m1->SecondUserId(), "alice");
    EXPECT_EQ(m1->AcctType, 0) << "its logins' type is not the master's account type";
    EXPECT_DOUBLE_EQ(m1->Amount19, 800) << "607 + 156";
    EXPECT_TRUE(fired.plain.contains("M1"));
    EXPECT_TRUE(fired.channels.value("CID_ITSQUERYBACK").contains("M1"));
    EXPECT_EQ(TUserProfile::GetInstance()->FullName, kWongText) << "the login's name, not a sub-account's";
    EXPECT_TRUE(TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin()) << "a sub-account's type is not the session's";
    EXPECT_EQ(SentLines(site, "DDS|open|ACCT_M1|").size(), 1);
    EXPECT_TRUE(SentLines(site, "DDS|open|ACCT_M2|").isEmpty()) << "M2 is not shown";

    // Shown later: subscribed then; shown twice, opened once.
    selection->AddListValue(10, "M2");
    selection->AddListValue(10, "M2");
    ASSERT_TRUE(WaitUntil([&] { return received("M2"); })) << site.server.Transcript().toStdString();
    EXPECT_DOUBLE_EQ(model.Accounts.GetItem("M2")->Amount19, -150);
    EXPECT_EQ(model.Accounts.GetItem("M2")->DisplayAcctName, "SUB TWO");
    EXPECT_EQ(SentLines(site, "DDS|open|ACCT_M2|").size(), 1);

    // Let go by one view: still shown; by the last: closed.
    selection->RemoveListValue(10, "M2");
    testsupport::Pump(50);
    EXPECT_TRUE(SentLines(site, "DDS|close|ACCT_M2|").isEmpty());
    selection->RemoveListValue(10, "M2");
    ASSERT_TRUE(WaitUntil([&] { return SentLines(site, "DDS|close|ACCT_M2|").size() == 1; }))
        << site.server.Transcript().toStdString();
    EXPECT_FALSE(model.Accounts.GetItem("M2")->IsSubscribed());

    // The login's own account (the client keeps it open): neither opened
    // again nor closed by the lists.
    const qsizetype opened = SentLines(site, "DDS|open|ACCT_alice|").size();
    selection->AddListValue(10, "alice");
    selection->RemoveListValue(10, "alice");
    testsupport::Pump(50);
    EXPECT_EQ(SentLines(site, "DDS|open|ACCT_alice|").size(), opened);
    EXPECT_TRUE(SentLines(site, "DDS|close|ACCT_alice|").isEmpty());
}
