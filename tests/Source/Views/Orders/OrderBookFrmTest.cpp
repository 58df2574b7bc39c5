// The order book window: its registered identity, its keyboard actions and
// their visibility by right, the caption question, the layout text and the
// non-final order book's filter text.
#include "tests/Source/Views/Orders/OrderBookContainerSite.h"

#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "platform/CommaText.h"

#include <gtest/gtest.h>

#include <memory>

namespace orderbooktest {
namespace {

// Opens order book windows and checks what they report, save and pass on. The fixture answers the
// caption question from two members, answer and answerOk, so a test sets those before it calls
// Open. Each opened frame is a clone kept in the fixture until the test ends, which lets a test
// compare two of them. Rights, the category style and the profile's flags are shared state outside
// the frame: tests set them before the call that reads them, and what outlives a test is put back.
class OrderBookFrmTest : public ContainerTest
{
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        // The earlier responder is kept so that TearDown can put it back.
        m_old = platform::SetMessageResponder([this](platform::MessageRequest &request) {
            boxes << request.text;
            // An input request is answered from the fixture's members, and its caption is recorded
            // as a question. Other messages are recorded by their text and get OK.
            if (request.isInput) {
                questions << request.caption;
                request.value = answer;
                return int(answerOk ? platform::mrOk : platform::mrCancel);
            }
            return int(platform::mrOk);
        });
    }
    void TearDown() override
    {
        // The frames go first, while the responder and the base fixture's objects still stand. The
        // style is a static setting, so it is reset or the next test would start with it.
        frames.clear();
        platform::SetMessageResponder(m_old);
        TRv7OrderBookFrm::NewCategoryStyle(false);
        ContainerTest::TearDown();
    }
    TRv7OrderBookFrm &Open()
    {
        // The prototype lasts for this call; the clone is what stays open. The returned reference
        // holds when more frames are opened, since the vector may move its pointers but not the
        // frames.
        TRv7OrderBookFrm prototype;
        frames.emplace_back(static_cast<TRv7OrderBookFrm *>(prototype.Clone()));
        return *frames.back();
    }

    std::vector<std::unique_ptr<TRv7OrderBookFrm>> frames;
    QStringList questions;
    QString answer;
    // By default the question is confirmed with an empty text, which leaves the book its own
    // title.
    bool answerOk = true;

private:
    platform::MessageResponder m_old;
};

TEST_F(OrderBookFrmTest, IdentityFollowsTheCategoryStyle)
{
    struct Case
    {
        bool newStyle;
        int group, item;
    };
    for (const Case &c : {Case{false, 2, 7}, Case{true, 3, 16}}) {
        // The style is set before the frame is made; it changes the menu group and item and leaves
        // the other values alone.
        TRv7OrderBookFrm::NewCategoryStyle(c.newStyle);
        TRv7OrderBookFrm frame;
        EXPECT_EQ(frame.GetFrameGroupIndex(), c.group);
        EXPECT_EQ(frame.GetFrameMenuItemIndex(), c.item);
        EXPECT_EQ(frame.GetFrameName(), "Order Book");
        EXPECT_EQ(frame.GetFrameCategory(), 5);
        EXPECT_EQ(frame.GetRequireEntitlement(), "OEOrderBook");
        EXPECT_EQ(frame.GetDefaultSize(), QRect(0, 0, 940, 450));
        EXPECT_FALSE(frame.GetIsSingleInstance());
        EXPECT_TRUE(frame.GetIsLoop());
    }
    TRv7OrderBookFrm frame;
    // The same frame is asked before and after the right is granted, so visibility follows the
    // current rights and is not fixed at construction.
    EXPECT_FALSE(frame.GetIsVisible());
    Entitle("OEOrderBook");
    EXPECT_TRUE(frame.GetIsVisible());
}

TEST_F(OrderBookFrmTest, BothNamesAreRegistered)
{
    {
        // The names can be looked up while this object lives; the inner block ends it before
        // TearDown.
        TRv7ViewRegistrations registrations;
        for (const char *name : {"Order Book", "Order Book SA"}) {
            SCOPED_TRACE(name);
            TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByFrameName(QString::fromLatin1(name));
            ASSERT_NE(function, nullptr);
            // Both names lead to a frame of the same class, told apart by the name it reports.
            auto *frame = qobject_cast<TRv7OrderBookFrm *>(function->GetFunctionFrame());
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->GetFrameName(), QString::fromLatin1(name));
        }
    }
}

