// The quantity and price edits: reading and writing their texts, steps,
// multipliers, presets and their shortcuts, bond texts, colours and the
// refusals (read-only, editor off, results beyond 32 bits).
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Views/Orders/TEntryEditText.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/TRv7MainControl.h"
#include "jyxComponent/TjyxButton.h"
#include "jyxComponent/TjyxColorManager.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Views/Orders/EntryEditsSite.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/EventLoop.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Works the quantity and price edits through simulated keys, focus and wheel events or direct
// calls, and checks both the text shown and the number read back. The configuration, the keyboard
// map, the palette and the bond style are shared by the whole process, so a test that changes one
// of them sets it back for those after it. BeepCounter makes refusals countable. The environment
// registered here loads the preset captions and the entry colours that the expected values rely
// on.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(entryedits::kMainFile));

using entryedits::BeepCounter;

// The event is sent straight to the widget, so its focus handling runs without the window being
// shown or active.
void Enter(QWidget &w)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &in);
}

// Besides the colours, leaving is the moment when an edit tidies the typed text, so tests also use
// this to trigger clamping and reformatting.
void Leave(QWidget &w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &out);
}

platform::TShortCut Ctrl(Qt::Key key)
{
    return platform::KeyCombinationToShortCut(QKeyCombination(Qt::ControlModifier, key));
}

QColor Background(const QWidget &w) { return w.palette().color(QPalette::Base); }

// Presets count units unless a test says otherwise.
void SetPerSize(bool on)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("PerSizeChecked"),
                                                 on ? "Y" : "N");
}

// ---------------------------------------------------------------- quantity

TEST(QuantityEdit, ReadsTheDigitsOnly)
{
    // The digits are joined and everything else is dropped, the sign included: "12 abc 3" reads as
    // 123 and "-5" as 5. The largest int still fits; one more does not and gives MinValue. Leading
    // zeros do not count towards the size.
    struct Case {
        const char *text;
        int min, max, value;
    } cases[] = {
        {"", 0, 0, 0},
        {"1,234", 0, 0, 1234},
        {"-5", 0, 0, 5},
        {"12 abc 3", 0, 0, 123},
        {"2,147,483,647", 0, 0, 2147483647},
        {"2,147,483,648", 0, 0, 0},
        {"12345678901", 100, 1000, 100}, // does not fit: MinValue
        {"000000000000000042", 0, 0, 42},
    };
    for (const Case &c : cases) {
        TQuantityEdit edit;
        edit.MinValue = c.min;
        edit.MaxValue = c.max;
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(edit.GetValue(), c.value) << c.text;
    }
}

TEST(QuantityEdit, WritesGroupedAndClampsOnlyBetweenDifferentBounds)
{
    TQuantityEdit edit;
    EXPECT_EQ(edit.text(), "0");
    edit.SetValue(1234567);
    EXPECT_EQ(edit.text(), "1,234,567");
    edit.SetValue(-20);
    // A negative value can be written although reading it back would drop the sign.
    EXPECT_EQ(edit.text(), "-20") << "MinValue = MaxValue: no clamping";
    edit.MinValue = 100;
    edit.MaxValue = 1000;
    // Clamped on writing: 5000 is above the maximum of 1000.
    edit.SetValue(5000);
    EXPECT_EQ(edit.text(), "1,000");
    // Text put in directly is not clamped until the focus leaves; only then does 5 become the
    // minimum of 100.
    edit.setText("5");
    Leave(edit);
    EXPECT_EQ(edit.text(), "100");
    {
        platform::FormatSettings dots;
        dots.ThousandSeparator = u'.';
        dots.DecimalSeparator = u',';
        // Lasts to the end of the block. With the dot grouping thousands, "1.000" must read back
        // as 1000 and not as 1.
        platform::ScopedFormatSettings scoped(dots);
        edit.SetValue(1000);
        EXPECT_EQ(edit.text(), "1.000");
        EXPECT_EQ(edit.GetValue(), 1000);
    }
}

