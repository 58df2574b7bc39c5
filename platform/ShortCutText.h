#pragma once
// Keyboard shortcuts as the system stores and exchanges them: a 16-bit value,
// the Windows virtual-key code in the low byte with the Shift (0x2000), Ctrl
// (0x4000) and Alt (0x8000) bits above it, and their texts ("Ctrl+B",
// "Shift+F5", "Alt+1", "Num +") as keyboard-map files hold them. Key names
// are those of an English keyboard layout, whatever the user's layout, so a
// map file reads the same on every machine.
#include <QKeySequence>
#include <QString>

#include <cstdint>

namespace platform {

using TShortCut = std::uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// "Shift+", "Ctrl+", "Alt+" (in that order) before the key's name; empty for
// 0 and for a key without a name.
QString ShortCutToText(TShortCut shortCut);
// The inverse: the modifier prefixes (and "^" for Ctrl) in any order and case,
// then a key name compared without regard to case; 0 when the text names no
// key. Where two keys share a name ("0" on the main keys and the keypad) the
// main key wins.
TShortCut TextToShortCut(const QString &text);
// The same key for Qt's shortcut machinery; empty for 0 or a key Qt has no
// code for.
QKeySequence ShortCutToKeySequence(TShortCut shortCut);
// A key press as Qt reports it, as the map's value: the keypad's keys (Qt's
// keypad flag) are their own keys, a character typed with Shift is the key
// under it with Shift ("Shift+=" for "+" on the main keys). 0 for a key the
// map has no name for.
TShortCut KeyCombinationToShortCut(QKeyCombination combination);

} // namespace platform