TEST_F(OrderBookFrmTest, KeyboardActionsByTagAndRight)
{
    struct Case
    {
        int tag;
        const char *caption, *hint;
    };
    // Captions and hints are compared exactly, down to the blank that ends the hint of 510.
    const Case cases[] = {
        {501, "KeyCancel", "Order Book Cancel order"},
        {502, "KeyCancelAll", "Order Book Cancel All Orders"},
        {503, "KeyChange", "Order Book Change order"},
        {510, "KeyActivateAll", "Order Book Activate All Orders "},
        {511, "KeyInactivateAll", "Order Book Inactivate All Orders"},
        {525, "KeyZoom", "Expand the orderbook"},
        {526, "Key+1S", "Order Book Change Order Price +1Spread"},
        {527, "Key-1S", "Order Book Change Order Price -1Spread"},
    };
    TRv7OrderBookFrm frame;
    // Tags 501 to 527 make 27 actions; 812 and 813 bring them to 29.
    ASSERT_EQ(frame.GetActionList().size(), 29);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        TRv7Action *action = frame.KeyAction(c.tag);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->GetCaption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(c.hint));
        EXPECT_EQ(action->GetCategory(), "Order Book");
    }
    EXPECT_FALSE(frame.KeyAction(812)->isVisible());
    EXPECT_FALSE(frame.KeyAction(813)->isVisible());

    // The rights are granted first, then InitializeKeyActionVisible applies them to the actions.
    Entitle("ORDCancel");
    Entitle("ORDChange");
    frame.InitializeKeyActionVisible();
    EXPECT_TRUE(frame.KeyAction(501)->isVisible());
    // The right to cancel one order does not show cancel-all, which has a right of its own.
    EXPECT_FALSE(frame.KeyAction(502)->isVisible());
    EXPECT_TRUE(frame.KeyAction(503)->isVisible());
    for (int tag = 504; tag <= 527; ++tag)
        EXPECT_FALSE(frame.KeyAction(tag)->isVisible()) << tag;
}

TEST_F(OrderBookFrmTest, CaptionQuestion)
{
    struct Case
    {
        bool ok;
        const char *answer;
        bool clientInput;
    };
    // A cancelled question drops the text typed, and an empty confirmed one counts as no caption;
    // just the third case gives the book a caption of the user's.
    for (const Case &c : {Case{false, "Mine", false}, Case{true, "", false}, Case{true, "Desk 2", true}}) {
        answerOk = c.ok;
        answer = QString::fromLatin1(c.answer);
        // Frames of earlier passes stay open, but their questions must not count here.
        questions.clear();
        TRv7OrderBookFrm &frame = Open();
        EXPECT_EQ(questions, QStringList{"Please input the caption"});
        // The layout is bytes holding comma text: decoded to a string first, then split into
        // name=value pairs.
        const QStringList pairs = platform::FromCommaText(GetString(frame.GetLayoutData()));
        EXPECT_TRUE(pairs.contains(c.clientInput ? "isClientInput=1" : "isClientInput=0")) << pairs.join('|').toStdString();
        EXPECT_EQ(frame.GetTitleCaption(), c.clientInput ? answer : QStringLiteral("Order Book"));
        // The book has a view to show even after the question was cancelled.
        EXPECT_GE(frame.Container()->getViewCount(), 1);
    }
}

// Only the plain book is offered in the menu; the sub-account book opens by
// its name only (a saved desktop, the order ticket).
TEST_F(OrderBookFrmTest, OnlyThePlainBookHasAMenuItem)
{
    TRv7ViewRegistrations registrations;
    for (bool newStyle : {false, true}) {
        // The functions were registered before the loop, so the menu index has to follow the style
        // at the moment it is asked for.
        TRv7OrderBookFrm::NewCategoryStyle(newStyle);
        EXPECT_EQ(TRv7MainControl::GetInstance()->GetFunctionByName(QStringLiteral("Order Book"))
                      ->GetFunctionMenuItemIndex(),
                  newStyle ? 16 : 7);
        // -1 stands for no menu item, under both styles.
        EXPECT_EQ(TRv7MainControl::GetInstance()->GetFunctionByName(QStringLiteral("Order Book SA"))
                      ->GetFunctionMenuItemIndex(),
                  -1);
    }
}

