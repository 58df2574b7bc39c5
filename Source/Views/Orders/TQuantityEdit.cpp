/*
 * Keeps a whole-number quantity in the field's text: GetValue parses it anew and SetValue writes
 * it back clamped and grouped. Arrow steps, multiplier keys and presets do their sums in 64 bits
 * and check them against the 32-bit range before narrowing to int. A preset key passes from
 * HandleKeyDown through the shortcut map to an id, from the id to its caption, and from the
 * caption to SetValue. The constructor fills both maps and subscribes to two bus channels that
 * refresh them later, so the destructor has to unsubscribe.
 */
#include "Source/Views/Orders/TQuantityEdit.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/Orders/TEntryEditText.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/NumberFormat.h"
#include "platform/SoundSeam.h"

#include <QKeyEvent>

#include <limits>

namespace {

const QString kShortCutChannel = QStringLiteral("CID_UPDATESHORTCUTKEY");
const QString kOrderEntryPrefChannel = QStringLiteral("CID_ORDERENTRYPREF");

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Tests the range of a 32-bit int, not the field's own limits; SetValue applies those afterwards.
bool Fits(std::int64_t value) { return value >= kIntMin && value <= kIntMax; }

} // namespace

TQuantityEdit::TQuantityEdit(QWidget *owner) : TEntryEditBase(owner)
{
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(kShortCutChannel, this, &TQuantityEdit::UpdateShortCutKey);
    bus->RegisterChannelizedCallback(kOrderEntryPrefChannel, this, &TQuantityEdit::OrderEntryPrefChanged);
    InitialShortcutMap();
    UpdateQtyMap();
}

TQuantityEdit::~TQuantityEdit()
{
    // The bus was given this object in the constructor; left registered, a later event would call
    // into a destroyed field.
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RemoveChannelizedCallback(kShortCutChannel, this);
    bus->RemoveChannelizedCallback(kOrderEntryPrefChannel, this);
}

int TQuantityEdit::GetValue() const
{
    const auto value = entryedit::QuantityDigits(text());
    return value ? *value : MinValue;
}

int TQuantityEdit::CheckValue(int value) const
{
    return InBounds(value, MinValue, MaxValue);
}

void TQuantityEdit::SetValue(int value)
{
    // Clamping comes before formatting, so the text holds the limited value: with limits 0 and
    // 2000, 5000 is shown as "2,000".
    setText(platform::FormatFloat(QStringLiteral("#,##0"), CheckValue(value)));
}

void TQuantityEdit::SetLotSize(int size)
{
    // The arrow steps divide by the lot size, so it has to stay above zero.
    if (size > 0)
        m_lotSize = size;
}

bool TQuantityEdit::SetChecked(std::int64_t value)
{
    // A refused value leaves the text as it was, and the false result tells HandleKeyDown not to
    // move the cursor.
    if (!Fits(value)) {
        platform::Beep();
        return false;
    }
    SetValue(int(value));
    return true;
}

void TQuantityEdit::UpClick(QObject *sender)
{
    Q_UNUSED(sender);
    if (isReadOnly()) {
        platform::Beep();
    } else {
        const std::int64_t v = GetValue();
        const std::int64_t lot = m_lotSize;
        // A value between multiples goes up to the next one, a multiple moves a whole lot: with
        // lot 1000, 1500 gives 2000 and 2000 gives 3000. In 64 bits the sum cannot wrap before
        // SetChecked tests it.
        SetChecked(v % lot == 0 ? v + lot : (v / lot + 1) * lot);
    }
    // Reached after a refused step too, so a call here does not mean that the value changed.
    Stepped();
}

void TQuantityEdit::DownClick(QObject *sender)
{
    Q_UNUSED(sender);
    if (isReadOnly()) {
        platform::Beep();
    } else {
        const std::int64_t v = GetValue();
        const std::int64_t lot = m_lotSize;
        std::int64_t next = 0;
        // Mirrors UpClick downwards: with lot 1000, 2500 gives 2000, 2000 gives 1000 and 500 gives
        // 0. From zero or below the target stays 0, which SetValue still clamps.
        if (v > 0)
            next = v % lot == 0 ? v - lot : (v / lot) * lot;
        SetChecked(next);
    }
    Stepped();
}

bool TQuantityEdit::IsValidChar(QChar c) const
{
    const char16_t code = c.unicode();
    // Control codes pass so that editing keys keep working, for example the code 3 that Ctrl+C
    // produces.
    bool valid = (c >= u'0' && c <= u'9') || (code < 32 && code != u'\r');
    if (!EditorEnabled && (code >= 32 || code == u'\b'))
        valid = false;
    return valid;
}

