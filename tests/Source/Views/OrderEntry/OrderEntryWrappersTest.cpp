// The member's hedge entry and the position adjustment entry: entry
// windows of their own in a mode, their menu entries, the hedge account
// the trading server reports, what each refuses, and their pictures.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Links/orderITS.h"
#include "Source/Views/Orders/TRV7OrderTypesComboBox.h"
#include "Source/Views/Orders/TRv7AdjustPosition.h"
#include "Source/Views/Orders/TRv7MemberEntry.h"
#include "Source/Views/TRv7MainControl.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// Opens two wrapper windows that host a cloned order entry window, and checks their menu facts,
// account handling, refusals and pictures. A wrapper gets its inner entry from the main control's
// registry, so this helper runs before OpenWrapper clones a wrapper; in the one test that empties
// the registry first, the wrappers come up hollow. World supplies the session, the accounts and
// the recorded boxes, and OrderEntryWrappersMember installs the process-wide user profile. Both
// are declared before the window and so outlive it. The registry itself lasts from test to test.
void OrderEntryWrappersRegisterEntry()
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry is a singleton, so an earlier test may have registered the entry already;
    // asking first keeps a second prototype out. Ownership of the new prototype passes to the
    // registry.
    if (!registry->GetFunctionByName("QTXEntry"))
        registry->RegisterFrame(5, std::make_unique<TRv7QTXEntryFrm>());
}

// The prototype lives only for this call and the caller owns the clone, so nothing in the clone
// may point back to it. The cast is unchecked: Wrapper must be a class whose Clone makes its own
// type.
template <class Wrapper>
std::unique_ptr<Wrapper> OpenWrapper()
{
    Wrapper prototype;
    return std::unique_ptr<Wrapper>(static_cast<Wrapper *>(prototype.Clone()));
}

// The logged-in member "alice" of member firm "M1", whose hedge account the
// trading server reports as AC2 (Report).
struct OrderEntryWrappersMember {
    TiUserProfile profile{"alice", ""};
    // Points into this very object, which is why copying is deleted: a copy would still point at
    // the first object's profile.
    TUserProfile *me = &profile;
    // Changes the field and tells nobody. A window that is already open learns of it only when the
    // test calls HedgeAccountUpdate or fires the channel event.
    void Report() { me->SecondAccount = "AC2"; }
    OrderEntryWrappersMember()
    {
        me->MemberId = "M1";
        me->FullName = "Alice Chan";
        // The accounts of bob and carol are the member's.
        me->AddAccessableUser("bob");
        me->AddAccessableUser("carol");
        TUserProfile::setInstance(me);
    }
    // The global pointer goes first, because the profile it points to is destroyed right after
    // this body.
    ~OrderEntryWrappersMember() { TUserProfile::setInstance(nullptr); }
    OrderEntryWrappersMember(const OrderEntryWrappersMember &) = delete;
    OrderEntryWrappersMember &operator=(const OrderEntryWrappersMember &) = delete;
};

// Uses bare prototypes with no World around them, so these answers may not depend on a session or
// on an inner window.
TEST(MemberEntry, Identity)
{
    TRv7MemberEntry member;
    TRv7AdjustPosition adjust;
    EXPECT_EQ(member.GetFrameName(), "Member Entry");
    EXPECT_EQ(adjust.GetFrameName(), "Adjust Position");
    EXPECT_EQ(member.GetMenuCaption(), "Member Manual Hedge");
    EXPECT_EQ(adjust.GetTitleCaption(), "Position Adjustment Entry");
    EXPECT_EQ(member.GetFrameMenuItemIndex(), 30);
    EXPECT_EQ(adjust.GetFrameMenuItemIndex(), 31);
    EXPECT_EQ(member.GetFrameCategory(), 5);
    EXPECT_EQ(member.GetRequireEntitlement(), "OEHedge");
    EXPECT_EQ(adjust.GetRequireEntitlement(), "OEAdjustPosition");
    // The prototypes hold no window.
    EXPECT_EQ(member.Entry(), nullptr);
    // With no inner window to ask, the size, layout and button calls have to answer empty instead
    // of following a null pointer.
    EXPECT_TRUE(member.GetDefaultSize().isEmpty());
    EXPECT_TRUE(adjust.GetLayoutData().isEmpty());
    EXPECT_TRUE(adjust.GetTolvButton().isEmpty());
}