// The caption is asked for only when the book opens bare: never while a
// saved desktop is rebuilt, for the order ticket's book or an expanded copy.
TEST_F(OrderBookFrmTest, ACaptionIsAskedOnlyOfABareBook)
{
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const struct {
        // A pointer to the profile's flag lets one loop cover the cases; null is the bare book
        // with no flag raised.
        bool TRv7ApplicationProfile::*flag;
        bool asks;
    } cases[] = {
        {nullptr, true},
        {&TRv7ApplicationProfile::DesktopLoading, false},
        {&TRv7ApplicationProfile::OrderBookForTicket, false},
        {&TRv7ApplicationProfile::ExpandRequestActive, false},
    };
    for (const auto &c : cases) {
        questions.clear();
        // The profile is shared, so the flag is up just while the book opens; left on, it would
        // silence the question in later cases and tests.
        if (c.flag)
            profile->*c.flag = true;
        Open();
        if (c.flag)
            profile->*c.flag = false;
        EXPECT_EQ(questions.size(), c.asks ? 1 : 0);
    }
}

TEST_F(OrderBookFrmTest, LayoutRoundTrip)
{
    answer = "Desk";
    TRv7OrderBookFrm &first = Open();
    const QByteArray layout = first.GetLayoutData();
    const QStringList pairs = platform::FromCommaText(GetString(layout));
    // The checks below index up to pairs[5]. The positions are part of the format tested, not just
    // the names.
    ASSERT_GE(pairs.size(), 6);
    EXPECT_TRUE(pairs[0].startsWith("Caption=Desk"));
    EXPECT_TRUE(pairs[1].startsWith("IsExpanding=0"));
    EXPECT_TRUE(pairs[4].startsWith("FormDate="));
    EXPECT_TRUE(pairs[5].startsWith("Colors="));

    // The ticket flag keeps the second book from asking for a caption, so the one it shows
    // afterwards can have come from the layout alone.
    TRv7ApplicationProfile::GetInstance()->OrderBookForTicket = true;
    TRv7OrderBookFrm &second = Open();
    TRv7ApplicationProfile::GetInstance()->OrderBookForTicket = false;
    second.SetLayoutData(layout);
    EXPECT_TRUE(second.ClientCaptionSet());
    EXPECT_EQ(second.GetTitleCaption(), "Desk");
    EXPECT_EQ(second.Container()->GetFormData(), first.Container()->GetFormData());
    // Saving again must give the same bytes, so values such as FormDate have to be restored and
    // not made anew.
    EXPECT_EQ(second.GetLayoutData(), layout);
}

TEST_F(OrderBookFrmTest, NonFinalFilterReadsBackWithItsAccountWhole)
{
    // The comma, quote and semicolon could be taken for separators in the filter text; the account
    // must come back whole all the same.
    for (const char *account : {"ACC1", "A,1", "A\"1;2"}) {
        SCOPED_TRACE(account);
        TFilterControl filter;
        TFilterTypes types;
        QString key, value, state;
        filter.parse(TRv7OrderBookFrm::NonFinalStatusFilter(QString::fromLatin1(account)), types, key, value, state);
        EXPECT_EQ(key, "RAccount");
        EXPECT_EQ(value, QString::fromLatin1(account));
        // The set must match exactly: a status type too many fails as well as one missing.
        EXPECT_EQ(types, TFilterTypes(ftInactive) | ftPartial | ftPend | ftQueueing | ftMember | ftClient);
        EXPECT_FALSE(filter.IsMultiFilter());
    }
}

TEST_F(OrderBookFrmTest, TheTicketsAccountFiltersTheShownView)
{
    TRv7OrderBookFrm &frame = Open();
    TOrderBookFlyTreeView *shown = frame.Container()->CurrentView();
    ASSERT_NE(shown, nullptr);
    frame.setFilterFields("RAccount", "A,1", 1);
    TFilterControl *filter = shown->Filter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->FilterField(), "RAccount");
    EXPECT_EQ(filter->FilterValue(), "A,1");
    // Opened by name with no parameters (an empty text): the filter stays.
    frame.SetupParam({QString()});
    // The filter is fetched from the view again, so the check holds even if the call had replaced
    // the object.
    EXPECT_EQ(shown->Filter()->FilterValue(), "A,1");
    frame.SetupParam({TRv7OrderBookFrm::NonFinalStatusFilter("ACC9")});
    // A filter text given as parameter reaches each view of the container, not just the shown one.
    for (int i = 0; i < frame.Container()->getViewCount(); ++i) {
        TFilterControl *each = frame.Container()->getView(i)->Filter();
        EXPECT_EQ(each->FilterValue(), "ACC9");
        EXPECT_TRUE(each->FilterTypes().contains(ftClient));
        EXPECT_FALSE(each->FilterTypes().contains(ftComplete));
    }
}

