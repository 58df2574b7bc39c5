// The AE-Mode login of the demo site in the "QTX" edition: AEDEMO connects
// to the demo's trading server (tests/support/brokersim/demo/site.sim, with
// the members' world a served site adds) and is given the members the site
// lists for it; their circle rows make them members, which the member fields
// take, the member explorer lists and the cut-loss and member fund monitors
// show, and the login's own row gives the manual hedge entry its hedge
// account.
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TMonitorGridModel.h"
#include "Source/Views/Account/TRv7CutLossFrm.h"
#include "Source/Views/Account/TRv7MonitorFrame.h"
#include "Source/Views/Account/TRv7MonitorViews.h"
#include "Source/Views/User/TRv7UserListFrame.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TRv7QTXAccountModel.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimMonitorDemo.h"
#include "tolvlib/tolvServiceClient.h"

#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using testsupport::WaitUntil;

const QStringList kMembers{"DEMOMEM", "DEMOMEM2", "DEMOMEM3"};

QByteArray DemoSite()
{
    QFile file(QStringLiteral(AEDEMO_SITE_DIR "/site.sim"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The demo site as scripts/run serves it, and the AE-Mode client of its
// trading server logged in as AEDEMO, wired as the main window wires it.
class AEDemoSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const brokersim::SimResult played = sim.RunText(DemoSite());
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        brokersim::SimTradingServer *trading = sim.TradingServer("ITS");
        ASSERT_NE(trading, nullptr);
        brokersim::AddMonitorDemo(*trading);

        session.LoginID = "AEDEMO";
        session.ServerLoginID = "AEDEMO";
        session.SessionID = "S-AE";
        TRv7BaseSessionModel::SetInstance(&session);
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        // The circle rows that make the members are the "QTX" edition's.
        TRv7ApplicationProfile::GetInstance()->CustomView = Qtx();
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TiUserProfileList::SetInstance(std::make_unique<TiUserProfileList>());
        TUserProfile::setInstance(TiUserProfile::Create("AEDEMO", QString()));
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        const quint16 port = sim.Port("ITS");
        TSocketInstance *socket = m->AddServerInstance("DEMO")->AddNewServer("ITS", "127.0.0.1", port, "its", true, false);
        m->AddTolvId("AEDEMO", false, "DEMO");
        m->AddTolvId("AEDEMO", true, "DEMO");
        client = m->GetTolvServiceClient("127.0.0.1", port, true, false);
        socket->AssignedSocket(client.get());
        m->ITSSocket = socket;
        its.ITSClient = client.get();
        client->OnMessage.Set(&its, [this](QObject *s, const QByteArray &line) { its.processITSMessage(s, line); });
        client->OnConnect.Set(&its, [this](QObject *s, bool up) { its.connected(s, up); });
        orderITS::SetInstance(&its);
        its.RegisterChannelizedCallback(
            QStringLiteral("CID_HEDGEACCOUNTBACK"),
            [this](void *data, void *) { hedgeBack << static_cast<TUserProfile *>(data)->UserId; }, this);
        accounts = std::make_unique<TAEAccountModel>(&its);
        TAccountModel::SetInstance(accounts.get());
        groups = std::make_unique<TRv7QTXAccountModel>(&its);
        TRv7QTXAccountModel::SetInstance(groups.get());
        client->Connect();
        ASSERT_TRUE(WaitUntil([&] { return its.Verified; }));
    }
    virtual bool Qtx() const { return true; }
    void TearDown() override
    {
        views.clear();
        TRv7PositionFundMonModel::SetInstance(nullptr);
        TRv7QTXAccountModel::SetInstance(nullptr);
        groups.reset();
        TAccountModel::SetInstance(nullptr);
        accounts.reset();
        its.RemoveChannelizedCallback(QStringLiteral("CID_HEDGEACCOUNTBACK"), this);
        orderITS::SetInstance(nullptr);
        client.reset();
        TUserProfile::setInstance(nullptr);
        TUserProfileList::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        SetRv7ConnectionModeSource({});
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
    }
    // Every member's own row has come: each is a member of its own.
    bool MembersLoaded()
    {
        return WaitUntil(
            [&] {
                for (const QString &member : kMembers) {
                    const TUserProfile *p = TUserProfileList::GetInstance()->GetUserProfile(member);
                    if (!p || !p->IsLoadedUser || p->MemberId != member)
                        return false;
                }
                return true;
            },
            10000);
    }
    // A member field's check on leaving it: the boxes it showed.
    QStringList LeaveMemberField(TAccountEdit &edit, const QString &member)
    {
        QStringList boxes;
        platform::ScopedMessageResponder messages{[&boxes](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        }};
        edit.setText(member);
        edit.DoExit();
        return boxes;
    }

    brokersim::BrokerSim sim;
    TRv7TestingSessionModel session;
    std::unique_ptr<tolvServiceClient> client;
    orderITS its{nullptr, "ITS", "ITS"};
    std::unique_ptr<TAEAccountModel> accounts;
    std::unique_ptr<TRv7QTXAccountModel> groups;
    QStringList hedgeBack;
    std::vector<std::unique_ptr<TFrameRv7Base>> views;
};

} // namespace