TEST(MemberEntry, WhoSeesTheMenus)
{
    struct Case {
        QStringList rights;
        bool member, adjust;
    };
    // The hedge entry needs its own right and the role together, so either one alone keeps it
    // hidden. The adjustment entry needs just its own right.
    const Case cases[] = {
        {{}, false, false},
        {{"OEHedge"}, false, false},
        {{"ROLE.SYNTHETICMEM"}, false, false},
        {{"OEHedge", "ROLE.SYNTHETICMEM"}, true, false},
        {{"OEAdjustPosition"}, false, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.rights.join(','));
        // A new World for each case starts a new session, so the rights of one case do not reach
        // the next.
        World world;
        world.Entitle(k.rights);
        EXPECT_EQ(TRv7MemberEntry().GetIsVisible(), k.member);
        EXPECT_EQ(TRv7AdjustPosition().GetIsVisible(), k.adjust);
    }
}

TEST(MemberEntry, TheHedgeWindow)
{
    World world;
    OrderEntryWrappersRegisterEntry();
    // The profile has to be installed before the window opens, since the window takes its account
    // from it while it is being made.
    OrderEntryWrappersMember member;
    auto frame = OpenWrapper<TRv7MemberEntry>();
    TRv7QTXEntryFrm *entry = frame->Entry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->parentWidget(), frame.get());
    EXPECT_TRUE(entry->FHedgeEntry);
    EXPECT_EQ(entry->cbxOrderType->count(), 1);
    EXPECT_EQ(entry->OrderType(), "Market Order");
    // No hedge account is reported yet, so the field falls back to the member id, and it is
    // disabled so that the user cannot pick another account.
    EXPECT_EQ(entry->edtAcct->text(), "M1");
    EXPECT_FALSE(entry->edtAcct->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(*entry, "chkAcct")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(*entry, "chkAcct")->isEnabled());
    EXPECT_EQ(frame->GetDefaultSize(), entry->GetDefaultSize());
    // Another user's profile leaves the field as it is.
    TiUserProfile other("bob", "");
    // AC9 would show up in the field if the handler took any profile it was given; it must compare
    // the user with the logged-in one first.
    other.SecondAccount = "AC9";
    frame->HedgeAccountUpdate(&other);
    EXPECT_EQ(entry->edtAcct->text(), "M1");
    member.Report();
    frame->HedgeAccountUpdate(TUserProfile::GetInstance());
    EXPECT_EQ(entry->edtAcct->text(), "AC2");
    // Checks the account an order would carry as well as the text on the screen.
    EXPECT_EQ(entry->DoGetAccount(), "AC2");
    // Size requests of the window reach the host as the wrapper's.
    QRect asked;
    // The host knows only the wrapper, so the wrapper has to pass the inner window's request on
    // under its own name.
    frame->OnSizeRequest.Set(&world, [&](TFrameRv7Base *view, const QRect &r) {
        EXPECT_EQ(view, frame.get());
        asked = r;
    });
    entry->OnSizeRequest(entry, QRect(0, 0, 360, 222));
    EXPECT_EQ(asked, QRect(0, 0, 360, 222));
    // The handler writes to a local that is destroyed before the frame, so it is taken out while
    // both still exist.
    frame->OnSizeRequest.Clear(&world);
}

