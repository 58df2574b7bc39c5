// The view registry: registration by exact name, lookups, opening by name,
// the next/previous groups over a fake desktop, and the order books'
// auto-focus.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Orders/TLastOrder.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TOrderBookAutoFocus.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "tests/Source/Views/Framework/FrameworkWorld.h"

#include <QHash>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Drives TRv7MainControl through registration, name lookups, next and previous navigation and the
// order books' auto-focus, with the views and their screen positions supplied by the test.
// NamedView plays the view, FakeGeometry tells the registry where it lies, and the Registry
// fixture joins the two to a registry made afresh for the test. The AutoFocus fixture adds a
// placed order to TGlobalSelection and sends arriving orders against it. The settings,
// TGlobalSelection and TRv7EventMgr are singletons that outlive a test, so pointers and callbacks
// put there have to be taken out again. GoogleTest owns the environment registered here and sets
// it up before the first test runs.
const auto *g_registryWorld = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(frameworktest::kMainFile));

// A view under any name; also an order book that takes the auto-focus when
// told to.
class NamedView : public TFrameRv7Base, public TOrderBookAutoFocus
{
    Q_OBJECT
public:
    // The category given here counts only when RegisterFrame is passed 0: "Clocks" is registered
    // with 0 and is then listed under its own 9.
    explicit NamedView(QString name, std::uint8_t category = 5)
        : m_name(std::move(name))
        , m_category(category)
    {
    }
    QString GetFrameName() const override { return m_name; }
    std::uint8_t GetFrameCategory() const override { return m_category; }
    // Counts the question before running the hook, and runs the hook before answering, so a test
    // can change the group in the middle of the registry's walk.
    bool HandleAutoFocus(const TtolvOrder &) override
    {
        ++Asked;
        if (WhenAsked)
            WhenAsked();
        return Accepts;
    }

    // A view declines unless told otherwise, which makes the walk go on to the next one.
    bool Accepts = false;
    std::function<void()> WhenAsked;
    int Asked = 0;

private:
    QString m_name;
    std::uint8_t m_category;
};

// A function with a menu entry but no view. One name serves as function name, menu caption and
// title, so lookups by function name and by frame name can be told apart.
class MenuFunction : public TRv7FunctionBase
{
public:
    explicit MenuFunction(QString name) : m_name(std::move(name)) {}
    QString GetFunctionName() const override { return m_name; }
    std::uint8_t GetFunctionCategory() const override { return 11; }
    QString GetMenuCaption() const override { return m_name; }
    QString GetTitleCaption() const override { return m_name; }

private:
    QString m_name;
};

// Where the test puts its views: a rectangle per view (none: unreadable),
// an optional tab host and page, and the activations asked for.
class FakeGeometry : public TRv7FrameGeometry
{
public:
    // A default Place describes a view with an unreadable rectangle, on no tab page, but hosted in
    // a window. Views that were not placed get the same answer, since QHash::value returns a
    // default Place for an unknown key.
    struct Place
    {
        std::optional<QRect> rect;
        // Also the index into hosts, so it has to stay between 1 and 3.
        int host = 0; // 0: not a page
        int page = 0;
        bool hosted = true;
    };
    std::optional<QRect> WindowRect(const TFrameRv7Base *frame) const override { return places.value(frame).rect; }
    // A host is known by its address alone: two views with host 1 both get &hosts[1] and so count
    // as pages of the same host. The page index is written even when the answer is null.
    const void *TabHost(const TFrameRv7Base *frame, int *pageIndex) const override
    {
        const Place place = places.value(frame);
        *pageIndex = place.page;
        return place.host ? &hosts[std::size_t(place.host)] : nullptr;
    }
    bool IsHosted(const TFrameRv7Base *frame) const override { return places.value(frame).hosted; }
    // Only records the request, in order. Tests compare the whole list, so an extra activation
    // fails them too.
    void ActivateHost(TFrameRv7Base *frame) override { activated.push_back(frame); }

    // Keyed by address and not cleaned up when a view is destroyed. Open overwrites the entry if a
    // new view lands on an old address.
    QHash<const TFrameRv7Base *, Place> places;
    std::vector<TFrameRv7Base *> activated;
    int hosts[4] = {};
};