// The login's member list and circle give it its three members, each a
// member of its own, which the member fields take and the member explorer
// lists; the login's own row gives its hedge account to the hedge entry.
TEST_F(AEDemoSite, TheLoginSeesItsMembersAndItsHedgeAccount)
{
    ASSERT_TRUE(MembersLoaded());
    TUserProfile *me = TUserProfile::GetInstance();
    for (const QString &member : kMembers)
        EXPECT_TRUE(me->isAccessableUser(member)) << member.toStdString();
    EXPECT_EQ(me->SecondAccount, "AEDEMOH");
    EXPECT_TRUE(hedgeBack.contains("AEDEMO"));

    TAccountEdit edit;
    edit.IsUserList = true;
    edit.ValidateOnExit = true;
    for (const QString &member : kMembers) {
        EXPECT_TRUE(LeaveMemberField(edit, member).isEmpty()) << member.toStdString();
    }
    EXPECT_EQ(LeaveMemberField(edit, "NOSUCHMEM"), QStringList{"Member Invalid."});

    TRv7UserListFrame explorer;
    explorer.initializeFrame();
    QStringList listed;
    for (int row = 1; row <= explorer.RowCount(); ++row)
        listed << explorer.CellText(row, 0);
    for (const QString &member : kMembers)
        EXPECT_TRUE(listed.contains(member)) << listed.join(u' ').toStdString();
}

// The default edition: the members come with the member list alone, and
// the clients' accounts with the members' account queries.
class AEDemoSiteDefault : public AEDemoSite
{
protected:
    bool Qtx() const override { return false; }
    bool MembersListed()
    {
        return WaitUntil(
            [&] {
                for (const QString &member : kMembers)
                    if (!TUserProfile::GetInstance()->isAccessableUser(member))
                        return false;
                return true;
            },
            10000);
    }
};

// The cut-loss monitor lists each member's failed accounts.
TEST_F(AEDemoSiteDefault, TheCutLossMonitorShowsEachMembersFailures)
{
    ASSERT_TRUE(MembersListed());
    accounts->EnumAccountByUserNMember(false, 0, 0, nullptr);
    const struct {
        const char *member;
        QStringList rows;
    } cases[] = {{"DEMOMEM", {"DEMOM1", "CL0003", "CL0006"}},
                 {"DEMOMEM2", {"CL0001", "CL0004"}},
                 {"DEMOMEM3", {"DEMOM3", "CL0002"}}};
    TRv7CutLossFrm prototype;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        views.emplace_back(prototype.Clone());
        auto &monitor = *static_cast<TRv7CutLossFrm *>(views.back().get());
        monitor.MemberEdit()->setText(QString::fromLatin1(c.member));
        monitor.OkButton()->click();
        EXPECT_TRUE(WaitUntil(
            [&] {
                QStringList shown = monitor.RowAccounts();
                QStringList wanted = c.rows;
                shown.sort();
                wanted.sort();
                return shown == wanted;
            },
            10000))
            << monitor.RowAccounts().join(u' ').toStdString();
    }
}

