// The main window's shortcut machinery: proxies that follow the view
// activated last, keys read from every window, the main actions' visibility
// and refusals, and the keypad keys of single-key mode.
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/TRv7ClosePositionKeys.h"
#include "Source/Views/TRv7FrameGeometry.h"
#include "tests/Source/App/shortcuts/ShortcutWorld.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

using namespace shortcuttest;

namespace {

// The variables exist only so that registration runs during static initialisation, before main
// starts the tests. GoogleTest owns both environments and deletes them, so nothing here may. They
// are set up in order of registration, configuration before session, and torn down in reverse.
const auto *g_config = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kMainFile));
const auto *g_session = ::testing::AddGlobalTestEnvironment(new SessionWorld);

// Gives each test a fresh main window and owns the views hooked to it. Settings and the keyboard
// map lie outside the fixture, so they are put back by hand.
class ShortcutKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the window is built, so a test starts outside single-key mode whatever an
        // earlier one left.
        SetClientApp("KeyBoard", "");
        main = std::make_unique<TestMain>();
    }
    void TearDown() override
    {
        // Views go first because they are hooked to main. The empty map is loaded last, so the
        // next test inherits no keys.
        views.clear();
        main.reset();
        LoadMap({});
    }
    // Returns a borrowed pointer. Growing the vector moves only the unique_ptrs, so earlier
    // pointers stay valid until their view is removed from the list.
    TestView *View(const QString &name, std::vector<int> tags, bool globalKeys = true)
    {
        views.push_back(std::make_unique<TestView>(name, std::move(tags), globalKeys));
        TestView *view = views.back().get();
        main->HookShortcutEvents(view);
        view->show();
        return view;
    }
    static void Activate(TestView *view)
    {
        view->ProcessActivateEvent(view);
    }
    // Deactivation comes before activation, so the two views are never both active in between.
    static void Switch(TestView *from, TestView *to)
    {
        from->ProcessDeactivateEvent(from);
        to->ProcessActivateEvent(to);
    }

    std::unique_ptr<TestMain> main;
    // Declared after main and therefore destroyed before it, the same order that TearDown uses.
    std::vector<std::unique_ptr<TestView>> views;
};

} // namespace

