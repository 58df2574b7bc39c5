// The system alert control: who a broadcast or an announcement reaches, the
// texts of its warnings, the account risk warning with its ignore box, the
// "Order Placed" confirmation and the error items of the order data feed.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/WorkModes/TAlertControl.h"
#include "platform/CodePage.h"
#include "tests/Source/WorkModes/alerts/AlertWorld.h"
#include "tests/Source/WorkModes/alerts/FakeMessageWindow.h"

#include <gtest/gtest.h>

using namespace alerttest;

namespace {

// With iMode on, the account list decides, and a user list that is not empty narrows it further.
// ACC1 with accounts "***" and users "U7" is refused when the account's user is U8. With iMode
// off, only the user list counts, so accounts "***" alone reach nobody.
TEST(SystemAlert, BroadcastAddressing)
{
    // The login is an account when iMode is set and a user otherwise; accountUser matters only in
    // the first case.
    struct Case {
        bool iMode;
        const char *login, *accounts, *users, *accountUser;
        bool shown;
    };
    // List entries match whole, not by prefix: login U1 is not reached by "U10". "***" stands for
    // everyone, but only in the list that the mode looks at.
    const Case cases[] = {
        {true, "ACC1", "***", "", "", true},
        {true, "ACC1", "", "***", "", false},
        {true, "ACC1", "ACC1,ACC2", "", "", true},
        {true, "ACC1", "ACC2", "", "", false},
        {true, "ACC1", "ACC1", "U7", "U7", true},
        {true, "ACC1", "***", "U7", "U8", false},
        {true, "ACC1", "", "", "", false},
        {false, "U2", "", "U1,U2", "", true},
        {false, "U2", "", "U1", "", false},
        {false, "U1", "", "U10", "", false},
        {false, "U1", "", "***", "", true},
        {false, "U1", "***", "", "", false},
    };
    // The call takes the two lists before the login, unlike the order of the fields in Case. All
    // are strings, so a swap would still compile.
    for (const Case &c : cases)
        EXPECT_EQ(TAlertControl::BroadcastIsFor(c.iMode, c.accounts, c.users, c.login, c.accountUser), c.shown)
            << c.iMode << " " << c.login << " [" << c.accounts << "] [" << c.users << "]";
}

// With iMode off, the second list is matched against the last argument, not the login: "M1,M2"
// reaches M2 although the login is U1. With iMode on, both lists must match, and an account named
// outright also needs its user: ACC1 with "***" and no account user is refused, with U7 in both
// places it passes.
TEST(SystemAlert, AnnouncementAddressing)
{
    EXPECT_TRUE(TAlertControl::AnnouncementIsFor(false, "", "***", "U1", "", "M1"));
    EXPECT_TRUE(TAlertControl::AnnouncementIsFor(false, "", "M1,M2", "U1", "", "M2"));
    EXPECT_FALSE(TAlertControl::AnnouncementIsFor(false, "", "M10", "U1", "", "M1"));
    EXPECT_TRUE(TAlertControl::AnnouncementIsFor(true, "***", "***", "ACC1", "", ""));
    EXPECT_FALSE(TAlertControl::AnnouncementIsFor(true, "ACC1", "***", "ACC1", "", ""));
    EXPECT_TRUE(TAlertControl::AnnouncementIsFor(true, "ACC1", "U7", "ACC1", "U7", ""));
    EXPECT_FALSE(TAlertControl::AnnouncementIsFor(true, "", "U7", "ACC1", "U7", ""));
}

TEST(SystemAlert, Texts)
{
    // The warning level comes first and the current ratio second, both as fractions: 1.20 is shown
    // as 120%.
    EXPECT_EQ(TAlertControl::RiskText(1.20, 1.10),
              "[Account Risk]\r\nYour risk ratio reach/cross 120%, current risk ratio is 110%");
    // The first two numbers are the hedge's long and short sides, held against the client's 5 and
    // 5. Both over gives the text without a side, one over names that side, and 1 and 1 give an
    // empty text.
    EXPECT_EQ(TAlertControl::PositionRiskText("00005", 10, 10, 5, 5),
              "[Position Risk]\r\n[00005] Hedge > Client, Please adjust your position for risk management");
    EXPECT_EQ(TAlertControl::PositionRiskText("00005", 10, 0, 5, 5),
              "[Position Risk]\r\n[00005] Hedge(Long) > Client(Long), Please adjust your position for risk management");
    EXPECT_EQ(TAlertControl::PositionRiskText("00005", 0, 10, 5, 5),
              "[Position Risk]\r\n[00005] Hedge(Short) > Client(Short), Please adjust your position for risk "
              "management");
    EXPECT_EQ(TAlertControl::PositionRiskText("00005", 1, 1, 5, 5), QString());
    EXPECT_EQ(TAlertControl::OrderPlacedText("O7"), "Order Placed: O7");
    // Plain text: markup stays as it came.
    EXPECT_EQ(TAlertControl::AnnouncementText(platform::FromUnicode(u"A#31B#10#13<b>C</b>", 54936)),
              "[Announcement]\r\nA|B\r\n<b>C</b>");
    // These codes yield an empty text whatever the message; 123 shows the ordinary form.
    for (const char *silent : {"110", "130", "-2"})
        EXPECT_EQ(TAlertControl::GeneralErrorText(silent, "X"), QString()) << silent;
    EXPECT_EQ(TAlertControl::GeneralErrorText("123", "X"), "Error(123):X");
}

TEST(SystemAlert, RiskWarningAndItsIgnoreBox)
{
    // Declared before the control so that it is registered as the message window before any
    // warning and outlives the control.
    FakeMessageWindow window;
    TAlertControl control;
    control.AccountRiskAlert = true;
    // The profile is shared by the whole process, so the flag is set here rather than taken as an
    // earlier test left it.
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    profile->IgnoreAlerts = false;
    TAccount account;
    account.Amount6 = 1000;  // initial margin
    account.Amount7 = 800;   // maintenance margin
    account.Amount22 = 1.20; // warning level
    // Feeds one ratio and returns the text that slid in, or an empty string. Closing the window
    // and clearing its list first keeps an earlier warning from being appended to or mistaken for
    // this one.
    const auto reading = [&](double ratio) {
        account.Amount21 = ratio;
        window.Close();
        window.shown.clear();
        control.OnReceiveRiskAccount(&account, nullptr);
        return window.shown.isEmpty() ? QString() : window.shown.last();
    };
    const QString warning = "[Account Risk]\r\nYour risk ratio reach/cross 120%, current risk ratio is 110%";
    // The warning is for a low ratio: 1.10 lies under the level of 1.20, while 1.30 further down
    // counts as normal.
    EXPECT_EQ(reading(1.10), warning);
    EXPECT_FALSE(control.RiskNormal);
    EXPECT_TRUE(window.replyBar);
    // The user ticks the box: silent until a normal reading.
    profile->IgnoreAlerts = true;
    EXPECT_EQ(reading(1.10), QString());
    EXPECT_EQ(reading(1.05), QString());
    // 1.30 shows nothing itself but ends the ignoring: RiskNormal is set again, so the next 1.10
    // warns and IgnoreAlerts is found cleared.
    EXPECT_EQ(reading(1.30), QString());
    EXPECT_TRUE(control.RiskNormal);
    EXPECT_EQ(reading(1.10), warning);
    EXPECT_FALSE(profile->IgnoreAlerts);
    // Not applicable: nothing.
    control.RiskNormal = true;
    EXPECT_EQ(reading(999999), QString());
    control.AccountRiskAlert = false;
    EXPECT_EQ(reading(1.10), QString());
}

// A prompt ID is accepted once and used up by the first order carrying it as PopupID. The second
// ReceiveOrder finds no ID left, so the window slides in only once.
TEST(SystemAlert, OrderPlacedOnceForAPromptedOrder)
{
    FakeMessageWindow window;
    TAlertControl control;
    control.PromtOrderPlaced = true;
    EXPECT_TRUE(control.AddPromtOrderID("P1"));
    EXPECT_FALSE(control.AddPromtOrderID("P1"));
    TtolvOrder order;
    order.TolvOrderNo = "O7";
    ASSERT_TRUE(order.SetOption("PopupID", "P1"));
    control.ReceiveOrder(&order);
    control.ReceiveOrder(&order);
    EXPECT_EQ(window.shown, QStringList{"Order Placed: O7"});
    EXPECT_TRUE(control.PromptOrderIDs().isEmpty());
}

TEST(SystemAlert, FilledErrorItemIsReportedAtOnceAndBroadcastReachesTheWindow)
{
    FakeMessageWindow window;
    Feed feed;
    // The control finds its feed by way of the login: DEMO is assigned to instance I1, whose order
    // data key leads to this feed's manager.
    TRv7BaseSessionModel::GetInstance()->LoginID = "DEMO";
    TRv7ConnectionManager *connections = TRv7ConnectionManager::GetInstance();
    connections->AddServerInstance("I1");
    connections->AddTolvId("DEMO", false, "I1");
    TSubMgrTable::GetInstance()->AddSubMgr(TSubMgrTable::OrderDataKey("I1"), feed.mgr.get());
    // Sent before the control exists, so O9 can only be reported from an item already filled at
    // subscription.
    feed.Send("ERRORD_DEMO", "image|ERRORD_DEMO|7|O9|10|DEMO|39|123|25|X|");

    TAlertControl control;
    control.UserID = "DEMO";
    QStringList fired;
    // The pointer goes back through TPublishedRecord before the downcast, since a void pointer
    // must be cast to the type it was made from.
    control.RegisterCallback(
        [&](void *data, void *) { fired << static_cast<TtolvOrder *>(static_cast<TPublishedRecord *>(data))->OrderNo; },
        &fired);
    // The callback has to be registered by now: O9 is reported within this call, and the next line
    // checks it without waiting.
    control.SubscribeUpdate();
    EXPECT_EQ(fired, QStringList{"O9"});
    feed.Send("ERRORD_DEMO", "update|ERRORD_DEMO|7|O10|");
    EXPECT_EQ(fired, (QStringList{"O9", "O10"}));

    // A broadcast to the login's user; one to U10 does not reach it.
    feed.Send("broadcast", "image|broadcast|0|M1|13|U10|25|not for me|");
    EXPECT_TRUE(window.shown.isEmpty());
    // The text travels as character codes ("#104#101...").
    feed.Send("broadcast", "image|broadcast|0|M2|13|DEMO|25|" + EnCodeUniCode("hello <desk>") + "|74|ADMIN|");
    // The decoded text keeps "<desk>" as plain characters. The message ID comes from field 0 and
    // the reply user from field 74 of the same line.
    EXPECT_EQ(window.shown, QStringList{"hello <desk>"});
    EXPECT_EQ(window.msgId, "M2");
    EXPECT_EQ(window.replyUser, "ADMIN");
    // The callback writes to fired, which is destroyed before the control, so it is taken off
    // first.
    control.RemoveCallback(&fired);
}

// The error items of every instance's order data feed when the instances are
// assigned per user; the login's own instance otherwise.
TEST(SystemAlert, ErrorItemsOfEveryInstanceWhenAssignedPerUser)
{
    struct Case {
        int instanceMode;
        QStringList fired;
    };
    // Mode 0 reports only the login's own instance, O1; mode 1 reports both, in the order the
    // instances were added.
    const Case cases[] = {{0, {"O1"}}, {1, {"O1", "O2"}}};
    TRv7BaseSessionModel::GetInstance()->LoginID = "DEMO";
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    for (const Case &c : cases) {
        // A fresh manager each round, so that only this round's three instances are walked.
        TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
        TRv7ConnectionManager *connections = TRv7ConnectionManager::GetInstance();
        Feed own, other;
        // The mode is part of the ID because the feed table is shared between rounds and AddSubMgr
        // must succeed for each key.
        const QString ownId = QStringLiteral("J1-%1").arg(c.instanceMode);
        const QString otherId = QStringLiteral("J2-%1").arg(c.instanceMode);
        connections->AddServerInstance(ownId);
        connections->AddServerInstance(otherId);
        // An instance without a feed is passed over.
        connections->AddServerInstance(QStringLiteral("J3-%1").arg(c.instanceMode));
        connections->AddTolvId("DEMO", false, ownId);
        ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr(TSubMgrTable::OrderDataKey(ownId), own.mgr.get()));
        ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr(TSubMgrTable::OrderDataKey(otherId), other.mgr.get()));
        own.Send("ERRORD_DEMO", "image|ERRORD_DEMO|7|O1|10|DEMO|39|123|25|X|");
        other.Send("ERRORD_DEMO", "image|ERRORD_DEMO|7|O2|10|DEMO|39|123|25|X|");
        profile->InstanceMode = c.instanceMode;

        TAlertControl control;
        control.UserID = "DEMO";
        QStringList fired;
        control.RegisterCallback(
            [&](void *data, void *) {
                fired << static_cast<TtolvOrder *>(static_cast<TPublishedRecord *>(data))->OrderNo;
            },
            &fired);
        control.SubscribeUpdate();
        // Put back as soon as the subscription has read it, before the check, so the shared
        // profile does not carry mode 1 into later tests.
        profile->InstanceMode = 0;
        EXPECT_EQ(fired, c.fired) << c.instanceMode;
        control.RemoveCallback(&fired);
    }
    // Leaves an empty manager behind instead of the last round's instances and login assignment.
    TRv7ConnectionManager::SetInstance(std::make_unique<TRv7ConnectionManager>());
}

} // namespace