class Registry : public ::testing::Test
{
protected:
    // The registry gets a pointer to the fixture's member. geometry is declared before registry,
    // so it is built first and destroyed after it.
    Registry() { registry.SetFrameGeometry(&geometry); }

    // An open view of the name, placed and queued.
    NamedView *Open(const QString &name, std::optional<QRect> rect, int host = 0, int page = 0)
    {
        views.push_back(std::make_unique<NamedView>(name));
        NamedView *view = views.back().get();
        // The place is stored before the registry hears of the view, so a position is there as
        // soon as it is asked for.
        geometry.places.insert(view, {rect, host, page, true});
        registry.HandleFrameQueue(view, true);
        return view;
    }

    FakeGeometry geometry;
    TRv7MainControl registry;
    // Owns the opened views. Declared last, so they are destroyed first, while the registry and
    // the geometry still exist.
    std::vector<std::unique_ptr<NamedView>> views;
};

} // namespace

TEST_F(Registry, FirstRegistrationOfANameWins)
{
    auto first = std::make_unique<NamedView>("Order Book");
    NamedView *kept = first.get();
    // Held through a QPointer, which turns null when the object is destroyed. That lets the test
    // see the refused view being freed after ownership has passed to the registry.
    QPointer<NamedView> second = new NamedView("Order Book");
    registry.RegisterFrame(5, std::move(first));
    registry.RegisterFrame(9, std::unique_ptr<TFrameRv7Base>(second.data()));
    EXPECT_TRUE(second.isNull()) << "the refused prototype is freed";
    ASSERT_EQ(registry.GetFunctionCount(), 1);
    EXPECT_EQ(registry.GetFunctionByName("Order Book")->GetFunctionFrame(), kept);
    // The refused registration came with category 9; the entry keeps the 5 of the first one.
    EXPECT_EQ(registry.GetFunctionByName("Order Book")->GetFunctionCategory(), 5);

    // Exact names for the registry, case-blind groups.
    EXPECT_EQ(registry.GetFunctionByName("order book"), nullptr);
    // Order books and quick pads share one group, so next and previous step from one kind to the
    // other. A name that belongs to no group comes back unchanged.
    EXPECT_EQ(TRv7MainControl::MapFrameName("order book"), QStringLiteral("OrderBooks"));
    EXPECT_EQ(TRv7MainControl::MapFrameName("QUICK PAD sa"), QStringLiteral("OrderBooks"));
    EXPECT_EQ(TRv7MainControl::MapFrameName("orderticket"), QStringLiteral("Entries"));
    EXPECT_EQ(TRv7MainControl::MapFrameName("Market Price"), QStringLiteral("Market Price"));
}

TEST_F(Registry, LookupsByNameFrameNameAndIndex)
{
    registry.RegisterMenuFunction(11, std::make_unique<MenuFunction>("CheckUpdate"));
    registry.RegisterFrame(0, std::make_unique<NamedView>("Clocks", 9));
    // The repeated name is refused for menu functions as well, so the count below stays at 2 and
    // the indexes follow the order of first registration.
    registry.RegisterMenuFunction(11, std::make_unique<MenuFunction>("CheckUpdate"));
    ASSERT_EQ(registry.GetFunctionCount(), 2);
    EXPECT_EQ(registry.GetFunctionByIndex(0)->GetFunctionName(), QStringLiteral("CheckUpdate"));
    EXPECT_EQ(registry.GetFunctionByIndex(1)->GetFunctionName(), QStringLiteral("Clocks"));
    EXPECT_EQ(registry.GetFunctionByIndex(1)->GetFunctionCategory(), 9);
    // An index past the end or below zero gives null, so callers can probe without checking the
    // count first.
    EXPECT_EQ(registry.GetFunctionByIndex(2), nullptr);
    EXPECT_EQ(registry.GetFunctionByIndex(-1), nullptr);
    EXPECT_EQ(registry.GetFunctionByFrameName("Clocks"), registry.GetFunctionByIndex(1));
    // Menu-only functions have no view to be found by.
    EXPECT_EQ(registry.GetFunctionByFrameName("CheckUpdate"), nullptr);
    EXPECT_NE(registry.GetFunctionByName("CheckUpdate"), nullptr);

    // Empties the name lookup together with the list; otherwise a freed function could still be
    // found by its name.
    registry.FreeFunctions();
    EXPECT_EQ(registry.GetFunctionCount(), 0);
    EXPECT_EQ(registry.GetFunctionByName("Clocks"), nullptr);
}