TEST_F(ShortcutKeys, TheViewActivatedLastActsEvenWhileAThirdIsActive)
{
    LoadMap({"Ctrl+B=501"});
    TestView *first = View("Order Book", {501});
    TestView *second = View("Order Book", {501});
    TestView *third = View("Clocks", {});
    Activate(first);
    Switch(first, second);
    Switch(second, third);
    // Fatal on null because the next line dereferences the proxy. The third view has no action
    // 501, so activating it must leave the second as target.
    ASSERT_NE(main->GetShortcutProxy("501"), nullptr);
    EXPECT_EQ(main->GetShortcutProxy("501")->GetShortCut(), platform::TextToShortCut("Ctrl+B"));

    // Typed in the third view's own window: the key is the program's.
    QTest::keyClick(third->edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(second->fired.value(501), 1);
    EXPECT_EQ(first->fired.value(501), 0);

    // Another view's release keeps the target.
    first->ProcessCloseEvent(first);
    QTest::keyClick(third->edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(second->fired.value(501), 2);

    // Closing the target's window leaves the key without target.
    second->ProcessCloseEvent(second);
    QTest::keyClick(third->edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(second->fired.value(501), 2);
    EXPECT_EQ(main->GetShortcutProxy("501")->TargetFrame, nullptr);

    // A view that goes without closing takes its target with it.
    TestView *fourth = View("Order Book", {501});
    Activate(fourth);
    // The fourth view is the last in the list, so this destroys it without a close event. Its
    // pointer dangles from here on, and the proxy has to drop both frame and action or the next
    // key would reach a dead view.
    views.pop_back();
    EXPECT_EQ(main->GetShortcutProxy("501")->TargetFrame, nullptr);
    EXPECT_EQ(main->GetShortcutProxy("501")->TargetAction, nullptr);
}

TEST_F(ShortcutKeys, AKeyOnTwoActionsFiresTheFirstOfTheList)
{
    // Ctrl+L is mapped to both 811 and 502. One press must give one lock and leave 502 at zero, so
    // a key never runs two actions.
    LoadMap({"Ctrl+L=811", "Ctrl+L=502", "Ctrl+Q=1501"});
    main->RegisterShortcutActions();
    TestView *book = View("Order Book", {502, 1501});
    Activate(book);
    QTest::keyClick(book->edit, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(main->locks, 1);
    EXPECT_EQ(book->fired.value(502), 0);
    // The main quantity action has no handler: its key reaches the proxy of
    // its tag, also after the map changed.
    QTest::keyClick(book->edit, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(book->fired.value(1501), 1);
    LoadMap({"Ctrl+W=1501"});
    QTest::keyClick(book->edit, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(book->fired.value(1501), 2);
    EXPECT_EQ(book->edit->text(), QString());
}

TEST_F(ShortcutKeys, RefusalsOfHiddenActions)
{
    struct Case
    {
        // A pointer to member lets the table name the actions apart from any window; each is
        // resolved against this test's main inside the loop.
        TRv7Action *TRv7BaseMain::*action;
        const char *refusal;
    };
    const Case cases[] = {
        {&TRv7BaseMain::keyAcShortCut, "INFO|User does not have entitlement of using keyAcShortCut."},
        {&TRv7BaseMain::keySwitchToMultiPrice, "INFO|User does not have entitlement of using keySwitchToMultiPrice."},
        {&TRv7BaseMain::keyToggleFuturesMultiPrice,
         "INFO|User does not have entitlement of using keyToggleFuturesMultiPrice."},
        {&TRv7BaseMain::keyBulkCancelForm, "INFO|User does not have entitlement of using keyBulkCancelForm."},
        {&TRv7BaseMain::keySwitchToAMSPrice, "INFO|User does not have entitlement of using keySwitchToAMSPrice."},
        {&TRv7BaseMain::KeyPositionViewForm, "INFO|User does not have setting of using KeyPositionViewForm."},
        {&TRv7BaseMain::keyAutoFilterByAccount, "INFO|User does not have setting of using keyAutoFilterByAccount."},
        {&TRv7BaseMain::keyAutoFilterBySymbol, "INFO|User does not have setting of using keyAutoFilterBySymbol."},
    };
    int opened = 0;
    // Counts attempts to open something. It must still be zero after the loop, which shows that a
    // refusal stops the action and is more than a message.
    TRv7MainControl::GetInstance()->OnExecuteFunction.Set(
        main.get(), [&opened](QObject *, const QString &, const QStringList &) { ++opened; });
    for (const Case &c : cases) {
        TRv7Action *action = main.get()->*c.action;
        // Hidden explicitly, so the case does not depend on the settings or entitlements in force.
        action->setVisible(false);
        // A new log for each case, so a line from an earlier action cannot satisfy this one.
        LogLines log;
        main->HandleShortcutExecute(action);
        EXPECT_TRUE(log.Has(QString::fromLatin1(c.refusal), tolvLogError)) << c.refusal;
        // The "executed" line is expected for a refused action too, so that line alone does not
        // prove the action was carried out. The refusal is logged at error level although its text
        // starts with INFO.
        EXPECT_TRUE(log.Has("INFO|Menu Main->" + action->GetName() + "(" + action->GetName() + ") executed",
                            tolvLogInfo));
    }
    EXPECT_EQ(opened, 0);

    // Visible, they act.
    main->KeyPositionViewForm->setVisible(true);
    QStringList names;
    TRv7MainControl::GetInstance()->OnExecuteFunction.Set(
        main.get(), [&names](QObject *, const QString &name, const QStringList &) { names << name; });
    main->HandleShortcutExecute(main->KeyPositionViewForm);
    main->keyAcShortCut->setVisible(true);
    main->HandleShortcutExecute(main->keyAcShortCut);
    EXPECT_EQ(names, QStringList({"Position ViewEx", "Account List"}));
    // The handler refers to the local names list and the registry outlives the test, so it must be
    // removed before returning.
    TRv7MainControl::GetInstance()->OnExecuteFunction.Clear();
}

TEST_F(ShortcutKeys, VisibilityFollowsSettingsAndEntitlements)
{
    struct Case
    {
        const char *autoFilter;
        const char *showAccountOrder;
        const char *showPositionView;
        bool changeEntitled;
        bool byAccount;
        bool bySymbol;
    };
    // Filters "2" and "0" show both actions. With "5" and "N" both are hidden, while "5" and "Y"
    // shows the account action only; the symbol action does not follow showAccountOrder.
    const Case cases[] = {
        {"2", "N", "Y", true, true, true},
        {"0", "N", "y", false, true, true},
        {"x", "Y", "N", false, true, false},
        {"5", "Y", "", true, true, false},
        {"5", "N", "N", false, false, false},
        {"", "y", "Yes", false, true, false},
    };
    for (const Case &c : cases) {
        SetClientApp("AutoFilterOrder", c.autoFilter);
        SetClientApp("showAccountOrder", c.showAccountOrder);
        SetClientApp("ShowPositionView", c.showPositionView);
        SetEntitled("ORDChange", c.changeEntitled);
        // Built after the four settings, with no further call before the checks, so visibility
        // must be settled during construction. The fixture's own window would be too old for this.
        TestMain fresh;
        const std::string at = std::string(c.autoFilter) + "/" + c.showAccountOrder;
        EXPECT_EQ(fresh.keyAutoFilterByAccount->isVisible(), c.byAccount) << at;
        EXPECT_EQ(fresh.keyAutoFilterBySymbol->isVisible(), c.bySymbol) << at;
        // Only the first letter counts, in either case: "y" and "Yes" show the view, "N" hides it.
        EXPECT_EQ(fresh.KeyPositionViewForm->isVisible(), QByteArray(c.showPositionView).toUpper().startsWith('Y'));
        EXPECT_EQ(fresh.keySubmitChangeOrder->isVisible(), c.changeEntitled);
        // None of the settings varied in the table may reveal these seven, so they are checked in
        // every row.
        for (TRv7Action *hidden : {fresh.keyCloseOnePosition, fresh.keyCloseAllPositionByAccount, fresh.keyAcShortCut,
                                   fresh.keyBulkCancelForm, fresh.keyToggleFuturesMultiPrice,
                                   fresh.keySwitchToMultiPrice, fresh.keySwitchToAMSPrice})
            EXPECT_FALSE(hidden->isVisible()) << hidden->GetName().toStdString();
    }
    // Entitlements outlast the test; resetting here keeps the result independent of the table's
    // last row.
    SetEntitled("ORDChange", false);
    SetClientApp("PositionView", "marvo");
    TestMain old;
    EXPECT_TRUE(old.UseOldPositionView);
    SetClientApp("PositionView", "");
}

TEST_F(ShortcutKeys, SingleKeyKeypadPlusTypesUnlessAPublishingViewIsActive)
{
    SetClientApp("KeyBoard", "single_key_shortcut");
    LoadMap({"Num +=904"});
    // The entry is the only view made with globalKeys false. The test turns on whether it is
    // active when the key is pressed.
    TestView *entry = View("Order Entry", {904}, false);
    TestView *clocks = View("Clocks", {});
    Activate(entry);
    Switch(entry, clocks);
    QTest::keyClick(clocks->edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(clocks->edit->text(), QStringLiteral("+"));
    EXPECT_EQ(entry->fired.value(904), 0);

    // A keyboard map change while the entry is inactive keeps the key free.
    LoadMap({"Num +=904"});
    // The text grows from "+" to "++", so this press was typed again and the reload did not claim
    // the key.
    QTest::keyClick(clocks->edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(clocks->edit->text(), QStringLiteral("++"));

    Switch(clocks, entry);
    QTest::keyClick(entry->edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(entry->fired.value(904), 1);
    // The empty edit shows that the key was consumed by the action and not typed as well.
    EXPECT_EQ(entry->edit->text(), QString());
    // The opposite of the reload above: with the entry active, the key must stay bound through the
    // change, so the count goes to 2.
    LoadMap({"Num +=904"});
    QTest::keyClick(entry->edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(entry->fired.value(904), 2);

    // Outside single-key mode the key is the program's wherever it is typed.
    SetClientApp("KeyBoard", "");
    Switch(entry, clocks);
    LoadMap({"Num +=904"});
    QTest::keyClick(clocks->edit, Qt::Key_Plus, Qt::KeypadModifier);
    // Clocks is active, yet the inactive entry fires a third time and the text stays at "++".
    EXPECT_EQ(entry->fired.value(904), 3);
    EXPECT_EQ(clocks->edit->text(), QStringLiteral("++"));
}

namespace {

// Two views side by side, left to right in the order given.
class RowGeometry : public TRv7FrameGeometry
{
public:
    // The position in the list sets the place: index 0 starts at x = 0, index 1 at x = 100. At 90
    // wide the two never overlap. A frame outside the list has no rectangle.
    std::optional<QRect> WindowRect(const TFrameRv7Base *frame) const override
    {
        const qsizetype at = order.indexOf(frame);
        return at < 0 ? std::nullopt : std::optional<QRect>(QRect(int(at) * 100, 0, 90, 90));
    }
    const void *TabHost(const TFrameRv7Base *, int *) const override { return nullptr; }
    bool IsHosted(const TFrameRv7Base *frame) const override { return order.contains(frame); }
    // Only records the request. No view is really activated, so later steps still start from the
    // one the test activated itself.
    void ActivateHost(TFrameRv7Base *frame) override { activated << frame; }
    QList<const TFrameRv7Base *> order;
    QList<TFrameRv7Base *> activated;
};

// Records which close request arrived, and in what order, instead of closing positions.
class CloseKeys : public TRv7ClosePositionKeys
{
public:
    void HandleCloseOnePosition(QObject *) override { calls << "one"; }
    void HandleClosePositionByAccount(QObject *) override { calls << "account"; }
    QStringList calls;
};

} // namespace

TEST_F(ShortcutKeys, NextAndPreviousGoThroughTheRegistrysGroups)
{
    RowGeometry geometry;
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry keeps the address of a local object, so it has to be set back to null before
    // the test ends. The checks in between are non-fatal, so that line is reached even when one
    // fails.
    registry->SetFrameGeometry(&geometry);
    TestView *left = View("Order Book", {812, 813});
    TestView *right = View("Order Book", {812, 813});
    geometry.order = {left, right};
    registry->HandleFrameQueue(left, true);
    registry->HandleFrameQueue(right, true);
    Activate(left);
    main->HandleShortcutExecute(main->KeyNext);
    main->HandleShortcutExecute(main->KeyPrev);
    // Left stays the active view because the geometry only records. From the left of two views,
    // next goes to the right one, and previous wraps round to the same view, hence right twice.
    EXPECT_EQ(geometry.activated, QList<TFrameRv7Base *>({right, right}));
    // The next and previous proxies join no list and take no key.
    EXPECT_FALSE(main->ShortcutActionList.contains(main->GetShortcutProxy("812")));
    left->ProcessCloseEvent(left);
    main->HandleShortcutExecute(main->KeyNext);
    // Still the two entries from before: with the active view closed, KeyNext finds no starting
    // point, although left remains queued until the next line.
    EXPECT_EQ(geometry.activated.size(), 2);
    registry->HandleFrameQueue(left, false);
    registry->HandleFrameQueue(right, false);
    registry->SetFrameGeometry(nullptr);
}

TEST_F(ShortcutKeys, ClosePositionKeysAndChangeOrderSubmit)
{
    CloseKeys keys;
    // The instance is a local object, so it is withdrawn before the test ends. The press after
    // that runs without one and must add no third call.
    TRv7ClosePositionKeys::SetInstance(&keys);
    LogLines log;
    main->HandleShortcutExecute(main->keyCloseOnePosition);
    main->HandleShortcutExecute(main->keyCloseAllPositionByAccount);
    TRv7ClosePositionKeys::SetInstance(nullptr);
    main->HandleShortcutExecute(main->keyCloseOnePosition);
    EXPECT_EQ(keys.calls, QStringList({"one", "account"}));
    EXPECT_FALSE(log.Has("INFO|Menu", tolvLogInfo));

    // The change-order form's submit action, when one is up.
    main->HandleShortcutExecute(main->keySubmitChangeOrder);
    // The press above came before anything was stored under 11000 and must pass without effect;
    // the final count of 1 belongs to the second press alone.
    TRv7Action submit(1400, "btnSubmit", "Submit", "Change Order", true);
    int submitted = 0;
    QObject::connect(&submit, &QAction::triggered, [&submitted] { ++submitted; });
    TGlobalSelection::GetInstance()->SetPointerValue(11000, &submit);
    main->HandleShortcutExecute(main->keySubmitChangeOrder);
    // The selection holds a plain pointer to the local action, so the entry is removed before that
    // action goes out of scope.
    TGlobalSelection::GetInstance()->RemovePointerValue(11000);
    EXPECT_EQ(submitted, 1);
    // The line is put together from the action's own constructor values: "Change Order" as
    // category, btnSubmit as name and Submit as caption.
    EXPECT_TRUE(log.Has("INFO|Menu Change Order->btnSubmit(Submit) executed", tolvLogInfo));
}

TEST_F(ShortcutKeys, AModalDialogKeepsItsKeys)
{
    LoadMap({"Ctrl+B=501"});
    TestView *book = View("Order Book", {501});
    Activate(book);
    // A modal dialog, as the keyboard editor is: its keys are its own.
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    dialog.setModal(true);
    // show() returns at once, where exec() would block the test in its own event loop.
    dialog.show();
    // Without an active modal dialog the check below would test nothing, so the test stops here.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(book->fired.value(501), 0);
    dialog.hide();
    QTest::keyClick(book->edit, Qt::Key_B, Qt::ControlModifier);
    // Hiding the dialog gives the key back. The count is 1 and not 2, so the press made in the
    // dialog was dropped and not held for later.
    EXPECT_EQ(book->fired.value(501), 1);
}
