#include "platform/ShortCutText.h"

#include <QHash>

#include <array>

namespace platform {

namespace {

// One row per virtual-key code: the key's name in keyboard-map files and the
// Qt key that stands for it. The keypad's keys carry Qt's keypad flag as well,
// so that they stay keys of their own (keypad "+" is not Shift+"=").
struct KeyRow
{
    QString name;
    int qtKey = 0;
};

// Names of the keys with no name of their own in the fixed ranges below, as
// an English layout's key-name table gives them.
struct NamedKey
{
    std::uint8_t key;
    const char *name;
    int qtKey;
};

constexpr NamedKey kSpecialKeys[] = {
    {0x03, "Break", Qt::Key_Pause},      {0x08, "BkSp", Qt::Key_Backspace}, {0x09, "Tab", Qt::Key_Tab},
    {0x0D, "Enter", Qt::Key_Return},     {0x1B, "Esc", Qt::Key_Escape},     {0x2D, "Ins", Qt::Key_Insert},
    {0x2E, "Del", Qt::Key_Delete},  {0x0C, "Num 5", Qt::Key_Clear},  {0x13, "Pause", Qt::Key_Pause},
    {0x14, "Caps Lock", Qt::Key_CapsLock},
    {0x2C, "Sys Req", Qt::Key_SysReq},
    {0x5B, "Left Windows", Qt::Key_Meta}, {0x5C, "Right Windows", Qt::Key_Meta},
    {0x5D, "Application", Qt::Key_Menu},
    {0x6A, "Num *", Qt::Key_Asterisk},   {0x6B, "Num +", Qt::Key_Plus},   {0x6D, "Num -", Qt::Key_Minus},
    {0x6E, "Num Del", Qt::Key_Period},   {0x6F, "Num /", Qt::Key_Slash},
    {0x90, "Num Lock", Qt::Key_NumLock}, {0x91, "Scroll Lock", Qt::Key_ScrollLock},
    {0xBA, ";", Qt::Key_Semicolon},      {0xBB, "=", Qt::Key_Equal},      {0xBC, ",", Qt::Key_Comma},
    {0xBD, "-", Qt::Key_Minus},          {0xBE, ".", Qt::Key_Period},     {0xBF, "/", Qt::Key_Slash},
    {0xC0, "`", Qt::Key_QuoteLeft},      {0xDB, "[", Qt::Key_BracketLeft},
    {0xDC, "\\", Qt::Key_Backslash},     {0xDD, "]", Qt::Key_BracketRight},
    {0xDE, "'", Qt::Key_Apostrophe},
};

// 0x20..0x28.
constexpr const char *kNavigation[] = {"Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};
constexpr int kNavigationQt[] = {Qt::Key_Space, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home,
                                 Qt::Key_Left,  Qt::Key_Up,     Qt::Key_Right,    Qt::Key_Down};

// What Qt reports for a key pressed with Shift on an English layout: the
// shifted character, where the map names the key under it (with Shift).
constexpr std::pair<int, std::uint8_t> kShiftedCharacters[] = {
    {Qt::Key_Exclam, '1'},       {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},      {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},    {Qt::Key_ParenRight, '0'},  {Qt::Key_Underscore, 0xBD}, {Qt::Key_Plus, 0xBB},
    {Qt::Key_BraceLeft, 0xDB},   {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Bar, 0xDC},       {Qt::Key_Colon, 0xBA},
    {Qt::Key_QuoteDbl, 0xDE},    {Qt::Key_Less, 0xBC},       {Qt::Key_Greater, 0xBE},   {Qt::Key_Question, 0xBF},
    {Qt::Key_AsciiTilde, 0xC0},
};

bool IsKeypad(std::uint8_t key)
{
    return (key >= 0x60 && key <= 0x6F) || key == 0x0C;
}

KeyRow MakeRow(std::uint8_t key)
{
    if (key >= 0x20 && key <= 0x28)
        return {QString::fromLatin1(kNavigation[key - 0x20]), kNavigationQt[key - 0x20]};
    // Qt's codes of digits and capitals are their characters.
    if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A))
        return {QString(QChar(key)), key};
    // The keypad's digits share the main row's names, as the class library's
    // texts have it; their Qt key carries the keypad flag.
    if (key >= 0x60 && key <= 0x69)
        return {QString(QChar(u'0' + (key - 0x60))), Qt::Key_0 + (key - 0x60)};
    if (key >= 0x70 && key <= 0x87)
        return {QStringLiteral("F") + QString::number(key - 0x6F), Qt::Key_F1 + (key - 0x70)};
    for (const NamedKey &named : kSpecialKeys) {
        if (named.key == key)
            return {QString::fromLatin1(named.name), named.qtKey};
    }
    return {};
}

// The one table of keys, both ways: code -> name and Qt key, and back.
struct KeyTable
{
    std::array<KeyRow, 256> rows;
    // (Qt key, keypad flag) -> virtual-key code. Where Qt does not tell two
    // keys apart a press gives "Pause" (not "Break") and "Left Windows".
    QHash<quint64, std::uint8_t> byQtKey;
    // Case-folded name -> code; the main key wins where the keypad shares a
    // name.
    QHash<QString, std::uint8_t> byName;

