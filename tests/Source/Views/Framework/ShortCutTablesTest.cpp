// The registry's shortcut and joystick tables, the keyboard map applied to
// the actions, and the shortcut texts of the map files.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/ShortCutText.h"
#include "tests/Source/Views/Framework/FrameworkWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the conversion between shortcut codes and their texts, then the tables TRv7MainControl
// keeps by tag: the action, its key and its joystick code. Keys enter the table one by one or
// through a keyboard map, and assigning carries them from the table to the action. The tests build
// their own registry, but the event manager is a singleton, so UpdateListener registers itself for
// its lifetime only.
const auto *g_shortCutTablesWorld = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(frameworktest::kMainFile));

using platform::scAlt;
using platform::scCtrl;
using platform::scShift;
using platform::TShortCut;

// What "CID_UPDATESHORTCUTKEY" carried, as long as the test runs.
class UpdateListener
{
public:
    // A copy of the item's fields, so the test does not keep the pointer passed to the callback.
    // hasItem is false for a notice without an item, which is how a whole map being loaded is
    // announced.
    struct Heard
    {
        bool hasItem;
        QString tag;
        int value;
        bool flag;
    };
    // The callback captures this, so the listener must stay at one address while registered. The
    // same pointer is the key under which the destructor removes it.
    UpdateListener()
    {
        TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
            QStringLiteral("CID_UPDATESHORTCUTKEY"),
            [this](void *data, void *) {
                const auto *item = static_cast<const TDispatchItem *>(data);
                heard.push_back(item ? Heard{true, item->Text, item->Value, item->Flag} : Heard{false, {}, 0, false});
            },
            this);
    }
    ~UpdateListener() { TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_UPDATESHORTCUTKEY"), this); }
    std::vector<Heard> heard;
};

} // namespace