TEST(QuantityEdit, StepsToTheNeighbouringLots)
{
    // A step goes to the next multiple of the lot, not simply one lot further: 250 with a lot of
    // 100 goes up to 300 and down to 200, while 300 goes to 400 and 200. Stepping down stops at 0.
    struct Case {
        int lot, from, up, down;
    } cases[] = {
        {100, 250, 300, 200}, {100, 300, 400, 200}, {100, 0, 100, 0}, {1, 7, 8, 6}, {1000, 999, 1000, 0},
    };
    for (const Case &c : cases) {
        TQuantityEdit edit;
        edit.SetLotSize(c.lot);
        int clicks = 0;
        edit.OnButtonClick.Set(&edit, [&](QObject *) { ++clicks; });
        edit.SetValue(c.from);
        edit.UpClick(&edit);
        EXPECT_EQ(edit.GetValue(), c.up) << c.lot << " " << c.from;
        // The new text is selected, so the next typed digit replaces it.
        EXPECT_EQ(edit.selectedText(), edit.text());
        edit.SetValue(c.from);
        edit.DownClick(&edit);
        EXPECT_EQ(edit.GetValue(), c.down) << c.lot << " " << c.from;
        // Each step is reported once, even the step down from 0 that changes nothing.
        EXPECT_EQ(clicks, 2);
    }
    TQuantityEdit edit;
    edit.SetLotSize(0);
    edit.SetLotSize(-5);
    EXPECT_EQ(edit.LotSize(), 1000) << "sizes of 0 or below are ignored";
    // The arrow keys and the buttons step too.
    edit.SetLotSize(10);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "10");
    edit.UpButton()->click();
    EXPECT_EQ(edit.text(), "20");
    edit.DownButton()->click();
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "0");
}

TEST(QuantityEdit, RefusesStepsAndProductsBeyond32Bits)
{
    BeepCounter beeps;
    TQuantityEdit edit;
    // With the default lot of 1000 the next multiple is 2,147,484,000, above the largest int of
    // 2,147,483,647, so the step is refused and the text stays.
    edit.SetValue(2147483000);
    edit.UpClick(&edit);
    EXPECT_EQ(edit.text(), "2,147,483,000");
    EXPECT_EQ(beeps.count, 1);
    edit.SetValue(3000000);
    // Clears any selection, so that the key acts on the whole number with the cursor behind it.
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_M);
    EXPECT_EQ(edit.text(), "3,000,000");
    EXPECT_EQ(beeps.count, 2);
    QTest::keyClick(&edit, Qt::Key_K);
    EXPECT_EQ(edit.text(), "3,000,000") << "3e9 does not fit either";
    EXPECT_EQ(beeps.count, 3);
}

TEST(QuantityEdit, TypingKeys)
{
    // K and the space bar multiply by 1,000 and M by 1,000,000. Other characters leave the number
    // alone.
    struct Case {
        const char *typed;
        Qt::Key key;
        const char *shown;
    } cases[] = {
        {"5", Qt::Key_K, "5,000"}, {"5", Qt::Key_M, "5,000,000"}, {"5", Qt::Key_Space, "5,000"},
        {"12", Qt::Key_A, "12"},   {"12", Qt::Key_Return, "12"},  {"12", Qt::Key_Minus, "12"},
    };
    for (const Case &c : cases) {
        TQuantityEdit edit;
        // A new edit shows "0", which would otherwise stand among the typed digits.
        edit.clear();
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        QTest::keyClick(&edit, c.key);
        EXPECT_EQ(edit.text().toStdString(), c.shown) << c.typed << " " << c.key;
        // The cursor ends up behind the rewritten text, so that further digits are appended.
        EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    }
    // Shift+K multiplies as well.
    TQuantityEdit edit;
    edit.setText("2");
    QTest::keyClick(&edit, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "2,000");
}

TEST(QuantityEdit, BackspaceStepsOverTheSeparator)
{
    TQuantityEdit edit;
    edit.setText("1,234");
    // Position 2 is just behind the comma. The key removes the digit in front of the comma, not
    // the comma, and the text is not regrouped while the user edits.
    edit.setCursorPosition(2);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), ",234");
    EXPECT_EQ(edit.GetValue(), 234);
    edit.setText("1,234");
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1,24");
}