// 510 hands the shown view's orders to the order actions as one list with
// code 16, child work orders left to their parent; 511 does nothing.
TEST_F(OrderBookFrmTest, ActivateAllLeavesOutChildWorkOrders)
{
    TtolvOrder *parent = Add("P1", "A1", "alice");
    parent->OrderFlags2 |= 0x10000000;
    TtolvOrder *child = Add("C1", "A1", "alice");
    child->OrderFlags2 |= 0x20000000;
    // The child names P1 as its basket. Of the three orders it is the one missing from the list
    // below, while the plain O2 goes along.
    child->BasketID = "P1";
    Add("O2", "A2", "alice");
    store.Reloaded = true;
    TRv7OrderBookFrm &frame = Open();
    QList<std::pair<QStringList, int>> calls;
    // The callback stands in for the order actions and records the numbers and the code it is
    // handed.
    frame.Container()->OnActionOnList.Set(&frame, [&](QObject *, const QStringList &numbers, int code) {
        calls.append({numbers, code});
    });
    frame.KeyAction(511)->trigger();
    EXPECT_TRUE(calls.isEmpty());
    frame.KeyAction(510)->trigger();
    ASSERT_EQ(calls.size(), 1);
    QStringList numbers = calls[0].first;
    // Sorted, since the order of the rows in the view is not what is tested.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"O2", "P1"}));
    EXPECT_EQ(calls[0].second, 16);
    // Cancel-all needs its right.
    calls.clear();
    // The right is checked when the action is triggered: granting it takes effect on the open
    // frame without InitializeKeyActionVisible being called again.
    frame.KeyAction(502)->trigger();
    EXPECT_TRUE(calls.isEmpty());
    Entitle("ORDCancelAll");
    frame.KeyAction(502)->trigger();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].second, 18);
}

// An expanded copy's layout maximises its window and keeps it on top; with
// docking its expand request closes it; without docking the request only
// toggles the window between normal and maximised.
TEST_F(OrderBookFrmTest, ExpandedCopiesAndTheExpandRequest)
{
    // The flag is raised for the opening only, so that no caption is asked for.
    TRv7ApplicationProfile::GetInstance()->ExpandRequestActive = true;
    TRv7OrderBookFrm &frame = Open();
    TRv7ApplicationProfile::GetInstance()->ExpandRequestActive = false;
    QWidget host;
    // Window state and flags belong to the top-level window, so the frame needs a host to act on.
    frame.setParent(&host);
    host.show();
    frame.SetLayoutData(GetBytes("IsExpanding=1,EnableCloseBtn=0"));
    EXPECT_TRUE(frame.IsExpandedCopy);
    EXPECT_TRUE(host.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(host.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(frame.CloseButtonEnabled);

    // Without docking: a toggle.
    Set("Preference", "DockMode", "N");
    // The window was maximised by the layout, so the first request brings it back to normal and
    // the second maximises it again.
    frame.HandelExpandRequest(nullptr);
    EXPECT_FALSE(host.windowState() & Qt::WindowMaximized);
    frame.HandelExpandRequest(nullptr);
    EXPECT_TRUE(host.windowState() & Qt::WindowMaximized);

    // With docking the expanded copy closes.
    Set("Preference", "DockMode", "Y");
    int closes = 0;
    // The handler counts the close request and leaves the frame alive, so it can still be detached
    // below.
    frame.OnFrameClose.Set(&host, [&](TFrameRv7Base *) { ++closes; });
    frame.HandelExpandRequest(nullptr);
    EXPECT_EQ(closes, 1);
    // A Qt parent deletes its children. Without this the host would delete the frame at the end of
    // the test, and the fixture's unique_ptr would delete it a second time.
    frame.setParent(nullptr);
}

} // namespace
} // namespace orderbooktest