    static quint64 QtIndex(int qtKey, bool keypad) { return (quint64(unsigned(qtKey)) << 1) | (keypad ? 1 : 0); }

    KeyTable()
    {
        for (int key = 0xFF; key >= 0; --key) {
            rows[std::size_t(key)] = MakeRow(std::uint8_t(key));
            const KeyRow &row = rows[std::size_t(key)];
            if (row.qtKey != 0)
                byQtKey.insert(QtIndex(row.qtKey, IsKeypad(std::uint8_t(key))), std::uint8_t(key));
        }
        byQtKey.insert(QtIndex(Qt::Key_Pause, false), 0x13);
        for (int key = 0; key <= 0xFF; ++key) {
            const QString &name = rows[std::size_t(key)].name;
            if (!name.isEmpty() && !byName.contains(name.toCaseFolded()))
                byName.insert(name.toCaseFolded(), std::uint8_t(key));
        }
    }
};

const KeyTable &Table()
{
    static const KeyTable table;
    return table;
}

bool TakeFront(QString &text, QLatin1StringView front)
{
    if (!text.startsWith(front, Qt::CaseInsensitive))
        return false;
    text.remove(0, front.size());
    return true;
}

} // namespace

QString ShortCutToText(TShortCut shortCut)
{
    const QString &name = Table().rows[shortCut & 0xFF].name;
    if (name.isEmpty())
        return {};
    QString text;
    if (shortCut & scShift)
        text += QLatin1StringView("Shift+");
    if (shortCut & scCtrl)
        text += QLatin1StringView("Ctrl+");
    if (shortCut & scAlt)
        text += QLatin1StringView("Alt+");
    return text + name;
}

TShortCut TextToShortCut(const QString &input)
{
    QString text = input;
    TShortCut shift = 0;
    for (;;) {
        if (TakeFront(text, QLatin1StringView("Shift+")))
            shift |= scShift;
        else if (TakeFront(text, QLatin1StringView("^")) || TakeFront(text, QLatin1StringView("Ctrl+")))
            shift |= scCtrl;
        else if (TakeFront(text, QLatin1StringView("Alt+")))
            shift |= scAlt;
        else
            break;
    }
    if (text.isEmpty())
        return 0;
    // Every name the writing gives reads back (the table is both ways).
    const auto found = Table().byName.constFind(text.toCaseFolded());
    if (found == Table().byName.constEnd())
        return 0;
    return TShortCut(*found | shift);
}

QKeySequence ShortCutToKeySequence(TShortCut shortCut)
{
    const std::uint8_t key = std::uint8_t(shortCut & 0xFF);
    const int qtKey = Table().rows[key].qtKey;
    if (qtKey == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (shortCut & scShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & scAlt)
        modifiers |= Qt::AltModifier;
    if (IsKeypad(key))
        modifiers |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(qtKey)));
}

TShortCut KeyCombinationToShortCut(QKeyCombination combination)
{
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    int qtKey = int(combination.key());
    // Keys that Qt names apart from the map's own.
    if (qtKey == Qt::Key_Enter)
        qtKey = Qt::Key_Return;
    else if (qtKey == Qt::Key_Backtab)
        qtKey = Qt::Key_Tab;
    const KeyTable &table = Table();
    std::uint8_t key = table.byQtKey.value(KeyTable::QtIndex(qtKey, keypad), 0);
    // The keypad's navigation keys (Num Lock off) are the main ones.
    if (key == 0 && keypad)
        key = table.byQtKey.value(KeyTable::QtIndex(qtKey, false), 0);
    if (key == 0 && !keypad) {
        for (const auto &[shifted, under] : kShiftedCharacters) {
            if (shifted == qtKey) {
                key = under;
                break;
            }
        }
    }
    if (key < 0x08)
        return 0;
    TShortCut shortCut = key;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shortCut |= scShift;
    if (modifiers.testFlag(Qt::ControlModifier))
        shortCut |= scCtrl;
    if (modifiers.testFlag(Qt::AltModifier))
        shortCut |= scAlt;
    return shortCut;
}

} // namespace platform

