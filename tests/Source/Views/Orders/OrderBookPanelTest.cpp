// The four registered order books and their hosted windows, the action
// panel's buttons by allowed actions, edition, right and dealer, the
// settings every view takes and the preference events that change them,
// and the automatic filters by the account and symbol chosen elsewhere.
#include "tests/Source/Views/Orders/OrderBookContainerSite.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "Source/Views/Orders/TRv7FundBookFrm.h"
#include "Source/Views/Orders/TRv7OrderBookWrapper.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "jyxComponent/TjyxButton.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

namespace orderbooktest {
namespace {

// Owns the windows and the panel that the tests open, so the helpers can hand out references, and
// answers message boxes by code so that no test waits for a user.
class OrderBookPanelTest : public ContainerTest
{
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        m_old = platform::SetMessageResponder([](platform::MessageRequest &request) {
            // The caption question is declined: the books keep their names.
            return int(request.isInput ? platform::mrCancel : platform::mrOk);
        });
    }
    void TearDown() override
    {
        // Members would live on until the fixture object itself is destroyed, after TearDown. They
        // are destroyed first here, while the message responder and the base fixture's set-up are
        // still in place.
        frames.clear();
        pro.reset();
        platform::SetMessageResponder(m_old);
        ContainerTest::TearDown();
    }
    // Opens a window by cloning a prototype. The prototype is gone on return, so the clone has to
    // stand on its own; the reference holds until frames is cleared.
    TRv7OrderBookFrm &Open()
    {
        TRv7OrderBookFrm prototype;
        frames.emplace_back(static_cast<TRv7OrderBookFrm *>(prototype.Clone()));
        return *static_cast<TRv7OrderBookFrm *>(frames.back().get());
    }
    // Gives a fresh panel with no state from an earlier one. The new panel is built before the old
    // one is destroyed by the assignment, and references from earlier calls are dead afterwards.
    TOrderBookContainerPro &Panel()
    {
        pro = std::make_unique<TOrderBookContainerPro>();
        return *pro;
    }

    // Held by the base type because the list takes order book windows and the wrappers around them
    // alike.
    std::vector<std::unique_ptr<TFrameRv7Base>> frames;
    std::unique_ptr<TOrderBookContainerPro> pro;

private:
    platform::MessageResponder m_old;
};

TEST_F(OrderBookPanelTest, FourBooksByTheIdentityTable)
{
    // The name is the key the function is looked up by, and the menu text may differ from it, as
    // in "NonComp" against "Non-Comp". The type tells the first three books apart, while the fund
    // book shares type 0 with the plain one and differs by its class.
    struct Case
    {
        const char *name, *menu;
        int group, item, type, bookClass;
        bool panel;
    };
    const Case cases[] = {
        {"Order Book", "Order Book", 2, 7, 0, 0, true},
        {"Comp Order Book", "Comp Order Book", 2, 8, 1, 0, false},
        {"NonComp Order Book", "Non-Comp Order Book", 2, 9, 2, 0, true},
        {"Fund Order Book", "Fund Order Book", 2, 10, 0, 1, true},
    };
    Entitle("OEOrderBook");
    // Registration holds for this object's scope: AWrapperWithoutTheOrderBookStaysEmpty counts on
    // "Order Book" being unknown again.
    TRv7ViewRegistrations registrations;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByName(QString::fromLatin1(c.name));
        ASSERT_NE(function, nullptr);
        TFrameRv7Base *prototype = function->GetFunctionFrame();
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->GetFrameName(), QString::fromLatin1(c.name));
        EXPECT_EQ(prototype->GetMenuCaption(), QString::fromLatin1(c.menu));
        EXPECT_EQ(prototype->GetFrameCategory(), 5);
        EXPECT_EQ(prototype->GetFrameGroupIndex(), c.group);
        EXPECT_EQ(prototype->GetFrameMenuItemIndex(), c.item);
        EXPECT_EQ(prototype->GetRequireEntitlement(), "OEOrderBook");
        EXPECT_TRUE(prototype->GetIsVisible());
        EXPECT_FALSE(prototype->GetIsSingleInstance());
        EXPECT_EQ(prototype->GetDefaultSize(), QRect(0, 0, 940, 450));