TEST(QuantityEdit, EditorOffAndReadOnlyRefuseTyping)
{
    BeepCounter beeps;
    TQuantityEdit edit;
    edit.EditorEnabled = false;
    // A lot of 1 makes the later arrow step visible as 12 to 13.
    edit.SetLotSize(1);
    edit.SetValue(12);
    edit.end(false);
    QTest::keyClicks(&edit, "34");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_K);
    EXPECT_EQ(edit.text(), "12") << "K acts only where typing may";
    // The one beep is from K; the refused digits, Backspace and Delete were silent.
    EXPECT_EQ(beeps.count, 1);
    QApplication::clipboard()->setText("999");
    // Selecting everything first means that a paste or a cut that slipped through would change the
    // whole text.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "12");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "13") << "the arrows still step";

    // Read-only: K and the steps beep; the step still reports and selects.
    TQuantityEdit readOnly;
    readOnly.setReadOnly(true);
    // Read-only holds back the user, not the program: the value can still be set from code.
    readOnly.SetValue(5);
    int clicks = 0;
    readOnly.OnButtonClick.Set(&readOnly, [&](QObject *) { ++clicks; });
    QTest::keyClick(&readOnly, Qt::Key_K);
    readOnly.UpClick(&readOnly);
    readOnly.DownClick(&readOnly);
    EXPECT_EQ(readOnly.text(), "5");
    // One beep from the first edit plus one each for K, the step up and the step down.
    EXPECT_EQ(beeps.count, 4);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(readOnly.selectedText(), "5");

    // The editor back on: paste goes in, and only its digits count.
    edit.EditorEnabled = true;
    edit.selectAll();
    QApplication::clipboard()->setText("7 lots, 500");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.GetValue(), 7500);
}

TEST(QuantityEdit, PresetCaptions)
{
    SetPerSize(false);
    struct Case {
        const char *id;
        int lot;
        bool perSize;
        int value;
    } cases[] = {
        {"1501", 1, false, 10000},   // 10K
        {"1502", 1, false, 1000000}, // 1M
        {"1503", 1, false, 1000},    // 1,000
        {"1504", 1, false, 42},      // 1,000K: unchanged
        {"1505", 1, false, 42},      // k5: unchanged
        {"1506", 500, true, 1500},   // 3 lots of 500
        {"1506", 500, false, 3},
        {"1507", 1, false, 50},      // empty in the file: the built-in 50
        {"1508", 2, true, 42},       // 2,000,000K lots of 2: beyond 32 bits
        {"1509", 1, false, 42},      // abc
        {"1500", 1, false, 42},
        {"x", 1, false, 42},
    };
    for (const Case &c : cases) {
        // Stored before the edit is created, so that the new edit starts with this setting.
        SetPerSize(c.perSize);
        TQuantityEdit edit;
        EXPECT_EQ(edit.PerSize(), c.perSize);
        edit.SetLotSize(c.lot);
        edit.SetValue(42);
        EXPECT_EQ(edit.GetQtyMapValue(QString::fromLatin1(c.id)), c.value) << c.id;
    }
    // Later tests count units, so the stored preference goes back.
    SetPerSize(false);
}

TEST(QuantityEdit, PresetsFollowTheOrderEntryPreferences)
{
    TQuantityEdit edit;
    EXPECT_EQ(edit.QtyCaption(1510), "300");
    // Storing changes only the configuration; the edit keeps the captions it has read until the
    // event below tells it to read them again.
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("OEBtnCaption"), QStringLiteral("Btn10"), "400");
    EXPECT_EQ(edit.QtyCaption(1510), "300") << "until the preferences are saved";
    TRv7EventMgr::GetInstance()->DispatchOrderEntryPrefUpdate(nullptr);
    EXPECT_EQ(edit.QtyCaption(1510), "400");
    // Puts the shared caption back and announces it, as the other tests expect 300.
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("OEBtnCaption"), QStringLiteral("Btn10"), "300");
    TRv7EventMgr::GetInstance()->DispatchOrderEntryPrefUpdate(nullptr);
}