TEST_F(Registry, ExecuteFunctionHandsOverOneParameter)
{
    registry.ExecuteFunction(nullptr, "Order Book", "x=1"); // no handler: nothing

    QObject mainWindow;
    std::vector<std::pair<QString, QStringList>> heard;
    // The handler receives the sender, the name and the parameters as a list, even though
    // ExecuteFunction takes a single string.
    registry.OnExecuteFunction.Set(&mainWindow, [&](QObject *sender, const QString &name, const QStringList &params) {
        EXPECT_EQ(sender, &mainWindow);
        heard.emplace_back(name, params);
    });
    registry.ExecuteFunction(&mainWindow, "CheckUpdate", "IsManualUpdate=n");
    registry.ExecuteFunction(&mainWindow, "CheckUpdate", "");
    // Nothing registers it: the main window finds no function for it.
    registry.ExecuteFunction(&mainWindow, "BulkCancel", "");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].second, QStringList{"IsManualUpdate=n"});
    // An empty parameter arrives as a list holding one empty string, not as an empty list, so a
    // handler may read the first element.
    EXPECT_EQ(heard[1].second, QStringList{QString()});
    EXPECT_EQ(heard[2].first, QStringLiteral("BulkCancel"));
    // Passing on an unknown name does not register it.
    EXPECT_EQ(registry.GetFunctionByName("BulkCancel"), nullptr);
}

TEST_F(Registry, NextAndPreviousFollowTheScreen)
{
    struct Case
    {
        const char *what;
        std::vector<std::optional<QRect>> rects; // in the order the views open
        std::vector<int> pages;                  // tab pages of one host, when given
        // With left edges 0, 900 and 300 the screen order is view 0, 2, 1, so next from view 0
        // visits 2, then 1, then wraps to 0. With tab pages 2, 0 and 1 the order is view 1, 2, 0,
        // so next from view 0 wraps to 1 first.
        std::vector<int> nextOrder;              // indexes visited from view 0 by next
    };
    const std::vector<Case> cases{
        {"side by side, right one opened first", {QRect(500, 0, 400, 300), QRect(0, 0, 400, 300)}, {}, {1, 0}},
        {"same left edge: upper first", {QRect(0, 400, 400, 300), QRect(0, 0, 400, 300)}, {}, {1, 0}},
        {"three in a row", {QRect(0, 0, 9, 9), QRect(900, 0, 9, 9), QRect(300, 0, 9, 9)}, {}, {2, 1, 0}},
        {"tabs of one host: tab order",
         {QRect(0, 0, 400, 300), QRect(0, 0, 400, 300), QRect(0, 0, 400, 300)},
         {2, 0, 1},
         {1, 2, 0}},
        {"unreadable rectangles keep the opening order", {std::nullopt, QRect(0, 0, 1, 1)}, {}, {1, 0}},
    };
    for (const Case &c : cases) {
        // The views of the previous case left their group at the end of the loop, so they can be
        // destroyed here without a trace in the registry.
        views.clear();
        std::vector<NamedView *> open;
        // Alternating the two names proves that the ring runs over the whole group and not over
        // views of equal name. Cases with pages put the views on host 1.
        for (std::size_t i = 0; i < c.rects.size(); ++i)
            open.push_back(Open(i % 2 ? "Order Book" : "Quick Pad", c.rects[i], c.pages.empty() ? 0 : 1,
                                c.pages.empty() ? 0 : c.pages[i]));
        TFrameRv7Base *at = open[0];
        for (int index : c.nextOrder) {
            TFrameRv7Base *next = registry.GetNextFrame(at);
            EXPECT_EQ(next, open[std::size_t(index)]) << c.what;
            // Previous has to undo next at each step, the wrap from last to first included.
            EXPECT_EQ(registry.GetPrevFrame(next), at) << c.what;
            at = next;
        }
        // The registry lives through all the cases. Views left in the group would become extra
        // stops in the next one.
        for (NamedView *view : open)
            registry.HandleFrameQueue(view, false);
    }
}