        frames.emplace_back(prototype->Clone());
        TFrameRv7Base *window = frames.back().get();
        TRv7OrderBookFrm *book = qobject_cast<TRv7OrderBookFrm *>(window);
        // A registered window is either the order book itself or a wrapper around one. The first
        // cast gives null for a wrapper, and the hosted book is taken instead, so the checks below
        // serve both kinds.
        if (auto *wrapper = qobject_cast<TRv7OrderBookWrapper *>(window))
            book = wrapper->Hosted();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(window->GetTitleCaption(), QString::fromLatin1(c.menu));
        EXPECT_EQ(book->Container()->OrderBookType(), c.type);
        EXPECT_EQ(book->Container()->OrderBookClass(), c.bookClass);
        // The container's type and class must reach its views too, as each view answers for
        // itself.
        for (int i = 0; i < book->Container()->getViewCount(); ++i) {
            EXPECT_EQ(book->Container()->getView(i)->OrderBookType(), c.type);
            EXPECT_EQ(book->Container()->getView(i)->OrderBookClass(), c.bookClass);
        }
        // The show/hide button shows the panel, but never a completed book's.
        ASSERT_EQ(window->GetTolvButton().size(), 2);
        book->handleTolvBtnClick(*window->GetTolvButton()[0]);
        book->handleTolvBtnClick(*window->GetTolvButton()[0]);
        // isHidden is asked rather than isVisible, because the window has never been shown and a
        // child of an unshown window is not visible, whatever its own setting.
        EXPECT_EQ(!book->Container()->ButtonPanel()->isHidden(), c.panel);
        // The layout is the hosted window's.
        EXPECT_EQ(window->GetLayoutData(), book->GetLayoutData());
    }
    // Closes the clones while the registrations are still alive; left to TearDown, they would go
    // after them.
    frames.clear();
}

TEST_F(OrderBookPanelTest, AWrapperWithoutTheOrderBookStaysEmpty)
{
    // Precondition: with the order book registered the wrapper would find something to host, and
    // the test would prove nothing.
    ASSERT_EQ(TRv7MainControl::GetInstance()->GetFunctionByName("Order Book"), nullptr);
    TRv7FundBookFrm prototype;
    frames.emplace_back(prototype.Clone());
    auto *wrapper = qobject_cast<TRv7OrderBookWrapper *>(frames.back().get());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->Hosted(), nullptr);
    EXPECT_TRUE(wrapper->GetTolvButton().isEmpty());
    EXPECT_TRUE(wrapper->GetLayoutData().isEmpty());
    // The caption is the wrapper's own and needs no hosted window, unlike the buttons and the
    // layout, which come back empty.
    EXPECT_EQ(wrapper->GetTitleCaption(), "Fund Order Book");
    // There is no result to compare; the call passes by returning although nobody is there to take
    // the parameter.
    wrapper->SetupParam({"RAccount=A1"});
}