// The map is one to one: a shortcut leads to one preset and a preset has one shortcut, so setting
// either side removes the older pairing.
TEST(QuantityEdit, ShortcutsOnePresetEach)
{
    SetPerSize(false);
    TQuantityEdit edit;
    edit.SetShortcutMap(1501, Ctrl(Qt::Key_1), true);
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_1)), 1501);
    // A held shortcut moves to the new preset.
    edit.SetShortcutMap(1502, Ctrl(Qt::Key_1), true);
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_1)), 1502);
    // A new shortcut for a preset drops its old one.
    edit.SetShortcutMap(1502, Ctrl(Qt::Key_2), true);
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_1)), 0);
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_2)), 1502);
    // Presets run from 1501 to 1510. The numbers just outside, zero and a negative one are
    // ignored.
    for (int id : {1500, 1511, 0, -1}) {
        edit.SetShortcutMap(id, Ctrl(Qt::Key_3), true);
        EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_3)), 0) << id;
    }
    edit.SetShortcutMap(1502, Ctrl(Qt::Key_2), false);
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_2)), 0);

    // The key jumps to the preset, and is not typed.
    edit.SetShortcutMap(1501, Ctrl(Qt::Key_1), true);
    edit.SetShortcutMap(1506, Ctrl(Qt::Key_6), true);
    edit.SetLotSize(1);
    edit.SetValue(7);
    QTest::keyClick(&edit, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "10,000");
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_6, Qt::ControlModifier);
    // A new event counts as accepted, so without this the check below would pass even if the edit
    // did nothing.
    override.ignore();
    QApplication::sendEvent(&edit, &override);
    EXPECT_TRUE(override.isAccepted()) << "the field takes its preset keys before the window's shortcuts";
    QTest::keyClick(&edit, Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "3");

    // A quantity the window fixed stays: the preset key beeps.
    BeepCounter beeps;
    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "3");
    EXPECT_EQ(beeps.count, 1);
}

TEST(QuantityEdit, ShortcutsFromTheKeyboardMap)
{
    TRv7MainControl *control = TRv7MainControl::GetInstance();
    // Put into the map before the edit exists, so the edit can only know it from reading the map
    // when it is created.
    control->AddShortCutKey("1503", Ctrl(Qt::Key_7));
    TQuantityEdit edit;
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_7)), 1503) << "read at creation";
    // Changes a shortcut while the edit is alive: the edit must take the new key and let go of the
    // old one.
    control->UpdateShortCut(nullptr, "1503", true, Ctrl(Qt::Key_8));
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_8)), 1503);
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_7)), 0);
    // A number past the last preset and a name that is no number must both be passed over, since
    // the map is not limited to presets.
    control->UpdateShortCut(nullptr, "1511", true, Ctrl(Qt::Key_9));
    control->UpdateShortCut(nullptr, "abc", true, Ctrl(Qt::Key_9));
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_9)), 0);
    control->UpdateShortCut(nullptr, "1503", false, Ctrl(Qt::Key_8));
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_8)), 0);
    // A whole map loaded again.
    control->AddShortCutKey("1504", Ctrl(Qt::Key_4));
    TRv7EventMgr::GetInstance()->DispatchUpdateShortCutKey(nullptr);
    EXPECT_EQ(edit.PresetOfShortCut(Ctrl(Qt::Key_4)), 1504);
    // The map outlives the test, and edits created later would pick these keys up.
    control->RemoveShortCutKey("1503");
    control->RemoveShortCutKey("1504");
}

TEST(QuantityEdit, EntryColoursAndPalette)
{
    TQuantityEdit edit;
    EXPECT_EQ(edit.BorderColor(), TjyxColorManager::GetInstance()->BorderColor) << "the palette overrides at once";
    Enter(edit);
    // The configured $0000FFFF holds blue 00, green FF and red FF, which is yellow.
    EXPECT_EQ(Background(edit), QColor(255, 255, 0));
    Leave(edit);
    EXPECT_EQ(Background(edit), QColor(240, 240, 240));
    // With the focus colours off, entering the field must leave the colour set from code in place.
    edit.FocusColorEnabled = false;
    edit.SetColor(platform::RGB(1, 2, 3));
    Enter(edit);
    EXPECT_EQ(Background(edit), QColor(1, 2, 3));

    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // The order matters: the values are put back by index further down.
    const TjyxColorManager::TColor saved[] = {palette->BorderColor, palette->ArrowColor, palette->EmbeddedBtnBackColor,
                                              palette->InputBackColor, palette->DataColor};
    palette->BorderColor = platform::RGB(10, 20, 30);
    palette->ArrowColor = platform::RGB(40, 50, 60);
    palette->EmbeddedBtnBackColor = platform::RGB(70, 80, 90);
    palette->InputBackColor = platform::RGB(200, 210, 220);
    palette->DataColor = platform::RGB(5, 6, 7);
    // Changing the manager's fields does not reach an edit by itself; the edits take the colours
    // when this is dispatched.
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(edit.BorderColor(), platform::RGB(10, 20, 30));
    EXPECT_EQ(edit.ArrowColor(), platform::RGB(40, 50, 60));
    EXPECT_EQ(edit.UpButton()->FontColor(), platform::RGB(40, 50, 60));
    EXPECT_EQ(edit.DownButton()->Color(), platform::RGB(70, 80, 90));
    EXPECT_EQ(Background(edit), QColor(200, 210, 220));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(5, 6, 7));
    palette->BorderColor = saved[0];
    palette->ArrowColor = saved[1];
    palette->EmbeddedBtnBackColor = saved[2];
    palette->InputBackColor = saved[3];
    palette->DataColor = saved[4];
    palette->DispatchColorUpdated(nullptr);

    // Colours set on the edit itself must be handed on to its embedded buttons.
    edit.SetArrowColor(platform::RGB(1, 1, 1));
    EXPECT_EQ(edit.UpButton()->FontColor(), platform::RGB(1, 1, 1));
    edit.SetButtonColor(platform::RGB(2, 2, 2));
    EXPECT_EQ(edit.UpButton()->Color(), platform::RGB(2, 2, 2));
}