TEST_F(Registry, AloneOrOutsideItsGroupGivesItself)
{
    NamedView *alone = Open("QTXEntry", QRect(0, 0, 1, 1));
    EXPECT_EQ(registry.GetNextFrame(alone), alone);
    EXPECT_EQ(registry.GetPrevFrame(alone), alone);

    NamedView *book = Open("Order Book", QRect(0, 0, 1, 1));
    // Carries the name of an open group but was not queued. Membership comes from
    // HandleFrameQueue, not from the name, so it gets itself back although a book is open.
    NamedView outsider("Order Book");
    EXPECT_EQ(registry.GetNextFrame(&outsider), &outsider);
    // A view that has left is treated like one that never joined.
    registry.HandleFrameQueue(book, false);
    EXPECT_EQ(registry.GetNextFrame(book), book);
    EXPECT_EQ(registry.GetNextFrame(nullptr), nullptr);
}

TEST_F(Registry, AClosedViewLeavesItsGroup)
{
    NamedView *left = Open("Order Book", QRect(0, 0, 1, 1));
    Open("Order Book", QRect(100, 0, 1, 1));
    NamedView *right = Open("Order Book", QRect(200, 0, 1, 1));
    // The middle view dies while still queued. The registry has to drop it by itself, or the step
    // from left would land on a destroyed object.
    views.erase(views.begin() + 1); // destroyed without leaving its group
    EXPECT_EQ(registry.GetNextFrame(left), right);
    EXPECT_EQ(registry.GetPrevFrame(right), left);
    registry.HandleFrameQueue(left, true); // a second add is still one stop
    // Right wraps to left and left leads to right, so the ring has exactly two stops. A doubled
    // entry for left would show up in one of these steps.
    EXPECT_EQ(registry.GetNextFrame(right), left);
    EXPECT_EQ(registry.GetNextFrame(left), right);
}

TEST_F(Registry, AutoFilterKeysToggleThePreferenceAndTellTheBooks)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    int told = 0;
    // The callback captures a local by reference, so it has to be removed before the test returns.
    // The last argument is the key for that removal.
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_OBAUTOFILTERPREF"), [&](void *, void *) { ++told; }, this);
    for (const char *key : {"AutoFilterByAcct", "AutoFilterBySymbol"}) {
        const bool before = config->GetBooleanValue("Preference", key);
        const bool byAccount = QLatin1StringView(key) == QLatin1StringView("AutoFilterByAcct");
        // Each handler runs twice, which checks both directions and leaves the shared preference
        // at the value it had before.
        for (bool expected : {!before, before}) {
            if (byAccount)
                registry.HandleAutoFilterByAcctID(nullptr);
            else
                registry.HandleAutoFilterBySymbol(nullptr);
            EXPECT_EQ(config->GetBooleanValue("Preference", key), expected) << key;
        }
    }
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_OBAUTOFILTERPREF"), this);
    // Two preferences toggled twice each make four notices on the same channel.
    EXPECT_EQ(told, 4);
}

namespace {

class AutoFocus : public Registry
{
protected:
    // Switches the preference on and publishes the placed order under 12001. The selection holds a
    // plain pointer to the fixture's member, so the entry must not outlive the fixture.
    AutoFocus()
    {
        Pref(true);
        placed.Order.Account = "ACC1";
        placed.Order.User = "BOB";
        placed.Order.Symbol = "00005";
        placed.Order.Side = 0;
        placed.Order.Price = 10.0L;
        placed.Order.Quantity = 400;
        TGlobalSelection::GetInstance()->SetPointerValue(12001, &placed);
    }
    // Runs before the base fixture destroys its views, so 10001 is cleared while the book it
    // points to still exists. The placed order may already have been taken by then.
    ~AutoFocus() override
    {
        TGlobalSelection::GetInstance()->RemovePointerValue(12001);
        TGlobalSelection::GetInstance()->RemovePointerValue(10001);
        Pref(false);
    }
    static void Pref(bool on)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("OrderBookAutoFocus"),
                                                     on);
    }
    // Copies the placed order's fields and changes only the price, so whether the two orders match
    // depends on the price alone.
    void Arrive(long double price)
    {
        arrived.Account = placed.Order.Account;
        arrived.User = placed.Order.User;
        arrived.Symbol = placed.Order.Symbol;
        arrived.Side = placed.Order.Side;
        arrived.Quantity = placed.Order.Quantity;
        arrived.Price = price;
        registry.HandleOBAutoFocus(&arrived, nullptr);
    }
    // Compares the address, so it turns false once the registry has taken the entry out after a
    // successful focus.
    bool StillPlaced() const { return TGlobalSelection::GetInstance()->GetPointerValue(12001) == &placed; }

    TLastOrder placed;
    TtolvOrder arrived;
};

} // namespace

