// The AE-Mode login AEDEMO of the demo site (tests/support/brokersim/demo/
// site.sim), started as the main window starts it: the member query gives
// the login its members in every edition; the "QTX" edition also asks the
// login's circle, which gives it its member firm and hedge account, and the
// member's manual hedge entry then places its orders there, confirmed with
// "Order Placed: <number>"; an order the server refuses brings the
// order-error prompt with the server's text.
#include "Source/App/TFormMain.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TRv7MemberEntry.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Orders/TAlertWindowRequests.h"
#include "Source/Orders/TOrderDialogSeam.h"
#include "Source/WorkModes/TAlertControl.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tests/support/brokersim/SimPairs.h"
#include "tests/Source/App/DemoOrderPrompts.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/WorkModes/alerts/FakeMessageWindow.h"
#include "tests/support/EventLoop.h"

#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

using testsupport::WaitUntil;

namespace {

const QStringList kDemoMembers{"DEMOMEM", "DEMOMEM2", "DEMOMEM3"};

QByteArray AEDemoLoginSite()
{
    QFile file(QStringLiteral(AEDEMO_SITE_DIR "/site.sim"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QHash<QByteArray, QByteArray> AEDemoLoginPairs(const QByteArray &line)
{
    return brokersim::PairsByTag(line, 2);
}

// AEDEMO logged in to the demo site in AE-Mode, in the default or the "QTX"
// edition, with the order confirmation switched on.
class AEDemoLogin : public apptest::MainWindowWorld
{
protected:
    void Start(bool qtx)
    {
        const brokersim::SimResult played = site.RunText(AEDemoLoginSite());
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        LogIn("SIM-SESSION-AEDEMO", cmAEMode);
        session.LoginID = "AEDEMO";
        session.ServerLoginID = "AEDEMO";
        TRv7ApplicationProfile::GetInstance()->CustomView = qtx;
        AnswerBoxes();
        apptest::StoreAppValue("positionView", "");
        apptest::StoreAppValue("PromtOrderPlaced", "Y");
        // Orders go without the placing question.
        apptest::StoreAppValue("ConfirmationPlaceOrd", "N");
        TRv7ConnectionManager *m = TRv7ConnectionManager::GetInstance();
        TServerInstance *instance = m->AddServerInstance("DEMO");
        instance->AddNewServer("ITS", "127.0.0.1", site.Port("ITS"), "its", true, false);
        instance->AddNewServer("PRCDDS", "127.0.0.1", site.Port("PRCDDS"), "prc", true, true);
        instance->AddNewServer("ORDDEPDDS", "127.0.0.1", site.Port("DEPTH"), "dep", true, true);
        m->AddTolvId("AEDEMO", true, "DEMO");
        m->AddTolvId("AEDEMO", false, "DEMO");
        form = std::make_unique<TFormMain>();
        ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        form->show();
        ASSERT_TRUE(WaitUntil([&] { return form->ModelsReady(); }, 10000)) << "the AE models after the member list";
    }
    void TearDown() override
    {
        form.reset();
        TUserProfileList::SetInstance(nullptr);
        MainWindowWorld::TearDown();
    }
    int Asked(const char *query) const
    {
        int n = 0;
        for (const QByteArray &q : site.TradingServer("ITS")->CustomQueries())
            if (q.contains(QByteArray("|457|") + query + '|'))
                ++n;
        return n;
    }
    // The orders the trading server was sent.
    QList<QByteArray> OrderLines()
    {
        QList<QByteArray> orders;
        for (const QByteArray &line : site.Service("ITS")->Lines())
            if (line.startsWith("ORD|add|"))
                orders << line;
        return orders;
    }
};

} // namespace

// Both editions ask the login's members, and the reply's members (201) and
// their names (202) reach the installed profile and the members' own
// profiles; only the "QTX" edition asks the login's circle, whose row gives
// the login its member firm and hedge account.
class AEDemoLoginEdition : public AEDemoLogin, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AEDemoLoginEdition, TheMembersOfTheLogin)
{
    const bool qtx = GetParam();
    Start(qtx);
    EXPECT_EQ(Asked("LoadUserMembers"), 1);
    TUserProfile *me = TUserProfile::GetInstance();
    ASSERT_EQ(me->UserId, "AEDEMO");
    // The installed profile is the one the member replies fill.
    EXPECT_EQ(TUserProfileList::GetInstance()->GetUserProfile("AEDEMO"), me);
    for (const QString &member : kDemoMembers) {
        SCOPED_TRACE(member.toStdString());
        EXPECT_TRUE(me->isAccessableUser(member));
        EXPECT_TRUE(me->Member.split(QStringLiteral("\r\n")).contains(member)) << me->Member.toStdString();
        ASSERT_TRUE(TUserProfileList::GetInstance()->GetIsExistUserProfile(member));
        EXPECT_FALSE(TUserProfileList::GetInstance()->GetUserProfile(member)->FullName.isEmpty());
    }
    EXPECT_EQ(me->DummyAccount, "AEDEMO");
    if (qtx) {
        ASSERT_TRUE(WaitUntil([&] { return me->SecondAccount == "AEDEMOH"; }, 10000))
            << "the hedge account of the login's circle row";
        EXPECT_EQ(me->MemberId, "AEDEMO");
        EXPECT_GE(Asked("LoadUserCircleMembers"), 1);
    } else {
        testsupport::Pump(200);
        EXPECT_EQ(Asked("LoadUserCircleMembers"), 0);
        EXPECT_TRUE(me->SecondAccount.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, AEDemoLoginEdition, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "QTX" : "Default"; });

// "Member Manual Hedge" opened after the circle told the hedge account
// orders on it: the market order reaches the trading server on AEDEMOH and
// its confirmation names the order's number.
TEST_F(AEDemoLogin, TheManualHedgeEntryPlacesAnOrderOnTheHedgeAccount)
{
    alerttest::FakeMessageWindow window;
    Start(true);
    TUserProfile *me = TUserProfile::GetInstance();
    ASSERT_TRUE(WaitUntil([&] { return me->SecondAccount == "AEDEMOH"; }, 10000)) << "the login's hedge account";
    ASSERT_NE(TAlertControl::GetInstance(), nullptr);
    ASSERT_TRUE(TAlertControl::GetInstance()->PromtOrderPlaced);

    TRv7ViewRegistrations views;
    TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName("Member Entry");
    ASSERT_NE(function, nullptr);
    std::unique_ptr<TFrameRv7Base> frame(function->GetFunctionFrame()->Clone());
    auto *hedge = dynamic_cast<TRv7MemberEntry *>(frame.get());
    ASSERT_NE(hedge, nullptr);
    TRv7QTXEntryFrm *entry = hedge->Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->edtAcct->text(), "AEDEMOH");
    EXPECT_FALSE(entry->edtAcct->isEnabled());
    EXPECT_EQ(entry->OrderType(), "Market Order");

    entry->SymbolEdit->SetSymbolText("HSIZ6");
    entry->SymbolEditExit();
    ASSERT_TRUE(WaitUntil([] { return apptest::PricesIn("HSIZ6"); }, 10000))
        << "the prices of HSIZ6";
    entry->edtQty->SetValue(1);
    entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
    entry->BtnOpenClick();
    ASSERT_TRUE(WaitUntil([&] { return !OrderLines().isEmpty(); }, 10000))
        << "an order at the trading server; boxes: " << boxes.join('\n').toStdString();
    const QHash<QByteArray, QByteArray> order = AEDemoLoginPairs(OrderLines().first());
    EXPECT_EQ(order.value("10"), "AEDEMOH");
    EXPECT_EQ(order.value("0"), "HSIZ6");
    EXPECT_EQ(order.value("4"), "1");
    EXPECT_FALSE(boxes.contains("Account not specified")) << boxes.join('\n').toStdString();

    // Other notices (the account's risk) may come first.
    // A text that comes while the window shows is added to it.
    const auto placed = [&window] {
        for (const QString &text : window.shown + window.text.split("\r\n\r\n"))
            if (text.startsWith("Order Placed: "))
                return text;
        return QString();
    };
    ASSERT_TRUE(WaitUntil([&] { return !placed().isEmpty(); }, 10000))
        << "the order's confirmation; shown: " << window.shown.join('\n').toStdString();
    EXPECT_GT(placed().size(), QStringLiteral("Order Placed: ").size()) << "the order's number";
    frame.reset();
}

// The demo's trading server refuses new orders of HSIZ6 (the step a person
// plays into the running site): each market order the manual hedge entry
// places brings AEDEMO the order-error prompt with the server's text, once
// per refusal.
TEST_F(AEDemoLogin, ARefusedOrderBringsTheErrorPromptOncePerRefusal)
{
    Start(true);
    TUserProfile *me = TUserProfile::GetInstance();
    ASSERT_TRUE(WaitUntil([&] { return me->SecondAccount == "AEDEMOH"; }, 10000)) << "the login's hedge account";
    ASSERT_TRUE(site.RunText("book refuse HSIZ6 1001 Symbol suspended\n").ok);
    apptest::OrderErrorPrompts prompts;
    TScopedOrderDialogSeam scoped(&prompts);

    TRv7ViewRegistrations views;
    TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName("Member Entry");
    ASSERT_NE(function, nullptr);
    std::unique_ptr<TFrameRv7Base> frame(function->GetFunctionFrame()->Clone());
    auto *hedge = dynamic_cast<TRv7MemberEntry *>(frame.get());
    ASSERT_NE(hedge, nullptr);
    TRv7QTXEntryFrm *entry = hedge->Entry();
    ASSERT_NE(entry, nullptr);
    entry->SymbolEdit->SetSymbolText("HSIZ6");
    entry->SymbolEditExit();
    ASSERT_TRUE(WaitUntil([] { return apptest::PricesIn("HSIZ6"); }, 10000))
        << "the prices of HSIZ6";
    for (qsizetype placed = 1; placed <= 2; ++placed) {
        SCOPED_TRACE(placed);
        entry->edtQty->SetValue(1);
        entry->findChild<QRadioButton *>("rbBuy")->setChecked(true);
        entry->BtnOpenClick();
        ASSERT_TRUE(WaitUntil([&] { return OrderLines().size() == placed; }, 10000))
            << "boxes: " << boxes.join('\n').toStdString();
        ASSERT_TRUE(WaitUntil([&] { return prompts.shown.size() == placed; }, 10000))
            << "boxes: " << boxes.join('\n').toStdString();
        EXPECT_TRUE(prompts.shown.last().endsWith(" Symbol suspended")) << prompts.shown.last().toStdString();
        EXPECT_FALSE(prompts.shown.last().startsWith(' ')) << "the refused order's number";
    }
    testsupport::Pump(300);
    EXPECT_EQ(prompts.shown.size(), 2) << prompts.shown.join('\n').toStdString();
    EXPECT_NE(prompts.shown[0].section(' ', 0, 0), prompts.shown[1].section(' ', 0, 0));
    frame.reset();
}
