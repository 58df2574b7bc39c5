#include "platform/ShortCutText.h"

namespace platform {

namespace {

// Names of the keys with no name of their own in the fixed ranges below, as
// an English layout's key-name table gives them.
struct NamedKey
{
    std::uint8_t key;
    const char *name;
    int qtKey;
};

constexpr NamedKey kSpecialKeys[] = {
    {0x03, "Break", Qt::Key_Pause},  {0x0C, "Num 5", Qt::Key_Clear},  {0x13, "Pause", Qt::Key_Pause},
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

// 0x20..0x28 and 0x2D..0x2E.
constexpr const char *kNavigation[] = {"Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};
constexpr int kNavigationQt[] = {Qt::Key_Space, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home,
                                 Qt::Key_Left,  Qt::Key_Up,     Qt::Key_Right,    Qt::Key_Down};

QString KeyName(std::uint8_t key)
{
    switch (key) {
    case 0x08: return QStringLiteral("BkSp");
    case 0x09: return QStringLiteral("Tab");
    case 0x0D: return QStringLiteral("Enter");
    case 0x1B: return QStringLiteral("Esc");
    case 0x2D: return QStringLiteral("Ins");
    case 0x2E: return QStringLiteral("Del");
    default: break;
    }
    if (key >= 0x20 && key <= 0x28)
        return QString::fromLatin1(kNavigation[key - 0x20]);
    if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A))
        return QString(QChar(key));
    if (key >= 0x60 && key <= 0x69)
        return QString(QChar(u'0' + (key - 0x60)));
    if (key >= 0x70 && key <= 0x87)
        return QStringLiteral("F") + QString::number(key - 0x6F);
    for (const NamedKey &named : kSpecialKeys) {
        if (named.key == key)
            return QString::fromLatin1(named.name);
    }
    return {};
}

int QtKey(std::uint8_t key)
{
    switch (key) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    default: break;
    }
    if (key >= 0x20 && key <= 0x28)
        return kNavigationQt[key - 0x20];
    if ((key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A))
        return key; // Qt's codes of digits and capitals are their characters
    if (key >= 0x60 && key <= 0x69)
        return Qt::Key_0 + (key - 0x60);
    if (key >= 0x70 && key <= 0x87)
        return Qt::Key_F1 + (key - 0x70);
    for (const NamedKey &named : kSpecialKeys) {
        if (named.key == key)
            return named.qtKey;
    }
    return 0;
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
    const QString name = KeyName(std::uint8_t(shortCut & 0xFF));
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
    for (int key = 0x08; key <= 0xFF; ++key) {
        const QString name = KeyName(std::uint8_t(key));
        if (!name.isEmpty() && name.compare(text, Qt::CaseInsensitive) == 0)
            return TShortCut(key | shift);
    }
    return 0;
}

QKeySequence ShortCutToKeySequence(TShortCut shortCut)
{
    const std::uint8_t key = std::uint8_t(shortCut & 0xFF);
    const int qtKey = QtKey(key);
    if (qtKey == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (shortCut & scShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & scAlt)
        modifiers |= Qt::AltModifier;
    // The keypad's keys are keys of their own to Qt as to the map.
    if ((key >= 0x60 && key <= 0x6F) || key == 0x0C)
        modifiers |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(qtKey)));
}

} // namespace platform

namespace platform {

std::uint8_t VirtualKeyOf(int qtKey, bool keypad)
{
    if (qtKey == 0)
        return 0;
    std::uint8_t fallback = 0;
    for (int key = 0x08; key <= 0xFF; ++key) {
        if (QtKey(std::uint8_t(key)) != qtKey)
            continue;
        const bool keypadKey = (key >= 0x60 && key <= 0x6F) || key == 0x0C;
        if (keypadKey == keypad)
            return std::uint8_t(key);
        if (fallback == 0)
            fallback = std::uint8_t(key);
    }
    return fallback;
}

} // namespace platform