// The panel's buttons by the allowed actions of the selected order.
TEST_F(OrderBookPanelTest, ButtonsByActionsEditionRightAndDealer)
{
    TtolvOrder *plain = Add("N1", "A1", "alice");
    TtolvOrder *si = Add("S1", "A1", "alice");
    // This bit makes S1 the SI order of the cases below. LastNewOrderComesFromTheShownView marks
    // its SI order with 0x2 of the same field.
    si->OrderFlags3 |= 0x1;
    TtolvOrder *frozen = Add("F1", "A1", "alice");
    frozen->OrderFlags2 |= 0x08000000;
    TtolvOrder *dealt = Add("D1", "A1", "alice");
    // The option DLR names the order's dealer. D1 belongs to carol and D2 to the login, while N1
    // has no such value, which gives the three situations the dealer check must tell apart.
    ASSERT_TRUE(dealt->SetOption("DLR", "carol"));
    TtolvOrder *mine = Add("D2", "A1", "alice");
    ASSERT_TRUE(mine->SetOption("DLR", "alice"));
    Q_UNUSED(plain);
    // The cases for one's own and another's dealer mean something only if the login is alice.
    ASSERT_EQ(TUserProfile::GetInstance()->UserId, "alice");

    // One selection: the edition, the order's number, its allowed action codes and the buttons
    // expected. The codes form a set without order; the list of names follows the panel's own
    // order, so 5, 6, 7 gives cancel, change, reset.
    struct Case
    {
        const char *what;
        bool qtx;
        const char *order;
        QSet<int> actions;
        bool dealerCheck;
        QStringList shown;
    };
    // Read together, the rows show the rules. For a plain order 7 gives cancel, 6 change and 5
    // reset, and in the qtx edition 10 adds no approve. F1 with 5, 6, 7 loses just the change
    // button. For S1 outside qtx the codes 7, 2 and 10 show nothing, and 82, 81 and 80 take their
    // place.
    const Case cases[] = {
        {"qtx: change, cancel, reset, never approve", true, "N1", {5, 6, 7, 10}, false, {"bCancel", "bChange", "bReset"}},
        {"qtx: a frozen order cannot change", true, "F1", {5, 6, 7}, false, {"bCancel", "bReset"}},
        {"qtx: an SI change", true, "S1", {86}, false, {"bChange"}},
        {"SI without 82: no cancel", false, "S1", {7, 2, 10}, false, {}},
        {"SI with 82, 81, 80", false, "S1", {82, 81, 80}, false, {"bCancel", "bReject", "bApprove"}},
        {"every single button", false, "N1", {1, 2, 4, 5, 6, 7, 8, 9, 10, 58, 68}, false,
         {"bCancel", "bChange", "bActivate", "bInactivate", "bConfirm", "bReject", "bApprove", "bReset", "bWork", "bVoid",
          "bAllocate"}},
        {"another dealer's order, checked", false, "D1", {58}, true, {}},
        {"another dealer's order, unchecked", false, "D1", {58}, false, {"bWork"}},
        {"own dealer's order, checked", false, "D2", {58}, true, {"bWork"}},
        {"no dealer value, checked", false, "N1", {58}, true, {"bWork"}},
        {"an unknown number follows the actions", false, "X9", {6, 7}, false, {"bCancel", "bChange"}},
        {"nothing selected", false, "", {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the panel is built, so that the panel meets the right edition from its
        // constructor on.
        TRv7ApplicationProfile::GetInstance()->CustomView = c.qtx;
        TOrderBookContainerPro &panel = Panel();
        panel.DealerCheck = c.dealerCheck;
        // X9 was never added and the last case passes an empty number. The first must still show
        // the buttons of its codes, so a failed lookup just drops the checks on the order; the
        // second has no codes and shows none.
        panel.SetOrderActionBtn(c.actions, QString::fromLatin1(c.order));
        EXPECT_EQ(panel.ShownButtons(), c.shown);
    }
}

TEST_F(OrderBookPanelTest, RightsInTheQtxEdition)
{
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    // With no order selected, the rights alone decide here which buttons appear once
    // setCheckEntitle is on.
    Entitle("ORDChange");
    Entitle("ORDCancelAll");
    TOrderBookContainerPro &first = Panel();
    first.setCheckEntitle(true);
    EXPECT_EQ(first.ShownButtons(), (QStringList{"bChange", "bCancelAll"}));
    // Shown buttons close up, so a position depends on the rights held. Without the reset right
    // bCancelAll stands at 130; with it bReset takes 130 and bCancelAll moves one step of 65 to
    // 195.
    EXPECT_EQ(first.ActionButton("bCancelAll")->x(), 130);
    Entitle("ORDReset");
    // Destroys the panel behind first, which must not be used from here on. The rights granted so
    // far stay, so this panel has three.
    TOrderBookContainerPro &second = Panel();
    second.setCheckEntitle(true);
    EXPECT_EQ(second.ActionButton("bReset")->x(), 130);
    EXPECT_EQ(second.ActionButton("bCancelAll")->x(), 195);
    // Other editions leave the panel to the selection.
    TRv7ApplicationProfile::GetInstance()->CustomView = false;
    TOrderBookContainerPro &third = Panel();
    third.setCheckEntitle(true);
    EXPECT_TRUE(third.ShownButtons().isEmpty());
    EXPECT_TRUE(third.ActionButton("bActivateAll")->isHidden());
    EXPECT_TRUE(third.ActionButton("bInactivateAll")->isHidden());
}

TEST_F(OrderBookPanelTest, SettingsEveryViewTakes)
{
    // A setting's key and value with a test to run on a view. The same test serves the values that
    // turn the setting on and those that leave it off.
    struct Case
    {
        const char *key, *value;
        std::function<bool(TOrderBookFlyTreeView &)> holds;
    };
    const auto exchDetail = [](TOrderBookFlyTreeView &v) { return v.Cells()->ChildSideSymbol; };
    const auto approval = [](TOrderBookFlyTreeView &v) { return v.Filter()->ApprFilter(); };
    const auto remarkOff = [](TOrderBookFlyTreeView &v) { return v.Settings.UpdateExchRemark == "-1"; };
    // The flag is kept twice, on the view and on its cells, and both copies must agree for the
    // setting to count.
    const auto hideZero = [](TOrderBookFlyTreeView &v) { return v.HideZeroDecimals && v.Cells()->HideZeroDecimals; };
    const auto changeNCancelOff = [](TOrderBookFlyTreeView &v) { return v.Settings.ChangeNCancelOff; };
    const auto dealerCheck = [](TOrderBookFlyTreeView &v) { return v.Settings.DealerCheck; };
    // Values for which the test must hold. An empty value is not a common "off": for ApprFilter,
    // show_exchdetail, UpdateExchRemark and ShowZeroDecimal it belongs here, while for
    // CustomerType it belongs to the second table. ShowZeroDecimal is also reversed, as N switches
    // the hiding on.
    const Case cases[] = {
        {"CustomerType", "G", dealerCheck},
        {"CustomerType", "gold", dealerCheck},
        {"show_exchdetail", "", exchDetail},
        {"ApprFilter", "", approval},
        {"ApprFilter", "Y", approval},
        {"UpdateExchRemark", "", remarkOff},
        {"ShowZeroDecimal", "", hideZero},
        {"ShowZeroDecimal", "N", hideZero},
    };
    // Values for which the same tests must fail. For CustomerType this includes Y, so the setting
    // is no plain yes or no: G and gold turn it on.
    const Case off[] = {
        {"show_exchdetail", "N", exchDetail},
        {"ApprFilter", "no", approval},
        {"UpdateExchRemark", "0", remarkOff},
        {"ShowZeroDecimal", "Y", hideZero},
        {"ChangeNCancel", "", changeNCancelOff},
        {"CustomerType", "", dealerCheck},
        {"CustomerType", "Y", dealerCheck},
    };
    for (bool expected : {true, false})
        for (const Case &c : expected ? std::span<const Case>(cases) : std::span<const Case>(off)) {
            SCOPED_TRACE(std::string(c.key) + "=" + c.value);
            // The value has to stand before the window opens, since the views are checked straight
            // after opening and no event is sent.
            App(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
            TRv7OrderBookFrm &frame = Open();
            // With two views at least, the loop below is never empty and a setting that reached
            // just the first view would be caught.
            ASSERT_GE(frame.Container()->getViewCount(), 2);
            for (int i = 0; i < frame.Container()->getViewCount(); ++i)
                EXPECT_EQ(c.holds(*frame.Container()->getView(i)), expected) << i;
            // The setting does not go away with the window, so it is emptied before the next case,
            // which may use another key.
            App(QString::fromLatin1(c.key), "");
            frames.clear();
        }
}

// A window's views leave their action buttons to the window's panel, the
// views it opens with and those rebuilt from a saved layout alike; a
// container without a panel leaves its views their own.
TEST_F(OrderBookPanelTest, ViewsOfAWindowLeaveTheirActionButtonsToThePanel)
{
    TRv7OrderBookFrm &first = Open();
    ASSERT_GE(first.Container()->getViewCount(), 2);
    EXPECT_TRUE(first.Container()->ButtonHiding());
    for (int i = 0; i < first.Container()->getViewCount(); ++i)
        EXPECT_TRUE(first.Container()->getView(i)->ButtonsHidden) << i;

    TRv7OrderBookFrm &second = Open();
    // The layout of the first window replaces the views the second one opened with, so the flag
    // has to be set on rebuilt views as well.
    second.SetLayoutData(first.GetLayoutData());
    TOrderBookContainerPro *restored = second.Container();
    ASSERT_GE(restored->ViewList()->count(), 2);
    for (int position = 0; position < restored->ViewList()->count(); ++position) {
        // The restored views are reached by way of the list: the index is set, then the change
        // handler is called directly, so that CurrentView belongs to the position being checked.
        restored->ViewList()->setCurrentIndex(position);
        restored->ViewListChange();
        ASSERT_NE(restored->CurrentView(), nullptr) << position;
        EXPECT_TRUE(restored->CurrentView()->ButtonsHidden) << position;
    }

    // The counterpart, a container without a panel. If its views hid their buttons too, no action
    // button would be left to press.
    TOrderBookContainer &plain = Window(false);
    EXPECT_FALSE(plain.ButtonHiding());
    ASSERT_GE(plain.getViewCount(), 1);
    for (int i = 0; i < plain.getViewCount(); ++i)
        EXPECT_FALSE(plain.getView(i)->ButtonsHidden) << i;
}

// The selection mode "Self Order" makes every view focus the login's own
// new orders (not another user's, nor one placed for a work order), from
// the window's opening and after a change of the common settings.
TEST_F(OrderBookPanelTest, SelfOrderSelectionModeFocusesTheLoginsOwnOrders)
{
    TtolvOrder *mine = Add("1", "ACC1", "alice");
    TtolvOrder *theirs = Add("2", "ACC1", "bob");
    TtolvOrder *worked = Add("3", "ACC1", "alice");
    // The option MWS marks the order as placed for a work order. It is otherwise like the first
    // one, same login and account, so this option alone has to keep the focus away.
    ASSERT_TRUE(worked->SetOption(QStringLiteral("MWS"), QStringLiteral("1")));
    // Collects the answer of each view in order. Comparing whole lists shows at once which view
    // differs, and the list's length is checked along with it.
    const auto focuses = [&](TOrderBookContainer &c, TtolvOrder *order) {
        QList<bool> each;
        for (int i = 0; i < c.getViewCount(); ++i)
            each << c.getView(i)->SelfOrderChecking(order);
        return each;
    };
    // Written in capitals here and as "SelfOrder" further down; both must work, so the comparison
    // ignores case.
    Set("Preference", "OBSelectionMode", "SELFORDER");
    TRv7OrderBookFrm &frame = Open();
    TOrderBookContainer &c = *frame.Container();
    // Exactly two, because the lists compared below have two entries.
    ASSERT_EQ(c.getViewCount(), 2);
    EXPECT_EQ(focuses(c, mine), (QList<bool>{true, true}));
    EXPECT_EQ(focuses(c, theirs), (QList<bool>{false, false}));
    EXPECT_EQ(focuses(c, worked), (QList<bool>{false, false}));

    Set("Preference", "OBSelectionMode", "First");
    // The dispatch is what carries the changed preference to a window that is already open; Set
    // alone stores the value.
    TRv7EventMgr::GetInstance()->DispatchOBCommPrefUpdate(nullptr);
    EXPECT_EQ(focuses(c, mine), (QList<bool>{false, false}));
    Set("Preference", "OBSelectionMode", "SelfOrder");
    TRv7EventMgr::GetInstance()->DispatchOBCommPrefUpdate(nullptr);
    EXPECT_EQ(focuses(c, mine), (QList<bool>{true, true}));
    Set("Preference", "OBSelectionMode", "");
}

// A precision or child-order event redisplays the shown view once; the
// precision reaches every view.
TEST_F(OrderBookPanelTest, PreferenceEventsRedisplayTheShownViewOnce)
{
    TRv7OrderBookFrm &frame = Open();
    TOrderBookContainer *c = frame.Container();
    QList<TOrderBookBaseView *> redisplays;
    // Registered under this as owner. The handler writes to a list on this test's stack, so it has
    // to be cleared before the list goes.
    c->OnRedisplay.Set(this, [&](TOrderBookBaseView *view) { redisplays << view; });
    Set("Preference", "ShowZeroDecimal", "Y");
    Set("Preference", "AmountPrecision", "4");
    TRv7EventMgr::GetInstance()->DispatchDataPrecisionUpdate(nullptr);
    // One comparison checks two things: a single redisplay, and that it was the shown view's. A
    // redisplay per view would give a longer list.
    ASSERT_EQ(redisplays, QList<TOrderBookBaseView *>{c->CurrentView()});
    for (int i = 0; i < c->getViewCount(); ++i) {
        // The preference and the flag run opposite ways: ShowZeroDecimal set to Y turns
        // HideZeroDecimals off.
        EXPECT_FALSE(c->getView(i)->HideZeroDecimals);
        EXPECT_EQ(c->getView(i)->AmountPrecision, 4);
    }
    redisplays.clear();
    Set("Preference", "ShowChildByParent", "Y");
    TRv7EventMgr::GetInstance()->DispatchOBChildOrdPreUpdate(nullptr);
    EXPECT_EQ(redisplays.size(), 1);
    EXPECT_TRUE(c->getView(0)->ShowChildByParent);
    // The common settings redisplay nothing; they reach every view.
    redisplays.clear();
    Set("Preference", "OBSelectionMode", "Multi");
    TRv7EventMgr::GetInstance()->DispatchOBCommPrefUpdate(nullptr);
    EXPECT_TRUE(redisplays.isEmpty());
    EXPECT_EQ(c->getView(0)->SelectionMode, "Multi");
    // A closed window has left every channel it joined.
    c->OnRedisplay.Clear(this);
    frames.clear();
    // No expectations follow: a channel still holding the closed window would call into a
    // destroyed object here, and the test passes by getting through.
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->DispatchDataPrecisionUpdate(nullptr);
    events->DispatchOBChildOrdPreUpdate(nullptr);
    events->DispatchOBCommPrefUpdate(nullptr);
    events->DispatchOBAutoFilterUpdate(nullptr);
    // Switched on after the window has gone, so that the account change below would matter to a
    // listener left behind. The second setValue empties the global selection again for the tests
    // that follow.
    Set("Preference", "AutoFilterByAcct", "Y");
    TGlobalSelection::GetInstance()->setValue(TGlobalSelection::kOrderEntryAccount, "ACC1");
    TGlobalSelection::GetInstance()->setValue(TGlobalSelection::kOrderEntryAccount, QString());
}

TEST_F(OrderBookPanelTest, AutomaticFiltersAndTheUsersFilterBack)
{
    TRv7OrderBookFrm &frame = Open();
    TOrderBookFlyTreeView *shown = frame.Container()->CurrentView();
    ASSERT_NE(shown, nullptr);
    // The user's own filter, set through the view's filter bar.
    TFilterControl text;
    text.select(shown->Filter()->FilterTypes(), "RUser", "alice", "=");
    shown->setCustomFilter(text.toString());
    shown->EnableFilter(true);
    TGlobalSelection *selection = TGlobalSelection::GetInstance();

    // Off: nothing happens.
    selection->setValue(4001, "ACC1");
    // No value at all, which differs from an empty list: with both preferences off the container
    // has no automatic filter and the user's stays in force.
    EXPECT_FALSE(frame.Container()->AutoFilterValues().has_value());

    Set("Preference", "AutoFilterByAcct", "Y");
    Set("Preference", "AutoFilterBySymbol", "Y");
    // The comma is deliberate. Filter texts separate their entries by commas, and the account must
    // still come back whole as "A,2". With no symbol chosen there is one condition, so it goes in
    // as an ordinary field and value.
    selection->setValue(4001, "A,2");
    EXPECT_EQ(shown->Filter()->FilterField(), "RAccount");
    EXPECT_EQ(shown->Filter()->FilterValue(), "A,2");
    selection->setValue(4001, "ACC2");
    selection->setValue(4002, "00005");
    // Two conditions turn the filter into a multi filter, the account line first and the symbol
    // line second.
    EXPECT_EQ(*frame.Container()->AutoFilterValues(), (QStringList{"RAccount=ACC2", "RSymbol=00005"}));
    EXPECT_TRUE(shown->Filter()->IsMultiFilter());
    EXPECT_EQ(shown->Filter()->MultiFilter(), (QStringList{"RAccount=ACC2", "RSymbol=00005"}));
    // The two orders differ in number and symbol alone, so the second can fail just on the symbol
    // line: both conditions must hold, not either one.
    auto match = Order("M1", "ACC2", "alice", "00005");
    auto other = Order("M2", "ACC2", "alice", "00011");
    EXPECT_TRUE(shown->Filter()->filtercondMulti(*match));
    EXPECT_FALSE(shown->Filter()->filtercondMulti(*other));

    // Only the account filter: the symbol line goes.
    Set("Preference", "AutoFilterBySymbol", "N");
    // The event makes the container work out its filter again from the selection it already has:
    // 00005 is still chosen, but its line is dropped and the single condition goes back to the
    // ordinary form.
    TRv7EventMgr::GetInstance()->DispatchOBAutoFilterUpdate(nullptr);
    EXPECT_EQ(*frame.Container()->AutoFilterValues(), QStringList{"RAccount=ACC2"});
    EXPECT_FALSE(shown->Filter()->IsMultiFilter());
    EXPECT_EQ(shown->Filter()->FilterValue(), "ACC2");
    // A symbol is not the account filter's value: ignored.
    selection->setValue(4002, "00011");
    EXPECT_EQ(*frame.Container()->AutoFilterValues(), QStringList{"RAccount=ACC2"});

    // Both off: the user's own filter comes back.
    Set("Preference", "AutoFilterByAcct", "N");
    TRv7EventMgr::GetInstance()->DispatchOBAutoFilterUpdate(nullptr);
    // Field, value and operator are all compared, as the user's filter must have been kept aside
    // unchanged while two kinds of automatic filter replaced it.
    EXPECT_FALSE(shown->Filter()->IsMultiFilter());
    EXPECT_EQ(shown->Filter()->FilterField(), "RUser");
    EXPECT_EQ(shown->Filter()->FilterValue(), "alice");
    EXPECT_EQ(shown->Filter()->FilterState(), "=");
    // The selection is a singleton that outlives the window, so both values are emptied for later
    // tests.
    selection->setValue(4001, QString());
    selection->setValue(4002, QString());
}

// The last new order is the newest order of this login that the shown
// view gets a row for; 512 cancels it (82 for an SI order).
TEST_F(OrderBookPanelTest, LastNewOrderComesFromTheShownView)
{
    store.Reloaded = true;
    TOrderBookContainer &window = Window();
    QList<std::pair<QString, int>> calls;
    window.OnActionTaken.Set(this, [&](QObject *, const QString &no, int code) { calls.append({no, code}); });
    // Before any new order has arrived the command must do nothing, rather than report an empty
    // number.
    window.CancelLastNewOrder(nullptr);
    EXPECT_TRUE(calls.isEmpty());
    struct Case
    {
        const char *no, *user;
        bool si;
        const char *last;
        int code;
    };
    // The passes build on each other in one store, so their order counts. L1 is the login's and
    // becomes the last order; L2 belongs to carol and leaves it at L1; L3 is the login's again and
    // takes over, and being an SI order it is cancelled with 82 instead of 7.
    for (const Case &c : {Case{"L1", "alice", false, "L1", 7}, Case{"L2", "carol", false, "L1", 7},
                          Case{"L3", "alice", true, "L3", 82}}) {
        SCOPED_TRACE(c.no);
        auto order = Order(c.no, "A1", c.user);
        order->TolvOrderNo = c.no;
        order->Quantity = 1000;
        order->Status = 1;
        if (c.si)
            order->OrderFlags3 |= 0x2;
        // The message that AddOrder returns is passed on to the control. Storing the order alone
        // would not tell the window, whose view needs a row for it.
        control->receiveMessage(store.AddOrder(std::move(order)));
        EXPECT_EQ(window.LastNewOrderNo(), c.last);
        // Drops the calls of the pass before, so the count of one below belongs to this cancel
        // alone.
        calls.clear();
        window.CancelLastNewOrder(nullptr);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0], std::make_pair(QString::fromLatin1(c.last), c.code));
    }
}

// Pictures of the order book, the completed-order book and the fund book
// over a filled store, the first with its action panel, for a look by eye.
TEST_F(OrderBookPanelTest, OrderBookScreens)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    // Twelve orders over two accounts and both values of Side. i % 4 + 1 runs through 2, 3, 4, 1
    // and repeats, and the prices go from 46.5 to 57.5, so neighbouring rows differ in the
    // picture.
    for (int i = 1; i <= 12; ++i) {
        TtolvOrder *order = Add(QStringLiteral("N%1").arg(i), i % 2 ? "A1" : "A2", "alice", i % 4 + 1);
        order->Price = 45.5 + i;
        order->Side = i % 2;
        // Orders with status 3 get their full quantity as filled, so that the two columns agree in
        // the picture.
        if (order->Status == 3)
            order->FillQty = order->Quantity;
    }
    TtolvOrder *cash = Add("F1", "A1", "alice", 3);
    cash->OrderFlags |= 0x8000;
    cash->OrderFlags3 |= 0x1;
    store.Reloaded = true;
    Entitle("OEOrderBook");
    TRv7ViewRegistrations registrations;
    struct Case
    {
        const char *name, *file;
    };
    for (const Case &c : {Case{"Order Book", "orderbook_window"}, Case{"Comp Order Book", "orderbook_comp"},
                          Case{"Fund Order Book", "orderbook_fund"}}) {
        SCOPED_TRACE(c.name);
        TFrameRv7Base *prototype = TRv7MainControl::GetInstance()->GetFunctionByName(QString::fromLatin1(c.name))->GetFunctionFrame();
        frames.emplace_back(prototype->Clone());
        TFrameRv7Base *window = frames.back().get();
        TRv7OrderBookFrm *book = qobject_cast<TRv7OrderBookFrm *>(window);
        if (auto *wrapper = qobject_cast<TRv7OrderBookWrapper *>(window))
            book = wrapper->Hosted();
        ASSERT_NE(book, nullptr);
        // Stands in for the selection of N1 with these codes, so the panel has buttons to show
        // without a click on a row.
        book->Container()->SetOrderActionBtn({5, 6, 7}, "N1");
        window->resize(940, 450);
        window->show();
        // Lets the events waiting since show, such as layout and painting, run before the picture
        // is taken.
        testsupport::Pump(30);
        // Checks just that the picture could be saved. What it shows is not compared with
        // anything.
        EXPECT_TRUE(window->grab().save(dir + u'/' + QString::fromLatin1(c.file) + QStringLiteral(".png")));
    }
    // The windows go before the registrations declared above them, which end with this scope.
    frames.clear();
}

} // namespace
} // namespace orderbooktest