bool TQuantityEdit::HandleKeyDown(QKeyEvent *e)
{
    const int key = e->key();
    if (key == Qt::Key_Up) {
        UpClick(this);
        return true;
    }
    if (key == Qt::Key_Down) {
        DownClick(this);
        return true;
    }
    if (key == Qt::Key_Backspace) {
        // Backspace right behind a separator takes the digit before it.
        const int p = cursorPosition();
        const QString shown = text();
        const QChar separator = platform::GlobalFormatSettings().ThousandSeparator;
        // In "1,234" with the cursor at 2, the character before it is the separator, so the cursor
        // moves to 1 and the deletion takes the "1". Without this the separator alone would go.
        // The false result leaves the deletion itself to the normal handling.
        if (!hasSelectedText() && p >= 2 && p <= shown.size() && shown[p - 1] == separator)
            setCursorPosition(p - 1);
        return false;
    }
    // Looked up before the multipliers, so a preset bound to K, M or space wins over multiplying.
    const int preset = PresetOfShortCut(platform::KeyCombinationToShortCut(e->keyCombination()));
    // Shift and the keypad flag are dropped so that a capital K still multiplies, while Ctrl+K or
    // Alt+M does not.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // The product is taken in 64 bits: 3,000,000 with K gives 3,000,000,000, which SetChecked
    // refuses, leaving the text and cursor alone.
    if (preset == 0 && mods == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_K || key == Qt::Key_M)) {
        // A multiplier is typing: where typing may not, the field stays.
        if (!MayType())
            platform::Beep();
        else if (SetChecked(std::int64_t(GetValue()) * (key == Qt::Key_M ? 1000000 : 1000)))
            end(false);
        return true; // its character never enters
    }
    if (preset == 0)
        return false;
    // A read-only field holds a quantity its window has fixed (as the arrows
    // and multipliers are refused there): one key must not put a preset in
    // its place, which would send an order of a size the window never
    // offered. The key is taken, so it is not typed either.
    if (isReadOnly()) {
        platform::Beep();
        return true;
    }
    std::int64_t quantity = 0;
    switch (PresetQuantity(preset, quantity)) {
    case PresetResult::None:
        break;
    case PresetResult::Overflow:
        platform::Beep();
        break;
    case PresetResult::Value:
        SetValue(int(quantity));
        end(false);
        break;
    }
    // The preset's key has done its work: it is not typed as well.
    return true;
}

bool TQuantityEdit::ClaimsKey(const QKeyEvent *e) const
{
    // Uses the same lookup as HandleKeyDown, so the keys claimed here are those bound to a preset,
    // not the multipliers or arrows.
    return PresetOfShortCut(platform::KeyCombinationToShortCut(e->keyCombination())) != 0;
}

void TQuantityEdit::Leave()
{
    // Rewriting the value restores the grouping and limits that typing may have upset: "12345"
    // becomes "12,345" if the limits allow it.
    SetValue(CheckValue(GetValue()));
}

// ---------------------------------------------------------------- presets

void TQuantityEdit::UpdateQtyMap()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    for (int n = 1; n <= 10; ++n)
        m_qtyMap.insert(1500 + n, config->GetStrValue(QStringLiteral("OEBtnCaption"), QStringLiteral("Btn%1").arg(n)));
    m_perSize = config->GetBooleanValue(QStringLiteral("Preference"), QStringLiteral("PerSizeChecked"));
}

TQuantityEdit::PresetResult TQuantityEdit::PresetQuantity(int id, std::int64_t &quantity) const
{
    const auto number = entryedit::QuantityCaption(m_qtyMap.value(id));
    if (!number)
        return PresetResult::None;
    // With the per-size preference on, a caption counts lots: 5 with lot 1000 gives 5000. The lot
    // size is read at this moment, so changing it needs no reload of the captions.
    const std::int64_t total = m_perSize ? *number * m_lotSize : *number;
    if (!Fits(total))
        return PresetResult::Overflow;
    quantity = total;
    return PresetResult::Value;
}

int TQuantityEdit::GetQtyMapValue(const QString &id) const
{
    // Nothing beeps here; an overflowing preset falls back to the current value just like a
    // missing one.
    std::int64_t quantity = 0;
    bool ok = false;
    const int presetId = id.toInt(&ok);
    if (ok && PresetQuantity(presetId, quantity) == PresetResult::Value)
        return int(quantity);
    return GetValue();
}

void TQuantityEdit::SetShortcutMap(int id, platform::TShortCut shortCut, bool assign)
{
    if (id < kFirstPreset || id > kLastPreset)
        return;
    m_hasShortcutMap = true;
    const QString keyText = platform::ShortCutToText(shortCut);
    if (assign) {
        // The preset's old key goes first, or two keys would lead to it. One erase is enough
        // because a preset holds at most one key.
        for (auto it = m_shortcutMap.begin(); it != m_shortcutMap.end(); ++it) {
            if (it.value() == id) {
                m_shortcutMap.erase(it);
                break;
            }
        }
        // An empty key text therefore just unbinds the preset. Inserting a key that another preset
        // holds takes it away from that preset.
        if (!keyText.isEmpty())
            m_shortcutMap.insert(keyText, id);
    } else if (!keyText.isEmpty()) {
        m_shortcutMap.remove(keyText);
    }
}

void TQuantityEdit::InitialShortcutMap()
{
    const TRv7MainControl *control = TRv7MainControl::GetInstance();
    // Presets without a key are passed on as well, which clears bindings left from an earlier
    // load.
    for (int id = kFirstPreset; id <= kLastPreset; ++id)
        SetShortcutMap(id, control->GetShortCut(QString::number(id)), true);
}

int TQuantityEdit::PresetOfShortCut(platform::TShortCut shortCut) const
{
    if (!m_hasShortcutMap || shortCut == 0)
        return 0;
    return m_shortcutMap.value(platform::ShortCutToText(shortCut), 0);
}

void TQuantityEdit::UpdateShortCutKey(void *data, void *custom)
{
    Q_UNUSED(custom);
    // The bus fires this channel with a dispatch item for one change and
    // without one when the whole map was loaded again.
    const auto *item = static_cast<const TDispatchItem *>(data);
    if (!item) {
        InitialShortcutMap();
        return;
    }
    bool ok = false;
    const int id = item->Text.toInt(&ok);
    // An unreadable id becomes 0, which lies outside the preset range and is ignored by
    // SetShortcutMap.
    SetShortcutMap(ok ? id : 0, platform::TShortCut(item->Value), item->Flag);
}

void TQuantityEdit::OrderEntryPrefChanged(void *data, void *custom)
{
    Q_UNUSED(data);
    Q_UNUSED(custom);
    // Captions and the per-size flag are read again; the quantity on display stays.
    UpdateQtyMap();
}