TEST(EntryEdits, LayoutAndButtonWidthGuard)
{
    // Shown: a hidden window hears of its size only when it is shown.
    TQuantityEdit edit;
    edit.show();
    edit.resize(120, 5);
    EXPECT_GE(edit.height(), edit.MinimumHeight()) << "never lower than its text";
    edit.resize(120, 30);
    // Both buttons share the height less 3 pixels: (30 - 3) / 2 is 13. The upper one starts at 1
    // and the lower one at 30 - 13 - 1 = 16, which leaves a pixel for the border at top and
    // bottom.
    const int h = (30 - 3) / 2;
    EXPECT_EQ(edit.UpButton()->geometry(), QRect(120 - 17 - 1, 1, 17, h));
    EXPECT_EQ(edit.DownButton()->geometry(), QRect(120 - 17 - 1, 30 - h - 1, 17, h));
    // The text keeps clear of the 17 pixel buttons and 2 more, so that long numbers do not run
    // under them.
    EXPECT_EQ(edit.textMargins().right(), 17 + 2);
    EXPECT_EQ(edit.textMargins().left(), 3);

    edit.resize(30, 30);
    // At a width of 30 the limit is 15: that is still accepted, while 20 is ignored and the old
    // width stays.
    edit.SetButtonWidth(15);
    EXPECT_EQ(edit.ButtonWidth(), 15);
    edit.SetButtonWidth(20);
    EXPECT_EQ(edit.ButtonWidth(), 15) << "half the width reached";
    EXPECT_EQ(edit.UpButton()->width(), 15);

    TPriceEntryEdit price;
    price.show();
    price.resize(200, 40);
    price.SetButtonWidth(12);
    // The price edit follows the same layout: at height 40 a button is 18 high, so the lower one
    // starts at 21.
    EXPECT_EQ(price.DownButton()->geometry(), QRect(200 - 12 - 1, 40 - (40 - 3) / 2 - 1, 12, (40 - 3) / 2));
}

// ---------------------------------------------------------------- price

TEST(PriceEntryEdit, StepsWithAndWithoutALadder)
{
    // Steps of 0.05 below 100 and of 0.5 from there on. Stepping up from exactly 100 already uses
    // the larger step and gives 100.5.
    const TSpreadTable ladder(QStringLiteral("L"), QStringLiteral("100,0.05,1000,0.5"));
    struct Case {
        const TSpreadTable *spread;
        bool negative;
        double from;
        bool up;
        double to;
    } cases[] = {
        {nullptr, false, 10.5, true, 11.5},  {nullptr, false, 0.5, false, 0},   {nullptr, true, 0.5, false, -0.5},
        {&ladder, false, 10, true, 10.05},   {&ladder, false, 10, false, 9.95}, {&ladder, false, 100, true, 100.5},
    };
    for (const Case &c : cases) {
        TPriceEntryEdit edit;
        edit.Negative = c.negative;
        edit.SetSpread(c.spread);
        int clicks = 0;
        edit.OnButtonClick.Set(&edit, [&](QObject *) { ++clicks; });
        edit.SetValue(c.from);
        if (c.up)
            edit.UpClick(&edit);
        else
            edit.DownClick(&edit);
        // Steps such as 0.05 have no exact binary form, so the results are compared with a small
        // tolerance.
        EXPECT_NEAR(edit.GetValue(), c.to, 1e-9) << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(clicks, 1);
    }
}