TEST(ShortCutText, TextsOfTheMapFiles)
{
    struct Case
    {
        // Modifier flags joined by OR with a key code: scCtrl | 'B' is written as "Ctrl+B".
        TShortCut shortCut;
        const char *text;
    };
    const Case cases[] = {
        {TShortCut(scCtrl | 'B'), "Ctrl+B"},
        {TShortCut(scShift | 0x74), "Shift+F5"},
        {TShortCut(scAlt | '1'), "Alt+1"},
        {TShortCut(scShift | scCtrl | scAlt | 0x2E), "Shift+Ctrl+Alt+Del"},
        {0x6B, "Num +"},
        {0x6A, "Num *"},
        {0x6D, "Num -"},
        {0x0D, "Enter"},
        {0x22, "PgDn"},
        {0xBB, "="},
        {0x87, "F24"},
    };
    // Each pair is checked in both directions, so every text written here can also be read back to
    // the same code.
    for (const Case &c : cases) {
        EXPECT_EQ(platform::ShortCutToText(c.shortCut), QString::fromLatin1(c.text));
        EXPECT_EQ(platform::TextToShortCut(QString::fromLatin1(c.text)), c.shortCut) << c.text;
    }
    // Reading ignores case and the order of the modifiers, although writing puts Shift before
    // Ctrl. A leading caret is read as Ctrl.
    EXPECT_EQ(platform::TextToShortCut("ctrl+shift+b"), TShortCut(scCtrl | scShift | 'B'));
    EXPECT_EQ(platform::TextToShortCut("^C"), TShortCut(scCtrl | 'C'));
    // The main row's digit, not the keypad's.
    EXPECT_EQ(platform::TextToShortCut("5"), TShortCut('5'));
    // Text that cannot be read gives 0, the value for no shortcut. A modifier without a key counts
    // as unreadable, and so does F25, one past the F24 in the table above.
    for (const char *nothing : {"", "Ctrl+", "Hyper+X", "F25"})
        EXPECT_EQ(platform::TextToShortCut(nothing), 0) << nothing;
    EXPECT_EQ(platform::ShortCutToText(0), QString());
    EXPECT_EQ(platform::ShortCutToKeySequence(TShortCut(scCtrl | 'B')), QKeySequence(Qt::CTRL | Qt::Key_B));
    // The keypad modifier keeps the keypad's plus apart from the plus of the main keys.
    EXPECT_EQ(platform::ShortCutToKeySequence(0x6B), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    EXPECT_TRUE(platform::ShortCutToKeySequence(0).isEmpty());
}

TEST(ShortCutTables, ATagKeepsItsFirstAction)
{
    TRv7MainControl registry;
    TRv7Action first(501, "keyOrderCancel", "Cancel", "Order Book", true);
    // Same tag, different view. The second add is ignored and does not replace the first.
    TRv7Action second(501, "keyOrderCancel", "Cancel", "Quick Pad", true);
    registry.AddShortCutAction("501", &first);
    registry.AddShortCutAction("501", &second);
    EXPECT_EQ(registry.GetShortCutByKey("501"), &first);
    EXPECT_EQ(registry.GetShortCutByKey("502"), nullptr);
    {
        // Destroyed at the end of this block while the table still lists it under 502.
        TRv7Action gone(502, "keyCancelAll", "Cancel All", "Order Book", true);
        registry.AddShortCutAction("502", &gone);
    }
    // A destroyed action is never handed out, and its tag is free again.
    EXPECT_EQ(registry.GetShortCutByKey("502"), nullptr);
    TRv7Action again(502, "keyCancelAll", "Cancel All", "Order Book", true);
    registry.AddShortCutAction("502", &again);
    EXPECT_EQ(registry.GetShortCutByKey("502"), &again);
}

TEST(ShortCutTables, AssignKeepsTheKeyOfATagWithoutEntry)
{
    TRv7MainControl registry;
    TRv7Action action(503, "keyChangePrice", "Change", "Order Book", true);
    // Set on the action directly, with no entry in the table. Assigning has to leave it alone
    // instead of clearing it.
    action.SetShortCut(TShortCut(scCtrl | 'P'));
    registry.AssignActionShortCut(&action);
    EXPECT_EQ(action.GetShortCut(), TShortCut(scCtrl | 'P'));
    registry.AddShortCutKey("503", TShortCut(scAlt | 'C'));
    registry.AssignActionShortCut(&action);
    EXPECT_EQ(action.GetShortCut(), TShortCut(scAlt | 'C'));
    // The QAction's own key sequence follows the code, so the key really triggers the action.
    EXPECT_EQ(action.shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    registry.RemoveShortCutKey("503");
    EXPECT_EQ(registry.GetShortCut("503"), 0);
}

TEST(ShortCutTables, JoyStickCodesOneToEight)
{
    // Indexed by code minus one. The empty ninth text marks a code that has no name.
    const char *const texts[] = {"BUTTON1", "BUTTON2", "BUTTON3",  "BUTTON4", "MOVEUP",
                                 "MOVEDOWN", "MOVELEFT", "MOVERIGHT", ""};
    TRv7MainControl registry;
    std::vector<std::unique_ptr<TRv7Action>> actions;
    for (int code = 1; code <= 9; ++code) {
        actions.push_back(std::make_unique<TRv7Action>(700 + code, "key", "key", "Main", true));
        // The code is stored as a digit character, not as a number: code 1 becomes u'1'.
        registry.SetJoyStick(QString::number(700 + code), std::uint16_t(u'0' + code));
        registry.AssignActionJoyStick(actions.back().get());
        const QString text = QString::fromLatin1(texts[code - 1]);
        if (text.isEmpty())
            continue;
        EXPECT_EQ(registry.GetActionByJoyStick(text), actions.back().get()) << code;
    }
    // An unknown code is still stored for its tag; it just leads to no action, and the empty text
    // finds none either.
    EXPECT_EQ(registry.GetJoyStick("709"), u'9');
    EXPECT_EQ(registry.GetActionByJoyStick(""), nullptr);
    TRv7Action unbound(999, "key", "key", "Main", true);
    // Assigning an action whose tag has no code must not create an entry.
    registry.AssignActionJoyStick(&unbound);
    EXPECT_EQ(registry.GetJoyStick("999"), 0);
}

TEST(ShortCutTables, KeyboardMapAppliedToTheActions)
{
    TRv7MainControl registry;
    UpdateListener listener;
    TRv7Action cancel(501, "keyOrderCancel", "Cancel", "Order Book", true);
    TRv7Action all(502, "keyCancelAll", "Cancel All", "Order Book", true);
    registry.AddShortCutAction("501", &cancel);
    registry.AddShortCutAction("502", &all);

    // "==503" binds the equals key: the first sign is the key and the second the separator, so a
    // split at the first one would lose it. The line without a separator is skipped.
    const QStringList map{"Ctrl+B=501", "Shift+F5=502", "==503", "no separator"};
    registry.LoadShortCut(nullptr, &map, false);
    EXPECT_EQ(cancel.GetShortCut(), TShortCut(scCtrl | 'B'));
    EXPECT_EQ(all.GetShortCut(), TShortCut(scShift | 0x74));
    EXPECT_EQ(registry.GetShortCut("503"), TShortCut(0xBB));

    // A map that no longer names a tag leaves that action's key in place.
    const QStringList shorter{"Alt+1=501"};
    registry.LoadShortCut(nullptr, &shorter, false);
    EXPECT_EQ(cancel.GetShortCut(), TShortCut(scAlt | '1'));
    EXPECT_EQ(all.GetShortCut(), TShortCut(scShift | 0x74));
    // Loading replaces the key table, so 502 is gone from it even though its action above keeps
    // Shift+F5.
    EXPECT_EQ(registry.GetShortCut("502"), 0);

    // With the last argument true the keys are cleared and not loaded: 501 ends without a key
    // although the map names it.
    registry.LoadShortCut(nullptr, &shorter, true);
    EXPECT_EQ(cancel.GetShortCut(), 0);
    EXPECT_EQ(all.GetShortCut(), 0);
    EXPECT_EQ(registry.GetShortCut("501"), 0);

    registry.UpdateShortCut(nullptr, "502", true, TShortCut(scCtrl | 'A'));
    EXPECT_EQ(all.GetShortCut(), TShortCut(scCtrl | 'A'));
    EXPECT_EQ(registry.GetShortCut("502"), TShortCut(scCtrl | 'A'));
    // With false the binding is removed from both action and table, and the key passed along is
    // not applied.
    registry.UpdateShortCut(nullptr, "502", false, TShortCut(scCtrl | 'A'));
    EXPECT_EQ(all.GetShortCut(), 0);
    EXPECT_EQ(registry.GetShortCut("502"), 0);

    // Three loads announce themselves without an item, then two single updates carry the tag, the
    // key and whether it was set or removed.
    ASSERT_EQ(listener.heard.size(), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(listener.heard[std::size_t(i)].hasItem);
    EXPECT_TRUE(listener.heard[3].hasItem);
    EXPECT_EQ(listener.heard[3].tag, QStringLiteral("502"));
    EXPECT_EQ(listener.heard[3].value, scCtrl | 'A');
    EXPECT_TRUE(listener.heard[3].flag);
    EXPECT_FALSE(listener.heard[4].flag);
}