// The trading server's member query reaches an open hedge window; a closed
// one has left the channel.
TEST(MemberEntry, TheHedgeAccountComesFromTheTradingServer)
{
    World world;
    OrderEntryWrappersRegisterEntry();
    OrderEntryWrappersMember member;
    orderITS its{nullptr, "ITS", "ITS"};
    // The client is installed before the window opens, so that the window can join its channel.
    orderITS::SetInstance(&its);
    auto frame = OpenWrapper<TRv7MemberEntry>();
    ASSERT_NE(frame->Entry(), nullptr);
    EXPECT_EQ(frame->Entry()->edtAcct->text(), "M1");
    TiUserProfile other("bob", "");
    its.FireChannelizedEvent("CID_HEDGEACCOUNTBACK", &other);
    EXPECT_EQ(frame->Entry()->edtAcct->text(), "M1");
    member.Report();
    its.FireChannelizedEvent("CID_HEDGEACCOUNTBACK", member.me);
    EXPECT_EQ(frame->Entry()->edtAcct->text(), "AC2");
    frame.reset();
    // There is nothing to compare here: the event would run into the freed window if closing had
    // left it subscribed.
    its.FireChannelizedEvent("CID_HEDGEACCOUNTBACK", member.me);
    // The client is a local object, so the global pointer must not outlast it.
    orderITS::SetInstance(nullptr);
}