TEST(PriceEntryEdit, ButtonsFollowTheLadder)
{
    const TSpreadTable ladder(QStringLiteral("L"), QStringLiteral("100,0.05"));
    TPriceEntryEdit edit;
    EXPECT_FALSE(edit.UpButton()->isHidden()) << "visible until the first ladder is set";
    edit.SetSpread(nullptr);
    EXPECT_TRUE(edit.UpButton()->isHidden());
    EXPECT_TRUE(edit.DownButton()->isHidden());
    edit.SetValue(10);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "10") << "the arrows rest while the buttons do";
    // A delta of 120 is one notch of the wheel, turned up.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    EXPECT_EQ(edit.text(), "11") << "the wheel always steps";
    edit.SetSpread(&ladder);
    EXPECT_FALSE(edit.UpButton()->isHidden());
    // The ladder is back, so the step is 0.05 again: 11 becomes 10.95.
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "10.95");
    // With this off, setting a ladder no longer shows or hides the buttons, and the arrow keys go
    // on working. The missing ladder still makes the step 1, so 10.95 becomes 11.95.
    edit.SpreadButtonVisible = false;
    edit.SetSpread(nullptr);
    EXPECT_FALSE(edit.UpButton()->isHidden()) << "left as they are";
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "11.95");
    edit.SetButtonVisible(false);
    EXPECT_TRUE(edit.DownButton()->isHidden());
    EXPECT_FALSE(edit.ButtonVisible());
}

// Runs its tests once for each locale instantiated below, because prices must be read and written
// alike whatever decimal sign the locale uses.
class PriceTexts : public testsupport::CommaLocaleTest
{
};

TEST_P(PriceTexts, PlainReadingAndWriting)
{
    // At most six decimals are written, so 0.1234567 is rounded to 0.123457, and trailing zeros
    // are left out. A price of 3e9 is cut to 2,000,000,000.
    struct Write {
        double value;
        const char *shown;
    } writes[] = {{1234.5, "1,234.5"}, {0.1234567, "0.123457"}, {0, "0"}, {-2.5, "0"}, {3e9, "2,000,000,000"}};
    for (const Write &w : writes) {
        TPriceEntryEdit edit;
        edit.MinValue = 0;
        edit.SetValue(w.value);
        EXPECT_EQ(edit.text().toStdString(), w.shown) << w.value;
    }
    // A minus counts only where the field allows negative prices, and a text that is no number
    // reads as 0.
    struct Read {
        const char *text;
        bool negative;
        double value;
    } reads[] = {{"1,234.50", false, 1234.5}, {"-3", false, 0}, {"-3", true, -3}, {"", false, 0},
                 {"abc", false, 0},         {"1-2", false, 0}};
    for (const Read &r : reads) {
        TPriceEntryEdit edit;
        edit.Negative = r.negative;
        edit.setText(QString::fromUtf8(r.text));
        EXPECT_DOUBLE_EQ(edit.GetValue(), r.value) << r.text;
    }
    // The user's separators, both ways.
    platform::FormatSettings dots;
    dots.ThousandSeparator = u'.';
    dots.DecimalSeparator = u',';
    platform::ScopedFormatSettings scoped(dots);
    TPriceEntryEdit edit;
    edit.SetValue(1234.5);
    EXPECT_EQ(edit.text(), "1.234,5");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1234.5);
    edit.setText("1.234,5");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1234.5) << "not 1.2345";
    // Only the decimal sign in force may be typed; the grouping sign is put in when the edit
    // writes the text.
    EXPECT_TRUE(edit.IsValidChar(u','));
    EXPECT_FALSE(edit.IsValidChar(u'.'));
}

TEST_P(PriceTexts, BlankFieldOnLeaving)
{
    for (const bool fill : {true, false}) {
        TPriceEntryEdit edit;
        edit.AutoFillNullToZero = fill;
        edit.setText("  ");
        Leave(edit);
        EXPECT_EQ(edit.text().toStdString(), fill ? "0" : "  ");
    }
    TPriceEntryEdit edit;
    // Leaving also rewrites a valid price in its shortest form.
    edit.setText("12.50");
    Leave(edit);
    EXPECT_EQ(edit.text(), "12.5");
}

