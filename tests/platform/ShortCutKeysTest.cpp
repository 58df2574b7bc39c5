// Keys as keyboard-map texts and as Qt reports them: every key and modifier
// set a key press can give reads back to the same text, the keypad's keys
// stay apart from the main ones, and texts without a key give none.
#include "platform/ShortCutText.h"

#include <gtest/gtest.h>

using platform::KeyCombinationToShortCut;
using platform::scAlt;
using platform::scCtrl;
using platform::scShift;
using platform::ShortCutToKeySequence;
using platform::ShortCutToText;
using platform::TextToShortCut;
using platform::TShortCut;

TEST(ShortCutKeys, EveryKeyAndModifierSetRoundTrips)
{
    // Keys Qt does not tell apart from another: a press gives the other.
    const QSet<int> sharedWithAnother{0x03 /* Break: Pause */, 0x5C /* Right Windows: Left */};
    int checked = 0;
    for (int key = 0x00; key <= 0xFF; ++key) {
        for (const TShortCut modifiers : {TShortCut(0), scShift, scCtrl, scAlt, TShortCut(scShift | scCtrl),
                                          TShortCut(scShift | scAlt), TShortCut(scCtrl | scAlt),
                                          TShortCut(scShift | scCtrl | scAlt)}) {
            const TShortCut shortCut = TShortCut(key | modifiers);
            const QString text = ShortCutToText(shortCut);
            const QKeySequence sequence = ShortCutToKeySequence(shortCut);
            if (text.isEmpty())
                continue;
            if (!sequence.isEmpty() && !sharedWithAnother.contains(key)) {
                const TShortCut pressed = KeyCombinationToShortCut(sequence[0]);
                EXPECT_EQ(pressed, shortCut) << text.toStdString();
            }
            // Every text written reads back. The keypad's digits write the
            // main row's names: the text reads back as the main key, with
            // the same modifiers.
            const TShortCut read = TextToShortCut(text);
            if (key >= 0x60 && key <= 0x69)
                EXPECT_EQ(read, TShortCut((key - 0x30) | modifiers)) << text.toStdString();
            else
                EXPECT_EQ(read, shortCut) << text.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 8 * 100);
}

TEST(ShortCutKeys, KnownAndKeypadPresses)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        const char *text;
    };
    const Case cases[] = {
        {Qt::ControlModifier, Qt::Key_B, "Ctrl+B"},
        {Qt::ShiftModifier, Qt::Key_F5, "Shift+F5"},
        {Qt::AltModifier, Qt::Key_1, "Alt+1"},
        {Qt::KeypadModifier, Qt::Key_Plus, "Num +"},
        {Qt::KeypadModifier, Qt::Key_Asterisk, "Num *"},
        {Qt::KeypadModifier, Qt::Key_Minus, "Num -"},
        {Qt::NoModifier, Qt::Key_Minus, "-"},
        // "+" on the main keys is Shift and "=".
        {Qt::ShiftModifier, Qt::Key_Plus, "Shift+="},
        {Qt::ShiftModifier, Qt::Key_Asterisk, "Shift+8"},
        {Qt::KeypadModifier, Qt::Key_Enter, "Enter"},
        {Qt::KeypadModifier, Qt::Key_Home, "Home"},
        {Qt::KeypadModifier, Qt::Key_5, "5"},
        {Qt::KeypadModifier, Qt::Key_Clear, "Num 5"},
        {Qt::ShiftModifier, Qt::Key_Backtab, "Shift+Tab"},
        {Qt::NoModifier, Qt::Key_Pause, "Pause"},
        {Qt::ControlModifier | Qt::AltModifier, Qt::Key_Delete, "Ctrl+Alt+Del"},
    };
    for (const Case &c : cases) {
        const TShortCut shortCut = KeyCombinationToShortCut(QKeyCombination(c.modifiers, c.key));
        EXPECT_EQ(ShortCutToText(shortCut), QString::fromLatin1(c.text)) << c.text;
    }
    // The keypad's "5" and the main row's are two keys.
    EXPECT_NE(KeyCombinationToShortCut(QKeyCombination(Qt::KeypadModifier, Qt::Key_5)),
              KeyCombinationToShortCut(QKeyCombination(Qt::NoModifier, Qt::Key_5)));
    EXPECT_EQ(ShortCutToKeySequence(TextToShortCut("Num +")), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
}

// Key 0x03 has a name of its own: it is written and read as "Break", while a
// press of the key Qt calls Pause is "Pause".
TEST(ShortCutKeys, BreakRoundTrips)
{
    EXPECT_EQ(ShortCutToText(0x03), "Break");
    EXPECT_EQ(TextToShortCut("Break"), 0x03);
    EXPECT_EQ(TextToShortCut("Ctrl+break"), TShortCut(0x03 | scCtrl));
    EXPECT_EQ(KeyCombinationToShortCut(QKeyCombination(Qt::NoModifier, Qt::Key_Pause)), 0x13);
}

TEST(ShortCutKeys, UnknownTextsAndPressesGiveNoKey)
{
    for (const char *text : {"", "Ctrl+", "Hyper+X", "F25", "Num 9", "Ctrl+Ctrl", "B+Ctrl"})
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(text)), 0) << text;
    EXPECT_EQ(KeyCombinationToShortCut(QKeyCombination(Qt::NoModifier, Qt::Key_unknown)), 0);
    EXPECT_EQ(KeyCombinationToShortCut(QKeyCombination(Qt::ControlModifier, Qt::Key_Control)), 0);
    EXPECT_EQ(KeyCombinationToShortCut(QKeyCombination(Qt::NoModifier, Qt::Key_VolumeUp)), 0);
}