// The member fund monitor takes each member, the login itself among them,
// and shows its row with its own accounts' figures: the trading account's
// BOD trading limit, net equity, trading limit and P&L, the hedge account's
// P&L, and their sum.
TEST_F(AEDemoSite, TheMemberFundMonitorShowsEachMembersFigures)
{
    ASSERT_TRUE(MembersLoaded());
    const QStringList members = kMembers + QStringList{"AEDEMO"};
    // The members' own accounts come with their account groups.
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const QString &member : members) {
                const TUserProfile *p = TUserProfileList::GetInstance()->GetUserProfile(member);
                if (!p || p->MemberTradingAccount.isEmpty() || p->MemberHedgeAccount.isEmpty())
                    return false;
            }
            return true;
        },
        10000));
    const brokersim::SimTradingServer *trading = sim.TradingServer("ITS");
    const auto figure = [trading](const QString &account, const char *tag) {
        const brokersim::SimAccount *a = trading->Accounts.Find(account.toLatin1());
        const QList<QByteArray> pairs = a ? a->balances.split('|') : QList<QByteArray>();
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            if (pairs[i] == tag)
                return pairs[i + 1].toDouble();
        return std::nan("");
    };
    const auto money = [](double value) { return QLocale(QLocale::English).toString(value, 'f', 2); };
    testsupport::LogCapture log;
    TRv7MemberFundMon prototype;
    views.emplace_back(prototype.Clone());
    TRv7MonitorFrame &f = *static_cast<TRv7MemberFundMon *>(views.back().get())->Monitor();
    for (const QString &member : members) {
        SCOPED_TRACE(member.toStdString());
        const TUserProfile *profile = TUserProfileList::GetInstance()->GetUserProfile(member);
        const QString tradingAccount = profile->MemberTradingAccount, hedgeAccount = profile->MemberHedgeAccount;
        ASSERT_TRUE(trading->Accounts.Find(tradingAccount.toLatin1())) << tradingAccount.toStdString();
        ASSERT_TRUE(trading->Accounts.Find(hedgeAccount.toLatin1())) << hedgeAccount.toStdString();
        EXPECT_TRUE(LeaveMemberField(*f.MemberEdit(), member).isEmpty());
        f.BtnOKClick();
        EXPECT_FALSE(log.Contains(QStringLiteral("refused"))) << log.Lines().join(u'\n').toStdString();
        const QList<QPair<int, QString>> wanted = {
            {185, money(figure(tradingAccount, "185"))},
            {1503, money(figure(tradingAccount, "1503"))},
            {155, money(figure(tradingAccount, "155"))},
            {5018, money(figure(tradingAccount, "607"))},
            {5019, money(figure(hedgeAccount, "607"))},
            {5020, money(figure(tradingAccount, "607") + figure(hedgeAccount, "607"))},
        };
        const TMonitorGridModel *grid = f.GridModel();
        const auto shown = [&] {
            QStringList cells;
            for (int row = 0; row < grid->rowCount(); ++row)
                if (grid->index(row, 0).data().toString() == member)
                    for (const auto &[attr, text] : wanted)
                        cells << grid->index(row, grid->ColumnOf(attr)).data().toString();
            return cells;
        };
        QStringList expected;
        for (const auto &[attr, text] : wanted)
            expected << text;
        EXPECT_TRUE(WaitUntil([&] { return shown() == expected; }, 10000))
            << shown().join(u' ').toStdString() << " wanted " << expected.join(u' ').toStdString();
    }
}