TEST_P(PriceTexts, DisplayRatioOfTheSymbol)
{
    TsubMgr manager(nullptr);
    TsubItem *item = manager.SymbolOfStatic("XAU");
    // Gives the symbol a display ratio of 100: 12.345 is shown as 1,234.5, and reading divides
    // again, so the value the program sees does not change.
    item->processCommand("image|XAU|1504|100|");
    TPriceEntryEdit edit;
    edit.Symbol = "XAU";
    edit.SetValue(12.345);
    EXPECT_EQ(edit.text(), "1,234.5");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 12.345);
    item->processCommand("image|XAU|1504|0.0000001|");
    edit.SetValue(7);
    EXPECT_EQ(edit.text(), "7") << "a ratio too small to divide by is none";
}

ZORVAL_INSTANTIATE_LOCALES(PriceTexts);

TEST(PriceEntryEdit, Characters)
{
    TPriceEntryEdit edit;
    edit.clear();
    // The letters are dropped, while the space, slash and dash pass because bond prices such as
    // 12-5 1/2 are written with them.
    QTest::keyClicks(&edit, "12a.5 1/2-x");
    EXPECT_EQ(edit.text(), "12.5 1/2-");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "12.5 1/2-");
    edit.EditorEnabled = false;
    QTest::keyClicks(&edit, "3");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12.5 1/2-");
}

TEST(PriceEntryEdit, ReadOnlyBeeps)
{
    BeepCounter beeps;
    TPriceEntryEdit edit;
    edit.setReadOnly(true);
    edit.SetValue(5);
    int clicks = 0;
    edit.OnButtonClick.Set(&edit, [&](QObject *) { ++clicks; });
    edit.UpClick(&edit);
    // The negative delta turns the wheel down, so a step in each direction is refused.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    EXPECT_EQ(edit.text(), "5");
    EXPECT_EQ(beeps.count, 2);
    // A refused step is still reported, as in the quantity edit.
    EXPECT_EQ(clicks, 2);
}

// ---------------------------------------------------------------- bonds

// Restores the process's bond style.
struct BondStyle {
    // Initialised before the constructor body runs, so it holds the style from before the change.
    int saved = BondPriceStyle();
    explicit BondStyle(int style) { SetBondPriceStyle(style); }
    ~BondStyle() { SetBondPriceStyle(saved); }
};

// The part behind the dash counts thirty-seconds, here with quarters of one: 99.5078125 is 99 and
// 16.25/32, written "99-16 1/4". Without quarters the text ends in a space, and -0.25 keeps its
// sign in front of the zero.
TEST(BondTexts, DashForm)
{
    BondStyle style(0);
    struct Write {
        double value;
        const char *shown;
    } writes[] = {{100.25, "100-8 "},         {99.5078125, "99-16 1/4"}, {99.515625, "99-16 1/2"},
                  {99.5234375, "99-16 3/4"}, {-0.25, "-0-8 "},          {99.5, "99-16 "}};
    for (const Write &w : writes) {
        TPriceEntryEdit edit;
        edit.isBondFormatPrice = true;
        edit.Denominator = 32;
        // A bond edit refuses to write over a text it cannot read, so each case starts from an
        // empty field.
        edit.setText("");
        edit.SetValue(w.value);
        EXPECT_EQ(edit.text().toStdString(), w.shown) << w.value;
        EXPECT_DOUBLE_EQ(edit.GetValue(), w.value) << "reads back";
    }
    struct Read {
        const char *text;
        bool valid;
        double value;
    } reads[] = {
        {"99-16 1/2", true, 99.515625}, {"-99-16", true, -99.5}, {"-5", true, -5}, {"99.5", true, 99.5},
        {"1,099-16", true, 1099.5},     {"99-16 1/0", true, 99.5}, {"", true, 0},  {"-", false, 0},
        {"/", false, 0},                {"99-1/2", false, 0},      {"99-", false, 0}, {"-99-x", false, 0},
        {"a-16", false, 0},             {"99-16 1/2/3", false, 0},
    };
    for (const Read &r : reads) {
        EXPECT_EQ(entryedit::isBondValueValid(QString::fromUtf8(r.text), 0), r.valid) << r.text;
        TPriceEntryEdit edit;
        edit.isBondFormatPrice = true;
        edit.Denominator = 32;
        edit.setText(QString::fromUtf8(r.text));
        EXPECT_DOUBLE_EQ(edit.GetValue(), r.value) << r.text;
    }
}