TEST_F(AutoFocus, PricesWithin1e7Match)
{
    NamedView *book = Open("Order Book", QRect(0, 0, 1, 1));
    book->Accepts = true;
    // 10001 names the active book, the one the walk starts from.
    TGlobalSelection::GetInstance()->SetPointerValue(10001, book);

    // Off by 2e-7, which is too far. The placed order stays published and can still match a later
    // arrival.
    Arrive(10.0000002L);
    EXPECT_TRUE(geometry.activated.empty());
    EXPECT_TRUE(StillPlaced());

    Arrive(10.0000001L);
    EXPECT_EQ(geometry.activated, std::vector<TFrameRv7Base *>{book});
    EXPECT_FALSE(StillPlaced()) << "the placed order is taken once focused";
}

TEST_F(AutoFocus, WalksBackUntilABookAccepts)
{
    NamedView *first = Open("Order Book", QRect(0, 0, 1, 1));
    NamedView *second = Open("Order Book", QRect(100, 0, 1, 1));
    NamedView *third = Open("Quick Pad", QRect(200, 0, 1, 1));
    first->Accepts = true;
    third->Accepts = true;
    geometry.places[third].hosted = false; // not in a window: skipped
    TGlobalSelection::GetInstance()->SetPointerValue(10001, third);
    Arrive(10.0L);
    EXPECT_EQ(geometry.activated, std::vector<TFrameRv7Base *>{first});
    // The walk goes from third to second to first. Third is passed over without being asked
    // although it would accept, second is asked once and declines, and first takes the focus.
    EXPECT_EQ(second->Asked, 1);
    EXPECT_EQ(third->Asked, 0);
}

TEST_F(AutoFocus, OneRoundAtMost)
{
    NamedView *a = Open("Order Book", QRect(0, 0, 1, 1));
    NamedView *b = Open("Order Book", QRect(100, 0, 1, 1));
    NamedView *c = Open("Order Book", QRect(200, 0, 1, 1));
    // The book the walk started from leaves the group while the others
    // answer: the walk can no longer come back to it, and must still end.
    a->WhenAsked = [&] { registry.HandleFrameQueue(b, false); };
    // The walk asks b, then a, whose hook removes b. The ring is then a and c, so after c it would
    // come round to a and not to b. Waiting for the starting book to return would loop for ever.
    TGlobalSelection::GetInstance()->SetPointerValue(10001, b);
    Arrive(10.0L);
    EXPECT_TRUE(geometry.activated.empty());
    EXPECT_EQ(a->Asked, 1);
    EXPECT_EQ(b->Asked, 1);
    EXPECT_EQ(c->Asked, 1);
    // Nobody accepted, so the placed order is not used up.
    EXPECT_TRUE(StillPlaced());
}

TEST_F(AutoFocus, NothingWithoutThePreferenceOrTheBook)
{
    NamedView *book = Open("Order Book", QRect(0, 0, 1, 1));
    book->Accepts = true;
    Arrive(10.0L); // no active book
    TGlobalSelection::GetInstance()->SetPointerValue(10001, book);
    // The active book is set and willing now, so the preference alone holds the focus back.
    Pref(false);
    Arrive(10.0L);
    EXPECT_TRUE(geometry.activated.empty());
    EXPECT_EQ(book->Asked, 0);
    Pref(true);
    // The other fields still match from the last Arrive. The handler is called directly below
    // because Arrive would copy the placed order's side over this one.
    arrived.Side = 1;
    registry.HandleOBAutoFocus(&arrived, nullptr); // other side
    EXPECT_EQ(book->Asked, 0);
}

#include "RegistryTest.moc"