// A window opened after the report orders on the hedge account from the
// start, with or without the trading-server client; without a hedge
// account it shows the member.
TEST(MemberEntry, AWindowOpenedAfterTheReportHasTheHedgeAccount)
{
    const struct {
        const char *what;
        bool reported, client;
        const char *account;
    } cases[] = {
        {"reported", true, true, "AC2"},
        {"reported, no client", true, false, "AC2"},
        {"not reported", false, true, "M1"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        World world;
        OrderEntryWrappersRegisterEntry();
        OrderEntryWrappersMember member;
        orderITS its{nullptr, "ITS", "ITS"};
        // Without a client no event can arrive, so in that case the account can come from the
        // profile alone.
        if (k.client)
            orderITS::SetInstance(&its);
        // The report precedes the window and no event follows it, so the window has to read the
        // hedge account itself while it opens.
        if (k.reported)
            member.Report();
        auto frame = OpenWrapper<TRv7MemberEntry>();
        ASSERT_NE(frame->Entry(), nullptr);
        EXPECT_EQ(frame->Entry()->edtAcct->text(), k.account);
        EXPECT_FALSE(frame->Entry()->edtAcct->isEnabled());
        // The window is closed while the client is still installed, so that it can leave the
        // channel normally.
        frame.reset();
        orderITS::SetInstance(nullptr);
    }
}

TEST(MemberEntry, WhatEachRefuses)
{
    struct Case {
        const char *what;
        bool hedge;
        int accountType;
        const char *expected;
    };
    const Case cases[] = {
        {"hedge on a normal account", true, 0, "This account can not place order here"},
        {"adjusting an agent account", false, 5, "Can not adjust this account"},
        {"adjusting a register member's account", false, 6, "Can not adjust this account"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world;
        world.Entitle({"ORDClosePosition"});
        OrderEntryWrappersRegisterEntry();
        OrderEntryWrappersMember member;
        TUserProfile::GetInstance()->SecondAccount = "AC2";
        // The type is set on the stored account before the window opens; it is what decides the
        // refusal in each case.
        world.c.login.accounts.GetAccountInfo("AC2")->AcctType = k.accountType;
        // The two windows refuse at different moments: the hedge entry when the filled order is
        // submitted, the adjustment entry as soon as the account field is left.
        if (k.hedge) {
            auto frame = OpenWrapper<TRv7MemberEntry>();
            TRv7QTXEntryFrm &entry = *frame->Entry();
            entry.SymbolEdit->SetSymbolText("HSIZ6");
            entry.SymbolEditExit();
            entry.edtQty->SetValue(1);
            Child<QRadioButton>(entry, "rbBuy")->setChecked(true);
            entry.BtnOpenClick();
        } else {
            auto frame = OpenWrapper<TRv7AdjustPosition>();
            TRv7QTXEntryFrm &entry = *frame->Entry();
            EXPECT_TRUE(entry.FAdjustPosition);
            EXPECT_TRUE(entry.edtAcct->IsShowAllAccount);
            EXPECT_EQ(entry.cbxOrderType->count(), 1);
            EXPECT_EQ(entry.OrderType(), "Adjust Position");
            entry.edtAcct->setText("AC2");
            entry.edtAcctExit();
        }
        // A fatal check, because last() may not be called on an empty list.
        ASSERT_FALSE(world.boxes.shown.isEmpty());
        EXPECT_EQ(world.boxes.shown.last(), k.expected);
        EXPECT_TRUE(world.c.sent.isEmpty());
    }
}

TEST(MemberEntry, EmptyWithoutTheEntryWindow)
{
    TRv7MainControl::GetInstance()->FreeFunctions();
    // Refills the registry on every way out, a failed fatal check included, so that later tests
    // find the entry window again.
    struct Restore {
        ~Restore() { OrderEntryWrappersRegisterEntry(); }
    } restore;
    World world;
    auto member = OpenWrapper<TRv7MemberEntry>();
    auto adjust = OpenWrapper<TRv7AdjustPosition>();
    EXPECT_EQ(member->Entry(), nullptr);
    EXPECT_EQ(adjust->Entry(), nullptr);
    EXPECT_TRUE(member->GetDefaultSize().isEmpty());
    EXPECT_TRUE(member->GetLayoutData().isEmpty());
    EXPECT_TRUE(adjust->GetTolvButton().isEmpty());
    // These calls have no result to compare; they only have to return when there is no inner
    // window, and the second also when there is no profile.
    member->SetupParam({"Symbol=HSIZ6"});
    member->HedgeAccountUpdate(nullptr);
}

TEST(MemberEntryScreens, HedgeAndAdjustment)
{
    // The colours are stored before the windows are made, so that both are drawn in the scheme.
    SetScheme();
    World world;
    OrderEntryWrappersRegisterEntry();
    OrderEntryWrappersMember member;
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    member.Report();
    auto hedge = OpenWrapper<TRv7MemberEntry>();
    // The test stands in for the host here: a wrapper only asks for a size, and somebody has to
    // apply it.
    hedge->OnSizeRequest.Set(&world, [&](TFrameRv7Base *view, const QRect &r) { view->resize(r.size()); });
    hedge->Entry()->SymbolEdit->SetSymbolText("HSIZ6");
    hedge->Entry()->SymbolEditExit();
    hedge->Entry()->edtQty->SetValue(2);
    hedge->resize(hedge->GetDefaultSize().size());
    hedge->show();
    // Runs the event loop so that layout and painting are done before the picture is taken.
    testsupport::Pump(50);
    EXPECT_TRUE(hedge->grab().save(dir + QStringLiteral("/member_entry_hedge.png")));
    hedge->OnSizeRequest.Clear(&world);

    auto adjust = OpenWrapper<TRv7AdjustPosition>();
    adjust->OnSizeRequest.Set(&world, [&](TFrameRv7Base *view, const QRect &r) { view->resize(r.size()); });
    // Unlike the hedge window, this one leaves the account to the user, so it is entered like any
    // other field, before the symbol.
    adjust->Entry()->edtAcct->setText("AC1");
    adjust->Entry()->edtAcctExit();
    adjust->Entry()->SymbolEdit->SetSymbolText("HSIZ6");
    adjust->Entry()->SymbolEditExit();
    adjust->Entry()->edtQty->SetValue(1);
    adjust->resize(adjust->GetDefaultSize().size());
    adjust->show();
    testsupport::Pump(50);
    EXPECT_TRUE(adjust->grab().save(dir + QStringLiteral("/adjust_position_entry.png")));
    adjust->OnSizeRequest.Clear(&world);
}

} // namespace