TEST(BondTexts, SpaceForm)
{
    // Here the fraction is part of a whole point, not of a thirty-second: "99 1/4" is 99.25. A
    // zero above or below the slash makes the whole text invalid, which is stricter than the dash
    // form.
    BondStyle style(1);
    struct Read {
        const char *text;
        bool valid;
        double value;
    } reads[] = {{"99 1/4", true, 99.25}, {"-99 1/4", true, -99.25}, {"99 0/4", false, 0}, {"99 1/0", false, 0},
                 {"99.25", true, 99.25},  {"-", false, 0},           {"99 1/", false, 0},  {"x 1/4", false, 0}};
    for (const Read &r : reads) {
        EXPECT_EQ(entryedit::isBondValueValid(QString::fromUtf8(r.text), 1), r.valid) << r.text;
        TPriceEntryEdit edit;
        edit.isBondFormatPrice = true;
        edit.Denominator = 32;
        edit.setText(QString::fromUtf8(r.text));
        EXPECT_DOUBLE_EQ(edit.GetValue(), r.value) << r.text;
    }
    // Without a symbol the space form is written, so that it reads back.
    for (const double value : {99.25, 100.0, -3.5, 0.09375}) {
        TPriceEntryEdit edit;
        edit.isBondFormatPrice = true;
        edit.Denominator = 32;
        edit.SetValue(value);
        EXPECT_TRUE(entryedit::isBondValueValid(edit.text(), 1)) << edit.text().toStdString();
        EXPECT_DOUBLE_EQ(edit.GetValue(), value) << edit.text().toStdString();
    }
}

TEST(BondTexts, WritingOverAnInvalidTextTellsTheUser)
{
    BondStyle style(0);
    QList<platform::MessageRequest> shown;
    // Answers the box in the test's place and records it, so that no real window waits for a
    // click.
    platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
        shown << r;
        return int(platform::mrOk);
    });
    TPriceEntryEdit edit;
    edit.isBondFormatPrice = true;
    edit.Denominator = 32;
    // Not valid in the dash form, as the thirty-seconds are missing in front of the fraction.
    edit.setText("99-1/2");
    edit.SetValue(100);
    edit.SetValue(101);
    EXPECT_TRUE(shown.isEmpty()) << "never inside the writer";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !shown.isEmpty(); }));
    // Gives a second box the chance to appear, without which the count of one would prove little.
    testsupport::Pump(10);
    ASSERT_EQ(shown.size(), 1) << "one box for both writes";
    EXPECT_EQ(shown[0].text, "Input price value invalid!");
    EXPECT_EQ(shown[0].caption, "System Alert");
    EXPECT_EQ(shown[0].type, platform::MsgDlgType::Error);
    // What the user typed survives both refused writes, so it can still be corrected.
    EXPECT_EQ(edit.text(), "99-1/2");
    // A bond field without a denominator is a plain one.
    edit.Denominator = -1;
    edit.SetValue(100);
    EXPECT_EQ(edit.text(), "100");
}

TEST(EntryEditText, QuantityCaptionsAndDigits)
{
    // K and M may follow plain digits only, so "1,000" is a number but "1,000K" is not; blanks
    // around the caption and lower case are accepted. The result is wider than an int: 2147483647K
    // is still returned, and the 32-bit limit is applied when the preset is used.
    struct Case {
        const char *caption;
        long long value; // -1: no number
    } cases[] = {{"10K", 10000},  {" 1m ", 1000000}, {"1,000", 1000}, {"1,000K", -1}, {"k5", -1},
                 {"5KK", -1},     {"", -1},          {"3", 3},        {"-2", -2},     {"2147483647K", 2147483647000LL},
                 {"99999999999", -1}, {"+7", 7},     {"1 000", -1}};
    for (const Case &c : cases) {
        const auto v = entryedit::QuantityCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(v ? *v : -1, c.value) << c.caption;
    }
    // Only the value decides whether digits fit: five thousand zeros in front of a 7 are harmless,
    // while ten nines give no value at all.
    EXPECT_EQ(entryedit::QuantityDigits(QString(5000, u'0') + "7"), 7);
    EXPECT_EQ(entryedit::QuantityDigits("9999999999"), std::nullopt);
}

} // namespace
